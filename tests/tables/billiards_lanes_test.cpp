// The top lanes, the max lanes and the lane rotation of a flipper press.

#include "billiards_fixture.h"
#include "engine/simulation/simulation.h"

namespace billiards_test {
namespace {

using namespace tables::billiards;
using engine::game::COLOUR_LAMP_DARK;
using engine::game::COLOUR_LAMP_LIT;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;
using engine::game::NO_SOUND;

using BilliardsLanes = BilliardsTable;

TEST_F(BilliardsLanes, ATopLaneScores300AndLightsItsLampALitLaneOnlySetsTheShortCooldown) {
    // 0xF2 is the third top lane: lamp 3 turns on and its state entry goes from 1 to 2.
    roll_top_lane(table, 0xF2);
    EXPECT_EQ(score(), 300u);
    EXPECT_EQ(lamp(3), LAMP_ON);
    EXPECT_EQ(state().top_lane_state, (std::array<std::uint8_t, 4>{1, 1, 2, 1}));
    EXPECT_EQ(sound(), SOUND_TOP_LANE);
    EXPECT_EQ(cooldown(), 15);
    settle();
    // Rolling the lit lane again pays nothing and plays no sound; only the short cooldown of 1 is
    // set.
    roll_top_lane(table, 0xF2);
    EXPECT_EQ(score(), 300u);
    EXPECT_EQ(sound(), NO_SOUND);
    EXPECT_EQ(cooldown(), 1);
}

TEST_F(BilliardsLanes, EachCompletionRaisesTheMultiplierThenAt5XPaysAndRaisesTheBumperValue) {
    struct Completion {
        std::uint16_t multiplier;
        std::uint32_t bumper_value;
        std::uint32_t points;  // the four lanes' 1,200 included
        int lamp_lit;          // the multiplier or bumper-value lamp turned on; 0 none
    };
    // Four lanes at 300 make 1,200 per set. The multiplier rises 2–5 with lamps 39–42. From 5X
    // each set adds 10,000 and raises the bumper value by 100 (lamps 6–8), up to 400, after which
    // no lamp turns on.
    const Completion completions[] = {
        {2, 100, 1200, 39},  {3, 100, 1200, 40},  {4, 100, 1200, 41},  {5, 100, 1200, 42},
        {5, 200, 11'200, 6}, {5, 300, 11'200, 7}, {5, 400, 11'200, 8}, {5, 400, 11'200, 0},
    };
    for (const Completion& c : completions) {
        // The trace key joins both values, e.g. 5X with a bumper value of 200 reads 5200.
        SCOPED_TRACE(c.multiplier * 1000 + c.bumper_value);
        const std::uint32_t before = score();
        for (std::uint8_t colour = 0xF0; colour <= 0xF3; ++colour) {
            settle();
            roll_top_lane(table, colour);
            EXPECT_EQ(sound(), SOUND_TOP_LANE);
            EXPECT_EQ(cooldown(), 15);
        }
        EXPECT_EQ(score() - before, c.points);
        EXPECT_EQ(state().bonus_multiplier, c.multiplier);
        EXPECT_EQ(state().bumper_value, c.bumper_value);
        // A completed set resets every lane to 1 and turns all four lane lamps off.
        EXPECT_EQ(state().top_lane_state, (std::array<std::uint8_t, 4>{1, 1, 1, 1}));
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(lamp(n), LAMP_OFF) << n;
        }
        if (c.lamp_lit != 0) {
            EXPECT_EQ(lamp(c.lamp_lit), LAMP_ON);
        }
    }
    // The lamps of the lower multipliers and bumper values stay on.
    for (int n : {5, 6, 7, 8, 39, 40, 41, 42}) {
        EXPECT_EQ(lamp(n), LAMP_ON) << n;
    }
}

TEST_F(BilliardsLanes, AllThreeMaxLanesLightTheWholeLadderAndScoreNothing) {
    state().lit_ball_count = 2;
    set_lamp(table, 51, COLOUR_LAMP_LIT);
    set_lamp(table, 52, COLOUR_LAMP_LIT);
    // 0xF5 is the middle max lane: lamp 24 and state entry 1.
    roll_max_lane(table, 0xF5);
    EXPECT_EQ(lamp(24), LAMP_ON);
    EXPECT_EQ(state().max_lane_state, (std::array<std::uint8_t, 3>{1, 2, 1}));
    EXPECT_EQ(sound(), SOUND_BIG_AWARD);
    EXPECT_EQ(cooldown(), 15);
    settle();
    roll_max_lane(table, 0xF5);
    EXPECT_EQ(cooldown(), 1);
    EXPECT_EQ(sound(), NO_SOUND);
    roll_max_lane(table, 0xF4);
    // Two of the three max lanes are not enough; the lit count is unchanged.
    EXPECT_EQ(state().lit_ball_count, 2);
    roll_max_lane(table, 0xF6);
    // The third lane lights all 7 ladder balls (lamps 51–57), whatever was lit before, then resets
    // the max lanes.
    EXPECT_EQ(state().lit_ball_count, 7);
    for (int n = 51; n <= 57; ++n) {
        EXPECT_EQ(lamp(n), COLOUR_LAMP_LIT) << n;
    }
    EXPECT_EQ(state().max_lane_state, (std::array<std::uint8_t, 3>{1, 1, 1}));
    for (int n = 23; n <= 25; ++n) {
        EXPECT_EQ(lamp(n), LAMP_OFF) << n;
    }
    EXPECT_EQ(cooldown(), 15);
    EXPECT_EQ(score(), 0u);
}

TEST_F(BilliardsLanes, AFlipperPressMovesBothGroupsTowardsTheFirstLane) {
    roll_top_lane(table, 0xF0);
    roll_max_lane(table, 0xF4);
    // The lit first entries move to the last place of each group: {2,1,1,1} becomes {1,1,1,2}, and
    // the lamps follow.
    rotate_lanes(table);
    EXPECT_EQ(state().top_lane_state, (std::array<std::uint8_t, 4>{1, 1, 1, 2}));
    EXPECT_EQ(state().max_lane_state, (std::array<std::uint8_t, 3>{1, 1, 2}));
    const std::uint8_t top_lamps[] = {lamp(1), lamp(2), lamp(3), lamp(4)};
    const std::uint8_t max_lamps[] = {lamp(23), lamp(24), lamp(25)};
    EXPECT_EQ(std::vector<std::uint8_t>(std::begin(top_lamps), std::end(top_lamps)),
              (std::vector<std::uint8_t>{LAMP_OFF, LAMP_OFF, LAMP_OFF, LAMP_ON}));
    EXPECT_EQ(std::vector<std::uint8_t>(std::begin(max_lamps), std::end(max_lamps)),
              (std::vector<std::uint8_t>{LAMP_OFF, LAMP_OFF, LAMP_ON}));
    // The same physical lane can now be made again.
    settle();
    roll_top_lane(table, 0xF0);
    // The first lane is unlit again after the rotation, so rolling it pays a second 300.
    EXPECT_EQ(score(), 600u);
    // The lanes are the player's: the rotation works on the live record.
    EXPECT_EQ(table.game.player_slots[1].table_state_as<BilliardsTableState>().top_lane_state,
              (std::array<std::uint8_t, 4>{1, 1, 1, 1}));
}

TEST_F(BilliardsLanes, OnlyTheFirstTopLaneActsWhileTilted) {
    table.runtime.tilt.tilted = 1;
    state().top_lane_state = {1, 2, 2, 2};
    table.simulation.current_ball = {};
    // Tilted, lane 0xF0 still scores and, with the other three already at 2, completes the set.
    engine::simulation::dispatch_trigger(table, 0xF0);
    EXPECT_EQ(score(), 300u);
    EXPECT_EQ(state().bonus_multiplier, 2);  // the set was completed while tilted
    settle();
    state().top_lane_state = {1, 1, 1, 1};
    // Under tilt the other top lanes, a max lane and the 0xC0 and 0xFC marks change nothing: no
    // score, no lane state and not even a cooldown.
    for (std::uint8_t colour : {0xF1, 0xF2, 0xF4, 0xC0, 0xFC}) {
        engine::simulation::dispatch_trigger(table, colour);
    }
    EXPECT_EQ(score(), 300u);
    EXPECT_EQ(state().top_lane_state, (std::array<std::uint8_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(cooldown(), 0);
}

}  // namespace
}  // namespace billiards_test
