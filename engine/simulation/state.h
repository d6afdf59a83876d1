#pragma once
// State shared by the whole ball simulation: the ball slots, the current-ball record, the
// physics tuning words, the one-byte cooldowns and kick, the flippers and the collision picture.

#include <array>
#include <cstdint>

namespace engine::simulation {

inline constexpr int BALL_SLOTS = 5;
inline constexpr int PICTURE_WIDTH = 320;
inline constexpr int PICTURE_HEIGHT = 400;
inline constexpr int PICTURE_BYTES = PICTURE_WIDTH * PICTURE_HEIGHT;  // two halves of 64,000
inline constexpr int HALF_PICTURE_BYTES = 64'000;
inline constexpr std::uint8_t COLOUR_FLOOR = 0x2A;
inline constexpr std::uint8_t COLOUR_FLIPPER = 0xDF;

// The five ball slots, held as parallel arrays indexed by slot. Velocities and fractions are in
// 1/128 pixel per physics step; the position is the top-left corner of the 15x14 ball box.
struct BallSlots {
    std::array<std::int16_t, BALL_SLOTS> vel_x{};
    std::array<std::int16_t, BALL_SLOTS> vel_y{};
    std::array<std::int16_t, BALL_SLOTS> frac_x{};
    std::array<std::int16_t, BALL_SLOTS> frac_y{};
    std::array<std::uint16_t, BALL_SLOTS> active{1, 0, 0, 0, 0};
    std::array<std::int16_t, BALL_SLOTS> pos_x{297, 0, 0, 0, 0};
    std::array<std::uint16_t, BALL_SLOTS> pos_y{346, 0, 0, 0, 0};
    std::array<std::uint8_t, BALL_SLOTS> level{};
};

// The ball being composed this frame, as the trigger handlers see it.
struct CurrentBall {
    std::uint16_t pos_x = 0;
    std::uint16_t pos_y = 0;
    std::int16_t vel_y = 0;
    std::int16_t vel_x = 0;
    std::uint8_t level = 0;
    std::uint8_t moved = 0;
};

// The ten tuning words, in their order, followed by a zero word.
struct PhysicsParams {
    std::int16_t bounce_divisor_x = 15;
    std::int16_t bounce_divisor_y = 15;
    std::int16_t bumper_kick = 4;
    std::int16_t flipper_kick_x = 4;
    std::int16_t flipper_kick_y = 6;
    std::int16_t flipper_push_x = 2;
    std::int16_t flipper_push_y = 5;
    std::int16_t ramp_extra_y = 4;
    std::int16_t ramp_extra_x = 4;
    std::int16_t gravity = 4;
    std::int16_t terminator = 0;

    std::int16_t& word(int index) { return (&bounce_divisor_x)[index]; }
};

struct FlipperState {
    std::uint16_t position = 9;  // 0 fully up .. 9 at rest
    std::uint16_t drawn_position = 9;
    std::uint8_t rising = 0;
};

struct SimulationState {
    BallSlots ball_slots;
    CurrentBall current_ball;
    PhysicsParams physics_params;
    std::uint8_t trigger_cooldown = 0;
    // A byte of its own in some tables; the same byte as trigger_cooldown in the others
    // (SimulationConfig::shared_cooldown): use bumper_cooldown_byte() to reach it.
    std::uint8_t own_bumper_cooldown = 0;
    std::uint8_t kick_strength = 0;
    std::uint8_t flipper_contact = 0;
    std::uint8_t velocity_latch = 0;
    std::uint8_t contact_dir = 0;
    std::uint8_t opposite_dir = 0;
    FlipperState left_flipper;
    FlipperState right_flipper;
    std::uint16_t extra_flipper_drawn_position = 9;
    std::uint8_t shooter_gate_closed = 0;
    std::uint8_t outlane_gate_open = 0;
    // The collision picture: a copy of the table's picture that the physics reads and the
    // flipper outlines and gates write.
    std::array<std::uint8_t, PICTURE_BYTES> collision_picture{};
};

}  // namespace engine::simulation
