#pragma once
// Per-table constants of the ball simulation: colour classes, slots, motion caps, the contact
// response's table differences, flippers, palette flippers, raised-level triggers and gates.

#include <array>
#include <cstdint>

#include "engine/simulation/state.h"

namespace engine::simulation {

// A colour index, or NO_COLOUR where a table has no such colour.
inline constexpr std::uint16_t NO_COLOUR = 0xFFFF;
// No sound request (a SoundRequest word).
inline constexpr std::uint16_t NO_SOUND_EFFECT = 0xFFFF;

enum class ExtraFlipper : std::uint8_t {
    None,
    Upper,  // moves with the right flipper and shares its drawn position; two pixels per offset
    Third,  // moves with the right flipper, keeps its own drawn position; offsets count from
            // line 200 and are used plus 318
};

// The flipper response above a line of the playfield, where a table's upper flipper lies: its
// own side-push factors and right-flipper kick factors (the left flipper's kick is unchanged).
struct UpperFlipperFactors {
    bool enabled = false;
    std::uint16_t max_pos_y = 250;  // applies while the ball's pos_y is at most this
    std::int16_t push_x = 3;
    std::int16_t push_y = 1;
    std::int16_t right_kick_x = 2;
    std::int16_t right_kick_y = 2;
};

// 6-bit DAC components.
struct DacColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// How show_flipper_frame lights palette-flipper colours: a pair whose level is at least
// `high_threshold` gets `high`, any other gets `low`.
struct PaletteFlipperStyle {
    std::uint8_t high_threshold = 23;
    DacColour high{23, 23, 23};
    DacColour low{8, 8, 8};
    // The low colour's blue is the live flipper_glow (the backdrop pulse re-tints it).
    bool low_blue_is_glow = false;
    // Low colours are listed per side in hidden_flipper_colours.
    bool lists_hidden_colours = false;
};

enum class ShooterGate : std::uint8_t {
    None,
    Shift,     // every listed pixel (and the one to its right) moves by +-gate_shift
    Absolute,  // every listed pixel becomes the closed or the open colour
};

struct ShooterGateConfig {
    ShooterGate kind = ShooterGate::None;
    std::uint8_t gate_shift = 0x28;
    std::uint8_t pixels_per_entry = 1;
    std::uint32_t base_offset = 0;  // 0: offsets count from line 0; 64,000: from line 200
    std::uint8_t closed_colour = 0xEC;
    std::uint8_t open_colour = 0x01;
};

struct OutlaneGateConfig {
    bool present = false;
    std::uint8_t pixels_per_entry = 2;
    std::uint32_t base_offset = HALF_PICTURE_BYTES;
    std::uint8_t wall_colour = 0xED;
    std::uint8_t free_colour = 0x01;
    std::uint8_t lamp = 43;  // shows the gate: LAMP_ON open, LAMP_OFF closed
};

struct SimulationConfig {
    PhysicsParams physics_params{};  // the stored tuning words
    int simulated_slots = 5;
    bool shared_cooldown = false;  // bumper_cooldown is trigger_cooldown

    // Physics classes on the playfield level: solid_min..solid_max solid, of which
    // solid_min..bumper_max are bumper colours; bumper_colour is a further solid bumper colour.
    std::uint8_t solid_min = 0xCF;
    std::uint8_t solid_max = 0xEF;
    std::uint8_t bumper_max = 0xD2;
    std::uint16_t bumper_colour = NO_COLOUR;
    // Raised level: raised_solid_min..raised_solid_max solid, raised_bumper_colour a solid
    // bumper colour, and COLOUR_FLIPPER a flipper colour when flipper_solid_raised.
    std::uint8_t raised_solid_min = 0xC3;
    std::uint8_t raised_solid_max = 0xC6;
    std::uint16_t raised_bumper_colour = NO_COLOUR;
    bool flipper_solid_raised = false;

    // Composition classes.
    std::uint8_t ball_ignore_max = 0xAF;
    std::uint8_t ball_overlay_max = 0xC5;
    std::uint8_t raised_ball_max = 0xC2;
    std::uint16_t ball_last_line = 399;

    // Motion.
    std::int16_t move_cap_x = 4;  // pixels per step
    std::int16_t move_cap_y = 4;
    std::int16_t min_pos_x = 1;
    std::uint16_t hard_hit_sound = NO_SOUND_EFFECT;  // posted by a hard upward hit

    // Contact response.
    std::int16_t nudge_side_kick = 20;
    UpperFlipperFactors upper_flipper_factors{};
    // A flipper contact takes the flipper path only while pos_y is at least this; above it the
    // ball is pushed out like a wall and then kicked.
    std::uint16_t flipper_path_min_y = 0;
    // A flipper kick of a ball whose pos_y is below this is the upper flipper kick (0: none).
    std::uint16_t upper_kick_below_y = 0;

    // Flippers.
    ExtraFlipper extra_flipper = ExtraFlipper::None;
    std::uint16_t outline_lift = 0;         // subtracted from every lower-flipper offset
    std::uint16_t right_outline_shift = 0;  // added to every right-flipper offset
    std::uint8_t palette_flipper_high = 23;
    std::uint8_t palette_flipper_low = 8;
    PaletteFlipperStyle palette_flipper_style{};

    // Colours dispatched on the raised level, in the order they are tested (0 ends the list).
    std::array<std::uint8_t, 4> raised_triggers{0xF1, 0, 0, 0};

    ShooterGateConfig shooter_gate{};
    OutlaneGateConfig outlane_gate{};
};

}  // namespace engine::simulation

namespace engine::simulation {

// The bumper cooldown byte of this table: its own byte, or the trigger cooldown itself.
inline std::uint8_t& bumper_cooldown(SimulationState& state, const SimulationConfig& config) {
    return config.shared_cooldown ? state.trigger_cooldown : state.own_bumper_cooldown;
}

}  // namespace engine::simulation
