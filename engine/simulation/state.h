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

// Flipper positions run from 0 (fully up) to 9 (at rest). Both flippers start at 2, so the
// first steps of the game lower them to rest and write the rest outlines as they go.
inline constexpr std::uint16_t FLIPPER_UP = 0;
inline constexpr std::uint16_t FLIPPER_AT_REST = 9;

struct FlipperState {
    std::uint16_t position = 2;
    std::uint16_t drawn_position = 2;  // the position whose outline is in the collision picture
    std::uint8_t rising = 0;           // 1 when the last physics step moved the flipper up
};

// The probe indices (1..48) that touched something solid, in the order they were recorded. The
// physics step records at most 48; the ball-ball test up to 52.
inline constexpr int CONTACT_LIST_CAPACITY = 52;
struct ContactList {
    std::uint16_t count = 0;
    std::array<std::uint8_t, CONTACT_LIST_CAPACITY> entries{};
};

// The screen side of the flippers (show_flipper_frame): per side (0 left, 1 right) the bitmap
// frame last drawn and whether it has been drawn into the second page, and in palette mode the
// colours last hidden, each list ended by a zero word.
inline constexpr int HIDDEN_FLIPPER_COLOURS_BYTES = 9;
struct FlipperDisplay {
    std::array<std::uint8_t, 2> last_flipper_frame{};
    std::array<std::uint8_t, 2> flipper_frame_redrawn{};
    std::array<std::array<std::uint8_t, HIDDEN_FLIPPER_COLOURS_BYTES>, 2> hidden_flipper_colours{};
    std::uint8_t flipper_glow = 2;  // blue of the hidden colours where the backdrop pulses them
};

// A gate state not yet written into the collision picture.
inline constexpr std::uint8_t GATE_UNWRITTEN = 0xFF;

// The ball image composed with the picture under it: a sprite (width and height words, then the
// pixels), 15x14.
inline constexpr int BALL_WIDTH = 15;
inline constexpr int BALL_HEIGHT = 14;
inline constexpr int BALL_SPRITE_BYTES = 4 + BALL_WIDTH * BALL_HEIGHT;

// What a probed colour means to a ball on the given level.
enum class ProbeClass : std::uint8_t { Free, Bumper, Flipper, Solid };

// classify_probe of every colour, for the playfield level (index 0) and the raised level (1),
// built from the table's configuration by the first physics step: the probe loop looks each
// colour up instead of comparing it with the configured ranges.
struct ProbeClassTables {
    bool built = false;
    std::array<std::array<ProbeClass, 256>, 2> classes{};
};

struct SimulationState {
    BallSlots ball_slots;
    CurrentBall current_ball;
    PhysicsParams physics_params;
    std::uint8_t trigger_cooldown = 0;
    // A byte of its own in some tables; the same byte as trigger_cooldown in the others
    // (SimulationConfig::shared_cooldown): use bumper_cooldown() to reach it.
    std::uint8_t own_bumper_cooldown = 0;
    std::uint8_t kick_strength = 0;
    std::uint8_t flipper_contact = 0;
    std::uint8_t velocity_latch = 0;
    std::uint8_t contact_dir = 0;
    std::uint8_t opposite_dir = 0;
    FlipperState left_flipper;
    FlipperState right_flipper;
    std::uint16_t extra_flipper_drawn_position = 2;
    FlipperDisplay flipper_display;
    ContactList contact_list;
    // The velocity change of the last reflection, for the ball-ball collision.
    std::int16_t reflection_dvx = 0;
    std::int16_t reflection_dvy = 0;
    std::uint8_t shooter_gate_closed = 0;
    std::uint8_t outlane_gate_open = 0;
    // The gate states last written into the collision picture; the picture starts with the
    // shooter-lane gate open.
    std::uint8_t shooter_gate_written = GATE_UNWRITTEN;
    std::uint8_t outlane_gate_written = GATE_UNWRITTEN;
    std::array<std::uint8_t, BALL_SPRITE_BYTES> composed_ball{};
    ProbeClassTables probe_classes;
    // The collision picture: a copy of the table's picture that the physics reads and the
    // flipper outlines and gates write.
    std::array<std::uint8_t, PICTURE_BYTES> collision_picture{};
};

}  // namespace engine::simulation
