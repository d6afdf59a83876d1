// Every ball comes back on the sorcery table: a sample of the trap sweep (balls dropped all over
// the level and the tilted table, at rest and fast along the diagonals, set creeping on every wall
// top, sent through the ramp's entrance and plunged with every strength, with no nudge) finds no
// trap, and demo games end by themselves under every launcher option that changes play.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "playfield_harness.h"
#include "playfield_sweeps.h"
#include "sorcery_sweep.h"
#include "tables/sorcery/art/sorcery_colours.h"
#include "tables/sorcery/config.h"
#include "tables/sorcery/names.h"
#include "tables/sorcery/table_data.h"

namespace {

TEST(SorceryTraps, SampleOfTheSweepFindsNoTrap) {
    const playfield::SweepReport report =
        playfield::sample_trap_sweep(tables::sorcery::table_config(), tables::sorcery::table_data(),
                                     sorcery_sweep::setup(), sorcery_sweep::kept_by_design);
    EXPECT_GT(report.playfield_points, 1000);
    EXPECT_GT(report.raised_points, 50);
    EXPECT_GT(report.plunges, 50);
    EXPECT_GT(report.tilted_drops, 100);
    EXPECT_GT(report.crossings, 10);
    EXPECT_TRUE(report.trapped.empty());
    EXPECT_TRUE(report.findings.empty());
}

// The tilted sweep fails on a hole that holds its ball only by its handler: the crystal-ball
// hole walled in below, so that a tilted ball on its mark stays.
TEST(SorceryTraps, TiltedSweepFindsAHoleThatHoldsItsBall) {
    engine::TableData data = tables::sorcery::table_data();
    std::vector<std::uint8_t> picture(data.picture.begin(), data.picture.end());
    constexpr auto WALL = static_cast<std::uint8_t>(tables::sorcery::art::WALL_DARK + 4);
    // A cup under the crystal-ball mark (89,22): a floor at line 38 with sides up to line 30.
    for (int x = 72; x <= 110; ++x) {
        for (int y = 30; y <= 42; ++y) {
            const bool floor = y >= 38;
            const bool side = x <= 75 || x >= 107;
            if (floor || side) {
                picture[static_cast<std::size_t>(y * engine::simulation::PICTURE_WIDTH + x)] = WALL;
            }
        }
    }
    data.picture = picture;
    playfield::SweepSetup setup = sorcery_sweep::tilted_setup();
    setup.area_x0 = 76;
    setup.area_x1 = 92;
    setup.area_y0 = 16;
    setup.area_y1 = 24;
    setup.start_velocities = {{0, 0}};
    setup.tilted_velocities = {};
    setup.crossings = false;
    setup.plunges = false;
    const playfield::SweepReport report =
        playfield::sweep_traps(tables::sorcery::table_config(), data, setup);
    ASSERT_FALSE(report.trapped.empty()) << report.summary();
    for (const playfield::Trapped& t : report.trapped) {
        EXPECT_EQ(t.kind, playfield::TrapKind::AtRest);
    }
}

// One demo game per slope, ball count, flipper mode and music driver setting; a game that does
// not end by itself, or a ball that lasts longer than five minutes of game time, is a failure
// naming the options.
TEST(SorcerySoak, DemoGamesEndUnderEveryOptionSet) {
    const playfield::SoakResult soak =
        playfield::soak_demo_games(tables::sorcery::table_config(), tables::sorcery::table_data(),
                                   playfield::every_option_set(true));
    for (const std::string& failure : soak.failures) {
        ADD_FAILURE() << failure;
    }
    const int games = soak.games;
    const int balls = soak.balls;
    const playfield::Report& all = soak.all;
    std::printf("%d demo games, %d balls played\n%s", games, balls, all.summary().c_str());
    EXPECT_EQ(games, 24);
}

}  // namespace
