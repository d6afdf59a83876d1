// The space table's end of ball in the engine's skeleton: the bonus of six counters times the
// multiplier with its pause, the tilt, the shoot again, the try again and the demo; and the
// record every player starts from.

#include <algorithm>

#include "engine/game/game.h"
#include "space_fixture.h"

namespace space_test {
namespace {

using namespace tables::space;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;

// One player of three balls; the ball has scored and left the shooter lane.
class SpaceEndOfBall : public SpaceTable {
  protected:
    SpaceEndOfBall() {
        table.runtime.launch.palette_flippers = 1;  // no flipper images in the tiny data
        table.game.balls_per_game = 3;
        table.runtime.launch.player_count = 1;
        table.game.player_record.score = 70'000;
        table.game.player_slots[0] = table.game.player_record;
        table.simulation.shooter_gate_closed = 1;
        set_lamp(table, LAMP_SHOOTER_GATE, LAMP_OFF);
    }
    // The frame of the first trace line equal to `line`, or -1.
    std::int64_t frame_of(const std::string& line) const {
        const auto it = std::find(trace.begin(), trace.end(), line);
        return it == trace.end() ? -1 : static_cast<std::int64_t>(trace_frames[it - trace.begin()]);
    }
    bool traced(const std::string& line) const { return frame_of(line) >= 0; }
    void set_counters(std::uint16_t visits, std::uint16_t launches, std::uint16_t lanes,
                      std::uint16_t asteroids, std::uint16_t worms, std::uint16_t fleets) {
        counters().station_visits = visits;
        counters().launch_count = launches;
        counters().satellite_lane_count = lanes;
        counters().asteroid_count = asteroids;
        counters().worm_count = worms;
        counters().fleet_count = fleets;
    }
};

TEST_F(SpaceEndOfBall, TheBonusIsShownOnceAndPaidTimesTheMultiplierThenTheNextBallStarts) {
    struct Case {
        std::uint16_t multiplier;
        std::array<std::uint16_t, 6> counts;  // visits, launches, lanes, asteroids, worms, fleets
        std::uint32_t bonus;
    };
    const Case cases[] = {
        {1, {0, 0, 0, 0, 0, 0}, 0},
        {3, {2, 1, 1, 2, 3, 1}, 1'330'000},
        {5, {1, 0, 0, 0, 0, 0}, 250'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        reset();
        table.game.ball_number = 1;
        table.game.player_record.score = 70'000;
        table.game.ball_start_score = 0;
        table.simulation.shooter_gate_closed = 1;
        state().bonus_multiplier = c.multiplier;
        set_counters(c.counts[0], c.counts[1], c.counts[2], c.counts[3], c.counts[4], c.counts[5]);
        engine::game::end_ball(table);
        // The digit takes the place of the text's last character, a blank.
        const std::string message = "message TOTAL BONUS X" + std::to_string(c.multiplier);
        ASSERT_TRUE(traced(message));
        EXPECT_TRUE(
            traced("award bonus " + std::to_string(c.bonus) + " x" + std::to_string(c.multiplier)));
        // The number shown is the bonus before the multiplier.
        const std::string number(table.game.number_text.begin(),
                                 table.game.number_text.begin() + 11);
        EXPECT_EQ(number.substr(number.find_first_not_of(' ')), std::to_string(c.bonus));
        // The score after the bonus is shown, then 180 frames pass before the next player.
        const std::uint32_t paid = 70'000 + c.bonus * c.multiplier;
        EXPECT_EQ(frame_of("bonus score " + std::to_string(paid)) - frame_of(message), 180);
        EXPECT_EQ(table.game.ball_number, 2);
        EXPECT_EQ(table.game.ball_start_score, paid);
        // The per-ball counters are cleared; the game's station visits stay.
        EXPECT_EQ(counters().station_visits, c.counts[0]);
        EXPECT_EQ(counters().launch_count, 0);
        EXPECT_EQ(counters().satellite_lane_count, 0);
        EXPECT_EQ(counters().asteroid_count, 0);
        EXPECT_EQ(counters().worm_count, 0);
        EXPECT_EQ(counters().fleet_count, 0);
        EXPECT_EQ(table.simulation.shooter_gate_closed, 0);
        EXPECT_EQ(lamp(LAMP_SHOOTER_GATE), LAMP_ON);
    }
}

// Kept as built: station visits count for the whole game, so every later ball of every player
// is paid 250,000 for each of them.
TEST_F(SpaceEndOfBall, StationVisitsArePaidToEveryLaterBall) {
    table.runtime.launch.player_count = 2;
    counters().station_visits = 2;
    engine::game::end_ball(table);
    EXPECT_EQ(score(), 0u);  // player 2's record is live now
    EXPECT_EQ(table.game.player_slots[0].score, 570'000u);
    table.game.player_record.score = 10;
    engine::game::end_ball(table);
    EXPECT_EQ(table.game.player_slots[1].score, 500'010u);
}

TEST_F(SpaceEndOfBall, ATiltedBallPaysNoBonusAndLosesTheExtraBall) {
    set_counters(3, 1, 1, 1, 1, 1);
    table.game.bonus_total = 99;
    table.game.shoot_again = 1;
    set_lamp(table, LAMP_SHOOT_AGAIN, LAMP_BLINK);
    table.runtime.tilt.tilted = 1;
    engine::game::end_ball(table);
    EXPECT_EQ(score(), 70'000u);
    EXPECT_EQ(table.game.bonus_total, 0u);
    EXPECT_EQ(table.game.shoot_again, 0);
    EXPECT_EQ(lamp(LAMP_SHOOT_AGAIN), LAMP_OFF);
    EXPECT_EQ(table.game.ball_number, 2);
    EXPECT_EQ(table.runtime.tilt.tilted, 0);
    EXPECT_FALSE(traced("message TOTAL BONUS X1"));
    EXPECT_EQ(counters().launch_count, 0);
    EXPECT_EQ(counters().station_visits, 3);
}

TEST_F(SpaceEndOfBall, AnExtraBallIsPlayedAfterTheBonusAndItsPause) {
    table.game.shoot_again = 1;
    set_lamp(table, LAMP_SHOOT_AGAIN, LAMP_BLINK);
    const std::uint64_t start = pc.frame_number();
    engine::game::end_ball(table);
    EXPECT_EQ(table.game.ball_number, 1);
    EXPECT_EQ(table.game.shoot_again, 0);
    EXPECT_EQ(lamp(LAMP_SHOOT_AGAIN), LAMP_OFF);
    const std::int64_t shoot_again = frame_of("message SHOOT AGAIN");
    ASSERT_GE(shoot_again, 0);
    EXPECT_EQ(shoot_again - frame_of("message TOTAL BONUS X1"), 180);
    // The shoot-again pause, then the finish's three frames.
    EXPECT_EQ(static_cast<std::int64_t>(pc.frame_number()) - shoot_again, 180 + 3);
    EXPECT_GT(shoot_again, static_cast<std::int64_t>(start));
    EXPECT_EQ(table.simulation.shooter_gate_closed, 0);
}

TEST_F(SpaceEndOfBall, ABallWithoutAPointIsTriedAgain) {
    table.game.ball_start_score = 70'000;
    counters().launch_count = 2;
    engine::game::end_ball(table);
    EXPECT_TRUE(traced("message TRY AGAIN!"));
    EXPECT_FALSE(traced("message TOTAL BONUS X1"));
    EXPECT_EQ(score(), 70'000u);
    EXPECT_EQ(table.game.ball_number, 1);
    EXPECT_EQ(counters().launch_count, 2);
    EXPECT_EQ(table.simulation.shooter_gate_closed, 0);
    EXPECT_EQ(lamp(LAMP_SHOOTER_GATE), LAMP_ON);
}

// Kept as built: the demo counts no ball and pays no bonus, so it never ends by itself.
TEST_F(SpaceEndOfBall, TheDemoNeverEndsByItself) {
    table.runtime.launch.demo_mode = 1;
    counters().station_visits = 4;
    for (int ball = 0; ball < 10; ++ball) {
        table.game.player_record.score += 1000;  // scored or not, the same
        engine::game::end_ball(table);
    }
    EXPECT_EQ(table.game.ball_number, 1);
    EXPECT_EQ(table.game.game_over, 0);
    EXPECT_EQ(score(), 80'000u);
    EXPECT_FALSE(traced("message TOTAL BONUS X1"));
}

// Kept as built: a ball lost during a rocket window keeps the level; only the countdown loses it.
TEST_F(SpaceEndOfBall, TheRocketLevelIsKeptAfterALostBall) {
    state().rocket_level = ROCKET_SHUTTLE;
    table.game.timed_mode = {.timed_mode = MODE_ROCKET, .mode_seconds = 6, .mode_frames = 10};
    table.game.timed_mode = {};  // the engine clears the mode at the drain countdown
    engine::game::end_ball(table);
    EXPECT_EQ(table.game.player_slots[0].table_state_as<SpaceTableState>().rocket_level,
              ROCKET_SHUTTLE);
    EXPECT_EQ(state().rocket_level, ROCKET_SHUTTLE);
}

using SpaceRecord = SpaceTable;

TEST_F(SpaceRecord, EveryPlayerStartsFromTheStoredLampsAndState) {
    engine::game::PlayerRecord record = initial_player_record();
    const auto& lamps = record.lamps;
    EXPECT_EQ(lamps[0], 1);
    const std::vector<std::pair<std::vector<int>, std::uint8_t>> expected{
        {{1, 2, 3, 5, 6, 7, 8, 21, 22, 29, 31, 32, 33, 34}, LAMP_OFF},
        {{4, 9, 10, 11, 12, 25, 26, 30, 35}, LAMP_BLINK},
        {{13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 27, 28, 36, 39, 40, 41, 42, 44}, LAMP_ON},
        {{37, 38, 43, 45, 46, 50, 51, 82}, 0},
    };
    for (const auto& [numbers, lamp_state] : expected) {
        for (int n : numbers) {
            EXPECT_EQ(lamps[n], lamp_state) << n;
        }
    }
    EXPECT_EQ(lamps[83], 0xFF);
    const SpaceTableState& state = record.table_state_as<SpaceTableState>();
    EXPECT_EQ(state.left_target_armed, 1);
    EXPECT_EQ(state.right_target_armed, 1);
    EXPECT_EQ(state.bonus_multiplier, 1);
    EXPECT_EQ(state.jackpot_value, 50'000'000u);
    EXPECT_EQ(state.satellite_bonus, 5'000'000u);
    EXPECT_EQ(state.rocket_level, 0);
    EXPECT_EQ(state.station_state, 0);
}

}  // namespace
}  // namespace space_test
