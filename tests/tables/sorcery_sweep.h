#pragma once
// The sorcery table's trap sweep, shared by its sample in the table tests and the whole-grid
// bench (bench_sorcery_traps): balls raised by the ramp entrance and lowered by the ramp exit.

#include "playfield_harness.h"
#include "tables/sorcery/config.h"
#include "tables/sorcery/names.h"
#include "tables/sorcery/table_data.h"

namespace sorcery_sweep {

inline playfield::SweepSetup setup() {
    playfield::SweepSetup setup;
    setup.raise_colours = {tables::sorcery::RAMP_ENTRANCE};
    setup.lower_colours = {tables::sorcery::RAMP_EXIT};
    return setup;
}

// No ball may stay anywhere on this table.
inline bool kept_by_design(const playfield::Trapped&) {
    return false;
}

}  // namespace sorcery_sweep
