// The rocket launch lane's foot on the real engine and physics: a raised ball that rolls back down
// the lane onto the exit stop beside the launch mark while a timed mode runs is lowered, launched
// again and goes on; it is not launched and stopped there frame after frame for good.

#include <gtest/gtest.h>

#include "playfield_harness.h"
#include "tables/space/config.h"
#include "tables/space/rules.h"
#include "tables/space/state.h"
#include "tables/space/table_data.h"

namespace {

constexpr std::uint64_t WATCH_FRAMES = 600;
// Frames the ball may stand still before it counts as held at the lane's foot.
constexpr int STILL_FRAMES = 120;
// Above or below these lines the ball has left the lane's foot.
constexpr int LEFT_ABOVE_Y = 60;
constexpr int LEFT_BELOW_Y = 140;

TEST(SpaceLaunchLaneFoot, ABallBackOnTheExitStopDuringAModeGoesOn) {
    bool held = false;
    int still = 0;
    int last_x = -1;
    int last_y = -1;
    playfield::Plan plan;
    plan.frame_limit = playfield::FIRST_PLAY_FRAME + WATCH_FRAMES;
    plan.each_frame = [&](engine::TableProgram& table, std::uint64_t frame) {
        auto& slots = table.simulation.ball_slots;
        if (frame < playfield::FIRST_PLAY_FRAME) {
            return true;
        }
        // Keep the asteroid mode running and the loop and skill-shot timers at rest.
        table.game.timed_mode.timed_mode = tables::space::MODE_ASTEROIDS;
        table.game.timed_mode.mode_seconds = 10;
        table.game.ball_number = 1;
        if (frame == playfield::FIRST_PLAY_FRAME) {
            tables::space::counters(table).loop_timer = 0;
            tables::space::counters(table).skill_shot_timer = 0;
            // Raised, rolling back down the launch lane's track towards its exit stop.
            playfield::place_only_ball(slots, 12, 80, 0, 120, 1);
            return true;
        }
        const int x = slots.pos_x[0];
        const int y = static_cast<std::int16_t>(slots.pos_y[0]);
        // Gone up the lane or down into the basin: it went on.
        if (y < LEFT_ABOVE_Y || y > LEFT_BELOW_Y) {
            return false;
        }
        still = x == last_x && y == last_y ? still + 1 : 0;
        last_x = x;
        last_y = y;
        if (still >= STILL_FRAMES) {
            held = true;
            return false;
        }
        return slots.active[0] != 0;
    };
    playfield::run(tables::space::table_config(), tables::space::table_data(), plan);
    EXPECT_FALSE(held) << "held at (" << last_x << "," << last_y << ")";
}

}  // namespace
