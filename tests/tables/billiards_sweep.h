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

// The main loop's test for a ball waiting in the shooter lane, which the plunger launches: the
// lane's foot is wider than the new-ball spot (the multiball launch stands two pixels left of
// it), so a ball that comes back down the lane may rest anywhere on it.
inline bool kept_by_design(const playfield::Trapped& trapped) {
    return trapped.kind == playfield::TrapKind::AtRest && trapped.end_x >= 290 &&
           trapped.end_y >= 340;
}

}  // namespace billiards_sweep
