// The space table's routines bound to the engine's places, and its 86-entry trigger handler
// table built from one row per range of colours.

#include "engine/simulation/simulation.h"
#include "tables/space/config.h"
#include "tables/space/rules.h"
#include "tables/space/state.h"

namespace tables::space {

namespace {

using engine::simulation::ignore_trigger;

// Each row maps an inclusive colour range to one handler. build_trigger_handlers expands the rows
// into the per-colour table, and the ignore_trigger rows fill the gaps, so the rows run from AAh
// to FFh without a hole, 86 colours in all.
constexpr engine::TriggerRow TRIGGER_ROWS[] = {
    // C6h (the ramp walls) and one pixel of C8h; the others are absent.
    {0xAA, 0xCA, ignore_trigger},
    {INVADING_FLEET, INVADING_FLEET, collect_invading_fleet},
    {RIGHT_FLEET_TARGET, RIGHT_FLEET_TARGET, hit_right_fleet_target},
    {LEFT_FLEET_TARGET, LEFT_FLEET_TARGET, hit_left_fleet_target},
    {LEFT_WARP_HOLE, LEFT_WARP_HOLE, warp_left_outlane},
    {RIGHT_WARP_HOLE, RIGHT_WARP_HOLE, warp_right_outlane},
    // Bumper, flipper and wall colours.
    {SATELLITE_1, 0xEF, ignore_trigger},
    {RAMP_ENTRANCE, RAMP_ENTRANCE, enter_ramp},
    {RAMP_EXIT, RAMP_EXIT, leave_ramp},
    {WORM_HOLE, WORM_HOLE, enter_worm_hole},
    {BANK_TARGET_1, BANK_TARGET_4, hit_bank_target},
    {RIGHT_RAMP_TOP, RIGHT_RAMP_TOP, collect_ramp_award},
    {ROCKET_LOOP_TOP, ROCKET_LOOP_TOP, advance_rocket_level},
    {ASTEROID_BELT, ASTEROID_BELT, enter_asteroid_belt},
    {0xFA, 0xFA, ignore_trigger},
    {SATELLITE_LANE, SATELLITE_LANE, enter_satellite_lane},
    {0xFC, 0xFC, ignore_trigger},
    {ROCKET_LAUNCH_LANE, ROCKET_LAUNCH_LANE, launch_rocket_lane},
    {SPACE_STATION, SPACE_STATION, enter_space_station},
    {0xFF, 0xFF, ignore_trigger},
};

// Checked while compiling: if a row edit leaves the rows not covering every colour, the build
// stops instead of leaving a colour without a handler.
static_assert(engine::rows_cover_all_colours(TRIGGER_ROWS));

}  // namespace

// Binds the space rules to the engine's named places. step_colour_animation sits on after_sound
// and animates only on every second call, so the colour pace follows how often that hook fires.
// The end_of_ball fields supply the table's part of each end-of-ball step.
engine::TableHooks table_hooks() {
    return {
        .handle_bumper_hit = handle_bumper_hit,
        .trigger_handlers = engine::build_trigger_handlers(TRIGGER_ROWS),
        .init_variables = init_variables,
        .after_sound = step_colour_animation,
        .after_cooldowns = close_shooter_gate_when_ball_leaves,
        .after_mode_timer = count_down_timers,
        .on_plunger_release = start_skill_shot_timer,
        .flash_step = step_flash_lamp,
        .mode_expiry = mode_expiry,
        .end_of_ball =
            {
                .try_again_message = show_try_again,
                .after_rest_frames = clear_bonus_total,
                .tilt_clearing = clear_tilted_extra_ball,
                .bonus_sequence = count_bonus,
                .clear_ball_counters = clear_ball_counters,
                .shoot_again = show_shoot_again,
                .finish = open_shooter_gate,
            },
    };
}

}  // namespace tables::space
