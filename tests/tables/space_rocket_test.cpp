// The rocket ladder and the timed modes: the right-ramp award by level, the rocket loop, the
// launch lane with the skill shot and the asteroid mode, the asteroid belt, and the expiry.

#include "engine/game/game.h"
#include "space_fixture.h"

namespace space_test {
namespace {

using namespace tables::space;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;
using engine::game::NO_SOUND;

using SpaceRampAward = SpaceTable;

// Each case starts from reset(), sets the inputs, collects the right-ramp award once with the ball
// at (260, 10) on level 1, and then checks every output. For example, level 0 pays 5,000,000 and
// shows "5000000". It opens a 10-second rocket window at frame -40, sets cooldown 5, guard 150 and
// sound 14, and passes goes from 0 to 1.
TEST_F(SpaceRampAward, PaysByRocketLevelAndOpensTheRocketWindow) {
    // The fields before the "Expected." mark are inputs; the fields after it are the outputs read
    // back after the award.
    struct Case {
        const char* name;
        std::uint8_t level;
        // A nonzero guard stops the award. The "guard running" case pays nothing, opens no mode,
        // keeps the guard at 5 and the level at 0, and leaves only cooldown 1.
        std::uint16_t guard;
        std::uint16_t running_mode;
        std::uint16_t second_ball_active;
        std::uint16_t passes;
        // Expected.
        std::uint32_t points;
        std::vector<std::string> messages;
        std::uint16_t mode, seconds;
        // The frame count is signed because a fresh window starts below zero. It starts at -40
        // from level 0 and level 3, and at -10 from levels 1 and 2, which lengthens the first
        // second as TheRocketWindowsFirstSecondIsLongerFromLevelZero measures.
        std::int16_t frames;
        std::uint8_t cooldown;
        std::uint16_t guard_after;
        std::uint8_t level_after;
        std::uint16_t sound;
        std::uint16_t passes_after;
    };
    const Case cases[] = {
        {"guard running", 0, 5, 0, 0, 0, 0, {}, 0, 0, 0, 1, 5, 0, NO_SOUND, 0},
        {"rocket window running",
         1,
         0,
         MODE_ROCKET,
         0,
         0,
         0,
         {},
         MODE_ROCKET,
         7,
         3,
         5,
         100,
         1,
         NO_SOUND,
         0},
        {"level 0", 0, 0, 0, 0, 0, 5'000'000, {"5000000"}, MODE_ROCKET, 10, -40, 5, 150, 0, 14, 1},
        {"level 1", 1, 0, 0, 0, 1, 0, {"DEVIL MOON"}, MODE_ROCKET, 10, -10, 5, 150, 1, 14, 2},
        {"level 1, second ball in play", 1, 0, 0, 1, 0, 0, {}, 0, 0, 0, 5, 150, 1, 14, 1},
        {"level 1 replaces the asteroid mode",
         1,
         0,
         MODE_ASTEROIDS,
         0,
         0,
         0,
         {"DEVIL MOON"},
         MODE_ROCKET,
         10,
         -10,
         5,
         150,
         1,
         14,
         1},
        {"level 2",
         2,
         0,
         0,
         0,
         2,
         30'000'000,
         {"SHUTTLE CRAFT BONUS"},
         MODE_ROCKET,
         10,
         -10,
         5,
         150,
         2,
         14,
         2},
        // Every message of this table holds the countdown back, also without a mode.
        {"level 3", 3, 0, 0, 0, 0, 57'000'000, {"JACKPOT"}, 0, 0, -40, 5, 150, 0, 14, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        state().rocket_level = c.level;
        state().right_ramp_passes = c.passes;
        // A fixed jackpot lets the level-3 case expect exactly 57,000,000 points.
        state().jackpot_value = 57'000'000;
        counters().ramp_award_guard = c.guard;
        // With slot 1 already active, the level-1 award is withheld: no points, message or mode.
        // The guard, cooldown and sound are still set, and a pass is still banked.
        table.simulation.ball_slots.active[1] = c.second_ball_active;
        // A zero running_mode leaves the mode as reset() set it. The rocket-window case installs 7
        // s and 3 frames so that it can check the award left them untouched.
        if (c.running_mode != 0) {
            table.game.timed_mode = {
                .timed_mode = c.running_mode, .mode_seconds = 7, .mode_frames = 3};
        }
        place_ball(260, 10, 1);
        collect_ramp_award(table, RIGHT_RAMP_TOP);
        EXPECT_EQ(score(), c.points);
        EXPECT_EQ(take_messages(), c.messages);
        EXPECT_EQ(mode().timed_mode, c.mode);
        EXPECT_EQ(mode().mode_seconds, c.seconds);
        EXPECT_EQ(mode().mode_frames, c.frames);
        EXPECT_EQ(cooldown(), c.cooldown);
        EXPECT_EQ(counters().ramp_award_guard, c.guard_after);
        EXPECT_EQ(state().rocket_level, c.level_after);
        EXPECT_EQ(sound(), c.sound);
        // Passes rise by one per paid or withheld award and stop at 2: level 1 goes from 1 to 2,
        // and level 2 stays at 2. A guarded award or a running window leaves them unchanged.
        EXPECT_EQ(state().right_ramp_passes, c.passes_after);
    }
}

// An award banks a pass while fewer than two are banked, and the lamp of the newly banked pass
// blinks. With two already banked, both pass lamps stay on, the satellite-lane lamp blinks and
// pulse_b becomes 100 instead of 5.
TEST_F(SpaceRampAward, ThePassesBankUpToTwoAndStartTheSecondPulse) {
    struct Case {
        std::uint16_t passes;
        std::uint8_t lamp_23, lamp_24;
    };
    // Lamps 23 and 24 start ON; the pass just banked blinks.
    for (const Case& c :
         {Case{0, LAMP_BLINK, LAMP_ON}, Case{1, LAMP_ON, LAMP_BLINK}, Case{2, LAMP_ON, LAMP_ON}}) {
        SCOPED_TRACE(c.passes);
        reset();
        state().right_ramp_passes = c.passes;
        collect_ramp_award(table, RIGHT_RAMP_TOP);
        EXPECT_EQ(lamp(LAMP_RAMP_PASS_1), c.lamp_23);
        EXPECT_EQ(lamp(LAMP_RAMP_PASS_2), c.lamp_24);
        EXPECT_EQ(lamp(LAMP_SATELLITE_LANE), c.passes < 2 ? LAMP_ON : LAMP_BLINK);
        EXPECT_EQ(shared().pulse_b, c.passes < 2 ? 5 : 100);
    }
}

// At the second-ball level, the award activates slot 1 at (201, 20) moving (10, 0) on level 0. It
// also clears whatever level and fractions the slot still held.
TEST_F(SpaceRampAward, TheSecondBallStartsFromTheTopOnThePlayfieldWithoutOldFractions) {
    state().rocket_level = ROCKET_SECOND_BALL;
    auto& slots = table.simulation.ball_slots;
    // Slot 1 last drained on the ramp level, with fractions left over.
    slots.level[1] = 1;
    slots.frac_x[1] = 90;
    slots.frac_y[1] = -40;
    place_ball(260, 10, 1);
    collect_ramp_award(table, RIGHT_RAMP_TOP);
    EXPECT_EQ(slots.active[1], 1);
    EXPECT_EQ(slots.pos_x[1], 201);
    EXPECT_EQ(slots.pos_y[1], 20);
    EXPECT_EQ(slots.vel_x[1], 10);
    EXPECT_EQ(slots.vel_y[1], 0);
    EXPECT_EQ(slots.level[1], 0);
    EXPECT_EQ(slots.frac_x[1], 0);
    EXPECT_EQ(slots.frac_y[1], 0);
    // The current ball goes back into its slot unchanged and is not drawn this frame.
    EXPECT_EQ(ball().moved, 1);
    EXPECT_EQ(ball().pos_x, 260);
}

// At the shuttle level, the award arms the station for the max jackpot. The station-closed lamp
// goes off, the max-jackpot lamp blinks, and the asteroid lamp turns from blinking to steady on.
TEST_F(SpaceRampAward, TheShuttleArmsTheStationAndLightsTheAsteroidLamp) {
    state().rocket_level = ROCKET_SHUTTLE;
    set_lamp(table, LAMP_ASTEROIDS, LAMP_BLINK);
    collect_ramp_award(table, RIGHT_RAMP_TOP);
    EXPECT_EQ(state().station_state, STATION_MAX_JACKPOT_ARMED);
    EXPECT_EQ(lamp(LAMP_STATION_CLOSED), LAMP_OFF);
    EXPECT_EQ(lamp(LAMP_MAX_JACKPOT_ARMED), LAMP_BLINK);
    EXPECT_EQ(lamp(LAMP_ASTEROIDS), LAMP_ON);
}

// After the jackpot level pays, jackpot_value reads JACKPOT_START, and the jackpot lamp, set on
// beforehand, is off.
TEST_F(SpaceRampAward, TheJackpotIsPaidAndKeptAndItsLampGoesOff) {
    state().rocket_level = ROCKET_JACKPOT;
    set_lamp(table, LAMP_JACKPOT, LAMP_ON);
    collect_ramp_award(table, RIGHT_RAMP_TOP);
    EXPECT_EQ(state().jackpot_value, JACKPOT_START);
    EXPECT_EQ(lamp(LAMP_JACKPOT), LAMP_OFF);
}

using SpaceRocketLoop = SpaceTable;

// A playfield ball (level 0) only sets cooldown 4. A raised ball with loop_timer still running
// only sounds 10. Outside a rocket window, a raised ball scores 500,000 and restarts loop_timer at
// 500. Inside the window, it advances the rocket level, shows the new level's message and ends the
// window at once.
TEST_F(SpaceRocketLoop, PaysOutsideTheWindowAndAdvancesInsideIt) {
    struct Case {
        const char* name;
        std::uint8_t ball_level;
        std::uint16_t loop_timer;
        std::uint16_t running_mode;
        std::uint8_t rocket_level;
        // Expected.
        std::uint16_t sound;
        std::uint8_t cooldown;
        std::uint32_t points;
        std::uint16_t loop_timer_after;
        std::uint8_t level_after;
        std::uint16_t mode_after;
        std::vector<std::string> messages;
        std::vector<std::pair<int, std::uint8_t>> lamps;
    };
    const Case cases[] = {
        {"playfield ball", 0, 0, MODE_ROCKET, 0, NO_SOUND, 4, 0, 0, 0, MODE_ROCKET, {}, {}},
        {"still completing a loop", 1, 20, MODE_ROCKET, 0, 10, 0, 0, 20, 0, MODE_ROCKET, {}, {}},
        {"no window", 1, 0, MODE_ASTEROIDS, 1, 10, 10, 500'000, 500, 1, MODE_ASTEROIDS, {}, {}},
        {"advance to 1",
         1,
         0,
         MODE_ROCKET,
         0,
         10,
         5,
         0,
         500,
         1,
         0,
         {"ADVANCED TO DEVIL MOON"},
         {{19, LAMP_BLINK}, {20, LAMP_BLINK}, {16, LAMP_ON}}},
        {"advance to 2",
         1,
         0,
         MODE_ROCKET,
         1,
         10,
         5,
         0,
         500,
         2,
         0,
         {"ADVANCED TO SHUTTLE"},
         {{19, LAMP_ON}, {20, LAMP_ON}, {16, LAMP_BLINK}}},
        {"advance to 3",
         1,
         0,
         MODE_ROCKET,
         2,
         10,
         5,
         0,
         500,
         3,
         0,
         {"ADVANCED TO JACKPOT"},
         {{16, LAMP_ON}, {45, LAMP_ON}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // The second-ball lamps are cleared first, so the lamp states checked below come only from
        // the advance.
        set_lamp(table, LAMP_SECOND_BALL_1, 0);
        set_lamp(table, LAMP_SECOND_BALL_2, 0);
        counters().loop_timer = c.loop_timer;
        state().rocket_level = c.rocket_level;
        // A nonzero 6 s and 30 frames makes the zero checks below show that the advance cleared
        // the mode outright rather than letting it count down.
        table.game.timed_mode = {
            .timed_mode = c.running_mode, .mode_seconds = 6, .mode_frames = 30};
        place_ball(30, 15, c.ball_level);
        advance_rocket_level(table, ROCKET_LOOP_TOP);
        EXPECT_EQ(sound(), c.sound);
        EXPECT_EQ(cooldown(), c.cooldown);
        EXPECT_EQ(score(), c.points);
        EXPECT_EQ(counters().loop_timer, c.loop_timer_after);
        EXPECT_EQ(state().rocket_level, c.level_after);
        EXPECT_EQ(mode().timed_mode, c.mode_after);
        if (c.mode_after == 0) {
            // Ended at once, without the expiry actions.
            EXPECT_EQ(mode().mode_seconds, 0);
            EXPECT_EQ(mode().mode_frames, 0);
        }
        EXPECT_EQ(take_messages(), c.messages);
        // Lamps are given by raw number. Advancing to 1 blinks 19 and 20 and lights 16; advancing
        // to 2 lights 19 and 20 and blinks 16; advancing to 3 lights 16 and 45.
        for (const auto& [n, lamp_state] : c.lamps) {
            EXPECT_EQ(lamp(n), lamp_state) << n;
        }
    }
}

using SpaceLaunchLane = SpaceTable;

// A running loop_timer returns the ball to (14, 221) moving (50, 60) on level 0, with cooldown 25
// and no score. Otherwise the ball is shot to (18, 111) moving (7, -280) on level 1, with cooldown
// 45. It then pays the skill shot with its message, or with no mode running and no skill-shot
// timer it pays 1,000,000 silently and starts the asteroid mode. During a mode it pays nothing.
TEST_F(SpaceLaunchLane, ReturnsALoopBallOrShootsItUpTheRampWithSkillShotOrAsteroidMode) {
    struct Case {
        const char* name;
        std::uint16_t loop_timer;
        std::uint16_t skill_shot_timer;
        std::uint16_t running_mode;
        // Expected.
        std::uint16_t x, y;
        std::int16_t vel_x, vel_y;
        std::uint8_t level;
        std::uint8_t cooldown;
        std::uint32_t points;
        std::vector<std::string> messages;
        std::uint16_t mode;
        std::uint16_t launches;
        std::uint8_t lamp_36;
    };
    const Case cases[] = {
        {"loop return", 300, 100, 0, 14, 221, 50, 60, 0, 25, 0, {}, 0, 0, LAMP_ON},
        {"skill shot",
         0,
         100,
         0,
         18,
         111,
         7,
         -280,
         1,
         45,
         1'000'000,
         {"SKILL SHOT - 1MILL"},
         0,
         0,
         LAMP_ON},
        {"launch starts the asteroid mode",
         0,
         0,
         0,
         18,
         111,
         7,
         -280,
         1,
         45,
         1'000'000,
         {},
         MODE_ASTEROIDS,
         1,
         LAMP_BLINK},
        // The cooldown keeps the exit stop at the lane's foot from stopping the launched ball.
        {"launch during a mode",
         0,
         0,
         MODE_ROCKET,
         18,
         111,
         7,
         -280,
         1,
         45,
         0,
         {},
         MODE_ROCKET,
         0,
         LAMP_ON},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        counters().loop_timer = c.loop_timer;
        counters().skill_shot_timer = c.skill_shot_timer;
        // Every case starts at frame -7, and the asteroid-mode case checks that the new 15-second
        // mode keeps it.
        table.game.timed_mode = {.timed_mode = c.running_mode,
                                 .mode_seconds = static_cast<std::uint16_t>(c.running_mode ? 4 : 0),
                                 .mode_frames = -7};
        place_ball(18, 111);
        table.simulation.current_ball.vel_x = 7;
        table.simulation.current_ball.vel_y = 30;
        launch_rocket_lane(table, ROCKET_LAUNCH_LANE);
        EXPECT_EQ(ball().pos_x, c.x);
        EXPECT_EQ(ball().pos_y, c.y);
        EXPECT_EQ(ball().vel_x, c.vel_x);
        EXPECT_EQ(ball().vel_y, c.vel_y);
        EXPECT_EQ(ball().level, c.level);
        EXPECT_EQ(ball().moved, 1);
        EXPECT_EQ(cooldown(), c.cooldown);
        EXPECT_EQ(score(), c.points);
        EXPECT_EQ(take_messages(), c.messages);
        EXPECT_EQ(mode().timed_mode, c.mode);
        EXPECT_EQ(counters().launch_count, c.launches);
        EXPECT_EQ(lamp(LAMP_ASTEROIDS), c.lamp_36);
        if (c.mode == MODE_ASTEROIDS) {
            EXPECT_EQ(mode().mode_seconds, 15);
            EXPECT_EQ(mode().mode_frames, -7);  // left as it was
        }
    }
    // A separate pass shows that the loop return also clears loop_timer, here from 300 to 0.
    reset();
    counters().loop_timer = 300;
    launch_rocket_lane(table, ROCKET_LAUNCH_LANE);
    EXPECT_EQ(counters().loop_timer, 0);
}

// Kept as built: every launch-lane pass within 250 frames of one plunger release is a skill shot.
TEST_F(SpaceLaunchLane, TheSkillShotIsPaidAgainWithinTwoHundredFiftyFrames) {
    // The first launch comes straight after the timer starts, and the second comes 249 ticks
    // later, both inside the window. Together they pay 2,000,000 with two messages.
    start_skill_shot_timer(table);
    launch_rocket_lane(table, ROCKET_LAUNCH_LANE);
    for (int frame = 0; frame < 249; ++frame) {
        count_down_timers(table);
    }
    launch_rocket_lane(table, ROCKET_LAUNCH_LANE);
    EXPECT_EQ(score(), 2'000'000u);
    EXPECT_EQ(take_messages(),
              (std::vector<std::string>{"SKILL SHOT - 1MILL", "SKILL SHOT - 1MILL"}));
    // The 250th tick ends the window. The next launch then starts the asteroid mode and shows no
    // message.
    count_down_timers(table);
    launch_rocket_lane(table, ROCKET_LAUNCH_LANE);
    EXPECT_EQ(mode().timed_mode, MODE_ASTEROIDS);
    EXPECT_TRUE(take_messages().empty());
}

using SpaceAsteroidBelt = SpaceTable;

// During the asteroid mode, the belt collects 5,000,000, ends the mode, lights lamp 36 and kicks
// the ball to (65, 126) moving (200, -180) with no sound. Otherwise it scores 50,000, kicks to
// (65, 122) moving (210, -196) with sound 15, and leaves both the mode and the blinking lamp as
// they were.
TEST_F(SpaceAsteroidBelt, CollectsTheAsteroidModeOrKicksTheBallBackIntoTheAsteroids) {
    struct Case {
        const char* name;
        std::uint16_t running_mode;
        std::uint32_t points;
        std::vector<std::string> messages;
        BallSpot kick;
        std::uint16_t sound;
        std::uint16_t mode_after;
        std::uint8_t lamp_36;
    };
    const Case cases[] = {
        {"asteroid mode",
         MODE_ASTEROIDS,
         5'000'000,
         {"5000000"},
         {65, 126, 200, -180},
         NO_SOUND,
         0,
         LAMP_ON},
        {"rocket window",
         MODE_ROCKET,
         50'000,
         {"INTO THE ASTEROIDS"},
         {65, 122, 210, -196},
         15,
         MODE_ROCKET,
         LAMP_BLINK},
        {"no mode", 0, 50'000, {"INTO THE ASTEROIDS"}, {65, 122, 210, -196}, 15, 0, LAMP_BLINK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        set_lamp(table, LAMP_ASTEROIDS, LAMP_BLINK);
        if (c.running_mode != 0) {
            table.game.timed_mode = {
                .timed_mode = c.running_mode, .mode_seconds = 9, .mode_frames = 12};
        }
        place_ball(30, 135);
        enter_asteroid_belt(table, ASTEROID_BELT);
        EXPECT_EQ(score(), c.points);
        EXPECT_EQ(take_messages(), c.messages);
        EXPECT_EQ(ball().pos_x, c.kick.x);
        EXPECT_EQ(ball().pos_y, c.kick.y);
        EXPECT_EQ(ball().vel_x, c.kick.vel_x);
        EXPECT_EQ(ball().vel_y, c.kick.vel_y);
        EXPECT_EQ(ball().moved, 1);
        EXPECT_EQ(sound(), c.sound);
        EXPECT_EQ(cooldown(), 5);
        EXPECT_EQ(mode().timed_mode, c.mode_after);
        if (c.mode_after == 0) {
            EXPECT_EQ(mode().mode_seconds, 0);
        }
        EXPECT_EQ(lamp(LAMP_ASTEROIDS), c.lamp_36);
        EXPECT_EQ(counters().asteroid_count, 1);
        // Every case sets the same guard whose nonzero value made the "guard running" ramp case
        // pay nothing.
        EXPECT_EQ(counters().ramp_award_guard, 350);
    }
}

using SpaceTimedModes = SpaceTable;

// Ticks the engine's countdown until mode_seconds changes; returns the frames it took.
int frames_to_next_second(engine::TableProgram& table) {
    // Counting stops at 1000 ticks, so a countdown that never changes its seconds ends the loop,
    // and the returned 1000 fails the caller's check instead of hanging the test.
    const std::uint16_t seconds = table.game.timed_mode.mode_seconds;
    int frames = 0;
    while (table.game.timed_mode.mode_seconds == seconds && frames < 1000) {
        engine::game::tick_mode_timer(table);
        ++frames;
    }
    return frames;
}

// From level 0 the window starts at frame -40, so the first second takes 100 ticks (-40 + 100 =
// 60). From levels 1 and 2 it starts at -10, which takes 70 ticks. After that each second takes 60
// ticks, and the window goes from 10 s to 9 s.
TEST_F(SpaceTimedModes, TheRocketWindowsFirstSecondIsLongerFromLevelZero) {
    struct Case {
        std::uint8_t level;
        int first_second;
    };
    for (const Case& c : {Case{0, 100}, Case{1, 70}, Case{2, 70}}) {
        SCOPED_TRACE(c.level);
        reset();
        state().rocket_level = c.level;
        collect_ramp_award(table, RIGHT_RAMP_TOP);
        EXPECT_EQ(frames_to_next_second(table), c.first_second);
        EXPECT_EQ(mode().mode_seconds, 9);
        EXPECT_EQ(frames_to_next_second(table), 60);
    }
}

// The asteroid mode is ticked 30 frames and then collected by the belt, so none of its partial
// second carries over.
TEST_F(SpaceTimedModes, ARuleMessageDuringAModeHoldsTheCountdownBack) {
    table.game.timed_mode = {.timed_mode = MODE_ASTEROIDS, .mode_seconds = 5, .mode_frames = 0};
    for (int frame = 0; frame < 30; ++frame) {
        engine::game::tick_mode_timer(table);
    }
    place_ball(30, 135, 0);
    set_cooldown(table, 0);
    enter_asteroid_belt(table, ASTEROID_BELT);  // collects: the mode ends
    // The rocket window is installed at frame 0, so the 100 ticks measured below can only come
    // from the -40 that the worm-hole message sets.
    table.game.timed_mode = {.timed_mode = MODE_ROCKET, .mode_seconds = 5, .mode_frames = 0};
    enter_worm_hole(table, WORM_HOLE);  // a message: -40
    EXPECT_EQ(frames_to_next_second(table), 100);
}

// Starting from 1 s and 58 frames, two ticks finish the last second and end the mode, and either
// mode then lights the asteroid lamp. Only a rocket window's expiry drops the level from 2 to 0,
// lights both second-ball lamps and turns the shuttle lamp from blinking to on.
TEST_F(SpaceTimedModes, ExpiryLightsTheAsteroidLampAndARocketWindowLosesTheLevel) {
    struct Case {
        std::uint16_t mode;
        std::uint8_t level_after;
        std::uint8_t second_ball_lamps;
    };
    for (const Case& c : {Case{MODE_ROCKET, 0, LAMP_ON}, Case{MODE_ASTEROIDS, 2, LAMP_OFF}}) {
        SCOPED_TRACE(c.mode);
        reset();
        state().rocket_level = 2;
        set_lamp(table, LAMP_ASTEROIDS, LAMP_BLINK);
        set_lamp(table, LAMP_SHUTTLE, LAMP_BLINK);
        set_lamp(table, LAMP_SECOND_BALL_1, LAMP_OFF);
        set_lamp(table, LAMP_SECOND_BALL_2, LAMP_OFF);
        table.game.timed_mode = {.timed_mode = c.mode, .mode_seconds = 1, .mode_frames = 58};
        engine::game::tick_mode_timer(table);
        engine::game::tick_mode_timer(table);
        EXPECT_EQ(mode().timed_mode, 0);
        EXPECT_EQ(lamp(LAMP_ASTEROIDS), LAMP_ON);
        EXPECT_EQ(state().rocket_level, c.level_after);
        EXPECT_EQ(lamp(LAMP_SECOND_BALL_1), c.second_ball_lamps);
        EXPECT_EQ(lamp(LAMP_SECOND_BALL_2), c.second_ball_lamps);
        EXPECT_EQ(lamp(LAMP_SHUTTLE), c.mode == MODE_ROCKET ? LAMP_ON : LAMP_BLINK);
    }
}

// Kept as built: only the countdown turns lamp 36 back on; a mode the engine clears (ball in the
// shooter lane, drain, tilt) or a rocket window that replaces it leaves the lamp blinking.
TEST_F(SpaceTimedModes, TheAsteroidLampKeepsBlinkingWhenTheModeEndsOtherwise) {
    // With no mode and no skill-shot timer, this launch starts the asteroid mode and blinks lamp
    // 36.
    launch_rocket_lane(table, ROCKET_LAUNCH_LANE);
    EXPECT_EQ(lamp(LAMP_ASTEROIDS), LAMP_BLINK);
    collect_ramp_award(table, RIGHT_RAMP_TOP);  // level 0: the rocket window replaces it
    EXPECT_EQ(mode().timed_mode, MODE_ROCKET);
    EXPECT_EQ(lamp(LAMP_ASTEROIDS), LAMP_BLINK);
    // Clearing the mode directly bypasses the countdown, so lamp 36 keeps blinking.
    table.game.timed_mode = {};  // what the engine does with a ball in the shooter lane
    EXPECT_EQ(lamp(LAMP_ASTEROIDS), LAMP_BLINK);
}

}  // namespace
}  // namespace space_test
