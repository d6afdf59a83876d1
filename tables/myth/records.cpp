#include "tables/myth/config.h"

namespace tables::myth {

engine::game::PlayerRecord initial_player_record() {
    return {};
}

}  // namespace tables::myth
