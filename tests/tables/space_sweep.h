#pragma once
// The space table's trap sweep, shared by its sample in the table tests and the whole-grid bench
// (bench_space_traps): balls raised by the ramp entrances and lowered by the ramp exits, and
// balls sent through both entrances at every pixel of their lines.

#include "playfield_harness.h"
#include "tables/space/config.h"
#include "tables/space/names.h"
#include "tables/space/table_data.h"

namespace space_sweep {

inline playfield::SweepSetup setup() {
    playfield::SweepSetup setup;
    setup.raise_colours = {tables::space::RAMP_ENTRANCE};
    setup.lower_colours = {tables::space::RAMP_EXIT};
    // The entrance lines across the two mouths, both entered going up.
    setup.ramp_entrances = {{"rocket loop", 126, 66, 146, 66, 0, -1},
                            {"right ramp", 199, 110, 215, 110, 0, -1}};
    return setup;
}

// No ball may stay anywhere on this table.
inline bool kept_by_design(const playfield::Trapped&) {
    return false;
}

}  // namespace space_sweep
