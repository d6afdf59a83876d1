#include "tables/haunt/config.h"

namespace tables::haunt {

engine::game::GameConfig game_config() {
    return {};
}

}  // namespace tables::haunt
