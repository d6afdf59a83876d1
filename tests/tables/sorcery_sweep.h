#pragma once
// The sorcery table's trap sweep, shared by its sample in the table tests and the whole-grid
// bench (bench_sorcery_traps): balls raised by the ramp entrance and lowered by the ramp exit,
// crossing the entrance from the approach lane, and dropped on the level and the tilted table.

#include "engine/simulation/state.h"
#include "playfield_harness.h"
#include "tables/sorcery/config.h"
#include "tables/sorcery/names.h"
#include "tables/sorcery/table_data.h"

namespace sorcery_sweep {

inline playfield::SweepSetup setup() {
    playfield::SweepSetup setup;
    setup.raise_colours = {tables::sorcery::RAMP_ENTRANCE};
    setup.lower_colours = {tables::sorcery::RAMP_EXIT};
    // The entrance mark (268,91) stands at the end of the approach lane, which runs to the right
    // there between lines 79 and 99.
    setup.ramp_entrances = {{"ramp", 268, 79, 268, 99, 1, 0}};
    return setup;
}

// The tilted table alone, where the one-way gate does not act: every ball dropped outside the
// shooter lane must drain or roll back to the plunger, never held in a hole.
inline playfield::SweepSetup tilted_setup() {
    playfield::SweepSetup tilted = setup();
    tilted.tilted = true;
    // Ball boxes left of the divider (x 287) between the playfield and the shooter lane.
    tilted.area_x1 = 287 - engine::simulation::BALL_WIDTH;
    tilted.area_y1 = engine::simulation::PICTURE_HEIGHT;
    return tilted;
}

// No ball may stay anywhere on this table.
inline bool kept_by_design(const playfield::Trapped&) {
    return false;
}

}  // namespace sorcery_sweep
