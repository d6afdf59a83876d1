// The haunted table's end-of-ball content: the bonus paid at 100,000 a count and the tilt.

#include <algorithm>

#include "engine/game/game.h"
#include "haunt_fixture.h"

namespace haunt_test {
namespace {

using namespace tables::haunt;
using engine::game::COLOUR_LAMP_DARK;
using engine::game::COLOUR_LAMP_PULSE;

using EndOfBall = HauntTable;

// pay_bonus adds 100,000 per count, so 12 counts give 1,200,000, and it shows TOTAL BONUS even for
// none. The eight lamps 59 to 66 end dark in every case; with no count, none was lit.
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
        // A starting score of 5 shows the bonus is added to the score rather than replacing it.
        table.game.player_record.score = 5;
        table.game.bonus_total = 0;
        for (std::uint32_t i = 0; i < c.count; ++i) {
            add_bonus_count(table);
        }
        // Discards the messages so far and clears the trace, leaving only those of pay_bonus.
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

// The stored record lights lamps 0, 5 and 14 in three different ways and starts colour lamps 51
// and 82 dark. It sets the jackpot at 40,000,000 and the bumper value at 1000, the amount a bumper
// pays before it is raised.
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

namespace haunt_test {
namespace {

using namespace tables::haunt;
using engine::game::COLOUR_LAMP_DARK;
using engine::game::COLOUR_LAMP_PULSE;

// The whole end of ball: the engine's skeleton with the table's content, one player of three
// balls, the ball having scored.
class WholeEndOfBall : public HauntTable {
  protected:
    // One player on ball 1 of three, with 70,000 already scored and saved in slot 0, and the
    // shooter gate closed so that its opening at the end of ball can be seen.
    WholeEndOfBall() {
        table.runtime.launch.palette_flippers = 1;  // no flipper images in the tiny data
        table.game.balls_per_game = 3;
        table.runtime.launch.player_count = 1;
        table.game.player_record.score = 70'000;
        table.game.player_slots[0] = table.game.player_record;
        table.simulation.shooter_gate_closed = 1;
    }
    // Looks for the line anywhere in the trace, whatever its position.
    bool traced(const std::string& line) const {
        return std::find(trace.begin(), trace.end(), line) != trace.end();
    }
};

// Twelve counts pay 1,200,000 onto 70,000, giving 1,270,000, which also becomes the next ball's
// start score; the bonus total is cleared, ball 2 follows and the gate reopens.
TEST_F(WholeEndOfBall, PaysTheBonusOpensTheGateAndStartsTheNextBall) {
    for (int i = 0; i < 12; ++i) {
        add_bonus_count(table);
    }
    engine::game::end_ball(table);
    EXPECT_EQ(score(), 1'270'000u);
    EXPECT_EQ(table.game.bonus_total, 0u);
    EXPECT_EQ(table.game.ball_start_score, 1'270'000u);
    EXPECT_EQ(table.game.ball_number, 2);
    EXPECT_EQ(table.simulation.shooter_gate_closed, 0);
    EXPECT_TRUE(traced("message TOTAL BONUS"));
    EXPECT_TRUE(traced("award bonus 1200000"));
    for (int n = 59; n <= 66; ++n) {
        EXPECT_EQ(lamp(n), COLOUR_LAMP_DARK) << n;
    }
}

// With no count the total is still shown and an award of 0 traced, leaving the score at 70,000.
TEST_F(WholeEndOfBall, ABonusCountOfZeroStillShowsTheTotal) {
    engine::game::end_ball(table);
    EXPECT_EQ(score(), 70'000u);
    EXPECT_TRUE(traced("message TOTAL BONUS"));
    EXPECT_TRUE(traced("award bonus 0"));
}

// A tilt pays nothing, clears the bonus total and the pending extra ball and darkens lamp 53, so
// ball 2 follows, while the two counted bonus lamps 59 and 60 keep pulsing.
TEST_F(WholeEndOfBall, ATiltedBallPaysNoBonusLosesTheExtraBallAndKeepsTheBonusLamps) {
    add_bonus_count(table);
    add_bonus_count(table);
    table.game.shoot_again = 1;
    set_lamp(table, LAMP_EXTRA_BALL, COLOUR_LAMP_PULSE);
    table.runtime.tilt.tilted = 1;
    engine::game::end_ball(table);
    EXPECT_EQ(score(), 70'000u);
    EXPECT_EQ(table.game.bonus_total, 0u);
    EXPECT_EQ(table.game.shoot_again, 0);
    EXPECT_EQ(table.game.ball_number, 2);
    EXPECT_EQ(lamp(53), COLOUR_LAMP_DARK);
    EXPECT_EQ(lamp(59), COLOUR_LAMP_PULSE);
    EXPECT_EQ(lamp(60), COLOUR_LAMP_PULSE);
    EXPECT_FALSE(traced("message TOTAL BONUS"));
}

// The one count's 100,000 is paid first, 170,000 in all, then the same ball is played again with
// shoot_again cleared and lamp 53 dark.
TEST_F(WholeEndOfBall, AnExtraBallIsPlayedAfterTheBonus) {
    add_bonus_count(table);
    table.game.shoot_again = 1;
    set_lamp(table, LAMP_EXTRA_BALL, COLOUR_LAMP_PULSE);
    engine::game::end_ball(table);
    EXPECT_EQ(score(), 170'000u);
    EXPECT_EQ(table.game.ball_number, 1);
    EXPECT_EQ(table.game.shoot_again, 0);
    EXPECT_EQ(lamp(53), COLOUR_LAMP_DARK);
    EXPECT_TRUE(traced("message SHOOT AGAIN"));
}

// A start score equal to the score means the ball scored nothing, so ball 1 repeats, the counted
// bonus is dropped unpaid and no total is shown, yet the gate still opens.
TEST_F(WholeEndOfBall, ABallWithoutAPointIsTriedAgain) {
    table.game.ball_start_score = 70'000;
    add_bonus_count(table);
    engine::game::end_ball(table);
    EXPECT_EQ(score(), 70'000u);
    EXPECT_EQ(table.game.ball_number, 1);
    EXPECT_EQ(table.game.bonus_total, 0u);
    EXPECT_TRUE(traced("message TRY AGAIN"));
    EXPECT_FALSE(traced("message TOTAL BONUS"));
    EXPECT_EQ(table.simulation.shooter_gate_closed, 0);
}

}  // namespace
}  // namespace haunt_test
