#include "tables/billiards/art/billiards_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "tables/billiards/art/billiards_colours.h"
#include "tools/artgen/passes.h"
#include "tools/artgen/thin_solids.h"

namespace tables::billiards::art {
namespace {

using artgen::Canvas;
using artgen::dither;
using artgen::pixel_hash;
using artgen::Point;
using artgen::Rect;

// Placeholders while the shapes are laid out; the shading passes give them their final colours.
constexpr std::uint8_t WALL = WALL_DARK + 4;
constexpr std::uint8_t FLOOR = FELT_DARK + 7;

constexpr artgen::ColourClass is_wall = artgen::in_shades<WALL_DARK, WALL_SHADES>;
constexpr artgen::ColourClass is_floor = artgen::in_shades<FELT_DARK, FELT_SHADES>;
// Cloth of the playfield or of a lane: what the art may paint on.
bool is_cloth(std::uint8_t c) {
    return is_floor(c) || (c >= LANE_FELT && c < LANE_FELT + 4);
}
bool is_bumper(std::uint8_t c) {
    return c >= UPPER_LEFT_BUMPER && c <= SLINGSHOTS;
}

Rect rect_of(const LampRect& r) {
    return {r.x, r.y, r.x + r.width - 1, r.y + r.height - 1};
}

// ---- The shapes the ball meets, one row each with the reason it is there. ----

enum class Kind { Floor, Wall };

struct PolygonRow {
    Kind kind;
    std::vector<Point> corners;
};

struct LineRow {
    Kind kind;
    Point a;
    Point b;
    double width;
};

// The top arch: a ceiling at line 34 between two corners of radius 34, one turning the shooter
// lane's ball to the left, the other turning an orbit shot up the left side to the right.
// The right corner is tighter, so the shooter lane opens into the channel at full height.
constexpr Point LEFT_CORNER{39, 68};
constexpr double LEFT_CORNER_RADIUS = 34;
constexpr Point RIGHT_CORNER{293, 54};
constexpr double RIGHT_CORNER_RADIUS = 20;

// Rectangles of cloth, inclusive corners.
struct RectRow {
    Kind kind;
    Rect area;
};
const std::vector<RectRow> FLOOR_AREAS = {
    // The left orbit down the left rail, past awards F, A and D.
    {Kind::Floor, {5, 60, 24, 300}},
    // The playfield between the left rail and the shooter lane's divider.
    {Kind::Floor, {5, 86, 293, 399}},
    // The shooter lane: x 298..313, and from line 320 down also 296..297, where the multiball
    // launch stands.
    {Kind::Floor, {298, 60, 313, 364}},
    {Kind::Floor, {296, 320, 297, 364}},
    // The outlane gate's opening between the right outlane and the shooter lane.
    {Kind::Floor, {294, 286, 297, 319}},
};

const std::vector<PolygonRow> WALL_SHAPES = {
    // Top lanes 1..4 at x 73, 97, 121, 146: guides with pointed tops (no ball rests on them),
    // 19 lines clear of the bumpers below; lane 4 opens to the right.
    {Kind::Wall, {{59, 64}, {61, 60}, {63, 64}, {63, 76}, {59, 76}}},
    {Kind::Wall, {{83, 64}, {85, 59}, {87, 64}, {87, 76}, {83, 76}}},
    {Kind::Wall, {{107, 64}, {109, 59}, {111, 64}, {111, 76}, {107, 76}}},
    {Kind::Wall, {{131, 64}, {133, 59}, {135, 64}, {135, 76}, {131, 76}}},
    // The left orbit's inner rail, pointed at the top, and the block above the kickout hole. The
    // hole is a pocket under the block, open below so that gravity empties it when its rule does
    // not hold the ball; its left stub ends above the ball it holds.
    {Kind::Wall,
     {{25, 134},
      {28, 124},
      {31, 134},
      {31, 168},
      {72, 176},
      {72, 228},
      {67, 228},
      {67, 216},
      {46, 216},
      {46, 220},
      {40, 220},
      {40, 205},
      {25, 205}}},
    // The guide under the kickout hole: the hole throws its ball down-left, towards the left
    // outlane; this steep slope turns it (and a ball coming down the orbit) into the left inlane.
    // Steep, so that the thrown ball glances off it downwards and never bounces back up into the
    // hole.
    {Kind::Wall, {{5, 232}, {34, 281}, {30, 286}, {5, 244}}},
    // The four-target bank: its face runs just above the marks (103,194)..(138,186); its top is
    // a roof peaked under the lower bumper, so no ball rests beside the bumper.
    {Kind::Wall, {{94, 195}, {94, 186}, {101, 162}, {115, 162}, {146, 176}, {146, 184}}},
    // The seven-target bank: a rail whose lower-left face runs just behind the marks
    // (168,147)..(242,194); its upper-right face slopes down to the right lane.
    {Kind::Wall, {{163, 141.0}, {250, 196.5}, {257.5, 184.7}, {170.5, 129.2}}},
    // The block under the top channel at the right: its top slopes down to the left, so the
    // channel over it is closed by the deflector's line; it joins the shooter lane's divider.
    {Kind::Wall, {{245, 72}, {297, 64}, {297, 85}, {245, 85}}},
    // The bumper guide: a roof that slopes down to the left and meets the upper right bumper as
    // a tangent left of its top, so a plunged ball that drops short of the top lanes rolls onto
    // the bumper and is kicked up to the left instead of falling past award E into the right
    // lane. Its upper end stops 24 pixels short of the block, so balls falling from the top still
    // reach the max lanes; its lower face keeps award E and the max lanes clear below.
    {Kind::Wall, {{221, 78}, {156.4, 92.3}, {165, 100}, {218, 88}}},
    // Under it, along the shooter lane's divider, a wedge whose lower face turns a ball going up
    // the right side towards the third max lane; award C's marks stay clear below it.
    {Kind::Wall, {{278, 85}, {293, 85}, {293, 146}, {278, 131}}},
    // The shooter lane's divider, down to the outlane gate's opening; it ends 20 pixels from the
    // guide's slope, so a ball diverted into the lane passes between them.
    {Kind::Wall, {{294, 64}, {297, 64}, {297, 285}, {294, 285}}},
    // Below the gate: the divider between the right outlane and the shooter lane, its top
    // sloping into the outlane.
    {Kind::Wall, {{292, 326}, {295, 320}, {295, 399}, {292, 399}}},
    // The foot of the shooter lane is two pixels wider than the lane above it, for the multiball
    // launch at x 296: a steep guide on its left side leads a ball going up from there to the
    // right, under the outlane gate's post (x 297..298 from line 319 up), which is closed when
    // multiball starts.
    {Kind::Wall, {{295, 320}, {298, 320}, {296, 350}, {295, 350}}},
    // The two-target bank: targets CCh and CBh stand on its left face at x 275; its top slopes
    // down to the left.
    {Kind::Wall, {{275, 236}, {293, 222}, {293, 267}, {275, 267}}},
    // The right outlane: the divider from the inlane, pointed, and the guide that slopes from its
    // top down to the gate's diagonal: open, the two make one slope into the shooter lane.
    {Kind::Wall, {{269, 292}, {271, 287}, {283.5, 303.5}, {273, 303.5}, {273, 399}, {269, 399}}},
    // The left outlane's divider, pointed.
    {Kind::Wall, {{22, 304}, {24, 300}, {26, 304}, {26, 399}, {22, 399}}},
    // Slingshots: the kicking faces (D2h) are painted on their inner sides; their bottoms run
    // parallel to the inlane guides, 24 pixels above them, so a ball rolls down the inlane under
    // them to the flipper.
    {Kind::Wall, {{47, 300}, {60, 293}, {63, 296}, {83, 330}, {82, 333}, {47, 322}}},
    {Kind::Wall, {{250, 300}, {237, 293}, {234, 296}, {214, 330}, {215, 333}, {250, 322}}},
    // Inlane guides down to the flipper pivots, and the aprons beneath them: each guide ends
    // above the pivot's top, so a ball steps down onto the flipper instead of lodging against
    // the pivot.
    {Kind::Wall, {{22, 340}, {84, 358}, {84, 399}, {22, 399}}},
    {Kind::Wall, {{273, 340}, {216, 358}, {216, 399}, {273, 399}}},
    // Under the resting ball in the shooter lane (the plunger's strip).
    {Kind::Wall, {{294, 365}, {319, 365}, {319, 399}, {294, 399}}},
};

// Pegs between the max lanes (223,128), (244,138), (265,148) and award E (201,126): short guides
// leaning with the lanes, 19 lines clear of the bank rail below.
const std::vector<LineRow> LANE_PEGS = {
    {Kind::Wall, {214.6, 121.6}, {209.4, 132.4}, 5},
    {Kind::Wall, {236.1, 127.6}, {230.9, 138.4}, 5},
    {Kind::Wall, {257.1, 137.6}, {251.9, 148.4}, 5},
};

struct Bumper {
    Colour colour;
    Point centre;
    double radius;
};
// Inside their areas (names.h); the lower one sits on the four-target bank's roof.
const Bumper BUMPERS[3] = {
    {UPPER_LEFT_BUMPER, {57, 108}, 13},
    {RIGHT_AND_LOWER_BUMPER, {159, 104}, 12},
    {RIGHT_AND_LOWER_BUMPER, {108, 157}, 10},
};

// The slingshots' kicking faces, steeper than 45 degrees: a ball falling onto a face is kicked
// up and across rather than level, since a level kick reaches the other slingshot's face, which
// kicks it up to fall back onto that face and be kicked level again, for ever.
const LineRow SLING_FACES[2] = {
    {Kind::Wall, {65, 302}, {77, 326}, 4},
    {Kind::Wall, {232, 302}, {220, 326}, 4},
};

void carve(Canvas& c) {
    // The top arch.
    std::vector<Point> arch = artgen::arc_points(LEFT_CORNER, LEFT_CORNER_RADIUS, 180, 270, 12);
    const auto right = artgen::arc_points(RIGHT_CORNER, RIGHT_CORNER_RADIUS, 270, 360, 12);
    arch.insert(arch.end(), right.begin(), right.end());
    arch.push_back({313, 90});
    arch.push_back({5, 90});
    c.fill_polygon(arch, FLOOR);
    for (const RectRow& row : FLOOR_AREAS) {
        c.fill_rect(row.area.x0, row.area.y0, row.area.x1, row.area.y1, FLOOR);
    }
}

void build_walls(Canvas& c) {
    for (const PolygonRow& row : WALL_SHAPES) {
        c.fill_polygon(row.corners, WALL);
    }
    for (const LineRow& row : LANE_PEGS) {
        c.thick_line(row.a, row.b, row.width, WALL);
    }
    // The right outer rail and the wall over the shooter lane's corner stay from the solid
    // start; the left outer rail is x 0..4.
}

// Walls get a bevel: faces towards the upper left catch the light, faces towards the lower
// right fall into shadow, the body in between is polished wood with a grain.
void shade_walls(Canvas& c) {
    artgen::shade_walls(
        c, {.is_wall = is_wall,
            .is_solid = [](std::uint8_t colour) { return is_wall(colour) || is_bumper(colour); },
            .first_colour = WALL_DARK,
            .edge_shade = 4,
            .body_shade =
                [](int x, int y) {
                    // Wood grain: long wavy streaks.
                    const double grain = std::sin((x + y) * 0.9 + std::sin((x - y) * 0.05) * 4.0);
                    return grain > 0.75 ? 4 : grain < -0.8 ? 2 : 3;
                }});
}

// The cloth: lighter under the lamps' glow at the centre, darker at the rails, dithered with a
// faint grain.
void shade_floor(Canvas& c) {
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (!is_floor(c.at(x, y))) {
                continue;
            }
            const double dx = (x - 150) / 150.0;
            const double dy = (y - 230) / 230.0;
            const double glow = 1.0 - std::min(1.0, std::sqrt(dx * dx + dy * dy));
            const double level =
                3.0 + 9.0 * glow + dither(x, y) / 16.0 + (pixel_hash(x, y) % 13 == 0 ? -1 : 0);
            c.set(x, y, static_cast<std::uint8_t>(FELT_DARK + std::clamp(int(level), 0, 14)));
        }
    }
}

// Paints on cloth only.
void floor_paint(Canvas& c, Rect box, const std::function<bool(int, int)>& covered,
                 const std::function<std::uint8_t(int, int)>& colour) {
    artgen::paint_on(c, box, is_cloth, covered, colour);
}

// Paints on wall pixels only (the colour must itself be a wall colour).
void wall_paint(Canvas& c, Rect box, const std::function<bool(int, int)>& covered,
                std::uint8_t colour) {
    artgen::paint_on(c, box, is_wall, covered, [colour](int, int) { return colour; });
}

// Text painted on cloth only, so lettering never opens a rail.
void floor_text(Canvas& c, const std::string& text, int x, int y, const artgen::Bytes& font5,
                std::uint8_t colour, int pitch = 6) {
    Canvas mask(PICTURE_WIDTH, PICTURE_HEIGHT, 0);
    artgen::paint_text(mask, text, x, y, font5, 1, pitch);
    c.paint(
        x - 1, y - 1, x + pitch * int(text.size()) + 1, y + 6,
        [&](int px, int py) {
            return mask.inside(px, py) && mask.at(px, py) != 0 && !is_wall(c.at(px, py)) &&
                   !is_bumper(c.at(px, py));
        },
        [colour](int, int) { return colour; });
}

// The cloth's markings: the head string across the upper playfield, the foot spot and the
// diamond sights set into the rails.
void paint_cloth(Canvas& c) {
    floor_paint(
        c, {5, 230, 293, 232}, [](int x, int y) { return y == 231 && x % 4 != 3; },
        [](int, int) { return static_cast<std::uint8_t>(CHALK); });
    floor_paint(
        c, {60, 86, 290, 300}, [](int x, int y) { return std::hypot(x - 150.0, y - 258.0) <= 2.2; },
        [](int, int) { return static_cast<std::uint8_t>(CHALK + 2); });
    // Lane floors a bluer green.
    floor_paint(
        c, {5, 34, 313, 300},
        [](int x, int y) { return x <= 24 || x >= 296 || (y <= 86 && y >= 56) || y < 56; },
        [](int x, int y) { return static_cast<std::uint8_t>(LANE_FELT + (dither(x, y) > 9)); });
}

// Mother-of-pearl diamonds set into the outer rails at even spacing.
void paint_diamonds(Canvas& c) {
    auto diamond = [&](Point p) {
        wall_paint(
            c, {int(p.x) - 3, int(p.y) - 3, int(p.x) + 3, int(p.y) + 3},
            [p](int x, int y) { return std::abs(x - p.x) + std::abs(y - p.y) <= 2.1; },
            WALL_DARK + 8);
    };
    for (int y = 110; y <= 290; y += 45) {
        diamond({2, double(y)});
        diamond({317, double(y) - 60});
    }
    for (int x = 70; x <= 250; x += 45) {
        diamond({double(x), 18});
    }
}

// A round insert with a dark rim.
void paint_insert(Canvas& c, Point centre, double rx, double ry, std::uint8_t fill) {
    floor_paint(
        c,
        {int(centre.x - rx - 2), int(centre.y - ry - 2), int(centre.x + rx + 2),
         int(centre.y + ry + 2)},
        [&](int x, int y) {
            return std::pow((x - centre.x) / (rx + 1.0), 2) +
                       std::pow((y - centre.y) / (ry + 1.0), 2) <=
                   1.0;
        },
        [&](int x, int y) {
            const bool inner =
                std::pow((x - centre.x) / rx, 2) + std::pow((y - centre.y) / ry, 2) <= 1.0;
            if (!inner) {
                return INSERT_RIM;
            }
            const double d =
                std::hypot(x - (centre.x - rx / 3), y - (centre.y - ry / 3)) / std::max(rx, ry);
            return static_cast<std::uint8_t>(fill + std::clamp(int(6 - 5 * d), 0, 7));
        });
}

// An arrow insert pointing in direction `angle` (degrees, 0 = right, -90 = up).
void paint_arrow(Canvas& c, Point centre, double size, double angle) {
    const double a = angle * 3.14159265358979 / 180.0;
    const Point u{std::cos(a), std::sin(a)};
    const Point n{-u.y, u.x};
    auto at = [&](double along, double across) {
        return Point{centre.x + u.x * along + n.x * across, centre.y + u.y * along + n.y * across};
    };
    const std::vector<Point> outline{at(size, 0),
                                     at(0, size * 0.8),
                                     at(0, size * 0.35),
                                     at(-size, size * 0.35),
                                     at(-size, -size * 0.35),
                                     at(0, -size * 0.35),
                                     at(0, -size * 0.8)};
    const int r = int(size) + 2;
    floor_paint(
        c, {int(centre.x) - r, int(centre.y) - r, int(centre.x) + r, int(centre.y) + r},
        [&](int x, int y) { return artgen::point_in_polygon(outline, x, y); },
        [&](int x, int y) {
            // The rim: pixels next to the outside of the shape.
            for (const auto& d : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
                if (!artgen::point_in_polygon(outline, x + d.x, y + d.y)) {
                    return static_cast<std::uint8_t>(ARROW_UNLIT + 1);
                }
            }
            return ARROW_UNLIT;
        });
}

void paint_inserts(Canvas& c, const artgen::Bytes& font5) {
    auto place = [](int lamp) { return rect_of(LAMP_PLACES[lamp - 1]); };
    auto centre = [&](int lamp) {
        const Rect r = place(lamp);
        return Point{(r.x0 + r.x1) / 2.0, (r.y0 + r.y1) / 2.0};
    };
    // Top lanes: small bars under each lane's rollover.
    for (int lamp = LAMP_TOP_LANE_1; lamp <= LAMP_TOP_LANE_4; ++lamp) {
        paint_insert(c, centre(lamp), 4.5, 1.8, PLASTIC);
    }
    // Bumper values 100..400.
    const char* values[4] = {"100", "200", "300", "400"};
    for (int i = 0; i < 4; ++i) {
        const int lamp = LAMP_BUMPER_VALUE_100 + i;
        const Rect r = place(lamp);
        paint_insert(c, centre(lamp), (r.x1 - r.x0) / 2.0 - 1, (r.y1 - r.y0) / 2.0 - 1, PLASTIC);
        floor_text(c, values[i], int(centre(lamp).x) - 7, int(centre(lamp).y) - 2, font5,
                   INSERT_RIM, 5);
    }
    // Award arrows, pointing along their shots, with their letters.
    struct AwardArrow {
        int lamp;
        double angle;
        const char* letter;
    };
    const AwardArrow arrows[6] = {{LAMP_AWARD_A, -90, "A"}, {LAMP_AWARD_F, -90, "F"},
                                  {LAMP_AWARD_E, -80, "E"}, {LAMP_AWARD_C, -90, "C"},
                                  {LAMP_AWARD_B, -90, "B"}, {LAMP_AWARD_D, -90, "D"}};
    for (const AwardArrow& arrow : arrows) {
        const Rect r = place(arrow.lamp);
        Point p = centre(arrow.lamp);
        if (arrow.lamp == LAMP_AWARD_D) {
            p.x += 3;  // clear of the outer rail
        }
        const double size = std::min(r.x1 - r.x0, r.y1 - r.y0) / 2.0 - 0.5;
        paint_arrow(c, p, size, arrow.angle);
        if (r.y1 - r.y0 >= 14) {
            floor_text(c, arrow.letter, int(p.x) - 2, int(p.y), font5, INSERT_RIM);
        }
    }
    // Max lanes: round inserts under each rollover.
    for (int lamp = LAMP_MAX_LANE_1; lamp <= LAMP_MAX_LANE_3; ++lamp) {
        const Point p = centre(lamp);
        paint_insert(c, {p.x + (lamp == LAMP_MAX_LANE_3 ? -3 : 0), p.y + 2}, 4, 4, PLASTIC);
    }
    // Targets: an insert in front of each target.
    for (int lamp = LAMP_BANK4_TARGET_1; lamp <= LAMP_BANK4_TARGET_4; ++lamp) {
        const Rect r = place(lamp);
        paint_insert(c, {(r.x0 + r.x1) / 2.0, r.y1 - 2.5}, 2.5, 2, PLASTIC);
    }
    // Shoot again: a long oval between the flippers.
    paint_insert(c, {149.5, 385}, 12, 5, PLASTIC);
    floor_text(c, "AGAIN", 137, 383, font5, INSERT_RIM, 5);
    // Bonus count: billiard balls 1..9 up the centre.
    for (int i = 0; i < 9; ++i) {
        const Point p = centre(LAMP_BONUS_COUNT_1 + i);
        paint_insert(c, p, 7, 7, PLASTIC);
        floor_paint(
            c, {int(p.x) - 4, int(p.y) - 4, int(p.x) + 4, int(p.y) + 4},
            [p](int x, int y) { return std::hypot(x - p.x, y - p.y) <= 3.6; },
            [](int, int) { return static_cast<std::uint8_t>(IVORY + 3); });
        floor_text(c, std::string(1, char('1' + i)), int(p.x) - 2, int(p.y) - 2, font5, INSERT_RIM);
    }
    // Bonus multipliers.
    const char* multipliers[4] = {"2X", "3X", "4X", "5X"};
    for (int i = 0; i < 4; ++i) {
        const Rect r = place(LAMP_MULTIPLIER_2X + i);
        paint_insert(c, centre(LAMP_MULTIPLIER_2X + i), (r.x1 - r.x0) / 2.0 - 0.5, 3, PLASTIC);
        floor_text(c, multipliers[i], int(centre(LAMP_MULTIPLIER_2X + i).x) - 5, r.y0 + 2, font5,
                   INSERT_RIM);
    }
    // The outlane gate: an arrow down the slope towards the shooter lane.
    paint_arrow(c, {286, 299}, 6, 45);
}

// The ladder balls' value labels, in the colours the lamp engine lights.
void paint_ladder_labels(Canvas& c, const artgen::Bytes& font5) {
    for (int i = 0; i < 7; ++i) {
        const Box& b = LADDER_LABELS[i];
        const auto colour = static_cast<std::uint8_t>(LABEL_FIRST + i);
        const std::string text = std::to_string((i + 1) * 1000);
        Canvas label(PICTURE_WIDTH, PICTURE_HEIGHT, 0);
        if (b.x1 - b.x0 < b.y1 - b.y0) {
            artgen::paint_text(label, text, b.x0 + 1, b.y1 - 2, font5, 1, 9,
                               artgen::TextTurn::Upright);
        } else {
            artgen::paint_text(label, text, b.x0 + (b.x1 - b.x0 - 22) / 2, b.y0 + 2, font5, 1);
        }
        // A dark plate under the figures, then the figures; both only on floor and inside the
        // label's rectangle.
        floor_paint(
            c, {b.x0, b.y0, b.x1, b.y1},
            [&](int x, int y) {
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (label.inside(x + dx, y + dy) && label.at(x + dx, y + dy) != 0) {
                            return true;
                        }
                    }
                }
                return false;
            },
            [&](int x, int y) { return label.at(x, y) != 0 ? colour : INSERT_RIM; });
    }
}

// The kickout hole: a leather pocket under the block, where the held ball sits.
void paint_pocket(Canvas& c) {
    const Point centre{KICKOUT_HOLD.x + 7.0, KICKOUT_HOLD.y + 7.0};
    floor_paint(
        c, {40, 212, 72, 245},
        [&](int x, int y) { return std::hypot(x - centre.x, y - centre.y) <= 10; },
        [&](int x, int y) {
            return static_cast<std::uint8_t>(
                POCKET + (std::hypot(x - centre.x, y - centre.y) > 8.5 ? 1 : 0));
        });
}

void paint_bumpers(Canvas& c) {
    static constexpr std::uint8_t BALL_OF[3] = {1, 2, 3};  // yellow, blue and red caps
    for (int i = 0; i < 3; ++i) {
        const Bumper& b = BUMPERS[i];
        // The cap inside the solid ring: a billiard ball, lit from the upper left, with a white
        // spot.
        const Point p = b.centre;
        const double cap = b.radius - 5.5;
        const auto ball = static_cast<std::uint8_t>(BALL_COLOURS + 2 * BALL_OF[i]);
        c.paint(
            int(p.x - cap) - 1, int(p.y - cap) - 1, int(p.x + cap) + 1, int(p.y + cap) + 1,
            [&](int x, int y) { return std::hypot(x - p.x, y - p.y) <= cap; },
            [&](int x, int y) {
                if (std::hypot(x - p.x, y - p.y) <= cap * 0.42) {
                    return static_cast<std::uint8_t>(IVORY + 3);
                }
                const double d = std::hypot(x - (p.x - 2), y - (p.y - 2)) / cap;
                return static_cast<std::uint8_t>(ball + (d < 0.7 ? 1 : 0));
            });
    }
    // The caps are not bumper colours: they are inside the ring, out of the ball's reach, and
    // count as floor for the physics; a ring at least four pixels wide stays around them.
}

void paint_sling_faces(Canvas& c) {
    for (const LineRow& face : SLING_FACES) {
        c.paint(
            int(std::min(face.a.x, face.b.x)) - 4, int(std::min(face.a.y, face.b.y)) - 4,
            int(std::max(face.a.x, face.b.x)) + 4, int(std::max(face.a.y, face.b.y)) + 4,
            [&](int x, int y) {
                return is_wall(c.at(x, y)) &&
                       artgen::distance_to_segment({double(x), double(y)}, face.a, face.b) <=
                           face.width / 2;
            },
            [](int, int) { return static_cast<std::uint8_t>(SLINGSHOTS); });
    }
}

// Target plates: the rail face behind each mark of the banks in the lightest wood.
void paint_target_plates(Canvas& c) {
    for (const MarkPixel& m : MARK_PIXELS) {
        if (m.colour < BANK7_TARGET_1 || m.colour > BANK2_UPPER_TARGET) {
            continue;
        }
        wall_paint(
            c, {m.x - 5, m.y - 5, m.x + 5, m.y + 5},
            [&](int x, int y) { return std::hypot(x - m.x, y - m.y) <= 4.5; }, WALL_DARK + 8);
    }
}

bool solid_class(std::uint8_t c) {
    return is_wall(c) || is_bumper(c);
}

// Solid pixels that no 4x4 square of solid holds (a polygon's sharp tip, a disc's extreme pixel)
// become floor, so every wall is at least four pixels thick and cannot be tunnelled.
void remove_thin_solids(Canvas& c) {
    artgen::remove_thin_solids(c, {.is_solid = solid_class, .floor = FELT_DARK + 6});
}

// The outlane gate: the diagonal (16 entries of two pixels, (283,304) down to (298,319)) and the
// post (25 entries, x 297..298, lines 295..319), painted closed, as the program starts: the post
// a wall, the diagonal floor.
void paint_gate(Canvas& c, std::vector<artgen::PixelXY>& diagonal,
                std::vector<artgen::PixelXY>& post) {
    // The diagonal runs from x 283 down to x 295 over its sixteen lines, so that no pixel of it
    // lies on the post at x 297..298.
    const int last_x = OUTLANE_POST_AREA.x0 - OUTLANE_GATE_PIXELS_PER_ENTRY;
    for (int i = 0; i < OUTLANE_DIAGONAL_ENTRIES; ++i) {
        const int x = OUTLANE_DIAGONAL_AREA.x0 + (i * (last_x - OUTLANE_DIAGONAL_AREA.x0) +
                                                  (OUTLANE_DIAGONAL_ENTRIES - 1) / 2) /
                                                     (OUTLANE_DIAGONAL_ENTRIES - 1);
        const artgen::PixelXY entry{x, OUTLANE_DIAGONAL_AREA.y0 + i};
        diagonal.push_back(entry);
        c.set(entry.x, entry.y, OUTLANE_GATE_FREE_COLOUR);
        c.set(entry.x + 1, entry.y, OUTLANE_GATE_FREE_COLOUR);
    }
    for (int i = 0; i < OUTLANE_POST_ENTRIES; ++i) {
        const artgen::PixelXY entry{OUTLANE_POST_AREA.x0, OUTLANE_POST_AREA.y0 + i};
        post.push_back(entry);
        c.set(entry.x, entry.y, OUTLANE_GATE_WALL_COLOUR);
        c.set(entry.x + 1, entry.y, OUTLANE_GATE_WALL_COLOUR);
    }
}

void paint_marks(Canvas& c) {
    for (const MarkPixel& m : MARK_PIXELS) {
        c.set(m.x, m.y, m.colour);
    }
}

// The floor round the flippers' sweep is the darkest cloth, the colour of the hidden palette
// flippers, so the sweep does not stand out.
void paint_flipper_pits(Canvas& c) {
    const artgen::Flipper flippers[2] = {left_flipper(), right_flipper()};
    artgen::paint_flipper_pits(c, flippers,
                               {.box = {70, 345, 231, 399},
                                .on = is_floor,
                                .solid_px = 2,
                                .fade_px = 8,
                                .fade_slope = 2.6,
                                .colour = FELT_DARK});
}

// The shooter lane: plain lane cloth, with chevrons.
void paint_shooter_lane(Canvas& c) {
    for (int y = 250; y <= 330; y += 16) {
        paint_arrow(c, {305, double(y)}, 4, -90);
    }
}

// The title, carved darker into the apron under the right inlane.
void paint_title(Canvas& c, const artgen::Bytes& font5) {
    Canvas text(PICTURE_WIDTH, PICTURE_HEIGHT, 0);
    artgen::paint_text(text, "CUE", 234, 378, font5, 1);
    artgen::paint_text(text, "BALL", 36, 378, font5, 1);
    wall_paint(
        c, {30, 370, 270, 390}, [&](int x, int y) { return text.at(x, y) != 0; }, WALL_DARK + 1);
}

}  // namespace

std::vector<LampArt> lamp_art() {
    std::vector<LampArt> lamps;
    for (int n = 1; n <= IMAGE_LAMP_COUNT; ++n) {
        LampLook look = LampLook::Insert;
        if ((n >= LAMP_BANK7_TARGET_1 && n <= LAMP_BANK7_TARGET_7) ||
            n == LAMP_BANK2_UPPER_TARGET || n == LAMP_BANK2_LOWER_TARGET) {
            look = LampLook::Face;
        } else if (n >= LAMP_UPPER_LEFT_BUMPER) {
            look = LampLook::Bumper;
        } else if (n == LAMP_LEFT_SLINGSHOT || n == LAMP_RIGHT_SLINGSHOT) {
            look = LampLook::Sling;
        } else if (n >= LAMP_BONUS_COUNT_1 && n <= LAMP_BONUS_COUNT_9) {
            look = LampLook::Balls;
        }
        const Rect listed = rect_of(LAMP_PLACES[n - 1]);
        Rect image = listed;
        for (const NarrowLamp& narrow : NARROW_LAMPS) {
            if (narrow.lamp == n) {
                image.x1 = image.x0 + narrow.width - 1;
            }
        }
        lamps.push_back({n, listed, image, look});
    }
    return lamps;
}

artgen::Flipper left_flipper() {
    return artgen::lower_flipper({91, 368}, 41.5);
}

artgen::Flipper right_flipper() {
    return artgen::mirrored_flipper(left_flipper(), 209);
}

BilliardsLayout draw_billiards_table(const artgen::Bytes& font5) {
    BilliardsLayout layout;
    Canvas& c = layout.picture;
    c = Canvas(PICTURE_WIDTH, PICTURE_HEIGHT, WALL);
    carve(c);
    build_walls(c);
    for (const Bumper& b : BUMPERS) {
        c.disc(b.centre, b.radius, b.colour);
    }
    remove_thin_solids(c);
    shade_walls(c);
    shade_floor(c);
    paint_cloth(c);
    paint_diamonds(c);
    paint_flipper_pits(c);
    paint_shooter_lane(c);
    paint_pocket(c);
    paint_inserts(c, font5);
    paint_ladder_labels(c, font5);
    paint_bumpers(c);
    paint_sling_faces(c);
    paint_target_plates(c);
    paint_title(c, font5);
    paint_gate(c, layout.outlane_diagonal, layout.outlane_post);
    paint_marks(c);
    layout.clean_plate = c;
    artgen::paint_palette_flippers(c, left_flipper(), right_flipper());
    layout.lamps = lamp_art();
    return layout;
}

}  // namespace tables::billiards::art
