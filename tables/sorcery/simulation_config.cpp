/*
 * Supplies the sorcery table's simulation settings as one SimulationConfig: the physics tuning,
 * five simulated ball slots, the colour bounds for solids, bumpers, raised solids and ball
 * overlays, the movement caps and the palette flipper levels.
 */
#include "tables/sorcery/config.h"

namespace tables::sorcery {

engine::simulation::SimulationConfig simulation_config() {
    using namespace engine::simulation;
    // palette_flipper_high and palette_flipper_low are written again as the style's high_threshold
    // and grey levels. These are separate literals, so changing one pair leaves the other as it
    // was. In raised_triggers only the first of the four entries is non-zero.
    return {
        .physics_params = {.bounce_divisor_x = 15,
                           .bounce_divisor_y = 15,
                           .bumper_kick = 3,
                           .flipper_kick_x = 4,
                           .flipper_kick_y = 6,
                           .flipper_push_x = 2,
                           .flipper_push_y = 5,
                           .ramp_extra_y = 4,
                           .ramp_extra_x = 4,
                           .gravity = 4},
        .simulated_slots = 5,
        .shared_cooldown = true,
        .solid_min = 0xCF,
        .solid_max = 0xEF,
        .bumper_max = 0xD2,
        .raised_solid_min = 0xC3,
        .raised_solid_max = 0xC6,
        .ball_ignore_max = 0xAF,
        .ball_overlay_max = 0xC5,
        .raised_ball_max = 0xC2,
        .ball_last_line = 398,
        .move_cap_x = 4,
        .move_cap_y = 4,
        .min_pos_x = 1,
        .nudge_side_kick = 20,
        .extra_flipper = ExtraFlipper::None,
        .palette_flipper_high = 23,
        .palette_flipper_low = 8,
        // Each colour shows its own level as a grey.
        .palette_flipper_style = {.high_threshold = 23, .high = {23, 23, 23}, .low = {8, 8, 8}},
        .raised_triggers = {0xF1, 0, 0, 0},
    };
}

}  // namespace tables::sorcery
