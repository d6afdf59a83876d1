/*
 * Drives whole runs of the table through the RuntimeTable fixture. Each test schedules scan-code
 * bytes by frame with tap or frontend.keys, may change ball or game state from on_frame, then runs
 * to a frame limit (result -1) or to the program's end. The trace lines, physics step counters and
 * runtime state are checked afterwards. PLAYING lies ten frames past FIRST_PASS_FRAME so every key
 * lands in the main loop. The tests cover the plunger, nudges and tilt, drains, the demo, timing
 * without the timer, pause, the menus, the panel and the music key.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fixture.h"

namespace runtime_test {
namespace {

// Make codes; each break code is the same value with 80h set.
constexpr std::uint8_t SPACE = 0x39, COMMA = 0x33, ENTER = 0x1C, T = 0x14, S = 0x1F, M = 0x32,
                       P = 0x19, A = 0x1E, ESC = 0x01;
constexpr std::uint64_t PLAYING = FIRST_PASS_FRAME + 10;

// tail[2] is the first pointer character, so tail[3] is the driver offset's second. With it
// invalid, driver_present is 0, the console shows "Music not connected" and no driver call is
// made.
std::string tail_without_driver(char players, char options) {
    std::string tail = launch_tail(players, options);
    tail[3] = 'G';  // an invalid nibble in the driver's entry point
    return tail;
}

// Space is held for 80 frames, and the pull stops at the 708 that the trace reports.
TEST_F(RuntimeTable, HeldSpaceLaunchesAtTheLimitAndAShortPullLaunchesWithIt) {
    frontend.keys.emplace(PLAYING, SPACE);
    frontend.keys.emplace(PLAYING + 80, SPACE | 0x80);
    EXPECT_EQ(run(launch_tail('1'), PLAYING + 100), -1);
    EXPECT_TRUE(traced("plunger 708"));
    // Row 340 and below is where the unlaunched ball sits; after the launch its y must be smaller.
    EXPECT_LT(table->simulation.ball_slots.pos_y[0], 340) << "the ball has left the lane";
}

// A ten-frame hold traces 120, which is 12 for each frame held.
TEST_F(RuntimeTable, ShortPullIsTwelveAFrame) {
    tap(PLAYING, SPACE, 10);
    EXPECT_EQ(run(launch_tail('1'), PLAYING + 30), -1);
    EXPECT_TRUE(traced("plunger 120"));
}

// Ball 0 is put at rest at (150, 40) so the nudges act on a known ball. Comma stays held for 39
// frames, which is long enough for three nudges.
TEST_F(RuntimeTable, ThreeFastNudgesTilt) {
    on_frame = [&](std::uint64_t frame) {
        if (frame == PLAYING) {
            auto& slots = table->simulation.ball_slots;
            slots.pos_x[0] = 150;
            slots.pos_y[0] = 40;
            slots.vel_x[0] = slots.vel_y[0] = 0;
        }
    };
    frontend.keys.emplace(PLAYING + 1, COMMA);
    frontend.keys.emplace(PLAYING + 40, COMMA | 0x80);
    EXPECT_EQ(run(launch_tail('1'), PLAYING + 45), -1);
    EXPECT_EQ(table->runtime.tilt.tilted, 1);
    // The tilt comes with the third nudge, nine passes after the second.
    const auto tilt = std::find_if(trace.begin(), trace.end(),
                                   [](const std::string& l) { return l.ends_with(" tilt"); });
    ASSERT_NE(tilt, trace.end());
    // Trace lines begin with their frame number, so stoull reads that number and stops at the
    // space.
    EXPECT_EQ(std::stoull(*tilt), PLAYING + 1 + 18);
}

// Ball 1's drain at PLAYING + 5 is the last one, so a new ball is placed in that same frame and
// the ball ends at PLAYING + 10. Ball 0's earlier drain places nothing because ball 1 is still in
// play.
TEST_F(RuntimeTable, LastDrainPlacesANewBallAndEndsTheBallSixPassesLater) {
    on_frame = [&](std::uint64_t frame) {
        auto& slots = table->simulation.ball_slots;
        if (frame == PLAYING) {
            // Two balls in play; the first drains and nothing is placed.
            slots.pos_x[0] = 150;
            // 399 is the last picture row (128 000 bytes at 320 a row make 400 rows).
            slots.pos_y[0] = 399;
            slots.active[1] = 1;
            slots.pos_x[1] = 150;
            slots.pos_y[1] = 60;
        }
        if (frame == PLAYING + 5) {
            slots.pos_y[1] = 399;
        }
    };
    EXPECT_EQ(run(launch_tail('1'), PLAYING + 20), -1);
    std::vector<std::string> events;
    for (const std::string& line : trace) {
        if (line.find("drain") != std::string::npos || line.ends_with("new ball") ||
            line.ends_with("end of ball")) {
            events.push_back(line);
        }
    }
    const std::vector<std::string> expected{
        std::to_string(PLAYING) + " drain 0", std::to_string(PLAYING + 5) + " drain 1",
        std::to_string(PLAYING + 5) + " new ball", std::to_string(PLAYING + 10) + " end of ball"};
    EXPECT_EQ(events, expected);
}

// The demo launches its own ball at the full 708 pull. A key after the guard ends it without the
// quit prompt, and the run returns 0 with all-zero scores.
TEST_F(RuntimeTable, DemoPlungesByItselfAndEndsAtAKeyAfterTheGuard) {
    tap(FIRST_PASS_FRAME, A, 1);  // within the key guard: ignored
    tap(PLAYING + 80, A);
    // A one-frame tap of A at FIRST_PASS_FRAME falls inside the key guard and is ignored; the tap
    // at PLAYING + 80 ends the demo.
    EXPECT_EQ(run(launch_tail('D'), PLAYING + 200), 0);
    EXPECT_TRUE(traced("plunger 708"));
    EXPECT_FALSE(traced("quit prompt"));
    const auto result = std::find_if(trace.begin(), trace.end(), [](const std::string& l) {
        return l.ends_with(" result SC 0 0 0 0");
    });
    ASSERT_NE(result, trace.end());
    // After the fade-out that follows the key.
    EXPECT_GT(std::stoull(*result), PLAYING + 80);
    EXPECT_LT(std::stoull(*result), PLAYING + 110);
}

// Option '5' sets bits 0 and 2, sound and no timer. From PLAYING on, each retrace must add exactly
// three physics steps and the speaker must never be touched.
TEST_F(RuntimeTable, NoTimerRunsThreeStepsPerRetraceWithoutTheSpeaker) {
    std::vector<std::uint32_t> steps;
    on_frame = [&](std::uint64_t) { steps.push_back(table->runtime.physics_steps); };
    tap(PLAYING, SPACE, 20);
    EXPECT_EQ(run(tail_without_driver('1', '5'), PLAYING + 100), -1);
    EXPECT_EQ(console, "Music not connected");
    EXPECT_TRUE(traced("plunger"));
    // steps gets one entry per retrace and is indexed here by frame; the first difference taken is
    // between PLAYING - 1 and PLAYING.
    for (std::size_t f = PLAYING; f < steps.size(); ++f) {
        ASSERT_EQ(steps[f] - steps[f - 1], 3u) << "frame " << f;
    }
    EXPECT_TRUE(pc.speaker_events().empty());
}

// Option '1' is sound with the timer, so the plunger's sound reaches the speaker even without the
// driver.
TEST_F(RuntimeTable, WithTheTimerThePlungerSoundsOnTheSpeaker) {
    tap(PLAYING, SPACE, 20);
    EXPECT_EQ(run(tail_without_driver('1', '1'), PLAYING + 100), -1);
    EXPECT_FALSE(pc.speaker_events().empty());
}

// P pauses the game, and the step count must not move between PLAYING + 10 and PLAYING + 50. A
// pressed at PLAYING + 60 is released at PLAYING + 62, after which play must continue in every
// frame.
TEST_F(RuntimeTable, PauseStopsThePhysicsUntilAKeyIsPressedAndReleased) {
    std::vector<std::uint32_t> steps;
    on_frame = [&](std::uint64_t) { steps.push_back(table->runtime.physics_steps); };
    tap(PLAYING, P, 2);
    tap(PLAYING + 60, A, 2);
    EXPECT_EQ(run(launch_tail('1'), PLAYING + 80), -1);
    EXPECT_EQ(steps[PLAYING + 50], steps[PLAYING + 10]);
    EXPECT_TRUE(plays_on_from(PLAYING + 64)) << "the key that ends the pause is let go";
}

// T opens the tracking menu and S at PLAYING + 10 is taken by the menu, giving tracking speed 3.
// sound_fx_on stays at the 1 that option '1' set.
TEST_F(RuntimeTable, TrackingMenuThenSDoesNotAlsoSwitchTheSound) {
    tap(PLAYING, T);
    tap(PLAYING + 10, S);
    EXPECT_EQ(run(launch_tail('1'), PLAYING + 40), -1);
    EXPECT_EQ(table->runtime.loop.tracking_speed, 3);
    EXPECT_EQ(table->runtime.launch.sound_fx_on, 1);
    EXPECT_TRUE(plays_on_from(PLAYING + 20)) << "the menu closed and play went on";
}

TEST_F(RuntimeTable, EnterSlidesThePanelOutOnceWithinTheGuard) {
    tap(PLAYING, ENTER, 1);
    tap(PLAYING + 4, ENTER, 1);
    std::uint16_t bottom_while_sliding = 0;
    on_frame = [&](std::uint64_t frame) {
        if (frame == PLAYING + 10) {
            bottom_while_sliding = table->runtime.loop.view_bottom;
        }
    };
    EXPECT_EQ(run(launch_tail('1'), PLAYING + 40), -1);
    const auto& loop = table->runtime.loop;
    EXPECT_EQ(loop.panel_shown, 0);
    EXPECT_EQ(loop.panel_slide, 0);
    EXPECT_EQ(loop.split_line, 480);
    EXPECT_EQ(loop.view_bottom, 279);
    EXPECT_LT(bottom_while_sliding, 298);
    EXPECT_GT(bottom_while_sliding, 279);
    EXPECT_TRUE(plays_on_from(PLAYING + 2)) << "play goes on while the panel slides";
}

// The fixture records each far call's ax and bx, so {2, 3} shows that the music key reached the
// driver.
TEST_F(RuntimeTable, MusicKeyCallsTheDriverOnlyWhenItIsThere) {
    tap(PLAYING, M);
    EXPECT_EQ(run(launch_tail('1'), PLAYING + 10), -1);
    EXPECT_EQ(table->runtime.launch.music_on, 1);
    EXPECT_TRUE(plays_on_from(PLAYING + 1));
    EXPECT_NE(std::find(driver_calls.begin(), driver_calls.end(),
                        std::pair<std::uint16_t, std::uint16_t>{2, 3}),
              driver_calls.end());
}

// With no driver, M leaves music_on at 0, makes no call and does not hold up play.
TEST_F(RuntimeTable, MusicKeyWithoutTheDriverChangesNothing) {
    tap(PLAYING, M);
    EXPECT_EQ(run(tail_without_driver('1', '1'), PLAYING + 10), -1);
    EXPECT_EQ(table->runtime.launch.music_on, 0);
    EXPECT_TRUE(driver_calls.empty());
    EXPECT_TRUE(plays_on_from(PLAYING + 1));
}

}  // namespace
}  // namespace runtime_test
