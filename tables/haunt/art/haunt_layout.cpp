#include "tables/haunt/art/haunt_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "tables/haunt/art/haunt_colours.h"
#include "tables/haunt/art/haunt_marks.h"
#include "tables/haunt/art/haunt_rows.h"
#include "tools/artgen/passes.h"
#include "tools/artgen/thin_solids.h"

namespace tables::haunt::art {
namespace {

using artgen::Canvas;
using artgen::dither;
using artgen::pixel_hash;
using artgen::Point;
using artgen::Rect;

// Placeholders while the shapes are laid out; the shading passes give them their final colours.
constexpr std::uint8_t WALL = WALL_DARK + 4;
constexpr std::uint8_t FLOOR = FLOOR_DARK + 7;

constexpr artgen::ColourClass is_wall = artgen::in_shades<WALL_DARK, WALL_SHADES>;
constexpr artgen::ColourClass is_floor = artgen::in_shades<FLOOR_DARK, FLOOR_SHADES>;

void carve_polygon(Canvas& c, std::initializer_list<Point> points) {
    artgen::polygon(c, points, FLOOR);
}
void wall_polygon(Canvas& c, std::initializer_list<Point> points) {
    artgen::polygon(c, points, WALL);
}

// The orbits and the wisp ramp's approach: centrelines of lanes 21 pixels wide. The wisp lane's
// top runs nearly straight up to the ramp's entrance, so a ball keeps its speed into the ramp.
const std::vector<Point> LEFT_ORBIT{{37, 36}, {54, 60}, {100, 80}, {106, 108}};
const std::vector<Point> RIGHT_ORBIT{{279, 30}, {279, 80}, {256, 116}, {244, 134}};
const std::vector<Point> WISP_LANE{{245, 44}, {250, 58}, {254, 72}, {224, 120}, {218, 134}};
constexpr double LANE_WIDTH = 21;
// The bumper ramp's approach lane, from its mouth up to the ramp.
const std::vector<Point> BUMPER_LANE{{238, 212}, {266, 186}, {271.5, 166}, {271.5, 146}};

// Bumper 2, under lane 3, and the point of its rim at 45 degrees up and to the left.
constexpr Point BUMPER_2_CENTRE{BUMPER_ROWS[1].x, BUMPER_ROWS[1].y};
constexpr Point BUMPER_2_TANGENT{BUMPER_2_CENTRE.x - BUMPER_RADIUS * std::numbers::sqrt2 / 2,
                                 BUMPER_2_CENTRE.y - BUMPER_RADIUS* std::numbers::sqrt2 / 2};

// The top face of the wedge right of lane 4, under the wisp ramp's mouth.
constexpr Point WEDGE_TOP_LEFT{215, 27};
constexpr Point WEDGE_TOP_RIGHT{268, 41};

// The top arch: level at line 4 from the right corner to the wisp ramp's trigger at x 185 (a
// plunged ball leaves the right corner flying level, and the guide that buries the trigger
// stands only 18 lines below the arch), then a gentle arc down to the left corner, low enough
// there that a ball going round the corner passes over the left ghost lane's mark.
constexpr Point TOP_ARCH_APEX{185, 4};
constexpr double TOP_ARCH_LEFT_RADIUS = 800;
constexpr double TOP_ARCH_RIGHT_RADIUS = 100000;
constexpr int SHOOTER_DIVIDER_TOP = 50;

double distance_to_polyline(Point p, const std::vector<Point>& line) {
    double d = 1e9;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        d = std::min(d, artgen::distance_to_segment(p, line[i], line[i + 1]));
    }
    return d;
}

// Whether a pixel lies in a lane (the top arc and lanes, the orbits, the ramp approaches), whose
// floor is painted lighter than the open playfield.
bool in_lane(int x, int y) {
    const Point p{double(x), double(y)};
    const double half = LANE_WIDTH / 2 + 0.5;
    return y < 60 || distance_to_polyline(p, LEFT_ORBIT) <= half ||
           distance_to_polyline(p, RIGHT_ORBIT) <= half ||
           distance_to_polyline(p, WISP_LANE) <= half || (x >= 62 && x <= 87 && y <= 172) ||
           (x >= 266 && y <= 200) || x >= 296;
}

// The playfield's open floor and lanes, carved out of solid wall.
void carve_playfield(Canvas& c) {
    // The top arch, joined without a kink to a corner on each side (tangent to the outer walls
    // at x 22 and x 312). A plunged ball flies on over the lanes from the right corner; the
    // stronger it was, the further left it drops, round the left corner at full strength.
    struct Arc {
        Point centre;
        double radius;
    };
    const Arc left_arc{{TOP_ARCH_APEX.x, TOP_ARCH_APEX.y + TOP_ARCH_LEFT_RADIUS},
                       TOP_ARCH_LEFT_RADIUS};
    const Arc right_arc{{TOP_ARCH_APEX.x, TOP_ARCH_APEX.y + TOP_ARCH_RIGHT_RADIUS},
                        TOP_ARCH_RIGHT_RADIUS};
    // The centre of a corner of radius r, tangent to the arc and to a vertical wall.
    auto corner = [](const Arc& arc, double centre_x, double r) {
        const double dx = centre_x - arc.centre.x;
        const double dy = std::sqrt(std::pow(arc.radius - r, 2) - dx * dx);
        return Point{centre_x, arc.centre.y - dy};
    };
    auto angle_of = [](const Arc& arc, Point p) {
        return std::atan2(p.y - arc.centre.y, p.x - arc.centre.x) * 180.0 / std::numbers::pi +
               360.0;
    };
    // The left corner is wide: over the left ghost lane's mark its ceiling leans down to the
    // left, so a ball that comes up the left orbit too slowly to go round is turned back off the
    // mark at once, instead of stalling on it under a flat ceiling and being paid twice.
    const Point left_corner = corner(left_arc, 22 + 54, 54);
    const Point right_corner = corner(right_arc, 312 - 30, 30);
    std::vector<Point> arch;
    auto add = [&](const std::vector<Point>& points) {
        arch.insert(arch.end(), points.begin(), points.end());
    };
    add(artgen::arc_points(left_corner, 54, 180, angle_of(left_arc, left_corner), 12));
    add(artgen::arc_points(left_arc.centre, left_arc.radius, angle_of(left_arc, left_corner), 270,
                           16));
    add(artgen::arc_points(right_arc.centre, right_arc.radius, 270,
                           angle_of(right_arc, right_corner), 16));
    add(artgen::arc_points(right_corner, 30, angle_of(right_arc, right_corner), 360, 12));
    arch.push_back({312, 58});
    arch.push_back({22, 58});
    c.fill_polygon(arch, FLOOR);
    // Shooter lane.
    c.fill_rect(296, 40, 312, 359, FLOOR);
    // Left orbit: down from the top-left corner to the left of the upper playfield.
    c.thick_polyline(LEFT_ORBIT, LANE_WIDTH, FLOOR);
    // Right orbit: down the right side, then towards the centre.
    c.thick_polyline(RIGHT_ORBIT, LANE_WIDTH, FLOOR);
    // The wisp ramp's approach lane, between the right orbit and the bumpers.
    c.thick_polyline(WISP_LANE, LANE_WIDTH, FLOOR);
    // The top-left corner slopes down into the left orbit: no ledge where the arch meets it.
    wall_polygon(c, {{22, 36}, {42, 60}, {22, 60}});
    // Upper playfield: bumpers and the ways out of the lanes.
    carve_polygon(c, {{92, 58},
                      {230, 58},
                      {236, 92},
                      {212, 126},
                      {246, 150},
                      {289, 150},
                      {289, 250},
                      {24, 250},
                      {24, 178},
                      {56, 178},
                      {60, 170},
                      {88, 170},
                      {100, 132}});
    // The axe ramp's approach lane.
    // (The lanes up to the ramp entrances run on under the ramps' starts, so that a ball is
    // raised before it can reach their ends.)
    c.fill_rect(65, 98, 84, 172, FLOOR);
    // The bumper ramp's approach lane: up the right wall, its lower end turned towards the left
    // flipper so that a shot from it runs straight in; walled off from the open floor, with a
    // guide that lengthens its left wall.
    // Its wall's top slopes down to the left, under the right orbit's end, so that a ball
    // leaving the orbit rolls on into the open floor.
    wall_polygon(c, {{246, 153}, {268, 140}, {289, 140}, {289, 196}, {246, 196}});
    c.thick_polyline(BUMPER_LANE, 18, FLOOR);
    // Below the entrance the lane's mouth reaches the right wall, so a ball shot in from the left
    // flipper at a slant meets an upright wall that turns it up the lane, and then a slope that
    // leads it into the lane's top, instead of the bottom of the lane's right wall.
    carve_polygon(c, {{270, 200}, {286, 200}, {286, 180}, {281, 170}, {270, 170}});
    c.thick_line({228, 205}, {254, 181}, 6, WALL);
    // Lower playfield, up to the right wall: the slope above the right outlane meets no ledge.
    c.fill_rect(28, 250, 289, 399, FLOOR);
}

// Lane guides, islands, targets' backing, slingshots and the apron.
void build_walls(Canvas& c) {
    // Top lanes 1..4 at x 79, 113, 168 and 206: guides between them down to line 56 or so,
    // with pointed tops so that no ball comes to rest on them, and room over them for the
    // ball in the top arc (the arc is 14 lines high over the highest point, line 18).
    // The guide between lanes 1 and 2 reaches down and right over the left side of the upper
    // playfield: a ball shot up there from the flippers meets its steep underside and is turned
    // up and left into the top-left corner, over the left ghost lane (the left orbit). The guide
    // between lanes 2 and 3 is narrower, so lane 2 stays wider than a ball all the way down.
    wall_polygon(c, {{86, 39}, {94, 31}, {106, 40}, {112, 72}, {106, 74}});
    wall_polygon(c, {{130, 37}, {144.5, 27}, {159, 37}, {159, 66}, {130, 66}});
    // This one also buries the wisp ramp's trigger (185,28) and the bumper ramp's (186,71).
    // Below lane 3 it ends in a 45-degree slope that meets bumper 2 as its tangent, so a ball
    // from the lane rolls off the bumper's left side; no pocket is left between the wall and
    // the bumper's top, where a ball would be kicked up and fall back for ever.
    wall_polygon(c, {{177, 25.3},
                     {185, 22.5},
                     {197, 26.7},
                     {197, 80},
                     {182, 80},
                     BUMPER_2_CENTRE,
                     BUMPER_2_TANGENT,
                     {BUMPER_2_TANGENT.x + 17.5, BUMPER_2_TANGENT.y - 17.5}});
    // Right of lane 4 a wedge under the wisp ramp's mouth keeps balls in the top arc out of
    // the wisp lane (the entrance line can be reached only up the lane); its top slopes down
    // to the right orbit.
    wall_polygon(c, {WEDGE_TOP_LEFT,
                     WEDGE_TOP_RIGHT,
                     {268, 62},
                     {259, 46},
                     {244, 44},
                     {231, 44},
                     {229, 44},
                     {229, 62},
                     {215, 62}});
    // The wisp lane's top is closed on the right by a block whose left face stands a ball's
    // width from the entrance line's right end, so a ball going up the lane along its right
    // wall still crosses the line; the block's top slopes down into the right orbit.
    wall_polygon(c, {{258, 37}, {270, 41}, {270, 52}, {259, 52}});
    // Below the wedge, wall behind the left rail of the wisp ramp's foot: a ball from the open
    // floor meets this wall before the rail, so it can reach the ramp's entrance only up the
    // wisp lane (a ball raised beside the lane would be caught between two rails).
    wall_polygon(
        c,
        {{215, 60}, {229, 44}, {231, 44}, {232, 52}, {236, 60}, {241, 79}, {236, 84}, {215, 78}});
    // Lane 1 drains down-left into the left orbit, across the left-award trigger.
    {
        const std::vector<Point> lane_1_exit{{79, 50}, {68, 64}};
        c.thick_polyline(lane_1_exit, 19, FLOOR);
    }
    // Lane 4 runs on down past the poison trigger.
    c.fill_rect(198, 58, 214, 96, FLOOR);
    // The right orbit's inner wall and the wall between the wisp lane and the orbit. Its lower
    // end splits the left flipper's long shots between the two, so that each is made by a run
    // of flip frames.
    {
        const std::vector<Point> between{{266.5, 43}, {266.5, 76}, {250, 102}};
        c.thick_polyline(between, 5, WALL);
    }
    // The divider between the shooter lane and the playfield, its top low enough under the
    // right corner of the arch for the ball to turn over it.
    c.fill_rect(290, SHOOTER_DIVIDER_TOP, 295, 399, WALL);
    c.fill_rect(290, 360, 319, 399, WALL);
    // Left target bank: a wedge whose face carries targets FAh and FBh.
    wall_polygon(c, {{20, 174}, {50, 178}, {70, 198}, {24, 244}, {20, 244}});
    // The targets stand on the wedge's face: wall right behind each, none under it.
    c.fill_rect(40, 216, 45, 229, WALL);
    c.fill_rect(40, 216, 52, 222, WALL);
    c.fill_rect(30, 226, 35, 239, WALL);
    c.fill_rect(30, 226, 42, 232, WALL);
    wall_polygon(c, {{20, 238}, {30, 238}, {30, 246}, {24, 252}, {20, 252}});
    // Right targets FCh..FEh stand on the right wall at x 287.
    c.fill_rect(287, 196, 289, 250, WALL);
    wall_polygon(c, {{289, 236}, {289, 399}, {268, 399}, {268, 262}});
    // Outlane walls.
    c.fill_rect(20, 250, 27, 399, WALL);
    // Left: outlane/inlane divider, apron under the inlane, slingshot.
    // The dividers' tops slant down towards the inlanes, so that no ball balances on them.
    wall_polygon(c, {{46.5, 262}, {55.5, 271}, {55.5, 399}, {46.5, 399}});
    wall_polygon(c, {{55, 336}, {84, 357}, {84, 399}, {55, 399}});
    wall_polygon(c, {{74, 268}, {80, 266}, {118, 340}, {113, 349}, {74, 330}});
    // Right, mirrored about x = 147.5.
    wall_polygon(c, {{248.5, 262}, {239.5, 271}, {239.5, 399}, {248.5, 399}});
    wall_polygon(c, {{240, 336}, {211, 357}, {211, 399}, {240, 399}});
    wall_polygon(c, {{221, 268}, {215, 266}, {177, 340}, {182, 349}, {221, 330}});
}

// Walls get a bevel: faces towards the upper left catch the light, faces towards the lower
// right fall into shadow, the body in between is mid-tone stone.
void shade_walls(Canvas& c) {
    artgen::shade_walls(c, {.is_wall = is_wall,
                            .first_colour = WALL_DARK,
                            .edge_shade = 3,
                            .body_shade = [](int x, int y) {
                                // Stone blocks: mortar lines every six rows, joints staggered
                                // row by row.
                                const bool mortar = y % 6 == 0 || (x + (y / 6 % 2) * 6) % 12 == 0;
                                return mortar ? 1 : 2 + (pixel_hash(x / 3, y / 2) % 5 == 0 ? 1 : 0);
                            }});
}

// The floor: a dark violet gradient, lighter towards the flippers, dithered between shades.
void shade_floor(Canvas& c) {
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (!is_floor(c.at(x, y))) {
                continue;
            }
            const double level = 2.0 + 7.0 * y / 400.0 + (dither(x, y) / 16.0);
            c.set(x, y, static_cast<std::uint8_t>(FLOOR_DARK + std::clamp(int(level), 0, 14)));
        }
    }
}

// Paints `colour` on floor pixels only.
void floor_paint(Canvas& c, const std::function<bool(int, int)>& covered,
                 const std::function<std::uint8_t(int, int)>& colour, Rect box) {
    artgen::paint_on(c, box, is_floor, covered, colour);
}

// The horizon between the night sky (upper playfield) and the graveyard ground.
double horizon(int x) {
    return 226 - 10 * std::exp(-std::pow((x - 150) / 46.0, 2)) + 3 * std::sin(x / 17.0);
}

// The haunted house on the hill: a hall with a gabled roof between two towers with spires.
bool haunted_house(int x, int y) {
    const bool hall = x >= 124 && x <= 176 && y >= 198 && y <= 226;
    const bool roof = y >= 182 && y < 198 && std::abs(x - 150) <= (y - 182) * 1.7;
    const bool left_tower = x >= 112 && x <= 125 && y >= 188 && y <= 226;
    const bool left_spire = y >= 164 && y < 188 && std::abs(x - 118.5) <= (y - 164) * 0.3;
    const bool right_tower = x >= 175 && x <= 189 && y >= 184 && y <= 226;
    const bool right_spire = y >= 158 && y < 184 && std::abs(x - 182) <= (y - 158) * 0.3;
    const bool chimney = x >= 158 && x <= 163 && y >= 180 && y < 194;
    return hall || roof || left_tower || left_spire || right_tower || right_spire || chimney;
}

bool house_window(int x, int y) {
    const bool hall_windows =
        y >= 205 && y <= 213 && ((x >= 132 && x <= 138) || (x >= 162 && x <= 168));
    const bool door = x >= 145 && x <= 155 && y >= 214 && y <= 226 &&
                      (y >= 218 || std::abs(x - 150) <= (y - 209) * 0.9);
    const bool tower_windows = (x >= 116 && x <= 121 && y >= 194 && y <= 200) ||
                               (x >= 179 && x <= 184 && y >= 190 && y <= 197);
    const bool attic = std::hypot(x - 150.0, y - 192.0) <= 2.6;
    return hall_windows || door || tower_windows || attic;
}

// A dead tree: a trunk leaning from its root and a few crooked branches.
bool dead_tree(int x, int y, Point root, double height, double lean) {
    const Point top{root.x + lean, root.y - height};
    const Point p{double(x), double(y)};
    if (artgen::distance_to_segment(p, root, top) <= 2.2 - (root.y - y) / height) {
        return true;
    }
    const double branches[][4] = {
        {0.45, -1, 0.35, 0.5}, {0.6, 1, 0.3, 0.6}, {0.8, -1, 0.25, 0.4}, {0.9, 1, 0.2, 0.5}};
    for (const auto& b : branches) {
        const Point from{root.x + lean * b[0], root.y - height * b[0]};
        const Point to{from.x + b[1] * height * b[2], from.y - height * b[3] * 0.5};
        if (artgen::distance_to_segment(p, from, to) <= 0.9) {
            return true;
        }
    }
    return false;
}

// Themed backdrop art: a night sky in the pulsing colours 90h..9Fh over the upper playfield,
// with a pale moon, stars, bats and the haunted house on its hill; below the horizon the
// graveyard ground with tombstones, dead trees and pulsing ghosts.
void paint_backdrop(Canvas& c) {
    auto backdrop = [](int level) {  // 0 = darkest .. 15 = lightest
        return static_cast<std::uint8_t>(BACKDROP_DARKEST - std::clamp(level, 0, 15));
    };
    // Lane floors: a lighter strip down the orbits, the lanes and the ramp approaches.
    floor_paint(
        c, [](int x, int y) { return in_lane(x, y); },
        [](int x, int y) { return static_cast<std::uint8_t>(LANE_FLOOR + (dither(x, y) > 9)); },
        {0, 0, 319, 210});
    // The house and the trees stand black against the sky.
    floor_paint(
        c,
        [](int x, int y) {
            return haunted_house(x, y) || dead_tree(x, y, {98, 232}, 44, -8) ||
                   dead_tree(x, y, {214, 230}, 38, 7) || dead_tree(x, y, {238, 238}, 26, 4);
        },
        [](int x, int y) {
            if (house_window(x, y)) {
                return static_cast<std::uint8_t>(LIT + ((x + y) % 3 == 0 ? 1 : 3));
            }
            return static_cast<std::uint8_t>(SILHOUETTE + (x % 7 == 0 && y > 200 ? 1 : 0));
        },
        {80, 130, 250, 240});
    // Bats crossing the moon.
    for (const Point bat : {Point{196, 166}, Point{222, 182}, Point{104, 150}}) {
        floor_paint(
            c,
            [bat](int x, int y) {
                const double dx = std::abs(x - bat.x);
                const double dy = y - bat.y;
                const bool body = dx <= 1 && dy >= -1 && dy <= 1;
                const bool wing = dx <= 6 && dy >= -2 + dx * 0.35 - (dx > 3 ? 1 : 0) &&
                                  dy <= 0.5 + dx * 0.2 - (int(dx) % 2);
                return body || wing;
            },
            [](int, int) { return SILHOUETTE; },
            {int(bat.x) - 7, int(bat.y) - 4, int(bat.x) + 7, int(bat.y) + 4});
    }
    const Point moon{208, 174};
    floor_paint(
        c, [](int x, int y) { return y < horizon(x); },
        [&](int x, int y) {
            const double d = std::hypot(x - moon.x, y - moon.y);
            if (d <= 15) {
                // The moon, lit from the right, with a few craters.
                const bool crater = std::hypot(x - (moon.x - 5), y - (moon.y - 4)) <= 3.5 ||
                                    std::hypot(x - (moon.x + 6), y - (moon.y + 6)) <= 2.5 ||
                                    std::hypot(x - (moon.x - 8), y - (moon.y + 7)) <= 2.0;
                const int shade = (x - moon.x) > -8 ? 3 : 2;
                return static_cast<std::uint8_t>(BONE + shade - (crater ? 1 : 0));
            }
            const double glow = std::max(0.0, 12.5 - (d - 15) / 5.5);
            const double fall = (y - 80) / 40.0;
            const int level =
                static_cast<int>(glow + std::max(0.0, 4 - fall) + dither(x, y) / 16.0);
            if (pixel_hash(x, y) % 97 == 0 && d > 24) {
                return static_cast<std::uint8_t>(BONE + 3);
            }
            return backdrop(level);
        },
        {0, 0, 319, 260});
    // The ground: darker near the horizon, with grain.
    floor_paint(
        c, [](int x, int y) { return y >= horizon(x); },
        [](int x, int y) {
            const double level = 1.5 + (y - horizon(x)) / 28.0 + dither(x, y) / 16.0 +
                                 (pixel_hash(x, y) % 11 == 0 ? 1 : 0);
            return static_cast<std::uint8_t>(FLOOR_DARK + std::clamp(int(level), 0, 7));
        },
        {0, 150, 319, 399});
    // Tombstones on the ground.
    for (const Point t : {Point{76, 244}, Point{196, 246}, Point{222, 252}, Point{104, 252}}) {
        floor_paint(
            c,
            [t](int x, int y) {
                return (std::abs(x - t.x) <= 4.5 && y >= t.y && y <= t.y + 10) ||
                       std::hypot(x - t.x, y - t.y) <= 4.5;
            },
            [t](int x, int y) {
                const bool cross = (std::abs(x - t.x) < 0.6 && y >= t.y - 2 && y <= t.y + 5) ||
                                   (std::abs(y - (t.y + 1)) < 0.6 && std::abs(x - t.x) <= 2);
                if (cross) {
                    return static_cast<std::uint8_t>(BONE);
                }
                return static_cast<std::uint8_t>(BONE + (x < t.x ? 2 : 1));
            },
            {int(t.x) - 6, int(t.y) - 6, int(t.x) + 6, int(t.y) + 12});
    }
    // Ghosts drifting over the lower playfield, in the pulsing colours.
    for (const Point g : {Point{112, 286}, Point{184, 292}, Point{147, 322}}) {
        floor_paint(
            c,
            [g](int x, int y) {
                const double dx = x - g.x;
                const double dy = y - g.y;
                const bool head = std::hypot(dx, dy) <= 8;
                const bool body = dy >= 0 && dy <= 12 + 2 * std::sin(dx * 1.2) && std::abs(dx) <= 8;
                return head || body;
            },
            [&, g](int x, int y) {
                const bool eye = (std::hypot(x - (g.x - 3), y - (g.y - 1)) <= 1.4) ||
                                 (std::hypot(x - (g.x + 3), y - (g.y - 1)) <= 1.4);
                const bool mouth = std::hypot(x - g.x, y - (g.y + 4)) <= 1.6;
                if (eye || mouth) {
                    return static_cast<std::uint8_t>(FLOOR_DARK);
                }
                const double light = 14 - std::hypot(x - (g.x - 3), y - (g.y - 4)) / 2.2;
                return backdrop(static_cast<int>(light + dither(x, y) / 16.0));
            },
            {int(g.x) - 10, int(g.y) - 10, int(g.x) + 10, int(g.y) + 16});
    }
}

// An arrow insert pointing up (used for the lane and ramp arrows).
void paint_arrow_shape(Canvas& c, Point tip, double size, std::uint8_t colour) {
    const std::vector<Point> outline{{tip.x, tip.y},
                                     {tip.x + size, tip.y + size * 1.2},
                                     {tip.x + size * 0.4, tip.y + size * 1.2},
                                     {tip.x + size * 0.4, tip.y + size * 1.9},
                                     {tip.x - size * 0.4, tip.y + size * 1.9},
                                     {tip.x - size * 0.4, tip.y + size * 1.2},
                                     {tip.x - size, tip.y + size * 1.2}};
    c.paint(
        int(tip.x - size - 1), int(tip.y - 1), int(tip.x + size + 1), int(tip.y + size * 2 + 1),
        [&](int x, int y) { return artgen::point_in_polygon(outline, x, y); },
        [colour](int, int) { return colour; });
}

// An arrow insert: a dark rim around an unlit red fill (lit by its lamp's ON image).
void paint_arrow(Canvas& c, Point tip, double size) {
    paint_arrow_shape(c, tip, size, ARROW_UNLIT + 1);
    paint_arrow_shape(c, {tip.x, tip.y + 1.6}, size - 1.6, ARROW_UNLIT);
}

// A round colour-lamp insert with a dark rim.
void paint_insert(Canvas& c, Point centre, double radius, std::uint8_t colour) {
    c.disc(centre, radius + 1.2, INSERT_RIM);
    c.disc(centre, radius, colour);
}

void paint_inserts(Canvas& c, const artgen::Bytes& font5) {
    auto lamp = [](int n) { return static_cast<std::uint8_t>(COLOUR_LAMP_BASE + n - 51); };
    // 51, 52: lower triggers armed, in the outlanes under the triggers.
    paint_insert(c, {37, 340}, 4, lamp(51));
    paint_insert(c, {258, 340}, 4, lamp(52));
    // 53: extra ball, between the flippers.
    paint_insert(c, {147, 352}, 5, lamp(53));
    // 54..58: targets still to hit, beside each target.
    paint_insert(c, {56, 244}, 3, lamp(54));
    paint_insert(c, {66, 234}, 3, lamp(55));
    paint_insert(c, {274, 207}, 3, lamp(56));
    paint_insert(c, {274, 220}, 3, lamp(57));
    paint_insert(c, {274, 233}, 3, lamp(58));
    // 59..66: bonus 1..8, an arc over the drain.
    for (int i = 0; i < 8; ++i) {
        const double a = (200 + i * 20) * 3.14159265 / 180.0;
        paint_insert(c, {147 + 46 * std::cos(a), 300 + 30 * std::sin(a) + 20}, 3, lamp(59 + i));
    }
    // 67..82 lie in the overlay band: they are set into the solid walls, out of the ball's way.
    // Right outer wall: right ghost path, spider, vexor ready, jackpot, poison, F8h armed,
    // spider ready, F7h armed.
    const int right_column[] = {67, 68, 69, 70, 71, 72, 73, 74};
    for (int i = 0; i < 8; ++i) {
        paint_insert(c, {279, 282.0 + 14 * i}, 3, lamp(right_column[i]));
    }
    // Left outer wall: the left lane awards.
    paint_insert(c, {11, 290}, 3, lamp(75));
    paint_insert(c, {11, 304}, 3, lamp(76));
    paint_insert(c, {11, 318}, 3, lamp(82));
    // G H O S T: five lettered inserts on a dark panel set into the block between lanes 2
    // and 3, four pixels inside its walls.
    c.fill_rect(129, 38, 152, 62, INSERT_RIM);
    const Point letters[5] = {{130, 41}, {138, 41}, {146, 41}, {134, 51}, {142, 51}};
    for (int i = 0; i < 5; ++i) {
        const int x0 = static_cast<int>(letters[i].x);
        const int y0 = static_cast<int>(letters[i].y);
        c.fill_rect(x0, y0, x0 + 6, y0 + 6, lamp(77 + i));
        artgen::paint_text(c, std::string(1, "GHOST"[i]), x0 + 1, y0 + 1, font5, INSERT_RIM);
    }
}

constexpr artgen::ColourClass is_rail = artgen::in_shades<RAIL, 3>;

bool beside_rail(const Canvas& c, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (c.inside(x + dx, y + dy) && is_rail(c.at(x + dx, y + dy))) {
                return true;
            }
        }
    }
    return false;
}

// Whether some 4x4 square of wall holds the pixel (the thickness the walls need).
bool wall_is_thick(const Canvas& c, int x, int y) {
    return artgen::in_4x4_square(x, y, [&](int px, int py) {
        return !c.inside(px, py) || is_wall(c.at(px, py)) ||
               (c.at(px, py) >= 0xCF && c.at(px, py) <= 0xD2);
    });
}

// A ramp: a track between raised rails along a centreline, from an open start (the exit side)
// to a closed or open end. Over open floor the track is a bridge (overlay colours); over walls
// the wall stays solid for playfield balls and only the rails are drawn.
void paint_ramp(Canvas& c, const artgen::RampTrack& ramp) {
    artgen::paint_ramp(c, ramp, {.rail_first = RAIL, .bridge_first = BRIDGE, .keeps = is_wall});
    // Wall left thinner than four pixels beside a rail joins the rail, so no thin wall remains
    // between the ramp's rails and the playfield.
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = 1; y + 1 < c.height(); ++y) {
            for (int x = 1; x + 1 < c.width(); ++x) {
                if (!is_wall(c.at(x, y)) || !beside_rail(c, x, y) || wall_is_thick(c, x, y)) {
                    continue;
                }
                c.set(x, y, RAIL);
                changed = true;
            }
        }
    }
}

// Where the wisp ramp's right rail dives into the wedge under its mouth, the rail would cut a
// notch into the wedge's top face that holds a ball: the face stays whole wall five pixels deep
// (a gap that short in the rail still keeps a raised ball on the ramp).
void seal_wedge_top(Canvas& c) {
    const double slope =
        (WEDGE_TOP_RIGHT.y - WEDGE_TOP_LEFT.y) / (WEDGE_TOP_RIGHT.x - WEDGE_TOP_LEFT.x);
    for (int x = int(WEDGE_TOP_LEFT.x); x < int(WEDGE_TOP_RIGHT.x); ++x) {
        const int top = int(std::ceil(WEDGE_TOP_LEFT.y + slope * (x - WEDGE_TOP_LEFT.x)));
        for (int y = top; y < top + 5; ++y) {
            if (is_rail(c.at(x, y))) {
                c.set(x, y, static_cast<std::uint8_t>(WALL_DARK + (y == top ? 5 : 3)));
            }
        }
    }
}

// Where a rail crosses the top of a playfield wall it cuts a notch into the top (rails are free
// space for a playfield ball), and the wall left beside the notch is a narrow flat top or a V a
// ball can stand in: within `box` the top five lines of a wall under a rail stay wall. The gap
// this leaves in the rail is too short for a raised ball to leave the ramp by.
void seal_wall_tops(Canvas& c, const Canvas& before_ramps, Rect box) {
    artgen::seal_wall_tops(
        c, before_ramps, box,
        {.is_rail = is_rail, .is_wall = is_wall, .wall = static_cast<std::uint8_t>(WALL_DARK + 3)});
}

// Solid pixels that no 4x4 square of solid holds (a ring's extreme pixel, a polygon's sharp tip,
// a sliver beside a rail) are taken out: beside a rail they join the rail, elsewhere they become
// floor. What remains is at least four pixels thick everywhere, which the ball cannot tunnel.
void remove_thin_solids(Canvas& c) {
    artgen::remove_thin_solids(c, {.is_solid =
                                       [](std::uint8_t colour) {
                                           return is_wall(colour) ||
                                                  (colour >= 0xCF && colour <= 0xD2);
                                       },
                                   .is_rail = is_rail,
                                   .floor = FLOOR_DARK + 4,
                                   .thin_rail_to = FLOOR_DARK + 4,
                                   .rail = RAIL});
}

// Small islands of wall that the rails leave standing in open floor are narrow tops a ball can
// balance on: they become floor.
void remove_wall_islands(Canvas& c) {
    constexpr std::size_t ISLAND_MAX_PIXELS = 40;
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(c.width() * c.height()), 0);
    for (int y0 = 0; y0 < c.height(); ++y0) {
        for (int x0 = 0; x0 < c.width(); ++x0) {
            if (seen[static_cast<std::size_t>(y0 * c.width() + x0)] != 0 ||
                !is_wall(c.at(x0, y0))) {
                continue;
            }
            std::vector<std::pair<int, int>> island{{x0, y0}};
            seen[static_cast<std::size_t>(y0 * c.width() + x0)] = 1;
            for (std::size_t i = 0; i < island.size(); ++i) {
                const auto [x, y] = island[i];
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (!c.inside(nx, ny) || !is_wall(c.at(nx, ny)) ||
                        seen[static_cast<std::size_t>(ny * c.width() + nx)] != 0) {
                        continue;
                    }
                    seen[static_cast<std::size_t>(ny * c.width() + nx)] = 1;
                    island.emplace_back(nx, ny);
                }
            }
            if (island.size() <= ISLAND_MAX_PIXELS) {
                for (const auto& [x, y] : island) {
                    c.set(x, y, FLOOR_DARK + 4);
                }
            }
        }
    }
}

void paint_ramps(Canvas& c) {
    // Where a ramp raises the ball, its rails stand behind four pixels of playfield wall: a
    // playfield ball can never overlap them, so a ball raised there is always between them.
    for (const RampRow& ramp : RAMP_ROWS) {
        for (const HauntTrack& track : ramp.tracks) {
            paint_ramp(c, ramp_track(track));
        }
    }
}

// Below a ramp's exit band, a raised floor across the ramp's foot: rails, so a playfield ball
// passes under it, but a raised ball that crossed the band while the rules' cooldown muted it
// stops there and rests on the band until the band lowers it. Painted on free pixels only, so the
// walls beside the foot stay whole.
void close_ramp_foot(Canvas& c, std::initializer_list<Point> corners) {
    const std::vector<Point> outline(corners);
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const Point& p : outline) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    c.paint(
        int(x0), int(y0), int(x1), int(y1),
        [&](int x, int y) {
            return artgen::point_in_polygon(outline, x, y) && !is_wall(c.at(x, y)) &&
                   !is_rail(c.at(x, y));
        },
        [](int x, int y) { return static_cast<std::uint8_t>(RAIL + 1 + (x + y) % 2); });
}

void close_ramp_feet(Canvas& c) {
    // The wisp ramp's foot, five lines under its exit band: a ball resting there lies on the band.
    close_ramp_foot(c, {{235, 76}, {277, 76}, {277, 81}, {235, 81}});
    // The axe ramp's approach: the loop's lower rail runs on down across the lane to a post right
    // of the lane, so a raised ball rolls to the post and rests over the exit band.
    close_ramp_foot(c, {{58, 160.5}, {96, 175}, {96, 180}, {58, 165.5}});
    close_ramp_foot(c, {{91, 150}, {96, 150}, {96, 180}, {91, 180}});
}

void paint_marks(Canvas& c) {
    for (const MarkRow& row : MARK_ROWS) {
        const int steps =
            std::max(std::abs(row.to_x - row.from_x), std::abs(row.to_y - row.from_y));
        for (int line = 0; line < row.lines; ++line) {
            for (int i = 0; i <= steps; ++i) {
                const int x = steps == 0
                                  ? row.from_x
                                  : static_cast<int>(std::lround(
                                        row.from_x + double(row.to_x - row.from_x) * i / steps));
                const int y =
                    line + (steps == 0
                                ? row.from_y
                                : static_cast<int>(std::lround(
                                      row.from_y + double(row.to_y - row.from_y) * i / steps)));
                if (row.paint == MarkPaint::Anywhere || !is_wall(c.at(x, y))) {
                    c.set(x, y, row.colour);
                }
            }
        }
    }
}

void paint_bumpers(Canvas& c) {
    for (const BumperRow& bumper : BUMPER_ROWS) {
        const Point p{bumper.x, bumper.y};
        c.disc(p, BUMPER_RADIUS, bumper.colour);
        // The cap inside the solid ring: orange plastic, lit from the upper left.
        c.paint(
            int(p.x) - 8, int(p.y) - 8, int(p.x) + 8, int(p.y) + 8,
            [&](int x, int y) { return std::hypot(x - p.x, y - p.y) <= 6.5; },
            [&](int x, int y) {
                const double d = std::hypot(x - (p.x - 2), y - (p.y - 2)) / 8.0;
                return static_cast<std::uint8_t>(PLASTIC + std::clamp(int(7 - 7 * d), 0, 7));
            });
    }
}

void paint_slingshot_faces(Canvas& c) {
    // The kicking faces, D1h only below line 300.
    c.thick_line({103, 306}, {115, 340}, 5, SLINGSHOT);
    c.thick_line({192, 306}, {180, 340}, 5, SLINGSHOT);
}

// The shooter gate: a band across the lane's exit at x 290..295, three two-pixel entries a
// line, in C0h..C2h so that closing (+28h) makes it wall; then floor pixels of 1Bh..29h beside it
// fill the list to its 138 entries (closing leaves them free).
std::vector<artgen::PixelXY> paint_gate(Canvas& c) {
    std::vector<artgen::PixelXY> entries;
    for (int y = 3; y <= 81; ++y) {
        const bool open_row = !is_wall(c.at(290, y)) && !is_wall(c.at(295, y));
        if (!open_row || y >= SHOOTER_DIVIDER_TOP) {
            continue;
        }
        for (int x = 290; x <= 294; x += 2) {
            c.set(x, y, static_cast<std::uint8_t>(BRIDGE + (y % 3)));
            c.set(x + 1, y, static_cast<std::uint8_t>(BRIDGE + (y % 3)));
            entries.push_back({x, y});
        }
    }
    for (int y = 3; y <= 81 && entries.size() < 138; ++y) {
        for (int x = 284; x <= 288 && entries.size() < 138; x += 2) {
            if (is_floor(c.at(x, y)) || (c.at(x, y) >= LANE_FLOOR && c.at(x, y) < LANE_FLOOR + 4)) {
                if ((c.at(x + 1, y) >= LANE_FLOOR && c.at(x + 1, y) < LANE_FLOOR + 4) ||
                    is_floor(c.at(x + 1, y))) {
                    c.set(x, y, static_cast<std::uint8_t>(GATE_FLOOR + (y % 4)));
                    c.set(x + 1, y, static_cast<std::uint8_t>(GATE_FLOOR + (y % 4)));
                    entries.push_back({x, y});
                }
            }
        }
    }
    return entries;
}

// The shooter lane's floor and the plunger tip's wall under the resting ball (lines 360..363).
void paint_shooter_lane(Canvas& c) {
    c.paint(
        296, 40, 312, 359, [&](int x, int y) { return is_floor(c.at(x, y)); },
        [](int x, int y) { return static_cast<std::uint8_t>(LANE_FLOOR + ((x + y) % 7 == 0)); });
    for (int y = 300; y <= 340; y += 14) {
        paint_arrow_shape(c, {304, double(y)}, 4, LANE_ARROW);
    }
}

// The floor round the flippers' sweep fades into the backdrop's darkest blue, the colour a
// hidden palette flipper takes, so the sweep does not stand out in palette mode.
void paint_flipper_pits(Canvas& c) {
    const artgen::Flipper flippers[2] = {left_flipper(), right_flipper()};
    artgen::paint_flipper_pits(c, flippers,
                               {.box = {60, 340, 235, 399},
                                .on = is_floor,
                                .solid_px = 3,
                                .fade_px = 9,
                                .fade_slope = 2.5,
                                .colour = BACKDROP_DARKEST});
}

}  // namespace

artgen::Flipper left_flipper() {
    return artgen::lower_flipper({91, 368}, 41.5);
}

artgen::Flipper right_flipper() {
    return artgen::mirrored_flipper(left_flipper(), 204);
}

HauntLayout draw_haunt_table(const artgen::Bytes& font5) {
    HauntLayout layout;
    Canvas& c = layout.picture;
    c = Canvas(PICTURE_WIDTH, PICTURE_HEIGHT, WALL);
    carve_playfield(c);
    build_walls(c);
    shade_walls(c);
    shade_floor(c);
    paint_backdrop(c);
    paint_flipper_pits(c);
    paint_shooter_lane(c);
    paint_inserts(c, font5);
    artgen::paint_text(c, "BONUS", 133, 300, font5, BONE + 1);
    for (const LampRow& lamp : LAMP_ROWS) {
        if (lamp.look == LampLook::Arrow) {
            const MarkArea& r = lamp.rect;
            paint_arrow(c, {(r.x0 + r.x1) / 2.0, r.y0 + 1.0}, (r.x1 - r.x0) / 2.0 - 1);
        }
    }
    paint_bumpers(c);
    paint_slingshot_faces(c);
    const Canvas before_ramps = c;
    paint_ramps(c);
    seal_wedge_top(c);
    // The axe ramp's rail over the left orbit's lower wall, and the bumper ramp's rail over
    // the wall between the wisp lane's end and the right orbit's.
    seal_wall_tops(c, before_ramps, {78, 80, 98, 96});
    seal_wall_tops(c, before_ramps, {222, 126, 242, 142});
    remove_thin_solids(c);
    remove_wall_islands(c);
    close_ramp_feet(c);
    layout.gate_entries = paint_gate(c);
    paint_marks(c);
    remove_thin_solids(c);
    layout.clean_plate = c;
    artgen::paint_palette_flippers(c, left_flipper(), right_flipper());
    return layout;
}

}  // namespace tables::haunt::art
