#pragma once
// The palette plan of the sorcery table: which colour index paints what. The colour classes
// (walls, bumpers, raised walls, overlay band, trigger marks) are fixed by the engine and the
// rules; the rest is this table's choice. Colours 00h, FFh, CCh..CFh, FAh and FCh never appear
// in the picture: the rules flash colour 0, the messages fade FFh, and the rest are trigger or
// bumper colours no rule places.

#include <cstdint>

#include "tables/sorcery/names.h"

namespace tables::sorcery::art {

// Free colours (the ball rolls over them and is drawn over them).
constexpr std::uint8_t FLOOR_DARK = 0x01;  // 01h..0Fh: the playfield floor, dark to light
constexpr int FLOOR_SHADES = 15;
constexpr std::uint8_t LANE_FLOOR = 0x10;      // 10h..13h: lane and orbit floors
constexpr std::uint8_t INSERT_RIM = 0x14;      // dark rim around inserts
constexpr std::uint8_t LANE_ARROW = 0x15;      // painted lane arrows
constexpr std::uint8_t STARS = 0x16;           // 16h..17h: stars in the night sky
constexpr std::uint8_t PARCHMENT = 0x36;       // 36h..39h: book pages and scrolls, dark to light
constexpr std::uint8_t LEATHER = 0x3A;         // 3Ah..3Ch: the spell book's cover, dark to light
constexpr std::uint8_t GLOW = 0x40;            // 40h..47h: magic violet glow, dark to light
constexpr std::uint8_t FIRE = 0x48;            // 48h..4Bh: fire reds
constexpr std::uint8_t GOLD = 0x4C;            // 4Ch..4Fh: dragon gold, dark to light
constexpr std::uint8_t PLASTIC = 0x50;         // 50h..57h: bumper caps, dark to light
constexpr std::uint8_t LIT = 0x58;             // 58h..5Fh: lit lamp art, warm yellow to white
constexpr std::uint8_t FLIPPER_BODY = 0x70;    // 70h..73h: bitmap flipper, dark to light
constexpr std::uint8_t FLIPPER_RUBBER = 0x74;  // 74h..75h
constexpr std::uint8_t PLUNGER = 0x78;         // 78h..7Bh: plunger rod, dark to light
constexpr std::uint8_t SPRING = 0x7C;          // 7Ch..7Dh
constexpr std::uint8_t INSERT_UNLIT = 0x80;    // 80h..87h: unlit inserts by hue
constexpr std::uint8_t INSERT_LIT = 0x88;      // 88h..8Fh: the same hues lit
constexpr std::uint8_t RIGHT_FIELD = COLOUR_RIGHT_FLASH;  // 90h: right lower field, flashed
constexpr std::uint8_t STEEL = 0x91;                      // 91h..94h: sword and runes
constexpr std::uint8_t CRYSTAL = 0x95;                    // 95h..9Ah: crystal ball blues
constexpr std::uint8_t LEFT_FIELD = COLOUR_LEFT_FLASH;    // 9Fh: left lower field, flashed
constexpr std::uint8_t BRIDGE = 0xB0;  // B0h..B2h: ramp surface over open floor (overlay band)
// The crystal ball under the ramp, in overlay-band copies of its colours: a playfield ball rolling
// to the hole behind it passes behind the glass, a ball on the ramp passes over it.
constexpr std::uint8_t CRYSTAL_GLASS = 0xB3;      // B3h..B8h: copies of CRYSTAL's six shades
constexpr std::uint8_t CRYSTAL_HIGHLIGHT = 0xB9;  // the glint on the glass
constexpr std::uint8_t CRYSTAL_MIST = 0xBA;       // a faint wisp of violet mist inside
constexpr std::uint8_t CRYSTAL_STAND = 0xBC;      // BCh..BFh: copies of GOLD's four shades
constexpr std::uint8_t RAIL = 0xC3;  // C3h..C5h: ramp rails (raised walls), dark to light
constexpr std::uint8_t RIVET = SCATTERED_MARK;    // C6h: rivets on the rails, raised wall too
constexpr std::uint8_t LEFT_FLIPPER_ART = 0xD3;   // D3h..DCh
constexpr std::uint8_t RIGHT_FLIPPER_ART = 0xDD;  // DDh..E6h
constexpr std::uint8_t WALL_DARK = 0xE7;          // E7h..EFh: walls, dark to light
constexpr int WALL_SHADES = 9;

// Insert hues (added to INSERT_UNLIT or INSERT_LIT).
enum Hue : std::uint8_t { RED, YELLOW, GREEN, BLUE, WHITE, ORANGE, PURPLE, CYAN };

}  // namespace tables::sorcery::art
