#include "tables/billiards/config.h"

namespace tables::billiards {

engine::TableHooks table_hooks() {
    return {};
}

}  // namespace tables::billiards
