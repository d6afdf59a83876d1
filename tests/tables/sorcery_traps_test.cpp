// Every ball comes back on the sorcery table: a sample of the trap sweep (balls dropped all over
// the table and plunged with every strength) finds no trap, and demo games end by themselves
// under every launcher option that changes play.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "playfield_harness.h"
#include "sorcery_sweep.h"
#include "tables/sorcery/config.h"
#include "tables/sorcery/names.h"
#include "tables/sorcery/table_data.h"

namespace {

constexpr std::uint64_t MINUTE = 3600;  // frames
// A demo ball that lasts longer than this has not come back.
constexpr std::uint64_t BALL_FRAME_LIMIT = 5 * MINUTE;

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

// One demo game per option set; a game that does not end by itself, or a ball that lasts longer
// than BALL_FRAME_LIMIT, is a failure naming the options.
TEST(SorcerySoak, DemoGamesEndUnderEveryOptionSet) {
    int games = 0;
    int balls = 0;
    playfield::Report all;
    for (std::uint8_t slope : {0, 1, 2}) {
        for (std::uint8_t ball_count : {3, 5}) {
            for (bool palette : {false, true}) {
                playfield::Plan plan;
                plan.launch = {};
                plan.launch.demo = true;
                plan.launch.slope = slope;
                plan.launch.balls = ball_count;
                plan.launch.palette_flippers = palette;
                plan.ball_frame_limit = BALL_FRAME_LIMIT;
                plan.frame_limit = (ball_count + 1) * BALL_FRAME_LIMIT;
                const playfield::Report report = playfield::run(
                    tables::sorcery::table_config(), tables::sorcery::table_data(), plan);
                const std::string name = "--slope " + std::to_string(slope) + " --balls " +
                                         std::to_string(ball_count) +
                                         (palette ? " --palette-flippers" : "");
                games += 1;
                balls += report.balls_played;
                all.merge(report);
                EXPECT_EQ(report.games_ended, 1) << name << "\n" << report.summary();
                EXPECT_GE(report.balls_played, ball_count) << name;
            }
        }
    }
    std::printf("%d demo games, %d balls played\n%s", games, balls, all.summary().c_str());
    EXPECT_EQ(games, 12);
}

}  // namespace
