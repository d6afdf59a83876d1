// Every ball comes back on the sorcery table: a sample of the trap sweep (balls dropped all over
// the table and plunged with every strength) finds no trap, the same sample on the tilted table
// drains every ball but the known ones, and demo games end by themselves under every launcher
// option that changes play.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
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
    EXPECT_TRUE(report.trapped.empty());
    EXPECT_TRUE(report.findings.empty());
}

// On the tilted table only the ramp's marks act and the flippers lie dead, so no hole holds a
// ball and a ball rolling up the gate passage meets the divider's face. Two ways a tilted ball
// is still kept are known and listed here, each to be taken off the list once the layout mends
// it: a ball thrown right across the top of the table flies over the divider into the shooter
// lane (the one-way gate does not act while tilted) and waits there for a plunge, and a ball
// placed at rest on the ramp's upper run stays there.
enum class KnownTiltedTrap { None, FliesBackIntoTheLane, RestsOnTheRampTop };

KnownTiltedTrap known_tilted_trap(const engine::TableConfig& config, const playfield::Trapped& t) {
    constexpr int RAMP_TOP_Y = 40;  // ball corners on the ramp's upper run lie above this line
    if (playfield::at_new_ball_spot(config, t.end_x, t.end_y)) {
        return KnownTiltedTrap::FliesBackIntoTheLane;
    }
    if (t.end_level == 1 && t.drop.level == 1 && t.end_y < RAMP_TOP_Y &&
        t.kind == playfield::TrapKind::AtRest) {
        return KnownTiltedTrap::RestsOnTheRampTop;
    }
    return KnownTiltedTrap::None;
}

TEST(SorceryTraps, TiltedSampleKeepsNoBallButTheKnownOnes) {
    playfield::SweepSetup setup = sorcery_sweep::tilted_setup();
    setup.sample_stride = 7;
    const engine::TableConfig config = tables::sorcery::table_config();
    const playfield::SweepReport report =
        playfield::sweep_traps(config, tables::sorcery::table_data(), setup);
    std::printf("%s", report.summary().c_str());
    EXPECT_GT(report.playfield_points, 1000);
    EXPECT_TRUE(report.findings.empty());
    std::set<KnownTiltedTrap> seen;
    for (const playfield::Trapped& t : report.trapped) {
        const KnownTiltedTrap known = known_tilted_trap(config, t);
        seen.insert(known);
        EXPECT_NE(known, KnownTiltedTrap::None)
            << "trapped at (" << t.end_x << "," << t.end_y << ") level " << t.end_level << " from ("
            << t.drop.x << "," << t.drop.y << ") level " << t.drop.level;
    }
    EXPECT_TRUE(seen.contains(KnownTiltedTrap::FliesBackIntoTheLane))
        << "no tilted ball flies back into the lane now: take it off the known list";
    EXPECT_TRUE(seen.contains(KnownTiltedTrap::RestsOnTheRampTop))
        << "no tilted ball rests on the ramp's top now: take it off the known list";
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
    setup.plunges = false;
    const playfield::SweepReport report =
        playfield::sweep_traps(tables::sorcery::table_config(), data, setup);
    ASSERT_FALSE(report.trapped.empty()) << report.summary();
    for (const playfield::Trapped& t : report.trapped) {
        EXPECT_EQ(t.kind, playfield::TrapKind::AtRest);
        EXPECT_EQ(known_tilted_trap(tables::sorcery::table_config(), t), KnownTiltedTrap::None);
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
