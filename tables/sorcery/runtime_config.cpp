#include "tables/sorcery/config.h"

namespace tables::sorcery {

engine::runtime::RuntimeConfig runtime_config() {
    return {};
}

}  // namespace tables::sorcery
