#include "tables/space/art/space_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "tables/space/art/space_marks.h"
#include "tools/artgen/passes.h"
#include "tools/artgen/thin_solids.h"

namespace tables::space::art {
namespace {

using artgen::Canvas;
using artgen::dither;
using artgen::pixel_hash;
using artgen::Point;
using artgen::polygon;
using artgen::Rect;

// Placeholders while the shapes are laid out; the shading passes give them their final colours.
constexpr std::uint8_t WALL = WALL_DARK + 4;
constexpr std::uint8_t FLOOR = FLOOR_DARK + 7;

constexpr artgen::ColourClass is_wall = artgen::in_shades<WALL_DARK, WALL_SHADES>;
constexpr artgen::ColourClass is_floor = artgen::in_shades<FLOOR_DARK, FLOOR_SHADES>;
constexpr artgen::ColourClass is_rail = artgen::in_shades<RAIL, 3>;
bool is_bumper(std::uint8_t c) {
    return c >= SATELLITE_1 && c <= SATELLITE_3;
}
bool is_solid(std::uint8_t c) {
    return is_wall(c) || is_bumper(c);
}

// The playfield's floor, carved out of solid wall, and the walls laid on it.
void carve_and_build(Canvas& c) {
    // Everything inside the cabinet is floor to begin with.
    c.fill_rect(6, 4, 311, 399, FLOOR);
    // The shooter lane, from its plunger up to its open top.
    c.fill_rect(296, 276, 312, 359, FLOOR);

    // Top-left corner: solid under the rocket loop's turn (its loop-top marks are buried here).
    // Its lower face runs straight down to the top of the wall round satellite 2, steep enough
    // that no ball rests or wedges between the two.
    polygon(c, {{0, 0}, {64, 0}, {58, 12}, {31, 42}, {9, 42}, {0, 42}}, WALL);
    // The launch lane: 18 pixels wide between the outer wall and the wall round satellite 2, open
    // below into the asteroid basin.
    c.fill_rect(0, 42, 8, 104, WALL);
    c.fill_rect(0, 104, 5, 399, WALL);
    polygon(c, {{27, 42}, {31, 42}, {52, 65}, {41, 85}, {34, 99}, {30, 105}, {27, 105}}, WALL);
    // Top-right corner: solid under the right ramp's top (its award mark is buried here), and
    // the cannon hangs from it.
    polygon(c,
            {{218, 0},
             {319, 0},
             {319, 37},
             {312, 37},
             {311, 30},
             {308, 24},
             {300, 20},
             {284, 18},
             {264, 17},
             {248, 11},
             {232, 5},
             {226, 4}},
            WALL);
    // The right wall: the right orbit reaches x 311 and narrows to x 307 at the bank target,
    // which turns a plunged ball up the orbit.
    c.fill_rect(312, 0, 319, 399, WALL);
    polygon(c, {{312, 156}, {308, 172}, {308, 200}, {312, 214}}, WALL);
    // A guide over the right outlane: balls coming down the right half roll down it onto the
    // slingshot's post and off to the left; only the orbit leads into the outlane.
    c.thick_line({292, 246}, {243, 288}, 6, WALL);
    // The right orbit's inner wall: the post behind the upper flipper, running on down beside
    // the station, so a plunged ball bounces up the orbit.
    polygon(c, {{272, 64}, {276, 54}, {280, 64}, {280, 178}, {276, 190}, {272, 178}}, WALL);

    // The rocket ramp's mouth: a lane up the middle between two walls, closed at its top.
    c.fill_rect(121, 40, 125, 104, WALL);
    // The roof over the two mouths: a ridge whose sides slope down to the left of the rocket
    // mouth and down to the right over the upper flipper, so nothing rests on it.
    polygon(c,
            {{121, 48},
             {144, 44},
             {149, 42},
             {151, 34},
             {238, 66},
             {236, 70},
             {226, 68},
             {226, 72},
             {121, 50}},
            WALL);
    polygon(c, {{147, 36}, {151, 36}, {151, 104}, {149, 108}, {147, 104}}, WALL);
    // The bank's top target block: its face at line 97 carries the target at line 98.
    polygon(c, {{147, 40}, {186, 52}, {186, 97}, {151, 97}}, WALL);
    // The right ramp's mouth: a lane between the bank block and the upper flipper.
    // The ramp's rails lie on the inner five pixels of its walls, which keep four and more
    // outside them for playfield balls, and the right one stands a ball's width and more from
    // the upper flipper's tip.
    // The block over the mouth slopes down to the right beyond the ramp's rails, into the roof,
    // so nothing rests on the piece the rails leave standing.
    polygon(c, {{182, 56}, {217, 56}, {226, 63}, {226, 68}, {182, 68}}, WALL);
    c.fill_rect(182, 56, 195, 128, WALL);
    c.fill_rect(217, 63, 226, 128, WALL);
    polygon(c, {{182, 128}, {195, 128}, {188, 134}}, WALL);
    polygon(c, {{217, 128}, {226, 128}, {222, 133}}, WALL);

    // The asteroid basin's island: its face carries the two diagonal bank targets. The basin's
    // floor slopes down to the right past it, and the block under the floor closes the top of
    // the satellite lane, so that lane is entered only from below. The block's lower corner is
    // cut back, so balls shot up the left side at about 45 degrees pass under it into the lane.
    polygon(
        c,
        {{58, 146}, {67.5, 140}, {72, 149}, {77, 157}, {81, 165}, {84, 172}, {80, 177}, {64, 170}},
        WALL);
    polygon(c, {{0, 160}, {66, 188}, {66, 242}, {45, 247}, {29, 236}, {29, 196}, {0, 196}}, WALL);

    // Lower left: outer wall, the outlane, the divider carrying the left fleet target, the
    // slingshot and the apron.
    polygon(c, {{0, 250}, {6, 250}, {13, 272}, {13, 330}, {30, 360}, {30, 399}, {0, 399}}, WALL);
    polygon(c,
            {{37, 335},
             {37, 300},
             {45, 289},
             {55, 296},
             {77, 327},
             {84, 358},
             {84, 399},
             {51, 399},
             {51, 358}},
            WALL);
    // Lower right, the same round the right outlane.
    polygon(c,
            {{245, 330},
             {246, 296},
             {241, 289},
             {236, 296},
             {215, 328},
             {211, 358},
             {211, 399},
             {239, 399},
             {239, 350}},
            WALL);
    // The divider between the shooter lane and the outlane: its top continues the closed gate's
    // slope down into the outlane, where the fleet target's rollover lies.
    polygon(c, {{270, 334}, {293, 304}, {295, 304}, {295, 399}, {263, 399}, {263, 360}}, WALL);
    c.fill_rect(290, 360, 319, 399, WALL);
}

void paint_bumpers(Canvas& c) {
    struct Satellite {
        Point centre;
        double radius;
        std::uint8_t colour;
    };
    const Satellite satellites[3] = {{{88, 82}, 10, SATELLITE_1},
                                     {{47, 75}, 11, static_cast<std::uint8_t>(SATELLITE_1 + 1)},
                                     {{75, 46}, 10, SATELLITE_3}};
    for (const Satellite& s : satellites) {
        c.disc(s.centre, s.radius, s.colour);
        // A dish on top, lit from the upper left (inside the solid ring: never touched).
        c.paint(
            int(s.centre.x) - 8, int(s.centre.y) - 8, int(s.centre.x) + 8, int(s.centre.y) + 8,
            [&](int x, int y) {
                return std::hypot(x - s.centre.x, y - s.centre.y) <= s.radius - 6;
            },
            [&](int x, int y) {
                const double d = std::hypot(x - (s.centre.x - 2), y - (s.centre.y - 2));
                return static_cast<std::uint8_t>(METAL + std::clamp(int(7 - d), 0, 7));
            });
    }
    // The cannon: a bumper ring with the barrel's muzzle inside. It hangs free under the
    // orbit's arch: a ball coming round the arch passes over it, and one rolling down the roof
    // passes under it.
    const Point cannon{252, 41};
    c.ring(cannon, 4.5, 9.5, SATELLITE_1);
    c.paint(
        240, 28, 264, 52,
        [&](int x, int y) { return std::hypot(x - cannon.x, y - cannon.y) < 4.5; },
        [&](int x, int y) {
            const double d = std::hypot(x - cannon.x, y - cannon.y);
            return static_cast<std::uint8_t>(d < 3 ? INSERT_RIM : METAL + 2 + int(x < cannon.x));
        });
    // Slingshot faces: the kicking edges of both slingshots.
    c.thick_line({59, 298}, {76, 326}, 4.5, SATELLITE_1);
    c.thick_line({236, 299}, {217, 327}, 4.5, SATELLITE_1);
}

// A ramp: a track between raised rails along a centreline, from an open start to an open or
// closed end. Over open floor the track is a bridge (overlay colours); over walls the wall stays.
void paint_ramp(Canvas& c, const artgen::RampTrack& ramp) {
    artgen::paint_ramp(
        c, ramp, {.rail_first = RAIL, .bridge_first = BRIDGE, .keeps = [](std::uint8_t under) {
                      return is_solid(under) || is_rail(under);
                  }});
}

void paint_ramps(Canvas& c) {
    // The rocket loop: up from its mouth in the middle, along the top over the satellites, round
    // the top-left corner over the loop-top marks and down the launch lane to the exit stop. Its
    // top runs downhill from the corner to the mouth, so a slow ball never rests on it.
    paint_ramp(c, {{{136, 98}, {136, 40}}, 31, 5, false});
    // Round the corner the track widens to the launch lane's width, so a ball launched up the
    // lane from its exit stop meets no step in the rails and follows the turn.
    paint_ramp(c, {{{136, 46},
                    {131, 32},
                    {120, 27},
                    {100, 24},
                    {58, 18},
                    {50, 16},
                    {44, 17},
                    {36, 22},
                    {26, 32},
                    {20, 42},
                    {18, 52}},
                   22,
                   5,
                   false,
                   {22, 22, 22, 22, 18, 16, 22, 22, 24, 26, 27}});
    paint_ramp(c, {{{18, 46}, {18, 113}}, 27, 5, true});
    // The crest of the loop's top is a single pixel with steep sides, so a slow ball rolls back
    // off it one way or the other instead of stopping on a flat top.
    polygon(c, {{52, 23}, {57, 28}, {47, 28}}, RAIL);
    // The right ramp: up from its mouth past the worm hole, over the cannon to the award at the
    // top right, and down into a closed bowl over its exit stop: the award's cooldown can still
    // block the exit mark while a fast ball passes it, so the bowl holds the ball until the exit
    // lowers it, and it then falls down the right orbit. The track is the mouth's width
    // from the mouth to the bend and narrows only gradually round it: a ball coming up meets no
    // step in the rails, where a raised ball's nearly dead bounce would stop it.
    paint_ramp(c, {{{206, 128}, {206, 60}}, 21, 5, false});
    paint_ramp(c, {{{206, 64},
                    {210, 42},
                    {220, 26},
                    {236, 16.5},
                    {250, 12},
                    {272, 15},
                    {280, 20},
                    {289, 28},
                    {293, 35}},
                   18,
                   5,
                   true,
                   {21, 21, 22, 21, 16, 18, 20, 21, 20}});
}

void remove_thin_solids(Canvas& c) {
    artgen::remove_thin_solids(c, {.is_solid = is_solid,
                                   .is_rail = is_rail,
                                   .floor = FLOOR,
                                   .thin_rail_to = FLOOR,
                                   .rail = RAIL});
}

// Walls get a bevel: light from the upper left, shadow to the lower right, brushed metal
// panels in between.
void shade_walls(Canvas& c) {
    artgen::shade_walls(c, {.is_wall = is_wall,
                            .first_colour = WALL_DARK,
                            .edge_shade = 4,
                            .body_shade = [](int x, int y) {
                                const bool seam = y % 16 == 0 || (x + (y / 16 % 2) * 8) % 16 == 0;
                                const bool rivet = (x % 16 == 3 || x % 16 == 12) && y % 16 == 3;
                                return seam ? 1 : rivet ? 6 : 2 + (dither(x, y) > 11 ? 1 : 0);
                            }});
}

// Deep space: darker at the top, stars scattered over it, a violet nebula on the left, and a
// ringed planet whose rings carry the running light.
void paint_space(Canvas& c) {
    const Point planet{160, 246};
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (!is_floor(c.at(x, y))) {
                continue;
            }
            const double level = 1.0 + 5.0 * y / 400.0 + dither(x, y) / 16.0;
            std::uint8_t colour =
                static_cast<std::uint8_t>(FLOOR_DARK + std::clamp(int(level), 0, 8));
            const double nebula =
                std::exp(-std::pow((x - 96) / 60.0, 2) - std::pow((y - 210) / 46.0, 2)) *
                (0.7 + 0.3 * std::sin(x / 9.0 + y / 13.0));
            if (nebula * 8 + dither(x, y) / 16.0 > 1.2) {
                colour = static_cast<std::uint8_t>(NEBULA + std::clamp(int(nebula * 7), 0, 7));
            }
            const unsigned h = pixel_hash(x, y);
            if (h % 61 == 0) {
                colour = static_cast<std::uint8_t>(STAR + h / 61 % 3);
            }
            // The ring round the planet: sixteen bands of the running light.
            const double rx = (x - planet.x) / 62.0;
            const double ry = (y - planet.y) / 15.0;
            const double r = std::hypot(rx, ry);
            const bool behind = y < planet.y;
            const double d = std::hypot(x - planet.x, y - planet.y);
            if (r >= 0.72 && r <= 1.0 && !(behind && d < 30)) {
                const double angle = std::atan2(ry, rx) / (2 * 3.14159265) + 0.5;
                colour = static_cast<std::uint8_t>(RUNNING_LIGHT_FIRST +
                                                   (int(angle * 32) % RUNNING_LIGHT_COLOURS));
            } else if (d < 30) {
                const double lit = 7.5 - std::hypot(x - (planet.x - 10), y - (planet.y - 10)) / 5.5;
                const bool band = int((y - planet.y + 40) / 7) % 2 == 0;
                colour = static_cast<std::uint8_t>(
                    PLANET + std::clamp(int(lit + dither(x, y) / 16.0) - (band ? 1 : 0), 0, 7));
            }
            c.set(x, y, colour);
        }
    }
}

// Paints `colour` on floor pixels only.
void floor_paint(Canvas& c, Rect box, const std::function<bool(int, int)>& covered,
                 const std::function<std::uint8_t(int, int)>& colour) {
    artgen::paint_on(
        c, box,
        [](std::uint8_t p) {
            return is_floor(p) || (p >= STAR && p < STAR + 3) || (p >= NEBULA && p < NEBULA + 8);
        },
        covered, colour);
}

// Lane floors, the rocket in the rocket lane with its flame in the pulsing red, and arrows
// up the right ramp in the second pulse.
void paint_lanes(Canvas& c) {
    auto lane = [](int x, int y) {
        return (x >= 6 && x <= 28 && ((y >= 42 && y <= 160) || (y >= 197 && y <= 262))) ||
               (x >= 126 && x <= 146 && y >= 40 && y <= 104) ||
               (x >= 196 && x <= 216 && y >= 62 && y <= 130) || (x >= 291 && y <= 180) ||
               (x >= 296 && y >= 276);
    };
    floor_paint(c, {0, 0, 319, 399}, lane, [](int x, int y) {
        return static_cast<std::uint8_t>(LANE_FLOOR + (dither(x, y) > 9) + (y > 200));
    });
    // The rocket below the loop's mouth, pointing up it, its exhaust in pulse A's red.
    floor_paint(
        c, {126, 100, 146, 146},
        [](int x, int y) {
            const double half = y < 112 ? (y - 102) * 0.45 : 4.5;
            const bool body = y >= 102 && y <= 128 && std::abs(x - 136) <= half;
            const bool fin = y >= 120 && y <= 131 && std::abs(x - 136) <= 4.5 + (y - 120) * 0.45;
            const bool flame = y > 131 && y <= 145 && std::abs(x - 136) <= 4 - (y - 131) * 0.28;
            return body || fin || flame;
        },
        [](int x, int y) {
            if (y > 131) {
                return PULSE_A_COLOUR;
            }
            if (y >= 113 && y <= 117 && std::abs(x - 136) <= 1) {
                return INSERT_RIM;
            }
            return static_cast<std::uint8_t>(METAL + 6 - std::clamp(std::abs(x - 135), 0, 5));
        });
    // Chevrons leading into the right ramp's mouth in pulse B's red.
    for (int k = 0; k < 3; ++k) {
        const int top = 136 + 10 * k;
        floor_paint(
            c, {198, top, 214, top + 8},
            [top](int x, int y) {
                const double dy = y - top - std::abs(x - 206) * 0.6;
                return dy >= 0 && dy <= 2.5;
            },
            [](int, int) { return PULSE_B_COLOUR; });
    }
    // Arrows up the launch lane and the shooter lane.
    for (const Point tip : {Point{17, 150}, Point{17, 170}, Point{304, 300}, Point{304, 318}}) {
        floor_paint(
            c, {int(tip.x) - 5, int(tip.y), int(tip.x) + 5, int(tip.y) + 7},
            [tip](int x, int y) {
                const double dy = y - tip.y;
                return (std::abs(x - tip.x) <= dy * 0.8 && dy <= 4) ||
                       (std::abs(x - tip.x) <= 1.2 && dy <= 7);
            },
            [](int, int) { return LANE_ARROW; });
    }
}

// The space station: a docking ring round its hole.
void paint_station(Canvas& c) {
    const Point hole{285, 136};
    floor_paint(
        c, {270, 122, 299, 149},
        [&](int x, int y) { return std::hypot(x - hole.x, y - hole.y) <= 11; },
        [&](int x, int y) {
            const double d = std::hypot(x - hole.x, y - hole.y);
            if (d <= 5.5) {
                return INSERT_RIM;
            }
            return static_cast<std::uint8_t>(METAL + (d > 9 ? 1 : 4) + ((x + y) % 5 == 0));
        });
}

// A mark line: only its non-wall pixels take the colour.
void mark_line(Canvas& c, Point a, Point b, std::uint8_t colour, int step = 1) {
    const int steps = static_cast<int>(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)));
    for (int i = 0; i <= steps; i += step) {
        const int x = static_cast<int>(std::lround(a.x + (b.x - a.x) * i / steps));
        const int y = static_cast<int>(std::lround(a.y + (b.y - a.y) * i / steps));
        c.set(x, y, colour);
    }
}

void paint_marks(Canvas& c) {
    for (const MarkRow& row : MARK_ROWS) {
        const Point from{double(row.from.x), double(row.from.y)};
        const Point to{double(row.to.x), double(row.to.y)};
        switch (row.paint) {
            case MarkPaint::Pixel:
                c.set(row.from.x, row.from.y, row.colour);
                break;
            case MarkPaint::Line:
                mark_line(c, from, to, row.colour);
                break;
            case MarkPaint::DottedLine:
                mark_line(c, from, to, row.colour, 2);
                break;
            case MarkPaint::StationHole:
                c.paint(
                    row.place.x0, row.place.y0, row.place.x1, row.place.y1,
                    [&](int x, int y) { return std::hypot(x - from.x, y - from.y) <= 2.6; },
                    [&](int, int) { return row.colour; });
                break;
        }
    }
}

// The gate: two pixels a line across the lane's top, a roof sloping down to the divider.
std::vector<artgen::PixelXY> paint_gate(Canvas& c) {
    std::vector<artgen::PixelXY> entries;
    for (int r = 0; r <= 12; ++r) {
        const int x = 311 - static_cast<int>(std::lround(r * 17.0 / 12.0));
        for (int dx = 0; dx < 2; ++dx) {
            c.set(x + dx, 291 + r, GATE_OPEN);
            entries.push_back({x + dx, 291 + r});
        }
    }
    return entries;
}

// The upper flipper's sweep (and the pixel right of each outline pixel, which its outline also
// writes) is the collision floor colour; the palette mode does not show this flipper.
void paint_upper_sweep(Canvas& c) {
    const artgen::Flipper upper = upper_flipper();
    for (int position = 0; position <= 9; ++position) {
        for (const auto& p : artgen::flipper_pixels(upper, position)) {
            c.set(p.x, p.y, COLLISION_FLOOR);
            c.set(p.x + 1, p.y, COLLISION_FLOOR);
        }
    }
}

// Lamp places (top-left corners from the rules) and their looks; sizes are fitted afterwards.
struct LampEntry {
    int x;
    int y;
    LampPlace::Look look;
    std::uint8_t hue;
    int w;
    int h;
};

std::vector<LampPlace> place_lamps() {
    using Look = LampPlace::Look;
    const LampEntry lamp_entries[45] = {
        {76, 67, Look::Bumper, 0, 28, 26},     {36, 63, Look::Bumper, 0, 24, 24},
        {60, 20, Look::Bumper, 0, 28, 37},     {56, 114, Look::Insert, 2, 8, 8},
        {164, 95, Look::Insert, 1, 16, 3},     {64, 140, Look::Insert, 1, 4, 8},
        {72, 157, Look::Insert, 1, 4, 8},      {308, 184, Look::Insert, 1, 4, 12},
        {164, 99, Look::Insert, 3, 16, 6},     {72, 134, Look::Insert, 3, 8, 6},
        {84, 153, Look::Insert, 3, 8, 8},      {296, 185, Look::Insert, 3, 8, 8},
        {24, 55, Look::Insert, 4, 4, 8},       {44, 53, Look::Insert, 4, 8, 6},
        {196, 62, Look::Insert, 4, 8, 4},      {120, 164, Look::Insert, 5, 12, 8},
        {272, 128, Look::Insert, 6, 4, 8},     {232, 132, Look::Insert, 6, 12, 8},
        {120, 125, Look::Insert, 5, 12, 8},    {120, 152, Look::Insert, 5, 12, 8},
        {236, 27, Look::Bumper, 2, 32, 24},    {252, 209, Look::Insert, 7, 8, 8},
        {44, 283, Look::Insert, 2, 8, 8},      {68, 298, Look::Insert, 2, 8, 8},
        {32, 305, Look::Insert, 0, 4, 8},      {248, 310, Look::Insert, 0, 8, 8},
        {28, 373, Look::Insert, 1, 8, 8},      {232, 373, Look::Insert, 1, 8, 8},
        {244, 266, Look::Insert, 7, 8, 8},     {20, 230, Look::Insert, 4, 8, 8},
        {244, 227, Look::Insert, 2, 8, 6},     {244, 240, Look::Insert, 7, 8, 8},
        {244, 218, Look::Insert, 7, 8, 8},     {256, 233, Look::Insert, 7, 8, 8},
        {124, 33, Look::Insert, 5, 8, 3},      {60, 185, Look::Insert, 3, 8, 8},
        {52, 295, Look::Slingshot, 0, 16, 36}, {208, 296, Look::Slingshot, 0, 32, 36},
        {56, 200, Look::Insert, 6, 8, 8},      {100, 200, Look::Insert, 6, 8, 8},
        {140, 200, Look::Insert, 6, 8, 8},     {188, 200, Look::Insert, 6, 8, 8},
        {288, 280, Look::Insert, 4, 4, 8},     {132, 373, Look::Insert, 0, 12, 12},
        {116, 107, Look::Insert, 2, 16, 8},
    };
    std::vector<LampPlace> lamps;
    for (const LampEntry& s : lamp_entries) {
        lamps.push_back({{s.x, s.y, s.x + s.w - 1, s.y + s.h - 1}, s.look, s.hue});
    }
    return lamps;
}

// Inserts: a dark rim round an unlit hue, painted only over free art (walls keep their shape).
void paint_inserts(Canvas& c, const std::vector<LampPlace>& lamps) {
    for (const LampPlace& lamp : lamps) {
        if (lamp.look != LampPlace::Look::Insert) {
            continue;
        }
        const Rect& r = lamp.rect;
        const Point centre{(r.x0 + r.x1) / 2.0, (r.y0 + r.y1) / 2.0};
        const double rx = (r.x1 - r.x0) / 2.0 + 0.4;
        const double ry = (r.y1 - r.y0) / 2.0 + 0.4;
        c.paint(
            r.x0, r.y0, r.x1, r.y1,
            [&](int x, int y) {
                const std::uint8_t p = c.at(x, y);
                const bool free_art =
                    !is_solid(p) && !is_rail(p) && p < BRIDGE && p != COLLISION_FLOOR;
                return free_art && std::hypot((x - centre.x) / rx, (y - centre.y) / ry) <= 1.05;
            },
            [&](int x, int y) {
                const bool rim = std::hypot((x - centre.x) / rx, (y - centre.y) / ry) > 0.7;
                return rim ? INSERT_RIM : static_cast<std::uint8_t>(INSERT_UNLIT + lamp.hue);
            });
    }
}

}  // namespace

artgen::Flipper left_flipper() {
    return artgen::lower_flipper({91, 368}, 32);
}

artgen::Flipper right_flipper() {
    return artgen::mirrored_flipper(left_flipper(), 204);
}

artgen::Flipper upper_flipper() {
    return {.pivot = {266, 98},
            .length = 22,
            .pivot_radius = 5,
            .tip_radius = 3,
            .angle_up = -8,
            .angle_rest = 34,
            .points_left = true};
}

SpaceLayout draw_space_table() {
    SpaceLayout layout;
    Canvas& c = layout.picture;
    c = Canvas(PICTURE_WIDTH, PICTURE_HEIGHT, WALL);
    carve_and_build(c);
    paint_bumpers(c);
    const Canvas before_ramps = c;
    paint_ramps(c);
    // Where the right ramp's rails cross the roof and the block over its mouth, the walls' tops
    // stay whole five lines deep, so no notch beside a rail can hold a ball.
    artgen::seal_wall_tops(c, before_ramps, {180, 40, 232, 75},
                           {.is_rail = is_rail, .is_wall = is_wall, .wall = WALL});
    remove_thin_solids(c);
    shade_walls(c);
    paint_space(c);
    paint_lanes(c);
    paint_station(c);
    layout.lamps = place_lamps();
    paint_inserts(c, layout.lamps);
    layout.gate_entries = paint_gate(c);
    paint_upper_sweep(c);
    paint_marks(c);
    layout.clean_plate = c;
    artgen::paint_palette_flippers(c, left_flipper(), right_flipper());
    return layout;
}

}  // namespace tables::space::art
