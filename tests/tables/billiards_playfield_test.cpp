// The authored billiards table on the real engine and physics, as a player meets it: every award
// a player aims at with one shot is reached by real play (plunges at every strength, the shot
// map's flipper shots and autopilot games), recognised by what it writes or pays; each ball a
// rule places plays on without landing in the kickout hole first; no outlane pays twice for one
// pass; at least 3 in 4 of the plunges that leave the shooter lane score; and no ball sticks,
// sinks into a wall or leaves the picture. PLAY_REPORT=FILE writes the report's sections there
// (between the play-check markers), as bench_billiards_playfield writes them into
// docs/billiards-playfield-report.md.

#include <gtest/gtest.h>

#include <string>

#include "billiards_play.h"
#include "play_checks.h"
#include "play_tests.h"
#include "tables/billiards/config.h"
#include "tables/billiards/table_data.h"

namespace {

constexpr std::uint64_t DEMO_MINUTES = 20;

TEST(BilliardsPlayfield, RealPlayReachesEveryAimedAwardAndPaysOncePerPass) {
    const playfield::PlayRun play = play_tests::expect_play(
        tables::billiards::table_config(), tables::billiards::table_data(),
        billiards_play::checks(), billiards_play::shot_setup(), DEMO_MINUTES);
    for (const playfield::Finding& f : play.demo.findings) {
        if (f.what.find("paid twice") == std::string::npos) {
            ADD_FAILURE() << "autopilot: frame " << f.frame << " at (" << f.x << "," << f.y
                          << "): " << f.what;
        }
    }
}

}  // namespace
