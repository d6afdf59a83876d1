#pragma once
// The haunted table's layout: the picture, its flippers and gate, as drawn by draw_haunt_table
// from the rows of its marks, bumpers, lamps and ramps. Coordinates are picture pixels
// (320x400).

#include <vector>

#include "tables/haunt/art/haunt_rows.h"
#include "tools/artgen/canvas.h"
#include "tools/artgen/flipper.h"
#include "tools/artgen/images.h"
#include "tools/artgen/validate.h"

namespace tables::haunt::art {

inline constexpr int PICTURE_WIDTH = 320;
inline constexpr int PICTURE_HEIGHT = 400;

// The flippers: pivots (85,368) and (210,368) are the outer ends of the shapes.
artgen::Flipper left_flipper();
artgen::Flipper right_flipper();

struct HauntLayout {
    artgen::Canvas picture{PICTURE_WIDTH, PICTURE_HEIGHT};
    // The picture without flipper art (the background of the bitmap flipper frames).
    artgen::Canvas clean_plate{PICTURE_WIDTH, PICTURE_HEIGHT};
    std::vector<artgen::PixelXY> gate_entries;  // left pixel of each two-pixel entry
};

// Draws the table; FONT5 letters the inserts.
HauntLayout draw_haunt_table(const artgen::Bytes& font5);

}  // namespace tables::haunt::art
