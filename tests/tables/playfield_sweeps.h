#pragma once
// Sweeps that drive a table program through the playfield harness: balls dropped onto each
// flipper and flipped after every delay, plunges of every strength, and back-to-back demo games.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/simulation/simulation.h"
#include "playfield_harness.h"

namespace playfield {

inline constexpr std::uint8_t LEFT_SHIFT_DOWN = 0x2A;
inline constexpr std::uint8_t RIGHT_SHIFT_DOWN = 0x36;
inline constexpr std::uint8_t RELEASED = 0x80;

// Shots from both flippers: a ball is dropped onto a flipper at rest from a few places, and the
// flipper is raised after a sweep of delays, one frame apart, so that it meets the ball at every
// point of its way down the flipper. A shot ends when its ball falls past the flippers or after
// SHOT_FRAMES.
struct FlipperSweep {
    static constexpr std::uint64_t SHOT_FRAMES = 900;  // long enough to find a stuck ball
    static constexpr std::uint64_t LAST_DELAY = 70;
    static constexpr std::uint64_t HOLD_FRAMES = 20;
    static constexpr std::uint16_t LOST_Y = 386;

    struct Shot {
        bool left;
        std::int16_t x;
        std::uint64_t delay;  // frames from the drop to the flipper press
    };
    std::uint16_t drop_y;
    std::vector<Shot> shots;
    std::size_t next = 0;
    std::uint64_t shot_start = 0;
    bool active = false;
    bool key_down = false;

    // `drop_y`: the line the balls are dropped from, above the flippers.
    explicit FlipperSweep(std::uint16_t drop_y_) : drop_y(drop_y_) {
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
        if (frame < FIRST_PLAY_FRAME) {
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
        place_only_ball(slots, shot.x, drop_y, 0, 0, 0);
        shot_start = frame;
        active = true;
    }
};

// Plunges of every strength: the ball is put back on the table's new-ball spot (with the
// shooter-lane gate opened where `open_gate` asks) and the space bar is held for 1 to 59 frames
// (a pull of 12 to 708).
struct PlungerSweep {
    static constexpr std::uint64_t SHOT_FRAMES = 900;  // long enough to find a stuck ball
    static constexpr std::uint64_t LONGEST_HOLD = 59;
    static constexpr std::uint8_t SPACE_DOWN = 0x39;
    static constexpr std::uint16_t LOST_Y = 386;

    bool open_gate = false;
    std::uint64_t hold = 0;  // frames of the shot running, 0 before the first
    std::uint64_t shot_start = 0;
    bool space_down = false;

    bool done() const { return hold > LONGEST_HOLD; }

    void step(engine::TableProgram& table, std::uint64_t frame) {
        if (frame < FIRST_PLAY_FRAME || done()) {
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
        slots.pos_x[0] = table.config.runtime.new_ball_x;
        slots.pos_y[0] = table.config.runtime.new_ball_y;
        slots.vel_x[0] = 0;
        slots.vel_y[0] = 0;
        slots.level[0] = 0;
        if (open_gate && table.simulation.shooter_gate_closed == 1) {
            table.simulation.shooter_gate_closed = 0;
            engine::simulation::set_shooter_lane_gate(table);
        }
        shot_start = frame;
    }
};

using HandlerNamer =
    std::function<std::string(const engine::TableProgram&, const std::string& key)>;

// Runs one sweep to its end on the table.
template <class Sweep>
Report run_sweep(std::shared_ptr<Sweep> sweep, const engine::TableConfig& config,
                 const engine::TableData& data, const HandlerNamer& name_handler) {
    Plan plan;
    plan.frame_limit = 400'000;
    plan.name_handler = name_handler;
    plan.each_frame = [sweep](engine::TableProgram& table, std::uint64_t frame) {
        sweep->step(table, frame);
        return !sweep->done();
    };
    return run(config, data, plan);
}

// Demo games one after another until `minutes` of game time have passed; `adjust`, when given,
// adds to each game's plan (what it watches).
inline Report run_demo_games(const engine::TableConfig& config, const engine::TableData& data,
                             const HandlerNamer& name_handler, std::uint64_t minutes,
                             const std::function<void(Plan&)>& adjust = {}) {
    constexpr std::uint64_t MINUTE = 3600;  // frames
    Report total;
    while (total.frames < minutes * MINUTE) {
        Plan plan;
        plan.launch.demo = true;
        plan.frame_limit = minutes * MINUTE - total.frames + 1;
        plan.name_handler = name_handler;
        if (adjust) {
            adjust(plan);
        }
        total.merge(run(config, data, plan));
    }
    return total;
}

// The sample of a table's trap sweep that the table tests run: every 11th ball of the grid and
// every plunge (the whole grid is bench_<table>_traps). It prints the summary and, with
// TRAP_SWEEP_PNG=FILE, writes the picture there. The traps the table keeps by design are left
// out of the report's trapped balls.
inline SweepReport sample_trap_sweep(const engine::TableConfig& config,
                                     const engine::TableData& data, SweepSetup setup,
                                     bool (*kept_by_design)(const Trapped&)) {
    setup.sample_stride = 11;
    SweepReport report = sweep_traps(config, data, setup);
    std::printf("%s", report.summary().c_str());
    if (const char* picture = std::getenv("TRAP_SWEEP_PNG")) {
        write_sweep_picture(picture, config, data, report);
    }
    std::erase_if(report.trapped, kept_by_design);
    return report;
}

// A fault a table's layout still has and its sweep finds: balls trapped near (x, y) on a level
// (`what` empty), or a watcher's finding near there whose text holds `what` ("paid twice: F4").
// A table's sample lists its open faults, so that it fails on any other fault and on a listed
// one it no longer finds: the list only shrinks as the layout is mended.
struct OpenFault {
    std::string what;
    int x = 0;
    int y = 0;
    int level = 0;

    bool near(int at_x, int at_y, int at_level) const {
        constexpr int NEAR_PX = 16;
        return at_level == level && std::abs(at_x - x) <= NEAR_PX && std::abs(at_y - y) <= NEAR_PX;
    }
};

// The sample's faults beyond its open ones, and the open ones it no longer finds, a line each.
inline std::vector<std::string> faults_beyond(const SweepReport& report,
                                              const std::vector<OpenFault>& open) {
    std::vector<std::string> failures;
    std::vector<bool> found(open.size(), false);
    auto place = [](int x, int y, int level) {
        return " near (" + std::to_string(x) + "," + std::to_string(y) + ") level " +
               std::to_string(level);
    };
    auto match = [&](const std::string& what, int x, int y, int level) {
        bool any = false;
        for (std::size_t i = 0; i < open.size(); ++i) {
            const bool same =
                open[i].what.empty() ? what.empty() : what.find(open[i].what) != std::string::npos;
            if (same && open[i].near(x, y, level)) {
                found[i] = true;
                any = true;
            }
        }
        return any;
    };
    for (const TrapCluster& cluster : report.clusters()) {
        if (!match("", cluster.x, cluster.y, cluster.level)) {
            failures.push_back("trapped" + place(cluster.x, cluster.y, cluster.level));
        }
    }
    for (const Finding& finding : report.findings) {
        if (!match(finding.what, finding.x, finding.y, finding.level)) {
            failures.push_back(finding.what + place(finding.x, finding.y, finding.level));
        }
    }
    for (std::size_t i = 0; i < open.size(); ++i) {
        if (!found[i]) {
            failures.push_back("open fault no longer found, take it off the list: " +
                               (open[i].what.empty() ? "trapped" : open[i].what) +
                               place(open[i].x, open[i].y, open[i].level));
        }
    }
    return failures;
}

// Demo soaks: one demo game per set of launcher options that changes play, each as the launcher
// starts it. A game that does not end by itself, or a ball that lasts longer than the ball limit,
// is a failure naming the options.
struct OptionSet {
    std::uint8_t slope;
    std::uint8_t balls;
    bool palette_flippers;
    bool driver;

    std::string name() const {
        return "--slope " + std::to_string(slope) + " --balls " + std::to_string(balls) +
               (palette_flippers ? " --palette-flippers" : "") + (driver ? "" : " --no-driver");
    }
};

// Every slope, ball count and flipper mode, with the music driver, and without it as well when
// `both_driver_modes`.
inline std::vector<OptionSet> every_option_set(bool both_driver_modes) {
    std::vector<OptionSet> sets;
    for (std::uint8_t slope : {0, 1, 2}) {
        for (std::uint8_t balls : {3, 5}) {
            for (bool palette : {false, true}) {
                for (bool driver : {true, false}) {
                    if (driver || both_driver_modes) {
                        sets.push_back({slope, balls, palette, driver});
                    }
                }
            }
        }
    }
    return sets;
}

struct SoakResult {
    int games = 0;
    int balls = 0;
    std::vector<std::string> failures;
    Report all;  // every game's report merged
};

// Why a soaked game failed: it did not end (with the last finding, where the ball was), or it
// ended having played fewer than `balls` balls. Empty when it ended after all its balls.
inline std::string unfinished_game(const Report& report, int balls) {
    if (report.games_ended != 1) {
        if (report.findings.empty()) {
            return "did not end";
        }
        const Finding& f = report.findings.back();
        return f.what + " (ball at (" + std::to_string(f.x) + "," + std::to_string(f.y) +
               ") level " + std::to_string(f.level) + ")";
    }
    if (report.balls_played < balls) {
        return "played " + std::to_string(report.balls_played) + " balls";
    }
    return "";
}

// Paints a V of wall 8 pixels thick into a picture, across the playfield from column x0 to x1,
// opening upwards with its point at (point_x, point_y): a pocket where a ball comes to rest, for
// proving that a soak or sweep fails on a table that keeps its ball.
inline void draw_v_pocket(std::vector<std::uint8_t>& picture, int x0, int x1, int point_x,
                          int point_y, int colour) {
    for (int x = x0; x <= x1; ++x) {
        const int top = point_y - std::abs(x - point_x) / 2;
        for (int y = top; y < top + 8; ++y) {
            picture[static_cast<std::size_t>(y * engine::simulation::PICTURE_WIDTH + x)] =
                static_cast<std::uint8_t>(colour);
        }
    }
}

// A demo ball that lasts longer than this (five minutes of game time) has not come back.
inline constexpr std::uint64_t SOAK_BALL_FRAME_LIMIT = 5 * 3600;

inline SoakResult soak_demo_games(const engine::TableConfig& config, const engine::TableData& data,
                                  const std::vector<OptionSet>& sets,
                                  const HandlerNamer& name_handler = {}) {
    SoakResult result;
    for (const OptionSet& set : sets) {
        Plan plan;
        plan.launch = {};
        plan.launch.demo = true;
        plan.launch.slope = set.slope;
        plan.launch.balls = set.balls;
        plan.launch.palette_flippers = set.palette_flippers;
        plan.launch.driver = set.driver;
        plan.ball_frame_limit = SOAK_BALL_FRAME_LIMIT;
        plan.frame_limit = (set.balls + 1) * SOAK_BALL_FRAME_LIMIT;
        plan.name_handler = name_handler;
        const Report report = run(config, data, plan);
        result.games += 1;
        result.balls += report.balls_played;
        result.all.merge(report);
        if (const std::string why = unfinished_game(report, set.balls); !why.empty()) {
            result.failures.push_back("demo game " + set.name() + ": " + why);
        }
    }
    return result;
}

}  // namespace playfield
