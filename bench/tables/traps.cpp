// The whole trap sweep of one table: a ball dropped at every point of a 5-pixel grid on the
// playfield and a finer grid on the ramps, with every start velocity of the setup (fast diagonal
// balls among them) and again on the tilted table, balls sent through every ramp entrance at
// every pixel of its line, then plunged with every strength, each watched for up to 40 seconds
// of game time with no keys and no nudge (the table tests run a sample of the same sweep, with
// the same setup from tests/tables/<table>_sweep.h).
// Built once per table that has such a setup, as bench_<table>_traps. Counters: balls, trapped
// balls (not counting those the table keeps by design) and the sweep's frames per second. It
// writes the report to docs/<table>-trap-sweep.md and its picture beside it (.png), or to
// TRAP_SWEEP_REPORT=FILE.md and FILE.png when that is set.
//
// The build names the table: TABLE_NAME ("haunt"), TABLE_RULES (tables::haunt), TABLE_SWEEP
// (haunt_sweep), TABLE_SWEEP_HEADER ("haunt_sweep.h") and DOCS_DIR.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "playfield_harness.h"
#include TABLE_SWEEP_HEADER

namespace {

namespace rules = TABLE_RULES;
namespace sweep = TABLE_SWEEP;

const std::string TABLE = TABLE_NAME;

void write_report(const std::string& md, const playfield::SweepReport& report, int kept) {
    const std::string png = md.substr(0, md.rfind('.')) + ".png";
    const std::string picture = png.substr(png.rfind('/') + 1);
    std::ofstream(md) << "# table_" << TABLE << " trap sweep\n\nWritten by bench_" << TABLE
                      << "_traps (bench/tables/traps.cpp). "
                      << playfield::trap_sweep_markdown(TABLE, report, picture, kept);
    playfield::write_sweep_picture(png, rules::table_config(), rules::table_data(), report);
}

void trap_sweep(benchmark::State& state) {
    const playfield::SweepSetup setup = sweep::setup();
    playfield::SweepReport report;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        report = playfield::sweep_traps(rules::table_config(), rules::table_data(), setup);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const auto all = static_cast<int>(report.trapped.size());
    std::erase_if(report.trapped, sweep::kept_by_design);
    const auto trapped = static_cast<int>(report.trapped.size());
    state.counters["balls"] = report.drops;
    state.counters["trapped"] = trapped;
    state.counters["frames_per_second"] = static_cast<double>(report.frames) / seconds;
    const char* path = std::getenv("TRAP_SWEEP_REPORT");
    write_report(path ? path : DOCS_DIR "/" + TABLE + "-trap-sweep.md", report, all - trapped);
    if (trapped > 0 || !report.findings.empty()) {
        state.SkipWithError(report.summary().c_str());
    }
}

}  // namespace

BENCHMARK(trap_sweep)->Name(TABLE + "_trap_sweep")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
