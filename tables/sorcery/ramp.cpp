// The ramp, which lights the crystal ball and collects a lit extra ball; the crystal-ball hole
// with its award ladder; and the hole rounds that the three holes complete together.

#include <string>

#include "engine/game/game.h"
#include "tables/sorcery/rules.h"
#include "tables/sorcery/state.h"

namespace tables::sorcery {

using engine::TableProgram;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;
using engine::video::Font;

namespace {

// The ramp entrance and exit take their own cooldowns, 5 and 21 frames, instead of RULE_COOLDOWN.
constexpr std::uint8_t RAMP_ENTRANCE_COOLDOWN = 5;
constexpr std::uint8_t RAMP_EXIT_COOLDOWN = 21;
// Paid on every crystal-ball hole visit outside the charm mode, lit or not.
constexpr std::uint32_t CRYSTAL_BALL_VISIT = 1'050;
// The ejected ball leaves CRYSTAL_BALL_EXIT moving left and up.
constexpr std::int16_t CRYSTAL_BALL_EXIT_VEL_X = -80;
constexpr std::int16_t CRYSTAL_BALL_EXIT_VEL_Y = -40;
// Countdown start of the warrior jackpot, set by ladder level 2.
constexpr std::uint16_t WARRIOR_JACKPOT_SECONDS = 25;
constexpr std::int16_t WARRIOR_JACKPOT_FRAMES = 58;
constexpr std::uint32_t CRYSTAL_LEVEL_3_AWARD = 4'000'000;
constexpr std::uint32_t CRYSTAL_LEVEL_4_AWARD = 8'000'000;
// Paid on every lit visit once the ladder has reached CRYSTAL_BALL_LEVEL_LAST.
constexpr std::uint32_t CRYSTAL_LEVEL_9_AWARD = 5'000'000;

// Kept as built: a completed hole round pays 148,032, not a round 150,000.
constexpr std::uint32_t hole_round_award() {
    return 148'032;
}

// The award of the crystal-ball ladder at levels 2..8.
void give_crystal_ball_award(TableProgram& table, std::uint16_t level) {
    SorceryTableState& state = table_state(table);
    // Levels outside 2..8 give nothing but the trace line. Level 6 arms both kickers with the same
    // lamps an inlane pass sets, and level 8 lights all three jackpot values at once by jumping
    // jackpot_level to the maximum.
    switch (level) {
        case 2:
            start_mode(table, MODE_WARRIOR_JACKPOT, WARRIOR_JACKPOT_SECONDS,
                       WARRIOR_JACKPOT_FRAMES);
            set_lamp(table, LAMP_WARRIOR_JACKPOT, LAMP_BLINK);
            break;
        case 3:
            award(table, "crystal ball", CRYSTAL_LEVEL_3_AWARD);
            break;
        case 4:
            award(table, "crystal ball", CRYSTAL_LEVEL_4_AWARD);
            break;
        case 5:
            state.extra_ball_lit = 1;
            set_lamp(table, LAMP_EXTRA_BALL, LAMP_BLINK);
            break;
        case 6:
            set_lamp(table, LAMP_LEFT_INLANE, LAMP_ON);
            set_lamp(table, LAMP_RIGHT_INLANE, LAMP_ON);
            set_lamp(table, LAMP_LEFT_KICKER, LAMP_BLINK);
            set_lamp(table, LAMP_RIGHT_KICKER, LAMP_BLINK);
            state.left_kicker_armed = 1;
            state.right_kicker_armed = 1;
            break;
        case 7:
            set_lamp(table, LAMP_JACKPOT, LAMP_BLINK);
            state.jackpot_lit = 1;
            break;
        case 8:
            set_lamp(table, LAMP_JACKPOT_10M, LAMP_ON);
            set_lamp(table, LAMP_JACKPOT_20M, LAMP_ON);
            set_lamp(table, LAMP_JACKPOT_30M, LAMP_ON);
            state.jackpot_level = JACKPOT_LEVEL_MAX;
            break;
        default:
            break;
    }
    table.pc.trace("crystal ball level " + std::to_string(level));
}

}  // namespace

// Each entrance counts toward ramp_count, turns a lit extra ball into a shoot-again, marks the
// ball as on the ramp and lights the crystal ball, whether or not it was already lit.
void enter_ramp(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "enter_ramp");
    SorceryTableState& state = table_state(table);
    SorceryVariables& shared = variables(table);
    shared.ramp_count = static_cast<std::uint8_t>(shared.ramp_count + 1);
    if (state.extra_ball_lit == 1) {
        set_lamp(table, LAMP_EXTRA_BALL, LAMP_ON);
        state.extra_ball_lit = 0;
        table.game.shoot_again = 1;
        set_lamp(table, LAMP_SHOOT_AGAIN, LAMP_BLINK);
        show_rule_message(table, "EXTRA BALL!", LINE_TOP, Font::Font5, EFFECT_SLIDE_RIGHT);
    }
    // Level 1 marks a ball on the ramp; leave_ramp acts only on such a ball.
    table.simulation.current_ball.level = 1;
    state.crystal_ball_lit = 1;
    set_lamp(table, LAMP_CRYSTAL_BALL, LAMP_BLINK);
    table.simulation.trigger_cooldown = RAMP_ENTRANCE_COOLDOWN;
    add_mode_total(table);
}

void leave_ramp(TableProgram& table, std::uint8_t colour) {
    auto& ball = table.simulation.current_ball;
    // A playfield ball crossing an exit mark sets no cooldown: its mode step runs for every
    // covered pixel.
    if (ball.level == 0) {
        add_mode_total(table);
        return;
    }
    trace_trigger(table, colour, "leave_ramp");
    // Back on the playfield level, with the longer exit cooldown so the same exit mark does not
    // fire again at once.
    ball.level = 0;
    table.simulation.trigger_cooldown = RAMP_EXIT_COOLDOWN;
    if (ball.pos_x < RAMP_LEFT_END_MAX_POS_X) {
        // The left end of the ramp: the ball stops there and drops to the sword hole.
        ball.vel_x = 0;
        ball.vel_y = 0;
        ball.moved = 1;
    }
    add_mode_total(table);
}

// In the charm mode the hole only pays the charm and clears mode_frames: the ball is not moved,
// the visit is not paid, and the ladder and hole round are untouched. Otherwise the ball is
// ejected, and the lit flag picks the ladder branch.
void hit_crystal_ball_hole(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "hit_crystal_ball_hole");
    if (table.game.timed_mode.timed_mode == MODE_CHARM) {
        pay_charm_award(table, LINE_CRYSTAL_CHARM);
        table.game.timed_mode.mode_frames = 0;
        table.simulation.trigger_cooldown = RULE_COOLDOWN;
        add_mode_total(table);
        return;
    }
    auto& ball = table.simulation.current_ball;
    ball.pos_x = static_cast<std::uint16_t>(CRYSTAL_BALL_EXIT.x);
    ball.pos_y = CRYSTAL_BALL_EXIT.y;
    ball.vel_x = CRYSTAL_BALL_EXIT_VEL_X;
    ball.vel_y = CRYSTAL_BALL_EXIT_VEL_Y;
    ball.moved = 1;
    award(table, "crystal ball visit", CRYSTAL_BALL_VISIT);
    variables(table).crystal_ball_count += 1;

    SorceryTableState& state = table_state(table);
    if (state.crystal_ball_lit == 0) {
        show_rule_message(table, "HIT RAMP TO LITE CRYSTALBALL", LINE_TOP, Font::Font5,
                          EFFECT_SLIDE_LEFT);
    } else if (state.crystal_ball_level < CRYSTAL_BALL_LEVEL_LAST) {
        const std::uint16_t level = state.crystal_ball_level;
        give_crystal_ball_award(table, level);
        // The level rises after its award, so the award and the animation both see the level
        // before the hit; a lit visit at level 2 starts the warrior jackpot and leaves the level
        // at 3.
        state.crystal_ball_level = static_cast<std::uint16_t>(level + 1);
        play_crystal_ball_animation(table, level);
    } else {
        award(table, "crystal ball", CRYSTAL_LEVEL_9_AWARD);
        show_rule_message(table, "5,000,000", LINE_TOP, Font::Font5, EFFECT_SLIDE_LEFT);
    }
    // Cleared on every non-charm visit whatever the branch, so the next award needs another ramp
    // entrance.
    state.crystal_ball_lit = 0;
    set_lamp(table, LAMP_CRYSTAL_BALL, LAMP_ON);
    show_live_score(table);
    record_hole_visit(table, HOLE_CRYSTAL_BALL);
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
    add_mode_total(table);
}

// A repeat visit to one hole in a round only rewrites its flag. When all three flags are set they
// clear and the round counts; rounds past PAID_HOLE_ROUNDS count but pay nothing.
void record_hole_visit(TableProgram& table, std::uint8_t hole) {
    auto& visited = variables(table).holes_visited;
    visited[hole] = 1;
    for (std::uint8_t flag : visited) {
        if (flag != 1) {
            return;
        }
    }
    visited.fill(0);
    SorceryTableState& state = table_state(table);
    state.three_hole_rounds += 1;
    const std::uint16_t round = state.three_hole_rounds;
    table.pc.trace("hole round " + std::to_string(round));
    if (round > PAID_HOLE_ROUNDS) {
        return;
    }
    // Round r darkens lamp 2 + r and blinks the next: round 1 turns lamp 3 off and lamp 4
    // blinking, while the last paid round lights the jackpot instead.
    set_lamp(table, LAMP_HOLE_ROUND_1 - 1 + round, LAMP_OFF);
    award(table, "hole round", hole_round_award());
    show_live_score(table);
    if (round == PAID_HOLE_ROUNDS) {
        set_lamp(table, LAMP_JACKPOT, LAMP_BLINK);
        table_state(table).jackpot_lit = 1;
    } else {
        set_lamp(table, LAMP_HOLE_ROUND_1 + round, LAMP_BLINK);
    }
}

}  // namespace tables::sorcery
