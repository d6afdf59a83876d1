#pragma once
// The billiards table's names: its trigger and bumper colours, lamps, sounds and the places its
// rules use. Engine-free, so the rules, the art and the tests share one home for each number.

#include <cstdint>

namespace tables::billiards {

// The trigger and bumper colours of the collision picture.
enum Colour : std::uint8_t {
    BANK7_TARGET_1 = 0xC0,  // the seven-target bank is C0h..C6h
    BANK7_TARGET_7 = 0xC6,
    BANK4_TARGET_1 = 0xC7,  // the four-target bank is C7h..CAh
    BANK4_TARGET_4 = 0xCA,
    BANK2_LOWER_TARGET = 0xCB,  // the two-target bank: lower target (lamp 45)
    BANK2_UPPER_TARGET = 0xCC,  // upper target (lamp 44)
    UPPER_LEFT_BUMPER = 0xD0,
    RIGHT_AND_LOWER_BUMPER = 0xD1,  // the upper right and the lower bumper
    SLINGSHOTS = 0xD2,
    TOP_LANE_1 = 0xF0,  // top lanes 1..4 are F0h..F3h; F0h also acts while tilted
    TOP_LANE_4 = 0xF3,
    MAX_LANE_1 = 0xF4,  // max lanes 1..3 are F4h..F6h
    MAX_LANE_3 = 0xF6,
    AWARD_C_SHOT = 0xF7,
    AWARD_B_SHOT = 0xF8,
    AWARD_F_SHOT = 0xF9,  // also collects award A
    AWARD_E_SHOT = 0xFA,  // also collects award A when E is not armed
    AWARD_D_SHOT = 0xFB,
    OUTLANES = 0xFC,
    KICKOUT_HOLE = 0xFD,
    DEFLECTOR = 0xFE,
};

// Colours the picture must not hold: CFh (a bumper colour no bumper of this table has) and FFh
// (the message colour).
inline constexpr std::uint8_t FORBIDDEN_COLOURS[] = {0xCF, 0xFF};

// Colours the physics treats as solid walls where the outlane gate writes them, and as floor.
inline constexpr std::uint8_t OUTLANE_GATE_WALL_COLOUR = 0xED;
inline constexpr std::uint8_t OUTLANE_GATE_FREE_COLOUR = 0x01;

// Lamp numbers of the LampArray: image lamps 1..50, colour lamps 51..57 (palette A0h..A6h).
enum Lamp : std::uint8_t {
    LAMP_TOP_LANE_1 = 1,  // 1..4
    LAMP_TOP_LANE_4 = 4,
    LAMP_BUMPER_VALUE_100 = 5,  // 5..8: bumper value 100..400 reached
    LAMP_BUMPER_VALUE_400 = 8,
    LAMP_AWARD_A = 9,
    LAMP_AWARD_F = 10,
    LAMP_AWARD_E = 11,
    LAMP_BANK7_TARGET_1 = 12,  // 12..18
    LAMP_BANK7_TARGET_7 = 18,
    LAMP_BANK4_TARGET_1 = 19,  // 19..22
    LAMP_BANK4_TARGET_4 = 22,
    LAMP_MAX_LANE_1 = 23,  // 23..25
    LAMP_MAX_LANE_3 = 25,
    LAMP_AWARD_C = 26,
    LAMP_AWARD_B = 27,
    LAMP_AWARD_D = 28,
    LAMP_SHOOT_AGAIN = 29,
    LAMP_BONUS_COUNT_1 = 30,  // 30..38: bonus count 1..9
    LAMP_BONUS_COUNT_9 = 38,
    LAMP_MULTIPLIER_2X = 39,  // 39..42: 2X..5X
    LAMP_MULTIPLIER_5X = 42,
    LAMP_OUTLANE_GATE = 43,
    LAMP_BANK2_UPPER_TARGET = 44,  // colour CCh
    LAMP_BANK2_LOWER_TARGET = 45,  // colour CBh
    LAMP_LEFT_SLINGSHOT = 46,
    LAMP_RIGHT_SLINGSHOT = 47,
    LAMP_UPPER_LEFT_BUMPER = 48,
    LAMP_UPPER_RIGHT_BUMPER = 49,
    LAMP_LOWER_BUMPER = 50,
    LAMP_LADDER_BALL_1 = 51,  // colour lamps 51..57: kickout ladder balls 1..7
    LAMP_LADDER_BALL_7 = 57,
    LAST_LAMP = 82,  // the LampArray runs to lamp 82, then its FFh terminator
};

// Lamp counts: the LampArray's image lamps, then its colour lamps, which paint palette entries
// COLOUR_LAMP_COLOUR_BASE + n - 51 (the ladder balls' value labels).
inline constexpr int IMAGE_LAMP_COUNT = 50;
inline constexpr int FIRST_COLOUR_LAMP = LAMP_LADDER_BALL_1;
inline constexpr int LAST_COLOUR_LAMP = LAMP_LADDER_BALL_7;
inline constexpr int LAMP_COUNT = LAST_LAMP;
inline constexpr std::uint8_t COLOUR_LAMP_COLOUR_BASE = 0xA0;

// Effect numbers of the sound requests.
enum Sound : std::uint8_t {
    SOUND_BUMPER = 0,
    SOUND_TARGET = 1,
    SOUND_SLINGSHOT = 2,
    SOUND_MULTIBALL = 6,
    SOUND_ADVANCE = 7,  // bonus advance, ladder ball lit
    SOUND_OUTLANE = 8,  // outlanes and award E
    SOUND_KICKOUT_PAY = 9,
    SOUND_AWARD_F = 10,
    SOUND_BIG_AWARD = 11,  // max lane, shoot again lit
    SOUND_TOP_LANE = 12,
    SOUND_GATE_OPEN = 15,
};

// Places the rules use, in picture pixels of the ball box's top-left corner.
struct BallSpot {
    std::uint16_t x;
    std::uint16_t y;
    std::int16_t vel_x;
    std::int16_t vel_y;
};
// Where the kickout hole holds its ball, and the throw it gives the ball at the end.
inline constexpr BallSpot KICKOUT_HOLD{49, 222, 0, 0};
inline constexpr BallSpot KICKOUT_THROW{49, 222, -80, 90};
// Multiball: the launched ball leaves the shooter lane upwards without the plunger; the second
// ball starts at the kickout hole.
inline constexpr BallSpot MULTIBALL_LAUNCH{296, 351, 0, -600};
inline constexpr BallSpot MULTIBALL_SECOND{47, 222, 50, 60};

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

// The new ball in the shooter lane (top-left of its box) and the plunger image's column and rest
// row.
inline constexpr Place NEW_BALL{298, 351};
inline constexpr Place PLUNGER_ORIGIN{304, 366};
inline constexpr int PLUNGER_WIDTH_BYTES = 3;
inline constexpr int PLUNGER_ROWS = 34;

// The flippers: the boxes their outlines lie in over all positions, and the bitmap frames (four
// per side) with their top-left corners; the left frames stand anywhere from x 72 to 76.
inline constexpr Box LEFT_FLIPPER_BOX{85, 358, 135, 394};
inline constexpr Box RIGHT_FLIPPER_BOX{165, 358, 215, 394};
inline constexpr Box LEFT_FLIPPER_FRAMES{72, 358, 76, 358};
inline constexpr Place RIGHT_FLIPPER_FRAME{164, 358};
inline constexpr int FLIPPER_FRAME_COUNT = 8;

// The outlane gate: two-pixel entries in the lower half of the picture. Open, the diagonal is a
// wall that sends a ball from the right outlane into the shooter lane; closed, the post is.
inline constexpr int OUTLANE_GATE_PIXELS_PER_ENTRY = 2;
inline constexpr int OUTLANE_DIAGONAL_ENTRIES = 16;
inline constexpr Box OUTLANE_DIAGONAL_AREA{283, 304, 299, 319};
inline constexpr int OUTLANE_POST_ENTRIES = 25;
inline constexpr Box OUTLANE_POST_AREA{297, 295, 298, 319};

// The bumpers and slingshots in the collision picture (level 0). D1h is both the upper right and
// the lower bumper; D2h both slingshots.
inline constexpr Box UPPER_LEFT_BUMPER_AREA{37, 94, 77, 122};
inline constexpr Box UPPER_RIGHT_BUMPER_AREA{147, 92, 179, 120};
inline constexpr Box LOWER_BUMPER_AREA{89, 146, 128, 167};
inline constexpr Box LEFT_SLINGSHOT_AREA{47, 295, 83, 342};
inline constexpr Box RIGHT_SLINGSHOT_AREA{218, 295, 254, 342};

// A bumper-colour contact of a ball whose box top lies below this line is a slingshot.
inline constexpr std::uint16_t SLINGSHOT_BELOW_POS_Y = 200;
// A slingshot contact at this x or less is the left slingshot.
inline constexpr std::uint16_t LEFT_SLINGSHOT_MAX_POS_X = 145;
// From this line down a bumper contact is the lower bumper, whatever its colour.
inline constexpr std::uint16_t LOWER_BUMPER_MIN_POS_Y = 129;

// The image lamps' places and sizes as the rules list them: top-left corner, width and height in
// picture pixels, lamp n at index n - 1.
struct LampRect {
    int x;
    int y;
    int width;
    int height;
};
inline constexpr LampRect LAMP_PLACES[IMAGE_LAMP_COUNT] = {
    {68, 82, 12, 6},    {92, 82, 12, 6},    {116, 82, 12, 6},   {140, 82, 12, 6},    // top lanes
    {32, 137, 20, 16},  {68, 134, 16, 15},  {96, 120, 20, 15},  {112, 100, 16, 15},  // values
    {4, 140, 24, 17},   {4, 184, 16, 12},   {196, 115, 12, 11},                      // A, F, E
    {164, 139, 12, 15}, {176, 147, 12, 15}, {188, 155, 12, 15}, {200, 163, 12, 15},  // bank 7
    {212, 171, 12, 15}, {224, 179, 12, 15}, {236, 182, 12, 22},                      //
    {96, 188, 12, 14},  {108, 186, 12, 13}, {120, 183, 12, 13}, {132, 180, 12, 13},  // bank 4
    {212, 132, 20, 18}, {236, 143, 16, 18}, {256, 156, 20, 19},                      // max lanes
    {276, 136, 20, 12}, {272, 168, 24, 17}, {0, 210, 24, 30},                        // C, B, D
    {136, 378, 32, 15},                                                              // again
    {140, 353, 20, 17}, {140, 335, 20, 17}, {140, 317, 20, 17}, {140, 299, 20, 17},  // bonus
    {140, 281, 20, 17}, {140, 263, 20, 17}, {140, 245, 20, 17}, {140, 227, 20, 17},  //
    {140, 209, 20, 17},                                                              //
    {104, 328, 16, 8},  {124, 321, 16, 8},  {164, 320, 12, 8},  {184, 328, 12, 8},   // 2X..5X
    {276, 293, 24, 30},                                                              // gate
    {272, 239, 8, 13},  {272, 252, 8, 14},                                           // bank 2
    {48, 296, 36, 48},  {220, 294, 36, 47},                                          // slings
    {36, 94, 44, 29},   {148, 92, 40, 29},  {88, 146, 40, 29},                       // bumpers
};
// Lamp images narrower than their listed size (the place stays): the shoot-again lamp keeps clear
// of the right flipper frames at x 164, and the third max lane's lamp of award B's lamp.
struct NarrowLamp {
    int lamp;
    int width;
};
inline constexpr NarrowLamp NARROW_LAMPS[] = {{LAMP_SHOOT_AGAIN, 28}, {LAMP_MAX_LANE_3, 16}};

// Every pixel of every trigger mark in the picture.
struct MarkPixel {
    std::uint8_t colour;
    int x;
    int y;
};
inline constexpr MarkPixel MARK_PIXELS[] = {
    {0xC0, 168, 147},
    {0xC1, 180, 154},
    {0xC2, 192, 163},
    {0xC3, 205, 170},
    {0xC4, 217, 179},
    {0xC5, 228, 185},
    {0xC6, 242, 194},  // the seven-target bank
    {0xC7, 103, 194},
    {0xC8, 115, 192},
    {0xC9, 127, 189},
    {0xCA, 138, 186},  // four-target bank
    {BANK2_LOWER_TARGET, 274, 256},
    {BANK2_LOWER_TARGET, 274, 257},
    {BANK2_LOWER_TARGET, 274, 258},
    {BANK2_LOWER_TARGET, 274, 259},
    {BANK2_LOWER_TARGET, 274, 260},
    {BANK2_LOWER_TARGET, 274, 261},
    {BANK2_UPPER_TARGET, 274, 243},
    {BANK2_UPPER_TARGET, 274, 244},
    {BANK2_UPPER_TARGET, 274, 245},
    {BANK2_UPPER_TARGET, 274, 246},
    {BANK2_UPPER_TARGET, 274, 247},
    {BANK2_UPPER_TARGET, 274, 248},
    {0xF0, 73, 75},
    {0xF1, 97, 75},
    {0xF2, 121, 75},
    {0xF3, 146, 75},  // top lanes
    {0xF4, 223, 128},
    {0xF5, 244, 138},
    {0xF6, 265, 148},  // max lanes
    {AWARD_C_SHOT, 282, 149},
    {AWARD_C_SHOT, 292, 151},
    {AWARD_C_SHOT, 280, 153},
    {AWARD_C_SHOT, 285, 154},
    {AWARD_C_SHOT, 291, 156},
    {AWARD_B_SHOT, 281, 189},
    {AWARD_B_SHOT, 285, 191},
    {AWARD_B_SHOT, 293, 193},
    {AWARD_B_SHOT, 276, 195},
    {AWARD_B_SHOT, 288, 196},
    {AWARD_F_SHOT, 16, 163},
    {AWARD_F_SHOT, 7, 168},
    {AWARD_F_SHOT, 20, 171},
    {AWARD_F_SHOT, 14, 174},
    {AWARD_E_SHOT, 201, 126},
    {AWARD_D_SHOT, 12, 215},
    {AWARD_D_SHOT, 11, 222},
    {AWARD_D_SHOT, 6, 224},
    {AWARD_D_SHOT, 17, 224},
    {OUTLANES, 11, 330},
    {OUTLANES, 287, 330},
    {KICKOUT_HOLE, 55, 227},
    {KICKOUT_HOLE, 56, 227},
    {KICKOUT_HOLE, 58, 227},
    {KICKOUT_HOLE, 50, 230},
    // The deflector: a diagonal from (261,44) down to (251,54), then x 250, lines 55..58.
    {DEFLECTOR, 261, 44},
    {DEFLECTOR, 260, 45},
    {DEFLECTOR, 259, 46},
    {DEFLECTOR, 258, 47},
    {DEFLECTOR, 257, 48},
    {DEFLECTOR, 256, 49},
    {DEFLECTOR, 255, 50},
    {DEFLECTOR, 254, 51},
    {DEFLECTOR, 253, 52},
    {DEFLECTOR, 252, 53},
    {DEFLECTOR, 251, 54},
    {DEFLECTOR, 250, 55},
    {DEFLECTOR, 250, 56},
    {DEFLECTOR, 250, 57},
    {DEFLECTOR, 250, 58},
};

// The value label of each ball of the kickout ladder, painted in its colour lamp's colour
// (COLOUR_LAMP_COLOUR_BASE + ball - 1) so that the lamp engine lights it. Ball 5's is upright.
inline constexpr Box LADDER_LABELS[LAST_COLOUR_LAMP - FIRST_COLOUR_LAMP + 1] = {
    {230, 271, 252, 279}, {203, 204, 229, 212}, {172, 228, 198, 236}, {163, 274, 189, 282},
    {63, 253, 68, 291},   {160, 174, 186, 182}, {85, 277, 111, 285},
};

// The end of ball's "TOTAL BONUS": line 120 of the view, 10 pixels left of the centred place,
// and its number dots at line 150, x 14.
inline constexpr std::uint16_t TOTAL_BONUS_POSITION = 120 * 320 - 10;
inline constexpr std::uint16_t BONUS_NUMBER_POSITION = 150 * 320 + 14;

}  // namespace tables::billiards
