// The rotating awards A..F, armed one at a time by the rotation and collected by their shots,
// the kickout ladder's next ball, and the outlanes.

#include <string>

#include "engine/game/game.h"
#include "tables/billiards/rules.h"
#include "tables/billiards/state.h"

namespace tables::billiards {

using engine::TableProgram;
using engine::game::COLOUR_LAMP_LIT;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;

namespace {

constexpr std::uint32_t AWARD_E_POINTS = 1'000;  // the outlanes' value
constexpr std::uint32_t AWARD_F_POINTS = 5'000;

// The rotation's order: each row is armed at its multiple of AWARD_ROTATION_STEP.
struct RotatingAward {
    char name;
    std::uint8_t BilliardsTableState::*armed;
    std::uint8_t lamp;
};
constexpr RotatingAward ROTATION[] = {
    {'A', &BilliardsTableState::award_a_armed, LAMP_AWARD_A},
    {'B', &BilliardsTableState::award_b_armed, LAMP_AWARD_B},
    {'C', &BilliardsTableState::award_c_armed, LAMP_AWARD_C},
    {'D', &BilliardsTableState::award_d_armed, LAMP_AWARD_D},
    {'E', &BilliardsTableState::award_e_armed, LAMP_AWARD_E},
    {'F', &BilliardsTableState::award_f_armed, LAMP_AWARD_F},
};
static_assert(std::size(ROTATION) * AWARD_ROTATION_STEP == AWARD_ROTATION_TURN);

// Arms one award in the live record and disarms the other five.
void arm_award(TableProgram& table, std::size_t armed) {
    BilliardsTableState& state = table_state(table);
    for (std::size_t i = 0; i < std::size(ROTATION); ++i) {
        state.*ROTATION[i].armed = i == armed ? 1 : 0;
        set_lamp(table, ROTATION[i].lamp, i == armed ? LAMP_BLINK : LAMP_OFF);
    }
    table.pc.trace(std::string("armed ") + ROTATION[armed].name);
}

// Awards C and D: one bonus advance.
void collect_bonus_award(TableProgram& table, std::uint8_t& armed, int lamp) {
    if (armed != 1) {
        table.simulation.trigger_cooldown = RULE_COOLDOWN;
        return;
    }
    set_lamp(table, lamp, LAMP_OFF);
    armed = 0;
    engine::game::post_sound(table, SOUND_ADVANCE);
    advance_bonus_count(table);
}

// The second half of the shots F9h and FAh.
void collect_award_a(TableProgram& table) {
    BilliardsTableState& state = table_state(table);
    if (state.award_a_armed != 1) {
        table.simulation.trigger_cooldown = RULE_COOLDOWN;
        return;
    }
    set_lamp(table, LAMP_AWARD_A, LAMP_OFF);
    state.award_a_armed = 0;
    light_next_ball(table);
}

// The outlanes' payment, also award E's. It disarms award E but leaves its lamp alone.
void pay_outlane_value(TableProgram& table, std::string_view what) {
    award_points(table, what, AWARD_E_POINTS);
    keep_award_e_lamp_after_outlane(table);
    engine::game::post_sound(table, SOUND_OUTLANE);
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
}

}  // namespace

void keep_award_e_lamp_after_outlane(TableProgram& table) {
    table_state(table).award_e_armed = 0;
}

void rotate_lit_award(TableProgram& table) {
    std::uint16_t& timer = variables(table).award_rotation_timer;
    timer += 1;
    if (timer == AWARD_ROTATION_TURN) {
        timer = 0;
        arm_award(table, std::size(ROTATION) - 1);
    } else if (timer % AWARD_ROTATION_STEP == 0) {
        arm_award(table, timer / AWARD_ROTATION_STEP - 1);
    }
}

void collect_award_c(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "collect_award_c");
    collect_bonus_award(table, table_state(table).award_c_armed, LAMP_AWARD_C);
}

void collect_award_d(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "collect_award_d");
    collect_bonus_award(table, table_state(table).award_d_armed, LAMP_AWARD_D);
}

void collect_award_b(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "collect_award_b");
    BilliardsTableState& state = table_state(table);
    if (state.award_b_armed != 1) {
        table.simulation.trigger_cooldown = RULE_COOLDOWN;
        return;
    }
    set_lamp(table, LAMP_AWARD_B, LAMP_OFF);
    state.award_b_armed = 0;
    light_next_ball(table);
}

void collect_award_f(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "collect_award_f");
    BilliardsTableState& state = table_state(table);
    if (state.award_f_armed == 1) {
        set_lamp(table, LAMP_AWARD_F, LAMP_OFF);
        state.award_f_armed = 0;
        award_points(table, "F", AWARD_F_POINTS);
        engine::game::post_sound(table, SOUND_AWARD_F);
    }
    collect_award_a(table);
}

void collect_award_e(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "collect_award_e");
    if (table_state(table).award_e_armed == 1) {
        set_lamp(table, LAMP_AWARD_E, LAMP_OFF);
        pay_outlane_value(table, "E");
        return;
    }
    collect_award_a(table);
}

void score_outlane(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "score_outlane");
    pay_outlane_value(table, "outlane");
}

void light_next_ball(TableProgram& table) {
    BilliardsTableState& state = table_state(table);
    engine::game::post_sound(table, SOUND_ADVANCE);
    if (state.lit_ball_count < LADDER_BALLS) {
        state.lit_ball_count += 1;
        set_lamp(table, LAMP_LADDER_BALL_1 - 1 + state.lit_ball_count, COLOUR_LAMP_LIT);
        table.pc.trace("award ladder ball " + std::to_string(state.lit_ball_count));
    } else {
        // Nothing left to light, but the award was collected: the trace still shows it.
        table.pc.trace("award ladder full");
    }
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
}

}  // namespace tables::billiards
