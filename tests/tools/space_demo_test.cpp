// The space table's demo on the real engine, physics and rules: it never ends by itself (the
// table's rules keep it going until a key), and it keeps playing: every ball drains in time, and
// no ball goes round a loop, which shows as an exact repeat of the balls' whole state (positions,
// fractions, velocities, levels) within one ball's life.

#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "tables/playfield_harness.h"
#include "tables/space/config.h"
#include "tables/space/table_data.h"

namespace {

// The index of the first state that repeats an earlier one, or -1.
int first_repeat(const std::vector<std::uint64_t>& states) {
    std::unordered_set<std::uint64_t> seen;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (!seen.insert(states[i]).second) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::uint64_t mix(std::uint64_t hash, std::uint64_t value) {
    return (hash ^ value) * 1099511628211ull;
}

TEST(SpaceDemo, LoopDetectorFindsTheFirstRepeatedState) {
    EXPECT_EQ(first_repeat({1, 2, 3, 4, 2, 3, 4}), 4);
    EXPECT_EQ(first_repeat({7, 7}), 1);
    EXPECT_EQ(first_repeat({1, 2, 3, 4, 5}), -1);
}

TEST(SpaceDemo, PlaysOnWithoutEndingOrLooping) {
    const engine::TableConfig& config = tables::space::table_config();
    playfield::Plan plan;
    plan.launch.table = "space";
    plan.launch.demo = true;
    plan.frame_limit = 20 * 3600;      // twenty minutes of game time
    plan.ball_frame_limit = 5 * 3600;  // a ball that lasts five minutes is held somewhere

    int lives = 0;
    std::vector<std::uint64_t> states;  // of the ball in play, frame by frame
    std::vector<std::uint64_t> loop_frames;
    plan.each_frame = [&](engine::TableProgram& table, std::uint64_t frame) {
        const auto& slots = table.simulation.ball_slots;
        if (slots.active[0] != 0 &&
            playfield::at_new_ball_spot(config, slots.pos_x[0], slots.pos_y[0])) {
            if (!states.empty()) {
                ++lives;
                if (first_repeat(states) >= 0) {
                    loop_frames.push_back(frame);
                }
                states.clear();
            }
            return true;
        }
        std::uint64_t state = 14695981039346656037ull;
        for (std::size_t s = 0; s < slots.active.size(); ++s) {
            if (slots.active[s] == 0) {
                continue;
            }
            state = mix(state, s);
            state = mix(state, static_cast<std::uint16_t>(slots.pos_x[s]));
            state = mix(state, slots.pos_y[s]);
            state = mix(state, static_cast<std::uint16_t>(slots.vel_x[s]));
            state = mix(state, static_cast<std::uint16_t>(slots.vel_y[s]));
            state = mix(state, static_cast<std::uint16_t>(slots.frac_x[s]));
            state = mix(state, static_cast<std::uint16_t>(slots.frac_y[s]));
            state = mix(state, slots.level[s]);
        }
        states.push_back(state);
        return true;
    };
    const playfield::Report report = playfield::run(config, tables::space::table_data(), plan);

    EXPECT_EQ(report.games_ended, 0);
    EXPECT_EQ(report.frames, plan.frame_limit);
    EXPECT_GE(lives, 20);
    EXPECT_TRUE(loop_frames.empty())
        << "a ball looped, the first ending at frame " << loop_frames.front();
    EXPECT_TRUE(report.findings.empty()) << report.summary();
}

}  // namespace
