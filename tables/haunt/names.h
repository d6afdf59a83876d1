#pragma once
// The haunted table's numbers, each with one home: its trigger and bumper colours, lamps, sounds
// and places. The rules, the configuration, the art generator and the tests all read them from
// here. Engine-free, so the art generator and the data tests can include it.

#include <array>
#include <cstdint>

namespace tables::haunt {

// The trigger and bumper colours of the playfield picture.
enum Colour : std::uint8_t {
    TOP_LANE_1 = 0xCB,  // top lanes 1..4 are CBh..CEh
    TOP_LANE_4 = 0xCE,
    BUMPER_1 = 0xCF,  // bumpers 1..4 are CFh..D2h; the slingshots share D1h with bumper 3
    SLINGSHOT = 0xD1,
    BUMPER_4 = 0xD2,
    RAMP_ENTRANCE = 0xF0,
    RAMP_EXIT = 0xF1,
    LEFT_GHOST_LANE = 0xF2,
    RIGHT_GHOST_LANE = 0xF3,
    AXE_RAMP = 0xF4,
    BUMPER_RAMP = 0xF5,
    WISP_RAMP = 0xF6,
    LEFT_AWARD_STEP = 0xF7,
    POISON_OR_VEXOR = 0xF8,
    LOWER_TRIGGER = 0xF9,
    VEXOR_TARGET_1 = 0xFA,  // the bank of five targets is FAh..FEh
    VEXOR_TARGET_5 = 0xFE,
};

// The pulsing backdrop, light (90h) to dark (9Fh).
inline constexpr std::uint8_t BACKDROP_FIRST_COLOUR = 0x90;
inline constexpr std::uint8_t BACKDROP_LAST_COLOUR = 0x9F;
inline constexpr int BACKDROP_COLOURS = BACKDROP_LAST_COLOUR - BACKDROP_FIRST_COLOUR + 1;

// Colours the picture must not hold: FFh is the message colour.
inline constexpr std::uint8_t FORBIDDEN_COLOURS[] = {0xFF};

// Colours of the trigger range that no rule of this table acts on.
inline constexpr std::uint8_t UNUSED_TRIGGERS_FIRST = 0xAA;  // AAh..CAh
inline constexpr std::uint8_t UNUSED_TRIGGERS_LAST = 0xCA;
inline constexpr std::uint8_t FLIPPER_AND_WALL_FIRST = 0xD3;  // D3h..EFh: flipper art and walls
inline constexpr std::uint8_t FLIPPER_AND_WALL_LAST = 0xEF;
inline constexpr std::uint8_t UNUSED_TRIGGER_FF = 0xFF;
// The colours the ramps' own triggers have on the raised level, in the order they are tested.
inline constexpr std::array<std::uint8_t, 4> RAISED_TRIGGERS{WISP_RAMP, AXE_RAMP, BUMPER_RAMP,
                                                             RAMP_EXIT};
// The marks the rules read only on the raised level: buried in walls under the ramps.
inline constexpr std::uint8_t RAISED_ONLY_MARKS[] = {AXE_RAMP, BUMPER_RAMP, WISP_RAMP};

// Lamp numbers of the LampArray: 1..50 image lamps, 51..82 colour lamps.
enum Lamp : std::uint8_t {
    LAMP_BUMPER_1 = 1,  // bumpers 1..4
    LAMP_BUMPER_4 = 4,
    LAMP_TOP_LANE_1 = 5,  // top lanes 1..4
    LAMP_TOP_LANE_4 = 8,
    LAMP_ALWAYS_BLINKING_FIRST = 9,
    LAMP_ALWAYS_BLINKING_LAST = 14,
    LAMP_TARGET_DOWN_1 = 15,  // targets FAh..FEh hit, 15..19
    LAMP_LEFT_SLINGSHOT = 20,
    LAMP_RIGHT_SLINGSHOT = 21,
    LAMP_LEFT_LOWER_ARMED = 51,
    LAMP_RIGHT_LOWER_ARMED = 52,
    LAMP_EXTRA_BALL = 53,
    LAMP_TARGET_UP_1 = 54,  // targets FAh..FEh still to hit, 54..58
    LAMP_BONUS_1 = 59,      // bonus count 1..8, 59..66
    LAMP_BONUS_8 = 66,
    LAMP_RIGHT_GHOST_PATH = 67,
    LAMP_SPIDER_LIT = 68,
    LAMP_VEXOR_READY = 69,
    LAMP_JACKPOT = 70,
    LAMP_POISON_READY = 71,
    LAMP_F8_ARMED = 72,
    LAMP_SPIDER_READY = 73,
    LAMP_F7_ARMED = 74,
    LAMP_LEFT_AWARD_JACKPOT = 75,
    LAMP_LEFT_AWARD_SLIME = 76,
    LAMP_LETTER_G = 77,  // letters G H O S T, 77..81
    LAMP_LETTER_T = 81,
    LAMP_LEFT_AWARD_GHOST_MILLIONS = 82,
};

// Lamp counts: the LampArray's image lamps and colour lamps, and how many image lamps have
// images of their own in the picture (the rest are placeholders).
inline constexpr int IMAGE_LAMP_COUNT = 50;
inline constexpr int LAMP_COUNT = 82;
inline constexpr int FIRST_COLOUR_LAMP = 51;
inline constexpr int DRAWN_IMAGE_LAMPS = 21;
// The first colour lamp paints colour COLOUR_LAMP_COLOUR_BASE; lamp n paints base + n - 51.
inline constexpr std::uint8_t COLOUR_LAMP_COLOUR_BASE = 0xA0;

// Sound effect numbers.
enum Sound : std::uint8_t {
    SOUND_BUMPER = 0,
    SOUND_TARGET = 1,
    SOUND_SLINGSHOT = 2,
    SOUND_HARD_HIT = 3,
    SOUND_BUMPER_RAMP = 7,
    SOUND_AXE_RAMP = 8,
    SOUND_TOP_LANE = 9,
    SOUND_WISP_RAMP = 9,
    SOUND_LOWER_TRIGGER = 10,
    SOUND_GHOST_LETTER = 11,
};

// A picture point or a box of picture pixels (inclusive corners).
struct Place {
    int x;
    int y;
};
struct Box {
    int x0;
    int y0;
    int x1;
    int y1;
};

// The shooter lane: the resting new ball (top-left of its box), the wall line under it, and the
// box the ball reaches when it leaves the lane into the playfield. The gate closes once the ball
// is at LANE_LEFT_MAX_X or further left.
inline constexpr Place NEW_BALL{297, 346};
inline constexpr int LANE_WALL_LINE = 360;
inline constexpr int LANE_LEFT_MAX_X = 230;
inline constexpr Box LANE_EXIT{0, 0, LANE_LEFT_MAX_X, 60};

// The shooter-lane gate: 138 two-pixel entries inside GATE_AREA, closed by adding GATE_SHIFT.
inline constexpr std::uint8_t GATE_SHIFT = 0x28;
inline constexpr int GATE_ENTRIES = 138;
inline constexpr int GATE_PIXELS_PER_ENTRY = 2;
inline constexpr Box GATE_AREA{234, 3, 296, 81};

// The plunger image: its column, top line and size.
inline constexpr Place PLUNGER_ORIGIN{300, 364};
inline constexpr int PLUNGER_WIDTH_BYTES = 3;
inline constexpr int PLUNGER_ROWS = 39;

// The flippers: the boxes their outlines lie in over all positions, and the bitmap frames (four
// per side) with their top-left corners and sizes.
inline constexpr Box LEFT_FLIPPER_BOX{85, 358, 135, 394};
inline constexpr Box RIGHT_FLIPPER_BOX{160, 358, 210, 394};
inline constexpr Place LEFT_FLIPPER_FRAME{72, 358};
inline constexpr Place RIGHT_FLIPPER_FRAME{160, 358};
inline constexpr int FLIPPER_FRAME_COUNT = 8;
inline constexpr int FLIPPER_FRAME_WIDTH_BYTES = 16;
inline constexpr int FLIPPER_FRAME_ROWS = 38;

}  // namespace tables::haunt
