// The rocket ladder and the timed modes: the right ramp's award by rocket level, the rocket loop
// that advances the level while the rocket window runs, the launch lane with the skill shot and
// the asteroid mode, and the asteroid belt that collects it.

#include "engine/game/game.h"
#include "tables/space/rules.h"
#include "tables/space/state.h"

namespace tables::space {

using engine::TableProgram;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;
using engine::video::Font;

namespace {

// AWARD_COOLDOWN is shared by the ramp award, the rocket advance and both asteroid belt paths.
constexpr std::uint8_t AWARD_COOLDOWN = 5;
constexpr std::uint8_t LOOP_POINTS_COOLDOWN = 10;
constexpr std::uint8_t PLAYFIELD_LOOP_COOLDOWN = 4;
constexpr std::uint8_t LOOP_RETURN_COOLDOWN = 25;
constexpr std::uint8_t LAUNCH_COOLDOWN = 45;

// Sets only the mode and its seconds. mode_frames keeps whatever it held unless the caller sets
// it, as start_rocket_mode does.
void start_mode(TableProgram& table, std::uint16_t mode, std::uint16_t seconds) {
    auto& timed = table.game.timed_mode;
    timed.timed_mode = mode;
    timed.mode_seconds = seconds;
}

// Ends the running mode at once, without the expiry actions.
void end_mode(TableProgram& table) {
    // Unlike mode_expiry, this leaves rocket_level and the asteroid and rocket lamps as they are.
    // That is how advance_rocket_level keeps the level it has just reached.
    auto& timed = table.game.timed_mode;
    timed.mode_seconds = 0;
    timed.mode_frames = 0;
    timed.timed_mode = 0;
}

// first_frames overrides mode_frames after start_mode. The five-million award passes
// ROCKET_FIRST_FRAMES_LEVEL_0, and the second-ball and shuttle awards pass ROCKET_FIRST_FRAMES.
void start_rocket_mode(TableProgram& table, std::int16_t first_frames) {
    start_mode(table, MODE_ROCKET, ROCKET_SECONDS);
    table.game.timed_mode.mode_frames = first_frames;
}

void bank_right_ramp_pass(TableProgram& table) {
    SpaceTableState& state = table_state(table);
    // With the bank full, nothing changes, including the pulse and the lamps.
    if (state.right_ramp_passes >= RAMP_PASSES_MAX) {
        return;
    }
    state.right_ramp_passes += 1;
    // Each banked pass resets pulse B to PULSE_B_START, which colours.cpp's step_pulse then
    // advances on colour 29h.
    variables(table).pulse_b = PULSE_B_START;
    set_lamp(table, LAMP_SATELLITE_LANE, LAMP_ON);
    set_lamp(table, LAMP_RAMP_PASS_1, LAMP_ON);
    set_lamp(table, LAMP_RAMP_PASS_2, LAMP_ON);
    // The blinking lamp is LAMP_FLEET_1 + passes. The first pass blinks lamp 23 (LAMP_RAMP_PASS_1)
    // and the second blinks lamp 24 (LAMP_RAMP_PASS_2), each just after both lamps were set ON.
    set_lamp(table, LAMP_FLEET_1 + state.right_ramp_passes, LAMP_BLINK);
}

// The second ball enters play from the top in slot 1, on the playfield level and without any
// pending fraction of a pixel from the ball that last used the slot.
void launch_second_ball(TableProgram& table) {
    auto& slots = table.simulation.ball_slots;
    constexpr int slot = SECOND_BALL_SLOT;
    // This active flag is what collect_ramp_award tests before launching another second ball.
    slots.active[slot] = 1;
    slots.pos_x[slot] = static_cast<std::int16_t>(SECOND_BALL.x);
    slots.pos_y[slot] = SECOND_BALL.y;
    slots.vel_x[slot] = SECOND_BALL.vel_x;
    slots.vel_y[slot] = SECOND_BALL.vel_y;
    slots.level[slot] = 0;
    slots.frac_x[slot] = 0;
    slots.frac_y[slot] = 0;
    table.pc.trace("award second ball");
}

}  // namespace

void collect_ramp_award(TableProgram& table, std::uint8_t colour) {
    SpaceTableCounters& count = counters(table);
    // ramp_award_guard is set by this file to GUARD_DURING_ROCKET, GUARD_AFTER_AWARD or
    // GUARD_AFTER_ASTEROIDS. While it is nonzero the ramp top pays nothing and sets only cooldown
    // 1.
    if (count.ramp_award_guard != 0) {
        set_cooldown(table, 1);
        return;
    }
    trace_trigger(table, colour, "collect_ramp_award");
    // During the rocket window the ramp banks no pass and pays nothing. It only sets the guard and
    // the cooldown.
    if (table.game.timed_mode.timed_mode == MODE_ROCKET) {
        set_cooldown(table, AWARD_COOLDOWN);
        count.ramp_award_guard = GUARD_DURING_ROCKET;
        return;
    }
    engine::game::post_sound(table, SOUND_AWARD);
    bank_right_ramp_pass(table);
    SpaceTableState& state = table_state(table);
    // For example, at ROCKET_FIVE_MILLION the ramp pays 5,000,000 and opens the rocket window. A
    // raised ball over the loop top in that window advances the level, and the next ramp award
    // then launches the second ball.
    switch (state.rocket_level) {
        case ROCKET_FIVE_MILLION:
            award(table, "right ramp", 5'000'000);
            show_rule_message(table, "5000000", LINE_RAMP_POINTS, Font::Font8, EFFECT_WAVE);
            start_rocket_mode(table, ROCKET_FIRST_FRAMES_LEVEL_0);
            break;
        case ROCKET_SECOND_BALL:
            // While the second ball is still in play the ramp gives nothing more.
            if (table.simulation.ball_slots.active[SECOND_BALL_SLOT] == 0) {
                launch_second_ball(table);
                table.simulation.current_ball.moved = 1;
                show_rule_message(table, "DEVIL MOON", LINE_RULE, Font::Font8, EFFECT_EXPLODE);
                start_rocket_mode(table, ROCKET_FIRST_FRAMES);
            }
            break;
        case ROCKET_SHUTTLE:
            award(table, "shuttle craft", 30'000'000);
            state.station_state = STATION_MAX_JACKPOT_ARMED;
            set_lamp(table, LAMP_STATION_CLOSED, LAMP_OFF);
            set_lamp(table, LAMP_MAX_JACKPOT_ARMED, LAMP_BLINK);
            show_rule_message(table, "SHUTTLE CRAFT BONUS", LINE_RULE, Font::Font8, EFFECT_WAVE);
            start_rocket_mode(table, ROCKET_FIRST_FRAMES);
            set_lamp(table, LAMP_ASTEROIDS, LAMP_ON);
            break;
        // Takes ROCKET_JACKPOT and any level not named above. It pays the current jackpot_value
        // and restarts the ladder at five million.
        default:
            award(table, "jackpot", state.jackpot_value);
            show_rule_message(table, "JACKPOT", LINE_RULE, Font::Font8, EFFECT_EXPLODE);
            state.rocket_level = ROCKET_FIVE_MILLION;
            set_lamp(table, LAMP_JACKPOT, LAMP_OFF);
            break;
    }
    // Reached on every path past the rocket-mode test, including a second-ball level that launched
    // nothing because slot 1 was still active.
    set_cooldown(table, AWARD_COOLDOWN);
    count.ramp_award_guard = GUARD_AFTER_AWARD;
}

// A playfield ball under the loop top gets only a short cooldown. A raised ball pays 500,000
// outside the rocket window; inside it, the ball advances one level and ends the window, so each
// window gives at most one advance.
void advance_rocket_level(TableProgram& table, std::uint8_t colour) {
    if (table.simulation.current_ball.level == 0) {
        set_cooldown(table, PLAYFIELD_LOOP_COOLDOWN);
        return;
    }
    trace_trigger(table, colour, "advance_rocket_level");
    engine::game::post_sound(table, SOUND_ROCKET_LOOP);
    SpaceTableCounters& count = counters(table);
    // The ball is still completing an earlier loop.
    if (count.loop_timer != 0) {
        return;
    }
    // launch_rocket_lane reads this too: while it runs, a ball reaching the launch lane is put
    // back at LOOP_RETURN instead of being launched.
    count.loop_timer = LOOP_FRAMES;
    if (table.game.timed_mode.timed_mode != MODE_ROCKET) {
        award(table, "rocket loop", 500'000);
        set_cooldown(table, LOOP_POINTS_COOLDOWN);
        return;
    }
    SpaceTableState& state = table_state(table);
    state.rocket_level += 1;
    table.pc.trace("award rocket level " + std::to_string(state.rocket_level));
    switch (state.rocket_level) {
        case ROCKET_SECOND_BALL:
            set_lamp(table, LAMP_SECOND_BALL_1, LAMP_BLINK);
            set_lamp(table, LAMP_SECOND_BALL_2, LAMP_BLINK);
            show_rule_message(table, "ADVANCED TO DEVIL MOON", LINE_ADVANCE, Font::Font5,
                              EFFECT_EXPLODE);
            break;
        case ROCKET_SHUTTLE:
            set_lamp(table, LAMP_SECOND_BALL_1, LAMP_ON);
            set_lamp(table, LAMP_SECOND_BALL_2, LAMP_ON);
            set_lamp(table, LAMP_SHUTTLE, LAMP_BLINK);
            show_rule_message(table, "ADVANCED TO SHUTTLE", LINE_ADVANCE, Font::Font5,
                              EFFECT_EXPLODE);
            break;
        case ROCKET_JACKPOT:
            set_lamp(table, LAMP_SHUTTLE, LAMP_ON);
            set_lamp(table, LAMP_JACKPOT, LAMP_ON);
            show_rule_message(table, "ADVANCED TO JACKPOT", LINE_ADVANCE, Font::Font5,
                              EFFECT_EXPLODE);
            break;
        default:
            break;
    }
    set_cooldown(table, AWARD_COOLDOWN);
    // Ending the window here keeps the new level. A window that runs out goes through mode_expiry
    // instead, which puts the level back to five million.
    end_mode(table);
}

void launch_rocket_lane(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "launch_rocket_lane");
    SpaceTableCounters& count = counters(table);
    auto& ball = table.simulation.current_ball;
    // Checked first, so a ball finishing a loop is returned even during the skill-shot time or a
    // running mode, and the timer is cleared for the next loop.
    if (count.loop_timer != 0) {
        count.loop_timer = 0;
        move_ball(table, LOOP_RETURN);
        set_cooldown(table, LOOP_RETURN_COOLDOWN);
        return;
    }
    ball.level = 1;
    ball.vel_y = LAUNCH_VEL_Y;
    ball.moved = 1;
    // skill_shot_timer is started at plunger release through start_skill_shot_timer. A skill shot
    // pays 1,000,000 and returns without starting the asteroid mode or counting a launch.
    if (count.skill_shot_timer != 0) {
        award(table, "skill shot", 1'000'000);
        show_rule_message(table, "SKILL SHOT - 1MILL", LINE_RULE, Font::Font5, EFFECT_EXPLODE);
        set_cooldown(table, LAUNCH_COOLDOWN);
        return;
    }
    // A running mode only launches the ball. The cooldown keeps the exit stop at the lane's foot,
    // which a ball covering the launch mark covers too, from lowering and stopping the launched
    // ball in the same scan: a ball resting there would be launched and stopped for ever.
    if (table.game.timed_mode.timed_mode != 0) {
        set_cooldown(table, LAUNCH_COOLDOWN);
        return;
    }
    // Only this path raises launch_count, so the end-of-ball bonus pays 250,000 for each asteroid
    // mode started and not for skill shots or launches made during a mode.
    start_mode(table, MODE_ASTEROIDS, ASTEROIDS_SECONDS);
    set_cooldown(table, LAUNCH_COOLDOWN);
    award(table, "launch", 1'000'000);
    set_lamp(table, LAMP_ASTEROIDS, LAMP_BLINK);
    count.launch_count += 1;
}

void enter_asteroid_belt(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "enter_asteroid_belt");
    SpaceTableCounters& count = counters(table);
    count.asteroid_count += 1;
    // Set on both paths, so a ball coming off the belt cannot take the right-ramp award until the
    // guard clears.
    count.ramp_award_guard = GUARD_AFTER_ASTEROIDS;
    // The collect path ends the mode without its expiry actions and relights the asteroid lamp
    // steadily. The other path pays 50,000 and kicks the ball from a slightly different spot.
    if (table.game.timed_mode.timed_mode == MODE_ASTEROIDS) {
        show_rule_message(table, "5000000", LINE_RULE, Font::Font8, EFFECT_EXPLODE);
        end_mode(table);
        award(table, "asteroids", 5'000'000);
        set_lamp(table, LAMP_ASTEROIDS, LAMP_ON);
        move_ball(table, ASTEROID_COLLECT_KICK);
        set_cooldown(table, AWARD_COOLDOWN);
        return;
    }
    award(table, "asteroid belt", 50'000);
    move_ball(table, ASTEROID_KICK);
    engine::game::post_sound(table, SOUND_ASTEROIDS);
    set_cooldown(table, AWARD_COOLDOWN);
    show_rule_message(table, "INTO THE ASTEROIDS", LINE_RULE, Font::Font5, EFFECT_EXPLODE);
}

void mode_expiry(TableProgram& table) {
    // Reads timed_mode, so this must run while the expiring mode is still stored there.
    table.pc.trace("mode expired " + std::to_string(table.game.timed_mode.timed_mode));
    // Either mode's expiry relights LAMP_ASTEROIDS steadily. Only the rocket mode also settles its
    // ladder lamps and loses its level.
    set_lamp(table, LAMP_ASTEROIDS, LAMP_ON);
    if (table.game.timed_mode.timed_mode == MODE_ROCKET) {
        set_lamp(table, LAMP_SECOND_BALL_1, LAMP_ON);
        set_lamp(table, LAMP_SECOND_BALL_2, LAMP_ON);
        set_lamp(table, LAMP_SHUTTLE, LAMP_ON);
        // A level not advanced within the window is lost.
        table_state(table).rocket_level = ROCKET_FIVE_MILLION;
    }
}

}  // namespace tables::space
