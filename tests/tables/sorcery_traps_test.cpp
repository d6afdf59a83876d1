// Every ball comes back on the sorcery table: a sample of the trap sweep (balls dropped all over
// the level and the tilted table, at rest and fast along the diagonals, placed on every wall top,
// sent through the ramp's entrance and plunged with every strength, with no nudge) finds no trap
// but the known balls balanced exactly where they were placed, and demo games end by themselves
// under every launcher option that changes play.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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

// Balls placed at rest exactly on a point or a crown, which balance where they were put: the
// physics turns a contact's direction in steps of 7.5 degrees, so a ball centred within a pixel
// or two over the highest point of a wall, or over a bumper's crown on the tilted table, sees a
// level contact and stays. These are the ones the whole sweep finds (docs/sorcery-trap-sweep.md),
// listed until the layout mends them; any other trapped ball, and any ball that comes to rest on
// one of them after moving, fails.
struct BalancePoint {
    const char* what;
    int x, y, level;
};
constexpr BalancePoint KNOWN_BALANCE_POINTS[] = {
    {"the shooter lane divider's point", 282, 42, 0},
    {"the multiplier block's upper corner", 86, 32, 0},
    {"the bone-pile chute's lip", 225, 53, 0},
    {"the approach lane's right wall top", 227, 86, 0},
    {"the left slingshot's point", 46, 267, 0},
    {"the right slingshot's point", 234, 267, 0},
    {"the left inlane divider's point", 22, 297, 0},
    {"the right inlane divider's point", 257, 297, 0},
    {"the ramp crest's point", 217, 5, 1},
    {"the upper bumper's crown, tilted", 191, 22, 0},
    {"the left bumper's crown, tilted", 136, 31, 0},
    {"the lower bumper's crown, tilted", 166, 68, 0},
};

const BalancePoint* balanced_where_placed(const playfield::Trapped& t) {
    constexpr int NEAR_PX = 6;
    const bool placed_at_rest = t.drop.plunge_frames == 0 && t.drop.entrance < 0 &&
                                t.drop.velocity.x == 0 && t.drop.velocity.y == 0 &&
                                std::abs(t.end_x - t.drop.x) <= NEAR_PX &&
                                std::abs(t.end_y - t.drop.y) <= NEAR_PX;
    if (!placed_at_rest || t.kind != playfield::TrapKind::AtRest) {
        return nullptr;
    }
    for (const BalancePoint& p : KNOWN_BALANCE_POINTS) {
        if (p.level == t.end_level && std::abs(p.x - t.end_x) <= NEAR_PX &&
            std::abs(p.y - t.end_y) <= NEAR_PX) {
            return &p;
        }
    }
    return nullptr;
}

TEST(SorceryTraps, SampleOfTheSweepFindsNoTrapButBallsBalancedWherePlaced) {
    const playfield::SweepReport report =
        playfield::sample_trap_sweep(tables::sorcery::table_config(), tables::sorcery::table_data(),
                                     sorcery_sweep::setup(), sorcery_sweep::kept_by_design);
    EXPECT_GT(report.playfield_points, 1000);
    EXPECT_GT(report.raised_points, 50);
    EXPECT_GT(report.plunges, 50);
    EXPECT_GT(report.tilted_drops, 100);
    EXPECT_GT(report.crossings, 10);
    for (const playfield::Trapped& t : report.trapped) {
        const BalancePoint* known = balanced_where_placed(t);
        EXPECT_NE(known, nullptr) << "trapped at (" << t.end_x << "," << t.end_y << ") level "
                                  << t.end_level << " from (" << t.drop.x << "," << t.drop.y
                                  << ") v(" << t.drop.velocity.x << "," << t.drop.velocity.y << ")"
                                  << (t.drop.tilted ? " tilted" : "");
        if (known != nullptr) {
            std::printf("known: balanced where placed on %s\n", known->what);
        }
    }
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
