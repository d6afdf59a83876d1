// Every ball comes back on the sorcery table: a sample of the trap sweep (balls dropped all over
// the table and plunged with every strength) finds no trap, and demo games end by themselves
// under every launcher option that changes play.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "playfield_harness.h"
#include "playfield_sweeps.h"
#include "sorcery_sweep.h"
#include "tables/sorcery/config.h"
#include "tables/sorcery/names.h"
#include "tables/sorcery/table_data.h"

namespace {

TEST(SorceryTraps, SampleOfTheSweepFindsNoTrap) {
    playfield::SweepSetup setup = sorcery_sweep::setup();
    setup.sample_stride = 11;
    const playfield::SweepReport report = playfield::sweep_traps(
        tables::sorcery::table_config(), tables::sorcery::table_data(), setup);
    std::printf("%s", report.summary().c_str());
    if (const char* picture = std::getenv("SORCERY_SWEEP_PNG")) {
        playfield::write_sweep_picture(picture, tables::sorcery::table_config(),
                                       tables::sorcery::table_data(), report);
    }
    EXPECT_GT(report.playfield_points, 1000);
    EXPECT_GT(report.raised_points, 50);
    EXPECT_GT(report.plunges, 50);
    EXPECT_TRUE(report.trapped.empty());
    EXPECT_TRUE(report.findings.empty());
}

// One demo game per slope, ball count and flipper mode; a game that does not end by itself, or a
// ball that lasts longer than five minutes of game time, is a failure naming the options.
TEST(SorcerySoak, DemoGamesEndUnderEveryOptionSet) {
    const playfield::SoakResult soak =
        playfield::soak_demo_games(tables::sorcery::table_config(), tables::sorcery::table_data(),
                                   playfield::every_option_set(false));
    for (const std::string& failure : soak.failures) {
        ADD_FAILURE() << failure;
    }
    const int games = soak.games;
    const int balls = soak.balls;
    const playfield::Report& all = soak.all;
    std::printf("%d demo games, %d balls played\n%s", games, balls, all.summary().c_str());
    EXPECT_EQ(games, 12);
}

}  // namespace
