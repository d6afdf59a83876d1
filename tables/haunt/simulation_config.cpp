/*
 * Returns the haunted table's physics settings as one SimulationConfig: bounce and kick strengths,
 * the colour-index bands the simulation treats as solid, bumper, raised or ignored, the movement
 * caps, the palette flipper shading and the shooter gate. Five slots are simulated, the same count
 * the runtime settings draw, and the hard-hit sound, raised triggers and gate shift come from
 * names.h.
 */
#include "tables/haunt/config.h"
#include "tables/haunt/names.h"

namespace tables::haunt {

engine::simulation::SimulationConfig simulation_config() {
    using namespace engine::simulation;
    // Each band here is an inclusive range of colour indices. The raised solids 0xC3..0xC6 sit
    // above raised_ball_max 0xC2, both lie below solid_min 0xCF, and bumper_max 0xD2 falls inside
    // the solid band 0xCF..0xEF. Any new trigger or wall colour must therefore land in the band
    // whose behaviour it needs.
    return {
        .physics_params = {.bounce_divisor_x = 15,
                           .bounce_divisor_y = 15,
                           .bumper_kick = 4,
                           .flipper_kick_x = 4,
                           .flipper_kick_y = 6,
                           .flipper_push_x = 2,
                           .flipper_push_y = 5,
                           .ramp_extra_y = 4,
                           .ramp_extra_x = 4,
                           .gravity = 4},
        .simulated_slots = 5,
        .shared_cooldown = false,
        .solid_min = 0xCF,
        .solid_max = 0xEF,
        .bumper_max = 0xD2,
        .raised_solid_min = 0xC3,
        .raised_solid_max = 0xC6,
        .ball_ignore_max = 0xAF,
        .ball_overlay_max = 0xC5,
        .raised_ball_max = 0xC2,
        .ball_last_line = 399,
        .move_cap_x = 4,
        .move_cap_y = 4,
        .min_pos_x = 1,
        .hard_hit_sound = SOUND_HARD_HIT,
        .nudge_side_kick = 7,
        .extra_flipper = ExtraFlipper::None,
        .palette_flipper_high = 23,
        .palette_flipper_low = 8,
        // Hidden colours take the backdrop's pulsing blue.
        .palette_flipper_style = {.high_threshold = 14,
                                  .high = {13, 13, 13},
                                  .low = {0, 0, 0},
                                  .low_blue_is_glow = true,
                                  .lists_hidden_colours = true},
        .raised_triggers = RAISED_TRIGGERS,
        .shooter_gate = {.kind = ShooterGate::Shift,
                         .gate_shift = GATE_SHIFT,
                         .pixels_per_entry = GATE_PIXELS_PER_ENTRY,
                         .base_offset = 0},
    };
}

}  // namespace tables::haunt
