#pragma once
// The sorcery table's layout: the picture and its flippers, as drawn by draw_sorcery_table with
// the lamps of its rows (sorcery_rows.h). Coordinates are picture pixels (320x400).

#include <vector>

#include "tables/sorcery/art/sorcery_rows.h"
#include "tools/artgen/canvas.h"
#include "tools/artgen/flipper.h"
#include "tools/artgen/images.h"
#include "tools/artgen/validate.h"

namespace tables::sorcery::art {

inline constexpr int PICTURE_WIDTH = 320;
inline constexpr int PICTURE_HEIGHT = 400;

// The flippers: pivots (85,368) and (210,368) are the outer ends of the shapes.
artgen::Flipper left_flipper();
artgen::Flipper right_flipper();

// The bitmap flipper frames: 60 pixels wide from the last column the configuration allows, so
// the left frames end at x 135, left of the shoot-again lamp.
inline constexpr int FLIPPER_FRAME_WIDTH_BYTES = 15;
inline constexpr int FLIPPER_FRAME_ROWS = 38;
inline constexpr artgen::Rect LEFT_FLIPPER_BOX{85, 358, 135, 394};
inline constexpr artgen::Rect RIGHT_FLIPPER_BOX{160, 358, 210, 394};

// The shooter lane's wall under the resting ball, and the box a plunged ball reaches.
inline constexpr int LANE_WALL_LINE = 360;
inline constexpr artgen::Rect LANE_EXIT{9, 9, 240, 60};

struct SorceryLayout {
    artgen::Canvas picture{PICTURE_WIDTH, PICTURE_HEIGHT};
    // The picture without flipper art (the background of the bitmap flipper frames).
    artgen::Canvas clean_plate{PICTURE_WIDTH, PICTURE_HEIGHT};
};

// Draws the table.
SorceryLayout draw_sorcery_table();

}  // namespace tables::sorcery::art
