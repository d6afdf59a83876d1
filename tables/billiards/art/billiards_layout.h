#pragma once
// The billiards table's layout: the picture, its flippers, lamps and gate lists, as drawn by
// draw_billiards_table. Coordinates are picture pixels (320x400).

#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/flipper.h"
#include "tools/artgen/images.h"
#include "tools/artgen/validate.h"

namespace tables::billiards::art {

inline constexpr int PICTURE_WIDTH = 320;
inline constexpr int PICTURE_HEIGHT = 400;

// The flippers as they appear: pivots at (91,368) and (209,368) (the encoding stores the right
// flipper's outline offsets less the engine's shift).
artgen::Flipper left_flipper();
artgen::Flipper right_flipper();

// The bitmap flipper frames' size; the left frames stand at the right end of their range, x 76,
// so that they end at x 135 and leave the shoot-again lamp at x 136 clear.
inline constexpr int FLIPPER_FRAME_WIDTH_BYTES = 15;
inline constexpr int FLIPPER_FRAME_ROWS = 38;

// The shooter lane: the resting ball stands on the wall at this line, and leaves the lane
// through this box at the top.
inline constexpr int LANE_WALL_LINE = 365;
inline constexpr artgen::Rect LANE_EXIT{200, 30, 297, 70};

// How an image lamp's ON image is lit.
enum class LampLook {
    Insert,  // its plastic inserts light up
    Face,    // the rail face of its target glows
    Bumper,  // the bumper cap lights
    Sling,   // the slingshot's rubber and rail light
    Balls,   // a numbered billiard ball shows its colour
};

struct LampArt {
    int number;
    artgen::Rect listed;  // the place and size the rules list
    artgen::Rect image;   // the image's rectangle: the listed one, narrowed for a few lamps
    LampLook look;
};

struct BilliardsLayout {
    artgen::Canvas picture{PICTURE_WIDTH, PICTURE_HEIGHT};
    // The picture without flipper art (the background of the bitmap flipper frames).
    artgen::Canvas clean_plate{PICTURE_WIDTH, PICTURE_HEIGHT};
    std::vector<LampArt> lamps;                     // lamps 1..50
    std::vector<artgen::PixelXY> outlane_diagonal;  // left pixel of each two-pixel entry
    std::vector<artgen::PixelXY> outlane_post;
};

// The lamp places and looks, from the table's names.
std::vector<LampArt> lamp_art();

// Draws the table; FONT5 letters the inserts and labels.
BilliardsLayout draw_billiards_table(const artgen::Bytes& font5);

}  // namespace tables::billiards::art
