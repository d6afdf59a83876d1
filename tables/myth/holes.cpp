// The Minotaur hole (ball lock 1), the lock lane, the symbol hole (ball lock 2) and the god
// symbols. Both locks are virtual: a locked ball goes back to the shooter lane, and balls_locked
// remembers the lock until the Pegasus ramp releases two balls.
//
// A hole holds its ball by stopping it in every frame the ball lies on the mark, with a cooldown
// of one frame; its hold counter counts those frames. The counter belongs to the hole, not to the
// ball, so a ball that leaves early (a tilt stops the dispatch) leaves its count to the next one.

#include <algorithm>

#include "engine/game/game.h"
#include "tables/myth/rules.h"

namespace tables::myth {

using engine::TableProgram;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;

namespace {

constexpr std::uint32_t MINOTAUR_VALUE_STEP = 100'000;
constexpr std::uint32_t SYMBOL_HOLE_POINTS = 20'000;
constexpr std::uint32_t GOD_BONUS_POINTS_PER_SET = 10'000'000;

bool another_ball_in_play(const TableProgram& table) {
    return slot_active(table, 1) || slot_active(table, 2);
}

void decide_minotaur_hole(TableProgram& table) {
    MythTableState& state = table_state(table);
    if (state.lock1_lit == 1 && another_ball_in_play(table)) {
        // Only a ball in play alone may go to the shooter lane: the lit lock is lost.
        set_lamp(table, LAMP_LOCK_1_LIT, LAMP_OFF);
        state.lock1_lit = 0;
    } else if (state.lock1_lit == 1) {
        set_lamp(table, LAMP_LOCK_1_LIT, LAMP_OFF);
        show_rule_message(table, MSG_BALL_1_LOCKED);
        state.balls_locked |= BALL_1_LOCKED;
        variables(table).minotaur_locked_this_visit = 1;
    } else if (state.quest_stage == STAGE_MINOTAUR && table.game.timed_mode.mode_seconds == 0) {
        start_monster_mode(table, MODE_MINOTAUR, LAMP_MINOTAUR);
    } else {
        state.minotaur_hole_value += MINOTAUR_VALUE_STEP;
        credit(table, state.minotaur_hole_value);
        show_rule_message(table, {number_text(table, state.minotaur_hole_value), MessageFont::Font8,
                                  EFFECT_EXPLODE, MINOTAUR_VALUE_AT});
        show_current_score(table);
    }
}

void collect_waiting_symbol(TableProgram& table) {
    MythTableState& state = table_state(table);
    state.symbol_lit = 0;
    engine::game::post_sound(table, SOUND_SYMBOL_COLLECTED);
    set_lamp(table, LAMP_SYMBOL_1 - 1 + state.symbols_lit, LAMP_ON);
    show_rule_message(table, MSG_SYMBOL_COLLECTED);
    if (state.symbols_lit < SYMBOLS) {
        return;
    }
    state.symbols_lit = 0;
    for (int lamp = LAMP_SYMBOL_1; lamp <= LAMP_SYMBOL_4; ++lamp) {
        set_lamp(table, lamp, LAMP_OFF);
    }
    show_rule_message(table, MSG_GOD_BONUS);
    // The count stops at 255 instead of wrapping to 0, which would make the next set pay nothing.
    if (state.god_bonus_count < 0xFF) {
        state.god_bonus_count += 1;
    }
    const std::uint8_t sets_paid = std::min(state.god_bonus_count, GOD_BONUS_SETS_PAID_MAX);
    award(table, GOD_BONUS_POINTS_PER_SET * sets_paid);
}

enum class LockEnd : std::uint8_t { Locked, GoOn };

// The symbol hole's first held frame after a lock-lane pass.
LockEnd try_lock_ball2(TableProgram& table) {
    MythTableState& state = table_state(table);
    MythVariables& shared = variables(table);
    if (state.lock2_lit == 1 && another_ball_in_play(table)) {
        set_lamp(table, LAMP_LOCK_2_LIT, LAMP_OFF);
        state.lock2_lit = 0;
        shared.lock_lane_passed = 0;
        return LockEnd::GoOn;
    }
    if (state.lock2_lit == 1) {
        // lock_lane_passed stays set, so the next capture here takes this branch once more.
        state.lock2_lit = 0;
        set_lamp(table, LAMP_LOCK_2_LIT, LAMP_OFF);
        show_rule_message(table, MSG_BALL_2_LOCKED);
        if (state.balls_locked == BALL_1_LOCKED) {
            append_rule_line(table, LINE_SHOOT_PEGASUS_TO_UNLOCK);
        }
        state.balls_locked |= BALL_2_LOCKED;
        move_ball(table, SHOOTER_LANE_REST);
        set_lamp(table, LAMP_SYMBOL_HOLE_HELD, LAMP_OFF);
        shared.symbol_hole_hold = 0;
        table.simulation.trigger_cooldown = COOLDOWN_RULE;
        return LockEnd::Locked;
    }
    if (state.next_mode_seconds <= MODE_SECONDS_RAISE_MAX) {
        show_rule_message(table, MSG_NEXT_TIMER);
        state.next_mode_seconds += MODE_SECONDS_STEP;
        append_rule_line(table, {number_text(table, state.next_mode_seconds), MessageFont::Font8,
                                 SECOND_LINE_UNDER_TIMER});
    }
    shared.lock_lane_passed = 0;
    return LockEnd::GoOn;
}

}  // namespace

void enter_minotaur_hole_or_lock_lane(TableProgram& table, std::uint8_t colour) {
    if (table.simulation.current_ball.pos_x <= MINOTAUR_SIDE_MAX_X) {
        handle_minotaur_hole(table, colour);
    } else {
        pass_lock_lane(table, colour);
    }
}

void handle_minotaur_hole(TableProgram& table, std::uint8_t colour) {
    MythVariables& shared = variables(table);
    if (shared.minotaur_hole_hold == 0) {
        trace_trigger(table, colour, "handle_minotaur_hole");
        engine::game::post_sound(table, SOUND_HOLE);
        table_state(table).multiplier_progress |= SHOT_MINOTAUR_HOLE;
        shared.bonus_minotaur_holes += 1;
        shared.minotaur_hole_hold = MINOTAUR_HOLD_FRAMES;
        hold_ball(table, LAMP_MINOTAUR_HOLE_HELD);
        return;
    }
    shared.minotaur_hole_hold -= 1;
    if (shared.minotaur_hole_hold == MINOTAUR_DECISION_AT) {
        decide_minotaur_hole(table);
    }
    if (shared.minotaur_hole_hold != 0) {
        hold_ball(table, LAMP_MINOTAUR_HOLE_HELD);
        return;
    }
    // Only a ball locked at the decision of its own visit goes to the shooter lane; a lock lit
    // meanwhile by another ball stays lit for a later visit.
    if (shared.minotaur_locked_this_visit == 1) {
        shared.minotaur_locked_this_visit = 0;
        move_ball(table, SHOOTER_LANE_REST);
        table_state(table).lock1_lit = 0;
        set_lamp(table, LAMP_MINOTAUR_HOLE_HELD, LAMP_OFF);
        table.simulation.trigger_cooldown = COOLDOWN_RULE;
        return;
    }
    eject_ball(table, MINOTAUR_HOLE_EXIT, LAMP_MINOTAUR_HOLE_HELD);
}

void end_minotaur_lock_hold(TableProgram& table) {
    MythVariables& shared = variables(table);
    if (shared.minotaur_locked_this_visit == 0) {
        return;
    }
    // As at the locked ball's eject: lock 1 is used up (its lamp went off at the decision).
    shared.minotaur_locked_this_visit = 0;
    table_state(table).lock1_lit = 0;
}

void pass_lock_lane(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "pass_lock_lane");
    variables(table).lock_lane_passed = 1;
    table_state(table).multiplier_progress |= SHOT_LOCK_LANE;
    table.simulation.trigger_cooldown = COOLDOWN_LOCK_LANE;
}

void handle_symbol_hole(TableProgram& table, std::uint8_t colour) {
    MythVariables& shared = variables(table);
    if (shared.symbol_hole_hold == 0) {
        trace_trigger(table, colour, "handle_symbol_hole");
        award(table, SYMBOL_HOLE_POINTS);
        shared.bonus_symbol_holes += 1;
        engine::game::post_sound(table, SOUND_HOLE);
        shared.symbol_hole_hold = SYMBOL_HOLD_FRAMES;
        hold_ball(table, LAMP_SYMBOL_HOLE_HELD);
        return;
    }
    shared.symbol_hole_hold -= 1;
    if (shared.lock_lane_passed == 1) {
        if (try_lock_ball2(table) == LockEnd::Locked) {
            return;
        }
    } else if (table_state(table).symbol_lit == 1) {
        collect_waiting_symbol(table);
    }
    if (shared.symbol_hole_hold == 0) {
        eject_ball(table, SYMBOL_HOLE_EXIT, LAMP_SYMBOL_HOLE_HELD);
    } else {
        hold_ball(table, LAMP_SYMBOL_HOLE_HELD);
    }
}

void light_next_symbol(TableProgram& table, WaitingSymbolTest test) {
    MythTableState& state = table_state(table);
    const bool symbol_waits = test == WaitingSymbolTest::Test && state.symbol_lit == 1;
    if (!symbol_waits && state.symbols_lit < SYMBOLS) {
        state.symbol_lit = 1;
        set_lamp(table, LAMP_SYMBOL_1 + state.symbols_lit, LAMP_BLINK);
        state.symbols_lit += 1;
        show_rule_message(table, MSG_SYMBOL_LIT);
        append_rule_line(table, LINE_HIT_SYMBOL_HOLE);
    }
    table.simulation.trigger_cooldown = COOLDOWN_RULE;
}

}  // namespace tables::myth
