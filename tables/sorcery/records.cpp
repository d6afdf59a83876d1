#include "tables/sorcery/config.h"

namespace tables::sorcery {

engine::game::PlayerRecord initial_player_record() {
    return {};
}

}  // namespace tables::sorcery
