// The authored billiards table on the real engine and physics, as a player meets it: every award
// a player aims at with one shot is reached by real play (plunges at every strength, the shot
// map's flipper shots and autopilot games), recognised by what it writes or pays; each ball a
// rule places plays on without landing in the kickout hole first; no outlane pays twice for one
// pass; at least 3 in 4 of the plunges that leave the shooter lane score. PLAYFIELD_REPORT=FILE
// writes the report's sections there, as docs/billiards-playfield-report.md quotes them.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "billiards_play.h"
#include "play_checks.h"
#include "playfield_harness.h"
#include "tables/billiards/config.h"
#include "tables/billiards/table_data.h"

namespace {

TEST(BilliardsPlayfield, RealPlayReachesEveryAimedAwardAndPaysOncePerPass) {
    const auto& config = tables::billiards::table_config();
    const auto& data = tables::billiards::table_data();
    const playfield::PlayChecks checks = billiards_play::play_checks();
    const playfield::PlungeReport plunges = playfield::play_plunges(config, data, checks);
    const playfield::ShotMap map = playfield::map_shots(config, data, billiards_play::shot_setup());
    const playfield::Report demo = playfield::play_demo_games(config, data, checks, 20);
    const std::vector<std::pair<std::string, const playfield::Report*>> runs{
        {"plunges", &plunges.play}, {"shot map", &map.play}, {"autopilot", &demo}};
    const playfield::Coverage coverage = playfield::count_awards(checks.awards, runs);
    const playfield::KickOutReport kick_outs = playfield::play_kick_outs(config, data, checks);
    const std::string sections =
        playfield::playfield_report_sections(coverage, kick_outs, runs, plunges, demo);
    std::printf("%s", sections.c_str());
    if (const char* path = std::getenv("PLAYFIELD_REPORT")) {
        std::ofstream(path) << sections;
    }

    for (const std::string& name : coverage.unreached_aimed()) {
        ADD_FAILURE() << "no real ball reached " << name;
    }
    for (const std::string& failure : kick_outs.failures()) {
        ADD_FAILURE() << failure;
    }
    EXPECT_EQ(plunges.failure(), "");
    for (const auto& [name, report] : runs) {
        for (const playfield::Finding& f : playfield::paid_twice(*report)) {
            ADD_FAILURE() << name << ": frame " << f.frame << " at (" << f.x << "," << f.y
                          << "): " << f.what;
        }
    }
    for (const playfield::Finding& f : demo.findings) {
        if (f.what.find("paid twice") == std::string::npos) {
            ADD_FAILURE() << "autopilot: frame " << f.frame << " at (" << f.x << "," << f.y
                          << "): " << f.what;
        }
    }
}

}  // namespace
