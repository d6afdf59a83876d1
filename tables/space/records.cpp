#include "tables/space/config.h"

namespace tables::space {

engine::game::PlayerRecord initial_player_record() {
    return {};
}

}  // namespace tables::space
