#pragma once
// The billiards table's trap sweep, shared by its sample in the table tests and the whole-grid
// bench (bench_billiards_traps). The table has no raised level.

#include "playfield_harness.h"
#include "tables/billiards/config.h"
#include "tables/billiards/names.h"
#include "tables/billiards/table_data.h"

namespace billiards_sweep {

inline playfield::SweepSetup setup() {
    return {};
}

// No ball may stay anywhere on this table: a ball back at the shooter lane's foot, anywhere on
// it, waits for the plunger and has come back.
inline bool kept_by_design(const playfield::Trapped&) {
    return false;
}

}  // namespace billiards_sweep
