// F7h and F8h, the lower triggers and the five-target bank.

#include "haunt_fixture.h"

namespace haunt_test {
namespace {

using namespace tables::haunt;
using engine::game::COLOUR_LAMP_DARK;
using engine::game::COLOUR_LAMP_PULSE;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;
using engine::game::NO_SOUND;

using LowerTriggers = HauntTable;

// Unarmed, F7 and F8 each set the 15-frame cooldown and nothing else. The whole lamp array and the
// table state are compared against snapshots taken before, and no sound is requested.
TEST_F(LowerTriggers, UnarmedF7AndF8OnlySetTheCooldown) {
    const auto lamps_before = table.game.player_record.lamps;
    const auto state_before = table.game.player_record.table_state;
    step_left_award(table, 0xF7);
    EXPECT_EQ(cooldown(), 15);
    // The cooldown is cleared so the next check sees the cooldown F8 sets, not the one left by F7.
    table.simulation.trigger_cooldown = 0;
    light_poison_or_vexor(table, 0xF8);
    EXPECT_EQ(cooldown(), 15);
    EXPECT_EQ(table.game.player_record.lamps, lamps_before);
    EXPECT_EQ(table.game.player_record.table_state, state_before);
    EXPECT_EQ(sound(), NO_SOUND);
}

TEST_F(LowerTriggers, ArmedF7StepsTheLeftAwardUpToGhostMillions) {
    struct Expect {
        std::uint8_t kind, lamp75, lamp76, lamp82;
    };
    const Expect steps[] = {
        {LEFT_AWARD_ADD_TO_JACKPOT, COLOUR_LAMP_PULSE, COLOUR_LAMP_DARK, COLOUR_LAMP_DARK},
        {LEFT_AWARD_SLIME, COLOUR_LAMP_DARK, COLOUR_LAMP_PULSE, COLOUR_LAMP_DARK},
        {LEFT_AWARD_GHOST_MILLIONS, COLOUR_LAMP_DARK, COLOUR_LAMP_DARK, COLOUR_LAMP_PULSE},
        {LEFT_AWARD_GHOST_MILLIONS, COLOUR_LAMP_DARK, COLOUR_LAMP_DARK, COLOUR_LAMP_PULSE},
    };
    for (const Expect& e : steps) {
        // F7 disarms itself, so each step re-arms it. The kind climbs add-to-jackpot, slime, ghost
        // millions and then stays at ghost millions, while lamps 75, 76 and 82 show it one at a
        // time.
        state().f7_armed = 1;
        set_lamp(table, LAMP_F7_ARMED, COLOUR_LAMP_PULSE);
        step_left_award(table, 0xF7);
        EXPECT_EQ(state().left_award_kind, e.kind);
        EXPECT_EQ(state().left_award_armed, 1);
        EXPECT_EQ(state().f7_armed, 0);
        EXPECT_EQ(lamp(74), COLOUR_LAMP_DARK);
        EXPECT_EQ(lamp(75), e.lamp75);
        EXPECT_EQ(lamp(76), e.lamp76);
        EXPECT_EQ(lamp(82), e.lamp82);
    }

    // A slime award from the left lower trigger sets the kind back to 2.
    state().left_f9_count = 2;
    // At x 30 the ball is on the left trigger. With its count at 2 it pays slime, which moves the
    // kind back from ghost millions.
    place_ball(30, 310);
    hit_lower_trigger(table, 0xF9);
    EXPECT_EQ(state().left_award_kind, LEFT_AWARD_SLIME);
}

TEST_F(LowerTriggers, ArmedF8ReadiesPoisonOrTheTargetBankTenMillion) {
    struct Case {
        std::uint8_t wisps_before, wisps_after, lamp71, lamp69;
    };
    // Three wisps or none both become poison-ready. Poison-ready steps on to vexor-ready, which is
    // the top step and stays.
    const Case cases[] = {
        {3, WISP_COUNT_POISON_READY, COLOUR_LAMP_PULSE, COLOUR_LAMP_DARK},  // three wisps lost
        {0, WISP_COUNT_POISON_READY, COLOUR_LAMP_PULSE, COLOUR_LAMP_DARK},
        {WISP_COUNT_POISON_READY, WISP_COUNT_VEXOR_READY, COLOUR_LAMP_DARK, COLOUR_LAMP_PULSE},
        {WISP_COUNT_VEXOR_READY, WISP_COUNT_VEXOR_READY, COLOUR_LAMP_DARK, COLOUR_LAMP_PULSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wisps_before));
        state().wisp_count = c.wisps_before;
        state().f8_armed = 1;
        light_poison_or_vexor(table, 0xF8);
        EXPECT_EQ(state().wisp_count, c.wisps_after);
        EXPECT_EQ(state().f8_armed, 0);
        EXPECT_EQ(lamp(72), COLOUR_LAMP_DARK);
        EXPECT_EQ(lamp(71), c.lamp71);
        EXPECT_EQ(lamp(69), c.lamp69);
    }
}

TEST_F(LowerTriggers, TheBallsPositionTellsTheLeftTriggerFromTheRight) {
    struct Case {
        std::uint16_t pos_x;
        std::uint8_t left_count_before, right_armed_before;
        std::uint8_t left_count_after, right_armed_after, axe_count_after, left_kind_after;
    };
    // x 140 still counts as the left trigger and 141 as the right. The left count advances from 1
    // to 2, pays slime at 2 and resets to 0, and a count of 0 is left alone. An armed right
    // trigger disarms itself and readies the spider, and an unarmed one does nothing.
    const Case cases[] = {
        {30, 0, 1, 0, 1, 0, LEFT_AWARD_NONE},  // left, not armed; the right stays armed
        {140, 1, 0, 2, 0, 0, LEFT_AWARD_NONE},
        {140, 2, 0, 0, 0, 0, LEFT_AWARD_SLIME},  // second hit after arming
        {141, 2, 1, 2, 0, AXE_COUNT_SPIDER_READY, LEFT_AWARD_NONE},
        {250, 0, 0, 0, 0, 0, LEFT_AWARD_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos_x);
        table.game.player_record = initial_player_record();
        state().left_f9_count = c.left_count_before;
        state().right_f9_armed = c.right_armed_before;
        place_ball(c.pos_x, 312);
        hit_lower_trigger(table, 0xF9);
        EXPECT_EQ(state().left_f9_count, c.left_count_after);
        EXPECT_EQ(state().right_f9_armed, c.right_armed_after);
        EXPECT_EQ(state().axe_count, c.axe_count_after);
        EXPECT_EQ(state().left_award_kind, c.left_kind_after);
        // Every case, paying or not, requests sound 10, sets cooldown 15 and scores nothing.
        EXPECT_EQ(sound(), 10);
        EXPECT_EQ(cooldown(), 15);
        EXPECT_EQ(score(), 0u);
    }
    // The last slime and spider arming above left their lamps.
    table.game.player_record = initial_player_record();
    state().left_f9_count = 2;
    place_ball(38, 312);
    hit_lower_trigger(table, 0xF9);
    EXPECT_EQ(lamp(51), COLOUR_LAMP_DARK);
    EXPECT_EQ(lamp(76), COLOUR_LAMP_PULSE);
    EXPECT_EQ(state().left_award_armed, 1);
    state().right_f9_armed = 1;
    place_ball(250, 312);
    hit_lower_trigger(table, 0xF9);
    EXPECT_EQ(lamp(52), COLOUR_LAMP_DARK);
    EXPECT_EQ(lamp(73), COLOUR_LAMP_PULSE);
}

using TargetBank = HauntTable;

TEST_F(TargetBank, TargetsPayOnceEachAndTheFifthCompletesTheBank) {
    // 0xFC is the third target, so its down lamp is 15 + 2 = 17 and its lit lamp 54 + 2 = 56,
    // matching the loop below.
    hit_vexor_target(table, 0xFC);
    EXPECT_EQ(score(), 10'000u);
    EXPECT_EQ(lamp(17), LAMP_ON);
    EXPECT_EQ(lamp(56), COLOUR_LAMP_DARK);
    EXPECT_EQ(sound(), 1);
    EXPECT_EQ(cooldown(), 15);

    // Clearing the request lets the next check see that a second hit on a down target requests no
    // sound. It scores nothing and sets only a 1-frame cooldown.
    table.game.sound.sound_request = NO_SOUND;
    hit_vexor_target(table, 0xFC);
    EXPECT_EQ(score(), 10'000u);
    EXPECT_EQ(cooldown(), 1);
    EXPECT_EQ(sound(), NO_SOUND);

    for (std::uint8_t colour : {0xFA, 0xFB, 0xFD}) {
        hit_vexor_target(table, colour);
    }
    EXPECT_EQ(score(), 40'000u);
    // Four targets at 10,000 make 40,000. The fifth brings the total to 1,040,000, adds one to
    // bonus_total, pulses lamp 59 and raises every target again with no message.
    hit_vexor_target(table, 0xFE);
    EXPECT_EQ(score(), 1'040'000u);
    EXPECT_EQ(sound(), 1);
    EXPECT_EQ(cooldown(), 15);
    EXPECT_EQ(table.game.bonus_total, 1u);
    EXPECT_EQ(lamp(59), COLOUR_LAMP_PULSE);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(state().bank5_down[i], 0);
        EXPECT_EQ(lamp(15 + i), LAMP_OFF);
        EXPECT_EQ(lamp(54 + i), COLOUR_LAMP_PULSE);
    }
    EXPECT_TRUE(take_messages().empty());
}

TEST_F(TargetBank, TheLitTenMillionIsPaidWithTheCompletedBank) {
    state().vexor_10mil_lit = 1;
    state().bank5_down = {1, 1, 0, 1, 1};
    // Only target 3 is up, so this single hit completes the bank. From a fresh score it comes to
    // 11,000,000 and clears vexor_10mil_lit.
    hit_vexor_target(table, 0xFC);
    EXPECT_EQ(score(), 11'000'000u);
    EXPECT_EQ(state().vexor_10mil_lit, 0);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"TEN MILLION POINTS"});
}

}  // namespace
}  // namespace haunt_test
