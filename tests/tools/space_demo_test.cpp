// The space table's demo on the real engine, physics and rules: it never ends by itself (the
// table's rules keep it going until a key), and it keeps playing: every ball drains in time, no
// ball goes round a loop, which shows as an exact repeat of the balls' whole state (positions,
// fractions, velocities, levels) within one ball's life, and no ball plays an earlier ball's
// whole life again, which on this deterministic machine would start the demo on a cycle of
// balls for ever.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "tables/playfield_harness.h"
#include "tables/space/config.h"
#include "tables/space/state.h"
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

constexpr std::uint64_t HASH_START = 14695981039346656037ull;

// The whole state of the balls in play.
std::uint64_t ball_state(const engine::TableProgram& table) {
    const auto& slots = table.simulation.ball_slots;
    std::uint64_t state = HASH_START;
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
    return state;
}

struct DemoRun {
    playfield::Report report;
    // Per ball from the plunge until the next ball waits in the lane: its states frame by frame.
    std::vector<std::vector<std::uint64_t>> lives;
};

// Plays the demo for `minutes` of game time. `meddle`, when given, runs first at every frame.
DemoRun play_demo(std::uint64_t minutes,
                  const std::function<void(engine::TableProgram&)>& meddle = nullptr) {
    const engine::TableConfig& config = tables::space::table_config();
    playfield::Plan plan;
    plan.launch.table = "space";
    plan.launch.demo = true;
    plan.frame_limit = minutes * 3600;
    plan.ball_frame_limit = 5 * 3600;  // a ball that lasts five minutes is held somewhere
    DemoRun run;
    std::vector<std::uint64_t> states;
    plan.each_frame = [&](engine::TableProgram& table, std::uint64_t) {
        if (meddle) {
            meddle(table);
        }
        const auto& slots = table.simulation.ball_slots;
        if (slots.active[0] != 0 &&
            playfield::at_new_ball_spot(config, slots.pos_x[0], slots.pos_y[0])) {
            if (!states.empty()) {
                run.lives.push_back(std::move(states));
                states.clear();
            }
            return true;
        }
        states.push_back(ball_state(table));
        return true;
    };
    run.report = playfield::run(config, tables::space::table_data(), plan);
    return run;
}

// The first ball whose whole life repeats an earlier ball's, or -1.
int first_repeated_life(const std::vector<std::vector<std::uint64_t>>& lives) {
    std::vector<std::uint64_t> life_hashes;
    for (const std::vector<std::uint64_t>& life : lives) {
        std::uint64_t hash = mix(HASH_START, life.size());
        for (const std::uint64_t state : life) {
            hash = mix(hash, state);
        }
        life_hashes.push_back(hash);
    }
    return first_repeat(life_hashes);
}

TEST(SpaceDemo, LoopDetectorFindsTheFirstRepeatedState) {
    EXPECT_EQ(first_repeat({1, 2, 3, 4, 2, 3, 4}), 4);
    EXPECT_EQ(first_repeat({7, 7}), 1);
    EXPECT_EQ(first_repeat({1, 2, 3, 4, 5}), -1);
    EXPECT_EQ(first_repeated_life({{1, 2}, {2, 1}, {1}, {1, 2}}), 3);
    EXPECT_EQ(first_repeated_life({{1, 2}, {1, 2, 3}, {1}}), -1);
}

TEST(SpaceDemo, PlaysOnWithoutEndingOrLooping) {
    const DemoRun run = play_demo(30);  // half an hour of game time
    EXPECT_EQ(run.report.games_ended, 0);
    EXPECT_EQ(run.report.frames, 30u * 3600);
    EXPECT_GE(run.lives.size(), 40u);
    for (std::size_t ball = 0; ball < run.lives.size(); ++ball) {
        EXPECT_EQ(first_repeat(run.lives[ball]), -1) << "ball " << ball << " went round a loop";
    }
    EXPECT_EQ(first_repeated_life(run.lives), -1) << "of " << run.lives.size() << " balls";
    EXPECT_TRUE(run.report.findings.empty()) << run.report.summary();
}

// Without the count of demo balls that gives each demo ball its own start, the demo falls into
// a cycle of balls within minutes, and the check finds the first ball that repeats.
TEST(SpaceDemo, FindsTheCycleOfBallsThatStartAlike) {
    const DemoRun run = play_demo(
        30, [](engine::TableProgram& table) { tables::space::variables(table).demo_balls = 0; });
    EXPECT_GE(first_repeated_life(run.lives), 1);
}

}  // namespace
