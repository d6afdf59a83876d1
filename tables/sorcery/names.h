#pragma once
// The sorcery table's names: its trigger and bumper colours, lamps, sounds, message places and
// the ball spots its rules write. Engine-free, so the rules, the data and the tests share one
// home for every number.

#include <cstdint>
#include <string_view>

namespace tables::sorcery {

// The trigger and bumper colours of the playfield picture.
enum Colour : std::uint8_t {
    SCATTERED_MARK = 0xC6,  // marks over the upper table that do nothing
    DRAGON_GOLD_LANE = 0xC7,
    LEFT_OUTLANE = 0xC8,
    LEFT_INLANE = 0xC9,
    RIGHT_OUTLANE = 0xCA,
    RIGHT_INLANE = 0xCB,
    UPPER_RIGHT_BUMPER = 0xD0,     // the bumper at x 181..216, y 27..56
    BUMPER_AND_SLINGSHOTS = 0xD1,  // the bumper at x 126..161, y 42..71 and both slingshots
    LOWER_BUMPER = 0xD2,           // the bumper at x 161..197, y 78..108
    RAMP_ENTRANCE = 0xF0,
    RAMP_EXIT = 0xF1,
    CRYSTAL_BALL_HOLE = 0xF2,
    MULTIPLIER_TARGET_1 = 0xF3,  // the seven multiplier targets are F3h..F9h
    MULTIPLIER_TARGET_7 = 0xF9,
    BONEPILE_HOLE = 0xFB,
    SPELLBOOK_HOLE = 0xFD,
    SWORD_HOLE_OR_GATE = 0xFE,
};

// Lamp numbers of the LampArray (image lamps 1..60; 12 and 50..60 are never written).
enum Lamp : std::uint8_t {
    LAMP_EXTRA_BALL = 1,
    LAMP_CRYSTAL_BALL = 2,
    LAMP_HOLE_ROUND_1 = 3,  // rounds 1..5 are lamps 3..7
    LAMP_HOLE_ROUND_5 = 7,
    LAMP_LEFT_INLANE = 8,
    LAMP_RIGHT_INLANE = 9,
    LAMP_LEFT_KICKER = 10,
    LAMP_RIGHT_KICKER = 11,
    LAMP_TARGET_1 = 13,         // first lamps of targets F3h..F9h, 13..19
    LAMP_TARGET_SECOND_1 = 20,  // second lamps of targets F3h..F9h, 20..26
    LAMP_TARGET_SECOND_7 = 26,
    LAMP_BUMPER_1 = 27,       // bumpers D0h, D1h, D2h are lamps 27, 28, 29
    LAMP_MULTIPLIER_2X = 30,  // 2X..5X are lamps 30..33
    LAMP_MULTIPLIER_5X = 33,
    LAMP_COIN_1 = 34,  // the six dragon-gold coins, 34..39
    LAMP_COIN_6 = 39,
    LAMP_WARRIOR_JACKPOT = 40,
    LAMP_JACKPOT_10M = 41,  // jackpot value 10, 20, 30 million: 41, 42, 43
    LAMP_JACKPOT_20M = 42,
    LAMP_JACKPOT_30M = 43,
    LAMP_SHOOT_AGAIN = 44,
    LAMP_JACKPOT = 45,
    LAMP_LEFT_SLINGSHOT = 46,
    LAMP_RIGHT_SLINGSHOT = 47,
    LAMP_LEFT_KICKER_FIRING = 48,
    LAMP_RIGHT_KICKER_FIRING = 49,
    LAMP_LAST = 82,  // the LampArray holds lamps 1..82, then FFh
};

// Sound effects, by number.
enum Sound : std::uint8_t {
    SOUND_BUMPER = 0,
    SOUND_BONUS_STEP = 1,  // a multiplier target; a total step of the end of ball
    SOUND_END_OF_BALL = 7,
    SOUND_KICKER = 7,
    SOUND_CRYSTAL_FLASH = 8,
    SOUND_BONEPILE = 9,
    SOUND_PAGE_TURN = 10,
    SOUND_DRAGON_GOLD = 11,
    SOUND_SLINGSHOT = 12,
};

// Message-dot effects.
enum Effect : std::uint8_t {
    EFFECT_STILL = 0,
    EFFECT_EXPLODE = 1,
    EFFECT_SLIDE_LEFT = 8,
    EFFECT_SLIDE_RIGHT = 9,
    EFFECT_FALL = 10,
};

// Timed modes (timed_mode).
enum Mode : std::uint16_t {
    MODE_NONE = 0,
    MODE_CHARM = 1,
    MODE_FIREBALL = 2,
    MODE_LIGHTNING = 3,
    MODE_WARRIOR_JACKPOT = 4,
};

// The holes of a hole round (holes_visited).
enum Hole : std::uint8_t {
    HOLE_CRYSTAL_BALL = 0,
    HOLE_SPELLBOOK = 1,
    HOLE_SWORD = 2,
    HOLE_COUNT = 3,
};

// A picture point of the playfield (x, y).
struct Spot {
    std::int16_t x;
    std::uint16_t y;
};

// Where the rules put or draw the ball.
inline constexpr Spot LEFT_KICKER_SPOT{9, 359};
inline constexpr Spot RIGHT_KICKER_SPOT{273, 359};
inline constexpr Spot CRYSTAL_BALL_EXIT{267, 153};  // also where the lock release puts the ball
inline constexpr Spot SHOOTER_LANE_LOCK{297, 343};
inline constexpr Spot SPELLBOOK_BALL{272, 149};
inline constexpr Spot SWORD_HOLE_BALL{9, 141};
inline constexpr Spot BONEPILE_EXIT{228, 83};

// The shooter lane as the lock release tests it: slot 0 at or right of x and at or below y.
inline constexpr Spot SHOOTER_LANE_MIN{290, 340};

// Below this line a bumper colour is a slingshot.
inline constexpr std::uint16_t BUMPER_MAX_POS_Y = 200;
// From this x on a slingshot hit is the right slingshot.
inline constexpr std::int16_t RIGHT_SLINGSHOT_MIN_POS_X = 140;
// From this x on the sword-hole colour is the one-way gate.
inline constexpr std::uint16_t GATE_MIN_POS_X = 145;
// Left of this x a ramp exit is the left end of the ramp, where the ball is stopped.
inline constexpr std::uint16_t RAMP_LEFT_END_MAX_POS_X = 100;

// Lines of the view on which the rules centre their messages.
inline constexpr std::uint16_t LINE_TOP = 1;
inline constexpr std::uint16_t LINE_CRYSTAL_CHARM = 90;
inline constexpr std::uint16_t LINE_HOLE_CHARM = 130;
inline constexpr std::uint16_t LINE_BONUS_TOTAL = 120;
inline constexpr std::uint16_t LINE_BONUS_ITEM = 140;
inline constexpr std::uint16_t LINE_BONUS_NUMBER = 160;
inline constexpr std::uint16_t BONUS_NUMBER_X = 80;
inline constexpr std::uint16_t LINE_SHOOT_AGAIN = 160;
inline constexpr std::uint16_t LINE_BALL_UNLOCKED = 160;

// The palette entries the flashes switch: the left and right lower playfield and colour 0.
inline constexpr std::uint8_t COLOUR_LEFT_FLASH = 0x9F;
inline constexpr std::uint8_t COLOUR_RIGHT_FLASH = 0x90;
inline constexpr std::uint8_t COLOUR_BACKGROUND_FLASH = 0x00;
inline constexpr std::uint8_t FLASH_WHITE = 63;
inline constexpr std::uint8_t FLASH_DARK = 8;
inline constexpr std::uint8_t BACKGROUND_DARK = 1;

// Colours the picture must not hold: colour 0 flashes, FFh is the message colour, and CCh..CFh,
// FAh and FCh are colours of the trigger and bumper ranges that no rule places.
inline constexpr std::uint8_t FORBIDDEN_COLOURS[] = {0x00, 0xFF, 0xCC, 0xCD,
                                                     0xCE, 0xCF, 0xFA, 0xFC};
// The scattered marks over the upper table (lines 0..199).
inline constexpr int SCATTERED_MARK_COUNT = 55;

// The table's own data blocks that hold the award animations' pictures (picture n at index
// n - 1); their scripts and fade levels are in the blocks named after them by artgen.
inline constexpr std::string_view CRYSTAL_BALL_BLOCK = "crystal_ball";
inline constexpr std::string_view SPELLBOOK_BLOCK = "spellbook";
inline constexpr std::string_view AWARD_BLOCK = "award";

}  // namespace tables::sorcery
