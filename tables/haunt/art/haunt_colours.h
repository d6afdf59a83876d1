#pragma once
// The palette plan of the haunted table: which colour index paints what. The colour classes
// (walls, bumpers, raised walls, overlay band, trigger marks) are fixed by the engine; the rest
// is this table's choice.

#include <cstdint>

#include "tables/haunt/names.h"

namespace tables::haunt::art {

// Free colours (the ball rolls over them).
constexpr std::uint8_t FLOOR_DARK = 0x01;  // 01h..0Fh: the playfield floor, dark to light
constexpr int FLOOR_SHADES = 15;
constexpr std::uint8_t LANE_FLOOR = 0x10;   // 10h..13h: lane and orbit floors
constexpr std::uint8_t INSERT_RIM = 0x14;   // dark rim around inserts
constexpr std::uint8_t LANE_ARROW = 0x15;   // painted lane arrows
constexpr std::uint8_t SILHOUETTE = 0x16;   // 16h..17h: the house and trees against the sky
constexpr std::uint8_t ARROW_UNLIT = 0x18;  // 18h..19h: unlit arrow inserts, fill and rim
constexpr std::uint8_t GATE_FLOOR = 0x1B;   // 1Bh..29h: floor where the shooter gate lies
constexpr std::uint8_t COLLISION_FLOOR = 0x2A;
constexpr std::uint8_t SLIME = 0x40;           // 40h..47h: slime green, dark to light
constexpr std::uint8_t BLOOD = 0x48;           // 48h..4Bh: dark reds
constexpr std::uint8_t BONE = 0x4C;            // 4Ch..4Fh: bone white, dark to light
constexpr std::uint8_t PLASTIC = 0x50;         // 50h..57h: orange plastic, dark to light
constexpr std::uint8_t LIT = 0x58;             // 58h..5Fh: lit lamp art, warm yellow to white
constexpr std::uint8_t FLIPPER_BODY = 0x70;    // 70h..73h: bitmap flipper, dark to light
constexpr std::uint8_t FLIPPER_RUBBER = 0x74;  // 74h..75h
constexpr std::uint8_t PLUNGER = 0x78;         // 78h..7Bh: plunger rod, dark to light
constexpr std::uint8_t SPRING = 0x7C;          // 7Ch..7Dh
constexpr std::uint8_t BACKDROP = BACKDROP_FIRST_COLOUR;  // pulsing backdrop, light to dark
constexpr std::uint8_t BACKDROP_DARKEST = BACKDROP_LAST_COLOUR;
constexpr std::uint8_t COLOUR_LAMP_BASE = COLOUR_LAMP_COLOUR_BASE;
constexpr std::uint8_t BRIDGE = 0xC0;  // C0h..C2h: ramp surface over open floor (overlay)
constexpr std::uint8_t RAIL = 0xC3;    // C3h..C5h: ramp rails (raised walls), dark to light

// The trigger and bumper colours are the rules' own (names.h); the art's names for a few.
constexpr std::uint8_t LEFT_AWARD = LEFT_AWARD_STEP;
constexpr std::uint8_t TARGET_1 = VEXOR_TARGET_1;  // FAh..FEh
constexpr std::uint8_t LEFT_FLIPPER_ART = 0xD3;    // D3h..DCh
constexpr std::uint8_t RIGHT_FLIPPER_ART = 0xDD;   // DDh..E6h
constexpr std::uint8_t WALL_DARK = 0xE7;           // E7h..EFh: walls, dark to light
constexpr int WALL_SHADES = 9;

}  // namespace tables::haunt::art
