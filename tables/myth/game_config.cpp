#include "tables/myth/config.h"

namespace tables::myth {

engine::game::GameConfig game_config() {
    return {};
}

}  // namespace tables::myth
