#pragma once
// The space table's layout: the picture, its flippers, lamps and gate, as drawn by
// draw_space_table, and the palette plan. Coordinates are picture pixels (320x400).

#include <cstdint>
#include <vector>

#include "tables/space/names.h"
#include "tools/artgen/canvas.h"
#include "tools/artgen/flipper.h"
#include "tools/artgen/images.h"
#include "tools/artgen/validate.h"

namespace tables::space::art {

inline constexpr int PICTURE_WIDTH = 320;
inline constexpr int PICTURE_HEIGHT = 400;

// Free colours (the ball rolls over them).
constexpr std::uint8_t GATE_OPEN = 0x01;   // the open gate's colour, also the darkest floor
constexpr std::uint8_t FLOOR_DARK = 0x01;  // 01h..0Fh: deep space, dark to light
constexpr int FLOOR_SHADES = 15;
constexpr std::uint8_t LANE_FLOOR = 0x10;       // 10h..13h: lane floors
constexpr std::uint8_t INSERT_RIM = 0x14;       // dark rim around inserts
constexpr std::uint8_t STAR = 0x15;             // 15h..17h: stars, dim to bright
constexpr std::uint8_t LANE_ARROW = 0x18;       // painted lane arrows
constexpr std::uint8_t INSERT_UNLIT = 0x20;     // 20h..27h: unlit inserts, one hue each
constexpr std::uint8_t COLLISION_FLOOR = 0x2A;  // the floor under the upper flipper
constexpr std::uint8_t NEBULA = 0x38;           // 38h..3Fh: violet nebula, dark to light
constexpr std::uint8_t LIT = 0x40;              // 40h..47h: lit insert art, warm to white
constexpr std::uint8_t LIT_HUES = 0x48;         // 48h..4Fh: lit inserts, one hue each
constexpr std::uint8_t METAL = 0x50;            // 50h..57h: rocket and station metal
constexpr std::uint8_t PLANET = 0x58;           // 58h..5Fh: the ringed planet, dark to light
constexpr std::uint8_t FLIPPER_BODY = 0x70;     // 70h..73h: bitmap flipper, dark to light
constexpr std::uint8_t FLIPPER_RUBBER = 0x74;   // 74h..75h
constexpr std::uint8_t PLUNGER = 0x78;          // 78h..7Bh: plunger rod, dark to light
constexpr std::uint8_t SPRING = 0x7C;           // 7Ch..7Dh
constexpr std::uint8_t BRIDGE = 0xC0;           // C0h..C2h: ramp surface over open floor (overlay)
constexpr std::uint8_t RAIL = 0xC3;  // C3h..C5h: ramp rails (raised walls), dark to light
constexpr std::uint8_t LEFT_FLIPPER_ART = 0xD3;   // D3h..DCh
constexpr std::uint8_t RIGHT_FLIPPER_ART = 0xDD;  // DDh..E6h
constexpr std::uint8_t WALL_DARK = 0xE7;          // E7h..EFh: walls, dark to light
constexpr int WALL_SHADES = 9;
constexpr std::uint8_t GATE_CLOSED = 0xEC;

artgen::Flipper left_flipper();
artgen::Flipper right_flipper();
artgen::Flipper upper_flipper();

// An image lamp: its rectangle (x and width multiples of 4) and how its ON image is lit.
struct LampPlace {
    artgen::Rect rect;
    enum class Look { Insert, Bumper, Slingshot } look;
    std::uint8_t hue;  // 0..7: the insert's colour
};

struct SpaceLayout {
    artgen::Canvas picture{PICTURE_WIDTH, PICTURE_HEIGHT};
    // The picture without flipper art (the background of the bitmap flipper frames).
    artgen::Canvas clean_plate{PICTURE_WIDTH, PICTURE_HEIGHT};
    std::vector<LampPlace> lamps;               // lamps 1..45
    std::vector<artgen::PixelXY> gate_entries;  // one pixel each
};

SpaceLayout draw_space_table();

}  // namespace tables::space::art
