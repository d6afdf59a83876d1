#pragma once
// The Greek-myth table's layout: the picture and its three flippers, as drawn by draw_myth_table
// from the rows of its marks, lamps and ramps (myth_rows.h). Coordinates are picture pixels
// (320x400).

#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/flipper.h"
#include "tools/artgen/table_art.h"
#include "tools/artgen/validate.h"

namespace tables::myth::art {

inline constexpr int PICTURE_WIDTH = 320;
inline constexpr int PICTURE_HEIGHT = 400;

// The lower flippers: pivots at their outer ends (x 85 and x 210); the third flipper on the
// right wall at lines 210..237 moves with the right one.
artgen::Flipper left_flipper();
artgen::Flipper right_flipper();
artgen::Flipper third_flipper();

struct MythLayout {
    artgen::Canvas picture{PICTURE_WIDTH, PICTURE_HEIGHT};
    // The picture without flipper art (the background of the bitmap flipper frames).
    artgen::Canvas clean_plate{PICTURE_WIDTH, PICTURE_HEIGHT};
};

// Draws the table; FONT5 letters the inserts.
MythLayout draw_myth_table(const artgen::Bytes& font5);

}  // namespace tables::myth::art
