// The play checks of one table with long autopilot play: plunges of every hold, the shot map,
// 60 minutes of autopilot games and every kick-out under every slope, with the award coverage
// over them (the table tests run the same checks with the table's shorter DEMO_MINUTES). Built
// once per table that has tests/tables/<table>_play.h, as bench_<table>_playfield. Counters:
// the checks' failures and the frames per second. It writes the report's sections into
// docs/<table>-playfield-report.md (between the play-check markers, keeping the rest), or into
// PLAY_REPORT=FILE.md when that is set.
//
// The build names the table: TABLE_NAME ("haunt"), TABLE_RULES (tables::haunt), TABLE_PLAY
// (haunt_play), TABLE_PLAY_HEADER ("haunt_play.h") and DOCS_DIR.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "play_checks.h"
#include TABLE_PLAY_HEADER

namespace {

namespace rules = TABLE_RULES;
namespace play = TABLE_PLAY;

const std::string TABLE = TABLE_NAME;
constexpr std::uint64_t DEMO_MINUTES = 60;

void play_checks(benchmark::State& state) {
    playfield::PlayRun run;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run = playfield::play_all(rules::table_config(), rules::table_data(), play::checks(),
                                  play::shot_setup(), DEMO_MINUTES);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const auto failures = run.failures();
    const std::uint64_t frames = run.plunges.play.frames + run.map.play.frames + run.demo.frames;
    state.counters["failures"] = static_cast<double>(failures.size());
    state.counters["frames_per_second"] = static_cast<double>(frames) / seconds;
    const char* path = std::getenv("PLAY_REPORT");
    playfield::write_report_sections(path ? path : DOCS_DIR "/" + TABLE + "-playfield-report.md",
                                     run.sections());
    if (!failures.empty()) {
        std::string text;
        for (const std::string& f : failures) {
            text += f + "\n";
        }
        state.SkipWithError(text.c_str());
    }
}

}  // namespace

BENCHMARK(play_checks)->Name(TABLE + "_play_checks")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
