// The ramps: levels, the axe, bumper and wisp ladders, "hit any ramp" and the ramp combo.

#include "haunt_fixture.h"

namespace haunt_test {
namespace {

using namespace tables::haunt;
using engine::game::COLOUR_LAMP_DARK;
using engine::game::COLOUR_LAMP_PULSE;

using Ramps = HauntTable;

// The entrance colour 0xF0 lifts the ball to level 1, and the exit colour 0xF1 lowers only a
// raised ball. A second exit on a level-0 ball leaves the cooldown at 0, which shows the handler
// did nothing.
TEST_F(Ramps, TheEntranceRaisesTheBallAndOnlyARaisedBallIsLoweredByTheExit) {
    place_ball(240, 46);
    enter_ramp(table, 0xF0);
    EXPECT_EQ(table.simulation.current_ball.level, 1);
    EXPECT_EQ(cooldown(), 1);

    // The cooldown is cleared before each call, so each expected cooldown is the one that call set
    // and not one left from the call before.
    table.simulation.trigger_cooldown = 0;
    leave_ramp(table, 0xF1);
    EXPECT_EQ(table.simulation.current_ball.level, 0);
    EXPECT_EQ(cooldown(), 1);

    table.simulation.trigger_cooldown = 0;
    leave_ramp(table, 0xF1);
    EXPECT_EQ(table.simulation.current_ball.level, 0);
    EXPECT_EQ(cooldown(), 0);
}

// From a fresh record the first seven axes only count, each message carrying the running count.
// Nothing is scored before the ninth shot.
TEST_F(Ramps, EightAxesLightTheExtraBallAndThenPayFiveHundredThousand) {
    for (int axe = 1; axe <= 7; ++axe) {
        make_axe_ramp(table, 0xF4);
        EXPECT_EQ(take_messages(), std::vector<std::string>{axes_text(axe)});
    }
    EXPECT_EQ(axes_text(3), "3 OF 8 AXES FOR EXTRA BALL");
    EXPECT_EQ(score(), 0u);
    // The eighth axe lights the extra ball and clears the count to 0. The next shot, with
    // shoot_again still 1, pays 500,000 instead of counting another axe, and the count stays 0.
    make_axe_ramp(table, 0xF4);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"EXTRA BALL!!!!"});
    EXPECT_EQ(table.game.shoot_again, 1);
    EXPECT_EQ(lamp(53), COLOUR_LAMP_PULSE);
    EXPECT_EQ(state().axe_count, 0);

    make_axe_ramp(table, 0xF4);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"FIVE HUNDRED THOUSAND"});
    EXPECT_EQ(score(), 500'000u);
    EXPECT_EQ(state().axe_count, 0);
    EXPECT_EQ(sound(), 8);
    EXPECT_EQ(cooldown(), 15);
}

TEST_F(Ramps, TheReadySpiderIsPaidEvenWhileAnExtraBallIsLit) {
    table.game.shoot_again = 1;
    state().axe_count = AXE_COUNT_SPIDER_READY;
    set_lamp(table, LAMP_SPIDER_READY, COLOUR_LAMP_PULSE);
    make_axe_ramp(table, 0xF4);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"SPIDER IS NOW LIT"});
    EXPECT_EQ(score(), 1'000'000u);
    EXPECT_EQ(state().spider_lit, 1);
    EXPECT_EQ(state().axe_count, 0);
    EXPECT_EQ(lamp(68), COLOUR_LAMP_PULSE);
    // Lamp 73 is the lamp the right lower trigger pulses when it readies the spider in the targets
    // tests. Lighting the spider darkens it.
    EXPECT_EQ(lamp(73), COLOUR_LAMP_DARK);

    // The lit spider turns the bumper ramp into "hit any ramp".
    make_bumper_ramp(table, 0xF5);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"HIT ANY RAMP FOR 10 MIL"});
    EXPECT_EQ(state().spider_lit, 0);
    EXPECT_EQ(state().ramp_10mil_lit, 1);
    EXPECT_EQ(state().ten_mil_bits, TEN_MIL_ANY_RAMP);
    // The bumper value is left at 1000. The usual raise, which reaches 31,000 from a fresh record
    // in TheBumperRampRaisesTheBumperValue, does not happen when the shot turns the spider into
    // hit any ramp.
    EXPECT_EQ(state().bumper_value, 1000u);
    EXPECT_EQ(lamp(68), COLOUR_LAMP_DARK);
}

TEST_F(Ramps, HitAnyRampIsPaidByEveryRampAndCountsAsTheBumperRamp) {
    struct Case {
        std::uint8_t colour;
        void (*handler)(engine::TableProgram&, std::uint8_t);
        int own_ramp;
    };
    const Case cases[] = {
        {0xF4, make_axe_ramp, 0}, {0xF5, make_bumper_ramp, 1}, {0xF6, make_wisp_ramp, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own_ramp);
        // Each case starts from a fresh record, so its score of exactly 10,000,000 and its
        // ramp_made marks are not mixed with the previous case's.
        table.game.player_record = initial_player_record();
        state().ramp_10mil_lit = 1;
        state().axe_count = 3;
        state().wisp_count = 2;
        take_messages();
        c.handler(table, c.colour);
        EXPECT_EQ(take_messages(), std::vector<std::string>{"TEN MILLION POINTS"});
        EXPECT_EQ(score(), 10'000'000u);
        EXPECT_EQ(sound(), 7);
        EXPECT_EQ(state().ramp_10mil_lit, 0);
        EXPECT_EQ(state().ramp_made[c.own_ramp], 1);
        // Whichever ramp is made, slot 1 is marked too, so the paying ramp also counts towards the
        // combo as the bumper ramp.
        EXPECT_EQ(state().ramp_made[1], 1);
        EXPECT_EQ(state().axe_count, 3);
        EXPECT_EQ(state().wisp_count, 2);
        EXPECT_EQ(cooldown(), 15);
    }
}

TEST_F(Ramps, TheBumperRampRaisesTheBumperValue) {
    make_bumper_ramp(table, 0xF5);
    // The value is right-aligned in an eight-character field after the 19-character text. 31000
    // gets three spaces and 1234567 one, so both lines come to 27 characters.
    EXPECT_EQ(take_messages(), std::vector<std::string>{"BUMPER VALUE IS NOW   31000"});
    EXPECT_EQ(state().bumper_value, 31'000u);
    EXPECT_EQ(bumper_value_text(1'234'567), "BUMPER VALUE IS NOW 1234567");
    EXPECT_EQ(bumper_value_text(31'000).size(), 27u);
}

TEST_F(Ramps, FiveWispsLightTheRightGhostPath) {
    for (int wisp = 1; wisp <= 4; ++wisp) {
        make_wisp_ramp(table, 0xF6);
        EXPECT_EQ(take_messages(), std::vector<std::string>{wisps_text(wisp)});
    }
    EXPECT_EQ(wisps_text(4), "4 OF 5 WISPS TO LIGHT GHOST");
    // The fifth wisp lights the right ghost path instead of showing a count, resets the count to 0
    // and scores nothing.
    make_wisp_ramp(table, 0xF6);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"RIGHT GHOST PATH NOW LIT"});
    EXPECT_EQ(state().wisp_count, 0);
    EXPECT_EQ(state().right_award_kind, RIGHT_AWARD_RIGHT_GHOST);
    EXPECT_EQ(state().right_award_armed, 1);
    EXPECT_EQ(lamp(67), COLOUR_LAMP_PULSE);
    EXPECT_EQ(sound(), 9);
    EXPECT_EQ(score(), 0u);
}

TEST_F(Ramps, PoisonAndTheTargetBankTenMillionAreCollectedAtTheWispRamp) {
    state().wisp_count = WISP_COUNT_POISON_READY;
    // Each collection resets the wisp count and darkens its ready lamp: 71 for poison, 69 for the
    // target bank, the lamps F8 pulses when it readies them. The target-bank ten million pays
    // nothing here but lights vexor_10mil_lit.
    make_wisp_ramp(table, 0xF6);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"POISON = 750,000"});
    EXPECT_EQ(score(), 750'000u);
    EXPECT_EQ(state().wisp_count, 0);
    EXPECT_EQ(lamp(71), COLOUR_LAMP_DARK);

    state().wisp_count = WISP_COUNT_VEXOR_READY;
    make_wisp_ramp(table, 0xF6);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"VEXOR TARGETS= 10MIL"});
    EXPECT_EQ(score(), 750'000u);
    EXPECT_EQ(state().wisp_count, 0);
    EXPECT_EQ(state().vexor_10mil_lit, 1);
    EXPECT_EQ(state().ten_mil_bits, TEN_MIL_VEXOR);
    EXPECT_EQ(lamp(69), COLOUR_LAMP_DARK);
}

// Kept as built: once the right ghost path is lit the wisp ramp pays only 500,000, so a player
// whose target-bank 10,000,000 is ready but not yet lit can never light the jackpot.
TEST_F(Ramps, TheLitRightGhostPathStopsTheWispsAndCanBlockTheJackpot) {
    state().right_award_kind = RIGHT_AWARD_RIGHT_GHOST;
    // Only TEN_MIL_VEXOR is missing from the three bits. The three shots pay 500,000 each,
    // 1,500,000 in all, and leave the vexor-ready count unchanged.
    state().ten_mil_bits = TEN_MIL_ANY_RAMP | TEN_MIL_SLIME;
    state().wisp_count = WISP_COUNT_VEXOR_READY;
    for (int shot = 1; shot <= 3; ++shot) {
        make_wisp_ramp(table, 0xF6);
        EXPECT_EQ(take_messages(), std::vector<std::string>{"FIVE HUNDRED THOUSAND"});
    }
    EXPECT_EQ(score(), 1'500'000u);
    EXPECT_EQ(state().wisp_count, WISP_COUNT_VEXOR_READY);
    EXPECT_EQ(state().vexor_10mil_lit, 0);
    EXPECT_EQ(state().right_award_kind, RIGHT_AWARD_RIGHT_GHOST);

    // Once the jackpot is lit (here by hand), wisps count again.
    state().right_award_kind = RIGHT_AWARD_JACKPOT;
    state().wisp_count = 0;
    make_wisp_ramp(table, 0xF6);
    EXPECT_EQ(state().wisp_count, 1);
}

TEST_F(Ramps, TheThreeTenMillionFeaturesLightTheJackpot) {
    state().ten_mil_bits = TEN_MIL_VEXOR | TEN_MIL_SLIME;
    state().spider_lit = 1;
    // The lit spider makes this bumper shot hit any ramp, which adds TEN_MIL_ANY_RAMP. With all
    // three bits present they are cleared to 0, and the jackpot becomes the armed right award.
    make_bumper_ramp(table, 0xF5);
    EXPECT_EQ(state().ten_mil_bits, 0);
    EXPECT_EQ(state().right_award_kind, RIGHT_AWARD_JACKPOT);
    EXPECT_EQ(state().right_award_armed, 1);
    EXPECT_EQ(lamp(70), COLOUR_LAMP_PULSE);
}

TEST_F(Ramps, EachRampComboArmsTheOtherLowerTrigger) {
    struct Expect {
        std::uint8_t right_armed, left_count, lamp51, lamp52;
    };
    // The record is not reset between rounds, so each round starts from the previous one's
    // triggers. The combos alternate between arming the right lower trigger (lamp 52) and stepping
    // the left count to 1 (lamp 51), with the other lamp going dark.
    const Expect combos[] = {{1, 0, COLOUR_LAMP_DARK, COLOUR_LAMP_PULSE},
                             {0, 1, COLOUR_LAMP_PULSE, COLOUR_LAMP_DARK},
                             {1, 0, COLOUR_LAMP_DARK, COLOUR_LAMP_PULSE}};
    for (const Expect& e : combos) {
        const std::uint8_t armed_before = state().right_f9_armed;
        make_wisp_ramp(table, 0xF6);
        make_axe_ramp(table, 0xF4);
        make_axe_ramp(table, 0xF4);
        EXPECT_EQ(state().right_f9_armed, armed_before);  // two of three ramps: no combo yet
        // The bumper ramp is the third distinct ramp of the round. It completes the combo and
        // clears all three ramp_made slots.
        make_bumper_ramp(table, 0xF5);
        EXPECT_EQ(state().ramp_made, (std::array<std::uint8_t, 3>{0, 0, 0}));
        EXPECT_EQ(state().right_f9_armed, e.right_armed);
        EXPECT_EQ(state().left_f9_count, e.left_count);
        EXPECT_EQ(lamp(51), e.lamp51);
        EXPECT_EQ(lamp(52), e.lamp52);
    }
}

}  // namespace
}  // namespace haunt_test
