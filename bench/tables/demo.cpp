// Headless frames of one table's demo game, as the launcher starts it (demo launch block, lent
// memory block with the effect records, music driver attached) but in this process and without
// a trace. Each iteration builds a fresh machine and table program and plays the demo game to
// its game over or to the argument's number of frames of play, whichever comes first; the
// construction, the fade-in and the intro's scroll down the table are left out of the figure,
// which times the autopilot's play from PLAY_START_FRAME on. A real frame lasts 1/59.94 s, so the
// counter real_time_multiple is how many times faster than real time one core runs the game, and
// the label says whether that meets the goal of 2,000 times.
// Built once per table, as bench_<table>_demo; the build names the table as TABLE_NAME ("haunt")
// and TABLE_RULES (tables::haunt).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/runtime/runtime.h"
#include "engine/table_program.h"
#include "platform/driver/music_driver.h"
#include "platform/pc.h"
#include "playfield_harness.h"
#include TABLE_CONFIG_HEADER
#include TABLE_DATA_HEADER

namespace {

namespace rules = TABLE_RULES;

constexpr double FRAMES_PER_SECOND = 59.94;
constexpr double GOAL_MULTIPLE = 2000;
// After the 17 fade-in frames and the 177 frames of the intro.
constexpr std::uint64_t PLAY_START_FRAME = 200;

// Runs the machine flat out (no deadline, no picture), stops it with a power-off after
// `stop_at` frames and notes the wall time when the measured frames begin and end.
class BenchFrontend : public platform::Frontend {
  public:
    std::uint64_t stop_at = 0;
    std::chrono::steady_clock::time_point started;
    std::chrono::steady_clock::time_point last_retrace;

    void before_advance(platform::Pc& pc, platform::VirtualTime) override {
        if (pc.frame_number() >= stop_at) {
            throw platform::PowerOff{};
        }
    }
    void on_retrace(platform::Pc& pc, const platform::Frame&) override {
        if (pc.frame_number() == PLAY_START_FRAME) {
            started = std::chrono::steady_clock::now();
        }
        last_retrace = std::chrono::steady_clock::now();
        pc.clear_speaker_events();  // nothing plays them, as in a headless run
    }
    platform::VirtualTime next_deadline(const platform::Pc&) const override {
        return std::numeric_limits<platform::VirtualTime>::max();
    }
    bool wants_picture(const platform::Pc&) const override { return false; }
};

void demo_game(benchmark::State& state) {
    double measured_seconds = 0;
    std::uint64_t measured_frames = 0;
    for (auto _ : state) {
        auto pc = std::make_unique<platform::Pc>();
        launcher::LaunchOptions options;
        options.demo = true;
        const auto driver = playfield::lend_launch(*pc, options);
        BenchFrontend frontend;
        frontend.stop_at = PLAY_START_FRAME + static_cast<std::uint64_t>(state.range(0));
        pc->set_frontend(&frontend);
        auto table =
            std::make_unique<engine::TableProgram>(*pc, rules::table_config(), rules::table_data());
        try {
            engine::runtime::run_table(*table);
        } catch (const platform::PowerOff&) {
        }
        pc->set_frontend(nullptr);
        // The frame counter stands at the last retrace seen.
        const std::uint64_t last_frame = pc->frame_number();
        if (last_frame <= PLAY_START_FRAME) {
            state.SkipWithError("the demo ended before its play began");
            break;
        }
        const std::chrono::duration<double> elapsed = frontend.last_retrace - frontend.started;
        state.SetIterationTime(elapsed.count());
        measured_seconds += elapsed.count();
        measured_frames += last_frame - PLAY_START_FRAME;
    }
    if (measured_seconds > 0) {
        const double frames_per_second = static_cast<double>(measured_frames) / measured_seconds;
        state.counters["play_frames"] =
            static_cast<double>(measured_frames) / static_cast<double>(state.iterations());
        state.counters["frames_per_second"] = frames_per_second;
        state.counters["real_time_multiple"] = frames_per_second / FRAMES_PER_SECOND;
        state.SetLabel(frames_per_second / FRAMES_PER_SECOND >= GOAL_MULTIPLE
                           ? "goal met (2000x real time)"
                           : "BELOW the goal of 2000x real time");
    }
}

}  // namespace

// At most 50 s and at most ten minutes of play.
BENCHMARK(demo_game)
    ->Name(std::string(TABLE_NAME) + "_demo_game")
    ->Arg(3000)
    ->Arg(36000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
