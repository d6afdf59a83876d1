// Cost of the virtual clock: one wait for the next retrace, the way the programs wait (read
// input status 1, idle, read again), with the timer interrupting at a table's game rate and its
// handler acknowledging.
#include <benchmark/benchmark.h>

#include "platform/pc.h"

namespace {

void wait_retrace(benchmark::State& state) {
    platform::Pc pc;
    int ticks = 0;
    pc.set_vector(0x08, [&] {
        ++ticks;
        pc.out8(0x20, 0x20);
    });
    const auto count = static_cast<std::uint16_t>(state.range(0));
    pc.out8(0x43, 0x34);
    pc.out8(0x40, static_cast<std::uint8_t>(count & 0xFF));
    pc.out8(0x40, static_cast<std::uint8_t>(count >> 8));
    for (auto _ : state) {
        while (pc.in8(0x3DA) & 0x08) {
            pc.idle();
        }
        while (!(pc.in8(0x3DA) & 0x08)) {
            pc.idle();
        }
    }
    benchmark::DoNotOptimize(ticks);
    state.counters["timer_ticks_per_wait"] =
        benchmark::Counter(static_cast<double>(ticks) / static_cast<double>(state.iterations()));
}
BENCHMARK(wait_retrace)->Arg(6300)->Arg(19440)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
