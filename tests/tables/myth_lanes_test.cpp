// The lower playfield: outlanes and inlanes, kickbacks, the drop targets and their bank, and the
// one-way gate at the shooter-lane exit.

#include "myth_fixture.h"

namespace myth_test {
namespace {

using namespace tables::myth;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;

class MythLanes : public MythTable {
  protected:
    // Zeroes the trigger cooldown before each dispatch, so a hit fires its handler even right
    // after another hit left the cooldown at 15; without it, back-to-back hits in one test would
    // be held off.
    void hit(std::uint8_t colour, std::uint16_t x = 40, std::uint16_t y = 100) {
        table.simulation.trigger_cooldown = 0;
        dispatch(colour, x, y);
    }
};

// In the last case a symbol already waits, so the lamp is still used up but lights nothing more.
// Worked: lights = true && !true = false, so symbols_lit stays at its 1, LAMP_SYMBOL_1 stays off
// and no message shows.
TEST_F(MythLanes, AnOutlaneArmsItsKickbackAndUsesItsLiteSymbolLamp) {
    const Lines symbol_lit = {"message A GREEK GOD SYMBOL IS LIT [FONT5 effect 8 at 0280]",
                              "append HIT SYMBOL HOLE TO COLLECT [FONT5 at 1684]"};
    struct Case {
        const char* name;
        std::uint16_t x;
        bool lite_symbol;
        bool symbol_waits;
        bool right;
        Lines messages;
    };
    const Case cases[] = {
        {"left", 144, false, false, false, {}},
        {"right", 145, false, false, true, {}},
        {"left with its LITE SYMBOL", 20, true, false, false, symbol_lit},
        {"right with its LITE SYMBOL", 270, true, false, true, symbol_lit},
        {"LITE SYMBOL while a symbol waits", 270, true, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record per case keeps the previous case's armed kickback and lit symbol from
        // leaking into the next one.
        table.game.player_record = initial_player_record();
        // Both kickbacks start disarmed, so the checks below show the outlane arms only its own
        // side.
        state().kickback_armed_left = 0;
        state().kickback_armed_right = 0;
        state().lite_symbol_left = c.lite_symbol && !c.right;
        state().lite_symbol_right = c.lite_symbol && c.right;
        // The lamp is set along with the flag; the checks expect the hit to turn the lamp off as
        // well as clear the flag.
        set_lamp(table, c.right ? LAMP_RIGHT_LITE_SYMBOL : LAMP_LEFT_LITE_SYMBOL,
                 c.lite_symbol ? LAMP_BLINK : LAMP_OFF);
        state().symbol_lit = c.symbol_waits;
        state().symbols_lit = c.symbol_waits ? 1 : 0;
        take_messages();
        hit(OUTLANE, c.x, 310);
        EXPECT_EQ(take_messages(), c.messages);
        EXPECT_EQ(lamp(c.right ? LAMP_RIGHT_KICKBACK_ARMED : LAMP_LEFT_KICKBACK_ARMED), LAMP_BLINK);
        EXPECT_EQ(lamp(c.right ? LAMP_LEFT_KICKBACK_ARMED : LAMP_RIGHT_KICKBACK_ARMED), LAMP_OFF);
        EXPECT_EQ(state().kickback_armed_left, c.right ? 0 : 1);
        EXPECT_EQ(state().kickback_armed_right, c.right ? 1 : 0);
        EXPECT_EQ(state().lite_symbol_left, 0);
        EXPECT_EQ(state().lite_symbol_right, 0);
        EXPECT_EQ(lamp(c.right ? LAMP_RIGHT_LITE_SYMBOL : LAMP_LEFT_LITE_SYMBOL), LAMP_OFF);
        const bool lights = c.lite_symbol && !c.symbol_waits;
        EXPECT_EQ(state().symbols_lit, c.symbol_waits || lights ? 1 : 0);
        EXPECT_EQ(lamp(LAMP_SYMBOL_1), lights ? LAMP_BLINK : LAMP_OFF);
        // The outlane sets the 15-frame cooldown even though it pays nothing.
        EXPECT_EQ(cooldown(), 15);
        EXPECT_EQ(score(), 0u);
    }
}

TEST_F(MythLanes, AnInlaneOnlyHoldsOffOtherTriggers) {
    hit(INLANE, 245, 280);
    // The inlane does nothing but this cooldown: no score and no sound.
    EXPECT_EQ(cooldown(), 15);
    EXPECT_EQ(score(), 0u);
    EXPECT_EQ(sound(), engine::game::NO_SOUND);
}

TEST_F(MythLanes, AnArmedKickbackShootsTheBallUpFromItsColumn) {
    struct Case {
        const char* name;
        std::uint16_t x;
        std::uint16_t column;
        std::int16_t vel_x;
        int flash_lamp;
        int armed_lamp;
    };
    // x 140 and x 141 split the kickback mark between sides. The ball is moved to its side's
    // column, 36 or 245, with an upward speed of -450; only the left one gets a sideways push of
    // 2.
    const Case cases[] = {
        {"left", 140, 36, 2, LAMP_LEFT_KICKBACK_FLASH, LAMP_LEFT_KICKBACK_ARMED},
        {"right", 141, 245, 0, LAMP_RIGHT_KICKBACK_FLASH, LAMP_RIGHT_KICKBACK_ARMED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.game.player_record = initial_player_record();
        // Cleared so the flash fields checked below come only from this hit.
        table.runtime.loop = {};
        // Only the armed lamp is set here; its blink marks this side's kickback as ready.
        set_lamp(table, c.armed_lamp, LAMP_BLINK);
        hit(KICKBACK, c.x, 371);
        EXPECT_EQ(ball().moved, 1);
        EXPECT_EQ(ball().pos_x, c.column);
        EXPECT_EQ(ball().pos_y, 371);
        EXPECT_EQ(ball().vel_x, c.vel_x);
        EXPECT_EQ(ball().vel_y, -450);
        EXPECT_EQ(table.runtime.loop.flash_lamp, c.flash_lamp);
        EXPECT_EQ(table.runtime.loop.flash_frames, 8);
        EXPECT_EQ(lamp(c.flash_lamp), LAMP_ON);
        EXPECT_EQ(lamp(c.armed_lamp), LAMP_OFF);
        // Firing clears only its own side's flag; the test expects the other side's flag to stay
        // 1.
        EXPECT_EQ(state().kickback_armed_left, c.column == 36 ? 0 : 1);
        EXPECT_EQ(state().kickback_armed_right, c.column == 245 ? 0 : 1);
        EXPECT_EQ(sound(), SOUND_KICKBACK);
        EXPECT_EQ(score(), 20'000u);
        EXPECT_EQ(cooldown(), 15);

        // Used up: the next ball over the mark only posts a sound and keeps its course.
        hit(KICKBACK, c.x, 371);
        EXPECT_EQ(ball().moved, 0);
        EXPECT_EQ(sound(), SOUND_KICKBACK_UNARMED);
        EXPECT_EQ(score(), 20'000u);
        EXPECT_EQ(cooldown(), 15);
    }
}

TEST_F(MythLanes, TheSingleTargetScoresOncePerPlayer) {
    hit(DROP_TARGET_SINGLE);
    EXPECT_EQ(lamp(LAMP_DROP_TARGET_1), LAMP_ON);
    EXPECT_EQ(state().drop_target_down[0], 1);
    EXPECT_EQ(score(), 10'000u);
    EXPECT_EQ(sound(), SOUND_TARGET);
    EXPECT_EQ(cooldown(), 15);
    // FA, FB and FC complete the bank, then F9 hits the single target again. Worked: 10,000 for
    // the single target + 10,000 + 10,000 + 1,010,000 for the bank = 1,040,000. The second F9 pays
    // nothing and leaves only a cooldown of 1.
    for (std::uint8_t colour : {0xFA, 0xFB, 0xFC, 0xF9}) {
        hit(colour);
    }
    // Completing the bank resets targets 1 to 3 only, so the single target's index 0 stays down.
    EXPECT_EQ(state().drop_target_down[0], 1);
    EXPECT_EQ(cooldown(), 1);
    EXPECT_EQ(score(), 1'040'000u);
}

TEST_F(MythLanes, TheBankPaysAMillionLightsLockOneAndTheLiteSymbolLamps) {
    hit(0xFA);
    hit(0xFB);
    EXPECT_EQ(lamp(LAMP_BANK_TARGET_1), LAMP_ON);
    EXPECT_EQ(lamp(LAMP_BANK_TARGET_1 + 1), LAMP_ON);
    hit(0xFB);  // already down
    // A hit on a target that is already down pays nothing and leaves a cooldown of 1, not 15.
    EXPECT_EQ(cooldown(), 1);
    EXPECT_EQ(score(), 20'000u);
    take_messages();
    hit(0xFC);
    EXPECT_EQ(score(), 1'030'000u);  // the completing hit pays 1,010,000
    EXPECT_EQ(take_messages(), Lines{"message BALL 1 LOCK IS LIT [FONT5 effect 1 at 6400]"});
    for (int target = 1; target <= 3; ++target) {
        // Bank targets use indexes 1 to 3 in drop_target_down and lamps LAMP_DROP_TARGET_1 + 1 to
        // + 3.
        EXPECT_EQ(state().drop_target_down[target], 0);
        EXPECT_EQ(lamp(LAMP_DROP_TARGET_1 + target), LAMP_OFF);
    }
    EXPECT_EQ(state().bank_completions, 1);
    EXPECT_EQ(state().lock1_lit, 1);
    EXPECT_EQ(lamp(LAMP_LOCK_1_LIT), LAMP_BLINK);
    EXPECT_EQ(state().lite_symbol_left, 1);
    EXPECT_EQ(lamp(LAMP_LEFT_LITE_SYMBOL), LAMP_BLINK);
    EXPECT_EQ(state().lite_symbol_right, 0);
    EXPECT_EQ(lamp(LAMP_RIGHT_LITE_SYMBOL), LAMP_OFF);
    EXPECT_EQ(sound(), SOUND_TARGET);
    EXPECT_EQ(cooldown(), 15);

    // A completion while the left one is still lit lights the right one; with ball 1 locked no
    // lock is lit and nothing is shown.
    state().balls_locked = BALL_1_LOCKED;
    state().lock1_lit = 0;
    set_lamp(table, LAMP_LOCK_1_LIT, LAMP_OFF);
    for (std::uint8_t colour : {0xFA, 0xFB, 0xFC}) {
        hit(colour);
    }
    EXPECT_EQ(take_messages(), Lines{});
    // Worked: 1,030,000 + 10,000 + 10,000 + 1,010,000 = 2,060,000. The completion still pays its
    // million with no lock lit.
    EXPECT_EQ(score(), 2'060'000u);
    EXPECT_EQ(state().bank_completions, 2);
    EXPECT_EQ(state().lock1_lit, 0);
    EXPECT_EQ(lamp(LAMP_LOCK_1_LIT), LAMP_OFF);
    EXPECT_EQ(state().lite_symbol_right, 1);
    EXPECT_EQ(lamp(LAMP_RIGHT_LITE_SYMBOL), LAMP_BLINK);
}

TEST_F(MythLanes, TheOneWayGateThrowsBackBallsMovingTowardsTheShooterLane) {
    struct Case {
        std::int16_t vel_x;
        bool thrown;
        std::int16_t vel_after;
    };
    // A thrown ball's new vel_x is its old one negated, less 50: 100 gives -150 and 0 gives -50. A
    // ball already moving left (-80) keeps its speed and position.
    for (const Case& c : {Case{100, true, -150}, Case{0, true, -50}, Case{-80, false, -80}}) {
        SCOPED_TRACE(c.vel_x);
        // dispatch_trigger uses the placed ball, so the cooldown is zeroed here rather than
        // through hit().
        table.simulation.trigger_cooldown = 0;
        place_ball(250, 30);
        table.simulation.current_ball.vel_x = c.vel_x;
        table.simulation.current_ball.vel_y = -300;
        dispatch_trigger(table, ONE_WAY_GATE);
        EXPECT_EQ(ball().moved, c.thrown ? 1 : 0);
        EXPECT_EQ(ball().vel_x, c.vel_after);
        EXPECT_EQ(ball().vel_y, -300);
        // A thrown ball is also stepped 3 pixels left, from 250 to 247, and marked as moved.
        EXPECT_EQ(ball().pos_x, c.thrown ? 247 : 250);
        EXPECT_EQ(cooldown(), 1);
    }
}

}  // namespace
}  // namespace myth_test
