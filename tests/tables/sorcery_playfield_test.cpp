// The authored sorcery table on the real engine and physics: shots from both flippers over a
// sweep of timings, plunges of every strength and autopilot demo games reach every trigger
// handler, and no ball sticks, stays raised, sinks into a wall or leaves the picture. With
// PLAYFIELD_REPORT=FILE the counts are written there, as docs/sorcery-playfield-report.md quotes
// them.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "playfield_harness.h"
#include "playfield_sweeps.h"
#include "tables/sorcery/config.h"
#include "tables/sorcery/table_data.h"

namespace {

// The flipper sweep drops its balls from this line, between the slingshots.
constexpr std::uint16_t DROP_Y = 318;

const std::vector<std::string> REACHED_HANDLERS = {
    "C7 hit_dragon_gold_lane",
    "C8 hit_left_outlane",
    "C9 hit_left_inlane",
    "CA hit_right_outlane",
    "CB hit_right_inlane",
    "F0 enter_ramp",
    "F1 leave_ramp",
    "F2 hit_crystal_ball_hole",
    "F3 hit_multiplier_target",
    "F4 hit_multiplier_target",
    "F5 hit_multiplier_target",
    "F6 hit_multiplier_target",
    "F7 hit_multiplier_target",
    "F8 hit_multiplier_target",
    "F9 hit_multiplier_target",
    "FB hit_bonepile_hole",
    "FD hit_spellbook_hole",
    "FE one_way_gate",
    "FE hit_sword_hole",
};

TEST(SorceryPlayfield, FlipperShotsPlungesAndDemoGamesReachEveryHandler) {
    const auto& config = tables::sorcery::table_config();
    const auto& data = tables::sorcery::table_data();
    playfield::Report report = playfield::run_sweep(
        std::make_shared<playfield::FlipperSweep>(DROP_Y), config, data, nullptr);
    report.merge(
        playfield::run_sweep(std::make_shared<playfield::PlungerSweep>(), config, data, nullptr));
    report.merge(playfield::run_demo_games(config, data, nullptr, 10));
    std::printf("%s", report.summary().c_str());
    if (const char* path = std::getenv("PLAYFIELD_REPORT")) {
        std::ofstream(path) << report.summary();
    }
    for (const std::string& handler : REACHED_HANDLERS) {
        EXPECT_GT(report.fired(handler), 0u) << handler;
    }
    EXPECT_TRUE(report.findings.empty());
}

}  // namespace
