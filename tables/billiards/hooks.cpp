// The billiards table's routines bound to the engine's places, and its 86-entry trigger handler
// table built from one row per range of colours.

#include "engine/simulation/simulation.h"
#include "tables/billiards/config.h"
#include "tables/billiards/rules.h"
#include "tables/billiards/state.h"

namespace tables::billiards {

namespace {

using engine::simulation::ignore_trigger;

constexpr engine::TriggerRow TRIGGER_ROWS[] = {
    // The overlay band B0h..BFh and below: never dispatched in this table.
    {0xAA, 0xBF, ignore_trigger},
    {BANK7_TARGET_1, BANK7_TARGET_7, hit_bank7_target},
    {BANK4_TARGET_1, BANK4_TARGET_4, hit_bank4_target},
    {BANK2_LOWER_TARGET, BANK2_UPPER_TARGET, hit_bank2_target},
    // Unused colours, the bumper colours (the bumper hook handles them), walls and flippers.
    {0xCD, 0xEF, ignore_trigger},
    {TOP_LANE_1, TOP_LANE_4, roll_top_lane},
    {MAX_LANE_1, MAX_LANE_3, roll_max_lane},
    {AWARD_C_SHOT, AWARD_C_SHOT, collect_award_c},
    {AWARD_B_SHOT, AWARD_B_SHOT, collect_award_b},
    {AWARD_F_SHOT, AWARD_F_SHOT, collect_award_f},
    {AWARD_E_SHOT, AWARD_E_SHOT, collect_award_e},
    {AWARD_D_SHOT, AWARD_D_SHOT, collect_award_d},
    {OUTLANES, OUTLANES, score_outlane},
    {KICKOUT_HOLE, KICKOUT_HOLE, hold_kickout_ball},
    {DEFLECTOR, DEFLECTOR, deflect_one_way},
    {0xFF, 0xFF, ignore_trigger},
};

static_assert(engine::rows_cover_all_colours(TRIGGER_ROWS));

}  // namespace

engine::TableHooks table_hooks() {
    return {
        .handle_bumper_hit = handle_bumper_hit,
        .trigger_handlers = engine::build_trigger_handlers(TRIGGER_ROWS),
        .init_variables = init_variables,
        .before_first_pass = close_outlane_gate,
        .pass_start = rotate_lit_award,
        .rotate_lanes = rotate_lanes,
        .end_of_ball =
            {
                .opening = open_end_of_ball,
                .tilt_clearing = clear_tilted_shoot_again,
                .bonus_sequence = count_bonus,
                .shoot_again = finish_shoot_again,
            },
    };
}

}  // namespace tables::billiards
