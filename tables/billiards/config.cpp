/*
 * Builds the table's engine configuration once, on the first call, from its five parts, then
 * returns that same instance every time.
 */
#include "tables/billiards/config.h"

namespace tables::billiards {

const engine::TableConfig& table_config() {
    static const engine::TableConfig config{
        .runtime = runtime_config(),
        .simulation = simulation_config(),
        .video = video_config(),
        .game = game_config(),
        .hooks = table_hooks(),
    };
    return config;
}

}  // namespace tables::billiards
