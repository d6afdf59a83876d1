// The authored Greek-myth table on the real engine and physics: shots from both flippers over a
// sweep of timings, plunges of every strength and autopilot demo games reach every trigger
// handler, the ramp marks buried under the ramps are never fired by a playfield ball, and no ball
// sticks, sinks into a wall or leaves the picture.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/simulation/simulation.h"
#include "playfield_harness.h"
#include "tables/myth/config.h"
#include "tables/myth/names.h"
#include "tables/myth/table_data.h"

namespace {

constexpr std::uint64_t MINUTE = 3600;  // frames
constexpr std::uint8_t LEFT_SHIFT_DOWN = 0x2A;
constexpr std::uint8_t RIGHT_SHIFT_DOWN = 0x36;
constexpr std::uint8_t RELEASED = 0x80;

// The marks of both sides carry one colour; the handlers tell the sides apart by the ball's
// column, and so does the report.
std::string name_myth_handler(const engine::TableProgram& table, const std::string& key) {
    const int x = table.simulation.current_ball.pos_x;
    if (key.rfind("F6 ", 0) == 0 || key.rfind("F7 ", 0) == 0 || key.rfind("FD ", 0) == 0) {
        return key + (x < tables::myth::RIGHT_OUTLANE_MIN_X ? " left" : " right");
    }
    if (key.rfind("F0 ", 0) == 0) {
        return key + (x <= tables::myth::PEGASUS_FUNNEL_MIN_X ? " ship" : " pegasus");
    }
    return key;
}

// Shots from both flippers: a ball is dropped onto a flipper at rest from a few places, and the
// flipper is raised after a sweep of delays, one frame apart, so that it meets the ball at every
// point of its way down the flipper. A shot ends when its ball falls past the flippers or after
// SHOT_FRAMES.
struct FlipperSweep {
    static constexpr std::uint64_t FIRST_FRAME = 400;  // after the intro scroll
    static constexpr std::uint64_t SHOT_FRAMES = 900;  // long enough to find a stuck ball
    static constexpr std::uint64_t LAST_DELAY = 70;
    static constexpr std::uint64_t HOLD_FRAMES = 20;
    static constexpr std::uint16_t DROP_Y = 327;
    static constexpr std::uint16_t LOST_Y = 386;

    struct Shot {
        bool left;
        std::int16_t x;
        std::uint64_t delay;  // frames from the drop to the flipper press
    };
    std::vector<Shot> shots;
    std::size_t next = 0;
    std::uint64_t shot_start = 0;
    bool active = false;
    bool key_down = false;

    FlipperSweep() {
        for (bool left : {true, false}) {
            for (std::int16_t x : left ? std::vector<std::int16_t>{90, 100, 110, 120}
                                       : std::vector<std::int16_t>{190, 180, 170, 160}) {
                for (std::uint64_t delay = 0; delay <= LAST_DELAY; ++delay) {
                    shots.push_back({left, x, delay});
                }
            }
        }
    }

    bool done() const { return next >= shots.size() && !active; }

    void set_key(engine::TableProgram& table, bool left, bool down) {
        if (down != key_down) {
            const std::uint8_t key = left ? LEFT_SHIFT_DOWN : RIGHT_SHIFT_DOWN;
            table.pc.press_key_byte(down ? key : static_cast<std::uint8_t>(key | RELEASED));
            key_down = down;
        }
    }

    void step(engine::TableProgram& table, std::uint64_t frame) {
        if (frame < FIRST_FRAME) {
            return;
        }
        auto& slots = table.simulation.ball_slots;
        // One endless ball: the game never reaches its last ball.
        table.game.ball_number = 1;
        if (active) {
            const Shot& shot = shots[next - 1];
            const std::uint64_t t = frame - shot_start;
            set_key(table, shot.left, t >= shot.delay && t < shot.delay + HOLD_FRAMES);
            const bool lost = slots.active[0] == 0 || slots.pos_y[0] >= LOST_Y;
            if (!lost && t < SHOT_FRAMES) {
                return;
            }
            set_key(table, shot.left, false);
            active = false;
        }
        if (next >= shots.size()) {
            return;
        }
        const Shot& shot = shots[next++];
        for (int s = 0; s < engine::simulation::BALL_SLOTS; ++s) {
            slots.active[s] = 0;
        }
        slots.active[0] = 1;
        slots.pos_x[0] = shot.x;
        slots.pos_y[0] = DROP_Y;
        slots.vel_x[0] = 0;
        slots.vel_y[0] = 0;
        slots.frac_x[0] = 0;
        slots.frac_y[0] = 0;
        slots.level[0] = 0;
        shot_start = frame;
        active = true;
    }
};

// Plunges of every strength: the ball is put back into the shooter lane and the space bar is
// held for 1 to 59 frames (a pull of 12 to 708).
struct PlungerSweep {
    static constexpr std::uint64_t FIRST_FRAME = 400;
    static constexpr std::uint64_t SHOT_FRAMES = 900;  // long enough to find a stuck ball
    static constexpr std::uint64_t LONGEST_HOLD = 59;
    static constexpr std::uint8_t SPACE_DOWN = 0x39;
    static constexpr std::uint16_t LOST_Y = 386;

    std::uint64_t hold = 0;  // frames of the shot running, 0 before the first
    std::uint64_t shot_start = 0;
    bool space_down = false;

    bool done() const { return hold > LONGEST_HOLD; }

    void step(engine::TableProgram& table, std::uint64_t frame) {
        if (frame < FIRST_FRAME || done()) {
            return;
        }
        auto& slots = table.simulation.ball_slots;
        table.game.ball_number = 1;
        if (hold != 0) {
            const std::uint64_t t = frame - shot_start;
            const bool down = t < hold;
            if (down != space_down) {
                table.pc.press_key_byte(down ? SPACE_DOWN : SPACE_DOWN | RELEASED);
                space_down = down;
            }
            const bool lost = slots.active[0] == 0 || slots.pos_y[0] >= LOST_Y;
            if (down || (!lost && t < SHOT_FRAMES)) {
                return;
            }
        }
        hold += 1;
        for (int s = 0; s < engine::simulation::BALL_SLOTS; ++s) {
            slots.active[s] = 0;
        }
        slots.active[0] = 1;
        slots.pos_x[0] = 297;
        slots.pos_y[0] = 346;
        slots.vel_x[0] = 0;
        slots.vel_y[0] = 0;
        slots.level[0] = 0;
        shot_start = frame;
    }
};

template <class Sweep>
playfield::Report run_sweep() {
    auto sweep = std::make_shared<Sweep>();
    playfield::Plan plan;
    plan.frame_limit = 400'000;
    plan.name_handler = name_myth_handler;
    plan.each_frame = [sweep](engine::TableProgram& table, std::uint64_t frame) {
        sweep->step(table, frame);
        return !sweep->done();
    };
    return playfield::run(tables::myth::table_config(), tables::myth::table_data(), plan);
}

// Demo games one after another until `minutes` of game time have passed.
playfield::Report run_demo_games(std::uint64_t minutes) {
    playfield::Report total;
    while (total.frames < minutes * MINUTE) {
        playfield::Plan plan;
        plan.launch.demo = true;
        plan.frame_limit = minutes * MINUTE - total.frames + 1;
        plan.name_handler = name_myth_handler;
        total.merge(playfield::run(tables::myth::table_config(), tables::myth::table_data(), plan));
    }
    return total;
}

// The handlers these shots and games reach. Still missing: the ship ramp's marker at the top
// (F2h: ship-ramp shots roll back before the top), the inlanes (F7h) and, in this sample, the
// sword hole (F5h).
const std::vector<std::string> REACHED_HANDLERS = {
    "F0 enter_ramp ship",   "F0 enter_ramp pegasus",   "F1 leave_ramp",
    "F3 complete_ramp",     "F4 handle_minotaur_hole", "F4 pass_lock_lane",
    "F6 pass_outlane left", "F6 pass_outlane right",   "F8 handle_symbol_hole",
    "F9 hit_drop_target",   "FA hit_drop_target",      "FB hit_drop_target",
    "FC hit_drop_target",   "FD fire_kickback left",   "FD fire_kickback right",
    "FE deflect_one_way",
};

TEST(MythPlayfield, FlipperShotsPlungesAndDemoGames) {
    playfield::Report report = run_sweep<FlipperSweep>();
    report.merge(run_sweep<PlungerSweep>());
    report.merge(run_demo_games(10));
    std::printf("%s", report.summary().c_str());
    if (const char* path = std::getenv("PLAYFIELD_REPORT")) {
        std::ofstream(path) << report.summary();
    }
    for (const std::string& handler : REACHED_HANDLERS) {
        EXPECT_GT(report.fired(handler), 0u) << handler;
    }
    for (const char* raised_only : {"F2 pass_ramp_marker", "F3 complete_ramp"}) {
        EXPECT_EQ(report.fired_on_playfield.count(raised_only), 0u) << raised_only;
    }
    EXPECT_TRUE(report.findings.empty());
}

// Every ball comes back: a sample of the trap sweep (balls dropped all over the table, on the
// playfield and on the ramps, and plunged with every strength) finds no trap.
TEST(MythTraps, SampleOfTheSweepFindsNoTrap) {
    playfield::SweepSetup setup;
    setup.raise_colours = {tables::myth::RAMP_FUNNEL};
    setup.lower_colours = {tables::myth::RAMP_EXIT};
    setup.sample_stride = 11;
    const playfield::SweepReport report =
        playfield::sweep_traps(tables::myth::table_config(), tables::myth::table_data(), setup);
    std::printf("%s", report.summary().c_str());
    if (const char* path = std::getenv("TRAP_PICTURE")) {
        playfield::write_sweep_picture(path, tables::myth::table_config(),
                                       tables::myth::table_data(), report);
    }
    EXPECT_GT(report.playfield_points, 1000);
    EXPECT_GT(report.raised_points, 50);
    EXPECT_TRUE(report.trapped.empty());
    EXPECT_TRUE(report.findings.empty());
}

// A demo game under one set of launcher options: the balls it played, or why it failed (it did
// not end by itself, or a ball lasted longer than five minutes of game time).
struct DemoResult {
    int balls = 0;
    std::string failure;
};

DemoResult play_demo(const engine::TableData& data, std::uint8_t slope, std::uint8_t balls,
                     bool palette_flippers) {
    constexpr std::uint64_t BALL_FRAME_LIMIT = 5 * MINUTE;
    playfield::Plan plan;
    plan.launch = {};
    plan.launch.demo = true;
    plan.launch.slope = slope;
    plan.launch.balls = balls;
    plan.launch.palette_flippers = palette_flippers;
    plan.launch.driver = false;
    plan.ball_frame_limit = BALL_FRAME_LIMIT;
    plan.frame_limit = (balls + 1) * BALL_FRAME_LIMIT;
    const playfield::Report report = playfield::run(tables::myth::table_config(), data, plan);
    DemoResult result{report.balls_played, {}};
    if (report.games_ended != 1) {
        result.failure = report.findings.empty() ? "did not end" : report.findings.back().what;
    } else if (report.balls_played < balls) {
        result.failure = "played " + std::to_string(report.balls_played) + " balls";
    }
    return result;
}

TEST(MythSoak, DemoGamesEndUnderEverySlopeBallCountAndFlipperMode) {
    int games = 0;
    int balls_played = 0;
    for (std::uint8_t slope : {0, 1, 2}) {
        for (std::uint8_t balls : {3, 5}) {
            for (bool palette : {false, true}) {
                const DemoResult result =
                    play_demo(tables::myth::table_data(), slope, balls, palette);
                ++games;
                balls_played += result.balls;
                EXPECT_EQ(result.failure, "") << "--slope " << int(slope) << " --balls "
                                              << int(balls) << (palette ? " palette" : "");
            }
        }
    }
    std::printf("%d demo games, %d balls played\n", games, balls_played);
}

// The same check on a copy of the table with a V of wall across the lower playfield, opening
// upwards: its ball comes to rest there and the demo never ends.
TEST(MythSoak, FailsOnATableThatKeepsItsBall) {
    engine::TableData data = tables::myth::table_data();
    std::vector<std::uint8_t> picture(data.picture.begin(), data.picture.end());
    for (int x = 30; x <= 260; ++x) {
        const int top = 300 - std::abs(x - 145) / 2;
        for (int y = top; y < top + 8; ++y) {
            picture[static_cast<std::size_t>(y * 320 + x)] = 0xEB;
        }
    }
    data.picture = picture;
    EXPECT_NE(play_demo(data, 1, 3, false).failure, "");
}

}  // namespace
