// The billiards table's end of ball (the engine's skeleton with the table's content, timed by
// the frames it waits), its initial record and its engine places.

#include "billiards_fixture.h"
#include "engine/game/game.h"
#include "engine/simulation/simulation.h"

namespace billiards_test {
namespace {

using namespace tables::billiards;
using engine::game::COLOUR_LAMP_DARK;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;

class BilliardsEndOfBall : public BilliardsTable {
  protected:
    // Three balls, two players and 70,000 points for player 1; the gate is opened and applied so
    // each end of ball can be seen to close it.
    BilliardsEndOfBall() {
        table.runtime.launch.palette_flippers = 1;  // no flipper images in the tiny data
        table.game.balls_per_game = 3;
        table.runtime.launch.player_count = 2;
        table.game.player_record.score = 70'000;
        table.simulation.outlane_gate_open = 1;
        engine::simulation::set_outlane_gate(table);
    }
    void count_up(int advances) {
        for (int i = 0; i < advances; ++i) {
            advance_bonus_count(table);
        }
    }
    // Runs the end of ball and returns the frames it took; `at` gives a trace line's frame
    // counted from its start.
    std::int64_t run_end_ball() {
        // The frame counter at the start is kept so at() can give trace frames relative to it.
        start_frame = static_cast<std::int64_t>(pc.frame_number());
        engine::game::end_ball(table);
        return static_cast<std::int64_t>(pc.frame_number()) - start_frame;
    }
    std::int64_t at(const std::string& line) const {
        const std::int64_t frame = frame_of(line);
        // -1 when the line was never traced.
        return frame < 0 ? -1 : frame - start_frame;
    }
    std::int64_t start_frame = 0;
};

TEST_F(BilliardsEndOfBall, TheBonusIsTheCountTimesTheMultiplierShownOnceThenTheNextPlayer) {
    struct Case {
        std::uint32_t bonus_total;  // as the ball left it
        std::uint16_t multiplier;
        std::uint32_t paid;
    };
    // Paid is count × multiplier × 1000: 4 × 3 gives 12,000 and 9 × 5 gives 45,000; a count of
    // 0x1'0002 pays 2,000, as a count of 2 with multiplier 1 would.
    const Case cases[] = {{4, 3, 12'000}, {9, 5, 45'000}, {0, 4, 0}, {0x1'0002, 1, 2'000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonus_total);
        table.game.player_record = initial_player_record();
        table.game.player_record.score = 70'000;
        table.game.current_player = 1;
        table.game.ball_number = 1;
        trace.clear();
        state().bonus_multiplier = c.multiplier;
        // The lamps are counted up to the low 16 bits, then the total is overwritten with its full
        // value.
        count_up(static_cast<int>(c.bonus_total & 0xFFFF));
        table.game.bonus_total = c.bonus_total;
        EXPECT_EQ(run_end_ball(), 170);
        // 8 frames after the opening, the two rest frames, then the message; 120 frames later
        // the status line and 40 more before the next player.
        EXPECT_EQ(at("message TOTAL BONUS"), 10);
        EXPECT_EQ(at("award bonus " + std::to_string(c.paid)), 10);
        EXPECT_EQ(at("next player 2 ball 1"), 170);
        EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                                [](const TraceLine& l) { return l.text == "message TOTAL BONUS"; }),
                  1);
        // player_slots[0] is player 1's saved record: the bonus is added to its score and its
        // count lamps 30 to 38 are cleared.
        const auto& played = table.game.player_slots[0];
        EXPECT_EQ(played.score, 70'000 + c.paid);
        for (int n = 30; n <= 38; ++n) {
            EXPECT_EQ(played.lamps[n], LAMP_OFF) << n;
        }
        EXPECT_EQ(table.game.bonus_total, 0u);
        // The ball ended normally, so play passes to player 2 on ball 1.
        EXPECT_EQ(table.game.current_player, 2);
    }
}

TEST_F(BilliardsEndOfBall, EveryEndOfBallRaisesTheBumperValueUpTo400AndClosesTheGate) {
    struct Case {
        std::uint32_t before, after;
        int lamp_lit;
    };
    // Each end of ball adds 100, up to 400, and lights the next of lamps 6, 7 and 8; at 400 the
    // value stays, and lamp 8, turned off for the case, stays off.
    const Case cases[] = {{100, 200, 6}, {200, 300, 7}, {300, 400, 8}, {400, 400, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        table.game.current_player = 1;
        table.game.ball_number = 1;
        state().bumper_value = c.before;
        set_lamp(table, c.lamp_lit, LAMP_OFF);
        table.simulation.outlane_gate_open = 1;
        // The ball at 300 is tilted, showing that the raise happens on a tilted ball too.
        table.runtime.tilt.tilted = c.before == 300 ? 1 : 0;
        run_end_ball();
        const auto& played = table.game.player_slots[0];
        engine::game::PlayerRecord saved = played;
        const BilliardsTableState& s = saved.table_state_as<BilliardsTableState>();
        EXPECT_EQ(s.bumper_value, c.after);
        EXPECT_EQ(played.lamps[c.lamp_lit], c.before == 400 ? LAMP_OFF : LAMP_ON);
        EXPECT_EQ(table.simulation.outlane_gate_open, 0);
        EXPECT_EQ(played.lamps[43], LAMP_OFF);
        // The saved record becomes the live one, so the next case starts where this one left off.
        table.game.player_record = played;
    }
}

TEST_F(BilliardsEndOfBall, ATiltedBallIsNotPaidKeepsItsCountLampsAndLosesItsExtraBall) {
    count_up(11);  // nine counts and shoot again lit
    ASSERT_EQ(table.game.shoot_again, 1);
    table.runtime.tilt.tilted = 1;
    // A tilted ball takes 50 frames: the tilt line at frame 10, then the next player at 50, with
    // no bonus message.
    EXPECT_EQ(run_end_ball(), 50);
    EXPECT_EQ(at("tilt"), 10);
    EXPECT_FALSE(traced("message TOTAL BONUS"));
    EXPECT_EQ(at("next player 2 ball 1"), 50);
    const auto& played = table.game.player_slots[0];
    EXPECT_EQ(played.score, 70'000u);
    EXPECT_EQ(played.lamps[29], LAMP_OFF);
    for (int n = 30; n <= 38; ++n) {
        // The count lamps stay on in the saved record; only shoot again, lamp 29, is cleared.
        EXPECT_EQ(played.lamps[n], LAMP_ON) << n;
    }
    EXPECT_EQ(table.game.bonus_total, 0u);
    EXPECT_EQ(table.game.shoot_again, 0);
    EXPECT_EQ(table.runtime.tilt.tilted, 0);
}

TEST_F(BilliardsEndOfBall, AShootAgainKeepsThePlayerAfterTheBonusAnd40Frames) {
    // Ten advances: nine counts and shoot again, which blinks lamp 29.
    count_up(10);
    EXPECT_EQ(lamp(29), LAMP_BLINK);
    state().bumper_value = 200;
    EXPECT_EQ(run_end_ball(), 170);
    EXPECT_EQ(at("message TOTAL BONUS"), 10);
    // The shoot-again line comes at 130, 40 frames before the end of ball returns.
    EXPECT_EQ(at("shoot again"), 130);
    // 79,000 is 70,000 plus 9 counts at 1000 each, with the multiplier at 1.
    EXPECT_EQ(score(), 79'000u);
    EXPECT_EQ(lamp(29), LAMP_OFF);
    EXPECT_EQ(table.game.current_player, 1);
    EXPECT_EQ(table.game.ball_number, 1);
    EXPECT_EQ(state().bumper_value, 300u);  // raised after a shoot again too
}

TEST_F(BilliardsEndOfBall, EveryPlayerStartsFromTheStoredRecord) {
    const engine::game::PlayerRecord record = initial_player_record();
    const auto& lamps = record.lamps;
    EXPECT_EQ(record.score, 0u);
    EXPECT_EQ(lamps[0], 1);
    for (int n = 1; n <= 45; ++n) {
        // Lamp 5 is on, one below the lamps 6, 7 and 8 lit at bumper values 200, 300 and 400; lamp
        // 43, which follows the gate, holds 0 rather than LAMP_OFF.
        EXPECT_EQ(lamps[n], n == 5 ? LAMP_ON : n == 43 ? 0 : LAMP_OFF) << n;
    }
    for (int n = 46; n <= 50; ++n) {
        EXPECT_EQ(lamps[n], 0) << n;
    }
    for (int n = 51; n <= 57; ++n) {
        EXPECT_EQ(lamps[n], COLOUR_LAMP_DARK) << n;
    }
    for (int n = 58; n <= 82; ++n) {
        EXPECT_EQ(lamps[n], 0) << n;
    }
    EXPECT_EQ(lamps[83], 0xFF);
    engine::game::PlayerRecord copy = record;
    const BilliardsTableState& s = copy.table_state_as<BilliardsTableState>();
    EXPECT_EQ(s.bonus_multiplier, 1);
    EXPECT_EQ(s.bumper_value, 100u);
    EXPECT_EQ(s.top_lane_state, (std::array<std::uint8_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(s.max_lane_state, (std::array<std::uint8_t, 3>{1, 1, 1}));
    EXPECT_EQ(s.lit_ball_count, 0);
}

TEST_F(BilliardsEndOfBall, TheRulesSitAtTheirEnginePlaces) {
    const engine::TableHooks& hooks = config.hooks;
    struct Row {
        std::uint8_t colour;
        engine::TriggerHandler handler;
    };
    // Each run is checked at both ends: 0xBF below the seven-bank, 0xCD and 0xEF ignored, and 0xFF
    // the last colour. 0xD1, a colour the bumper hook takes, is ignored by the trigger table.
    const Row rows[] = {
        {0xBF, engine::simulation::ignore_trigger},
        {0xC0, hit_bank7_target},
        {0xC6, hit_bank7_target},
        {0xC7, hit_bank4_target},
        {0xCA, hit_bank4_target},
        {0xCB, hit_bank2_target},
        {0xCC, hit_bank2_target},
        {0xCD, engine::simulation::ignore_trigger},
        {0xD1, engine::simulation::ignore_trigger},
        {0xEF, engine::simulation::ignore_trigger},
        {0xF0, roll_top_lane},
        {0xF3, roll_top_lane},
        {0xF4, roll_max_lane},
        {0xF6, roll_max_lane},
        {0xF7, collect_award_c},
        {0xF8, collect_award_b},
        {0xF9, collect_award_f},
        {0xFA, collect_award_e},
        {0xFB, collect_award_d},
        {0xFC, score_outlane},
        {0xFD, hold_kickout_ball},
        {0xFE, deflect_one_way},
        {0xFF, engine::simulation::ignore_trigger},
    };
    for (const Row& row : rows) {
        // The table starts at colour 0xAA, so each row is looked up at its colour minus 0xAA.
        EXPECT_EQ(hooks.trigger_handlers[row.colour - 0xAA], row.handler)
            << static_cast<int>(row.colour);
    }
    // The start-up step closes the gate whatever the collision picture held.
    table.simulation.outlane_gate_open = 1;
    hooks.before_first_pass(table);
    EXPECT_EQ(table.simulation.outlane_gate_open, 0);
    EXPECT_EQ(lamp(43), LAMP_OFF);
    EXPECT_EQ(hooks.pass_start, &rotate_lit_award);
    EXPECT_EQ(hooks.rotate_lanes, &rotate_lanes);
    EXPECT_EQ(hooks.mode_expiry, nullptr);  // no rule starts a timed mode
}

}  // namespace
}  // namespace billiards_test
