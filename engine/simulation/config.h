#pragma once
// Per-table constants of the ball simulation: colour classes, slots, flippers.

#include <cstdint>

#include "engine/simulation/state.h"

namespace engine::simulation {

enum class ExtraFlipper : std::uint8_t { None, Upper, Third };

struct SimulationConfig {
    PhysicsParams physics_params;  // the stored tuning words
    int simulated_slots = 5;
    bool shared_cooldown = false;  // bumper_cooldown is trigger_cooldown

    std::uint8_t solid_min = 0xCF;
    std::uint8_t solid_max = 0xEF;
    std::uint8_t bumper_max = 0xD2;
    std::uint8_t raised_solid_min = 0xC3;
    std::uint8_t raised_solid_max = 0xC6;
    std::uint8_t ball_ignore_max = 0xAF;
    std::uint8_t ball_overlay_max = 0xC5;
    std::uint8_t raised_ball_max = 0xC2;
    std::uint16_t ball_last_line = 399;

    ExtraFlipper extra_flipper = ExtraFlipper::None;
    std::uint16_t outline_lift = 0;
    std::uint16_t right_outline_shift = 0;
    std::uint8_t palette_flipper_high = 23;
    std::uint8_t palette_flipper_low = 8;
};

}  // namespace engine::simulation

namespace engine::simulation {

// The bumper cooldown byte of this table: its own byte, or the trigger cooldown itself.
inline std::uint8_t& bumper_cooldown(SimulationState& state, const SimulationConfig& config) {
    return config.shared_cooldown ? state.trigger_cooldown : state.own_bumper_cooldown;
}

}  // namespace engine::simulation
