#include "tables/sorcery/config.h"

namespace tables::sorcery {

engine::TableHooks table_hooks() {
    return {};
}

}  // namespace tables::sorcery
