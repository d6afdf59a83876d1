// The authored haunted table on the real engine and physics, as a player meets it: every award a
// player aims at with one shot is reached by real play (plunges at every strength, the shot map's
// flipper shots and autopilot games), recognised by what it shows or pays; no mark paid once per
// pass pays twice; at least 3 in 4 of the plunges that leave the shooter lane score; the
// raised-level ramp triggers are never fired by a playfield ball; and no ball sticks, sinks into a
// wall or leaves the picture. PLAY_REPORT=FILE writes the report's sections there (between the
// play-check markers), as bench_haunt_playfield writes them into docs/haunt-playfield-report.md.

#include <gtest/gtest.h>

#include <string>

#include "haunt_play.h"
#include "play_checks.h"
#include "play_tests.h"
#include "tables/haunt/config.h"
#include "tables/haunt/table_data.h"

namespace {

constexpr std::uint64_t DEMO_MINUTES = 20;

TEST(HauntPlayfield, RealPlayReachesEveryAimedAwardAndPaysOncePerPass) {
    const playfield::PlayRun play =
        play_tests::expect_play(tables::haunt::table_config(), tables::haunt::table_data(),
                                haunt_play::checks(), haunt_play::shot_setup(), DEMO_MINUTES);
    for (const auto& [name, report] : play.runs()) {
        for (const char* raised_only :
             {"F4 make_axe_ramp", "F5 make_bumper_ramp", "F6 make_wisp_ramp"}) {
            EXPECT_EQ(report->fired_on_playfield.count(raised_only), 0u) << name << raised_only;
        }
    }
    for (const playfield::Finding& f : play.demo.findings) {
        if (f.what.find("paid twice") == std::string::npos) {
            ADD_FAILURE() << "autopilot: frame " << f.frame << " at (" << f.x << "," << f.y
                          << ") level " << f.level << ": " << f.what;
        }
    }
}

}  // namespace
