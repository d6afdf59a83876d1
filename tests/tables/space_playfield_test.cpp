// The authored space table on the real engine and physics: shots from both flippers over a sweep
// of timings, plunges of every strength and autopilot demo play reach every trigger handler, the
// marks buried under the ramps are never fired by a playfield ball, and no ball sticks, sinks
// into a wall, leaves the picture or ends raised outside a ramp.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "playfield_harness.h"
#include "playfield_sweeps.h"
#include "tables/space/config.h"
#include "tables/space/table_data.h"

namespace {

constexpr std::uint64_t DEMO_MINUTES = 10;

playfield::Report run_sweeps() {
    const auto& config = tables::space::table_config();
    const auto& data = tables::space::table_data();
    auto plunges = std::make_shared<playfield::PlungerSweep>();
    plunges->open_gate = true;
    playfield::Report report =
        playfield::run_sweep(std::make_shared<playfield::FlipperSweep>(327), config, data, nullptr);
    report.merge(playfield::run_sweep(plunges, config, data, nullptr));
    return report;
}

// The space demo never ends by itself: one run of the given game time.
playfield::Report run_demo(std::uint64_t minutes) {
    return playfield::run_demo_games(tables::space::table_config(), tables::space::table_data(),
                                     nullptr, minutes);
}

const std::vector<std::string> SPACE_HANDLERS = {
    "CB collect_invading_fleet",
    "CC hit_right_fleet_target",
    "CD hit_left_fleet_target",
    "CE warp_left_outlane",
    "CF warp_right_outlane",
    "F0 enter_ramp",
    "F1 leave_ramp",
    "F2 enter_worm_hole",
    "F3 hit_bank_target",
    "F4 hit_bank_target",
    "F5 hit_bank_target",
    "F6 hit_bank_target",
    "F7 collect_ramp_award",
    "F8 advance_rocket_level",
    "F9 enter_asteroid_belt",
    "FB enter_satellite_lane",
    "FD launch_rocket_lane",
    "FE enter_space_station",
};

TEST(SpacePlayfield, FlipperShotsPlungesAndDemoPlayReachEveryHandler) {
    playfield::Report report = run_sweeps();
    report.merge(run_demo(DEMO_MINUTES));
    std::printf("%s", report.summary().c_str());
    // PLAYFIELD_REPORT=FILE keeps the summary, for the report under docs/.
    if (const char* path = std::getenv("PLAYFIELD_REPORT")) {
        std::ofstream(path) << report.summary();
    }
    for (const std::string& handler : SPACE_HANDLERS) {
        EXPECT_GT(report.fired(handler), 0u) << handler;
    }
    for (const char* raised_only : {"F7 collect_ramp_award", "F8 advance_rocket_level"}) {
        EXPECT_EQ(report.fired_on_playfield.count(raised_only), 0u) << raised_only;
    }
    EXPECT_TRUE(report.findings.empty());
}

}  // namespace
