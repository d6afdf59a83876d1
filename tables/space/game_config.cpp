#include "tables/space/config.h"

namespace tables::space {

engine::game::GameConfig game_config() {
    return {};
}

}  // namespace tables::space
