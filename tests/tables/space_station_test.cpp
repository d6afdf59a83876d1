// The target bank and the space station.

#include "engine/game/game.h"
#include "space_fixture.h"

namespace space_test {
namespace {

using namespace tables::space;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;
using engine::game::NO_SOUND;

using SpaceBankTargets = SpaceTable;

// Each target is tried alone on a fresh table. The first hit scores 10,000, sets a cooldown of 15
// and plays sound 1, lights the target's two lamps and marks it down. A second hit on a target
// already down scores nothing and plays nothing. It only leaves a cooldown of 1.
TEST_F(SpaceBankTargets, AHitLightsItsLampsAndAMadeTargetOnlySetsACooldown) {
    for (int target = 0; target < BANK_TARGETS; ++target) {
        SCOPED_TRACE(target);
        // Without the reset, the targets hit in earlier passes would stay down, and the last pass
        // would complete the bank, changing its score and lamps.
        reset();
        const auto colour = static_cast<std::uint8_t>(BANK_TARGET_1 + target);
        hit_bank_target(table, colour);
        EXPECT_EQ(score(), 10'000u);
        EXPECT_EQ(cooldown(), 15);
        EXPECT_EQ(sound(), 1);
        EXPECT_EQ(lamp(5 + target), LAMP_ON);
        EXPECT_EQ(lamp(9 + target), LAMP_ON);
        EXPECT_EQ(lamp(39 + target), LAMP_OFF);
        EXPECT_EQ(state().bank_target_down[target], 1);

        // The request is cleared so that the check below shows that the repeated hit asks for no
        // sound, rather than seeing the first hit's request again.
        table.game.sound.sound_request = NO_SOUND;
        hit_bank_target(table, colour);
        EXPECT_EQ(score(), 10'000u);
        EXPECT_EQ(cooldown(), 1);
        EXPECT_EQ(sound(), NO_SOUND);
    }
}

// The cases share one table with no reset, so completions build up: each pass hits the four
// targets once, and the bank count rises by one per pass.
TEST_F(SpaceBankTargets, CompletionsOpenTheStationThenRaiseTheMultiplierToFive) {
    struct Case {
        std::uint16_t completion;
        std::vector<std::string> messages;
        std::uint16_t multiplier;
    };
    // The first completion only opens the station, at multiplier 1. From the fifth on, the
    // multiplier stays at 5, and the sixth shows no message.
    const Case cases[] = {
        {1, {"STATION IS NOW OPEN"}, 1},
        {2, {"2X"}, 2},
        {3, {"3X"}, 3},
        {4, {"4X"}, 4},
        {5, {"5X"}, 5},
        {6, {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completion);
        const std::uint32_t before = score();
        for (std::uint8_t colour = BANK_TARGET_1; colour <= BANK_TARGET_4; ++colour) {
            hit_bank_target(table, colour);
        }
        // Three single hits, then the completing hit's 1,000,000 and 10,000.
        EXPECT_EQ(score() - before, 3 * 10'000u + 1'010'000u);
        EXPECT_EQ(take_messages(), c.messages);
        EXPECT_EQ(state().bonus_multiplier, c.multiplier);
        EXPECT_EQ(state().bank_completions, c.completion);
        EXPECT_EQ(state().station_state, STATION_OPEN);
        EXPECT_EQ(lamp(LAMP_STATION_CLOSED), LAMP_OFF);
        EXPECT_EQ(cooldown(), 15);
        // After a completion, every down flag is cleared and each target's three lamps change: the
        // first goes off, the second blinks and the third lights.
        for (int target = 0; target < BANK_TARGETS; ++target) {
            EXPECT_EQ(state().bank_target_down[target], 0);
            EXPECT_EQ(lamp(5 + target), LAMP_OFF);
            EXPECT_EQ(lamp(9 + target), LAMP_BLINK);
            EXPECT_EQ(lamp(39 + target), LAMP_ON);
        }
    }
}

// The station starts armed with its lamp blinking. A first completion moves the station back to
// STATION_OPEN but leaves the armed lamp blinking as it was set.
TEST_F(SpaceBankTargets, AFirstCompletionAfterTheShuttleLosesTheMaximumJackpotVisit) {
    state().station_state = STATION_MAX_JACKPOT_ARMED;
    set_lamp(table, LAMP_MAX_JACKPOT_ARMED, LAMP_BLINK);
    for (std::uint8_t colour = BANK_TARGET_1; colour <= BANK_TARGET_4; ++colour) {
        hit_bank_target(table, colour);
    }
    EXPECT_EQ(state().station_state, STATION_OPEN);
    EXPECT_EQ(lamp(LAMP_MAX_JACKPOT_ARMED), LAMP_BLINK);
}

using SpaceStation = SpaceTable;

// A station that was never opened takes no action: no points, cooldown, sound, kick or visit
// count.
TEST_F(SpaceStation, AClosedStationLetsTheBallRollOver) {
    place_ball(280, 128);
    enter_space_station(table, SPACE_STATION);
    EXPECT_EQ(score(), 0u);
    EXPECT_EQ(cooldown(), 0);
    EXPECT_EQ(sound(), NO_SOUND);
    EXPECT_EQ(ball().moved, 0);
    EXPECT_EQ(counters().station_visits, 0);
}

// Each case resets and starts from visit - 1, so a single entry is the visit under test. For
// example, visit 13 pays the 10,000,000 warp on top of the usual 50,000, which gives 10,050,000.
TEST_F(SpaceStation, VisitsClimbTheLadderAndKickTheBallToTheTop) {
    struct Case {
        std::uint16_t visit;
        const char* text;
        std::uint32_t points;
    };
    const Case cases[] = {
        {1, "1 OF 5 FOR EXTRABALL", 50'000},
        {4, "4 OF 5 FOR EXTRABALL", 50'000},
        {5, "EXTRA BALL", 50'000},
        {6, "1 OF 8 FOR WARP BONUS", 50'000},
        {12, "7 OF 8 FOR WARP BONUS", 50'000},
        {13, "SPACE STATION WARP - 10 MILL", 10'050'000},
        {14, "SPACE STATION BONUS - 1 MILL", 1'050'000},
        {40, "SPACE STATION BONUS - 1 MILL", 1'050'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visit);
        reset();
        state().station_state = STATION_OPEN;
        counters().station_visits = static_cast<std::uint16_t>(c.visit - 1);
        place_ball(280, 128);
        enter_space_station(table, SPACE_STATION);
        EXPECT_EQ(take_messages(), std::vector<std::string>{c.text});
        EXPECT_EQ(score(), c.points);
        EXPECT_EQ(counters().station_visits, c.visit);
        EXPECT_EQ(sound(), 11);
        EXPECT_EQ(cooldown(), 15);
        EXPECT_EQ(ball().pos_x, 201);
        EXPECT_EQ(ball().pos_y, 20);
        EXPECT_EQ(ball().vel_x, 40);
        EXPECT_EQ(ball().vel_y, 0);
        EXPECT_EQ(ball().moved, 1);
        // Only the fifth visit gives the extra ball: shoot_again becomes 1 and the lamp blinks.
        // Every other visit leaves the lamp on.
        EXPECT_EQ(table.game.shoot_again, c.visit == 5 ? 1 : 0);
        EXPECT_EQ(lamp(LAMP_SHOOT_AGAIN), c.visit == 5 ? LAMP_BLINK : LAMP_ON);
    }
}

// The armed visit sets the jackpot to 100,000,000 and reopens the station. It neither counts the
// visit nor scores, yet it still kicks the ball and plays sound 11.
TEST_F(SpaceStation, TheArmedVisitSetsTheJackpotToMaximumWithoutCountingOrPaying) {
    state().station_state = STATION_MAX_JACKPOT_ARMED;
    counters().station_visits = 3;
    place_ball(280, 128);
    enter_space_station(table, SPACE_STATION);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"JACKPOT SET TO MAX"});
    EXPECT_EQ(state().jackpot_value, 100'000'000u);
    EXPECT_EQ(state().station_state, STATION_OPEN);
    EXPECT_EQ(counters().station_visits, 3);
    EXPECT_EQ(score(), 0u);
    EXPECT_EQ(cooldown(), 15);
    EXPECT_EQ(sound(), 11);
    EXPECT_EQ(ball().pos_x, 201);
    EXPECT_EQ(ball().moved, 1);
    // The station is open again now, so this second entry counts normally and takes the visits
    // from 3 to 4.
    enter_space_station(table, SPACE_STATION);
    EXPECT_EQ(counters().station_visits, 4);
}

}  // namespace
}  // namespace space_test
