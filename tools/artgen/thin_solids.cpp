/*
 * Strips every rail pixel and every solid pixel that no 4x4 square of its own class holds, and
 * repeats whole passes until one changes nothing. Each pass decides from a snapshot taken at its
 * start, so a pixel changed early in a pass does not affect later pixels of the same pass. Thin
 * rails become thin_rail_to. Thin solids become floor, or the rail colour when they touch a rail
 * and that colour is non-zero.
 */
#include "tools/artgen/thin_solids.h"

namespace artgen {

namespace {

// Looks at the 3x3 block centred on (x, y), the pixel itself included; neighbours past the
// picture's edge never count as rail.
bool beside_rail(const Canvas& c, ColourClass is_rail, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (c.inside(x + dx, y + dy) && is_rail(c.at(x + dx, y + dy))) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void remove_thin_solids(Canvas& canvas, const ThinSolidRules& rules) {
    // Passes repeat because clearing one pixel can leave a neighbour without a full 4x4 square, so
    // that neighbour only fails on the next pass.
    for (bool changed = true; changed;) {
        changed = false;
        // Both class tests read this copy, not the canvas being written.
        const Canvas before = canvas;
        auto solid = [&](int px, int py) {
            return !before.inside(px, py) || rules.is_solid(before.at(px, py));
        };
        auto rail = [&](int px, int py) {
            return before.inside(px, py) ? rules.is_rail(before.at(px, py)) : rules.rail_meets_edge;
        };
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const std::uint8_t colour = before.at(x, y);
                // Rails are tested first, and a rail pixel never falls through to the solid test.
                // The null test short-circuits, so the `rail` lambda only calls is_rail when it is
                // set.
                if (rules.is_rail != nullptr && rules.is_rail(colour) &&
                    !in_4x4_square(x, y, rail)) {
                    canvas.set(x, y, rules.thin_rail_to);
                    changed = true;
                    continue;
                }
                // is_solid is called for every pixel and must be set.
                if (!rules.is_solid(colour) || in_4x4_square(x, y, solid)) {
                    continue;
                }
                const bool joins_rail = rules.rail != 0 && rules.is_rail != nullptr &&
                                        beside_rail(before, rules.is_rail, x, y);
                canvas.set(x, y, joins_rail ? rules.rail : rules.floor);
                changed = true;
            }
        }
    }
}

}  // namespace artgen
