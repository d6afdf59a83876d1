// The haunted table's end-of-ball content: the bonus paid at 100,000 a count and the tilt.

#include "haunt_fixture.h"

namespace haunt_test {
namespace {

using namespace tables::haunt;
using engine::game::COLOUR_LAMP_DARK;
using engine::game::COLOUR_LAMP_PULSE;

using EndOfBall = HauntTable;

TEST_F(EndOfBall, EveryBonusCountIsPaidThoughOnlyEightHaveLamps) {
    struct Case {
        std::uint32_t count;
        std::uint32_t paid;
        bool lamps_darkened;
    };
    const Case cases[] = {{0, 0, false}, {3, 300'000, true}, {12, 1'200'000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        table.game.player_record = initial_player_record();
        table.game.player_record.score = 5;
        table.game.bonus_total = 0;
        for (std::uint32_t i = 0; i < c.count; ++i) {
            add_bonus_count(table);
        }
        take_messages();
        pay_bonus(table);
        EXPECT_EQ(take_messages(), std::vector<std::string>{"TOTAL BONUS"});
        EXPECT_EQ(table.game.bonus_total, c.paid);
        EXPECT_EQ(score(), 5 + c.paid);
        for (int n = 59; n <= 66; ++n) {
            const bool counted = n - 59 < static_cast<int>(c.count);
            EXPECT_EQ(lamp(n), c.lamps_darkened ? COLOUR_LAMP_DARK
                               : counted        ? COLOUR_LAMP_PULSE
                                                : COLOUR_LAMP_DARK)
                << n;
        }
    }
}

// Kept as built: a tilt loses the extra ball but leaves the bonus lamps as they were; the
// skeleton's finish then clears the count.
TEST_F(EndOfBall, ATiltLosesTheExtraBallButKeepsTheBonusLamps) {
    table.game.shoot_again = 1;
    set_lamp(table, LAMP_EXTRA_BALL, COLOUR_LAMP_PULSE);
    add_bonus_count(table);
    add_bonus_count(table);
    clear_tilted_extra_ball(table);
    EXPECT_EQ(table.game.shoot_again, 0);
    EXPECT_EQ(lamp(53), COLOUR_LAMP_DARK);
    EXPECT_EQ(lamp(59), COLOUR_LAMP_PULSE);
    EXPECT_EQ(lamp(60), COLOUR_LAMP_PULSE);
    EXPECT_EQ(score(), 0u);
}

TEST_F(EndOfBall, EveryPlayerStartsFromTheStoredRecord) {
    const engine::game::PlayerRecord record = initial_player_record();
    const auto& lamps = record.lamps;
    EXPECT_EQ(lamps[0], 1);
    EXPECT_EQ(lamps[1], engine::game::LAMP_OFF);
    EXPECT_EQ(lamps[5], engine::game::LAMP_ON);
    EXPECT_EQ(lamps[14], engine::game::LAMP_BLINK);
    EXPECT_EQ(lamps[15], 0);
    EXPECT_EQ(lamps[51], COLOUR_LAMP_DARK);
    EXPECT_EQ(lamps[54], 0x10);
    EXPECT_EQ(lamps[58], 0x10);
    EXPECT_EQ(lamps[77], 0x10);
    EXPECT_EQ(lamps[82], COLOUR_LAMP_DARK);
    EXPECT_EQ(lamps[83], 0xFF);
    engine::game::PlayerRecord copy = record;
    const HauntTableState& state = copy.table_state_as<HauntTableState>();
    EXPECT_EQ(state.jackpot_value, 40'000'000u);
    EXPECT_EQ(state.bumper_value, 1000u);
    EXPECT_EQ(state.axe_count, 0);
}

}  // namespace
}  // namespace haunt_test
