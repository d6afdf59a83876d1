// The table's handler table behind the engine's dispatcher: every trigger colour reaches its
// named handler, on the right level and tilt.

#include "engine/simulation/simulation.h"
#include "space_fixture.h"

namespace space_test {
namespace {

using namespace tables::space;

using SpaceDispatch = SpaceTable;

// Each row covers an inclusive range of colours; together the rows run from AAh to FFh with no
// gap, so every slot of the handler table is checked. D0h to EFh, the bumper colours among them,
// map to ignore_trigger in this table.
TEST_F(SpaceDispatch, EveryTriggerColourHasItsNamedHandler) {
    struct Row {
        int first, last;
        engine::TriggerHandler handler;
    };
    const Row rows[] = {
        {0xAA, 0xCA, engine::simulation::ignore_trigger},
        {0xCB, 0xCB, collect_invading_fleet},
        {0xCC, 0xCC, hit_right_fleet_target},
        {0xCD, 0xCD, hit_left_fleet_target},
        {0xCE, 0xCE, warp_left_outlane},
        {0xCF, 0xCF, warp_right_outlane},
        {0xD0, 0xEF, engine::simulation::ignore_trigger},
        {0xF0, 0xF0, enter_ramp},
        {0xF1, 0xF1, leave_ramp},
        {0xF2, 0xF2, enter_worm_hole},
        {0xF3, 0xF6, hit_bank_target},
        {0xF7, 0xF7, collect_ramp_award},
        {0xF8, 0xF8, advance_rocket_level},
        {0xF9, 0xF9, enter_asteroid_belt},
        {0xFA, 0xFA, engine::simulation::ignore_trigger},
        {0xFB, 0xFB, enter_satellite_lane},
        {0xFC, 0xFC, engine::simulation::ignore_trigger},
        {0xFD, 0xFD, launch_rocket_lane},
        {0xFE, 0xFE, enter_space_station},
        {0xFF, 0xFF, engine::simulation::ignore_trigger},
    };
    // The table starts at colour AAh, so colour c sits at index c - AAh.
    const auto& handlers = table.config.hooks.trigger_handlers;
    for (const Row& row : rows) {
        for (int colour = row.first; colour <= row.last; ++colour) {
            // std::hex makes a failure name the colour as hex, matching the rows.
            EXPECT_EQ(handlers[colour - 0xAA], row.handler) << std::hex << colour;
        }
    }
}

// A raised ball (level 1) fires F7h, F8h and F1h even while tilted, and F7h also fires for a ball
// on the playfield. F0h fires only on level 0, even while tilted. FDh and F9h never fire for a
// raised ball, and no other playfield colour fires while tilted.
TEST_F(SpaceDispatch, RampBallsReachOnlyTheRaisedListAlsoWhileTiltedPlayfieldBallsOnlyTheEntrance) {
    struct Case {
        std::uint8_t colour;
        std::uint8_t level;
        std::uint8_t tilted;
        const char* fired;  // the handler's trace line, or nullptr
    };
    const Case cases[] = {
        {0xF7, 1, 1, "trigger F7 collect_ramp_award"},
        {0xF8, 1, 1, "trigger F8 advance_rocket_level"},
        {0xF1, 1, 1, "trigger F1 leave_ramp"},
        {0xF7, 0, 0, "trigger F7 collect_ramp_award"},
        {0xF0, 0, 1, "trigger F0 enter_ramp"},
        {0xF0, 1, 0, nullptr},
        {0xFD, 1, 0, nullptr},
        {0xF9, 1, 0, nullptr},
        {0xFD, 0, 0, "trigger FD launch_rocket_lane"},
        {0xFD, 0, 1, nullptr},
        {0xF9, 0, 1, nullptr},
        {0xCB, 0, 1, nullptr},
        {0xCD, 0, 1, nullptr},
        {0xCD, 0, 0, "trigger CD hit_left_fleet_target"},
        {0xFB, 0, 1, nullptr},
        {0xF2, 0, 1, nullptr},
        {0xF3, 0, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.colour));
        reset();
        // Only the level matters here; (100,100) is any spot.
        place_ball(100, 100, c.level);
        table.runtime.tilt.tilted = c.tilted;
        engine::simulation::dispatch_trigger(table, c.colour);
        if (c.fired != nullptr) {
            // ASSERT rather than EXPECT, so front() is never read from an empty trace.
            ASSERT_FALSE(trace.empty());
            EXPECT_EQ(trace.front(), c.fired);
        } else {
            EXPECT_TRUE(trace.empty());
            // A refused trigger also leaves the trigger cooldown at the 0 that reset put there.
            EXPECT_EQ(cooldown(), 0);
        }
    }
}

}  // namespace
}  // namespace space_test
