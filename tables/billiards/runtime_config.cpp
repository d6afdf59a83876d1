#include "tables/billiards/config.h"

namespace tables::billiards {

engine::runtime::RuntimeConfig runtime_config() {
    return {};
}

}  // namespace tables::billiards
