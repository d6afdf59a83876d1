// The Minotaur hole with ball lock 1, the lock lane, the symbol hole with ball lock 2, and the
// god symbols.

#include "myth_fixture.h"

namespace myth_test {
namespace {

using namespace tables::myth;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;
using engine::game::NO_SOUND;

// Tests the Minotaur hole and the symbol hole by letting a ball lie in each pocket through
// run_frames_on_mark. Each frame it counts the wheel, lowers the trigger cooldown and dispatches
// the mark when the cooldown is 0, stopping on the frame that moves the ball away. The handlers
// keep a hold counter in the shared variables across frames: the first frame runs the capture
// actions, and later frames reach the lock, mode, payout and symbol collection at fixed points.
// The last frame puts the ball at the hole's exit, or at the shooter lane rest for a locked ball.
// Cases also cover the lock-lane flag that switches the symbol hole's branch, and the god bonus
// paid with the fourth symbol.
constexpr std::uint16_t MINOTAUR_X = 60;
constexpr std::uint16_t MINOTAUR_Y = 62;
constexpr std::uint16_t SYMBOL_X = 222;
constexpr std::uint16_t SYMBOL_Y = 88;

// Wraps run_frames_on_mark at each hole's fixed position and checks a ball spot by its moved flag,
// position and velocity.
class MythHoles : public MythTable {
  protected:
    int minotaur_frames(int frames) {
        return run_frames_on_mark(MINOTAUR_OR_LOCK, MINOTAUR_X, MINOTAUR_Y, frames);
    }
    int symbol_frames(int frames) {
        return run_frames_on_mark(SYMBOL_HOLE, SYMBOL_X, SYMBOL_Y, frames);
    }
    // moved is 1 when a handler has placed the ball, as opposed to leaving it resting in the
    // pocket.
    void expect_ball_at(const BallSpot& spot) {
        EXPECT_EQ(ball().moved, 1);
        EXPECT_EQ(ball().pos_x, spot.pos_x);
        EXPECT_EQ(ball().pos_y, spot.pos_y);
        EXPECT_EQ(ball().vel_x, spot.vel_x);
        EXPECT_EQ(ball().vel_y, spot.vel_y);
    }
};

TEST_F(MythHoles, TheMinotaurHoleHoldsFiftyFramesAndPaysItsGrowingValue) {
    // A return of 0 means the ball is still held after the frame.
    EXPECT_EQ(minotaur_frames(1), 0);
    EXPECT_EQ(sound(), SOUND_HOLE);
    EXPECT_EQ(state().multiplier_progress, SHOT_MINOTAUR_HOLE);
    EXPECT_EQ(shared().bonus_minotaur_holes, 1);
    EXPECT_EQ(shared().minotaur_hole_hold, 50);
    EXPECT_EQ(lamp(LAMP_MINOTAUR_HOLE_HELD), LAMP_ON);
    // Cooldown 1 lets the very next frame lower it to 0 and dispatch the hole again, so the hold
    // advances one step per frame.
    EXPECT_EQ(cooldown(), 1);
    EXPECT_EQ(score(), 0u);

    EXPECT_EQ(minotaur_frames(4), 0);
    // The four frames right after the capture write nothing.
    EXPECT_EQ(take_messages(), Lines{});
    EXPECT_EQ(minotaur_frames(1), 0);  // five frames after the capture
    EXPECT_EQ(take_messages(),
              Lines{"message " + std::string(5, ' ') + "500000 [FONT8 effect 1 at 7CD8]"});
    EXPECT_EQ(score(), 500'000u);
    table.game.sound.sound_request = NO_SOUND;
    EXPECT_EQ(minotaur_frames(100), 45);  // the eject comes 50 frames after the capture
    expect_ball_at(MINOTAUR_HOLE_EXIT);
    EXPECT_EQ(lamp(LAMP_MINOTAUR_HOLE_HELD), LAMP_OFF);
    EXPECT_EQ(sound(), SOUND_HOLE);
    // The eject leaves cooldown 15, so the test clears it below to capture the ball again at once.
    EXPECT_EQ(cooldown(), 15);

    table.simulation.trigger_cooldown = 0;
    // 51 frames for a full capture, hold and eject. The value goes up by 100,000 and is then paid:
    // from the record's 400,000 the first pass pays 500,000 and this one 600,000, for a total of
    // 1,100,000.
    EXPECT_EQ(minotaur_frames(100), 51);
    EXPECT_EQ(take_messages(),
              Lines{"message " + std::string(5, ' ') + "600000 [FONT8 effect 1 at 7CD8]"});
    EXPECT_EQ(score(), 1'100'000u);
    EXPECT_EQ(state().minotaur_hole_value, 600'000u);
}

TEST_F(MythHoles, TheMinotaurHoleDecidesLockFirstThenTheMinotaurModeThenItsValue) {
    enum Outcome { LOCK_LOST, LOCKED, MINOTAUR_MODE, PAID };
    struct Case {
        const char* name;
        std::uint16_t lock1_lit;
        bool other_ball;
        std::uint16_t stage;
        std::uint16_t running_seconds;
        Outcome outcome;
    };
    // A lit lock is lost when another ball is in play, while a lone ball is locked and keeps lock
    // 1 lit until its eject. Without a lock, the Minotaur stage 3 starts the Minotaur mode, even
    // during a multiball. If a timed mode is already running, or at any other stage, the hole's
    // value is paid instead.
    const Case cases[] = {
        {"lock lit during a multiball", 1, true, 3, 0, LOCK_LOST},
        {"lock lit, ball alone, at the Minotaur stage", 1, false, 3, 0, LOCKED},
        {"Minotaur stage", 0, false, 3, 0, MINOTAUR_MODE},
        {"Minotaur stage while a mode runs", 0, false, 3, 8, PAID},
        {"Minotaur stage during a multiball", 0, true, 3, 0, MINOTAUR_MODE},
        {"another stage", 0, false, 4, 0, PAID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.game.player_record = initial_player_record();
        init_variables(table);
        // Slot 0 is this ball; slot 2 is the other ball of the multiball cases.
        table.simulation.ball_slots.active = {1, 0, c.other_ball, 0, 0};
        state().lock1_lit = c.lock1_lit;
        set_lamp(table, LAMP_LOCK_1_LIT, c.lock1_lit ? LAMP_BLINK : LAMP_OFF);
        state().quest_stage = c.stage;
        // 25 seconds, so a started Minotaur mode can be seen to take its length from
        // next_mode_seconds.
        state().next_mode_seconds = 25;
        mode() = {.timed_mode = c.running_seconds ? MODE_JACKPOT : MODE_NONE,
                  .mode_seconds = c.running_seconds};
        table.simulation.trigger_cooldown = 0;
        // Six frames cover the capture and the five frames after it, which is where the first test
        // shows the payout.
        minotaur_frames(6);
        const Lines messages = take_messages();
        EXPECT_EQ(lamp(LAMP_LOCK_1_LIT), LAMP_OFF);
        EXPECT_EQ(score(), c.outcome == PAID ? 500'000u : 0u);
        EXPECT_EQ(state().balls_locked, c.outcome == LOCKED ? BALL_1_LOCKED : 0);
        EXPECT_EQ(state().lock1_lit, c.outcome == LOCKED ? 1 : 0);
        EXPECT_EQ(mode().timed_mode, c.outcome == MINOTAUR_MODE ? MODE_MINOTAUR
                                     : c.running_seconds        ? MODE_JACKPOT
                                                                : MODE_NONE);
        if (c.outcome == LOCKED) {
            EXPECT_EQ(messages, Lines{"message BALL 1 LOCKED [FONT8 effect 1 at 6400]"});
        }
        if (c.outcome == MINOTAUR_MODE) {
            EXPECT_EQ(mode().mode_seconds, 25);
            EXPECT_EQ(lamp(LAMP_SWORD), LAMP_BLINK);
            EXPECT_EQ(lamp(LAMP_MINOTAUR), LAMP_OFF);
            EXPECT_EQ(messages, Lines{});
        }
        table.game.sound.sound_request = NO_SOUND;
        // Every outcome waits 45 more frames. A locked ball sits through the same hold and then
        // goes to the shooter lane without the hole sound.
        EXPECT_EQ(minotaur_frames(100), 45);
        EXPECT_EQ(state().lock1_lit, 0);
        if (c.outcome == LOCKED) {
            expect_ball_at(SHOOTER_LANE_REST);
            EXPECT_EQ(sound(), NO_SOUND);
        } else {
            expect_ball_at(MINOTAUR_HOLE_EXIT);
            EXPECT_EQ(sound(), SOUND_HOLE);
        }
        EXPECT_EQ(lamp(LAMP_MINOTAUR_HOLE_HELD), LAMP_OFF);
        EXPECT_EQ(cooldown(), 15);
    }
}

TEST_F(MythHoles, OnlyABallLockedAtItsOwnDecisionGoesToTheShooterLane) {
    minotaur_frames(10);
    // Another ball completes the bank and lights lock 1 while this one is held.
    state().lock1_lit = 1;
    // Lock 1 was lit only after this ball's decision had passed, so it still leaves by the hole
    // exit after the remaining 41 frames and lock 1 stays lit for a later ball.
    EXPECT_EQ(minotaur_frames(100), 41);
    expect_ball_at(MINOTAUR_HOLE_EXIT);
    EXPECT_EQ(state().lock1_lit, 1);
    EXPECT_EQ(state().balls_locked, 0);
}

TEST_F(MythHoles, ABallThatLeavesEarlyLeavesItsCountToTheNextBall) {
    minotaur_frames(20);
    // 31 after 20 frames: 50 on the capture frame, one less on each frame after it.
    EXPECT_EQ(shared().minotaur_hole_hold, 31);
    EXPECT_EQ(score(), 500'000u);
    // A tilt stops the dispatch; the ball rolls out of the hole. The next ball continues the
    // count without the capture actions and without the decision already passed.
    table.game.sound.sound_request = NO_SOUND;
    table.simulation.trigger_cooldown = 0;
    EXPECT_EQ(minotaur_frames(1), 0);
    EXPECT_EQ(shared().minotaur_hole_hold, 30);
    EXPECT_EQ(sound(), NO_SOUND);
    EXPECT_EQ(shared().bonus_minotaur_holes, 1);
    // 30 frames finish the count from 30. The payout point is already behind, so the score stays
    // at 500,000.
    EXPECT_EQ(minotaur_frames(100), 30);
    EXPECT_EQ(score(), 500'000u);
}

TEST_F(MythHoles, TheLockLaneIsAMultiplierShotThatTheSymbolHoleRemembers) {
    // At (146, 60) this colour acts as the lock lane, not the Minotaur hole: it sets the flag and
    // the lock-lane shot bit, leaves cooldown 2 and starts no hold.
    dispatch(MINOTAUR_OR_LOCK, 146, 60);
    EXPECT_EQ(shared().lock_lane_passed, 1);
    EXPECT_EQ(state().multiplier_progress, SHOT_LOCK_LANE);
    EXPECT_EQ(cooldown(), 2);
    EXPECT_EQ(shared().minotaur_hole_hold, 0);
}

TEST_F(MythHoles, TheSymbolHoleCollectsTheWaitingSymbolAndEjectsAfterThirtyFrames) {
    state().symbols_lit = 2;
    state().symbol_lit = 1;
    // Two symbols lit, with the lamp after LAMP_SYMBOL_1 blinking as the symbol still waiting to
    // be collected.
    set_lamp(table, LAMP_SYMBOL_1 + 1, LAMP_BLINK);
    EXPECT_EQ(symbol_frames(1), 0);
    // The capture pays 20,000. Collection comes one frame later, turning the waiting lamp solid
    // and clearing symbol_lit.
    EXPECT_EQ(score(), 20'000u);
    EXPECT_EQ(shared().bonus_symbol_holes, 1);
    EXPECT_EQ(sound(), SOUND_HOLE);
    EXPECT_EQ(lamp(LAMP_SYMBOL_HOLE_HELD), LAMP_ON);
    EXPECT_EQ(take_messages(), Lines{});
    EXPECT_EQ(symbol_frames(1), 0);
    EXPECT_EQ(take_messages(), Lines{"message SYMBOL IS LIT [FONT5 effect 1 at 12C0]"});
    EXPECT_EQ(state().symbol_lit, 0);
    EXPECT_EQ(lamp(LAMP_SYMBOL_1 + 1), LAMP_ON);
    EXPECT_EQ(sound(), SOUND_SYMBOL_COLLECTED);
    // 29 more frames after the capture and collection frames: the eject comes 30 frames after the
    // capture.
    EXPECT_EQ(symbol_frames(100), 29);
    expect_ball_at(SYMBOL_HOLE_EXIT);
    EXPECT_EQ(lamp(LAMP_SYMBOL_HOLE_HELD), LAMP_OFF);
    EXPECT_EQ(sound(), SOUND_HOLE);
    EXPECT_EQ(cooldown(), 15);
}

TEST_F(MythHoles, TheFourthSymbolPaysTheGodBonusUpToFortyMillion) {
    struct Case {
        std::uint8_t count_before;
        std::uint8_t count_after;
        std::uint32_t paid;
    };
    // The count stops at 255 instead of wrapping to 0 and paying nothing.
    const Case cases[] = {{0, 1, 10'000'000},    {1, 2, 20'000'000}, {2, 3, 30'000'000},
                          {3, 4, 40'000'000},    {7, 8, 40'000'000}, {254, 255, 40'000'000},
                          {255, 255, 40'000'000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count_before);
        table.game.player_record = initial_player_record();
        state().god_bonus_count = c.count_before;
        // All four symbols lit with one waiting, so the collection frame pays the god bonus and
        // turns off every symbol lamp.
        state().symbols_lit = 4;
        state().symbol_lit = 1;
        for (int n = LAMP_SYMBOL_1; n <= LAMP_SYMBOL_4; ++n) {
            set_lamp(table, n, LAMP_ON);
        }
        take_messages();
        table.simulation.trigger_cooldown = 0;
        // Two frames: the capture with its 20,000, then the collection that pays the bonus.
        symbol_frames(2);
        EXPECT_EQ(take_messages(), (Lines{"message SYMBOL IS LIT [FONT5 effect 1 at 12C0]",
                                          "message GREEK GODS BONUS [FONT8 effect 3 at 12C0]"}));
        EXPECT_EQ(state().god_bonus_count, c.count_after);
        // The bonus is 10,000,000 times the count after it has been raised, capped at 40,000,000;
        // for example, a count of 2 becomes 3 and pays 30,000,000.
        EXPECT_EQ(score(), 20'000 + c.paid);
        EXPECT_EQ(state().symbols_lit, 0);
        for (int n = LAMP_SYMBOL_1; n <= LAMP_SYMBOL_4; ++n) {
            EXPECT_EQ(lamp(n), LAMP_OFF) << n;
        }
        // Runs the ball out of the hole so the next case starts without a hold in progress.
        symbol_frames(100);
    }
}

TEST_F(MythHoles, AfterTheLockLaneTheSymbolHoleLocksBallTwoOrRaisesTheNextTimer) {
    enum Outcome { LOCKED, LOCK_LOST, TIMER_RAISED, NOTHING };
    struct Case {
        const char* name;
        std::uint8_t lock2_lit;
        bool other_ball;
        std::uint8_t balls_locked;
        std::uint16_t next_seconds;
        Outcome outcome;
        Lines messages;
    };
    // With the lock-lane flag set, the frame after the capture takes the lock-lane branch. A lit
    // lock 2 locks a lone ball at once, while another ball in play loses the lock. Otherwise
    // next_mode_seconds rises by 10 below 90 (89 becomes 99) and stays at 90.
    const Case cases[] = {
        {"lock lit", 1, false, 0, 20, LOCKED, {"message BALL 2 LOCKED [FONT8 effect 6 at 6400]"}},
        {"lock lit with ball 1 locked",
         1,
         false,
         BALL_1_LOCKED,
         20,
         LOCKED,
         {"message BALL 2 LOCKED [FONT8 effect 6 at 6400]",
          "append SHOOT PEGASUS TO UNLOCK [FONT5 at 7A92]"}},
        {"lock lit during a multiball", 1, true, 0, 20, LOCK_LOST, {}},
        {"lock not lit",
         0,
         false,
         0,
         20,
         TIMER_RAISED,
         {"message NEXT TIMER NOW [FONT5 effect 8 at 3840]",
          "append " + std::string(9, ' ') + "30 [FONT8 at 4D80]"}},
        {"lock not lit at 89 seconds",
         0,
         false,
         0,
         89,
         TIMER_RAISED,
         {"message NEXT TIMER NOW [FONT5 effect 8 at 3840]",
          "append " + std::string(9, ' ') + "99 [FONT8 at 4D80]"}},
        {"lock not lit at 90 seconds", 0, false, 0, 90, NOTHING, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.game.player_record = initial_player_record();
        init_variables(table);
        // Slot 0 is this ball; slot 1 is the other ball of the multiball case.
        table.simulation.ball_slots.active = {1, c.other_ball, 0, 0, 0};
        state().lock2_lit = c.lock2_lit;
        set_lamp(table, LAMP_LOCK_2_LIT, c.lock2_lit ? LAMP_BLINK : LAMP_OFF);
        state().balls_locked = c.balls_locked;
        state().next_mode_seconds = c.next_seconds;
        state().symbol_lit = 1;
        state().symbols_lit = 1;
        shared().lock_lane_passed = 1;
        table.simulation.trigger_cooldown = 0;
        // The capture frame; the branch is decided on the frame after it.
        symbol_frames(1);
        take_messages();
        // left is 1 only when this frame sends the ball to the shooter lane.
        const int left = symbol_frames(1);
        EXPECT_EQ(take_messages(), c.messages);
        EXPECT_EQ(state().lock2_lit, 0);
        EXPECT_EQ(lamp(LAMP_LOCK_2_LIT), LAMP_OFF);
        if (c.outcome == LOCKED) {
            EXPECT_EQ(left, 1);
            expect_ball_at(SHOOTER_LANE_REST);
            EXPECT_EQ(state().balls_locked, c.balls_locked | BALL_2_LOCKED);
            EXPECT_EQ(shared().symbol_hole_hold, 0);
            EXPECT_EQ(shared().lock_lane_passed, 1);
            EXPECT_EQ(lamp(LAMP_SYMBOL_HOLE_HELD), LAMP_OFF);
            EXPECT_EQ(cooldown(), 15);
            // A locked ball leaves the waiting symbol uncollected.
            EXPECT_EQ(state().symbol_lit, 1);
            continue;
        }
        EXPECT_EQ(left, 0);
        // Every outcome other than a lock clears the flag, so the branch runs once per lock-lane
        // pass.
        EXPECT_EQ(shared().lock_lane_passed, 0);
        EXPECT_EQ(state().balls_locked, 0);
        EXPECT_EQ(state().next_mode_seconds,
                  c.outcome == TIMER_RAISED ? c.next_seconds + 10 : c.next_seconds);
        // The waiting symbol is collected one frame later.
        EXPECT_EQ(state().symbol_lit, 1);
        symbol_frames(1);
        EXPECT_EQ(state().symbol_lit, 0);
        // Capture, decision and collection frames plus 28 make the same 30-frame hold.
        EXPECT_EQ(symbol_frames(100), 28);
        expect_ball_at(SYMBOL_HOLE_EXIT);
    }
}

TEST_F(MythHoles, AfterBallTwoIsLockedTheNextCaptureTakesTheLockLaneBranchOnce) {
    shared().lock_lane_passed = 1;
    state().lock2_lit = 1;
    // Two frames lock ball 2 and leave lock_lane_passed set.
    symbol_frames(2);
    ASSERT_EQ(state().balls_locked, BALL_2_LOCKED);
    take_messages();
    table.simulation.trigger_cooldown = 0;
    // Lock 2 is no longer lit, so this second capture takes the branch's other path: it raises the
    // timer from 20 to 30 and clears the flag.
    symbol_frames(2);
    EXPECT_EQ(take_messages(), (Lines{"message NEXT TIMER NOW [FONT5 effect 8 at 3840]",
                                      "append " + std::string(9, ' ') + "30 [FONT8 at 4D80]"}));
    EXPECT_EQ(shared().lock_lane_passed, 0);
}

}  // namespace
}  // namespace myth_test
