#pragma once
// The palette plan of the Greek-myth table: which colour index paints what. The colour classes
// (walls E7h..EFh, the slingshot colour B8h, raised walls CBh..D2h inside the overlay band
// B9h..D2h, flipper art D3h..E6h, trigger marks) are fixed by the engine; the rest is this
// table's choice. FFh is the message colour and the raised level's bumper colour: never painted.

#include <cstdint>

#include "tables/myth/names.h"

namespace tables::myth::art {

// Free colours (the ball rolls over them).
constexpr std::uint8_t FLOOR_DARK = 0x01;  // 01h..0Fh: the Aegean floor, deep to light blue
constexpr int FLOOR_SHADES = 15;
constexpr std::uint8_t LANE_FLOOR = 0x10;         // 10h..13h: lane floors
constexpr std::uint8_t INSERT_RIM = 0x14;         // dark rim around inserts
constexpr std::uint8_t LANE_ARROW = 0x15;         // painted lane arrows
constexpr std::uint8_t ARROW_UNLIT = 0x18;        // 18h..19h: unlit arrow inserts, fill and rim
constexpr std::uint8_t HOLE_DARK = 0x1A;          // the dark of a hole
constexpr std::uint8_t GOLD = 0x40;               // 40h..47h: gold, dark to light
constexpr std::uint8_t MARBLE = 0x48;             // 48h..4Fh: marble white, dark to light
constexpr std::uint8_t PLASTIC = 0x50;            // 50h..57h: terracotta plastic, dark to light
constexpr std::uint8_t LIT = 0x58;                // 58h..5Fh: lit lamp art, warm yellow to white
constexpr std::uint8_t FLIPPER_BODY = 0x70;       // 70h..73h: bitmap flipper, dark to light
constexpr std::uint8_t FLIPPER_RUBBER = 0x74;     // 74h..75h
constexpr std::uint8_t PLUNGER = 0x78;            // 78h..7Bh: plunger rod, dark to light
constexpr std::uint8_t SPRING = 0x7C;             // 7Ch..7Dh
constexpr std::uint8_t SKY = 0x80;                // 80h..8Fh: the night sky, dark to light
constexpr std::uint8_t SCENE = 0x90;              // 90h..97h: temple and figure art, dark to light
constexpr std::uint8_t MEANDER = 0x98;            // 98h..99h: the meander border
constexpr std::uint8_t SLING = SLINGSHOT;         // B8h: the slingshots (solid, they kick)
constexpr std::uint8_t BRIDGE = 0xB9;             // B9h..BBh: ramp surface over open floor
constexpr std::uint8_t RAIL = 0xCB;               // CBh..CDh: ramp rails, dark to light
constexpr std::uint8_t LEFT_FLIPPER_ART = 0xD3;   // D3h..DCh
constexpr std::uint8_t RIGHT_FLIPPER_ART = 0xDD;  // DDh..E6h
constexpr std::uint8_t WALL_DARK = 0xE7;          // E7h..EFh: walls, dark to light
constexpr int WALL_SHADES = 9;

// The colours the program flashes or rewrites: the message colour.
inline constexpr std::uint8_t FORBIDDEN_COLOURS[] = {0xFF};

}  // namespace tables::myth::art
