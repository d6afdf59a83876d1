#include "tables/myth/art/myth_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "tables/myth/art/myth_colours.h"
#include "tables/myth/art/myth_rows.h"
#include "tools/artgen/passes.h"
#include "tools/artgen/thin_solids.h"

namespace tables::myth::art {
namespace {

using artgen::Canvas;
using artgen::dither;
using artgen::LampLook;
using artgen::Point;
using artgen::polygon;
using artgen::Rect;

// Placeholders while the shapes are laid out; the shading passes give them their final colours.
constexpr std::uint8_t WALL = WALL_DARK + 4;
constexpr std::uint8_t FLOOR = FLOOR_DARK + 7;

constexpr artgen::ColourClass is_wall = artgen::in_shades<WALL_DARK, WALL_SHADES>;
constexpr artgen::ColourClass is_floor = artgen::in_shades<FLOOR_DARK, FLOOR_SHADES>;
constexpr artgen::ColourClass is_rail = artgen::in_shades<RAIL, 3>;
bool is_solid(std::uint8_t c) {
    return is_wall(c) || c == SLING;
}

unsigned pixel_hash(int x, int y) {
    unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// The ship lane, from its mouth up-left past the exit line and the funnel to its dead end under
// the ramp's start: the exit line (28..50, 132..153) and the funnel (16..34, 121..133) cross it.
const std::vector<Point> SHIP_LANE{{7, 125},  {27, 111}, {35, 120}, {51, 131}, {61, 141},
                                   {75, 152}, {40, 176}, {37, 164}, {27, 154}, {15, 134}};
// The Pegasus lane's left edge, from its dead end under the ramp's start down to its mouth; its
// right edge is the lock island's left face (x 229..231).
constexpr Point PEGASUS_TOP_LEFT{211, 112};
constexpr Point PEGASUS_MOUTH_LEFT{184, 166};

// The target face of the single target and bank FAh: the mark pixels, lowest first; the wall
// stands behind them (above).
int upper_target_row(int x) {
    static constexpr int ROWS[] = {109, 109, 109, 108, 108, 108, 107, 107, 106,
                                   105, 105, 104, 104, 103, 103, 102, 102, 101};
    return ROWS[std::clamp(x - 39, 0, 17)];
}

// The open floor, the lanes and the holes, carved out of solid wall.
void carve_playfield(Canvas& c) {
    // The top arch: level at line 5 over the left, down to line 20 over the shooter-lane exit,
    // and a corner of radius 26 into the shooter lane.
    std::vector<Point> arch{{6, 5}, {200, 5}, {244, 20}, {270, 20}};
    for (const Point& p : artgen::arc_points({286, 46}, 26, 270, 360, 12)) {
        arch.push_back(p);
    }
    arch.push_back({312, 60});
    arch.push_back({6, 60});
    c.fill_polygon(arch, FLOOR);
    c.fill_rect(296, 40, 312, 359, FLOOR);
    c.fill_rect(6, 26, 288, 399, FLOOR);
}

void build_walls(Canvas& c) {
    // The upper-left block under the ship ramp: a peaked top under the top lane (left of the peak
    // a ball rolls down to the sword hole, right of it down into the cave; the peak is low enough
    // for the strongest plunges to pass over it), the Minotaur hole's roof and left wall, the face
    // behind the upper targets, the wall over the ship lane and the left wall of the lane.
    polygon(c,
            {{0, 30},
             {28, 30},
             {33, 26},
             {40, 22},
             {48, 26},
             {68, 48},
             {68, 61},
             {57, 61},
             {57, 99},
             {36, 99},
             {36, 115},
             {51, 125.5},
             {61, 135},
             {76, 147},
             {44, 176},
             {36, 181},
             {0, 181}},
            WALL);
    for (int x = 36; x <= 57; ++x) {
        for (int y = 99; y < upper_target_row(x); ++y) {
            c.set(x, y, WALL);
        }
    }
    // The sword hole's chute: from the end of the top lane down to the ship lane's dead end, so a
    // ball that is not held (tilt) falls back into play.
    c.fill_rect(6, 26, 27, 126, FLOOR);
    c.fill_polygon(SHIP_LANE, FLOOR);
    // Under the descent's bend, left of the lane's mouth, the wall's top falls from the rail
    // towards the mouth at 1 in 2: the rail leaves no post there whose top would hold a ball
    // against the wall beside it.
    c.fill_polygon(std::vector<Point>{{30, 158}, {46, 158}, {50, 179.5}, {30, 169.5}}, FLOOR);
    // The lower end of the divider between the cave and the ship lane, where the descent's rails
    // cross it, is open floor: a cave ball rolls on under the descent instead of resting on what
    // the rails leave of the divider's top.
    c.fill_rect(60, 136, 76, 150, FLOOR);
    // The left wall beside the landing is thicker, and the corner it makes with the block above is
    // cut at 45 degrees, so that a fast ball flying into the corner is turned down and out.
    c.fill_rect(0, 180, 9, 230, WALL);
    polygon(c, {{0, 180}, {20, 180}, {0, 200}}, WALL);
    // The post that buries the ramp-made mark under the ramp's last bend.
    c.fill_rect(31, 178, 46, 193, WALL);
    // The guide under the landing: its top rolls the ball out to the right, its underside turns a
    // kickback's ball coming up the left outlane out into the playfield.
    polygon(c, {{0, 230}, {8, 230}, {50, 252}, {52, 254}, {8, 288}, {0, 288}}, WALL);

    // The lock island: the divider under the shooter-lane exit (its top falls away from a peak
    // at the lane's side, steeply enough that no ball stands on the slope), the lock lane's U,
    // the symbol hole, the Pegasus lane's walls and the face of the drop-target bank.
    polygon(c,
            {{145, 70},
             {160, 59},
             {228, 48},
             {243, 41},
             {243, 185},
             {232, 174},
             {231, 173},
             {231, 142},
             {229, 135},
             {229, 112},
             PEGASUS_TOP_LEFT,
             {208, 120},
             {195, 138},
             PEGASUS_MOUTH_LEFT,
             {180, 150},
             {179, 118},
             {160, 118},
             {145, 110}},
            WALL);
    c.fill_rect(160, 63, 178, 118, FLOOR);  // up the lock lane's left leg
    // Over the top: its floor slopes down towards the hole, so that no ball stands on it.
    polygon(c, {{160, 63}, {179, 60}, {234, 57}, {234, 84}, {218, 82}, {179, 77}, {160, 77}},
            FLOOR);
    c.fill_rect(218, 63, 234, 105, FLOOR);  // down the lock lane into the symbol hole
    c.fill_rect(235, 84, 243, 105, FLOOR);  // the symbol hole opens onto the right channel
    // The symbol hole's floor slopes down into the channel, so that a ball it does not hold
    // (tilt) rolls out.
    polygon(c, {{218, 105}, {243, 105}, {243, 112}}, FLOOR);

    // The divider between the shooter lane and the right channel, with the block under the
    // exit lane whose top rolls a ball down into the channel.
    polygon(c, {{263, 57}, {292, 47}, {295, 50}, {295, 399}, {289, 399}, {289, 91}, {263, 91}},
            WALL);
    // The right wall behind the third flipper's pivot.
    polygon(c, {{289, 182}, {272, 206}, {272, 234}, {289, 262}}, WALL);
    // The shooter lane's floor ends at the plunger tip.
    c.fill_rect(296, 360, 312, 399, WALL);

    // Lower left: the outlane's outer wall, the divider between outlane and inlane down to the
    // apron beside the left flipper. The inlane passes under the slingshot's lower corner with
    // room for the ball, so that a ball the dead slingshot of a tilt does not kick rolls on.
    polygon(c, {{0, 290}, {2, 300}, {20, 340}, {32, 368}, {32, 399}, {0, 399}}, WALL);
    polygon(c,
            {{35, 304},
             {39, 308},
             {45, 337},
             {84, 358},
             {86, 362},
             {86, 399},
             {54, 399},
             {54, 362},
             {51, 354},
             {38, 337},
             {33, 311}},
            WALL);
    // Lower right: the same round the right flipper. The divider's top falls steeply from the
    // outlane's side into the inlane, so a ball that lands on it rolls down the inlane.
    polygon(c, {{289, 288}, {289, 399}, {263, 399}, {263, 372}, {289, 326}}, WALL);
    polygon(c,
            {{263, 291},
             {263, 300},
             {258, 337},
             {244, 354},
             {243, 360},
             {243, 399},
             {209, 399},
             {209, 362},
             {211, 358},
             {250, 337},
             {256, 299}},
            WALL);
}

// The slingshots: B8h triangles whose long faces look up towards the middle.
void paint_slingshots(Canvas& c) {
    polygon(c, {{68.5, 290.5}, {73.5, 290.5}, {92.5, 321}, {92.5, 328.5}, {68.5, 328.5}}, SLING);
    polygon(c, {{221.5, 291.5}, {216.5, 291.5}, {199.5, 322}, {199.5, 329.5}, {221.5, 329.5}},
            SLING);
    // A wall core with a slingshot rim, so the lamp lights the body.
    polygon(c, {{72, 299}, {72, 325}, {87, 325}}, WALL);
    polygon(c, {{218, 300}, {218, 326}, {204, 326}}, WALL);
}

// Walls get a bevel: faces towards the upper left catch the light, faces towards the lower
// right fall into shadow, the body in between is marble with veins.
void shade_walls(Canvas& c) {
    artgen::shade_walls(
        c, {.is_wall = is_wall,
            .first_colour = WALL_DARK,
            .edge_shade = 4,
            .body_shade = [](int x, int y) {
                const double vein = std::sin(x * 0.21 + y * 0.07 + std::sin(y * 0.13) * 2.0);
                return vein > 0.92 ? 2 : 3 + (pixel_hash(x / 2, y / 2) % 7 == 0 ? 1 : 0);
            }});
}

// The floor: a deep blue gradient, lighter towards the flippers, dithered between shades.
void shade_floor(Canvas& c) {
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (!is_floor(c.at(x, y))) {
                continue;
            }
            const double level = 1.5 + 8.0 * y / 400.0 + (dither(x, y) / 16.0);
            c.set(x, y, static_cast<std::uint8_t>(FLOOR_DARK + std::clamp(int(level), 0, 14)));
        }
    }
}

void floor_paint(Canvas& c, Rect box, const std::function<bool(int, int)>& covered,
                 const std::function<std::uint8_t(int, int)>& colour) {
    artgen::paint_on(c, box, is_floor, covered, colour);
}

// Scenery on the floor, in colours the physics ignores: a night sky with stars over the upper
// playfield, a temple on its hill in the middle, and a meander band over the flippers.
void paint_scenery(Canvas& c) {
    floor_paint(
        c, {6, 5, 288, 150},
        [](int x, int y) { return pixel_hash(x, y) % 97 == 0 && y > 3 + x % 5; },
        [](int x, int y) { return static_cast<std::uint8_t>(SKY + 12 + (x + y) % 4); });
    // The hill.
    auto hill = [](int x) { return 232 - 16 * std::exp(-std::pow((x - 150) / 50.0, 2)); };
    floor_paint(
        c, {92, 200, 206, 250}, [&](int x, int y) { return y >= hill(x) && y <= 248; },
        [](int x, int y) { return static_cast<std::uint8_t>(SCENE + 1 + (dither(x, y) > 9)); });
    // The temple: steps, six columns, the architrave and the pediment.
    auto temple = [](int x, int y) {
        const bool steps =
            (y >= 210 && y <= 216 && x >= 118 + (216 - y) / 2 * 0 && x <= 182 && x >= 118) ||
            (y >= 206 && y < 210 && x >= 122 && x <= 178);
        const bool column = y >= 176 && y < 206 && x >= 124 && x <= 176 && (x - 124) % 10 < 4;
        const bool architrave = y >= 170 && y < 176 && x >= 120 && x <= 180;
        const bool pediment = y >= 154 && y < 170 && std::abs(x - 150) <= (y - 154) * 1.9;
        return steps || column || architrave || pediment;
    };
    floor_paint(c, {110, 150, 190, 220}, temple, [](int x, int y) {
        return static_cast<std::uint8_t>(
            MARBLE +
            std::clamp(2 + (x % 10 == 125 % 10) + (y < 170 ? 2 : 0) - (dither(x, y) > 12), 0, 7));
    });
    // The meander band above the flippers.
    floor_paint(
        c, {96, 330, 200, 338},
        [](int x, int y) {
            const int u = (x - 96) % 8;
            const int v = y - 330;
            return v == 0 || v == 8 || (u == 0 && v < 7) || (v == 6 && u < 6) ||
                   (u == 5 && v >= 2 && v <= 6) || (v == 2 && u >= 2 && u <= 5);
        },
        [](int, int) { return MEANDER; });
}

// Inserts under the lamps: round glows on a dark rim, plastic panels lettered in FONT5 and
// arrows.
void paint_inserts(Canvas& c, const artgen::Bytes& font5) {
    for (const LampRow& lamp : LAMP_ROWS) {
        const Rect& r = lamp.rect;
        const Point centre{(r.x0 + r.x1) / 2.0, (r.y0 + r.y1) / 2.0};
        switch (lamp.look) {
            case LampLook::Glow: {
                const double radius = std::min(r.width(), r.height()) / 2.0 - 0.5;
                c.paint(
                    r.x0, r.y0, r.x1, r.y1,
                    [&](int x, int y) {
                        return is_floor(c.at(x, y)) &&
                               std::hypot(x - centre.x, y - centre.y) <= radius;
                    },
                    [&](int x, int y) {
                        const double d = std::hypot(x - centre.x, y - centre.y);
                        return d > radius - 1
                                   ? INSERT_RIM
                                   : static_cast<std::uint8_t>(PLASTIC + 2 + (d < radius / 2));
                    });
                break;
            }
            case LampLook::Plastic:
                c.paint(
                    r.x0, r.y0, r.x1, r.y1, [&](int x, int y) { return is_floor(c.at(x, y)); },
                    [&](int x, int y) {
                        const bool edge = x == r.x0 || x == r.x1 || y == r.y0 || y == r.y1;
                        return edge ? INSERT_RIM : static_cast<std::uint8_t>(PLASTIC + 3);
                    });
                break;
            case LampLook::Arrow: {
                const double half = r.width() / 2.0 - 1;
                c.paint(
                    r.x0, r.y0, r.x1, r.y1,
                    [&](int x, int y) {
                        return is_floor(c.at(x, y)) &&
                               std::abs(x - centre.x) <= (y - r.y0 + 1) * half / r.height() * 1.6;
                    },
                    [&](int x, int y) {
                        return std::abs(x - centre.x) > (y - r.y0) * half / r.height() * 1.6 - 1
                                   ? ARROW_UNLIT + 1
                                   : ARROW_UNLIT;
                    });
                break;
            }
            case LampLook::Wall:
                break;
        }
    }
    artgen::paint_text(c, "BONUS", 135, 319, font5, GOLD + 5);
    artgen::paint_text(c, "X", 193, 287, font5, GOLD + 5);
}

// The landing's corner, where the descent's end and the chute show the playfield's art under
// their rails: a ball lowered there is drawn over the art, never under a bridge.
bool in_landing(int x, int y) {
    return x <= LANDING_CORNER_MAX_X && y >= LANDING_CORNER_MIN_Y;
}

// The ramps as one set of tracks, so that where two tracks join the rails open between them:
// over open floor the track is a bridge in the overlay band (but not in the landing's corner),
// over walls the wall stays solid for playfield balls, and the rails (raised walls) enclose
// every track.
void paint_ramps(Canvas& c, const std::vector<artgen::RampTrack>& tracks) {
    const Canvas before = c;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            bool on_track = false;
            double rail_d = -1;
            const artgen::RampTrack* rail_track = nullptr;
            for (const artgen::RampTrack& track : tracks) {
                const double d = artgen::track_distance(track, {double(x), double(y)});
                if (d < 0) {
                    continue;
                }
                const double half = track.width / 2.0;
                if (d <= half) {
                    on_track = true;
                } else if (d <= half + track.rail_width) {
                    rail_d = d;
                    rail_track = &track;
                }
            }
            const std::uint8_t under = before.at(x, y);
            if (on_track) {
                if (!is_solid(under) && !in_landing(x, y)) {
                    c.set(x, y, artgen::bridge_colour(x, y, BRIDGE));
                }
            } else if (rail_track != nullptr && under != SLING) {
                c.set(x, y, artgen::rail_colour(*rail_track, rail_d, RAIL));
            }
        }
    }
}

// The landing chute: rails down both sides from the descent's end to the foot, and a V of rail
// closing the foot with a gap narrower than the ball. Its inside stays playfield art.
void paint_landing(Canvas& c, const artgen::RampTrack& descent) {
    const double centre = LANDING_CHUTE_X;
    const double inside = 8.5;  // the chute is 17 pixels wide
    const double rail = 6;
    for (int y = LANDING_CHUTE_TRACK[0].y - 10; y <= LANDING_FOOT_Y; ++y) {
        for (int x = 0; x < 60; ++x) {
            const double d = x - centre;
            const double descent_d = artgen::track_distance(descent, {double(x), double(y)});
            if (descent_d >= 0 && descent_d <= descent.width / 2) {
                continue;  // the descent's track runs on into the chute
            }
            const bool left_rail = d < -inside && d >= -inside - rail;
            // The right rail starts where the descent's lower rail meets it.
            const bool right_rail =
                d > inside && d <= inside + rail && y >= LANDING_CHUTE_TRACK[0].y;
            // The V's faces fall at 45 degrees from the chute's sides to the gap.
            const double face_y = LANDING_V_TOP + (inside - std::abs(d));
            const bool v_face =
                std::abs(d) > LANDING_GAP_HALF && std::abs(d) <= inside && y >= face_y;
            if (left_rail || right_rail || v_face) {
                c.set(x, y, static_cast<std::uint8_t>(RAIL + (v_face ? 2 : 1)));
            }
        }
    }
}

// Solid pixels that no 4x4 square of their class holds (a polygon's sharp tip, a sliver beside
// a rail) are taken out: walls become floor, rails become bridge. What remains is at least four
// pixels thick everywhere, which the ball cannot tunnel.
void remove_thin_solids(Canvas& c) {
    artgen::remove_thin_solids(c, {.is_solid = is_solid,
                                   .is_rail = is_rail,
                                   .rail_meets_edge = true,
                                   .floor = FLOOR_DARK + 4,
                                   .thin_rail_to = BRIDGE});
    // In the landing's corner a thin rail becomes floor, not bridge, like the rest of it.
    for (int y = LANDING_CORNER_MIN_Y; y < c.height(); ++y) {
        for (int x = 0; x <= LANDING_CORNER_MAX_X; ++x) {
            if (c.at(x, y) >= BRIDGE && c.at(x, y) < BRIDGE + 3) {
                const double level = 1.5 + 8.0 * y / 400.0 + (dither(x, y) / 16.0);
                c.set(x, y, static_cast<std::uint8_t>(FLOOR_DARK + std::clamp(int(level), 0, 14)));
            }
        }
    }
}

// A mark line: only free pixels inside the listed box take the colour, so the walls beside the
// lane stay whole.
void mark_line(Canvas& c, Point a, Point b, const MarkBox& box) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    for (int i = 0; i <= int(length * 3); ++i) {
        const double t = i / (length * 3);
        const int x = int(std::lround(a.x + (b.x - a.x) * t));
        const int y = int(std::lround(a.y + (b.y - a.y) * t));
        if (x < box.x_min || x > box.x_max || y < box.y_min || y > box.y_max) {
            continue;
        }
        const std::uint8_t under = c.at(x, y);
        if (!is_solid(under) && !is_rail(under)) {
            c.set(x, y, box.colour);
        }
    }
}

void mark_rect(Canvas& c, const MarkBox& box) {
    for (int y = box.y_min; y <= box.y_max; ++y) {
        for (int x = box.x_min; x <= box.x_max; ++x) {
            c.set(x, y, box.colour);
        }
    }
}

// The trigger marks at the places the rules list (MARKS in names.h, in that order).
void paint_marks(Canvas& c) {
    const MarkBox* m = MARKS;
    mark_line(c, {16, 133}, {34, 121}, m[0]);     // ship funnel: across the lane
    mark_line(c, {227, 122}, {212, 130}, m[1]);   // Pegasus funnel
    mark_line(c, {28, 153}, {50, 132}, m[2]);     // below the ship funnel
    mark_line(c, {197, 140}, {230, 164}, m[3]);   // below the Pegasus funnel
    mark_rect(c, m[4]);                           // the landing
    mark_rect(c, m[5]);                           // ramp marker, buried under the top lane
    mark_rect(c, m[6]);                           // ramp made, buried in the post
    mark_rect(c, m[7]);                           // Minotaur hole
    mark_rect(c, m[8]);                           // lock lane
    mark_rect(c, m[9]);                           // sword hole
    mark_line(c, {18, 329}, {27, 321}, m[10]);    // left outlane
    mark_line(c, {279, 307}, {269, 317}, m[11]);  // right outlane
    mark_rect(c, m[12]);                          // left inlane
    mark_rect(c, m[13]);                          // right inlane
    mark_rect(c, m[14]);                          // symbol hole
    for (int x = 39; x <= 43; ++x) {              // the single target
        c.set(x, upper_target_row(x), DROP_TARGET_SINGLE);
    }
    for (int x = 47; x <= 56; ++x) {  // bank target FAh
        c.set(x, upper_target_row(x), DROP_TARGET_BANK_1);
    }
    c.set(230, 174, DROP_TARGET_BANK_2);  // bank targets FBh and FCh on the island's face
    for (int k = 0; k <= 10; ++k) {
        c.set(231 + k, 175 + k, DROP_TARGET_BANK_3);
    }
    mark_rect(c, m[19]);                        // left kickback
    mark_rect(c, m[20]);                        // right kickback
    mark_line(c, {262, 27}, {244, 52}, m[21]);  // the one-way gate across the exit lane
}

// The third flipper has no palette art: its sweep is plain collision floor, the colour its
// outline is erased with.
void paint_third_flipper_floor(Canvas& c) {
    const artgen::Flipper flipper = third_flipper();
    for (int position = 0; position <= 9; ++position) {
        for (const auto& p : artgen::flipper_pixels(flipper, position)) {
            c.set(p.x, p.y, artgen::COLLISION_FLOOR);
        }
    }
}

// The shooter lane's floor and its arrows.
void paint_shooter_lane(Canvas& c) {
    c.paint(
        296, 40, 312, 359, [&](int x, int y) { return is_floor(c.at(x, y)); },
        [](int x, int y) { return static_cast<std::uint8_t>(LANE_FLOOR + ((x + y) % 7 == 0)); });
}

}  // namespace

artgen::Flipper left_flipper() {
    return artgen::lower_flipper({91, 365}, 41.5);
}

artgen::Flipper right_flipper() {
    return artgen::mirrored_flipper(left_flipper(), 204);
}

artgen::Flipper third_flipper() {
    return {.pivot = {266, 220},
            .length = 19,
            .pivot_radius = 5,
            .tip_radius = 3,
            .angle_up = -20,
            .angle_rest = 25,
            .points_left = true};
}

MythLayout draw_myth_table(const artgen::Bytes& font5) {
    MythLayout layout;
    Canvas& c = layout.picture;
    c = Canvas(PICTURE_WIDTH, PICTURE_HEIGHT, WALL);
    carve_playfield(c);
    build_walls(c);
    paint_slingshots(c);
    shade_walls(c);
    shade_floor(c);
    paint_scenery(c);
    paint_shooter_lane(c);
    paint_inserts(c, font5);
    std::vector<artgen::RampTrack> tracks;
    for (const RampRow& ramp : RAMP_ROWS) {
        for (const artgen::TrackRow& track : ramp.tracks) {
            if (track.centre.data() != LANDING_CHUTE_TRACK) {
                tracks.push_back(artgen::ramp_track(track));
            }
        }
    }
    paint_ramps(c, tracks);
    paint_landing(c, artgen::ramp_track(SHIP_TRACKS[1]));
    paint_third_flipper_floor(c);
    paint_marks(c);
    remove_thin_solids(c);
    layout.clean_plate = c;
    artgen::paint_palette_flippers(c, left_flipper(), right_flipper());
    return layout;
}

}  // namespace tables::myth::art
