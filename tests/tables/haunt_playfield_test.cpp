// The authored haunted table on the real engine and physics, as a player meets it: every award a
// player aims at with one shot is reached by real play (plunges at every strength, the shot map's
// flipper shots and autopilot games), recognised by what it shows or pays; no mark pays twice
// for one pass of a ball; at least 3 in 4 of the plunges that leave the shooter lane score; the
// raised-level ramp triggers are never fired by a playfield ball; and no ball sticks, sinks into a
// wall or leaves the picture. PLAYFIELD_REPORT=FILE writes the report's sections there, as
// docs/haunt-playfield-report.md quotes them.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "haunt_play.h"
#include "play_checks.h"
#include "playfield_harness.h"
#include "tables/haunt/config.h"
#include "tables/haunt/table_data.h"

namespace {

TEST(HauntPlayfield, RealPlayReachesEveryAimedAwardAndPaysOncePerPass) {
    const auto& config = tables::haunt::table_config();
    const auto& data = tables::haunt::table_data();
    const playfield::PlayChecks checks = haunt_play::play_checks();
    const playfield::PlungeReport plunges = playfield::play_plunges(config, data, checks);
    const playfield::ShotMap map = playfield::map_shots(config, data, haunt_play::shot_setup());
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

    EXPECT_TRUE(coverage.unreached_aimed().empty());
    for (const std::string& name : coverage.unreached_aimed()) {
        ADD_FAILURE() << "no real ball reached " << name;
    }
    EXPECT_EQ(plunges.failure(), "");
    for (const auto& [name, report] : runs) {
        for (const playfield::Finding& f : playfield::paid_twice(*report)) {
            ADD_FAILURE() << name << ": frame " << f.frame << " at (" << f.x << "," << f.y
                          << "): " << f.what;
        }
    }
    for (const auto& [name, report] : runs) {
        for (const char* raised_only :
             {"F4 make_axe_ramp", "F5 make_bumper_ramp", "F6 make_wisp_ramp"}) {
            EXPECT_EQ(report->fired_on_playfield.count(raised_only), 0u) << name << raised_only;
        }
    }
    for (const playfield::Finding& f : demo.findings) {
        if (f.what.find("paid twice") == std::string::npos) {
            ADD_FAILURE() << "autopilot: frame " << f.frame << " at (" << f.x << "," << f.y
                          << ") level " << f.level << ": " << f.what;
        }
    }
}

}  // namespace
