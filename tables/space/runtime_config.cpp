#include "tables/space/config.h"

namespace tables::space {

engine::runtime::RuntimeConfig runtime_config() {
    return {};
}

}  // namespace tables::space
