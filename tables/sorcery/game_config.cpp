#include "tables/sorcery/config.h"

namespace tables::sorcery {

engine::game::GameConfig game_config() {
    return {};
}

}  // namespace tables::sorcery
