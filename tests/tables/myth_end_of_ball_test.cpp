// The Greek-myth table's end of ball, run through the engine's skeleton: the bonus items and
// total steps with their pauses, try again, tilt, shoot again, the kickbacks re-armed for the
// player who plays next; and the record every player starts from.

#include "engine/game/game.h"
#include "myth_fixture.h"

namespace myth_test {
namespace {

using namespace tables::myth;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;

// Runs engine::game::end_ball on the myth table and reads its trace, where each line carries the
// PC frame it was written in. From that trace it checks the bonus item lines, the total steps and
// the frame gaps between them, plus the score, ball number and stored player records afterwards.
// The constructor sets up one player with three balls, a 70,000 score, disarmed kickbacks and
// blinking sword and jackpot lamps, and copies that record into both player slots, so any change
// end_ball makes shows against a known start. Helper methods pick out the message lines with their
// frames, count exact trace lines, and check the state prepared for the next ball.
class MythEndOfBall : public MythTable {
  protected:
    MythEndOfBall() {
        table.runtime.launch.palette_flippers = 1;  // no flipper images in the tiny data
        table.runtime.launch.sound_fx_on = 1;
        table.game.balls_per_game = 3;
        table.runtime.launch.player_count = 1;
        // A non-zero start score. The try-again test sets ball_start_score to this same value so
        // that the ball counts as having scored nothing.
        table.game.player_record.score = 70'000;
        state().kickback_armed_left = 0;
        state().kickback_armed_right = 0;
        set_lamp(table, LAMP_LEFT_KICKBACK_ARMED, LAMP_OFF);
        set_lamp(table, LAMP_RIGHT_KICKBACK_ARMED, LAMP_OFF);
        set_lamp(table, LAMP_SWORD, LAMP_BLINK);
        set_lamp(table, LAMP_JACKPOT, LAMP_BLINK);
        shared().jackpot_lit = 1;
        // Both saved slots start equal, so after end_ball switches player, any difference in a
        // slot is what end_ball stored there.
        table.game.player_slots[0] = table.game.player_record;
        table.game.player_slots[1] = table.game.player_record;
    }

    // Sets the five bonus item counters that end_ball turns into its item lines.
    void set_counters(std::uint16_t swords, std::uint16_t minotaurs, std::uint16_t ships,
                      std::uint16_t pegasus, std::uint16_t symbols) {
        shared().bonus_sword_holes = swords;
        shared().bonus_minotaur_holes = minotaurs;
        shared().bonus_ship_ramps = ships;
        shared().bonus_pegasus_ramps = pegasus;
        shared().bonus_symbol_holes = symbols;
    }

    // The rule messages of the end of ball with the stand-in PC's frame of each.
    std::vector<std::pair<std::string, std::uint64_t>> timed_messages() const {
        std::vector<std::pair<std::string, std::uint64_t>> messages;
        for (std::size_t i = 0; i < trace.size(); ++i) {
            // Only lines starting with "message " are kept, each paired with the frame at the same
            // index, so the differences between frames measure the pauses between messages.
            if (trace[i].rfind("message ", 0) == 0) {
                messages.emplace_back(trace[i], trace_pc_frames[i]);
            }
        }
        return messages;
    }
    // Counts exact whole-line matches, so a step that is repeated once per multiplier shows a
    // count above one.
    int count(const std::string& line) const {
        return static_cast<int>(std::count(trace.begin(), trace.end(), line));
    }

    // The state end_ball leaves for whoever plays next: both kickbacks armed with blinking lamps,
    // and every bonus counter, the jackpot flag and the bonus total back at 0.
    void expect_next_ball_prepared() {
        EXPECT_EQ(state().kickback_armed_left, 1);
        EXPECT_EQ(state().kickback_armed_right, 1);
        EXPECT_EQ(lamp(LAMP_LEFT_KICKBACK_ARMED), LAMP_BLINK);
        EXPECT_EQ(lamp(LAMP_RIGHT_KICKBACK_ARMED), LAMP_BLINK);
        EXPECT_EQ(shared().bonus_sword_holes, 0);
        EXPECT_EQ(shared().bonus_minotaur_holes, 0);
        EXPECT_EQ(shared().bonus_ship_ramps, 0);
        EXPECT_EQ(shared().bonus_pegasus_ramps, 0);
        EXPECT_EQ(shared().bonus_symbol_holes, 0);
        EXPECT_EQ(shared().jackpot_lit, 0);
        EXPECT_EQ(table.game.bonus_total, 0u);
    }
};

TEST_F(MythEndOfBall, TheItemLinesAndEveryMultiplierStepPayTheBonusWithTheirPauses) {
    // The 120 symbol holes are shown and paid as 99. The pegasus count of 0 writes no line, so
    // four item lines precede the three total steps of multiplier 3.
    set_counters(2, 1, 3, 0, 120);
    state().bonus_multiplier = 3;
    engine::game::end_ball(table);

    const auto messages = timed_messages();
    const Lines expected = {
        "message SWORDS HOLES  2X 50,000 [FONT5 effect 1 at 7080]",
        "message MINOTAUR HOLES  1X 100,000 [FONT5 effect 1 at 7080]",
        "message SHIP RAMPS  3X 200,000 [FONT5 effect 1 at 7080]",
        "message SYMBOL HOLES 99X 150,000 [FONT5 effect 1 at 7080]",
        "message TOTAL BONUS [FONT8 effect 1 at 7080]",
        "message TOTAL BONUS [FONT8 effect 1 at 7080]",
        "message TOTAL BONUS [FONT8 effect 1 at 7080]",
    };
    ASSERT_EQ(messages.size(), expected.size());
    // Item lines are 120 frames apart and the total steps 50 frames apart.
    const std::uint64_t gaps[] = {120, 120, 120, 120, 50, 50};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(messages[i].first, expected[i]) << i;
        if (i > 0) {
            EXPECT_EQ(messages[i].second - messages[i - 1].second, gaps[i - 1]) << i;
        }
    }
    // 80 frames more after the last step's 50, before the skeleton goes on.
    const auto bonus_done = std::find(trace.begin(), trace.end(), "bonus score 47020000");
    ASSERT_NE(bonus_done, trace.end());
    EXPECT_EQ(trace_pc_frames[static_cast<std::size_t>(bonus_done - trace.begin())] -
                  messages.back().second,
              130u);

    // 2 x 50,000 + 100,000 + 3 x 200,000 + 99 x 150,000, three times.
    EXPECT_EQ(count("bonus total 15650000"), 3);
    EXPECT_EQ(count("sound 1 pan F0"), 3);  // played at once, panned by ball slot 0
    EXPECT_EQ(score(), 70'000u + 3 * 15'650'000u);
    // end_ball makes the new score the start of the next ball. An equal start and current score is
    // what sends a ball to try again.
    EXPECT_EQ(table.game.ball_start_score, score());
    // No extra ball was set, so the ball number moves from 1 to 2.
    EXPECT_EQ(table.game.ball_number, 2);
    EXPECT_EQ(lamp(LAMP_SWORD), LAMP_OFF);
    EXPECT_EQ(lamp(LAMP_JACKPOT), LAMP_OFF);
    expect_next_ball_prepared();
}

TEST_F(MythEndOfBall, WithEveryCounterAtZeroTheTotalStepsShowABonusOfZero) {
    state().bonus_multiplier = 2;
    engine::game::end_ball(table);
    // Multiplier 2 still runs two total steps of 0, even though no item line is written.
    EXPECT_EQ(count("message TOTAL BONUS [FONT8 effect 1 at 7080]"), 2);
    EXPECT_EQ(count("bonus total 0"), 2);
    EXPECT_EQ(score(), 70'000u);
    EXPECT_EQ(table.game.ball_number, 2);
}

TEST_F(MythEndOfBall, ABallWithoutAPointIsTriedAgainAndStillRearmsTheKickbacks) {
    // Equal to the current score, so the ball counts as scoreless. It is tried again with the same
    // ball number and pays no bonus, although every counter is 1.
    table.game.ball_start_score = 70'000;
    set_counters(1, 1, 1, 1, 1);
    engine::game::end_ball(table);
    EXPECT_EQ(timed_messages().front().first, "message TRY AGAIN [FONT8 effect 8 at 9600]");
    EXPECT_FALSE(traced("message TOTAL BONUS [FONT8 effect 1 at 7080]"));
    EXPECT_EQ(score(), 70'000u);
    EXPECT_EQ(table.game.ball_number, 1);
    EXPECT_EQ(lamp(LAMP_SWORD), LAMP_OFF);
    // The counters are cleared even though they were never paid.
    expect_next_ball_prepared();
}

TEST_F(MythEndOfBall, ATiltedBallLosesItsExtraBallAndPaysNoBonus) {
    set_counters(3, 0, 0, 0, 0);
    table.game.shoot_again = 1;
    set_lamp(table, LAMP_EXTRA_BALL, LAMP_ON);
    // The tilt suppresses every message, the bonus and the extra ball, yet the ball number still
    // advances and the next ball is still prepared.
    table.runtime.tilt.tilted = 1;
    engine::game::end_ball(table);
    EXPECT_EQ(timed_messages().size(), 0u);
    EXPECT_EQ(score(), 70'000u);
    EXPECT_EQ(table.game.shoot_again, 0);
    EXPECT_EQ(lamp(LAMP_EXTRA_BALL), LAMP_OFF);
    EXPECT_EQ(table.game.ball_number, 2);
    expect_next_ball_prepared();
}

// A tilt after the Minotaur hole has locked ball 1 lets the held ball roll out and end. The
// hole's next ball, here the next player's, finishes the count and is ejected as usual: it is not
// locked, and that player's lit lock 1 stays lit with its lamp blinking.
TEST_F(MythEndOfBall, ATiltInsideTheMinotaurLockLeavesTheHolesNextBallAlone) {
    constexpr std::uint16_t HOLE_X = 60;
    constexpr std::uint16_t HOLE_Y = 62;
    table.runtime.launch.player_count = 2;
    state().lock1_lit = 1;
    set_lamp(table, LAMP_LOCK_1_LIT, LAMP_BLINK);
    table.game.player_slots[1] = table.game.player_record;
    table.simulation.ball_slots.active = {1, 0, 0, 0, 0};
    // Ten frames with ball 1 alone lock it, and the tilt then ends the ball while the hole's hold
    // counter is still running.
    run_frames_on_mark(MINOTAUR_OR_LOCK, HOLE_X, HOLE_Y, 10);
    ASSERT_EQ(state().balls_locked, BALL_1_LOCKED);
    ASSERT_EQ(take_messages(), Lines{"message BALL 1 LOCKED [FONT8 effect 1 at 6400]"});

    table.runtime.tilt.tilted = 1;
    engine::game::end_ball(table);
    ASSERT_EQ(table.game.current_player, 2);
    engine::game::PlayerRecord first = table.game.player_slots[0];
    EXPECT_EQ(first.table_state_as<MythTableState>().balls_locked, BALL_1_LOCKED);
    // The first player's stored record keeps BALL_1_LOCKED but has lock 1 unlit and its lamp off.
    EXPECT_EQ(first.table_state_as<MythTableState>().lock1_lit, 0);
    EXPECT_EQ(first.lamps[LAMP_LOCK_1_LIT], LAMP_OFF);

    // Cleared so the second player's ball is dispatched on the first frame.
    table.simulation.trigger_cooldown = 0;
    // 41 is what is left of the hold: it stood at 50 on the capture frame and dropped by one in
    // each of the nine frames after it. The ball finishes that count rather than starting a new
    // capture.
    EXPECT_EQ(run_frames_on_mark(MINOTAUR_OR_LOCK, HOLE_X, HOLE_Y, 100), 41);
    EXPECT_EQ(ball().pos_x, MINOTAUR_HOLE_EXIT.pos_x);
    EXPECT_EQ(ball().pos_y, MINOTAUR_HOLE_EXIT.pos_y);
    EXPECT_EQ(ball().vel_x, MINOTAUR_HOLE_EXIT.vel_x);
    EXPECT_EQ(ball().vel_y, MINOTAUR_HOLE_EXIT.vel_y);
    // The second player's slot was copied after lock 1 was lit. Because this ball is ejected
    // rather than locked, the lock stays lit and balls_locked stays 0.
    EXPECT_EQ(state().lock1_lit, 1);
    EXPECT_EQ(lamp(LAMP_LOCK_1_LIT), LAMP_BLINK);
    EXPECT_EQ(state().balls_locked, 0);
    EXPECT_EQ(take_messages(), Lines{});
}

TEST_F(MythEndOfBall, AnExtraBallShowsShootAgainWithoutAPause) {
    set_counters(1, 0, 0, 0, 0);
    table.game.shoot_again = 1;
    set_lamp(table, LAMP_EXTRA_BALL, LAMP_ON);
    engine::game::end_ball(table);
    const auto messages = timed_messages();
    ASSERT_EQ(messages.back().first, "message SHOOT AGAIN [FONT8 effect 1 at 7080]");
    // Only the finish's two frames follow the message.
    EXPECT_EQ(pc.frame_number() - messages.back().second, 2u);
    // 120,000 is the 70,000 start plus one sword hole at 50,000 under multiplier 1.
    EXPECT_EQ(score(), 120'000u);
    EXPECT_EQ(table.game.ball_number, 1);
    EXPECT_EQ(table.game.shoot_again, 0);
    EXPECT_EQ(lamp(LAMP_EXTRA_BALL), LAMP_OFF);
    expect_next_ball_prepared();
}

TEST_F(MythEndOfBall, TheNextPlayerIsTheOneWhoseKickbacksAreRearmed) {
    table.runtime.launch.player_count = 2;
    engine::game::end_ball(table);
    EXPECT_EQ(table.game.current_player, 2);
    expect_next_ball_prepared();
    // The player who has just played keeps disarmed kickbacks and gets the lamps of the opening.
    const auto& first = table.game.player_slots[0];
    engine::game::PlayerRecord saved = first;
    EXPECT_EQ(saved.table_state_as<MythTableState>().kickback_armed_left, 0);
    // Sword and jackpot were blinking when the ball ended; the stored record of the player who
    // played has them off.
    EXPECT_EQ(first.lamps[LAMP_SWORD], LAMP_OFF);
    EXPECT_EQ(first.lamps[LAMP_JACKPOT], LAMP_OFF);
}

TEST_F(MythEndOfBall, EveryPlayerStartsFromTheStoredRecord) {
    engine::game::PlayerRecord record = initial_player_record();
    const auto& lamps = record.lamps;
    const std::uint8_t none = 0;
    struct Row {
        int first, last;
        std::uint8_t state;
    };
    // The rows cover indexes 0 to 84. Index 0 holds a shuffle position of 1, not a lamp state, and
    // the rows marked none hold 0.
    const Row rows[] = {
        {0, 0, 1},  // shuffle position
        {1, 1, none},   {2, 9, LAMP_OFF},   {10, 11, none},       {12, 15, LAMP_OFF},
        {16, 20, none}, {21, 23, LAMP_OFF}, {24, 24, LAMP_BLINK}, {25, 36, LAMP_OFF},
        {37, 50, none}, {51, 51, 0xFF},     {52, 83, none},       {84, 84, 0xFF},
    };
    for (const Row& row : rows) {
        for (int n = row.first; n <= row.last; ++n) {
            EXPECT_EQ(lamps[n], row.state) << n;
        }
    }
    const MythTableState& initial = record.table_state_as<MythTableState>();
    EXPECT_EQ(initial.kickback_armed_left, 1);
    EXPECT_EQ(initial.kickback_armed_right, 1);
    // The fresh value is 400,000, while the holes test sees a first payout of 500,000 and then
    // 600,000.
    EXPECT_EQ(initial.minotaur_hole_value, 400'000u);
    EXPECT_EQ(initial.bonus_multiplier, 1);
    // 20 is the value the symbol hole's lock-lane branch raises by 10 when lock 2 is not lit.
    EXPECT_EQ(initial.next_mode_seconds, 20);
    EXPECT_EQ(initial.quest_stage, 0);
    EXPECT_EQ(record.score, 0u);
}

}  // namespace
}  // namespace myth_test
