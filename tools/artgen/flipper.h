#pragma once
// One parametric flipper, from which the outlines, the bitmap frames and the palette-flipper art
// are all generated, so the three always agree.

#include <cstdint>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {

struct Flipper {
    Point pivot;        // centre of the pivot disc
    double length = 0;  // pivot centre to tip centre
    double pivot_radius = 0;
    double tip_radius = 0;
    double angle_up = 0;       // degrees below the horizontal at position 0 (negative = up)
    double angle_rest = 0;     // at position 9
    bool points_left = false;  // the right flipper points left from its pivot

    double angle(int position) const { return angle_up + (angle_rest - angle_up) * position / 9.0; }
    bool covers(int position, int x, int y) const;
};

struct PixelXY {
    int x;
    int y;
    bool operator==(const PixelXY&) const = default;
};

// Every pixel of the flipper at a position.
std::vector<PixelXY> flipper_pixels(const Flipper& flipper, int position);
// The pixels of the flipper within `thickness` pixels of its edge (4-neighbour erosion), which
// is what the ball collides with.
std::vector<PixelXY> flipper_outline(const Flipper& flipper, int position, int thickness);

// The positions each palette-flipper frame shows (frames 0..3 show positions 0, 1..3, 4..6 and
// 7..9, drawn as these poses).
constexpr int FRAME_POSES[4] = {0, 2, 5, 8};

// The palette-flipper colour for the frames that cover a pixel (bit f = frame f shows it), the
// contiguous range from the lowest to the highest frame; 0 when no frame covers it.
std::uint8_t palette_flipper_colour(unsigned frame_mask, std::uint8_t first_colour);

}  // namespace artgen
