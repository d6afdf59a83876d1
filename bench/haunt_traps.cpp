// The whole trap sweep of table_haunt: a ball dropped at every point of a 6-pixel grid on the
// playfield and a 3-pixel grid on the ramps, with four start velocities, then plunged with every
// strength, each watched for up to 40 seconds of game time with no keys (the table tests run
// every 11th ball of the same sweep). Counters: balls, trapped balls and the sweep's frames per
// second. With TRAP_SWEEP_REPORT=FILE.md it writes the report there and its picture beside it
// (FILE.png), as docs/haunt-trap-sweep.md and docs/haunt_trap_sweep.png hold them.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "playfield_harness.h"
#include "tables/haunt/config.h"
#include "tables/haunt/names.h"
#include "tables/haunt/table_data.h"

namespace {

void haunt_trap_sweep(benchmark::State& state) {
    playfield::SweepSetup setup;
    setup.raise_colours = {tables::haunt::RAMP_ENTRANCE};
    setup.lower_colours = {tables::haunt::RAMP_EXIT};
    playfield::SweepReport report;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        report = playfield::sweep_traps(tables::haunt::table_config(), tables::haunt::table_data(),
                                        setup);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["balls"] = report.drops;
    state.counters["trapped"] = static_cast<double>(report.trapped.size());
    state.counters["frames_per_second"] = static_cast<double>(report.frames) / seconds;
    if (const char* path = std::getenv("TRAP_SWEEP_REPORT")) {
        const std::string md(path);
        const std::string png = md.substr(0, md.rfind('.')) + ".png";
        const std::string picture = png.substr(png.rfind('/') + 1);
        std::ofstream(md) << "# table_haunt trap sweep\n\nWritten by bench_haunt_traps "
                             "(bench/haunt_traps.cpp): where a ball dropped or plunged on the "
                             "table never comes back to the flippers, the drain or the shooter "
                             "lane. The picture ("
                          << picture
                          << ") outlines the flipper zone in green, each trapped cluster's end in "
                             "red (at rest) or magenta (moving), the start points that lead there "
                             "in yellow, and balls balanced on a wall's top in blue.\n\n```\n"
                          << report.summary() << "```\n";
        playfield::write_sweep_picture(png, tables::haunt::table_config(),
                                       tables::haunt::table_data(), report);
    }
    if (!report.trapped.empty() || !report.findings.empty()) {
        state.SkipWithError(report.summary().c_str());
    }
}

}  // namespace

BENCHMARK(haunt_trap_sweep)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
