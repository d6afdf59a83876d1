// A headless frame of the demonstration program: the machine running as fast as it can, with
// the program flipping pages and scrolling every frame. The set-up (mode, palette, drawing both
// pages) is left out of the figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <limits>

#include "platform/pc.h"
#include "tests/demo/vga_demo.h"

namespace {

struct RunDone {};

// Ends the run after `stop_at` frames and notes when the measured frames begin.
class BenchFrontend : public platform::Frontend {
  public:
    std::uint64_t start_at = 0;
    std::uint64_t stop_at = 0;
    std::chrono::steady_clock::time_point started;
    void before_advance(platform::Pc& pc, platform::VirtualTime) override {
        if (pc.frame_number() >= stop_at) {
            throw RunDone{};
        }
    }
    void on_retrace(platform::Pc& pc, const platform::Frame&) override {
        if (pc.frame_number() == start_at) {
            started = std::chrono::steady_clock::now();
        }
    }
    platform::VirtualTime next_deadline(const platform::Pc&) const override {
        return std::numeric_limits<platform::VirtualTime>::max();
    }
    bool wants_picture(const platform::Pc&) const override { return false; }
};

void demo_frame(benchmark::State& state) {
    const auto frames = static_cast<std::uint64_t>(state.range(0));
    for (auto _ : state) {
        platform::Pc pc;
        BenchFrontend frontend;
        frontend.start_at = 2;  // after the mode set and the drawing of both pages
        frontend.stop_at = frontend.start_at + frames;
        pc.set_frontend(&frontend);
        try {
            demo::run_vga_demo(pc);
        } catch (const RunDone&) {
        }
        const std::chrono::duration<double> elapsed =
            std::chrono::steady_clock::now() - frontend.started;
        state.SetIterationTime(elapsed.count());
    }
    // Seconds per emulated frame; a real frame lasts 16.683 milliseconds.
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(frames),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(demo_frame)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
