// The three ramps: the axe ramp counts axes towards an extra ball and pays the spider, the
// bumper ramp raises the bumper value or lights "hit any ramp", the wisp ramp counts wisps
// towards the right ghost path and pays poison and the target-bank 10,000,000. Making all three
// arms a lower trigger.

#include <string>

#include "engine/game/game.h"
#include "tables/haunt/rules.h"
#include "tables/haunt/state.h"

namespace tables::haunt {

using engine::TableProgram;
using engine::game::COLOUR_LAMP_DARK;
using engine::game::COLOUR_LAMP_PULSE;

namespace {

constexpr std::uint32_t BUMPER_VALUE_STEP = 30'000;

enum Ramp { AXE = 0, BUMPER = 1, WISP = 2 };

// The bumper ramp's own award, also reached from the other two ramps while "hit any ramp" is lit:
// such a shot counts as its own ramp and as the bumper ramp made, and its sound becomes 7.
void make_bumper_ramp_from_any(TableProgram& table) {
    HauntTableState& state = table_state(table);
    state.ramp_made[BUMPER] = 1;
    engine::game::post_sound(table, SOUND_BUMPER_RAMP);
    if (state.ramp_10mil_lit == 1) {
        table.pc.trace("award any ramp 10000000");
        engine::game::add_score(table, 10'000'000);
        state.ramp_10mil_lit = 0;
        show_rule_message(table, "TEN MILLION POINTS", 11);
    } else if (state.spider_lit == 0) {
        state.bumper_value += BUMPER_VALUE_STEP;
        table.pc.trace("award bumper value " + std::to_string(state.bumper_value));
        show_rule_message(table, bumper_value_text(state.bumper_value), 9);
    } else {
        state.spider_lit = 0;
        set_lamp(table, LAMP_SPIDER_LIT, COLOUR_LAMP_DARK);
        table.pc.trace("award spider lights any ramp");
        show_rule_message(table, "HIT ANY RAMP FOR 10 MIL", 9);
        state.ramp_10mil_lit = 1;
        state.ten_mil_bits |= TEN_MIL_ANY_RAMP;
    }
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
    check_ramp_combo(table);
}

// Kept as built: once the right ghost path is lit (collected or not) the wisp ramp pays only
// 500,000, so a player who has not yet lit the target-bank 10,000,000 can never light the jackpot.
bool right_ghost_path_stops_wisps(const HauntTableState& state) {
    return state.right_award_kind == RIGHT_AWARD_RIGHT_GHOST;
}

}  // namespace

void enter_ramp(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "enter_ramp");
    table.simulation.current_ball.level = 1;
    table.simulation.trigger_cooldown = SHORT_COOLDOWN;
}

void leave_ramp(TableProgram& table, std::uint8_t colour) {
    // A playfield ball passes the exit without effect (and without a trace line for each of the
    // exit's pixels under it).
    if (table.simulation.current_ball.level == 1) {
        trace_trigger(table, colour, "leave_ramp");
        table.simulation.current_ball.level = 0;
        table.simulation.trigger_cooldown = SHORT_COOLDOWN;
    }
}

void make_axe_ramp(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "make_axe_ramp");
    HauntTableState& state = table_state(table);
    state.ramp_made[AXE] = 1;
    engine::game::post_sound(table, SOUND_AXE_RAMP);
    if (state.ramp_10mil_lit == 1) {
        make_bumper_ramp_from_any(table);
        return;
    }
    if (state.axe_count == AXE_COUNT_SPIDER_READY) {
        table.pc.trace("award spider 1000000");
        engine::game::add_score(table, 1'000'000);
        set_lamp(table, LAMP_SPIDER_LIT, COLOUR_LAMP_PULSE);
        state.spider_lit = 1;
        state.axe_count = 0;
        set_lamp(table, LAMP_SPIDER_READY, COLOUR_LAMP_DARK);
        show_rule_message(table, "SPIDER IS NOW LIT", 11);
    } else if (table.game.shoot_again == 1) {
        show_rule_message(table, "FIVE HUNDRED THOUSAND", 8);
        table.pc.trace("award axe 500000");
        engine::game::add_score(table, 500'000);
    } else {
        state.axe_count += 1;
        if (state.axe_count == AXES_FOR_EXTRA_BALL) {
            table.pc.trace("award extra ball");
            show_rule_message(table, "EXTRA BALL!!!!", 8);
            table.game.shoot_again = 1;
            set_lamp(table, LAMP_EXTRA_BALL, COLOUR_LAMP_PULSE);
            state.axe_count = 0;
        } else {
            show_rule_message(table, axes_text(state.axe_count), 8);
        }
    }
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
    check_ramp_combo(table);
}

void make_bumper_ramp(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "make_bumper_ramp");
    make_bumper_ramp_from_any(table);
}

void make_wisp_ramp(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "make_wisp_ramp");
    HauntTableState& state = table_state(table);
    state.ramp_made[WISP] = 1;
    engine::game::post_sound(table, SOUND_WISP_RAMP);
    if (state.ramp_10mil_lit == 1) {
        make_bumper_ramp_from_any(table);
        return;
    }
    if (right_ghost_path_stops_wisps(state)) {
        show_rule_message(table, "FIVE HUNDRED THOUSAND", 8);
        table.pc.trace("award wisp 500000");
        engine::game::add_score(table, 500'000);
    } else if (state.wisp_count < WISPS_FOR_RIGHT_GHOST) {
        state.wisp_count += 1;
        if (state.wisp_count == WISPS_FOR_RIGHT_GHOST) {
            state.wisp_count = 0;
            table.pc.trace("award right ghost path lit");
            show_rule_message(table, "RIGHT GHOST PATH NOW LIT", 8);
            set_lamp(table, LAMP_RIGHT_GHOST_PATH, COLOUR_LAMP_PULSE);
            state.right_award_kind = RIGHT_AWARD_RIGHT_GHOST;
            state.right_award_armed = 1;
        } else {
            show_rule_message(table, wisps_text(state.wisp_count), 9);
        }
    } else if (state.wisp_count == WISP_COUNT_POISON_READY) {
        show_rule_message(table, "POISON = 750,000", 11);
        table.pc.trace("award poison 750000");
        engine::game::add_score(table, 750'000);
        set_lamp(table, LAMP_POISON_READY, COLOUR_LAMP_DARK);
        state.wisp_count = 0;
    } else if (state.wisp_count == WISP_COUNT_VEXOR_READY) {
        show_rule_message(table, "VEXOR TARGETS= 10MIL", 11);
        table.pc.trace("award vexor targets lit");
        state.wisp_count = 0;
        state.vexor_10mil_lit = 1;
        state.ten_mil_bits |= TEN_MIL_VEXOR;
        set_lamp(table, LAMP_VEXOR_READY, COLOUR_LAMP_DARK);
    }
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
    check_ramp_combo(table);
}

void check_ramp_combo(TableProgram& table) {
    HauntTableState& state = table_state(table);
    if (state.ten_mil_bits == TEN_MIL_ALL) {
        state.ten_mil_bits = 0;
        set_lamp(table, LAMP_JACKPOT, COLOUR_LAMP_PULSE);
        state.right_award_kind = RIGHT_AWARD_JACKPOT;
        state.right_award_armed = 1;
        table.pc.trace("award jackpot lit");
    }
    if (state.ramp_made[AXE] == 1 && state.ramp_made[BUMPER] == 1 && state.ramp_made[WISP] == 1) {
        state.ramp_made = {0, 0, 0};
        state.combo_toggle ^= 1;
        if (state.combo_toggle == 1) {
            set_lamp(table, LAMP_LEFT_LOWER_ARMED, COLOUR_LAMP_DARK);
            set_lamp(table, LAMP_RIGHT_LOWER_ARMED, COLOUR_LAMP_PULSE);
            state.right_f9_armed = 1;
            state.left_f9_count = 0;
            table.pc.trace("award ramp combo arms right lower trigger");
        } else {
            set_lamp(table, LAMP_LEFT_LOWER_ARMED, COLOUR_LAMP_PULSE);
            set_lamp(table, LAMP_RIGHT_LOWER_ARMED, COLOUR_LAMP_DARK);
            state.right_f9_armed = 0;
            state.left_f9_count = 1;
            table.pc.trace("award ramp combo arms left lower trigger");
        }
    }
}

}  // namespace tables::haunt
