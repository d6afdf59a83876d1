#pragma once
// The palette plan of the billiards table: which colour index paints what. The colour classes
// (walls, bumpers, overlay band, trigger marks) are fixed by the engine; the rest is this
// table's choice.

#include <cstdint>

#include "tables/billiards/names.h"

namespace tables::billiards::art {

// Free colours (the ball rolls over them).
constexpr std::uint8_t FELT_DARK = 0x01;  // 01h..0Fh: the green cloth, dark to light
constexpr int FELT_SHADES = 15;
constexpr std::uint8_t LANE_FELT = 0x10;       // 10h..13h: lanes, a bluer green
constexpr std::uint8_t INSERT_RIM = 0x14;      // dark rim around inserts
constexpr std::uint8_t CHALK = 0x15;           // 15h..17h: chalk blue lines and the spots
constexpr std::uint8_t ARROW_UNLIT = 0x18;     // 18h..19h: unlit arrow inserts, fill and rim
constexpr std::uint8_t IVORY = 0x1A;           // 1Ah..1Dh: ivory lettering, dark to light
constexpr std::uint8_t POCKET = 0x1E;          // 1Eh..1Fh: pocket leather, darkest first
constexpr std::uint8_t PLASTIC = 0x50;         // 50h..57h: unlit amber plastic, dark to light
constexpr std::uint8_t LIT = 0x58;             // 58h..5Fh: lit lamp art, warm yellow to white
constexpr std::uint8_t FLIPPER_BODY = 0x70;    // 70h..73h: bitmap flipper, dark to light
constexpr std::uint8_t FLIPPER_RUBBER = 0x74;  // 74h..75h
constexpr std::uint8_t PLUNGER = 0x78;         // 78h..7Bh: plunger rod, dark to light
constexpr std::uint8_t SPRING = 0x7C;          // 7Ch..7Dh
// 80h..8Fh: the eight ball colours of the bonus inserts, unlit and lit: yellow, blue, red,
// purple, orange, green, maroon and black.
constexpr std::uint8_t BALL_COLOURS = 0x80;
constexpr int BALL_COLOUR_COUNT = 8;
constexpr std::uint8_t LABEL_FIRST = COLOUR_LAMP_COLOUR_BASE;  // A0h..A6h: ladder ball labels

// The engine's classes.
constexpr std::uint8_t LEFT_FLIPPER_ART = 0xD3;   // D3h..DCh
constexpr std::uint8_t RIGHT_FLIPPER_ART = 0xDD;  // DDh..E6h
constexpr std::uint8_t WALL_DARK = 0xE7;          // E7h..EFh: wooden rails, dark to light
constexpr int WALL_SHADES = 9;

}  // namespace tables::billiards::art
