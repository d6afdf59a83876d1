// Headless frames of table_haunt's demo game, as the launcher starts it (demo launch block, lent
// memory block with the effect records, music driver attached) but in this process and without
// a trace. Each iteration builds a fresh machine and table program; the construction, the
// fade-in and the intro's scroll down the table are left out of the figure, which times the
// autopilot's play from `PLAY_START_FRAME` on. A real frame lasts 1/59.94 s, so the counter
// real_time_multiple is the number of real-time machines one core could keep up with.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/runtime/runtime.h"
#include "engine/table_program.h"
#include "launcher/effect_records.h"
#include "launcher/launch_block.h"
#include "launcher/launcher.h"
#include "platform/driver/music_driver.h"
#include "platform/pc.h"
#include "tables/haunt/config.h"
#include "tables/haunt/table_data.h"

namespace {

constexpr double FRAMES_PER_SECOND = 59.94;
// After the 17 fade-in frames and the 177 frames of the intro.
constexpr std::uint64_t PLAY_START_FRAME = 200;

// Runs the machine flat out (no deadline, no picture), stops it with a power-off after
// `stop_at` frames and notes the wall time when the measured frames begin.
class BenchFrontend : public platform::Frontend {
  public:
    std::uint64_t stop_at = 0;
    std::chrono::steady_clock::time_point started;

    void before_advance(platform::Pc& pc, platform::VirtualTime) override {
        if (pc.frame_number() >= stop_at) {
            throw platform::PowerOff{};
        }
    }
    void on_retrace(platform::Pc& pc, const platform::Frame&) override {
        if (pc.frame_number() == PLAY_START_FRAME) {
            started = std::chrono::steady_clock::now();
        }
        pc.clear_speaker_events();  // nothing plays them, as in a headless run
    }
    platform::VirtualTime next_deadline(const platform::Pc&) const override {
        return std::numeric_limits<platform::VirtualTime>::max();
    }
    bool wants_picture(const platform::Pc&) const override { return false; }
};

// What the launcher lends a demo: the effect records in the memory block, the launch block in
// the command tail, the music driver at its entry point.
std::unique_ptr<platform::driver::MusicDriver> prepare_demo_launch(platform::Pc& pc) {
    launcher::LaunchOptions options;
    options.demo = true;
    const auto records = launcher::make_effect_records();
    std::uint8_t* block = pc.at(launcher::MEMORY_BLOCK_ADDRESS);
    std::memset(block, 0, launcher::MEMORY_BLOCK_BYTES);
    for (std::size_t n = 0; n < records.size(); ++n) {
        std::memcpy(block + n * records[n].size(), records[n].data(), records[n].size());
    }
    pc.register_memory_block(launcher::MEMORY_BLOCK_ADDRESS, launcher::MEMORY_BLOCK_BYTES);
    pc.set_command_tail(" " + launcher::build_launch_block(options, launcher::DRIVER_ENTRY_ADDRESS,
                                                           launcher::MEMORY_BLOCK_ADDRESS));
    return platform::driver::attach_music_driver(pc, launcher::DRIVER_ENTRY_ADDRESS);
}

void haunt_demo_frames(benchmark::State& state) {
    const auto frames = static_cast<std::uint64_t>(state.range(0));
    double measured_seconds = 0;
    for (auto _ : state) {
        auto pc = std::make_unique<platform::Pc>();
        const auto driver = prepare_demo_launch(*pc);
        BenchFrontend frontend;
        frontend.stop_at = PLAY_START_FRAME + frames;
        pc->set_frontend(&frontend);
        auto table = std::make_unique<engine::TableProgram>(*pc, tables::haunt::table_config(),
                                                            tables::haunt::table_data());
        try {
            engine::runtime::run_table(*table);
        } catch (const platform::PowerOff&) {
        }
        const std::chrono::duration<double> elapsed =
            std::chrono::steady_clock::now() - frontend.started;
        pc->set_frontend(nullptr);
        if (pc->frame_number() < frontend.stop_at) {
            state.SkipWithError("the demo ended before the measured frames were run");
            break;
        }
        state.SetIterationTime(elapsed.count());
        measured_seconds += elapsed.count();
    }
    if (measured_seconds > 0) {
        const double frames_per_second = static_cast<double>(frames) *
                                         static_cast<double>(state.iterations()) / measured_seconds;
        state.counters["frames_per_second"] = frames_per_second;
        state.counters["real_time_multiple"] = frames_per_second / FRAMES_PER_SECOND;
    }
}

}  // namespace

// 3,000 frames are 50 s of play; 36,000 frames are ten minutes.
BENCHMARK(haunt_demo_frames)->Arg(3000)->Arg(36000)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
