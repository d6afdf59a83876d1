/*
 * Sets the table's physics and collision tuning for the engine simulation as one aggregate built
 * with designated initializers.
 */
#include "tables/myth/config.h"

namespace tables::myth {

engine::simulation::SimulationConfig simulation_config() {
    using namespace engine::simulation;
    // Designated initializers must keep the member order of SimulationConfig, or the code does not
    // compile. simulated_slots must match SIMULATED_SLOTS in rules.cpp, because composed_slot
    // scans only slots 0 to 2 and release_locked_balls relies on slots 1 and 2.
    return {
        .physics_params = {.bounce_divisor_x = 17,
                           .bounce_divisor_y = 17,
                           .bumper_kick = 7,
                           .flipper_kick_x = 4,
                           .flipper_kick_y = 5,
                           .flipper_push_x = 3,
                           .flipper_push_y = 4,
                           .ramp_extra_y = 3,
                           .ramp_extra_x = 3,
                           .gravity = 3},
        .simulated_slots = 3,
        .shared_cooldown = false,
        .solid_min = 0xD3,
        .solid_max = 0xEF,
        // No bumper range: the one bumper colour of each level is tested before everything else.
        .bumper_max = 0x00,
        .bumper_colour = 0xB8,
        .raised_solid_min = 0xCB,
        .raised_solid_max = 0xD2,
        .raised_bumper_colour = 0xFF,
        .ball_ignore_max = 0xB8,
        .ball_overlay_max = 0xD2,
        .raised_ball_max = 0xD4,
        .ball_last_line = 399,
        .move_cap_x = 4,
        .move_cap_y = 4,
        .min_pos_x = 1,
        .nudge_side_kick = 20,
        // The lower flippers lie below line 300; contacts above are the third flipper's.
        .flipper_path_min_y = 300,
        .upper_kick_below_y = 310,
        .extra_flipper = ExtraFlipper::Third,
        .outline_lift = 960,
        .palette_flipper_high = 23,
        .palette_flipper_low = 8,
        .palette_flipper_style = {.high_threshold = 14,
                                  .high = {32, 32, 32},
                                  .low = {0, 0, 8},
                                  .lists_hidden_colours = true},
        .raised_triggers = {0xF3, 0xF2, 0xF1, 0},
    };
}

}  // namespace tables::myth
