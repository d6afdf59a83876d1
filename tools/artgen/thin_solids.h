#pragma once
// The layout pass that keeps every solid thick enough for the physics: the ball probes only its
// rim, so a wall or rail thinner than four pixels can let it through.

#include <cstdint>

#include "tools/artgen/canvas.h"

namespace artgen {

using ColourClass = bool (*)(std::uint8_t colour);

struct ThinSolidRules {
    ColourClass is_solid = nullptr;  // walls and bumpers; past the picture's edge counts as solid
    ColourClass is_rail = nullptr;   // raised rails, or null for a table without them
    // Whether past the picture's edge counts as rail when a rail's squares are looked for.
    bool rail_meets_edge = false;
    std::uint8_t floor = 0;         // what a thin solid becomes
    std::uint8_t thin_rail_to = 0;  // what a thin rail becomes
    // A thin solid touching a rail joins the rail in this colour; 0: it becomes floor anyway.
    std::uint8_t rail = 0;
};

// Whether some 4x4 square holding (x, y) lies wholly in `in_class`.
template <class InClass>
bool in_4x4_square(int x, int y, InClass in_class) {
    for (int oy = y - 3; oy <= y; ++oy) {
        for (int ox = x - 3; ox <= x; ++ox) {
            bool all = true;
            for (int dy = 0; dy < 4 && all; ++dy) {
                for (int dx = 0; dx < 4 && all; ++dx) {
                    all = in_class(ox + dx, oy + dy);
                }
            }
            if (all) {
                return true;
            }
        }
    }
    return false;
}

// Takes out, until none is left, every rail pixel and every solid pixel that no 4x4 square of its
// own class holds.
void remove_thin_solids(Canvas& canvas, const ThinSolidRules& rules);

}  // namespace artgen
