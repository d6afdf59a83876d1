// The authored haunted table on the real engine and physics: shots from both flippers over a
// sweep of timings and autopilot demo games reach every trigger handler, the raised-level ramp
// triggers are never fired by a playfield ball, and no ball sticks, sinks into a wall or leaves
// the picture.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/simulation/simulation.h"
#include "playfield_harness.h"
#include "playfield_sweeps.h"
#include "tables/haunt/config.h"
#include "tables/haunt/table_data.h"

namespace {

// The left lower trigger lies left of x 140, the right one right of it.
std::string name_haunt_handler(const engine::TableProgram& table, const std::string& key) {
    if (key.rfind("F9 ", 0) == 0) {
        return key + (table.simulation.current_ball.pos_x <= 140 ? " left" : " right");
    }
    return key;
}

playfield::Report run_sweeps() {
    const auto& config = tables::haunt::table_config();
    const auto& data = tables::haunt::table_data();
    auto plunges = std::make_shared<playfield::PlungerSweep>();
    plunges->open_gate = true;
    playfield::Report report = playfield::run_sweep(std::make_shared<playfield::FlipperSweep>(330),
                                                    config, data, name_haunt_handler);
    report.merge(playfield::run_sweep(plunges, config, data, name_haunt_handler));
    return report;
}

playfield::Report run_demo_games(std::uint64_t minutes) {
    return playfield::run_demo_games(tables::haunt::table_config(), tables::haunt::table_data(),
                                     name_haunt_handler, minutes);
}

const std::vector<std::string> HAUNT_HANDLERS = {
    "CB roll_top_lane",
    "CC roll_top_lane",
    "CD roll_top_lane",
    "CE roll_top_lane",
    "F0 enter_ramp",
    "F1 leave_ramp",
    "F2 pass_left_ghost_lane",
    "F3 pass_right_ghost_lane",
    "F4 make_axe_ramp",
    "F5 make_bumper_ramp",
    "F6 make_wisp_ramp",
    "F7 step_left_award",
    "F8 light_poison_or_vexor",
    "F9 hit_lower_trigger left",
    "F9 hit_lower_trigger right",
    "FA hit_vexor_target",
    "FB hit_vexor_target",
    "FC hit_vexor_target",
    "FD hit_vexor_target",
    "FE hit_vexor_target",
};

TEST(HauntPlayfield, FlipperShotsAndDemoGamesReachEveryHandler) {
    playfield::Report report = run_sweeps();
    report.merge(run_demo_games(10));
    std::printf("%s", report.summary().c_str());
    // PLAYFIELD_REPORT=FILE keeps the summary, for the report under docs/.
    if (const char* path = std::getenv("PLAYFIELD_REPORT")) {
        std::ofstream(path) << report.summary();
    }
    for (const std::string& handler : HAUNT_HANDLERS) {
        EXPECT_GT(report.fired(handler), 0u) << handler;
    }
    for (const char* raised_only :
         {"F4 make_axe_ramp", "F5 make_bumper_ramp", "F6 make_wisp_ramp"}) {
        EXPECT_EQ(report.fired_on_playfield.count(raised_only), 0u) << raised_only;
    }
    EXPECT_TRUE(report.findings.empty());
}

}  // namespace
