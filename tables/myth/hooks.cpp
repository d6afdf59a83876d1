// The Greek-myth table's routines bound to the engine's places, and its 86-entry trigger handler
// table built from one row per range of colours.

#include "engine/simulation/simulation.h"
#include "tables/myth/config.h"
#include "tables/myth/rules.h"

namespace tables::myth {

namespace {

// Colours without a rule still pass through the dispatcher's common exit.
constexpr engine::TriggerRow TRIGGER_ROWS[] = {
    {0xAA, 0xEF, engine::simulation::ignore_trigger},
    {RAMP_FUNNEL, RAMP_FUNNEL, enter_ramp},
    {RAMP_EXIT, RAMP_EXIT, leave_ramp},
    {RAMP_MARKER, RAMP_MARKER, pass_ramp_marker},
    {RAMP_MADE, RAMP_MADE, complete_ramp},
    {MINOTAUR_OR_LOCK, MINOTAUR_OR_LOCK, enter_minotaur_hole_or_lock_lane},
    {SWORD_HOLE, SWORD_HOLE, handle_sword_hole},
    {OUTLANE, OUTLANE, pass_outlane},
    {INLANE, INLANE, pass_inlane},
    {SYMBOL_HOLE, SYMBOL_HOLE, handle_symbol_hole},
    {DROP_TARGET_SINGLE, DROP_TARGET_BANK_3, hit_drop_target},
    {KICKBACK, KICKBACK, fire_kickback},
    {ONE_WAY_GATE, ONE_WAY_GATE, deflect_one_way},
    {RAISED_BUMPER, RAISED_BUMPER, engine::simulation::ignore_trigger},
};

static_assert(engine::rows_cover_all_colours(TRIGGER_ROWS));

}  // namespace

engine::TableHooks table_hooks() {
    return {
        .handle_bumper_hit = handle_bumper_hit,
        .trigger_handlers = engine::build_trigger_handlers(TRIGGER_ROWS),
        .dispatch_trigger = dispatch_trigger,
        .init_variables = init_variables,
        .before_first_pass = blink_kickback_lamps,
        .after_sound = count_wheel_random,
        .on_slot_drained = end_jackpot_mode_on_drain,
        .mode_expiry = mode_expiry,
        .end_of_ball =
            {
                .opening = close_ball_lamps,
                .try_again_message = show_try_again,
                .tilt_clearing = clear_tilted_extra_ball,
                .bonus_sequence = count_bonus,
                .shoot_again = show_shoot_again,
                .finish = rearm_for_next_ball,
            },
    };
}

}  // namespace tables::myth
