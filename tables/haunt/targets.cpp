// Lower triggers and the target bank: F7h steps the left ghost lane's award, F8h readies poison
// or the target-bank 10,000,000, the lower triggers F9h give slime and ready the spider, and the
// five targets FAh..FEh form a bank.

#include <string>

#include "engine/game/game.h"
#include "tables/haunt/rules.h"
#include "tables/haunt/state.h"

namespace tables::haunt {

using engine::TableProgram;
using engine::game::COLOUR_LAMP_DARK;
using engine::game::COLOUR_LAMP_PULSE;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;

namespace {

// The left lower trigger lies on the left half: a ball box at x 140 or less is on it.
constexpr std::uint16_t LEFT_LOWER_TRIGGER_MAX_X = 140;
// A nonzero left_f9_count means the left trigger is armed, and each left hit adds one. A count of
// 1 reaches 3 on the second left hit after it, which pays slime and resets the count to 0.
constexpr std::uint8_t LEFT_LOWER_HITS_FOR_SLIME = 3;

}  // namespace

// Does nothing unless F7 is armed. When armed it uses up the arming, moves left_award_kind one
// step and relights the three award lamps so that only the current kind pulses. For example, NONE
// becomes ADD_TO_JACKPOT, which lights the jackpot lamp.
void step_left_award(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "step_left_award");
    HauntTableState& state = table_state(table);
    if (state.f7_armed != 0) {
        set_lamp(table, LAMP_F7_ARMED, COLOUR_LAMP_DARK);
        state.f7_armed = 0;
        state.left_award_armed = 1;
        // The step stops at GHOST_MILLIONS, so each later armed hit leaves it at 3 and marks it
        // armed again.
        if (state.left_award_kind < LEFT_AWARD_GHOST_MILLIONS) {
            state.left_award_kind += 1;
        }
        const auto lamp_for = [&](LeftAward kind) {
            return state.left_award_kind == kind ? COLOUR_LAMP_PULSE : COLOUR_LAMP_DARK;
        };
        set_lamp(table, LAMP_LEFT_AWARD_JACKPOT, lamp_for(LEFT_AWARD_ADD_TO_JACKPOT));
        set_lamp(table, LAMP_LEFT_AWARD_SLIME, lamp_for(LEFT_AWARD_SLIME));
        set_lamp(table, LAMP_LEFT_AWARD_GHOST_MILLIONS, lamp_for(LEFT_AWARD_GHOST_MILLIONS));
        table.pc.trace("award left award " + std::to_string(state.left_award_kind));
    }
    // The cooldown is set whether or not F7 was armed, so every pass over the mark sets it.
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
}

// Does nothing unless F8 is armed. A wisp count already at 5 or 6 becomes 6, which readies vexor.
// Any lower count, such as 3, jumps to 5, which readies poison. The two ready lamps are always
// left in opposite states.
void light_poison_or_vexor(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "light_poison_or_vexor");
    HauntTableState& state = table_state(table);
    if (state.f8_armed != 0) {
        set_lamp(table, LAMP_F8_ARMED, COLOUR_LAMP_DARK);
        state.f8_armed = 0;
        if (state.wisp_count >= WISP_COUNT_POISON_READY) {
            state.wisp_count = WISP_COUNT_VEXOR_READY;
            set_lamp(table, LAMP_POISON_READY, COLOUR_LAMP_DARK);
            set_lamp(table, LAMP_VEXOR_READY, COLOUR_LAMP_PULSE);
            table.pc.trace("award vexor ready");
        } else {
            // The wisps counted so far are dropped.
            state.wisp_count = WISP_COUNT_POISON_READY;
            set_lamp(table, LAMP_POISON_READY, COLOUR_LAMP_PULSE);
            set_lamp(table, LAMP_VEXOR_READY, COLOUR_LAMP_DARK);
            table.pc.trace("award poison ready");
        }
    }
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
}

// The sound plays on every hit. The ball's x decides which side's rule runs, and the right side
// pays only when its flag is exactly 1.
void hit_lower_trigger(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "hit_lower_trigger");
    HauntTableState& state = table_state(table);
    engine::game::post_sound(table, SOUND_LOWER_TRIGGER);
    // A ball at x 140 counts as the left trigger; a ball at x 141 counts as the right one.
    if (table.simulation.current_ball.pos_x <= LEFT_LOWER_TRIGGER_MAX_X) {
        if (state.left_f9_count != 0) {
            state.left_f9_count += 1;
            if (state.left_f9_count == LEFT_LOWER_HITS_FOR_SLIME) {
                state.left_f9_count = 0;
                set_lamp(table, LAMP_LEFT_LOWER_ARMED, COLOUR_LAMP_DARK);
                set_lamp(table, LAMP_LEFT_AWARD_SLIME, COLOUR_LAMP_PULSE);
                state.left_award_kind = LEFT_AWARD_SLIME;
                state.left_award_armed = 1;
                table.pc.trace("award slime ready");
            }
        }
    } else if (state.right_f9_armed == 1) {
        state.right_f9_armed = 0;
        set_lamp(table, LAMP_RIGHT_LOWER_ARMED, COLOUR_LAMP_DARK);
        set_lamp(table, LAMP_SPIDER_READY, COLOUR_LAMP_PULSE);
        // Setting 10 marks the spider ready and drops any axes counted toward the extra ball.
        state.axe_count = AXE_COUNT_SPIDER_READY;
        table.pc.trace("award spider ready");
    }
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
}

// The colour's offset from VEXOR_TARGET_1 indexes bank5_down and both lamp runs. A target that is
// already down gets only the short cooldown and no score. The last target to fall resets the bank
// and scores 1,000,000 instead of 10,000, or 11,000,000 when vexor's ten million is lit.
void hit_vexor_target(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "hit_vexor_target");
    HauntTableState& state = table_state(table);
    const int target = colour - VEXOR_TARGET_1;
    if (state.bank5_down[target] == 1) {
        table.simulation.trigger_cooldown = SHORT_COOLDOWN;
        return;
    }
    set_lamp(table, LAMP_TARGET_DOWN_1 + target, LAMP_ON);
    set_lamp(table, LAMP_TARGET_UP_1 + target, COLOUR_LAMP_DARK);
    state.bank5_down[target] = 1;
    // any_up stays false only when all five entries are 1, which is the case just after the last
    // target falls.
    bool any_up = false;
    for (std::uint8_t down : state.bank5_down) {
        any_up = any_up || down == 0;
    }
    std::uint32_t points = 10'000;
    if (!any_up) {
        state.bank5_down = {};
        for (int i = 0; i < BANK_TARGETS; ++i) {
            set_lamp(table, LAMP_TARGET_DOWN_1 + i, LAMP_OFF);
            set_lamp(table, LAMP_TARGET_UP_1 + i, COLOUR_LAMP_PULSE);
        }
        add_bonus_count(table);
        points = 1'000'000;
        table.pc.trace("award target bank 1000000");
        if (state.vexor_10mil_lit == 1) {
            state.vexor_10mil_lit = 0;
            show_rule_message(table, "TEN MILLION POINTS", 11);
            table.pc.trace("award target bank 10000000");
            points += 10'000'000;
        }
    }
    engine::game::add_score(table, points);
    engine::game::post_sound(table, SOUND_TARGET);
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
}

}  // namespace tables::haunt
