#include "tables/billiards/config.h"

namespace tables::billiards {

engine::game::PlayerRecord initial_player_record() {
    return {};
}

}  // namespace tables::billiards
