#pragma once
// The space table's names: its trigger and bumper colours, lamps, sounds, message lines and
// effects, and the places where its rules put a ball. Engine-free, so the rules, the data and
// the tests share one home for every number.

#include <array>
#include <cstdint>

namespace tables::space {

// The trigger and bumper colours of the playfield picture.
enum Colour : std::uint8_t {
    INVADING_FLEET = 0xCB,
    RIGHT_FLEET_TARGET = 0xCC,
    LEFT_FLEET_TARGET = 0xCD,
    LEFT_WARP_HOLE = 0xCE,
    RIGHT_WARP_HOLE = 0xCF,
    // D0h is the cannon ring, satellite 1 and both slingshots; D1h and D2h satellites 2 and 3.
    SATELLITE_1 = 0xD0,
    SATELLITE_3 = 0xD2,
    RAMP_ENTRANCE = 0xF0,
    RAMP_EXIT = 0xF1,
    WORM_HOLE = 0xF2,
    BANK_TARGET_1 = 0xF3,  // the bank of four targets is F3h..F6h
    BANK_TARGET_4 = 0xF6,
    RIGHT_RAMP_TOP = 0xF7,
    ROCKET_LOOP_TOP = 0xF8,
    ASTEROID_BELT = 0xF9,
    SATELLITE_LANE = 0xFB,
    ROCKET_LAUNCH_LANE = 0xFD,
    SPACE_STATION = 0xFE,
};

// Lamp numbers of the LampArray: 1..45 image lamps; 46..82 are never written.
enum Lamp : std::uint8_t {
    LAMP_SATELLITE_1 = 1,  // satellites D0h..D2h, 1..3
    LAMP_SATELLITE_3 = 3,
    LAMP_ALWAYS_BLINKING = 4,
    LAMP_BANK_MADE_1 = 5,   // targets F3h..F6h: ON when made, 5..8
    LAMP_BANK_ARROW_1 = 9,  // targets F3h..F6h: BLINK until made, 9..12
    LAMP_ALWAYS_ON_FIRST = 13,
    LAMP_ALWAYS_ON_LAST = 15,
    LAMP_SHUTTLE = 16,
    LAMP_STATION_CLOSED = 17,
    LAMP_MAX_JACKPOT_ARMED = 18,
    LAMP_SECOND_BALL_1 = 19,
    LAMP_SECOND_BALL_2 = 20,
    LAMP_CANNON = 21,
    LAMP_FLEET_1 = 22,  // with 29, 32, 33 and 34
    LAMP_RAMP_PASS_1 = 23,
    LAMP_RAMP_PASS_2 = 24,
    LAMP_LEFT_FLEET_TARGET = 25,
    LAMP_RIGHT_FLEET_TARGET = 26,
    LAMP_LEFT_WARP = 27,
    LAMP_RIGHT_WARP = 28,
    LAMP_FLEET_2 = 29,
    LAMP_SATELLITE_LANE = 30,
    LAMP_UNUSED = 31,
    LAMP_FLEET_3 = 32,
    LAMP_FLEET_4 = 33,
    LAMP_FLEET_5 = 34,
    LAMP_ROCKET_ALWAYS_BLINKING = 35,
    LAMP_ASTEROIDS = 36,
    LAMP_LEFT_SLINGSHOT = 37,
    LAMP_RIGHT_SLINGSHOT = 38,
    LAMP_BANK_UP_1 = 39,  // targets F3h..F6h: ON until made, 39..42
    LAMP_SHOOTER_GATE = 43,
    LAMP_SHOOT_AGAIN = 44,
    LAMP_JACKPOT = 45,
};
inline constexpr int IMAGE_LAMP_COUNT = 45;
inline constexpr int LAMP_ARRAY_LAST = 82;  // the FFh terminator follows
// The fleet lamps in the order the rules set them.
inline constexpr std::array<std::uint8_t, 5> FLEET_LAMPS{LAMP_FLEET_3, LAMP_FLEET_4, LAMP_FLEET_5,
                                                         LAMP_FLEET_2, LAMP_FLEET_1};

// Colours the picture must not hold: the message dots' colour and the trigger colours the rules
// leave unused.
inline constexpr std::uint8_t FORBIDDEN_COLOURS[] = {0xFA, 0xFC, 0xFF};
// Marks that pay only balls on the ramp level: buried in walls under the ramps.
inline constexpr std::uint8_t RAISED_ONLY_MARKS[] = {RIGHT_RAMP_TOP, ROCKET_LOOP_TOP};

// Sound effects.
inline constexpr std::uint8_t SOUND_SATELLITE = 0;
inline constexpr std::uint8_t SOUND_BANK_TARGET = 1;
inline constexpr std::uint8_t SOUND_SLINGSHOT = 2;
inline constexpr std::uint8_t SOUND_WARP_HOLE = 7;
inline constexpr std::uint8_t SOUND_FLEET_TARGET = 8;
inline constexpr std::uint8_t SOUND_CANNON = 9;
inline constexpr std::uint8_t SOUND_ROCKET_LOOP = 10;
inline constexpr std::uint8_t SOUND_SPACE_STATION = 11;
inline constexpr std::uint8_t SOUND_WORM_HOLE = 12;
inline constexpr std::uint8_t SOUND_AWARD = 14;  // right-ramp award and invading fleet
inline constexpr std::uint8_t SOUND_ASTEROIDS = 15;

// Message-dot effects.
enum Effect : std::uint8_t {
    EFFECT_EXPLODE = 1,
    EFFECT_SNAKE = 2,
    EFFECT_WAVE = 3,
    EFFECT_FADE = 6,
    EFFECT_SLIDE_LEFT = 8,
    EFFECT_SLIDE_RIGHT = 9,
    EFFECT_RISE = 11,
};

// View lines of the messages.
inline constexpr std::uint16_t LINE_RULE = 15;
inline constexpr std::uint16_t LINE_ADVANCE = 20;
inline constexpr std::uint16_t LINE_RAMP_POINTS = 32;
inline constexpr std::uint16_t LINE_NUMBER_DOTS = 30;
inline constexpr std::uint16_t NUMBER_X_SATELLITE_BONUS = 76;
inline constexpr std::uint16_t NUMBER_X = 80;
inline constexpr std::uint16_t LINE_TRY_AGAIN = 1;
inline constexpr std::uint16_t LINE_TOTAL_BONUS = 120;
inline constexpr std::uint16_t LINE_BONUS_NUMBER = 150;
inline constexpr std::uint16_t LINE_SHOOT_AGAIN = 170;

// A ball placed by the rules: the top-left corner of its box and its velocity.
struct BallSpot {
    std::uint16_t x;
    std::uint16_t y;
    std::int16_t vel_x;
    std::int16_t vel_y;
};
inline constexpr BallSpot TOP_KICK{201, 20, 40, 0};
inline constexpr BallSpot LOOP_RETURN{14, 221, 50, 60};
inline constexpr BallSpot ASTEROID_COLLECT_KICK{65, 126, 200, -180};
inline constexpr BallSpot ASTEROID_KICK{65, 122, 210, -196};
inline constexpr BallSpot WORM_HOLE_EXIT{26, 140, 20, 30};
inline constexpr BallSpot SECOND_BALL{201, 20, 10, 0};
inline constexpr int SECOND_BALL_SLOT = 1;
// The launch lane shoots a ball up onto the ramp level at this speed.
inline constexpr std::int16_t LAUNCH_VEL_Y = -280;

// A ball leaving the ramp inside this box rolls on; anywhere else it is stopped.
inline constexpr std::uint16_t RAMP_EXIT_ROLL_MIN_X = 70;
inline constexpr std::uint16_t RAMP_EXIT_ROLL_MAX_X = 260;
inline constexpr std::uint16_t RAMP_EXIT_ROLL_MAX_Y = 200;

// Ball slot 0 at x 290 or less has left the shooter lane.
inline constexpr std::int16_t SHOOTER_LANE_LEFT_MAX_X = 290;

// The bumper hook tells the bumpers apart by the ball's position: below line 200 it is a
// slingshot (left of x 140 the left one), right of x 180 the cannon, else a satellite.
inline constexpr std::uint16_t SLINGSHOT_MIN_POS_Y = 201;
inline constexpr std::int16_t RIGHT_SLINGSHOT_MIN_POS_X = 140;
inline constexpr std::int16_t CANNON_MIN_POS_X = 181;

// Colours the rules animate: the two red pulses and the running light.
inline constexpr std::uint8_t PULSE_A_COLOUR = 0x28;
inline constexpr std::uint8_t PULSE_B_COLOUR = 0x29;
inline constexpr std::uint8_t RUNNING_LIGHT_FIRST = 0xB0;
inline constexpr int RUNNING_LIGHT_COLOURS = 16;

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

// Where a ball leaving the ramp level over these exit marks is stopped; the spots are free floor.
inline constexpr std::array<Place, 3> RAMP_EXIT_STOPS{{{19, 116}, {297, 37}, {255, 321}}};

// The shooter lane: the resting new ball (top-left of its box) and the wall line under it. The
// short lane opens on its left above the gate.
inline constexpr Place NEW_BALL{297, 346};
inline constexpr int LANE_WALL_LINE = 360;
inline constexpr Box LANE_EXIT{0, 0, SHOOTER_LANE_LEFT_MAX_X, 276};

// The shooter-lane gate: 26 single pixels across the lane's top, written as wall (closed) or
// floor (open).
inline constexpr int GATE_ENTRIES = 26;
inline constexpr Box GATE_AREA{294, 291, 313, 304};

// The plunger image: its column, top line and size.
inline constexpr Place PLUNGER_ORIGIN{300, 361};
inline constexpr int PLUNGER_WIDTH_BYTES = 3;
inline constexpr int PLUNGER_ROWS = 39;

// The flippers: the boxes their outlines lie in over all positions, and the bitmap frames (four
// per flipper) with their top-left corners and sizes. The upper flipper moves with the right one.
inline constexpr Box LEFT_FLIPPER_BOX{85, 358, 135, 394};
inline constexpr Box RIGHT_FLIPPER_BOX{160, 358, 210, 394};
inline constexpr Box UPPER_FLIPPER_BOX{231, 89, 272, 121};
inline constexpr Place LEFT_FLIPPER_FRAME{72, 358};
inline constexpr Place RIGHT_FLIPPER_FRAME{160, 358};
inline constexpr Place UPPER_FLIPPER_FRAME{232, 88};
inline constexpr int FLIPPER_FRAME_COUNT = 12;
inline constexpr int FLIPPER_FRAME_WIDTH_BYTES = 14;
inline constexpr int FLIPPER_FRAME_ROWS = 38;
inline constexpr int UPPER_FRAME_WIDTH_BYTES = 12;
inline constexpr int UPPER_FRAME_ROWS = 33;

}  // namespace tables::space
