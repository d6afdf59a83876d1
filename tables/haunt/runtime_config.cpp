#include "tables/haunt/config.h"

namespace tables::haunt {

engine::runtime::RuntimeConfig runtime_config() {
    return {};
}

}  // namespace tables::haunt
