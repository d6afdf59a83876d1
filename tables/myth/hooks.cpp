#include "tables/myth/config.h"

namespace tables::myth {

engine::TableHooks table_hooks() {
    return {};
}

}  // namespace tables::myth
