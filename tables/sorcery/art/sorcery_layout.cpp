#include "tables/sorcery/art/sorcery_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include "tables/sorcery/art/sorcery_colours.h"
#include "tables/sorcery/art/sorcery_decor.h"
#include "tools/artgen/passes.h"
#include "tools/artgen/thin_solids.h"

namespace tables::sorcery::art {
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
bool is_rail(std::uint8_t c) {
    return c >= RAIL && c <= RIVET;
}
bool is_bumper(std::uint8_t c) {
    return c >= UPPER_RIGHT_BUMPER && c <= LOWER_BUMPER;
}

// The ramp approach: up the lane right of the bumpers, then a quarter turn to the right that
// ends level under the bone pile, so the ball meets the ramp entrance moving right, above the
// ramp's exit marks. The turn is tight and ends left of the bone-pile chute's mouth, so a ball
// climbing the lane passes under the mouth moving level instead of flying up into the chute.
constexpr double LANE_X = 217;
constexpr double LANE_TURN_RADIUS = 13;
constexpr Point LANE_TURN_CENTRE{LANE_X + LANE_TURN_RADIUS, 89 + LANE_TURN_RADIUS};
constexpr double LANE_WIDTH = 21;

std::vector<Point> approach_lane() {
    std::vector<Point> lane{{LANE_X, 222}, {LANE_X, LANE_TURN_CENTRE.y}};
    const auto turn = artgen::arc_points(LANE_TURN_CENTRE, LANE_TURN_RADIUS, 180, 270, 12);
    lane.insert(lane.end(), turn.begin() + 1, turn.end());
    lane.push_back({264, 89});
    return lane;
}

// The playfield's open floor, carved out of solid wall, and the walls that stand in it.
void carve_and_build(Canvas& c) {
    // Playfield, top arch under the ceiling at line 9, the shooter lane and its corner.
    c.fill_rect(9, 9, 287, 399, FLOOR);
    c.fill_rect(296, 41, 311, 359, FLOOR);
    c.paint(
        281, 16, 311, 46, [](int x, int y) { return std::hypot(x - 281.0, y - 46.0) <= 30; },
        [](int, int) { return FLOOR; });
    c.fill_rect(288, 16, 295, 66, FLOOR);
    // The ceiling drops to line 16 over the one-way gate, so every ball crossing it covers
    // one of the gate's pixels.
    polygon(c, {{228, 8}, {236, 15.5}, {287, 15.5}, {287, 8}}, WALL);
    // Top-left corner, rounded down into the dragon-gold lane; its underside slopes down to
    // the outer wall.
    polygon(c,
            {{0, 0},
             {60, 0},
             {60, 8.5},
             {42, 9},
             {32, 13},
             {25.5, 21},
             {22.5, 32},
             {22.5, 64},
             {8.5, 79},
             {0, 79}},
            WALL);
    // Block with the three multiplier targets on its lower right face and F6h's target at its
    // foot; the orbit runs down its left, and its top slopes down into the dragon-gold lane. The
    // top meets the lane low enough that a ball rolling off it passes under the lane's mark.
    polygon(
        c,
        {{40.5, 66}, {96.5, 44}, {96.5, 76.5}, {47, 103.2}, {61, 163.5}, {47, 170.5}, {40.5, 172}},
        WALL);
    // Targets stand right in front of their wall: the face follows each mark line.
    for (int x = 52; x <= 91; ++x) {
        int mark_y = -1;
        if (x <= 63) {
            mark_y = 101 - static_cast<int>(std::lround(6.0 * (x - 52) / 11));
        } else if (x >= 66 && x <= 77) {
            mark_y = 94 - static_cast<int>(std::lround(6.0 * (x - 66) / 11));
        } else if (x >= 81) {
            mark_y = 86 - static_cast<int>(std::lround(5.0 * (x - 81) / 10));
        }
        if (mark_y > 0) {
            c.fill_rect(x, mark_y - 4, x, mark_y - 1, WALL);
        }
    }
    for (int x = 49; x <= 59; ++x) {
        const int mark_y = 170 - static_cast<int>(std::lround((x - 49) / 2.0));
        c.fill_rect(x, mark_y - 4, x, mark_y - 1, WALL);
    }
    // Outer walls: left, and the divider between the playfield and the shooter lane with its
    // pointed top as high under the lane's corner as a ball coming round it allows, so that a
    // ball rolling up the gate passage's floor meets its face: on a tilted table, where the
    // one-way gate does not act, only a ball flying high across the passage gets back into the
    // lane.
    c.fill_rect(0, 0, 8, 399, WALL);
    polygon(c, {{287.5, 46}, {295.5, 56}, {295.5, 399.5}, {287.5, 399.5}}, WALL);
    c.fill_rect(287, 64, 287, 255, WALL);   // the right wall behind F9h's target
    c.fill_rect(296, 360, 319, 399, WALL);  // the plunger's wall under the resting ball
    // The floor of the gate's passage, sloping down into the bone-pile chute (x 236..254),
    // which drops into the ramp approach.
    polygon(c, {{254.5, 68}, {288, 57}, {295.5, 66}, {295.5, 78.5}, {254.5, 78.5}}, WALL);
    // Left of the chute the floor slopes away from it: a ball may enter the chute only from
    // the right, moving left through the one-way gate, never pushed back and forth under it.
    // Its lip over the chute is bevelled to a point.
    polygon(c, {{202.5, 112}, {202.5, 85}, {233.5, 65}, {235.5, 68}, {235.5, 78.5}, {202.5, 112}},
            WALL);
    // The approach lane's walls, pointed at their feet.
    polygon(c, {{196.5, 110}, {206.5, 110}, {206.5, 215}, {201.5, 222}, {196.5, 215}}, WALL);
    polygon(c, {{224.5, 104}, {236.5, 98}, {236.5, 215}, {230.5, 222}, {224.5, 215}}, WALL);
    // Below the ramp's mouth: the ramp's exit marks' floor slopes down to the left over the
    // spell-book pocket and ends far enough right of the approach lane's wall for a ball to fall
    // between them.
    polygon(c, {{287.5, 121.5}, {269, 130}, {271, 138}, {287.5, 133.5}}, WALL);
    // The pocket is open to the left down to this block on the approach lane's wall. A ball the
    // rules put at the crystal-ball exit, or kick out of the pocket, moving left meets its upright
    // face, drops with a little drift to the right onto the right kicker's deflector and rolls
    // across the table. Its top slopes down into the pocket.
    polygon(c, {{236, 140}, {256, 150}, {256, 194}, {236, 217}}, WALL);

    // Lower playfield, left side: the kicker's deflector over the outlane, the divider, the
    // slingshot and the apron under the inlane.
    polygon(c, {{8.5, 257}, {24.5, 269}, {24.5, 276.5}, {8.5, 297}}, WALL);
    polygon(c, {{27.5, 312}, {30, 305}, {32.5, 312}, {32.5, 399.5}, {27.5, 399.5}}, WALL);
    // The slingshot's top is a steep point, which no ball balances on.
    polygon(c, {{50.5, 284}, {53.5, 277}, {57, 284.5}, {71.5, 324}, {67, 331.5}, {50.5, 321.5}},
            WALL);
    // Its corner stops above the flipper's pivot and its face falls away below it, leaving no
    // slot between the two for a ball. A ball that comes to rest exactly on the pivot's top
    // against the corner stays there while the flippers lie dead on a tilted table.
    polygon(c, {{32.5, 336}, {85.5, 361.5}, {80.5, 371}, {80.5, 399.5}, {32.5, 399.5}}, WALL);
    // Right side, mirrored about x = 147.5.
    polygon(c, {{287.5, 257}, {270.5, 269}, {270.5, 276.5}, {287.5, 297}}, WALL);
    polygon(c, {{267.5, 312}, {265, 305}, {262.5, 312}, {262.5, 399.5}, {267.5, 399.5}}, WALL);
    polygon(c,
            {{244.5, 284}, {241.5, 277}, {238, 284.5}, {223.5, 324}, {228, 331.5}, {244.5, 321.5}},
            WALL);
    polygon(c, {{262.5, 336}, {209.5, 361.5}, {214.5, 371}, {214.5, 399.5}, {262.5, 399.5}}, WALL);
    c.fill_rect(288, 256, 295, 399, WALL);

    // The ramp approach, carved through the walls above.
    c.thick_polyline(approach_lane(), LANE_WIDTH, FLOOR);
}

// Walls get a bevel: faces towards the upper left catch the light, faces towards the lower
// right fall into shadow; the body in between is dark slate with a faint grain.
void shade_walls(Canvas& c) {
    artgen::shade_walls(c, {.is_wall = is_wall,
                            .first_colour = WALL_DARK,
                            .edge_shade = 3,
                            .body_shade = [](int x, int y) {
                                return 1 + (pixel_hash(x / 2, y / 2) % 7 == 0 ? 1 : 0);
                            }});
}

// Lanes and orbits, whose floor is painted lighter than the open playfield.
bool in_lane(int x, int y) {
    const Point p{double(x), double(y)};
    const auto lane = approach_lane();
    double d = 1e9;
    for (std::size_t i = 0; i + 1 < lane.size(); ++i) {
        d = std::min(d, artgen::distance_to_segment(p, lane[i], lane[i + 1]));
    }
    return d <= LANE_WIDTH / 2 + 0.5 || x >= 296 || (x <= 40 && y <= 175) || y <= 30 ||
           (x >= 237 && y <= 183 && y >= 79) || (y >= 250 && (x <= 50 || x >= 245));
}

// The floor: deep violet, lighter towards the flippers, dithered between shades; the lanes a
// lighter blue; stars scattered over the upper table.
void shade_floor(Canvas& c) {
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (!is_floor(c.at(x, y))) {
                continue;
            }
            if (in_lane(x, y)) {
                c.set(
                    x, y,
                    static_cast<std::uint8_t>(LANE_FLOOR + (dither(x, y) > 9) + (y > 250 ? 1 : 0)));
                continue;
            }
            const double level = 1.5 + 7.0 * y / 400.0 + (dither(x, y) / 16.0);
            std::uint8_t colour =
                static_cast<std::uint8_t>(FLOOR_DARK + std::clamp(int(level), 0, 14));
            if (y < 240 && pixel_hash(x, y) % 173 == 0) {
                colour = static_cast<std::uint8_t>(STARS + (pixel_hash(y, x) % 2));
            }
            c.set(x, y, colour);
        }
    }
}

// Paints on free floor pixels only.
void floor_paint(Canvas& c, Rect box, const std::function<bool(int, int)>& covered,
                 const std::function<std::uint8_t(int, int)>& colour) {
    artgen::paint_on(
        c, box,
        [](std::uint8_t under) {
            return is_floor(under) || (under >= LANE_FLOOR && under < LANE_FLOOR + 4) ||
                   under == STARS || under == STARS + 1;
        },
        covered, colour);
}

// A magic circle: a double ring with a five-pointed star inside, in one flashing colour.
void magic_circle(Canvas& c, Point centre, double r, std::uint8_t colour) {
    std::vector<Point> star;
    for (int k = 0; k < 5; ++k) {
        const double a = (-90 + k * 144) * std::numbers::pi / 180;
        star.push_back({centre.x + r * 0.86 * std::cos(a), centre.y + r * 0.86 * std::sin(a)});
    }
    star.push_back(star.front());
    floor_paint(
        c,
        {int(centre.x - r - 2), int(centre.y - r - 2), int(centre.x + r + 2),
         int(centre.y + r + 2)},
        [&](int x, int y) {
            const double d = std::hypot(x - centre.x, y - centre.y);
            if (std::abs(d - r) <= 1.0 || std::abs(d - r * 0.86) <= 0.6) {
                return true;
            }
            for (std::size_t i = 0; i + 1 < star.size(); ++i) {
                if (artgen::distance_to_segment({double(x), double(y)}, star[i], star[i + 1]) <=
                    0.7) {
                    return true;
                }
            }
            // Runes between the rings.
            return d > r * 0.88 && d < r - 1.2 && pixel_hash(x / 2, y / 2) % 5 == 0;
        },
        [colour](int, int) { return colour; });
}

// The sword by the sword hole, gold coins down the dragon-gold lane, arrows up the lanes, and the
// two magic circles of the lower playfield that the flashes light.
void paint_scenery(Canvas& c) {
    magic_circle(c, {104, 246}, 30, LEFT_FIELD);
    magic_circle(c, {206, 282}, 26, RIGHT_FIELD);
    // Faint glow in the left and right lower fields: dithered flash-colour specks.
    floor_paint(
        c, {9, 123, 160, 363}, [](int x, int y) { return y > 180 && pixel_hash(x, y) % 29 == 0; },
        [](int, int) { return LEFT_FIELD; });
    floor_paint(
        c, {165, 225, 287, 355}, [](int x, int y) { return pixel_hash(x, y) % 29 == 0; },
        [](int, int) { return RIGHT_FIELD; });
    // The sword, point down, beside the left orbit.
    floor_paint(
        c, {30, 120, 40, 170},
        [](int x, int y) {
            const bool blade = y >= 130 && y <= 166 && std::abs(x - 35) <= (y < 162 ? 1 : 0);
            const bool guard = y == 128 && std::abs(x - 35) <= 4;
            const bool grip = y >= 120 && y < 128 && x == 35;
            return blade || guard || grip;
        },
        [](int x, int y) {
            return static_cast<std::uint8_t>(y < 129 ? GOLD + 2 : STEEL + (x == 35 ? 3 : 1));
        });
    // Gold coins scattered down the dragon-gold lane.
    for (const Point coin : {Point{32, 70}, Point{18, 120}, Point{28, 160}}) {
        floor_paint(
            c, {int(coin.x) - 4, int(coin.y) - 4, int(coin.x) + 4, int(coin.y) + 4},
            [coin](int x, int y) { return std::hypot(x - coin.x, y - coin.y) <= 3.2; },
            [coin](int x, int y) {
                return static_cast<std::uint8_t>(GOLD + (x < coin.x || y < coin.y ? 3 : 1));
            });
    }
    // Arrows up the ramp approach (the closed book marks the spell-book pocket).
    for (const Point tip : {Point{LANE_X, 180}, Point{LANE_X, 150}}) {
        floor_paint(
            c, {int(tip.x) - 6, int(tip.y), int(tip.x) + 6, int(tip.y) + 12},
            [tip](int x, int y) {
                const double dy = y - tip.y;
                return (std::abs(x - tip.x) <= dy * 0.7 && dy <= 7) ||
                       (dy > 7 && dy <= 12 && std::abs(x - tip.x) <= 2);
            },
            [](int, int) { return LANE_ARROW; });
    }
}

// A lamp's insert: a round glass at the centre of its rectangle, on floor only.
void paint_insert(Canvas& c, const Rect& r, Hue hue) {
    const Point centre{(r.x0 + r.x1) / 2.0, (r.y0 + r.y1) / 2.0};
    const double radius = std::min(r.x1 - r.x0, r.y1 - r.y0) / 2.0;
    floor_paint(
        c, r, [&](int x, int y) { return std::hypot(x - centre.x, y - centre.y) <= radius; },
        [&](int x, int y) {
            return std::hypot(x - centre.x, y - centre.y) > radius - 1.1
                       ? INSERT_RIM
                       : static_cast<std::uint8_t>(INSERT_UNLIT + hue);
        });
}

Hue lamp_hue(int number) {
    if (number >= 34 && number <= 39) {
        return YELLOW;
    }
    if (number >= 13 && number <= 26) {
        return number <= 19 ? ORANGE : RED;
    }
    if (number >= 3 && number <= 7) {
        return PURPLE;
    }
    if (number >= 30 && number <= 33) {
        return GREEN;
    }
    if (number >= 41 && number <= 45) {
        return number == 44 ? RED : YELLOW;
    }
    if (number == 1 || number == 2) {
        return CYAN;
    }
    if (number == 40) {
        return WHITE;
    }
    return BLUE;
}

void paint_inserts(Canvas& c) {
    for (const LampRow& lamp : LAMP_ROWS) {
        if (lamp.look == LampLook::Insert) {
            paint_insert(c, lamp.rect, lamp_hue(lamp.number));
        }
    }
}

// The bumpers: a solid ring of the bumper's colour with a plastic cap inside it, lit from the
// upper left; each sits inside its listed box, clear of every wall.
struct BumperPlace {
    Point centre;
    double radius;
    std::uint8_t colour;
};
constexpr BumperPlace BUMPERS[3] = {
    {{198.5, 46}, 10.5, UPPER_RIGHT_BUMPER},
    {{143.5, 57}, 13, BUMPER_AND_SLINGSHOTS},
    {{174, 93}, 12, LOWER_BUMPER},
};

void paint_bumpers(Canvas& c) {
    for (const BumperPlace& b : BUMPERS) {
        const Point p = b.centre;
        c.disc(p, b.radius, b.colour);
        c.paint(
            int(p.x) - 12, int(p.y) - 12, int(p.x) + 12, int(p.y) + 12,
            [&](int x, int y) { return std::hypot(x - p.x, y - p.y) <= b.radius - 5; },
            [&](int x, int y) {
                const double d = std::hypot(x - (p.x - 2), y - (p.y - 2)) / 8.0;
                return static_cast<std::uint8_t>(PLASTIC + std::clamp(int(7 - 7 * d), 0, 7));
            });
    }
}

// The slingshots' kicking faces, in the bumper colour, inside their listed boxes.
void paint_slingshot_faces(Canvas& c) {
    auto face = [&](Point a, Point b, int x0, int x1) {
        c.paint(
            x0, 300, x1, 329,
            [&](int x, int y) {
                return is_wall(c.at(x, y)) &&
                       artgen::distance_to_segment({double(x), double(y)}, a, b) <= 3.5;
            },
            [](int, int) { return BUMPER_AND_SLINGSHOTS; });
    };
    face({57, 284.5}, {71.5, 324}, 56, 72);
    face({238, 284.5}, {223.5, 324}, 223, 239);
}

// The ramp's top run: its crest right of the upper bumper, the point where it has passed over
// the two upper bumpers, and the fall and radius of the corner that turns it down the left side.
// Between the crest and that point the run falls as steeply as its lower rail's clearance over
// the bumpers allows (about 1 in 5); past them it falls more steeply.
constexpr Point CREST{225, 9};
constexpr Point PAST_BUMPERS{126, 29};
constexpr double CORNER_FALL_DEGREES = 20;
constexpr double CORNER_CENTRE_X = 65.5;
constexpr double CORNER_RADIUS = 45;

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// The ramp's centreline: from its entrance at the end of the approach lane, up the right side
// over the gate's passage, left under the top edge (falling all the way from the crest), round
// the top-left corner and down the far left to its open end over the sword hole.
std::vector<Point> ramp_centreline() {
    std::vector<Point> line{{250, 88.5}, {262, 88.5}, {273, 77.5}, {273, 37}};
    for (int k = 1; k <= 8; ++k) {
        const double a = radians(-k * 90.0 / 8);
        line.push_back({253 + 20 * std::cos(a), 37 + 20 * std::sin(a)});
    }
    // A ball that does not pass the crest rolls back down the ramp.
    line.push_back(CREST);
    line.push_back(PAST_BUMPERS);
    // The corner's arc starts where its direction is the run's, on the run's line.
    const double start = 270 - CORNER_FALL_DEGREES;
    const double start_x = CORNER_CENTRE_X + CORNER_RADIUS * std::cos(radians(start));
    const double start_y =
        PAST_BUMPERS.y + (PAST_BUMPERS.x - start_x) * std::tan(radians(CORNER_FALL_DEGREES));
    const double centre_y = start_y - CORNER_RADIUS * std::sin(radians(start));
    for (int k = 0; k <= 8; ++k) {
        const double a = radians(start - k * (start - 180) / 8);
        line.push_back({CORNER_CENTRE_X + CORNER_RADIUS * std::cos(a),
                        centre_y + CORNER_RADIUS * std::sin(a)});
    }
    line.push_back({20.5, 149});
    return line;
}

void paint_ramps(Canvas& c) {
    const Canvas before = c;
    // Over open floor the track is a bridge (overlay colours); over walls the wall stays solid
    // for playfield balls and only the rails are drawn.
    artgen::paint_ramp(
        c, {ramp_centreline(), 23, 6, false},
        {.rail_first = RAIL, .bridge_first = BRIDGE, .keeps = [](std::uint8_t under) {
             return is_wall(under) || is_bumper(under);
         }});
    // The ramp's mouth is open underneath, so a ball that rolls back falls onto the exit marks;
    // a rail across the approach lane keeps it from rolling back raised into the lane (a
    // playfield ball passes it: rails are free space on its level).
    c.paint(
        244, 99, 270, 107, [&](int x, int y) { return is_rail(c.at(x, y)); },
        [&](int x, int y) { return before.at(x, y); });
    c.fill_rect(248, 70, 253, 102, RAIL + 1);
    // Under the mouth the rails close a pocket on the raised level: on the right down to the
    // exit marks' floor (the divider beside it is no wall on the raised level), on the left a
    // post, and below a floor falling to the left. A ball raised at the entrance while falling,
    // or rolling back raised, comes to rest in it over an exit mark and is lowered as soon as
    // the entrance's cooldown has run out; a playfield ball passes through rails.
    c.fill_rect(283, 84, 286, 122, RAIL + 1);
    c.fill_rect(237, 100, 240, 133, RAIL + 1);
    polygon(c, {{237, 128}, {283, 112}, {283, 117}, {237, 133}}, RAIL + 1);
    // The ramp's end narrows to its exit over the sword hole, so every ball leaving it crosses
    // the exit mark at (12,150).
    c.fill_rect(27, 118, 32, 150, RAIL + 1);
    // Over the crest the lower rail rises to a steep point, so that a ball slowing there rolls
    // off to one side instead of resting on the round of the rail's bend.
    polygon(c, {{CREST.x - 6, 22}, {CREST.x, 16.5}, {CREST.x + 6, 22}}, RAIL + 1);
    // Where the ramp's rails cross the top of the gate passage's floor, the floor's top stays
    // whole five pixels deep so no notch can hold a ball.
    artgen::seal_wall_tops(
        c, before, {254, 55, 295, 80},
        {.is_rail = is_rail, .is_wall = is_wall, .wall = static_cast<std::uint8_t>(WALL_DARK + 3)});
}

// The crystal ball round its hole and the closed spell book in the mouth of its pocket, where
// their award animations draw them. Neither changes what the ball meets: the crystal ball is
// painted over floor and the ramp's bridge in overlay colours, never over a rail, a wall or a
// mark, and the book lies on open floor.
void paint_crystal_ball_and_book(Canvas& c) {
    const Point centre = CRYSTAL_BALL_CENTRE;
    const double radius = CRYSTAL_BALL_RADIUS;
    auto open = [&](int x, int y) {
        const std::uint8_t under = c.at(x, y);
        return is_floor(under) || (under >= LANE_FLOOR && under < LANE_FLOOR + 4) ||
               under == STARS || under == STARS + 1 || (under >= BRIDGE && under < BRIDGE + 3);
    };
    const int x0 = static_cast<int>(centre.x - radius) - 13;
    const int x1 = static_cast<int>(centre.x + radius) + 13;
    const int y0 = static_cast<int>(centre.y - radius) - 1;
    const int y1 = static_cast<int>(centre.y) + 26;
    c.paint(
        x0, y0, x1, y1, [&](int x, int y) { return in_crystal_ball_stand(x, y) && open(x, y); },
        [](int x, int y) {
            return static_cast<std::uint8_t>(CRYSTAL_STAND + crystal_ball_stand_shade(x, y));
        });
    // The glass, lit from the top left, with a still wisp of mist inside.
    c.paint(
        x0, y0, x1, y1, [&](int x, int y) { return in_crystal_ball_glass(x, y) && open(x, y); },
        [&](int x, int y) {
            const double dx = x - centre.x;
            const double dy = y - centre.y;
            const double d = std::hypot(dx, dy) / radius;
            if (std::hypot(dx + 6, dy + 6) < 2.2) {
                return CRYSTAL_HIGHLIGHT;
            }
            if (d > 0.92) {
                return static_cast<std::uint8_t>(CRYSTAL_GLASS + 1);
            }
            const double swirl = std::sin(2 * std::atan2(dy, dx) + 7 * d);
            if (swirl > 0.9 && d > 0.3 && d < 0.8) {
                return CRYSTAL_MIST;
            }
            const double light = 1.0 - std::hypot(dx + 5, dy + 5) / (radius * 1.7);
            return static_cast<std::uint8_t>(CRYSTAL_GLASS + std::clamp(int(light * 6), 0, 5));
        });

    // The book: a leather cover with a gold pentacle and gold corners over the block of its
    // pages, whose edges show along the right and bottom; the spine lies against the wall.
    const artgen::Rect& b = CLOSED_BOOK;
    const Point emblem{(b.x0 + b.x1 - 1) / 2.0, (b.y0 + b.y1 - 1) / 2.0};
    std::vector<Point> star;
    for (int k = 0; k <= 5; ++k) {
        const double a = (-90 + k * 144) * std::numbers::pi / 180;
        star.push_back({emblem.x + 4.5 * std::cos(a), emblem.y + 4.5 * std::sin(a)});
    }
    c.paint(
        b.x0, b.y0, b.x1, b.y1, [&](int x, int y) { return open(x, y); },
        [&](int x, int y) {
            if (x == b.x1 || y == b.y1) {
                // The pages' edges, in alternating shades.
                return static_cast<std::uint8_t>(PARCHMENT + ((x + y) % 2 == 0 ? 2 : 1));
            }
            const bool corner =
                (x - b.x0 <= 1 || b.x1 - 1 - x <= 1) && (y - b.y0 <= 1 || b.y1 - 1 - y <= 1);
            if (corner) {
                return static_cast<std::uint8_t>(GOLD + 2);
            }
            if (x - b.x0 <= 1) {
                return LEATHER;  // the spine
            }
            const Point p{double(x), double(y)};
            for (std::size_t i = 0; i + 1 < star.size(); ++i) {
                if (artgen::distance_to_segment(p, star[i], star[i + 1]) <= 0.5) {
                    return static_cast<std::uint8_t>(GOLD + 3);
                }
            }
            if (std::abs(std::hypot(x - emblem.x, y - emblem.y) - 5.5) <= 0.5) {
                return static_cast<std::uint8_t>(GOLD + 1);
            }
            // The cover catches the light along its top and left edges.
            const bool lit_edge = y == b.y0 || x == b.x0 + 2;
            return static_cast<std::uint8_t>(LEATHER + (lit_edge ? 2 : 1));
        });
}

// 55 rivets along the ramp's outer rails: the scattered marks of the upper table.
void paint_rivets(Canvas& c) {
    int placed = 0;
    auto rivet = [&](int x, int y) {
        if (placed < SCATTERED_MARK_COUNT && is_rail(c.at(x, y))) {
            c.set(x, y, RIVET);
            ++placed;
        }
    };
    for (int x = 270; x >= 30; x -= 5) {
        for (int y = 0; y < 40; ++y) {
            if (is_rail(c.at(x, y))) {
                rivet(x, y + 2);
                break;
            }
        }
    }
    for (int y = 70; y <= 145; y += 6) {
        rivet(6, y);
    }
}

// Solid pixels that no 4x4 square of solid holds are taken out: beside a rail they join the
// rail, elsewhere they become floor. Rails thinner than that become floor too.
void remove_thin_solids(Canvas& c) {
    artgen::remove_thin_solids(
        c, {.is_solid = [](std::uint8_t colour) { return is_wall(colour) || is_bumper(colour); },
            .is_rail = is_rail,
            .floor = FLOOR_DARK + 4,
            .thin_rail_to = FLOOR_DARK + 4,
            .rail = RAIL});
}

void paint_marks(Canvas& c) {
    c.set(37, 48, DRAGON_GOLD_LANE);
    c.fill_rect(16, 375, 16, 381, LEFT_OUTLANE);
    c.set(42, 322, LEFT_INLANE);
    c.fill_rect(280, 375, 280, 381, RIGHT_OUTLANE);
    c.set(254, 322, RIGHT_INLANE);
    c.set(268, 91, RAMP_ENTRANCE);
    for (const Point p :
         {Point{244, 104}, Point{256, 110}, Point{249, 113}, Point{268, 122}, Point{12, 150}}) {
        c.set(int(p.x), int(p.y), RAMP_EXIT);
    }
    c.set(89, 22, CRYSTAL_BALL_HOLE);
    for (int x = 52; x <= 63; ++x) {
        c.set(x, 101 - static_cast<int>(std::lround(6.0 * (x - 52) / 11)), MULTIPLIER_TARGET_1);
    }
    for (int x = 66; x <= 77; ++x) {
        c.set(x, 94 - static_cast<int>(std::lround(6.0 * (x - 66) / 11)), MULTIPLIER_TARGET_1 + 1);
    }
    for (int x = 81; x <= 91; ++x) {
        c.set(x, 86 - static_cast<int>(std::lround(5.0 * (x - 81) / 10)), MULTIPLIER_TARGET_1 + 2);
    }
    for (int x = 49; x <= 59; ++x) {
        c.set(x, 170 - static_cast<int>(std::lround((x - 49) / 2.0)), MULTIPLIER_TARGET_1 + 3);
    }
    c.fill_rect(9, 200, 9, 211, MULTIPLIER_TARGET_1 + 4);
    c.fill_rect(9, 214, 9, 225, MULTIPLIER_TARGET_1 + 5);
    c.fill_rect(286, 201, 286, 212, MULTIPLIER_TARGET_7);
    c.set(246, 70, BONEPILE_HOLE);
    c.set(277, 148, SPELLBOOK_HOLE);
    c.set(282, 149, SPELLBOOK_HOLE);
    c.set(285, 154, SPELLBOOK_HOLE);
    // The one-way gate: one pixel a line on the diagonal (260,29)..(244,63).
    for (int y = 29; y <= 63; ++y) {
        c.set(260 - static_cast<int>(std::lround(16.0 * (y - 29) / 34)), y, SWORD_HOLE_OR_GATE);
    }
    c.set(15, 140, SWORD_HOLE_OR_GATE);
}

// The shooter lane's floor with its arrows.
void paint_shooter_lane(Canvas& c) {
    for (int y = 300; y <= 340; y += 14) {
        floor_paint(
            c, {298, y, 310, y + 10},
            [y](int x, int py) {
                const double dy = py - y;
                return (std::abs(x - 304) <= dy * 0.8 && dy <= 5) ||
                       (dy > 5 && std::abs(x - 304) <= 1);
            },
            [](int, int) { return LANE_ARROW; });
    }
}

}  // namespace

artgen::Flipper left_flipper() {
    return artgen::lower_flipper({91, 368}, 41.5);
}

artgen::Flipper right_flipper() {
    return artgen::mirrored_flipper(left_flipper(), 204);
}

SorceryLayout draw_sorcery_table() {
    SorceryLayout layout;
    Canvas& c = layout.picture;
    c = Canvas(PICTURE_WIDTH, PICTURE_HEIGHT, WALL);
    carve_and_build(c);
    shade_walls(c);
    shade_floor(c);
    paint_scenery(c);
    paint_shooter_lane(c);
    paint_inserts(c);
    paint_bumpers(c);
    paint_slingshot_faces(c);
    paint_ramps(c);
    remove_thin_solids(c);
    paint_rivets(c);
    paint_marks(c);
    remove_thin_solids(c);
    // Last, so that it also covers the floor left where thin rail pieces were taken out.
    paint_crystal_ball_and_book(c);
    layout.clean_plate = c;
    artgen::paint_palette_flippers(c, left_flipper(), right_flipper());
    return layout;
}

}  // namespace tables::sorcery::art
