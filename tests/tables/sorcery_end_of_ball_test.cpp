// The sorcery table's end of ball: the bonus items, the mode totals, the total steps of the
// multiplier, the tilt, the try-again rule and shoot again, inside the engine's skeleton.

#include "engine/game/game.h"
#include "sorcery_fixture.h"

namespace sorcery_test {
namespace {

using namespace tables::sorcery;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;

using SorceryBonus = SorceryTable;

TEST_F(SorceryBonus, ItemsTotalsAndOneTotalStepPerMultiplierWithTheirPauses) {
    struct Case {
        const char* name;
        std::uint16_t bonepiles, dragon_golds, crystal_balls;
        std::uint32_t fireball, lightning;
        std::uint8_t multiplier;
        std::vector<std::string> messages;
        std::uint32_t bonus;  // paid once per total step
        std::uint64_t frames;
    };
    // First case: 2 × 250,000 + 3 × 150,000 + 1 × 75,000 plus the two totals, paid once for each
    // of the 3 total steps. It takes 5 item or total messages at 120 frames, 3 steps at 40 and a
    // closing 180. With nothing to count there is only the X1 step, 40 + 180 frames. A count of
    // 120 pays 99 × 75,000 and is stored back as 99.
    const Case cases[] = {
        {"everything, multiplier 3",
         2,
         3,
         1,
         1'300'000,
         2'360'000,
         3,
         {"BONEPILES  2X 250000", "DRAGON GOLDS  3X 150000", "CRYSTALBALLS  1X  75000",
          "FIREBALL TOTAL", "LIGHTNING TOTAL", "TOTAL BONUS X3", "TOTAL BONUS X2",
          "TOTAL BONUS X1"},
         500'000 + 450'000 + 75'000 + 1'300'000 + 2'360'000,
         5 * 120 + 3 * 40 + 180},
        {"nothing to count", 0, 0, 0, 0, 0, 1, {"TOTAL BONUS X1"}, 0, 40 + 180},
        {"counts above 99 pay 99",
         0,
         0,
         120,
         0,
         0,
         5,
         {"CRYSTALBALLS 99X  75000", "TOTAL BONUS X5", "TOTAL BONUS X4", "TOTAL BONUS X3",
          "TOTAL BONUS X2", "TOTAL BONUS X1"},
         99 * 75'000,
         120 + 5 * 40 + 180},
        {"one fireball total",
         0,
         0,
         0,
         1'000'000,
         0,
         2,
         {"FIREBALL TOTAL", "TOTAL BONUS X2", "TOTAL BONUS X1"},
         1'000'000,
         120 + 2 * 40 + 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_record();
        init_variables(table);
        table.game.player_record.score = 1'234;
        table.game.bonus_total = 0;
        shared().bonepile_count = c.bonepiles;
        shared().dragon_gold_count = c.dragon_golds;
        shared().crystal_ball_count = c.crystal_balls;
        mode().mode2_total = c.fireball;
        mode().mode3_total = c.lightning;
        state().bonus_multiplier = c.multiplier;
        trace.clear();
        const std::uint64_t start = frame();
        count_bonus(table);
        EXPECT_EQ(frame() - start, c.frames);
        // The trace is saved and put back so that the sound count below reads the same lines that
        // take_messages read.
        const std::vector<std::string> lines = trace;
        EXPECT_EQ(take_messages(), c.messages);
        trace = lines;
        // One sound 1 is played for each total step, so the count equals the multiplier.
        EXPECT_EQ(take("sound 1 pan ").size(), c.multiplier);
        EXPECT_EQ(score(), 1'234 + c.bonus * c.multiplier);
        // count_bonus leaves bonus_total and both mode totals at zero once they are paid.
        EXPECT_EQ(table.game.bonus_total, 0u);
        EXPECT_EQ(mode().mode2_total, 0u);
        EXPECT_EQ(mode().mode3_total, 0u);
        if (c.crystal_balls > 99) {
            EXPECT_EQ(shared().crystal_ball_count, 99);
        }
    }
}

// The whole end of ball: the engine's skeleton with the table's content, one player of three
// balls, the ball having scored.
class SorceryWholeEndOfBall : public SorceryTable {
  protected:
    SorceryWholeEndOfBall() {
        table.runtime.launch.palette_flippers = 1;  // no flipper images in the tiny data
        table.game.balls_per_game = 3;
        table.runtime.launch.player_count = 1;
        table.game.player_record.score = 70'000;
        // Slot 0 gets a copy of the record after its score is set, so the player's slot also holds
        // 70,000.
        table.game.player_slots[0] = table.game.player_record;
    }
};

TEST_F(SorceryWholeEndOfBall, ACountedBallPaysTheBonusClearsTheCountersAndTheRampCount) {
    shared().dragon_gold_count = 2;
    shared().bonepile_count = 1;
    shared().crystal_ball_count = 4;
    shared().ramp_count = 6;
    engine::game::end_ball(table);
    // 2 dragon golds at 150,000, 1 bonepile at 250,000 and 4 crystal balls at 75,000 add 850,000
    // to 70,000. The ball then moves on to ball 2 and the new score becomes its start score.
    EXPECT_EQ(score(), 70'000u + 300'000 + 250'000 + 300'000);
    EXPECT_EQ(take("sound 7 pan ").size(), 1u);
    EXPECT_EQ(shared().ramp_count, 0);
    EXPECT_EQ(shared().dragon_gold_count, 0);
    EXPECT_EQ(shared().bonepile_count, 0);
    EXPECT_EQ(shared().crystal_ball_count, 0);
    EXPECT_EQ(table.game.ball_number, 2);
    EXPECT_EQ(table.game.ball_start_score, score());
}

// Kept as built: a ball tried again skips the step that clears the ramp count.
TEST_F(SorceryWholeEndOfBall, ABallWithoutAPointIsTriedAgainAndKeepsItsRampCount) {
    // A start score equal to the score means the ball made no points. The ball is tried again: it
    // stays ball 1, shows TRY AGAIN! and keeps its ramp count of 4.
    table.game.ball_start_score = 70'000;
    shared().ramp_count = 4;
    shared().dragon_gold_count = 0;
    engine::game::end_ball(table);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"TRY AGAIN!"});
    EXPECT_EQ(shared().ramp_count, 4);
    EXPECT_EQ(table.game.ball_number, 1);
    // A second scoreless end of the same ball plays no sound 7.
    table.game.ball_start_score = 70'000;
    engine::game::end_ball(table);
    EXPECT_TRUE(take("sound 7 pan").empty());
}

TEST_F(SorceryWholeEndOfBall, ATiltedBallLosesItsModeTotalsAndItsExtraBallButNotItsCounters) {
    mode().mode2_total = 1'500'000;
    mode().mode3_total = 2'180'000;
    shared().dragon_gold_count = 3;
    table.game.shoot_again = 1;
    set_lamp(table, LAMP_SHOOT_AGAIN, LAMP_BLINK);
    table.runtime.tilt.tilted = 1;
    // A tilted ball adds no bonus to 70,000, loses both mode totals and its shoot again with its
    // lamp, still has its dragon gold count cleared to 0, moves on to ball 2 and shows no message
    // containing BONUS.
    engine::game::end_ball(table);
    EXPECT_EQ(score(), 70'000u);
    EXPECT_EQ(mode().mode2_total, 0u);
    EXPECT_EQ(mode().mode3_total, 0u);
    EXPECT_EQ(table.game.shoot_again, 0);
    EXPECT_EQ(lamp(LAMP_SHOOT_AGAIN), LAMP_OFF);
    EXPECT_EQ(shared().dragon_gold_count, 0);
    EXPECT_EQ(table.game.ball_number, 2);
    for (const std::string& message : take_messages()) {
        EXPECT_EQ(message.find("BONUS"), std::string::npos) << message;
    }
}

TEST_F(SorceryWholeEndOfBall, AnExtraBallIsPlayedAfterTheBonusWithItsMessageAndPause) {
    table.game.shoot_again = 1;
    set_lamp(table, LAMP_SHOOT_AGAIN, LAMP_BLINK);
    // With shoot again set, the bonus is counted first and SHOOT AGAIN is the last message. The
    // ball number stays 1 and the flag and lamp are cleared.
    engine::game::end_ball(table);
    const std::vector<std::string> messages = take_messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "SHOOT AGAIN");
    EXPECT_EQ(table.game.ball_number, 1);
    EXPECT_EQ(table.game.shoot_again, 0);
    EXPECT_EQ(lamp(LAMP_SHOOT_AGAIN), LAMP_OFF);

    const std::uint64_t start = frame();
    show_shoot_again(table);
    // show_shoot_again on its own lasts exactly 40 frames.
    EXPECT_EQ(frame() - start, 40u);
}

}  // namespace
}  // namespace sorcery_test
