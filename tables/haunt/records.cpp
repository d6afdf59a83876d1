#include "tables/haunt/config.h"

namespace tables::haunt {

engine::game::PlayerRecord initial_player_record() {
    return {};
}

}  // namespace tables::haunt
