/*
 * Rasterises a flipper at one of its positions as a tapered capsule from the pivot to the tip,
 * lists its pixels, thins them to an outline by erosion, and maps a set of frames to a palette
 * colour.
 */
#include "tools/artgen/flipper.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <utility>

namespace artgen {

bool Flipper::covers(int position, int x, int y) const {
    // points_left negates only the x offset, so a left flipper mirrors the right one with the same
    // vertical drop.
    const double a = angle(position) * std::numbers::pi / 180.0;
    const double direction = points_left ? -1.0 : 1.0;
    const Point tip{pivot.x + direction * length * std::cos(a), pivot.y + length * std::sin(a)};
    const double dx = tip.x - pivot.x;
    const double dy = tip.y - pivot.y;
    double t = ((x - pivot.x) * dx + (y - pivot.y) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    const double ex = pivot.x + t * dx - x;
    const double ey = pivot.y + t * dy - y;
    // The allowed radius shrinks or grows linearly from pivot_radius at t = 0 to tip_radius at t =
    // 1, which gives the taper.
    const double radius = pivot_radius + (tip_radius - pivot_radius) * t;
    return std::sqrt(ex * ex + ey * ey) <= radius;
}

std::vector<PixelXY> flipper_pixels(const Flipper& flipper, int position) {
    std::vector<PixelXY> pixels;
    // The scan covers a square of half-size length + pivot_radius + 2 around the pivot truncated
    // to integers.
    const int reach = static_cast<int>(flipper.length + flipper.pivot_radius) + 2;
    const int cx = static_cast<int>(flipper.pivot.x);
    const int cy = static_cast<int>(flipper.pivot.y);
    for (int y = cy - reach; y <= cy + reach; ++y) {
        for (int x = cx - reach; x <= cx + reach; ++x) {
            if (flipper.covers(position, x, y)) {
                pixels.push_back({x, y});
            }
        }
    }
    return pixels;
}

std::vector<PixelXY> flipper_outline(const Flipper& flipper, int position, int thickness) {
    const auto pixels = flipper_pixels(flipper, position);
    std::set<std::pair<int, int>> inner;
    for (const PixelXY& p : pixels) {
        inner.insert({p.x, p.y});
    }
    // Each pass keeps only pixels whose four neighbours are all still inside, peeling off one
    // layer, so `thickness` passes leave an outline that many pixels wide. A thickness of 0 gives
    // an empty outline.
    for (int step = 0; step < thickness; ++step) {
        std::set<std::pair<int, int>> eroded;
        for (const auto& [x, y] : inner) {
            if (inner.contains({x - 1, y}) && inner.contains({x + 1, y}) &&
                inner.contains({x, y - 1}) && inner.contains({x, y + 1})) {
                eroded.insert({x, y});
            }
        }
        inner = std::move(eroded);
    }
    std::vector<PixelXY> outline;
    // The outline keeps the row-by-row order of flipper_pixels.
    for (const PixelXY& p : pixels) {
        if (!inner.contains({p.x, p.y})) {
            outline.push_back(p);
        }
    }
    return outline;
}

std::uint8_t palette_flipper_colour(unsigned frame_mask, std::uint8_t first_colour) {
    if (frame_mask == 0) {
        return 0;
    }
    // Bits 0..3 are the four frames; low and high are the lowest and highest set bits.
    int low = 0;
    while (!(frame_mask & (1u << low))) {
        ++low;
    }
    int high = 3;
    while (!(frame_mask & (1u << high))) {
        --high;
    }
    // Colours in order: {0}, {0,1}, {0..2}, {0..3}, {1}, {1,2}, {1..3}, {2}, {2,3}, {3}.
    static constexpr int FIRST_OF_LOW[4] = {0, 4, 7, 9};
    // Each run low..high has its own colour: mask 0110b gives low 1, high 2, so first + 4 + 1 =
    // first + 5. Only the end bits count, so 0101b maps like 0111b.
    return static_cast<std::uint8_t>(first_colour + FIRST_OF_LOW[low] + (high - low));
}

}  // namespace artgen
