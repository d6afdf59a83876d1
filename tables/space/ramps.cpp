// The ramp level, the worm hole and the satellite lane: ramp entrances raise a ball and exits
// lower it (stopping it outside the box where it can roll on), the worm hole raises the jackpot
// and sends the ball down the left side, and the satellite lane spends the banked right-ramp
// passes.

#include "engine/game/game.h"
#include "tables/space/rules.h"
#include "tables/space/state.h"

namespace tables::space {

using engine::TableProgram;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_ON;
using engine::video::Font;

namespace {

constexpr std::uint8_t WORM_HOLE_COOLDOWN = 20;
constexpr std::uint8_t SATELLITE_LANE_COOLDOWN = 20;
constexpr int WORM_HOLE_NUMBER_BLANKS = 10;
constexpr int SATELLITE_NUMBER_BLANKS = 5;

bool rolls_on_after_ramp(std::uint16_t pos_x, std::uint16_t pos_y) {
    return pos_x >= RAMP_EXIT_ROLL_MIN_X && pos_y <= RAMP_EXIT_ROLL_MAX_Y &&
           pos_x <= RAMP_EXIT_ROLL_MAX_X;
}

// A ball at the maximum jackpot is not moved and sets only cooldown 1, so the worm hole counts
// (and sounds) once for every frame in which the ball covers its mark.
bool worm_hole_counts_every_frame(const SpaceTableState& state) {
    return state.jackpot_value >= JACKPOT_MAX;
}

}  // namespace

void enter_ramp(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "enter_ramp");
    table.simulation.current_ball.level = 1;
    set_cooldown(table, 1);
}

void leave_ramp(TableProgram& table, std::uint8_t colour) {
    auto& ball = table.simulation.current_ball;
    if (ball.level == 0) {
        exit_with_cooldown(table);
        return;
    }
    trace_trigger(table, colour, "leave_ramp");
    ball.level = 0;
    // Rolling on needs no cooldown: the exit's further pixels find a playfield ball.
    if (rolls_on_after_ramp(ball.pos_x, ball.pos_y)) {
        return;
    }
    ball.vel_x = 0;
    ball.vel_y = 0;
    ball.moved = 1;
    exit_with_cooldown(table);
}

void enter_worm_hole(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "enter_worm_hole");
    counters(table).worm_count += 1;
    engine::game::post_sound(table, SOUND_WORM_HOLE);
    SpaceTableState& state = table_state(table);
    if (worm_hole_counts_every_frame(state)) {
        exit_with_cooldown(table);
        return;
    }
    state.jackpot_value += JACKPOT_STEP;
    table.pc.trace("jackpot raised to " + std::to_string(state.jackpot_value));
    show_rule_message(table, "1 MIL ADDED TO JACKPOT", LINE_RULE, Font::Font5, EFFECT_EXPLODE);
    append_number_text(table, state.jackpot_value, NUMBER_X, WORM_HOLE_NUMBER_BLANKS);
    move_ball(table, WORM_HOLE_EXIT);
    set_cooldown(table, WORM_HOLE_COOLDOWN);
    SpaceVariables& shared = variables(table);
    if (shared.cycle_max < CYCLE_MAX_LIMIT) {
        shared.cycle_max += 1;
    }
}

void enter_satellite_lane(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "enter_satellite_lane");
    counters(table).satellite_lane_count += 1;
    move_ball(table, TOP_KICK);
    SpaceTableState& state = table_state(table);
    switch (state.right_ramp_passes) {
        case 0:
            award(table, "satellite lane", 500'000);
            show_rule_message(table, "500,000", LINE_RULE, Font::Font5, EFFECT_FADE);
            set_cooldown(table, SATELLITE_LANE_COOLDOWN);
            return;
        case 1:
            set_lamp(table, LAMP_CANNON, LAMP_BLINK);
            state.cannon_on = 1;
            table.pc.trace("award cannon on");
            show_rule_message(table, "CANNON IS NOW ON", LINE_RULE, Font::Font5, EFFECT_SLIDE_LEFT);
            break;
        default: {
            show_rule_message(table, "COLLECT SATELLITE BONUS", LINE_RULE, Font::Font5,
                              EFFECT_EXPLODE);
            const std::uint32_t collected = state.satellite_bonus;
            table.game.player_record.score += collected;
            table.pc.trace("award satellite bonus " + std::to_string(collected));
            append_number_text(table, collected, NUMBER_X, SATELLITE_NUMBER_BLANKS);
            engine::game::show_score(table, table.game.player_record.score);
            state.satellite_bonus = SATELLITE_BONUS_START;
            break;
        }
    }
    state.right_ramp_passes = 0;
    set_lamp(table, LAMP_RAMP_PASS_1, LAMP_ON);
    set_lamp(table, LAMP_RAMP_PASS_2, LAMP_ON);
    set_lamp(table, LAMP_SATELLITE_LANE, LAMP_BLINK);
    set_cooldown(table, SATELLITE_LANE_COOLDOWN);
}

}  // namespace tables::space
