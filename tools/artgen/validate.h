#pragma once
// The checks the build runs on a table's generated data; any finding fails the build. They cover
// what the engine relies on: marks where the rules expect them, flipper and gate areas clear,
// lamp images the video routines can draw, a clear shooter lane and walls a ball cannot tunnel
// through. Everything table-specific comes in a TableChecks description, most of it derived from
// the table's engine configuration (tools/artgen/from_config.h).

#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/flipper.h"
#include "tools/artgen/png.h"
#include "tools/artgen/ramp.h"

namespace artgen {

struct Rect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;  // inclusive
    int y1 = 0;  // inclusive
    bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    bool overlaps(const Rect& o) const {
        return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
    }
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

// A trigger colour and where its pixels must be: each area holds at least one pixel of it and
// no pixel of it lies outside the areas.
struct MarkPlacement {
    std::uint8_t colour;
    std::vector<Rect> areas;
};

// The flipper art every table paints (removed from the collision picture at start-up) and the
// floor colour that replaces it.
inline constexpr std::uint8_t FLIPPER_ART_FIRST = 0xD3;
inline constexpr std::uint8_t FLIPPER_ART_LAST = 0xE6;
inline constexpr std::uint8_t COLLISION_FLOOR = 0x2A;

// How the engine sorts a table's colours (see from_config.h for the values of a table).
struct ColourClasses {
    // Playfield level: solid_min..solid_max and the extra colours (a bumper colour outside the
    // range) are solid; the flipper art inside the range is floor once the program runs.
    std::uint8_t solid_min = 0;
    std::uint8_t solid_max = 0;
    std::uint8_t bumper_max = 0;  // solid_min..bumper_max are bumper colours
    std::vector<std::uint8_t> extra_solid;
    // Raised level: raised_solid_min..raised_solid_max and the extra colours are solid.
    std::uint8_t raised_solid_min = 0;
    std::uint8_t raised_solid_max = 0;
    std::vector<std::uint8_t> extra_raised_solid;
    // Ball composition: the playfield ignores colours up to ball_ignore_max, draws the band
    // above it up to ball_overlay_max over the ball, and reports colours above ball_overlay_max
    // (above raised_ball_max on the raised level) as trigger candidates.
    std::uint8_t ball_ignore_max = 0;
    std::uint8_t ball_overlay_max = 0;
    std::uint8_t raised_ball_max = 0;
    // Colours the picture must not hold at all (colours the program flashes or rewrites).
    std::vector<std::uint8_t> forbidden;

    static bool flipper_art(std::uint8_t c) {
        return c >= FLIPPER_ART_FIRST && c <= FLIPPER_ART_LAST;
    }
    bool playfield_solid(std::uint8_t c) const;
    bool raised_solid(std::uint8_t c) const;
    bool is_forbidden(std::uint8_t c) const;
};

// A gate that rewrites pixels of the collision picture.
enum class GateKind {
    None,
    Shift,     // every pixel moves by +shift to close and -shift to open
    Absolute,  // every pixel becomes closed_colour or open_colour
    Swap,      // two lists: one becomes the wall while the other becomes free, and back
};

struct GateList {
    // The first pixel of each entry; an entry covers pixels_per_entry pixels to the right.
    std::vector<PixelXY> entries;
    int expected_entries = 0;
    Rect area;
};

struct GateCheck {
    GateKind kind = GateKind::None;
    int pixels_per_entry = 1;
    GateList list;
    GateList other;                  // Swap only: the list that takes the opposite colours
    std::uint8_t shift = 0;          // Shift
    std::uint8_t closed_colour = 0;  // Absolute: closed; Swap: the wall colour
    std::uint8_t open_colour = 0;    // Absolute: open; Swap: the free colour
};

// Every pixel a gate list writes.
std::vector<PixelXY> gate_pixels(const GateList& list, int pixels_per_entry);

// An image lamp: the place and size the rules list for it, and the rectangle of its image, which
// keeps the place but may be smaller (to stay clear of flipper frames and of other lamps).
struct LampCheck {
    int number = 0;
    Rect listed;
    Rect image;
};

// A ball position (top-left of the 15x14 box) that must be free floor. It may cover marks only
// where the rules mean it to, and then says why (a kickout hole that holds the ball on its own
// marks).
struct BallSpot {
    PixelXY at;
    std::vector<std::uint8_t> marks_covered;
    std::string reason;
};

// A bumper: the solid ring the ball meets, between `radius` - 4 and `radius` - 1.5 pixels from
// its centre, holds its colour (the cap inside and the rim's outermost pixels are art).
struct BumperCheck {
    std::string name;
    std::uint8_t colour = 0;
    Point centre;
    double radius = 0;
};

// A ramp and the points that must lie on it, between or under its rails: the marks that raise
// and lower the ball and the triggers its rules read on the raised level.
struct RampCheck {
    std::string name;
    std::vector<RampTrack> tracks;
    std::vector<PixelXY> on_ramp;
};

struct TableChecks {
    ColourClasses classes;
    std::vector<MarkPlacement> marks;
    // Colours of the trigger range that the rules act on: all must be placed by `marks`.
    std::vector<std::uint8_t> rule_colours;
    // Marks that belong to the raised level: buried this deep in playfield-solid pixels.
    std::vector<std::uint8_t> raised_marks;
    int raised_mark_depth = 4;
    // Every outline pixel of every flipper position (extra flippers included), absolute picture
    // coordinates, and the boxes the outlines and the flipper art must stay in.
    std::vector<std::vector<PixelXY>> flipper_outlines;
    std::vector<Rect> flipper_boxes;
    std::vector<GateCheck> gates;
    // Image lamps and the rectangles their images must avoid (flipper frames, plunger strip).
    std::vector<LampCheck> lamps;
    std::vector<Rect> forbidden_lamp_rects;
    std::vector<BallSpot> ball_spots;
    std::vector<BumperCheck> bumpers;
    std::vector<RampCheck> ramps;
    // The shooter lane: the resting ball, the line of the wall under it, and a box the ball must
    // be able to reach from the rest position (the lane's exit into the playfield).
    PixelXY lane_rest{0, 0};
    int lane_wall_line = 0;
    Rect lane_exit;
    // Walls must be at least this many pixels thick.
    int min_wall_thickness = 4;
};

// Returns the findings, empty when the picture passes.
std::vector<std::string> validate_table(const Canvas& picture, const TableChecks& checks);

// The contrast between two colours (8-bit sRGB components) as the ratio of their relative
// luminances, each plus 0.05: 1 for equal colours, 21 for black on white.
double contrast_ratio(const std::uint8_t* first, const std::uint8_t* second);
// The least contrast a text on the panel must have with what lies behind it.
inline constexpr double PANEL_TEXT_CONTRAST = 4.5;
// Checks every text the engine draws on the status panel against what lies behind it in the
// table's palette: the status line's ball and player texts and the lit segments of the score
// digits on the panel's background, the lit segments against the unlit ones, and the pause
// banner's text on its fill. Returns the findings, empty when every text stands out.
std::vector<std::string> check_panel_colours(const Palette& palette);

// Whether a 15x14 ball box at (x, y) touches nothing solid on the playfield level.
bool ball_box_free(const Canvas& picture, const ColourClasses& classes, int x, int y);

}  // namespace artgen
