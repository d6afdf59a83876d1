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

// The marks whose every firing pays, counts or arms something: a ball must never stay on one
// longer than its cooldown. (A rolled top lane or a target already down fires again at once by
// rule, with a cooldown of one frame, and pays nothing.)
inline std::vector<std::uint8_t> once_per_pass() {
    using namespace tables::haunt;
    std::vector<std::uint8_t> marks;
    for (int c = LEFT_GHOST_LANE; c <= LOWER_TRIGGER; ++c) {
        marks.push_back(static_cast<std::uint8_t>(c));
    }
    return marks;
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
