#pragma once
// The haunted table's trap sweep, shared by its sample in the table tests and the whole-grid
// bench (bench_haunt_traps): balls raised by the ramp entrances and lowered by the ramp exits,
// every entrance crossed at every pixel of its lane, and the marks that pay once per pass.

#include <cstdint>
#include <vector>

#include "playfield_harness.h"
#include "tables/haunt/config.h"
#include "tables/haunt/names.h"
#include "tables/haunt/table_data.h"

namespace haunt_sweep {

// Each ramp's entrance: a line across its lane at the entrance mark, from one wall of the lane
// to the other (the rails' space included, so that a ball is aimed through every pixel a
// playfield ball could ever cover there), and the way up the lane.
inline std::vector<playfield::RampEntrance> ramp_entrances() {
    return {
        {"axe ramp", 56, 117, 93, 117, 0, -1},
        {"wisp ramp", 229, 53, 257, 39, -1, -2},
        {"bumper ramp", 259, 166, 284, 166, 0, -1},
    };
}

// Marks whose every firing pays or counts, on paths a ball passes at speed: a ball must never
// stay on one longer than its cooldown. (A rolled top lane, a target already down or an unarmed
// F7h or F8h fires again at once by rule and pays nothing. The right ghost lane in its orbit and
// the bumper and wisp ramps' marks before their dead ends lie where a slow ball stalls and rolls
// back, and a stalled ball outlasts any 15-frame cooldown there; they are left out.)
inline std::vector<std::uint8_t> once_per_pass() {
    using namespace tables::haunt;
    return {LEFT_GHOST_LANE, AXE_RAMP, LOWER_TRIGGER};
}

inline playfield::SweepSetup setup() {
    playfield::SweepSetup setup;
    setup.raise_colours = {tables::haunt::RAMP_ENTRANCE};
    setup.lower_colours = {tables::haunt::RAMP_EXIT};
    setup.ramp_entrances = ramp_entrances();
    setup.once_per_pass = once_per_pass();
    return setup;
}

// No ball may stay anywhere on this table.
inline bool kept_by_design(const playfield::Trapped&) {
    return false;
}

}  // namespace haunt_sweep
