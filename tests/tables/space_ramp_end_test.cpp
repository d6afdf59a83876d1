// The right ramp's end on the real engine and physics: a raised ball coming round the ramp's top
// at any speed, also while the award's cooldown still blocks the exit mark, is lowered on the
// ramp (at its closed end, over the exit stop, or back down its mouth) and never falls off the
// end still raised.

#include <gtest/gtest.h>

#include <string>

#include "playfield_harness.h"
#include "tables/space/config.h"
#include "tables/space/table_data.h"

namespace {

// The ramp's top, left of the award, and the frames the award's cooldown blocks the triggers.
constexpr int TOP_X = 250;
constexpr int TOP_Y = 7;
constexpr std::uint8_t AWARD_COOLDOWN = 5;
constexpr std::uint64_t WATCH_FRAMES = 300;
// Right of here and below this line a ball has left the ramp's end.
constexpr int PAST_END_X = 262;
constexpr int PAST_END_Y = 40;

struct Outcome {
    bool lowered = false;
    bool raised_past_end = false;
};

Outcome roll_round_the_top(int vel_x, std::uint8_t cooldown) {
    Outcome outcome;
    playfield::Plan plan;
    plan.frame_limit = playfield::FIRST_PLAY_FRAME + WATCH_FRAMES;
    plan.each_frame = [&](engine::TableProgram& table, std::uint64_t frame) {
        auto& slots = table.simulation.ball_slots;
        if (frame < playfield::FIRST_PLAY_FRAME) {
            return true;
        }
        if (frame == playfield::FIRST_PLAY_FRAME) {
            playfield::place_only_ball(slots, TOP_X, TOP_Y, vel_x, 0, 1);
            table.simulation.trigger_cooldown = cooldown;
            return true;
        }
        if (slots.level[0] == 0) {
            outcome.lowered = true;
            return false;
        }
        if (slots.pos_x[0] >= PAST_END_X && slots.pos_y[0] > PAST_END_Y) {
            outcome.raised_past_end = true;
            return false;
        }
        return true;
    };
    playfield::run(tables::space::table_config(), tables::space::table_data(), plan);
    return outcome;
}

TEST(SpaceRightRamp, EveryBallRoundTheTopIsLoweredOnTheRamp) {
    for (int vel_x = 100; vel_x <= 900; vel_x += 50) {
        for (std::uint8_t cooldown : {std::uint8_t{0}, AWARD_COOLDOWN}) {
            const Outcome outcome = roll_round_the_top(vel_x, cooldown);
            const std::string shot =
                "vel_x " + std::to_string(vel_x) + ", cooldown " + std::to_string(cooldown);
            EXPECT_FALSE(outcome.raised_past_end) << shot;
            EXPECT_TRUE(outcome.lowered) << shot;
        }
    }
}

}  // namespace
