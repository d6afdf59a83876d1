/*
 * Builds the billiards table's physics and collision settings: bounce and kick strengths, the
 * colour bands the ball tests against, movement caps, flipper palette thresholds and the outlane
 * gate.
 */
#include "tables/billiards/config.h"
#include "tables/billiards/names.h"

namespace tables::billiards {

// The colour bands rise in order: ball_ignore_max AFh, ball_overlay_max BFh, raised_ball_max C2h,
// raised solids C3h..C6h, then solids CFh..EFh with bumper_max D2h inside that span.
engine::simulation::SimulationConfig simulation_config() {
    using namespace engine::simulation;
    // Fields not named here keep their defaults. The outlane gate's lamp is LAMP_OUTLANE_GATE, the
    // one lamp initial_player_record skips when it clears lamps 1.., and close_outlane_gate shuts
    // this gate before the first pass.
    return {
        .physics_params = {.bounce_divisor_x = 17,
                           .bounce_divisor_y = 17,
                           .bumper_kick = 9,
                           .flipper_kick_x = 3,
                           .flipper_kick_y = 5,
                           .flipper_push_x = 2,
                           .flipper_push_y = 3,
                           .ramp_extra_y = 4,
                           .ramp_extra_x = 4,
                           .gravity = 3},
        .simulated_slots = 5,
        .shared_cooldown = true,
        .solid_min = 0xCF,
        .solid_max = 0xEF,
        .bumper_max = 0xD2,
        .raised_solid_min = 0xC3,
        .raised_solid_max = 0xC6,
        .ball_ignore_max = 0xAF,
        .ball_overlay_max = 0xBF,
        .raised_ball_max = 0xC2,
        .ball_last_line = 399,
        .move_cap_x = 4,
        .move_cap_y = 4,
        .min_pos_x = 0,
        .nudge_side_kick = 20,
        .extra_flipper = ExtraFlipper::None,
        .right_outline_shift = 5,
        .palette_flipper_high = 32,
        .palette_flipper_low = 8,
        .palette_flipper_style = {.high_threshold = 32, .high = {32, 32, 32}, .low = {0, 10, 0}},
        .raised_triggers = {0xF6, 0xF4, 0xF5, 0xF1},
        .outlane_gate = {.present = true,
                         .pixels_per_entry = OUTLANE_GATE_PIXELS_PER_ENTRY,
                         .base_offset = engine::simulation::HALF_PICTURE_BYTES,
                         .wall_colour = OUTLANE_GATE_WALL_COLOUR,
                         .free_colour = OUTLANE_GATE_FREE_COLOUR,
                         .lamp = LAMP_OUTLANE_GATE},
    };
}

}  // namespace tables::billiards
