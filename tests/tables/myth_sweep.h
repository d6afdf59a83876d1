#pragma once
// The Greek-myth table's trap sweep, shared by its sample in the table tests and the whole-grid
// bench (bench_myth_traps): balls raised by the ramp funnel and lowered by the ramp exit, and
// dropped again on the tilted table.

#include "playfield_harness.h"
#include "tables/myth/config.h"
#include "tables/myth/names.h"
#include "tables/myth/table_data.h"

namespace myth_sweep {

inline playfield::SweepSetup setup() {
    playfield::SweepSetup setup;
    setup.raise_colours = {tables::myth::RAMP_FUNNEL};
    setup.lower_colours = {tables::myth::RAMP_EXIT};
    // A tilt leaves the slingshots and the holes dead: every ball must still drain.
    setup.tilted_velocities = {{0, 0}, {0, -256}};
    return setup;
}

// No ball may stay anywhere on this table.
inline bool kept_by_design(const playfield::Trapped&) {
    return false;
}

}  // namespace myth_sweep
