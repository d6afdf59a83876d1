#include "tables/haunt/config.h"

namespace tables::haunt {

engine::TableHooks table_hooks() {
    return {};
}

}  // namespace tables::haunt
