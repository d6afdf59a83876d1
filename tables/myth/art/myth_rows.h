#pragma once
// The Greek-myth table's image lamps and ramps as rows, beside its marks (MARKS in names.h): the
// layout paints these rows, and the generator's checks and the data test read the same rows.

#include "tables/myth/names.h"
#include "tools/artgen/ramp.h"
#include "tools/artgen/table_art.h"

namespace tables::myth::art {

using artgen::Point;
using artgen::TrackRow;

// An image lamp at the place the rules list: its rectangle is its image (x and width multiples
// of 4), and its look says how the insert under it is painted and lit.
struct LampRow {
    int number;
    artgen::Rect rect;
    artgen::LampLook look;
};

inline constexpr LampRow LAMP_ROWS[] = {
    {1, {40, 98, 47, 103}, artgen::LampLook::Glow},
    {2, {48, 98, 55, 101}, artgen::LampLook::Glow},
    {3, {224, 158, 231, 165}, artgen::LampLook::Glow},
    {4, {236, 168, 243, 175}, artgen::LampLook::Glow},
    {5, {180, 276, 191, 285}, artgen::LampLook::Arrow},
    {6, {200, 260, 211, 269}, artgen::LampLook::Arrow},
    {7, {208, 244, 219, 253}, artgen::LampLook::Arrow},
    {8, {216, 228, 227, 237}, artgen::LampLook::Arrow},
    {9, {216, 212, 227, 221}, artgen::LampLook::Arrow},
    {10, {40, 374, 51, 381}, artgen::LampLook::Glow},
    {11, {248, 371, 259, 378}, artgen::LampLook::Glow},
    {12, {36, 303, 47, 308}, artgen::LampLook::Glow},
    {13, {244, 290, 255, 295}, artgen::LampLook::Glow},
    {14, {12, 287, 23, 294}, artgen::LampLook::Glow},
    {15, {272, 278, 283, 285}, artgen::LampLook::Glow},
    {16, {68, 292, 91, 327}, artgen::LampLook::Wall},
    {17, {200, 291, 223, 328}, artgen::LampLook::Wall},
    {18, {8, 16, 15, 23}, artgen::LampLook::Glow},
    {19, {60, 71, 71, 78}, artgen::LampLook::Glow},
    {20, {220, 89, 231, 96}, artgen::LampLook::Glow},
    {21, {144, 125, 167, 130}, artgen::LampLook::Plastic},
    {22, {144, 132, 167, 136}, artgen::LampLook::Plastic},
    {23, {144, 138, 167, 143}, artgen::LampLook::Plastic},
    {24, {56, 184, 63, 191}, artgen::LampLook::Glow},
    {25, {60, 194, 67, 201}, artgen::LampLook::Glow},
    {26, {64, 204, 71, 211}, artgen::LampLook::Glow},
    {27, {68, 215, 79, 222}, artgen::LampLook::Glow},
    {28, {172, 97, 183, 104}, artgen::LampLook::Glow},
    {29, {248, 98, 259, 105}, artgen::LampLook::Glow},
    {30, {268, 144, 279, 151}, artgen::LampLook::Glow},
    {31, {256, 167, 267, 174}, artgen::LampLook::Glow},
    {32, {88, 20, 103, 27}, artgen::LampLook::Arrow},
    {33, {172, 49, 183, 56}, artgen::LampLook::Glow},
    {34, {208, 173, 219, 180}, artgen::LampLook::Glow},
    {35, {40, 237, 51, 244}, artgen::LampLook::Glow},
    {36, {136, 375, 159, 382}, artgen::LampLook::Plastic},
};

// A ramp: its tracks, painted as one set with the other ramps' so that where two tracks join the
// rails open between them, and the marks that lie on it (MARKS rows: the funnel that raises the
// ball, the raised marks the rules read and the landing that lowers it). A ramp's exit line
// below its funnel lies off the track, where a ball rolling back down falls off.
struct RampRow {
    const char* name;
    std::span<const TrackRow> tracks;
    std::span<const MarkBox* const> marks;
};

// The ship lane, raised from its funnel on: rails behind its walls from the exit line up.
inline constexpr Point SHIP_LANE_TRACK[] = {{43, 146}, {25, 127}};
// The ship ramp: up the chute, round a wide bend over the top lane past the ramp marker (a tight
// corner there stops the ball) to a peak, downhill from the peak at once (a ball that just makes
// it over never rests on a flat top), straight down over the Minotaur
// cave, then steeply down-left past the ship lane's end and over the ramp-made mark's post into
// the landing chute. The descent bends only a little at a time, so the slowest ball keeps the
// speed it gathers and crosses the mark in a few frames.
inline constexpr Point SHIP_RAMP_TRACK[] = {
    {23, 131},  {17, 114}, {17, 59}, {18, 51}, {21, 44}, {26, 40},  {33, 36},  {40, 33},
    {47, 29.5}, {55, 33},  {66, 38}, {78, 44}, {84, 53}, {84, 130}, {46, 168}, {30, 204}};
// The landing chute at the descent's end: rails only, no bridge, so that the ball lowered on the
// landing shows over the playfield's art. A V of rail with a gap narrower than the ball closes
// its foot: a raised ball rests in the V over the landing mark, the lowered one drops through.
inline constexpr Point LANDING_CHUTE_TRACK[] = {{26, 194}, {26, 223}};
inline constexpr int LANDING_CHUTE_X = 26;
inline constexpr int LANDING_V_TOP = 215;   // the V's faces start here at the chute's sides
inline constexpr int LANDING_FOOT_Y = 223;  // the rails' last line
inline constexpr int LANDING_GAP_HALF = 3;  // the gap: LANDING_CHUTE_X -3..+3
// The landing's corner, where the descent's end and the chute show the playfield's art.
inline constexpr int LANDING_CORNER_MAX_X = 40;
inline constexpr int LANDING_CORNER_MIN_Y = 186;
inline constexpr TrackRow SHIP_TRACKS[] = {{SHIP_LANE_TRACK, 34, 6, true},
                                           {SHIP_RAMP_TRACK, 21, 6, false},
                                           {LANDING_CHUTE_TRACK, 17, 6, false}};
inline constexpr const MarkBox* SHIP_MARKS[] = {&MARKS[0], &MARKS[4], &MARKS[5], &MARKS[6]};
// The Pegasus lane, raised from its funnel on, and the Pegasus ramp: up, round to the left in a
// bend wide enough to keep the ball's speed to a sharp crest, and on downhill all the way (nowhere
// flatter than about 1 in 6) to join the ship ramp's descent, so that a ball slowed by the bend
// still rolls on and none comes to rest on the ramp.
inline constexpr Point PEGASUS_LANE_TRACK[] = {{213, 137}, {219, 124}, {219, 110}};
inline constexpr Point PEGASUS_RAMP_TRACK[] = {
    {219, 118}, {216, 108}, {207, 101}, {150, 111}, {84, 124}};
inline constexpr TrackRow PEGASUS_TRACKS[] = {{PEGASUS_LANE_TRACK, 32, 6, true},
                                              {PEGASUS_RAMP_TRACK, 19, 6, false}};
inline constexpr const MarkBox* PEGASUS_MARKS[] = {&MARKS[1]};

inline constexpr RampRow RAMP_ROWS[] = {
    {"ship ramp", SHIP_TRACKS, SHIP_MARKS},
    {"Pegasus ramp", PEGASUS_TRACKS, PEGASUS_MARKS},
};

}  // namespace tables::myth::art
