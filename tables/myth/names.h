#pragma once
// The Greek-myth table's names: its trigger and bumper colours, lamps, sounds, message places and
// the ball spots its rules write. Engine-free, so the rules, the data and the tests share one
// home for every number.

#include <cstdint>
#include <string_view>

namespace tables::myth {

// The trigger and bumper colours of the playfield picture.
enum Colour : std::uint8_t {
    SLINGSHOT = 0xB8,         // both slingshots, on the playfield level
    RAISED_BUMPER = 0xFF,     // the raised level's bumper colour; not painted in the picture
    RAMP_FUNNEL = 0xF0,       // both ramp funnels raise the ball
    RAMP_EXIT = 0xF1,         // below both funnels, and the landing at the ramps' end
    RAMP_MARKER = 0xF2,       // on the ramps
    RAMP_MADE = 0xF3,         // on the ramps before the landing
    MINOTAUR_OR_LOCK = 0xF4,  // the Minotaur hole left of MINOTAUR_SIDE_MAX_X, the lock lane right
    SWORD_HOLE = 0xF5,
    OUTLANE = 0xF6,
    INLANE = 0xF7,
    SYMBOL_HOLE = 0xF8,
    DROP_TARGET_SINGLE = 0xF9,  // the target outside the bank
    DROP_TARGET_BANK_1 = 0xFA,  // the bank is FAh..FCh
    DROP_TARGET_BANK_2 = 0xFB,
    DROP_TARGET_BANK_3 = 0xFC,
    KICKBACK = 0xFD,
    ONE_WAY_GATE = 0xFE,
};

// Lamp numbers of the LampArray: image lamps 1..50 (37..50 have placeholder images).
enum Lamp : std::uint8_t {
    LAMP_DROP_TARGET_1 = 1,  // targets F9h..FCh down: lamps 1..4
    LAMP_BANK_TARGET_1 = 2,
    LAMP_BANK_TARGET_3 = 4,
    LAMP_MULTIPLIER_2X = 5,  // 2X..5X: lamps 5..8
    LAMP_MULTIPLIER_5X = 8,
    LAMP_MYSTERY = 9,  // no rule changes it
    LAMP_LEFT_KICKBACK_FLASH = 10,
    LAMP_RIGHT_KICKBACK_FLASH = 11,
    LAMP_LEFT_KICKBACK_ARMED = 12,
    LAMP_RIGHT_KICKBACK_ARMED = 13,
    LAMP_LEFT_LITE_SYMBOL = 14,
    LAMP_RIGHT_LITE_SYMBOL = 15,
    LAMP_LEFT_SLINGSHOT = 16,
    LAMP_RIGHT_SLINGSHOT = 17,
    LAMP_SWORD_HOLE_HELD = 18,
    LAMP_MINOTAUR_HOLE_HELD = 19,
    LAMP_SYMBOL_HOLE_HELD = 20,
    LAMP_LOCK_1_LIT = 21,
    LAMP_MINOTAUR = 22,
    LAMP_UNUSED = 23,  // no rule changes it
    LAMP_SHIP_BUILT = 24,
    LAMP_SHIP_LAUNCHED = 25,
    LAMP_SKIES_SEARCHED = 26,
    LAMP_JACKPOT = 27,
    LAMP_SYMBOL_1 = 28,  // the four god symbols, 28..31
    LAMP_SYMBOL_4 = 31,
    LAMP_SWORD = 32,  // a monster mode runs
    LAMP_LOCK_2_LIT = 33,
    LAMP_CYCLOPS = 34,
    LAMP_FURIES = 35,
    LAMP_EXTRA_BALL = 36,
    LAMP_LAST_IMAGE = 36,  // 37..50 have placeholder images
    LAMP_COUNT = 50,
};

// Sound effects, by number.
enum Sound : std::uint8_t {
    SOUND_KICKBACK = 0,
    SOUND_TARGET = 1,  // a drop target; a total step of the end of ball
    SOUND_SLINGSHOT = 2,
    SOUND_WHEEL_STEP = 7,
    SOUND_SYMBOL_COLLECTED = 8,
    SOUND_RAMP_MADE = 9,
    SOUND_KICKBACK_UNARMED = 10,
    SOUND_HOLE = 11,  // a hole captures or ejects a ball
    SOUND_MONSTER_SLAIN = 12,
    SOUND_BALLS_UNLOCKED = 15,
};

// Message-dot effects.
enum Effect : std::uint8_t {
    EFFECT_EXPLODE = 1,
    EFFECT_WAVE = 3,
    EFFECT_LOOP = 5,
    EFFECT_FADE = 6,
    EFFECT_SLIDE_LEFT = 8,
    EFFECT_SLIDE_RIGHT = 9,
    EFFECT_RISE = 11,
};

enum class MessageFont : std::uint8_t { Font5, Font8 };

// A message: its text, font, effect and position (view line x 320 plus a column offset; a shown
// message is centred on it, an appended line starts at it).
struct Message {
    std::string_view text;
    MessageFont font;
    std::uint8_t effect;
    std::uint16_t position;
};
struct AppendedLine {
    std::string_view text;
    MessageFont font;
    std::uint16_t position;
};

// Message positions.
inline constexpr std::uint16_t AT_LINE_2 = 0x0280;
inline constexpr std::uint16_t AT_LINE_15 = 0x12C0;
inline constexpr std::uint16_t AT_LINE_40 = 0x3200;
inline constexpr std::uint16_t AT_LINE_45 = 0x3840;
inline constexpr std::uint16_t AT_LINE_80 = 0x6400;
inline constexpr std::uint16_t AT_LINE_100 = 0x7D00;
inline constexpr std::uint16_t AT_LINE_130 = 0xA280;
inline constexpr std::uint16_t MINOTAUR_VALUE_AT = 0x7CD8;
inline constexpr std::uint16_t SECOND_LINE_UNDER_80 = 0x7D50;  // "30,000,000" under a jackpot
inline constexpr std::uint16_t SECOND_LINE_UNDER_BALL_2 = 0x7A92;
inline constexpr std::uint16_t SECOND_LINE_UNDER_TIMER = 0x4D80;
inline constexpr std::uint16_t SECOND_LINE_UNDER_SYMBOL = 0x1684;
inline constexpr std::uint16_t SECOND_LINE_UNDER_PIT = 0xB6D0;

// The rules' messages.
inline constexpr Message MSG_LOCK_2_LIT{"BALL 2 LOCK IS LIT", MessageFont::Font5, EFFECT_RISE,
                                        AT_LINE_80};
inline constexpr Message MSG_LOCK_1_LIT{"BALL 1 LOCK IS LIT", MessageFont::Font5, EFFECT_EXPLODE,
                                        AT_LINE_80};
inline constexpr Message MSG_FIVE_MILLION{"??? = 5 million", MessageFont::Font8, EFFECT_EXPLODE,
                                          AT_LINE_15};
inline constexpr Message MSG_JACKPOT{"JACKPOT", MessageFont::Font5, EFFECT_LOOP, AT_LINE_80};
inline constexpr AppendedLine LINE_JACKPOT_VALUE{"30,000,000", MessageFont::Font8,
                                                 SECOND_LINE_UNDER_80};
inline constexpr Message MSG_PEGASUS_SUPER_JACKPOT{"PEGASUS = SUPER JACKPOT", MessageFont::Font5,
                                                   EFFECT_EXPLODE, AT_LINE_80};
inline constexpr Message MSG_SUPER_JACKPOT{"SUPER JACKPOT", MessageFont::Font8, EFFECT_EXPLODE,
                                           AT_LINE_80};
inline constexpr AppendedLine LINE_SUPER_JACKPOT_VALUE{"60,000,000", MessageFont::Font8,
                                                       SECOND_LINE_UNDER_80};
inline constexpr Message MSG_PEGASUS{"PEGASUS-1,000,000", MessageFont::Font8, EFFECT_EXPLODE,
                                     AT_LINE_15};
inline constexpr Message MSG_BALLS_UNLOCKED{"BALLS UNLOCKED", MessageFont::Font8, EFFECT_EXPLODE,
                                            AT_LINE_40};
inline constexpr Message MSG_BALL_1_LOCKED{"BALL 1 LOCKED", MessageFont::Font8, EFFECT_EXPLODE,
                                           AT_LINE_80};
inline constexpr Message MSG_BALL_2_LOCKED{"BALL 2 LOCKED", MessageFont::Font8, EFFECT_FADE,
                                           AT_LINE_80};
inline constexpr AppendedLine LINE_SHOOT_PEGASUS_TO_UNLOCK{
    "SHOOT PEGASUS TO UNLOCK", MessageFont::Font5, SECOND_LINE_UNDER_BALL_2};
inline constexpr Message MSG_NEXT_TIMER{"NEXT TIMER NOW", MessageFont::Font5, EFFECT_SLIDE_LEFT,
                                        AT_LINE_45};
// Kept as built: collecting a waiting symbol shows "SYMBOL IS LIT", the text of lighting one.
inline constexpr Message MSG_SYMBOL_COLLECTED{"SYMBOL IS LIT", MessageFont::Font5, EFFECT_EXPLODE,
                                              AT_LINE_15};
inline constexpr Message MSG_GOD_BONUS{"GREEK GODS BONUS", MessageFont::Font8, EFFECT_WAVE,
                                       AT_LINE_15};
inline constexpr Message MSG_SYMBOL_LIT{"A GREEK GOD SYMBOL IS LIT", MessageFont::Font5,
                                        EFFECT_SLIDE_LEFT, AT_LINE_2};
inline constexpr AppendedLine LINE_HIT_SYMBOL_HOLE{"HIT SYMBOL HOLE TO COLLECT", MessageFont::Font5,
                                                   SECOND_LINE_UNDER_SYMBOL};
inline constexpr Message MSG_PIT{"PIT", MessageFont::Font8, EFFECT_EXPLODE, AT_LINE_130};
inline constexpr MessageFont WHEEL_AWARD_FONT = MessageFont::Font5;

// The quest's texts after a ship ramp, by quest stage 1..5, and its lamps by stage 0..5.
inline constexpr std::string_view STAGE_TEXTS[] = {"",
                                                   "YOUR SKY SHIP IS BUILT",
                                                   "THE SHIP IS LAUNCHED",
                                                   "DISCOVERED MINOTAUR LAIR",
                                                   "FOUND THE CYCLOPS",
                                                   "DISCOVERED THE FURIES"};
inline constexpr Lamp STAGE_LAMPS[] = {LAMP_SHIP_BUILT, LAMP_SHIP_LAUNCHED, LAMP_SKIES_SEARCHED,
                                       LAMP_MINOTAUR,   LAMP_CYCLOPS,       LAMP_FURIES};
inline constexpr std::uint16_t SLAIN_AT = AT_LINE_100;
inline constexpr MessageFont SLAIN_FONT = MessageFont::Font5;

// By bonus multiplier 0..5; entries 0 and 1 are never shown.
inline constexpr std::string_view MULTIPLIER_TEXTS[] = {"1X", "1X", "2X", "3X", "4X", "5X"};

// The award wheel's texts, by award 0..19.
inline constexpr std::string_view WHEEL_AWARD_TEXTS[] = {
    "LITE SYMBOL",    "DUAL BALL",      "5 MILLION",     "3 MILLION",   "1 MILLION",
    "EXTRABALL",      "ADV MULTIPLIER", "LITE JACKPOT",  "?????????",   "MAX MULTIPLIER",
    "100,000",        "50,000",         "1 MILLION",     "LITE SYMBOL", "NOTHING",
    "ADV MULTIPLIER", "100,000",        "ADVANCE TIMER", "50,000",      "1 MILLION"};

// Message lines of the end of ball (view lines) and the bonus number's place.
inline constexpr std::uint16_t TRY_AGAIN_LINE = 120;
inline constexpr std::uint16_t BONUS_TEXT_LINE = 90;
inline constexpr std::uint16_t BONUS_NUMBER_LINE = 110;
inline constexpr std::uint16_t BONUS_NUMBER_X = 80;

// Places the rules test and ball spots they write (ball-box top-left, picture coordinates;
// velocities in 1/128 pixel per physics step).
struct BallSpot {
    std::uint16_t pos_x;
    std::uint16_t pos_y;
    std::int16_t vel_x;
    std::int16_t vel_y;
};
inline constexpr BallSpot SHOOTER_LANE_REST{297, 346, 0, 0};
inline constexpr BallSpot MINOTAUR_HOLE_EXIT{78, 69, 165, 111};
inline constexpr BallSpot SYMBOL_HOLE_EXIT{235, 91, 180, 0};
inline constexpr BallSpot SHOOTER_LANE_LAUNCH{297, 246, 0, -600};
inline constexpr std::uint16_t MINOTAUR_SIDE_MAX_X = 145;  // F4h at or left of it: Minotaur hole
inline constexpr std::uint16_t PEGASUS_FUNNEL_MIN_X = 101;
inline constexpr std::uint16_t LANDING_MIN_Y = 180;  // F1h from here down: the landing
inline constexpr std::uint16_t RIGHT_OUTLANE_MIN_X = 145;
inline constexpr std::uint16_t LEFT_KICKBACK_MAX_X = 140;
inline constexpr std::uint16_t LEFT_SLINGSHOT_MAX_X = 125;
inline constexpr std::uint16_t LEFT_KICKBACK_COLUMN = 36;
inline constexpr std::uint16_t RIGHT_KICKBACK_COLUMN = 245;

// Places of the picture the data and its checks share (picture pixels, inclusive boxes).
struct Place {
    int x;
    int y;
};
struct Box {
    int x0, y0, x1, y1;
};
inline constexpr Box LEFT_FLIPPER_BOX{85, 355, 135, 391};
inline constexpr Box RIGHT_FLIPPER_BOX{160, 355, 210, 391};
inline constexpr Box THIRD_FLIPPER_BOX{244, 210, 271, 237};
inline constexpr Place LEFT_FLIPPER_FRAME{72, 354};
inline constexpr Place RIGHT_FLIPPER_FRAME{160, 354};
inline constexpr Place THIRD_FLIPPER_FRAME{244, 208};
inline constexpr int FLIPPER_FRAME_WIDTH_BYTES = 16;
inline constexpr int FLIPPER_FRAME_ROWS = 38;
inline constexpr int THIRD_FRAME_WIDTH_BYTES = 7;
inline constexpr int THIRD_FRAME_ROWS = 30;
inline constexpr Place PLUNGER_ORIGIN{304, 364};
inline constexpr int PLUNGER_WIDTH_BYTES = 1;
inline constexpr int PLUNGER_ROWS = 36;
// The wall under the ball resting in the shooter lane, and where a plunged ball has left it.
inline constexpr int LANE_WALL_LINE = 360;
inline constexpr Box LANE_EXIT{0, 0, 243, 60};
// A trigger mark or bumper area of the picture: the inclusive ranges of its pixels.
struct MarkBox {
    Colour colour;
    std::uint16_t x_min, x_max, y_min, y_max;
};
inline constexpr MarkBox MARKS[] = {
    {RAMP_FUNNEL, 16, 34, 121, 133},         // ship-ramp funnel
    {RAMP_FUNNEL, 212, 227, 122, 130},       // Pegasus-ramp funnel
    {RAMP_EXIT, 28, 50, 132, 153},           // below the ship-ramp funnel
    {RAMP_EXIT, 197, 230, 140, 164},         // below the Pegasus-ramp funnel
    {RAMP_EXIT, 16, 23, 208, 214},           // the landing
    {RAMP_MARKER, 37, 43, 30, 34},           // on the ramps
    {RAMP_MADE, 38, 40, 184, 187},           // on the ramps before the landing
    {MINOTAUR_OR_LOCK, 64, 70, 73, 76},      // Minotaur hole
    {MINOTAUR_OR_LOCK, 225, 227, 65, 68},    // lock lane
    {SWORD_HOLE, 14, 24, 17, 22},            //
    {OUTLANE, 18, 27, 321, 329},             // left
    {OUTLANE, 269, 279, 307, 317},           // right
    {INLANE, 40, 47, 302, 302},              // left
    {INLANE, 245, 254, 290, 290},            // right
    {SYMBOL_HOLE, 227, 231, 84, 102},        //
    {DROP_TARGET_SINGLE, 39, 43, 108, 109},  //
    {DROP_TARGET_BANK_1, 47, 56, 101, 106},  //
    {DROP_TARGET_BANK_2, 230, 230, 174, 174},
    {DROP_TARGET_BANK_3, 231, 241, 175, 185},  //
    {KICKBACK, 43, 43, 374, 381},              // left
    {KICKBACK, 250, 250, 372, 381},            // right
    {ONE_WAY_GATE, 244, 262, 27, 52},          // the shooter-lane exit
    {SLINGSHOT, 69, 92, 291, 328},             // left
    {SLINGSHOT, 200, 221, 292, 329},           // right
};

}  // namespace tables::myth
