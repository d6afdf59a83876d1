/*
 * Supplies the table's runtime settings, all left at default values.
 */
#include "tables/myth/config.h"

namespace tables::myth {

engine::runtime::RuntimeConfig runtime_config() {
    return {};
}

}  // namespace tables::myth
