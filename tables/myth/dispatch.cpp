// The table's own trigger dispatcher and its common exit. A raised ball acts only on the ramp
// marks F1h..F3h, also while tilted; on the playfield the funnel F0h always acts and every other
// mark only while not tilted. Whatever the colour, the pending awards are checked afterwards.

#include "engine/game/game.h"
#include "tables/myth/rules.h"

namespace tables::myth {

using engine::TableProgram;

namespace {

bool raised_mark(std::uint8_t colour) {
    return colour == RAMP_MADE || colour == RAMP_MARKER || colour == RAMP_EXIT;
}

bool passes_filter(const TableProgram& table, std::uint8_t colour) {
    if (colour < engine::FIRST_TRIGGER_COLOUR) {
        return false;
    }
    if (table.simulation.current_ball.level == 1) {
        return raised_mark(colour);
    }
    return colour == RAMP_FUNNEL || table.runtime.tilt.tilted != 1;
}

// Ball lock 2 is qualified by both ramps and two completed banks; it lights whenever only ball
// slot 0 is in play and ball 2 is not locked.
void light_lock_2_when_qualified(TableProgram& table) {
    MythTableState& state = table_state(table);
    if (state.ramps_made == BOTH_RAMPS_MADE && state.bank_completions >= BANKS_FOR_LOCK_2 &&
        state.lock2_lit == 0 && (state.balls_locked & BALL_2_LOCKED) == 0 &&
        !slot_active(table, 1) && !slot_active(table, 2)) {
        set_lamp(table, LAMP_LOCK_2_LIT, engine::game::LAMP_BLINK);
        state.lock2_lit = 1;
        show_rule_message(table, MSG_LOCK_2_LIT);
    }
}

void advance_multiplier_when_all_shots_made(TableProgram& table) {
    MythTableState& state = table_state(table);
    if (state.multiplier_progress != ALL_MULTIPLIER_SHOTS) {
        return;
    }
    state.multiplier_progress = 0;
    if (state.bonus_multiplier < MULTIPLIER_MAX) {
        state.bonus_multiplier += 1;
        set_lamp(table, LAMP_MULTIPLIER_2X - 2 + state.bonus_multiplier, engine::game::LAMP_ON);
        show_rule_message(table, {MULTIPLIER_TEXTS[state.bonus_multiplier], MessageFont::Font8,
                                  EFFECT_EXPLODE, AT_LINE_15});
    } else {
        show_rule_message(table, MSG_FIVE_MILLION);
        award(table, 5'000'000);
    }
}

}  // namespace

void dispatch_trigger(TableProgram& table, std::uint8_t colour) {
    if (passes_filter(table, colour)) {
        const engine::TriggerHandler handler =
            table.config.hooks.trigger_handlers[colour - engine::FIRST_TRIGGER_COLOUR];
        if (handler != nullptr) {
            handler(table, colour);
        }
    }
    check_pending_awards(table);
}

void check_pending_awards(TableProgram& table) {
    light_lock_2_when_qualified(table);
    advance_multiplier_when_all_shots_made(table);
}

}  // namespace tables::myth
