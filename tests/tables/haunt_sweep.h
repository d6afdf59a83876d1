#pragma once
// The haunted table's trap sweep, shared by its sample in the table tests and the whole-grid
// bench (bench_haunt_traps): balls raised by the ramp entrance and lowered by the ramp exit.

#include "playfield_harness.h"
#include "tables/haunt/config.h"
#include "tables/haunt/names.h"
#include "tables/haunt/table_data.h"

namespace haunt_sweep {

inline playfield::SweepSetup setup() {
    playfield::SweepSetup setup;
    setup.raise_colours = {tables::haunt::RAMP_ENTRANCE};
    setup.lower_colours = {tables::haunt::RAMP_EXIT};
    return setup;
}

// No ball may stay anywhere on this table.
inline bool kept_by_design(const playfield::Trapped&) {
    return false;
}

}  // namespace haunt_sweep
