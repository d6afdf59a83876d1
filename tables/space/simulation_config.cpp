/*
 * Builds the simulation settings for the space table as one designated-initialiser value. It sets
 * the physics divisors, kicks and gravity, and runs five simulated slots that share one cooldown.
 * It also gives the colour ranges the simulation tests against, the upper flipper's region and
 * factors, the flipper palette, the raised triggers, and a shooter gate drawn at an absolute
 * offset with its closed and open colours.
 */
#include "tables/space/config.h"

namespace tables::space {

// Returns a new value on each call. Members must stay in declaration order, and unnamed members
// keep their defaults.
engine::simulation::SimulationConfig simulation_config() {
    using namespace engine::simulation;
    // The bumper limit D2h and the raised solid range C3h..C6h are given separately from the solid
    // range D0h..EFh. The ball's ignore, overlay and raised limits (BFh, C5h, C2h) all lie below
    // that solid range.
    return {
        .physics_params = {.bounce_divisor_x = 16,
                           .bounce_divisor_y = 16,
                           .bumper_kick = 3,
                           .flipper_kick_x = 3,
                           .flipper_kick_y = 6,
                           .flipper_push_x = 2,
                           .flipper_push_y = 3,
                           .ramp_extra_y = 4,
                           .ramp_extra_x = 4,
                           .gravity = 4},
        .simulated_slots = 5,
        .shared_cooldown = true,
        .solid_min = 0xD0,
        .solid_max = 0xEF,
        .bumper_max = 0xD2,
        .raised_solid_min = 0xC3,
        .raised_solid_max = 0xC6,
        .flipper_solid_raised = true,
        .ball_ignore_max = 0xBF,
        .ball_overlay_max = 0xC5,
        .raised_ball_max = 0xC2,
        .ball_last_line = 399,
        .move_cap_x = 3,
        .move_cap_y = 4,
        .min_pos_x = 0,
        .nudge_side_kick = 20,
        // The upper flipper's region.
        .upper_flipper_factors = {.enabled = true,
                                  .max_pos_y = 250,
                                  .push_x = 3,
                                  .push_y = 1,
                                  .right_kick_x = 2,
                                  .right_kick_y = 2},
        .extra_flipper = ExtraFlipper::Upper,
        .palette_flipper_high = 23,
        .palette_flipper_low = 7,
        .palette_flipper_style = {.high_threshold = 11, .high = {16, 16, 16}, .low = {0, 0, 7}},
        .raised_triggers = {0xF7, 0xF8, 0xF1, 0},
        .shooter_gate = {.kind = ShooterGate::Absolute,
                         .pixels_per_entry = 1,
                         .base_offset = engine::simulation::HALF_PICTURE_BYTES,
                         .closed_colour = 0xEC,
                         .open_colour = 0x01},
    };
}

}  // namespace tables::space
