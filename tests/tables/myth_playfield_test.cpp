// The authored Greek-myth table on the real engine and physics: shots from both flippers over a
// sweep of timings, plunges of every strength, the shot map's balls and autopilot demo games
// reach every trigger handler and every award a player aims at with one shot, the ramp marks
// buried under the ramps are never fired by a playfield ball, no mark pays a ball twice, and no
// ball sticks, sinks into a wall or leaves the picture. PLAYFIELD_REPORT=FILE writes the handler
// counts and PLAY_REPORT=FILE.md the play checks' sections (docs/myth-playfield-report.md holds
// both; bench_myth_playfield renews its sections with an hour of autopilot games).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/simulation/simulation.h"
#include "myth_handler_names.h"
#include "myth_play.h"
#include "myth_sweep.h"
#include "play_tests.h"
#include "playfield_harness.h"
#include "playfield_sweeps.h"
#include "tables/myth/art/myth_colours.h"
#include "tables/myth/config.h"
#include "tables/myth/names.h"
#include "tables/myth/table_data.h"

namespace {

playfield::Report run_flipper_sweep() {
    return playfield::run_sweep(std::make_shared<playfield::FlipperSweep>(327),
                                tables::myth::table_config(), tables::myth::table_data(),
                                myth_handler_names::name);
}

// Minutes of autopilot games the test plays (bench_myth_playfield plays an hour).
constexpr std::uint64_t DEMO_MINUTES = 10;

const std::vector<std::string> REACHED_HANDLERS = {
    "F0 enter_ramp ship",      "F0 enter_ramp pegasus",  "F1 leave_ramp",
    "F2 pass_ramp_marker",     "F3 complete_ramp ship",  "F3 complete_ramp pegasus",
    "F4 handle_minotaur_hole", "F4 pass_lock_lane",      "F5 handle_sword_hole",
    "F6 pass_outlane left",    "F6 pass_outlane right",  "F7 pass_inlane left",
    "F7 pass_inlane right",    "F8 handle_symbol_hole",  "F9 hit_drop_target",
    "FA hit_drop_target",      "FB hit_drop_target",     "FC hit_drop_target",
    "FD fire_kickback left",   "FD fire_kickback right", "FE deflect_one_way",
};

// Real play on the table: flipper shots, plunges of every strength, the shot map's balls and
// autopilot games reach every handler and every award a player aims at with one shot, no
// ball-placing rule feeds a hole, the plunges score, and no mark pays a ball twice.
TEST(MythPlayfield, RealPlayReachesEveryHandlerAndAward) {
    const auto& config = tables::myth::table_config();
    const auto& data = tables::myth::table_data();
    const playfield::PlayRun play = play_tests::expect_play(config, data, myth_play::checks(),
                                                            myth_play::shot_setup(), DEMO_MINUTES);
    playfield::Report all = run_flipper_sweep();
    all.merge(play.plunges.play);
    all.merge(play.map.play);
    all.merge(play.demo);
    std::printf("%s", all.summary().c_str());
    if (const char* path = std::getenv("PLAYFIELD_REPORT")) {
        std::ofstream(path) << all.summary();
    }
    for (const std::string& handler : REACHED_HANDLERS) {
        EXPECT_GT(all.fired(handler), 0u) << handler;
    }
    for (const char* raised_only :
         {"F2 pass_ramp_marker", "F3 complete_ramp ship", "F3 complete_ramp pegasus"}) {
        EXPECT_EQ(all.fired_on_playfield.count(raised_only), 0u) << raised_only;
    }
    EXPECT_TRUE(all.findings.empty());
}

// Every ball comes back: a sample of the trap sweep (balls dropped all over the table, on the
// playfield and on the ramps, and plunged with every strength) finds no trap.
TEST(MythTraps, SampleOfTheSweepFindsNoTrap) {
    const playfield::SweepReport report =
        playfield::sample_trap_sweep(tables::myth::table_config(), tables::myth::table_data(),
                                     myth_sweep::setup(), myth_sweep::kept_by_design);
    EXPECT_GT(report.playfield_points, 1000);
    EXPECT_GT(report.raised_points, 50);
    EXPECT_TRUE(report.trapped.empty());
    EXPECT_TRUE(report.findings.empty());
}

// The whole grid, at rest, moving, creeping along every surface and on the tilted table, round
// the places where balls came to rest: the right inlane divider's top, and the wall under the
// descent's bend left of the ship lane's mouth (a ball sent left across the lane reached it).
TEST(MythTraps, NoBallRestsOnTheRightInlaneDividerOrBesideTheShipLaneMouth) {
    struct Area {
        const char* name;
        int x0, y0, x1, y1;
    };
    for (const Area& area : {Area{"right inlane divider", 235, 265, 275, 300},
                             Area{"beside the ship lane's mouth", 10, 125, 95, 180}}) {
        playfield::SweepSetup setup = myth_sweep::setup();
        setup.plunges = false;
        setup.crossings = false;
        setup.area_x0 = area.x0;
        setup.area_y0 = area.y0;
        setup.area_x1 = area.x1;
        setup.area_y1 = area.y1;
        const playfield::SweepReport report =
            playfield::sweep_traps(tables::myth::table_config(), tables::myth::table_data(), setup);
        EXPECT_GT(report.playfield_points, 10) << area.name;
        EXPECT_TRUE(report.trapped.empty()) << area.name << "\n" << report.summary();
    }
}

// The tilted drops catch a ball that only a live slingshot sends on: with the left inlane
// narrowed under the slingshot's lower corner, a tilted ball comes to rest there, while untilted
// the slingshot kicks every ball out.
TEST(MythTraps, TiltedDropsFindAPocketOnlyTheSlingshotEmpties) {
    engine::TableData data = tables::myth::table_data();
    std::vector<std::uint8_t> picture(data.picture.begin(), data.picture.end());
    // The divider's inlane face moved back up, to run 12 pixels from the corner at (68,328).
    auto narrow_face_y = [](int x) {
        return x <= 52 ? 308 + (x - 39) * 23 / 13 : 331 + (x - 52) * 26 / 32;
    };
    auto face_y = [](int x) {
        return x <= 45 ? 308 + (x - 39) * 29 / 6 : 337 + (x - 45) * 21 / 39;
    };
    for (int x = 39; x <= 84; ++x) {
        for (int y = narrow_face_y(x); y < face_y(x); ++y) {
            picture[static_cast<std::size_t>(y * 320 + x)] = tables::myth::art::WALL_DARK + 4;
        }
    }
    data.picture = picture;
    playfield::SweepSetup setup = myth_sweep::setup();
    setup.plunges = false;
    setup.area_x0 = 40;
    setup.area_y0 = 250;
    setup.area_x1 = 70;
    setup.area_y1 = 320;
    const auto& config = tables::myth::table_config();
    playfield::SweepSetup tilted_only = setup;
    tilted_only.start_velocities = {};
    const playfield::SweepReport tilted = playfield::sweep_traps(config, data, tilted_only);
    EXPECT_TRUE(
        std::any_of(tilted.trapped.begin(), tilted.trapped.end(),
                    [](const playfield::Trapped& t) { return !myth_sweep::kept_by_design(t); }))
        << tilted.summary();
    playfield::SweepSetup untilted_only = setup;
    untilted_only.tilted_velocities = {};
    const playfield::SweepReport untilted = playfield::sweep_traps(config, data, untilted_only);
    EXPECT_TRUE(untilted.trapped.empty()) << untilted.summary();
}

// One demo game per slope, ball count and flipper mode, without the music driver.
std::vector<playfield::OptionSet> myth_option_sets() {
    std::vector<playfield::OptionSet> sets = playfield::every_option_set(false);
    for (playfield::OptionSet& set : sets) {
        set.driver = false;
    }
    return sets;
}

TEST(MythSoak, DemoGamesEndUnderEverySlopeBallCountAndFlipperMode) {
    const playfield::SoakResult soak = playfield::soak_demo_games(
        tables::myth::table_config(), tables::myth::table_data(), myth_option_sets());
    for (const std::string& failure : soak.failures) {
        ADD_FAILURE() << failure;
    }
    std::printf("%d demo games, %d balls played\n", soak.games, soak.balls);
    EXPECT_EQ(soak.games, 12);
}

// The same check on a copy of the table with a V of wall across the lower playfield, opening
// upwards: its ball comes to rest there and the demo never ends.
TEST(MythSoak, FailsOnATableThatKeepsItsBall) {
    engine::TableData data = tables::myth::table_data();
    std::vector<std::uint8_t> picture(data.picture.begin(), data.picture.end());
    playfield::draw_v_pocket(picture, 30, 260, 145, 300, 0xEB);
    data.picture = picture;
    EXPECT_FALSE(
        playfield::soak_demo_games(tables::myth::table_config(), data, {{1, 3, false, false}})
            .failures.empty());
}

}  // namespace
