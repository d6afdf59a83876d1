#include "tables/space/config.h"

namespace tables::space {

engine::TableHooks table_hooks() {
    return {};
}

}  // namespace tables::space
