#pragma once
// The space table's trigger marks as rows: where the rules look for each one and what the layout
// paints there. The layout paints these rows, and the generator's checks and the data test read
// the same rows. Engine-free, like names.h.

#include <cstdint>

#include "tables/space/names.h"

namespace tables::space::art {

enum class MarkPaint : std::uint8_t {
    Pixel,        // the single pixel `from`
    Line,         // every pixel from `from` to `to`
    DottedLine,   // every second pixel from `from` to `to`
    StationHole,  // the pixels within 2.6 of `from`, 21 of them
};

struct MarkRow {
    std::uint8_t colour;
    // Where the rules look for the mark: every pixel of the colour lies in one of its rows'
    // places, and each place holds some.
    Box place;
    Place from;
    Place to;
    MarkPaint paint;
    const char* reason;
};

constexpr MarkRow pixel_mark(std::uint8_t colour, Place at, const char* reason) {
    return {colour, {at.x, at.y, at.x, at.y}, at, at, MarkPaint::Pixel, reason};
}

// Ramp entrances: a line across the rocket loop's mouth and a dotted one across the right ramp's.
// Each exit line lies below its entrance, more than a ball's height down the rocket mouth and
// twelve lines down the right one (a ball moves at most twelve lines a frame), so a ball rolling
// back down a mouth is lowered after the last entrance pixel it covers. The invading fleet's mark
// in the right mouth, seven lines under the entrance, would block the entrance for its cooldown
// whenever a ball coming up covered it first; a second exit line just above the mark is met
// first instead (a playfield ball's exit only sets cooldown 1), so only a ball whose top lands
// exactly on the mark's line collects the fleet on its way up.
inline constexpr MarkRow MARK_ROWS[] = {
    pixel_mark(INVADING_FLEET, {207, 117}, "invading fleet, between the ramps' mouths"),
    pixel_mark(RIGHT_FLEET_TARGET, {252, 320}, "right fleet target"),
    pixel_mark(LEFT_FLEET_TARGET, {36, 315}, "left fleet target"),
    pixel_mark(LEFT_WARP_HOLE, {42, 382}, "left warp hole"),
    pixel_mark(RIGHT_WARP_HOLE, {248, 382}, "right warp hole"),
    {RAMP_ENTRANCE,
     {119, 23, 151, 84},
     {126, 66},
     {146, 66},
     MarkPaint::Line,
     "rocket loop entrance, across its mouth"},
    {RAMP_ENTRANCE,
     {199, 110, 221, 123},
     {199, 110},
     {215, 110},
     MarkPaint::DottedLine,
     "right ramp entrance, across its mouth"},
    {RAMP_EXIT,
     {116, 44, 152, 102},
     {126, 94},
     {146, 94},
     MarkPaint::Line,
     "rocket loop exit, below its entrance"},
    {RAMP_EXIT,
     {207, 89, 264, 122},
     {207, 122},
     {216, 122},
     MarkPaint::Line,
     "right ramp exit, below its entrance"},
    {RAMP_EXIT,
     {207, 89, 264, 122},
     {207, 116},
     {216, 116},
     MarkPaint::Line,
     "right ramp exit, between the entrance and the invading fleet"},
    {RAMP_EXIT,
     {85, 117, 119, 124},
     {92, 120},
     {106, 120},
     MarkPaint::Line,
     "ramp exit on the open floor"},
    pixel_mark(RAMP_EXIT, RAMP_EXIT_STOPS[0],
               "ramp exit stop 1: a ball leaving the ramp level here stops on it"),
    pixel_mark(RAMP_EXIT, RAMP_EXIT_STOPS[1],
               "ramp exit stop 2: a ball leaving the ramp level here stops on it"),
    pixel_mark(RAMP_EXIT, RAMP_EXIT_STOPS[2],
               "ramp exit stop 3: a ball leaving the ramp level here stops on it"),
    pixel_mark(WORM_HOLE, {201, 17}, "worm hole"),
    {BANK_TARGET_1, {167, 98, 176, 98}, {167, 98}, {176, 98}, MarkPaint::Line, "bank target 1"},
    {BANK_TARGET_1 + 1, {68, 140, 72, 149}, {68, 140}, {72, 149}, MarkPaint::Line, "bank target 2"},
    {BANK_TARGET_1 + 2, {77, 157, 81, 165}, {77, 157}, {81, 165}, MarkPaint::Line, "bank target 3"},
    {BANK_TARGET_4,
     {307, 184, 307, 195},
     {307, 184},
     {307, 195},
     MarkPaint::Line,
     "bank target 4, on the right wall"},
    pixel_mark(RIGHT_RAMP_TOP, {272, 12}, "right ramp's award, buried under the ramp"),
    pixel_mark(ROCKET_LOOP_TOP, {36, 18}, "rocket loop top, buried under the loop's turn"),
    pixel_mark(ROCKET_LOOP_TOP, {39, 22}, "rocket loop top, buried under the loop's turn"),
    pixel_mark(ROCKET_LOOP_TOP, {33, 27}, "rocket loop top, buried under the loop's turn"),
    pixel_mark(ASTEROID_BELT, {30, 142}, "asteroid belt"),
    pixel_mark(ASTEROID_BELT, {37, 143}, "asteroid belt"),
    pixel_mark(SATELLITE_LANE, {16, 220}, "satellite lane"),
    pixel_mark(SATELLITE_LANE, {25, 220}, "satellite lane"),
    pixel_mark(SATELLITE_LANE, {13, 227}, "satellite lane"),
    pixel_mark(ROCKET_LAUNCH_LANE, {18, 111}, "rocket launch lane"),
    {SPACE_STATION,
     {279, 131, 290, 140},
     {285, 136},
     {285, 136},
     MarkPaint::StationHole,
     "the space station's hole"},
};

}  // namespace tables::space::art
