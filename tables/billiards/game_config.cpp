/*
 * Gives the table the engine's default game settings, all value-initialized.
 */
#include "tables/billiards/config.h"

namespace tables::billiards {

engine::game::GameConfig game_config() {
    return {};
}

}  // namespace tables::billiards
