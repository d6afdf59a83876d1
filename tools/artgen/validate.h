#pragma once
// The checks the build runs on a table's generated data; any finding fails the build. They cover
// what the engine relies on: marks where the rules expect them, flipper and gate areas clear,
// lamp rectangles the video routines can draw, a clear shooter lane and walls a ball cannot
// tunnel through.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/flipper.h"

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
};

// A trigger colour and where its pixels must be: each area holds at least one pixel of it and
// no pixel of it lies outside the areas.
struct MarkPlacement {
    std::uint8_t colour;
    std::vector<Rect> areas;
};

struct ColourClasses {
    std::uint8_t solid_min = 0xCF;
    std::uint8_t solid_max = 0xEF;
    std::uint8_t wall_min = 0xE7;
    std::uint8_t raised_solid_min = 0xC3;
    std::uint8_t raised_solid_max = 0xC6;
    std::uint8_t flipper_art_min = 0xD3;
    std::uint8_t flipper_art_max = 0xE6;
    std::uint8_t floor = 0x2A;
    std::uint8_t message_colour = 0xFF;
    bool playfield_solid(std::uint8_t c) const {
        return c >= solid_min && c <= solid_max && !(c >= flipper_art_min && c <= flipper_art_max);
    }
    bool raised_solid(std::uint8_t c) const {
        return c >= raised_solid_min && c <= raised_solid_max;
    }
};

struct TableChecks {
    std::vector<MarkPlacement> marks;
    // Colours of the trigger range that the rules act on: all must be placed by `marks`.
    std::vector<std::uint8_t> trigger_colours;
    // Marks that belong to the raised level: buried this deep in playfield-solid pixels.
    std::vector<std::uint8_t> raised_marks;
    int raised_mark_depth = 4;
    // Every outline pixel of every flipper position, absolute picture coordinates.
    std::vector<std::vector<PixelXY>> flipper_outlines;
    std::vector<Rect> flipper_boxes;
    // Gate pixels (absolute), the colours allowed under them and the shift that closes them.
    std::vector<PixelXY> gate_pixels;
    int gate_shift = 0;
    Rect gate_area;
    // Lamp image rectangles (lamps with real images) and the rectangles they must avoid.
    std::vector<Rect> lamp_rects;
    std::vector<Rect> forbidden_lamp_rects;
    // Ball positions (top-left of the 15x14 box) that must be free floor without marks.
    std::vector<PixelXY> free_ball_spots;
    // The shooter lane: the resting ball, the line of the wall under it, and a box the ball must
    // be able to reach from the rest position (the lane's exit into the playfield).
    PixelXY lane_rest;
    int lane_wall_line = 0;
    Rect lane_exit;
    // Pixels the walls must have thickness checked in (walls at least this many pixels).
    int min_wall_thickness = 4;
};

// Returns the findings, empty when the picture passes.
std::vector<std::string> validate_table(const Canvas& picture, const ColourClasses& classes,
                                        const TableChecks& checks);

// Whether a 15x14 ball box at (x, y) touches nothing solid on the playfield level.
bool ball_box_free(const Canvas& picture, const ColourClasses& classes, int x, int y);

}  // namespace artgen
