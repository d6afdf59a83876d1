// The two ramps and the quest. The ship ramp builds and launches the sky ship, finds the three
// monsters and pays the lit jackpot; the Pegasus ramp starts the Cyclops mode, releases the locked
// balls, pays the jackpot of the jackpot mode and the super jackpot at the end of the quest. Both
// end at the landing, which starts the Furies mode. This file also holds the timed modes' starts
// and their end by a rule.

#include "engine/game/game.h"
#include "tables/myth/rules.h"

namespace tables::myth {

using engine::TableProgram;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;

namespace {

constexpr std::uint32_t RAMP_POINTS = 20'000;
constexpr std::uint32_t STAGE_POINTS = 1'000'000;
constexpr std::uint32_t JACKPOT_POINTS = 30'000'000;
constexpr std::uint32_t SUPER_JACKPOT_POINTS = 60'000'000;
constexpr std::uint32_t PEGASUS_POINTS = 1'000'000;
// The unlock message explodes this many frames sooner than a fresh message.
constexpr std::uint16_t UNLOCK_MESSAGE_FRAME = 100;

void pay_jackpot(TableProgram& table) {
    show_rule_message(table, MSG_JACKPOT);
    append_rule_line(table, LINE_JACKPOT_VALUE);
    end_mode_by_rule(table);
    award(table, JACKPOT_POINTS);
}

void start_mode(TableProgram& table, TimedMode mode) {
    engine::game::TimedModeState& timer = table.game.timed_mode;
    MythTableState& state = table_state(table);
    timer.mode_seconds = state.next_mode_seconds;
    state.next_mode_seconds = MODE_SECONDS_FIRST;
    timer.mode_frames = 0;
    timer.timed_mode = mode;
    table.pc.trace("mode " + std::to_string(mode) + " started");
}

}  // namespace

void start_monster_mode(TableProgram& table, TimedMode mode, Lamp monster_lamp) {
    if (table.game.timed_mode.mode_seconds != 0) {
        return;
    }
    start_mode(table, mode);
    set_lamp(table, LAMP_SWORD, LAMP_BLINK);
    set_lamp(table, monster_lamp, LAMP_OFF);
}

void end_mode_by_rule(TableProgram& table) {
    engine::game::TimedModeState& timer = table.game.timed_mode;
    timer.mode_seconds = 0;
    timer.mode_frames = 0;
    timer.timed_mode = MODE_NONE;
}

void enter_ramp(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "enter_ramp");
    engine::simulation::CurrentBall& ball = table.simulation.current_ball;
    ball.level = 1;
    variables(table).ramp_entered = ball.pos_x >= PEGASUS_FUNNEL_MIN_X ? PEGASUS_RAMP : SHIP_RAMP;
    table.simulation.trigger_cooldown = COOLDOWN_SHORT;
}

void leave_ramp(TableProgram& table, std::uint8_t colour) {
    engine::simulation::CurrentBall& ball = table.simulation.current_ball;
    table.simulation.trigger_cooldown = COOLDOWN_SHORT;
    if (ball.level == 1) {
        trace_trigger(table, colour, "leave_ramp");
        table.simulation.trigger_cooldown = COOLDOWN_RULE;
        ball.level = 0;
        // The landing stops the ball; a ball rolling back out of a funnel just drops.
        if (ball.pos_y >= LANDING_MIN_Y) {
            ball.moved = 1;
            ball.vel_x = 0;
            ball.vel_y = 0;
        }
        return;
    }
    if (ball.pos_y >= LANDING_MIN_Y && table_state(table).quest_stage == STAGE_FURIES &&
        table.game.timed_mode.mode_seconds == 0) {
        trace_trigger(table, colour, "leave_ramp");
        start_monster_mode(table, MODE_FURIES, LAMP_FURIES);
        table.simulation.trigger_cooldown = COOLDOWN_RULE;
    }
}

void pass_ramp_marker(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "pass_ramp_marker");
    table.simulation.trigger_cooldown = COOLDOWN_RAMP_MARKER;
}

void complete_ramp(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "complete_ramp");
    engine::game::post_sound(table, SOUND_RAMP_MADE);
    // A ball that passed no funnel counts as the ramp entered last; none yet counts as the ship's.
    if (variables(table).ramp_entered == PEGASUS_RAMP) {
        complete_pegasus_ramp(table);
    } else {
        complete_ship_ramp(table);
    }
}

void complete_ship_ramp(TableProgram& table) {
    MythTableState& state = table_state(table);
    MythVariables& shared = variables(table);
    shared.bonus_ship_ramps += 1;
    state.ramps_made |= SHIP_RAMP_MADE;
    state.multiplier_progress |= SHOT_SHIP_RAMP;
    credit(table, RAMP_POINTS);
    if (shared.jackpot_lit == 1) {
        // The quest and its lamps stay as they are; a running monster mode just ends.
        shared.jackpot_lit = 0;
        set_lamp(table, LAMP_JACKPOT, LAMP_OFF);
        pay_jackpot(table);
    } else {
        if (state.quest_stage <= STAGE_LAST_SHIP_STEP) {
            state.quest_stage += 1;
        }
        if (state.quest_stage < STAGE_SUPER_JACKPOT) {
            set_lamp(table, STAGE_LAMPS[state.quest_stage], LAMP_BLINK);
            set_lamp(table, STAGE_LAMPS[state.quest_stage - 1], LAMP_ON);
            show_rule_message(table, {STAGE_TEXTS[state.quest_stage], MessageFont::Font5,
                                      EFFECT_SLIDE_RIGHT, AT_LINE_80});
        } else {
            show_rule_message(table, MSG_PEGASUS_SUPER_JACKPOT);
        }
        award(table, STAGE_POINTS);
    }
    table.simulation.trigger_cooldown = COOLDOWN_RAMP_MADE;
}

void complete_pegasus_ramp(TableProgram& table) {
    MythTableState& state = table_state(table);
    credit(table, RAMP_POINTS);
    if (state.quest_stage >= STAGE_SUPER_JACKPOT) {
        show_rule_message(table, MSG_SUPER_JACKPOT);
        append_rule_line(table, LINE_SUPER_JACKPOT_VALUE);
        award(table, SUPER_JACKPOT_POINTS);
        state.quest_stage = STAGE_START;
        for (int lamp = LAMP_SHIP_BUILT; lamp <= LAMP_SKIES_SEARCHED; ++lamp) {
            set_lamp(table, lamp, LAMP_OFF);
        }
        table.simulation.trigger_cooldown = COOLDOWN_RAMP_MADE;
        return;
    }
    variables(table).bonus_pegasus_ramps += 1;
    if (state.quest_stage == STAGE_CYCLOPS) {
        start_monster_mode(table, MODE_CYCLOPS, LAMP_CYCLOPS);
    }
    if (state.balls_locked == BOTH_BALLS_LOCKED) {
        release_locked_balls(table);
        table.simulation.trigger_cooldown = COOLDOWN_RULE;
        return;
    }
    if (table.game.timed_mode.timed_mode == MODE_JACKPOT) {
        pay_jackpot(table);
    } else {
        state.ramps_made |= PEGASUS_RAMP_MADE;
        state.multiplier_progress |= SHOT_PEGASUS_RAMP;
        show_rule_message(table, MSG_PEGASUS);
        award(table, PEGASUS_POINTS);
    }
    table.simulation.trigger_cooldown = COOLDOWN_RAMP_MADE;
}

void release_locked_balls(TableProgram& table) {
    show_rule_message(table, MSG_BALLS_UNLOCKED);
    table.video.message_dots.frame_counter = UNLOCK_MESSAGE_FRAME;
    // Replaces a running mode, without any lamp change.
    start_mode(table, MODE_JACKPOT);
    // The ball that made the ramp stays in play, unless it is itself in slot 1 or 2: then it is
    // the ball moved to that slot's exit, and it must land there on the playfield level.
    const int own_slot = composed_slot(table);
    place_slot(table, 1, MINOTAUR_HOLE_EXIT);
    place_slot(table, 2, SYMBOL_HOLE_EXIT);
    if (own_slot == 1 || own_slot == 2) {
        move_ball(table, own_slot == 1 ? MINOTAUR_HOLE_EXIT : SYMBOL_HOLE_EXIT);
        table.simulation.current_ball.level = 0;
    }
    table_state(table).balls_locked = 0;
    engine::game::post_sound(table, SOUND_BALLS_UNLOCKED);
}

}  // namespace tables::myth
