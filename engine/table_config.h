#pragma once
// Everything that differs between the five table programs enters the engine here: constants per
// subsystem (each subsystem's config.h) and the table's own routines (table_hooks.h). Each table
// fills one TableConfig in tables/<name>/.

#include "engine/game/config.h"
#include "engine/runtime/config.h"
#include "engine/simulation/config.h"
#include "engine/table_hooks.h"
#include "engine/video/config.h"

namespace engine {

struct TableConfig {
    runtime::RuntimeConfig runtime;
    simulation::SimulationConfig simulation;
    video::VideoConfig video;
    game::GameConfig game;
    TableHooks hooks;
};

}  // namespace engine
