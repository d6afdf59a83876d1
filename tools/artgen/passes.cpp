/*
 * Painting passes that rewrite a Canvas in place for a table's art. shade_walls and paint_ramp
 * read a copy of the canvas taken before they paint, so pixels changed earlier in the pass do not
 * change how later pixels are judged; seal_wall_tops is given that earlier state as a parameter.
 * The flipper passes sample the Flipper model at all ten positions, 0..9, so the art agrees with
 * the outlines built from the same model.
 */
#include "tools/artgen/passes.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

void paint_palette_flipper(Canvas& canvas, const Flipper& flipper, std::uint8_t first_colour,
                           Rect box) {
    for (int y = box.y0; y <= box.y1; ++y) {
        for (int x = box.x0; x <= box.x1; ++x) {
            unsigned mask = 0;
            for (int position = 0; position <= 9; ++position) {
                if (flipper.covers(position, x, y)) {
                    // (position + 2) / 3 groups the positions as 0 → frame 0, 1..3 → 1, 4..6 → 2
                    // and 7..9 → 3. Example: position 5 sets bit 2.
                    mask |= 1u << ((position + 2) / 3);
                }
            }
            // Pixels that no position covers keep their colour.
            if (mask != 0) {
                canvas.set(x, y, palette_flipper_colour(mask, first_colour));
            }
        }
    }
}

}  // namespace

int dither(int x, int y) {
    static constexpr int BAYER[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Masking x and y with 3 tiles the 4x4 matrix across the canvas every four pixels.
    return BAYER[y & 3][x & 3];
}

unsigned pixel_hash(int x, int y) {
    // Unsigned arithmetic wraps modulo 2^32, so any coordinates can be hashed, and the same pixel
    // always gives the same value.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

void polygon(Canvas& canvas, std::initializer_list<Point> corners, std::uint8_t colour) {
    const std::vector<Point> list(corners);
    canvas.fill_polygon(list, colour);
}

void paint_on(Canvas& canvas, Rect box, ColourClass on,
              const std::function<bool(int, int)>& covered,
              const std::function<std::uint8_t(int, int)>& colour) {
    // The class test reads the live canvas, and covered is consulted only for pixels of class on.
    canvas.paint(
        box.x0, box.y0, box.x1, box.y1,
        [&](int x, int y) { return on(canvas.at(x, y)) && covered(x, y); }, colour);
}

void shade_walls(Canvas& canvas, const Bevel& bevel) {
    // The bevel is decided from the original colours; otherwise pixels already reshaded could stop
    // counting as walls for their neighbours.
    const Canvas before = canvas;
    const ColourClass is_solid = bevel.is_solid != nullptr ? bevel.is_solid : bevel.is_wall;
    // Points off the canvas count as solid, so the canvas border casts no light or shadow.
    auto solid = [&](int x, int y) { return !before.inside(x, y) || is_solid(before.at(x, y)); };
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (!bevel.is_wall(before.at(x, y))) {
                continue;
            }
            int light = 0;
            // For each distance d from 1 to 3, open space up or to the left raises light to at
            // least 4 - d, and open space down or to the right lowers it to at most d - 4.
            // Example: if the only opening is two pixels to the left, light is 2 and the shade is
            // edge_shade + 2.
            for (int d = 1; d <= 3; ++d) {
                if (!solid(x - d, y) || !solid(x, y - d) || !solid(x - d, y - d)) {
                    light = std::max(light, 4 - d);
                }
                if (!solid(x + d, y) || !solid(x, y + d) || !solid(x + d, y + d)) {
                    light = std::min(light, d - 4);
                }
            }
            // A light of 0 means no open space lies within three pixels, so the body shade is
            // used.
            const int shade = light == 0 ? bevel.body_shade(x, y) : bevel.edge_shade + light;
            canvas.set(x, y,
                       static_cast<std::uint8_t>(bevel.first_colour + std::clamp(shade, 0, 8)));
        }
    }
}

void paint_text(Canvas& canvas, const std::string& text, int x, int y, const Bytes& font5,
                std::uint8_t colour, int pitch, TextTurn turn) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Glyphs start at the space character. Each has five row bytes, with column 0 in bit 7.
        const int glyph = static_cast<unsigned char>(text[i]) - 0x20;
        const int step = pitch * static_cast<int>(i);
        for (int row = 0; row < 5; ++row) {
            const std::uint8_t bits = font5[static_cast<std::size_t>(glyph * 5 + row)];
            for (int column = 0; column < 5; ++column) {
                if ((bits & (0x80 >> column)) == 0) {
                    continue;
                }
                // In Upright text, the glyph row runs along x and the column runs upward from y,
                // and each character steps pitch pixels further up.
                if (turn == TextTurn::Upright) {
                    canvas.set(x + row, y - step - column, colour);
                } else {
                    canvas.set(x + step + column, y + row, colour);
                }
            }
        }
    }
}

std::uint8_t rail_colour(const RampTrack& track, double d, std::uint8_t rail_first) {
    // t is the distance from the rail's middle, in rail widths. Example: with width 20 and
    // rail_width 4 the middle is at 12, so d = 12.5 gives t = 0.125 and the lightest shade, +2.
    const double t = std::abs(d - (track.width / 2.0 + track.rail_width / 2.0)) / track.rail_width;
    return static_cast<std::uint8_t>(rail_first + (t < 0.2 ? 2 : t < 0.45 ? 1 : 0));
}

std::uint8_t bridge_colour(int x, int y, std::uint8_t bridge_first) {
    return static_cast<std::uint8_t>(bridge_first + (dither(x, y) + x + y) % 3);
}

void paint_ramp(Canvas& canvas, const RampTrack& track, const RampColours& colours) {
    // Whether a pixel is kept is judged on the canvas as it was before the ramp, so rail pixels
    // already painted are never taken for kept ones.
    const Canvas before = canvas;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const double d = track_distance(track, {double(x), double(y)});
            const double half = track_width_at(track, {double(x), double(y)}) / 2.0;
            // Pixels at a negative distance, or beyond the half width plus one rail width, are
            // left unchanged.
            if (d < 0 || d > half + track.rail_width) {
                continue;
            }
            // Shifting d by the local half width lets rail_colour, which is written for
            // track.width, shade the rail correctly where the track is wider or narrower.
            if (d > half) {
                // The rail's shading, measured from the track's edge where it stands.
                const double from_centre = d - half + track.width / 2.0;
                canvas.set(x, y, rail_colour(track, from_centre, colours.rail_first));
            } else if (!colours.keeps(before.at(x, y))) {
                canvas.set(x, y, bridge_colour(x, y, colours.bridge_first));
            }
        }
    }
}

void seal_wall_tops(Canvas& canvas, const Canvas& before_ramps, Rect box, const WallTops& tops) {
    for (int y = std::max(box.y0, 1); y <= box.y1; ++y) {
        for (int x = box.x0; x <= box.x1; ++x) {
            if (!tops.is_rail(canvas.at(x, y)) || !tops.is_wall(before_ramps.at(x, y))) {
                continue;
            }
            bool near_top = false;
            // Looks up to top_lines lines above the pixel, stopping at the canvas top or at the
            // first line that was not wall before the ramps.
            for (int d = 1; d <= tops.top_lines && y - d >= 0 && !near_top; ++d) {
                near_top = !tops.is_wall(before_ramps.at(x, y - d));
            }
            if (near_top) {
                canvas.set(x, y, tops.wall);
            }
        }
    }
}

void paint_palette_flippers(Canvas& canvas, const Flipper& left, const Flipper& right) {
    // Both flippers share the box but use different colour ranges; where they overlap, the right
    // flipper, painted second, wins.
    constexpr Rect BOX{70, 350, 229, 399};
    paint_palette_flipper(canvas, left, LEFT_FLIPPER_ART_FIRST, BOX);
    paint_palette_flipper(canvas, right, RIGHT_FLIPPER_ART_FIRST, BOX);
}

void paint_flipper_pits(Canvas& canvas, std::span<const Flipper> flippers, const FlipperPit& pit) {
    // Every position of every flipper goes into one list; duplicate pixels do not change the
    // minimum distance.
    std::vector<PixelXY> sweep;
    for (const Flipper& flipper : flippers) {
        for (int position = 0; position <= 9; ++position) {
            for (const PixelXY& p : flipper_pixels(flipper, position)) {
                sweep.push_back(p);
            }
        }
    }
    for (int y = pit.box.y0; y <= pit.box.y1; ++y) {
        for (int x = pit.box.x0; x <= pit.box.x1; ++x) {
            if (!pit.on(canvas.at(x, y))) {
                continue;
            }
            // The nearest swept pixel is found by checking every swept pixel, so the cost grows
            // with the box area times the sweep size.
            double d = 1e9;
            for (const PixelXY& p : sweep) {
                d = std::min(d, std::hypot(x - p.x, y - p.y));
            }
            // Example: with solid_px 2, fade_px 6 and fade_slope 3, a pixel at d = 4 is painted
            // when its dither is above 6, which is 9 of the 16 cells.
            if (d <= pit.solid_px ||
                (d <= pit.fade_px && dither(x, y) > (d - pit.solid_px) * pit.fade_slope)) {
                canvas.set(x, y, pit.colour);
            }
        }
    }
}

Flipper lower_flipper(Point pivot, double length) {
    return {.pivot = pivot,
            .length = length,
            .pivot_radius = 6,
            .tip_radius = 3,
            .angle_up = -9,
            .angle_rest = 33,
            .points_left = false};
}

Flipper mirrored_flipper(const Flipper& flipper, double pivot_x) {
    // Only the pivot x and the direction change; the pivot y, length, radii and angles are kept,
    // and the angles keep their sign convention.
    Flipper mirror = flipper;
    mirror.pivot.x = pivot_x;
    mirror.points_left = !flipper.points_left;
    return mirror;
}

}  // namespace artgen
