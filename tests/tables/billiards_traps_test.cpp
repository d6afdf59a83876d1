// Every ball comes back on the billiards table: a sample of the trap sweep (balls dropped all
// over the table and plunged with every strength) finds no trap, and demo games end by themselves
// under every launcher option that changes play. The table has no raised level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "billiards_sweep.h"
#include "playfield_harness.h"
#include "playfield_sweeps.h"
#include "tables/billiards/config.h"
#include "tables/billiards/names.h"
#include "tables/billiards/table_data.h"

namespace {

TEST(BilliardsTraps, SampleOfTheSweepFindsNoTrap) {
    const playfield::SweepReport report = playfield::sample_trap_sweep(
        tables::billiards::table_config(), tables::billiards::table_data(),
        billiards_sweep::setup(), billiards_sweep::kept_by_design);
    EXPECT_GT(report.playfield_points, 1000);
    EXPECT_EQ(report.raised_points, 0);
    EXPECT_GT(report.plunges, 50);
    EXPECT_TRUE(report.trapped.empty()) << report.summary();
    EXPECT_TRUE(report.findings.empty());
}

// The shooter lane's foot is wider than the ball (the multiball launch stands two pixels left of
// the new-ball spot): a ball resting there waits for the plunger, and the sweep counts it back.
TEST(BilliardsTraps, ABallRestingBesideTheNewBallSpotIsBack) {
    playfield::SweepSetup setup = billiards_sweep::setup();
    setup.plunges = false;
    setup.grid_px = 1;
    setup.start_velocities = {{0, 0}};
    setup.tilted_velocities = {};
    setup.area_x0 = setup.area_x1 = tables::billiards::MULTIBALL_LAUNCH.x;
    setup.area_y0 = setup.area_y1 = tables::billiards::MULTIBALL_LAUNCH.y;
    const playfield::SweepReport report = playfield::sweep_traps(
        tables::billiards::table_config(), tables::billiards::table_data(), setup);
    EXPECT_EQ(report.drops, 1);
    EXPECT_TRUE(report.trapped.empty()) << report.summary();
}

// One demo game per slope, ball count and flipper mode; a game that does not end by itself, or a
// ball that lasts longer than five minutes of game time, is a failure naming the options. Over the
// games the autopilot's balls reach every mark of the table.
TEST(BilliardsSoak, DemoGamesEndUnderEveryOptionSet) {
    const playfield::SoakResult soak = playfield::soak_demo_games(
        tables::billiards::table_config(), tables::billiards::table_data(),
        playfield::every_option_set(false));
    for (const std::string& failure : soak.failures) {
        ADD_FAILURE() << failure;
    }
    const int games = soak.games;
    const int balls = soak.balls;
    const playfield::Report& all = soak.all;
    std::printf("%d demo games, %d balls played\n", games, balls);
    // Real physics reaches every mark's handler in these games.
    for (const tables::billiards::MarkPixel& mark : tables::billiards::MARK_PIXELS) {
        char code[4];
        std::snprintf(code, sizeof code, "%02X ", mark.colour);
        const bool reached = std::any_of(
            all.fired_on_playfield.begin(), all.fired_on_playfield.end(),
            [&](const auto& fired) { return fired.first.rfind(code, 0) == 0 && fired.second > 0; });
        EXPECT_TRUE(reached) << "no demo ball reached the mark " << code;
    }
    // The handlers the autopilot's balls reached, for the playfield report.
    if (const char* path = std::getenv("PLAYFIELD_REPORT")) {
        if (std::FILE* file = std::fopen(path, "w")) {
            std::fputs(all.summary().c_str(), file);
            std::fclose(file);
        }
    }
    EXPECT_EQ(games, 12);
}

}  // namespace
