#pragma once
// The table program's configuration: the engine's constants for this table and its routines.

#include "engine/table_config.h"
#include "engine/table_data.h"

namespace tables::sorcery {

engine::runtime::RuntimeConfig runtime_config();
engine::simulation::SimulationConfig simulation_config();
engine::video::VideoConfig video_config();
engine::game::GameConfig game_config();
engine::TableHooks table_hooks();
// The record every player starts from: score 0, the table's initial lamps and per-player state.
engine::game::PlayerRecord initial_player_record();

const engine::TableConfig& table_config();

}  // namespace tables::sorcery
