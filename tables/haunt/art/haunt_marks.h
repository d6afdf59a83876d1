#pragma once
// The haunted table's trigger marks as rows: where the rules expect each one and what the layout
// paints there. The layout paints these rows, the generator's checks and the data tests read the
// same rows. Engine-free, like names.h.

#include <cstdint>

#include "tables/haunt/names.h"

namespace tables::haunt::art {

// An inclusive box of picture pixels.
struct MarkArea {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

enum class MarkPaint : std::uint8_t {
    Anywhere,   // over whatever lies there (marks buried in walls, targets, single pixels)
    FloorOnly,  // only on pixels that are not wall, so the walls beside a lane stay whole
};

struct MarkRow {
    std::uint8_t colour;
    // Where the rules look for the mark: every pixel of the colour lies in one of its rows'
    // places, and each place holds some.
    MarkArea place;
    // The painted line from (from_x, from_y) to (to_x, to_y), a single pixel when they meet,
    // repeated on `lines` lines downwards.
    int from_x;
    int from_y;
    int to_x;
    int to_y;
    int lines;
    MarkPaint paint;
    const char* reason;
};

constexpr MarkRow pixel_mark(std::uint8_t colour, int x, int y, const char* reason) {
    return {colour, {x, y, x, y}, x, y, x, y, 1, MarkPaint::Anywhere, reason};
}

// The ramps' entrances: lines across each approach lane.
inline constexpr MarkRow AXE_RAMP_ENTRANCE{RAMP_ENTRANCE,
                                           {65, 116, 84, 120},
                                           65,
                                           117,
                                           84,
                                           117,
                                           1,
                                           MarkPaint::FloorOnly,
                                           "axe ramp entrance, across its own lane"};
inline constexpr MarkRow WISP_RAMP_ENTRANCE{RAMP_ENTRANCE,
                                            {235, 45, 246, 50},
                                            235,
                                            50,
                                            246,
                                            45,
                                            1,
                                            MarkPaint::FloorOnly,
                                            "wisp ramp entrance, across the top of the wisp lane"};
inline constexpr MarkRow BUMPER_RAMP_ENTRANCE{RAMP_ENTRANCE,
                                              {272, 158, 289, 166},
                                              272,
                                              166,
                                              284,
                                              166,
                                              1,
                                              MarkPaint::FloorOnly,
                                              "bumper ramp entrance, across its lane"};
// The ramps' exits: bands several lines deep, so that no raised ball passes one between two
// frames.
inline constexpr MarkRow WISP_RAMP_EXIT{RAMP_EXIT,
                                        {252, 66, 256, 70},
                                        252,
                                        66,
                                        256,
                                        66,
                                        5,
                                        MarkPaint::FloorOnly,
                                        "wisp ramp exit, in the ramp's foot"};
inline constexpr MarkRow AXE_RAMP_EXIT{RAMP_EXIT,
                                       {75, 129, 96, 156},
                                       75,
                                       146,
                                       84,
                                       146,
                                       11,
                                       MarkPaint::FloorOnly,
                                       "axe ramp exit, in its approach lane below the track's end"};
inline constexpr MarkRow BUMPER_RAMP_EXIT{RAMP_EXIT,
                                          {253, 170, 283, 188},
                                          255,
                                          180,
                                          280,
                                          180,
                                          5,
                                          MarkPaint::FloorOnly,
                                          "bumper ramp exit, at the ramp's foot"};

inline constexpr MarkRow MARK_ROWS[] = {
    pixel_mark(TOP_LANE_1, 79, 36, "top lane 1"),
    pixel_mark(TOP_LANE_1 + 1, 113, 35, "top lane 2"),
    pixel_mark(TOP_LANE_1 + 2, 168, 35, "top lane 3"),
    pixel_mark(TOP_LANE_1 + 3, 206, 35, "top lane 4"),
    AXE_RAMP_ENTRANCE,
    WISP_RAMP_ENTRANCE,
    BUMPER_RAMP_ENTRANCE,
    WISP_RAMP_EXIT,
    AXE_RAMP_EXIT,
    BUMPER_RAMP_EXIT,
    pixel_mark(LEFT_GHOST_LANE, 42, 27, "left ghost lane, round the top-left corner"),
    pixel_mark(RIGHT_GHOST_LANE, 283, 71, "right ghost lane, in the right orbit"),
    pixel_mark(AXE_RAMP, 12, 125, "axe ramp trigger, buried under the ramp"),
    pixel_mark(AXE_RAMP, 16, 128, "axe ramp trigger, buried under the ramp"),
    pixel_mark(BUMPER_RAMP, 188, 68, "bumper ramp trigger, buried in the block right of lane 3"),
    pixel_mark(BUMPER_RAMP, 184, 75, "bumper ramp trigger, buried in the block right of lane 3"),
    pixel_mark(WISP_RAMP, 185, 28, "wisp ramp trigger, buried in the guide between lanes 3, 4"),
    pixel_mark(LEFT_AWARD_STEP, 59, 68, "left award, on lane 1's way into the left orbit"),
    pixel_mark(LEFT_AWARD_STEP, 68, 73, "left award, on lane 1's way into the left orbit"),
    pixel_mark(POISON_OR_VEXOR, 214, 85, "poison or vexor, below lane 4"),
    pixel_mark(POISON_OR_VEXOR, 204, 88, "poison or vexor, below lane 4"),
    pixel_mark(LOWER_TRIGGER, 38, 322, "left lower trigger, in the left outlane"),
    pixel_mark(LOWER_TRIGGER, 255, 323, "right lower trigger, in the right outlane"),
    // Targets stand on their wall's face.
    {VEXOR_TARGET_1,
     {36, 233, 42, 239},
     36,
     233,
     42,
     233,
     7,
     MarkPaint::Anywhere,
     "target 1, on the left bank's face"},
    {VEXOR_TARGET_1 + 1,
     {46, 223, 52, 229},
     46,
     223,
     52,
     223,
     7,
     MarkPaint::Anywhere,
     "target 2, on the left bank's face"},
    {VEXOR_TARGET_1 + 2,
     {286, 203, 286, 211},
     286,
     203,
     286,
     203,
     9,
     MarkPaint::Anywhere,
     "target 3, on the right wall"},
    {VEXOR_TARGET_1 + 3,
     {286, 216, 286, 224},
     286,
     216,
     286,
     216,
     9,
     MarkPaint::Anywhere,
     "target 4, on the right wall"},
    {VEXOR_TARGET_1 + 4,
     {286, 229, 286, 237},
     286,
     229,
     286,
     229,
     9,
     MarkPaint::Anywhere,
     "target 5, on the right wall"},
};

}  // namespace tables::haunt::art
