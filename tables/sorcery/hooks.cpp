// The sorcery table's routines bound to the engine's places, and its 86-entry trigger handler
// table built from one row per range of colours.

#include "engine/simulation/simulation.h"
#include "tables/sorcery/config.h"
#include "tables/sorcery/rules.h"
#include "tables/sorcery/state.h"

namespace tables::sorcery {

namespace {

using engine::simulation::ignore_trigger;

constexpr engine::TriggerRow TRIGGER_ROWS[] = {
    // The overlay band and the scattered marks over the upper table.
    {0xAA, SCATTERED_MARK, ignore_trigger},
    {DRAGON_GOLD_LANE, DRAGON_GOLD_LANE, hit_dragon_gold_lane},
    {LEFT_OUTLANE, LEFT_OUTLANE, hit_left_outlane},
    {LEFT_INLANE, LEFT_INLANE, hit_left_inlane},
    {RIGHT_OUTLANE, RIGHT_OUTLANE, hit_right_outlane},
    {RIGHT_INLANE, RIGHT_INLANE, hit_right_inlane},
    // Bumper, flipper and wall colours; the bumper hook handles the bumpers.
    {0xCC, 0xEF, ignore_trigger},
    {RAMP_ENTRANCE, RAMP_ENTRANCE, enter_ramp},
    {RAMP_EXIT, RAMP_EXIT, leave_ramp},
    {CRYSTAL_BALL_HOLE, CRYSTAL_BALL_HOLE, hit_crystal_ball_hole},
    {MULTIPLIER_TARGET_1, MULTIPLIER_TARGET_7, hit_multiplier_target},
    {0xFA, 0xFA, ignore_trigger},
    {BONEPILE_HOLE, BONEPILE_HOLE, hit_bonepile_hole},
    {0xFC, 0xFC, ignore_trigger},
    {SPELLBOOK_HOLE, SPELLBOOK_HOLE, hit_spellbook_hole},
    {SWORD_HOLE_OR_GATE, SWORD_HOLE_OR_GATE, hit_sword_hole_or_gate},
    {0xFF, 0xFF, ignore_trigger},
};

static_assert(engine::rows_cover_all_colours(TRIGGER_ROWS));

engine::ShooterLaneBranch release_at_drain_countdown_3(engine::TableProgram& table) {
    return release_locked_ball(table) ? engine::ShooterLaneBranch::End
                                      : engine::ShooterLaneBranch::Continue;
}

}  // namespace

engine::TableHooks table_hooks() {
    return {
        .handle_bumper_hit = handle_bumper_hit,
        .trigger_handlers = engine::build_trigger_handlers(TRIGGER_ROWS),
        .init_variables = init_variables,
        .before_intro_scroll = start_intro_light_show,
        .intro_frame = step_intro_light_show,
        .after_cooldowns = step_sling_flash,
        .after_mode_timer = step_bumper_window,
        .at_drain_countdown_3 = release_at_drain_countdown_3,
        .mode_expiry = mode_expiry,
        .end_of_ball =
            {
                .try_again_message = show_try_again,
                .after_try_again_test = after_try_again_test,
                .tilt_clearing = clear_tilted_ball,
                .bonus_sequence = count_bonus,
                .clear_ball_counters = clear_ball_counters,
                .shoot_again = show_shoot_again,
            },
    };
}

}  // namespace tables::sorcery
