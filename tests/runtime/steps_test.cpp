// Single main-loop steps driven directly on a fresh program, without running the loop.

#include <gtest/gtest.h>

#include "engine/runtime/loop.h"
#include "fixture.h"

namespace runtime_test {
namespace {

using namespace engine::runtime;

TEST_F(RuntimeTable, TrackingSettlesAboveTheLowestBall) {
    auto& loop = table->runtime.loop;
    loop.view_line = 0;
    for (int pass = 0; pass < 40; ++pass) {
        track_view(*table);
    }
    EXPECT_EQ(loop.view_line, 178);  // ball 0 rests at line 346: 298 - 120
    // The segment follows the line at 80 per line, so 178 lines put it 14240 above
    // drawn_page_base.
    EXPECT_EQ(loop.view_segment, loop.drawn_page_base + 178 * 80);

    loop.view_bottom = 279;
    // With view_bottom at 279, both steps below start from a short distance, so only the tracking
    // speed changes how far the view moves.
    loop.view_line = 162;  // distance 3 at speed 2: one line
    track_view(*table);
    EXPECT_EQ(loop.view_line, 161);
    // At speed 0 one call moves two lines, from 161 to 159.
    loop.tracking_speed = 0;
    track_view(*table);
    EXPECT_EQ(loop.view_line, 159);
}

// Steering clamps manual_view_line at both ends. Five passes upward stop at 1 and never reach 0,
// and five passes downward stop at the current view_line of 3.
TEST_F(RuntimeTable, ManualViewInTheShooterLane) {
    auto& loop = table->runtime.loop;
    auto& keys = table->runtime.keys;
    loop.view_line = 3;
    keys.steer_up_key = 1;
    for (int pass = 0; pass < 5; ++pass) {
        serve_shooter_lane(*table);
    }
    EXPECT_EQ(loop.manual_view_line, 1) << "never 0";
    keys.steer_up_key = 0;
    keys.steer_down_key = 1;
    for (int pass = 0; pass < 5; ++pass) {
        serve_shooter_lane(*table);
    }
    EXPECT_EQ(loop.manual_view_line, 3) << "no further than view_line";
}

TEST_F(RuntimeTable, LaneTestSlotsFindALaterBallAndHoldOnlyItsVelocity) {
    // Slots 0 to 2 are searched. Slot 0 has values set but is left inactive, so the launch must
    // find active slot 2.
    config.runtime.lane_test_slot_count = 3;
    auto& slots = table->simulation.ball_slots;
    slots.pos_x[0] = 150;
    slots.pos_y[0] = 100;
    slots.vel_x[0] = 9;
    slots.active[2] = 1;
    slots.pos_x[2] = 297;
    slots.pos_y[2] = 346;
    slots.vel_x[2] = 5;
    // Space is pressed in one pass and let go in the next, and the checks come after the release.
    table->runtime.keys.space_key = 1;
    serve_shooter_lane(*table);
    table->runtime.keys.space_key = 0;
    serve_shooter_lane(*table);
    EXPECT_EQ(slots.vel_x[0], 9);
    EXPECT_EQ(slots.vel_x[2], 0);
    // The launched ball gets vel_y -12 and goes up one line, from 346 to 345. Its vel_x goes from
    // 5 to 0, while slot 0 keeps its 9.
    EXPECT_EQ(slots.vel_y[2], -12);
    EXPECT_EQ(slots.pos_y[2], 345);
}

TEST_F(RuntimeTable, DemoAutopilot) {
    // Demo mode makes run_demo_autopilot work the flipper keys and give stalled balls a push.
    table->runtime.launch.demo_mode = 1;
    auto& slots = table->simulation.ball_slots;
    auto& keys = table->runtime.keys;
    auto& loop = table->runtime.loop;

    // A ball low between x 88 and 138 gets the left flipper for 10 passes.
    slots.pos_x[0] = 100;
    slots.pos_y[0] = 360;
    run_demo_autopilot(*table);
    EXPECT_EQ(keys.left_flipper_key, 1);
    EXPECT_EQ(loop.demo_flipper_hold, 10);
    // Moving the ball out of the range shows that the 10-pass hold alone keeps the key down. The
    // eleventh call lets it go.
    slots.pos_x[0] = 200;
    for (int pass = 0; pass < 10; ++pass) {
        run_demo_autopilot(*table);
        ASSERT_EQ(keys.left_flipper_key, 1) << "pass " << pass;
    }
    run_demo_autopilot(*table);
    EXPECT_EQ(keys.left_flipper_key, 0);

    // A ball resting at one place for 25 passes gets vel_x + 1, once.
    slots.pos_x[0] = 60;
    slots.pos_y[0] = 200;
    slots.vel_x[0] = 0;
    for (int pass = 0; pass < 40; ++pass) {
        run_demo_autopilot(*table);
    }
    EXPECT_EQ(slots.vel_x[0], 1);
}

// Space counts as a nudge only once ball 0 is out of the lane. It then adds 34 to tilt_meter, sets
// nudge_timer to 8 and moves view_line from 2 to 4.
TEST_F(RuntimeTable, NudgeNeedsTheBallOutOfTheLaneAndLiftsTheView) {
    auto& tilt = table->runtime.tilt;
    auto& loop = table->runtime.loop;
    table->runtime.keys.space_key = 1;
    apply_nudge(*table);
    EXPECT_EQ(tilt.tilt_meter, 0) << "space with the ball in the lane is no nudge";

    table->simulation.ball_slots.pos_x[0] = 150;
    loop.view_line = 2;
    apply_nudge(*table);
    EXPECT_EQ(tilt.tilt_meter, 34);
    EXPECT_EQ(tilt.nudge_timer, 8);
    EXPECT_EQ(loop.view_line, 4);
}

// A locked ball given back from the lane at countdown 3: it leaves the lane moving left.
engine::ShooterLaneBranch release_locked_ball(engine::TableProgram& table) {
    // Puts ball 0 at 267,153 moving left at 40, clears drain_countdown and returns End, so
    // serve_shooter_lane stops its lane handling for this pass.
    auto& slots = table.simulation.ball_slots;
    slots.pos_x[0] = 267;
    slots.pos_y[0] = 153;
    slots.vel_x[0] = -40;
    table.runtime.loop.drain_countdown = 0;
    return engine::ShooterLaneBranch::End;
}

// Returns Continue, so serve_shooter_lane goes on with its usual lane handling after the
// countdown-3 step.
engine::ShooterLaneBranch keep_ball_in_lane(engine::TableProgram&) {
    return engine::ShooterLaneBranch::Continue;
}

// After End, held keys change nothing: vel_x stays -40, with no plunger pull, no manual view and
// timed_mode still 2. After Continue, space sets plunger_pull to 12, Up sets manual_view_line to
// 177, and with no key held vel_x and timed_mode both become 0.
TEST_F(RuntimeTable, TheCountdownThreeStepCanEndTheShooterLaneBranch) {
    struct Case {
        const char* name;
        engine::ShooterLaneBranch (*hook)(engine::TableProgram&);
        std::uint8_t space_key, steer_up_key;
        std::int16_t vel_x;
        std::uint16_t plunger_pull, manual_view_line;
        std::uint8_t timed_mode;
    };
    const Case cases[] = {
        {"released, space up", release_locked_ball, 0, 0, -40, 0, 0, 2},
        {"released, space held", release_locked_ball, 1, 0, -40, 0, 0, 2},
        {"released, Up held", release_locked_ball, 0, 1, -40, 0, 0, 2},
        {"continued, space up", keep_ball_in_lane, 0, 0, 0, 0, 0, 0},
        {"continued, space held", keep_ball_in_lane, 1, 0, 7, 12, 0, 2},
        {"continued, Up held", keep_ball_in_lane, 0, 1, 7, 0, 177, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config.hooks.at_drain_countdown_3 = c.hook;
        auto& slots = table->simulation.ball_slots;
        slots.active[0] = 1;
        slots.pos_x[0] = 297;
        slots.pos_y[0] = 346;
        slots.vel_x[0] = 7;
        // The loop state is reset for each case, so no case sees another's plunger or view values.
        table->runtime.loop = {};
        // Starts at 4, so this single serve reaches the countdown-3 step and calls the hook.
        table->runtime.loop.drain_countdown = 4;
        table->runtime.keys.space_key = c.space_key;
        table->runtime.keys.steer_up_key = c.steer_up_key;
        table->game.timed_mode.timed_mode = 2;
        serve_shooter_lane(*table);
        EXPECT_EQ(slots.vel_x[0], c.vel_x);
        EXPECT_EQ(table->runtime.loop.plunger_pull, c.plunger_pull);
        EXPECT_EQ(table->runtime.loop.manual_view_line, c.manual_view_line);
        EXPECT_EQ(table->game.timed_mode.timed_mode, c.timed_mode);
    }
}

}  // namespace
}  // namespace runtime_test
