// The dispatcher's level and tilt filter, its common exit (ball lock 2 and the bonus
// multiplier), the slingshot hook and the table steps of the main loop.

#include "engine/simulation/config.h"
#include "myth_fixture.h"

namespace myth_test {
namespace {

using namespace tables::myth;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;
using engine::game::NO_SOUND;

using MythDispatch = MythTable;

// Drives the myth table's trigger dispatcher through the fixture's dispatch helper, which places a
// ball at a point and level and calls dispatch_trigger with one colour, then reads back the
// trigger cooldown, lamps, messages and score. Table-driven cases check which colours act on a
// raised ball or while tilted, when ball lock 2 lights, and how a full set of multiplier shots
// advances the bonus multiplier. The slingshot tests call handle_bumper_hit directly, and the last
// tests call single main-loop steps: the wheel counter, the jackpot end on drain and the kickback
// lamps.
TEST_F(MythDispatch, RaisedBallsActOnlyOnTheRampMarksAndTheFunnelActsWhileTilted) {
    struct Case {
        const char* name;
        std::uint8_t colour;
        std::uint8_t level;
        std::uint8_t tilted;
        std::uint8_t cooldown;  // what the handler leaves; 0 when it did not run
    };
    // Each case's cooldown is the value its handler leaves, so 0 means the dispatcher filtered the
    // colour out. On a raised level only the three ramp colours act, even while tilted. On the
    // playfield a tilt stops the inlane and the ramp made, but not the funnel, which leaves 1.
    const Case cases[] = {
        {"raised ramp made, tilted", 0xF3, 1, 1, 10},
        {"raised ramp marker, tilted", 0xF2, 1, 1, 5},
        {"raised ramp exit, tilted", 0xF1, 1, 1, 15},
        {"raised funnel", 0xF0, 1, 0, 0},
        {"raised inlane", 0xF7, 1, 0, 0},
        {"raised outlane", 0xF6, 1, 0, 0},
        {"funnel, tilted", 0xF0, 0, 1, 1},
        {"inlane", 0xF7, 0, 0, 15},
        {"inlane, tilted", 0xF7, 0, 1, 0},
        {"ramp made on the playfield", 0xF3, 0, 0, 10},
        {"ramp made on the playfield, tilted", 0xF3, 0, 1, 0},
        {"ramp marker on the playfield", 0xF2, 0, 0, 5},
        {"a colour without a rule", 0xE0, 0, 0, 0},
        {"the raised bumper colour", 0xFF, 1, 0, 0},
        {"below the trigger colours", 0xA0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before each case so that a 0 afterwards can only mean no handler ran, not a
        // value left over from the previous case.
        table.simulation.trigger_cooldown = 0;
        table.runtime.tilt.tilted = c.tilted;
        dispatch(c.colour, 30, 190, c.level);
        EXPECT_EQ(cooldown(), c.cooldown);
    }
}

TEST_F(MythDispatch, BallLockTwoLightsInTheFirstDispatchWithOnlySlotZeroInPlay) {
    struct Case {
        const char* name;
        std::uint8_t ramps_made;
        std::uint16_t banks;
        std::uint8_t balls_locked;
        bool slot_1, slot_2;
        bool lights;
    };
    // Three ramps and two bank completions qualify, while one ramp or one bank does not. Ball 1
    // being locked does not block it, but ball 2 already locked or a ball in slot 1 or 2 does.
    const Case cases[] = {
        {"qualified", 3, 2, 0, false, false, true},
        {"ball 1 locked", 3, 5, 1, false, false, true},
        {"one ramp only", 1, 2, 0, false, false, false},
        {"one bank only", 3, 1, 0, false, false, false},
        {"ball 2 locked", 3, 2, 2, false, false, false},
        {"slot 1 in play", 3, 2, 0, true, false, false},
        {"slot 2 in play", 3, 2, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case, so a lock lit by the previous case cannot carry over into
        // this one.
        table.game.player_record = initial_player_record();
        state().ramps_made = c.ramps_made;
        state().bank_completions = c.banks;
        state().balls_locked = c.balls_locked;
        // Slot 0 is in play in every case; only slots 1 and 2 vary.
        table.simulation.ball_slots.active = {1, c.slot_1, c.slot_2, 0, 0};
        // Drops earlier trace lines so the message check sees only the two dispatches below.
        take_messages();
        // The first test shows 0xE0 has no rule of its own, so the lighting comes from the
        // dispatcher's common exit. The second dispatch must neither repeat the message nor change
        // the result.
        dispatch(0xE0, 100, 100);
        dispatch(0xB9, 100, 100);
        EXPECT_EQ(state().lock2_lit, c.lights ? 1 : 0);
        EXPECT_EQ(lamp(LAMP_LOCK_2_LIT), c.lights ? LAMP_BLINK : LAMP_OFF);
        EXPECT_EQ(take_messages(), c.lights ? Lines{"message BALL 2 LOCK IS LIT [FONT5 effect 11 "
                                                    "at 6400]"}
                                            : Lines{});
    }
}

TEST_F(MythDispatch, AllFiveShotsAdvanceTheMultiplierAndAtFiveXPayFiveMillion) {
    struct Case {
        std::uint16_t multiplier;
        std::uint16_t after;
        Lines messages;
        std::uint32_t points;
    };
    // All shots made raise the multiplier by one, up to 5, and clear the progress. At 5X the
    // multiplier stays and 5,000,000 is paid instead; the lower steps pay nothing.
    const Case cases[] = {
        {1, 2, {"message 2X [FONT8 effect 1 at 12C0]"}, 0},
        {2, 3, {"message 3X [FONT8 effect 1 at 12C0]"}, 0},
        {4, 5, {"message 5X [FONT8 effect 1 at 12C0]"}, 0},
        {5, 5, {"message ??? = 5 million [FONT8 effect 1 at 12C0]"}, 5'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        table.game.player_record = initial_player_record();
        state().bonus_multiplier = c.multiplier;
        // Every shot bit is set at once, so the single dispatch below sees a complete set.
        state().multiplier_progress = ALL_MULTIPLIER_SHOTS;
        take_messages();
        dispatch(0xAA, 100, 100);
        EXPECT_EQ(state().multiplier_progress, 0);
        EXPECT_EQ(state().bonus_multiplier, c.after);
        EXPECT_EQ(take_messages(), c.messages);
        EXPECT_EQ(score(), c.points);
        // The lamp numbered after + 3 is checked, so 2X checks lamp 5 and 5X checks lamp 8. At 5X
        // nothing changes, so no lamp is checked.
        if (c.after != c.multiplier) {
            EXPECT_EQ(lamp(c.after + 3), LAMP_ON);
        }
    }
    // Four shots do nothing.
    state().multiplier_progress = ALL_MULTIPLIER_SHOTS & ~SHOT_LOCK_LANE;
    dispatch(0xAA, 100, 100);
    // With only the lock-lane bit missing, the progress is left as it was rather than cleared.
    EXPECT_EQ(state().multiplier_progress, ALL_MULTIPLIER_SHOTS & ~SHOT_LOCK_LANE);
}

using MythSlingshots = MythTable;

TEST_F(MythSlingshots, ScoreKickFlashAndShowTheScoreFromTheMainLoop) {
    struct Case {
        const char* name;
        std::int16_t pos_x;
        std::uint8_t tilted;
        std::uint8_t flash_lamp;
    };
    // The side changes between x 125 (left) and 126 (right). A tilted hit leaves everything
    // untouched, including the flash lamp, which stays 0.
    const Case cases[] = {
        {"left", 125, 0, LAMP_LEFT_SLINGSHOT},
        {"right", 126, 0, LAMP_RIGHT_SLINGSHOT},
        {"tilted", 80, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.game.player_record = initial_player_record();
        // Clears the loop flash and the deferred displays so each case starts with nothing
        // pending.
        table.runtime = {};
        table.runtime.tilt.tilted = c.tilted;
        table.simulation.kick_strength = 0;
        table.simulation.own_bumper_cooldown = 0;
        table.game.sound.sound_request = NO_SOUND;
        put_slot(1, c.pos_x, 300);
        // The hit lands 7 to the right of and 5 below the slot's position, and the last argument
        // names the slot that put_slot placed in play.
        handle_bumper_hit(table, SLINGSHOT, c.pos_x + 7, 305, 1);
        const bool hit = c.tilted == 0;
        EXPECT_EQ(table.simulation.kick_strength, hit ? 7 : 0);
        EXPECT_EQ(table.simulation.own_bumper_cooldown, hit ? 3 : 0);
        EXPECT_EQ(cooldown(), 0);  // the trigger cooldown is a byte of its own
        EXPECT_EQ(score(), hit ? 10'000u : 0u);
        EXPECT_EQ(table.runtime.loop.flash_lamp, c.flash_lamp);
        EXPECT_EQ(table.runtime.loop.flash_frames, hit ? 4 : 0);
        EXPECT_EQ(sound(), hit ? 2 : NO_SOUND);
        // One deferred display per hit: the score is shown later by the main loop, not during the
        // hit.
        EXPECT_EQ(table.runtime.deferred_displays.count, hit ? 1 : 0);
        if (hit) {
            EXPECT_EQ(lamp(c.flash_lamp), LAMP_ON);
        }
    }
}

TEST_F(MythSlingshots, TheFlashHasOneSlotSoAnEarlierLampStaysLit) {
    put_slot(0, 80, 300);
    put_slot(1, 200, 300);
    handle_bumper_hit(table, SLINGSHOT, 85, 305, 0);
    // The first hit left the slingshot's own cooldown at 3, which would block the second hit; the
    // trigger cooldown is a separate byte and is not involved.
    table.simulation.own_bumper_cooldown = 0;
    handle_bumper_hit(table, SLINGSHOT, 205, 305, 1);
    // The single flash slot now holds the right lamp, so the left lamp is no longer tracked by the
    // flash and stays on.
    EXPECT_EQ(table.runtime.loop.flash_lamp, LAMP_RIGHT_SLINGSHOT);
    EXPECT_EQ(lamp(LAMP_LEFT_SLINGSHOT), LAMP_ON);
    // Each hit pays 10,000, so the two hits give 20,000.
    EXPECT_EQ(score(), 20'000u);
}

using MythTableSteps = MythTable;

TEST_F(MythTableSteps, TheWheelCounterRunsThroughZeroToNineteen) {
    // Nineteen steps from 0 reach 19, and the twentieth wraps the counter to 0, so it takes twenty
    // values.
    for (int n = 1; n <= 19; ++n) {
        count_wheel_random(table);
    }
    EXPECT_EQ(shared().wheel_random, 19);
    count_wheel_random(table);
    EXPECT_EQ(shared().wheel_random, 0);
}

TEST_F(MythTableSteps, AnyDrainedBallEndsOnlyTheJackpotModeWithoutExpiryActions) {
    struct Case {
        std::uint16_t mode;
        bool ends;
    };
    for (const Case& c :
         {Case{MODE_JACKPOT, true}, Case{MODE_MINOTAUR, false}, Case{MODE_FURIES, false}}) {
        SCOPED_TRACE(c.mode);
        set_lamp(table, LAMP_SWORD, LAMP_BLINK);
        // With 12 seconds and 30 frames left, a mode that is not ended keeps both counts exactly.
        mode() = {.timed_mode = c.mode, .mode_seconds = 12, .mode_frames = 30};
        end_jackpot_mode_on_drain(table, 2);
        EXPECT_EQ(mode().timed_mode, c.ends ? 0 : c.mode);
        EXPECT_EQ(mode().mode_seconds, c.ends ? 0 : 12);
        EXPECT_EQ(mode().mode_frames, c.ends ? 0 : 30);
        // The sword lamp keeps blinking in every case, so ending the jackpot mode on a drain runs
        // none of the mode's expiry actions.
        EXPECT_EQ(lamp(LAMP_SWORD), LAMP_BLINK);
    }
}

TEST_F(MythTableSteps, TheStartTextSetsBothKickbackLampsBlinking) {
    EXPECT_EQ(lamp(LAMP_LEFT_KICKBACK_ARMED), LAMP_OFF);
    // Both lamps start off in the fresh record; one call sets both to blinking.
    blink_kickback_lamps(table);
    EXPECT_EQ(lamp(LAMP_LEFT_KICKBACK_ARMED), LAMP_BLINK);
    EXPECT_EQ(lamp(LAMP_RIGHT_KICKBACK_ARMED), LAMP_BLINK);
}

}  // namespace
}  // namespace myth_test
