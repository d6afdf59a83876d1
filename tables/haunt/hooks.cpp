// The haunted table's routines bound to the engine's places, and its 86-entry trigger handler
// table built from one row per range of colours.

#include <utility>

#include "engine/simulation/simulation.h"
#include "tables/haunt/config.h"
#include "tables/haunt/rules.h"
#include "tables/haunt/state.h"

namespace tables::haunt {

namespace {

// Each row gives an inclusive range of colours, first to last, and one handler; a row for a single
// colour names it twice. Colours whose work is done outside the trigger table still get a row with
// ignore_trigger, so that no colour in the table's range is left without a handler.
constexpr engine::TriggerRow TRIGGER_ROWS[] = {
    {UNUSED_TRIGGERS_FIRST, UNUSED_TRIGGERS_LAST, engine::simulation::ignore_trigger},
    {TOP_LANE_1, TOP_LANE_4, roll_top_lane},
    // The bumper colours; the bumper hook handles them.
    {BUMPER_1, BUMPER_4, engine::simulation::ignore_trigger},
    // Walls and flipper colours.
    {FLIPPER_AND_WALL_FIRST, FLIPPER_AND_WALL_LAST, engine::simulation::ignore_trigger},
    {RAMP_ENTRANCE, RAMP_ENTRANCE, enter_ramp},
    {RAMP_EXIT, RAMP_EXIT, leave_ramp},
    {LEFT_GHOST_LANE, LEFT_GHOST_LANE, pass_left_ghost_lane},
    {RIGHT_GHOST_LANE, RIGHT_GHOST_LANE, pass_right_ghost_lane},
    {AXE_RAMP, AXE_RAMP, make_axe_ramp},
    {BUMPER_RAMP, BUMPER_RAMP, make_bumper_ramp},
    {WISP_RAMP, WISP_RAMP, make_wisp_ramp},
    {LEFT_AWARD_STEP, LEFT_AWARD_STEP, step_left_award},
    {POISON_OR_VEXOR, POISON_OR_VEXOR, light_poison_or_vexor},
    {LOWER_TRIGGER, LOWER_TRIGGER, hit_lower_trigger},
    {VEXOR_TARGET_1, VEXOR_TARGET_5, hit_vexor_target},
    {UNUSED_TRIGGER_FF, UNUSED_TRIGGER_FF, engine::simulation::ignore_trigger},
};

// The build fails unless rows_cover_all_colours accepts these rows, so an edit that breaks the
// coverage is caught at compile time rather than during play.
static_assert(engine::rows_cover_all_colours(TRIGGER_ROWS));

}  // namespace

// Binds the table's routines to the engine's named hook places. The trigger handler table is built
// from TRIGGER_ROWS on each call.
engine::TableHooks table_hooks() {
    // The end-of-ball entries are routines from end_of_ball.cpp: the opening clears the gate's
    // closed flag, the tilt entry darkens only the extra-ball lamp and clears shoot_again, and the
    // bonus sequence pays the bonus, pauses, shows the score, then pauses again.
    return {
        .handle_bumper_hit = handle_bumper_hit,
        .trigger_handlers = engine::build_trigger_handlers(TRIGGER_ROWS),
        .init_variables = init_variables,
        .after_sound = close_shooter_gate_when_ball_leaves,
        .after_cooldowns = step_background_pulse,
        .rotate_lanes = rotate_top_lanes,
        .end_of_ball =
            {
                .opening = open_shooter_gate,
                .try_again_message = show_try_again,
                .after_rest_frames = pulse_background_palette,
                .tilt_clearing = clear_tilted_extra_ball,
                .bonus_sequence = count_bonus,
                .shoot_again = show_shoot_again,
            },
    };
}

}  // namespace tables::haunt
