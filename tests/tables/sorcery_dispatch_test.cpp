// The table's handler table behind the engine's dispatcher, and the record every player starts
// from.

#include "engine/simulation/simulation.h"
#include "sorcery_fixture.h"

namespace sorcery_test {
namespace {

using namespace tables::sorcery;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;

using SorceryDispatch = SorceryTable;

TEST_F(SorceryDispatch, EachColourReachesItsHandlerOnItsLevelAndOnlyTheEntranceWhileTilted) {
    struct Case {
        std::uint8_t colour;
        std::uint16_t x;
        std::uint8_t level;
        std::uint8_t tilted;
        const char* fired;  // the handler's trace line, or nullptr
    };
    // F0 fires on level 0, even while tilted, but never on level 1. F1 fires on level 1, also
    // while tilted. F2 fires only on level 0 and only when not tilted. F3 and F9 share a handler.
    // FE is split by x: 15 reaches the sword hole and 250 the one-way gate. The colours at x 100
    // have no handler.
    const Case cases[] = {
        {0xC7, 37, 0, 0, "trigger C7 hit_dragon_gold_lane"},
        {0xC9, 42, 0, 0, "trigger C9 hit_left_inlane"},
        {0xCB, 254, 0, 0, "trigger CB hit_right_inlane"},
        {0xF0, 268, 0, 0, "trigger F0 enter_ramp"},
        {0xF0, 268, 0, 1, "trigger F0 enter_ramp"},
        {0xF0, 268, 1, 0, nullptr},
        {0xF1, 244, 1, 0, "trigger F1 leave_ramp"},
        {0xF1, 244, 1, 1, "trigger F1 leave_ramp"},
        {0xF2, 89, 0, 0, "trigger F2 hit_crystal_ball_hole"},
        {0xF2, 89, 0, 1, nullptr},
        {0xF2, 89, 1, 0, nullptr},
        {0xF3, 52, 0, 0, "trigger F3 hit_multiplier_target"},
        {0xF9, 286, 0, 0, "trigger F9 hit_multiplier_target"},
        {0xFB, 246, 0, 0, "trigger FB hit_bonepile_hole"},
        {0xFD, 277, 0, 0, "trigger FD hit_spellbook_hole"},
        {0xFE, 15, 0, 0, "trigger FE hit_sword_hole"},
        {0xFE, 250, 0, 0, "trigger FE one_way_gate"},
        {0xAA, 100, 0, 0, nullptr},
        {0xC6, 100, 0, 0, nullptr},
        {0xCC, 100, 0, 0, nullptr},
        {0xCF, 100, 0, 0, nullptr},
        {0xD0, 100, 0, 0, nullptr},
        {0xEF, 100, 0, 0, nullptr},
        {0xFA, 100, 0, 0, nullptr},
        {0xFC, 100, 0, 0, nullptr},
        {0xFF, 100, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << static_cast<int>(c.colour) << " level "
                     << static_cast<int>(c.level) << " tilted " << static_cast<int>(c.tilted));
        reset_record();
        init_variables(table);
        place_ball(c.x, 100, c.level);
        table.runtime.tilt.tilted = c.tilted;
        table.simulation.trigger_cooldown = 0;
        // The trace is cleared after the set-up, so its first line is the dispatched handler's.
        trace.clear();
        engine::simulation::dispatch_trigger(table, c.colour);
        if (c.fired != nullptr) {
            ASSERT_FALSE(trace.empty());
            EXPECT_EQ(trace.front(), c.fired);
        } else {
            EXPECT_TRUE(trace.empty());
            // An unhandled colour, or a handler skipped because of the level or the tilt, must not
            // start the trigger cooldown.
            EXPECT_EQ(cooldown(), 0);
        }
    }
}

using SorceryInitialRecord = SorceryTable;

TEST_F(SorceryInitialRecord, EveryPlayerStartsWithTheTablesLampsAndLadders) {
    engine::game::PlayerRecord record = initial_player_record();
    const auto& lamps = record.lamps;
    struct Range {
        int first, last;
        std::uint8_t state;
    };
    // The ranges cover lamps 1 through 82 with no gap, so every lamp between the two checked ends
    // is tested. The bumper lamps 27 to 29 and the slingshot lamps 46 and 47 start at 0.
    const Range ranges[] = {
        {1, 2, LAMP_ON},      {3, 3, LAMP_BLINK}, {4, 7, LAMP_ON},      {8, 9, LAMP_BLINK},
        {10, 11, LAMP_ON},    {12, 12, 0},        {13, 26, LAMP_ON},    {27, 29, 0},
        {30, 30, LAMP_BLINK}, {31, 33, LAMP_OFF}, {34, 34, LAMP_BLINK}, {35, 40, LAMP_ON},
        {41, 41, LAMP_BLINK}, {42, 45, LAMP_OFF}, {46, 82, 0},
    };
    EXPECT_EQ(lamps[0], 1);
    for (const Range& range : ranges) {
        for (int n = range.first; n <= range.last; ++n) {
            EXPECT_EQ(lamps[n], range.state) << "lamp " << n;
        }
    }
    EXPECT_EQ(lamps[83], 0xFF);
    const SorceryTableState& state = record.table_state_as<SorceryTableState>();
    EXPECT_EQ(state.bonus_multiplier, 1);
    EXPECT_EQ(state.crystal_ball_level, 2);
    EXPECT_EQ(state.jackpot_level, 0);
    EXPECT_EQ(state.spellbook_visits, 0);
    // The configured initial record has to match initial_player_record lamp for lamp.
    EXPECT_EQ(config.game.initial_record.lamps, lamps);
}

}  // namespace
}  // namespace sorcery_test
