// The table's handler table behind the engine's dispatcher: which colours reach a handler on
// which level and while tilted.

#include "engine/simulation/simulation.h"
#include "haunt_fixture.h"

namespace haunt_test {
namespace {

using Dispatch = HauntTable;

// Each case resets the record and variables, places the ball on the given level, zeroes
// trigger_cooldown and clears the trace before dispatching; the handler that runs names itself in
// the first trace line.
TEST_F(Dispatch, TheRampHandlersActOnTheRaisedLevelAndOnlyTheEntranceWhileTilted) {
    struct Case {
        std::uint8_t colour;
        std::uint8_t level;
        std::uint8_t tilted;
        const char* fired;  // the handler's trace line, or nullptr
    };
    // On level 1 only F4, F5, F6 and F1 fire, and F1 does nothing on level 0 while F4 fires on
    // both. Tilted, F5 and F1 still fire on level 1 and F0 on level 0, but F9 and FA do not.
    const Case cases[] = {
        {0xF4, 1, 0, "trigger F4 make_axe_ramp"},
        {0xF5, 1, 1, "trigger F5 make_bumper_ramp"},
        {0xF6, 1, 0, "trigger F6 make_wisp_ramp"},
        {0xF1, 1, 1, "trigger F1 leave_ramp"},
        {0xF4, 0, 0, "trigger F4 make_axe_ramp"},
        {0xF1, 0, 0, nullptr},
        {0xF0, 1, 0, nullptr},
        {0xF2, 1, 0, nullptr},
        {0xF0, 0, 1, "trigger F0 enter_ramp"},
        {0xF9, 0, 1, nullptr},
        {0xFA, 0, 1, nullptr},
        {0xCB, 0, 0, "trigger CB roll_top_lane"},
        {0xCE, 0, 0, "trigger CE roll_top_lane"},
        {0xF7, 0, 0, "trigger F7 step_left_award"},
        {0xF8, 0, 0, "trigger F8 light_poison_or_vexor"},
        {0xF9, 0, 0, "trigger F9 hit_lower_trigger"},
        {0xFE, 0, 0, "trigger FE hit_vexor_target"},
        {0xF2, 0, 0, "trigger F2 pass_left_ghost_lane"},
        {0xF3, 0, 0, "trigger F3 pass_right_ghost_lane"},
        {0xAA, 0, 0, nullptr},
        {0xCA, 0, 0, nullptr},
        {0xCF, 0, 0, nullptr},
        {0xD2, 0, 0, nullptr},
        {0xEF, 0, 0, nullptr},
        {0xFF, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        // The colour is traced as an int, since a uint8_t would print as a character.
        SCOPED_TRACE(static_cast<int>(c.colour));
        table.game.player_record = tables::haunt::initial_player_record();
        tables::haunt::init_variables(table);
        place_ball(100, 100, c.level);
        table.runtime.tilt.tilted = c.tilted;
        table.simulation.trigger_cooldown = 0;
        trace.clear();
        engine::simulation::dispatch_trigger(table, c.colour);
        if (c.fired != nullptr) {
            ASSERT_FALSE(trace.empty());
            EXPECT_EQ(trace.front(), c.fired);
        } else {
            EXPECT_TRUE(trace.empty());
            // A colour with no handler must also leave the cooldown at zero.
            EXPECT_EQ(cooldown(), 0);
        }
    }
}

}  // namespace
}  // namespace haunt_test
