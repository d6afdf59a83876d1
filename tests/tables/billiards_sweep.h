#pragma once
// The billiards table's trap sweep, shared by its sample in the table tests and the whole-grid
// bench (bench_billiards_traps). The table has no raised level.

#include <cstdint>
#include <vector>

#include "playfield_harness.h"
#include "tables/billiards/config.h"
#include "tables/billiards/names.h"
#include "tables/billiards/table_data.h"

namespace billiards_sweep {

// The marks whose every firing pays: a ball must never stay on one longer than its cooldown.
// (A lit lane or a target already down fires again at once by rule and pays nothing, an award
// shot pays only while its award is armed and disarms it, the kickout hole holds its ball by its
// rule and the deflector only turns a ball.)
inline std::vector<std::uint8_t> once_per_pass() {
    return {tables::billiards::OUTLANES};
}

inline playfield::SweepSetup setup() {
    playfield::SweepSetup setup;
    setup.once_per_pass = once_per_pass();
    return setup;
}

// No ball may stay anywhere on this table: a ball back at the shooter lane's foot, anywhere on
// it, waits for the plunger and has come back.
inline bool kept_by_design(const playfield::Trapped&) {
    return false;
}

}  // namespace billiards_sweep
