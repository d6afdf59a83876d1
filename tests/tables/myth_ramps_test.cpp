// The ramps, the quest and the timed modes: funnels and landing, the ship ramp's quest steps and
// jackpot, the Pegasus ramp's jackpots, Cyclops mode and release of the locked balls, and the
// modes' expiry.

#include "engine/game/game.h"
#include "myth_fixture.h"

namespace myth_test {
namespace {

using namespace tables::myth;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;

// The ball box position every make_ramp dispatch passes for the ramp-made mark; the release tests
// also put slot 0 here, so the ball that made the ramp is the one sitting on the mark.
constexpr std::uint16_t RAMP_MADE_X = 38;
constexpr std::uint16_t RAMP_MADE_Y = 184;

// Adds two setup helpers to the table fixture: a ramp made on the raised level, and a timed mode
// forced to run. Each test resets the state it reads, so cases do not leak into one another.
class MythRamps : public MythTable {
  protected:
    // A raised ball over the ramp-made mark, after entering the given ramp.
    void make_ramp(std::uint8_t ramp, std::uint8_t tilted = 0) {
        // The ramp-made handling goes by the ramp remembered from the funnel, not by where the
        // ball is, so the ramp is set before the dispatch.
        shared().ramp_entered = ramp;
        table.runtime.tilt.tilted = tilted;
        // Zeroing the cooldown first means each cooldown checked afterwards (10 after a ramp, 15
        // after a release) comes from this dispatch alone.
        table.simulation.trigger_cooldown = 0;
        // The last argument is the ball's level; 1 is the raised ramp level, the only level on
        // which a ramp is made.
        dispatch(RAMP_MADE, RAMP_MADE_X, RAMP_MADE_Y, 1);
    }
    void run_mode(std::uint16_t timed_mode, std::uint16_t seconds) {
        // mode_frames 0 starts the mode at a whole second; MODE_NONE with 0 seconds leaves no mode
        // running.
        mode() = {.timed_mode = timed_mode, .mode_seconds = seconds, .mode_frames = 0};
    }
};

TEST_F(MythRamps, TheFunnelsRaiseTheBallAndRememberTheirRamp) {
    struct Case {
        std::uint16_t x;
        std::uint8_t ramp;
    };
    // The x values bracket the split between the funnels: 100 and below is the ship's, and 101 and
    // above is Pegasus's.
    for (const Case& c : {Case{20, SHIP_RAMP}, Case{100, SHIP_RAMP}, Case{101, PEGASUS_RAMP},
                          Case{215, PEGASUS_RAMP}}) {
        SCOPED_TRACE(c.x);
        table.simulation.trigger_cooldown = 0;
        dispatch(RAMP_FUNNEL, c.x, 125);
        EXPECT_EQ(ball().level, 1);
        EXPECT_EQ(shared().ramp_entered, c.ramp);
        // A funnel leaves a cooldown of 1 frame, unlike the 10 or 15 a paid ramp leaves.
        EXPECT_EQ(cooldown(), 1);
    }
}

TEST_F(MythRamps, TheExitDropsARaisedBallAndTheLandingStopsItAndStartsTheFuries) {
    struct Case {
        const char* name;
        std::uint8_t level;
        std::uint16_t y;
        std::uint16_t stage;
        std::uint16_t running_seconds;
        std::uint8_t cooldown;
        bool stopped;
        bool furies;
    };
    // Read each row as level, y, quest stage, running-mode seconds, then the expected cooldown,
    // stop and Furies. A raised ball at y 140 is only lowered, cooldown 15. At y 208 it is also
    // stopped. A ball already lowered at the landing starts the Furies only at stage 5 with no
    // mode running; otherwise the cooldown is 1.
    const Case cases[] = {
        {"raised below a funnel", 1, 140, 5, 0, 15, false, false},
        {"raised at the landing", 1, 208, 5, 0, 15, true, false},
        {"landing at stage 5", 0, 208, 5, 0, 15, false, true},
        {"landing at stage 5 while a mode runs", 0, 208, 5, 9, 1, false, false},
        {"landing at stage 4", 0, 208, 4, 0, 1, false, false},
        {"below a funnel at stage 5", 0, 150, 5, 0, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting the player record clears the lamps and mode left by the previous case.
        table.game.player_record = initial_player_record();
        state().quest_stage = c.stage;
        state().next_mode_seconds = 30;
        // Only the 'while a mode runs' case has seconds, and that running jackpot mode is what
        // keeps the Furies from starting.
        run_mode(c.running_seconds != 0 ? MODE_JACKPOT : MODE_NONE, c.running_seconds);
        table.simulation.trigger_cooldown = 0;
        // x 18 with y 140 or 208 picks below-a-funnel or the landing for the same RAMP_EXIT
        // colour.
        place_ball(18, c.y, c.level);
        table.simulation.current_ball.vel_x = 40;
        table.simulation.current_ball.vel_y = 90;
        dispatch_trigger(table, RAMP_EXIT);
        EXPECT_EQ(ball().level, 0);
        EXPECT_EQ(cooldown(), c.cooldown);
        EXPECT_EQ(ball().moved, c.stopped ? 1 : 0);
        EXPECT_EQ(ball().vel_x, c.stopped ? 0 : 40);
        EXPECT_EQ(ball().vel_y, c.stopped ? 0 : 90);
        EXPECT_EQ(mode().timed_mode, c.furies ? MODE_FURIES : c.running_seconds ? MODE_JACKPOT : 0);
        EXPECT_EQ(lamp(LAMP_SWORD), c.furies ? LAMP_BLINK : LAMP_OFF);
        if (c.furies) {
            // The Furies take next_mode_seconds as their length: 30 here, after which the next
            // mode's length is set to 20.
            EXPECT_EQ(mode().mode_seconds, 30);
            EXPECT_EQ(state().next_mode_seconds, 20);
            EXPECT_EQ(lamp(LAMP_FURIES), LAMP_OFF);
        }
    }
}

TEST_F(MythRamps, ShipRampsBuildAndLaunchTheShipAndFindTheMonsters) {
    struct Case {
        std::uint16_t stage;
        std::uint16_t after;
        std::string message;
        int blinking;  // 0: none
        int lit;
    };
    // Stage 2 and stage 3 both end at 3 with the Minotaur message, so the quest does not pass the
    // lair on the ship ramp. Stage 6 shows the super jackpot message and leaves the stage at 6; no
    // lamps are checked for it.
    const Case cases[] = {
        {0, 1, "message YOUR SKY SHIP IS BUILT [FONT5 effect 9 at 6400]", 25, 24},
        {1, 2, "message THE SHIP IS LAUNCHED [FONT5 effect 9 at 6400]", 26, 25},
        {2, 3, "message DISCOVERED MINOTAUR LAIR [FONT5 effect 9 at 6400]", 22, 26},
        {3, 3, "message DISCOVERED MINOTAUR LAIR [FONT5 effect 9 at 6400]", 22, 26},
        {4, 4, "message FOUND THE CYCLOPS [FONT5 effect 9 at 6400]", 34, 22},
        {5, 5, "message DISCOVERED THE FURIES [FONT5 effect 9 at 6400]", 35, 34},
        {6, 6, "message PEGASUS = SUPER JACKPOT [FONT5 effect 1 at 6400]", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        table.game.player_record = initial_player_record();
        shared().bonus_ship_ramps = 0;
        state().quest_stage = c.stage;
        take_messages();
        make_ramp(SHIP_RAMP);
        EXPECT_EQ(state().quest_stage, c.after);
        EXPECT_EQ(take_messages(), Lines{c.message});
        if (c.blinking != 0) {
            EXPECT_EQ(lamp(c.blinking), LAMP_BLINK);
            EXPECT_EQ(lamp(c.lit), LAMP_ON);
        }
        // 20,000 for the ramp plus 1,000,000 for the shot gives 1,020,000 at every stage.
        EXPECT_EQ(score(), 1'020'000u);
        EXPECT_EQ(shared().bonus_ship_ramps, 1);
        EXPECT_EQ(state().ramps_made, SHIP_RAMP_MADE);
        EXPECT_EQ(state().multiplier_progress, SHOT_SHIP_RAMP);
        EXPECT_EQ(sound(), SOUND_RAMP_MADE);
        EXPECT_EQ(cooldown(), 10);
    }
}

TEST_F(MythRamps, ARampMadeWithoutAFunnelCountsAsTheRampEnteredLast) {
    make_ramp(0);
    EXPECT_EQ(state().quest_stage, 1);
    make_ramp(PEGASUS_RAMP);
    EXPECT_EQ(shared().bonus_pegasus_ramps, 1);
    EXPECT_EQ(state().quest_stage, 1);
}

// The jackpot is paid even with the table tilted (make_ramp's second argument). It ends the
// Minotaur mode and clears the lit jackpot without relighting the Minotaur lamp, and the quest
// stage stays where it was.
TEST_F(MythRamps, TheShipRampJackpotEndsAMonsterModeWithoutItsLampsEvenWhileTilted) {
    state().quest_stage = STAGE_MINOTAUR;
    start_monster_mode(table, MODE_MINOTAUR, LAMP_MINOTAUR);
    shared().jackpot_lit = 1;
    set_lamp(table, LAMP_JACKPOT, LAMP_BLINK);
    take_messages();
    make_ramp(SHIP_RAMP, 1);
    EXPECT_EQ(take_messages(), (Lines{"message JACKPOT [FONT5 effect 5 at 6400]",
                                      "append 30,000,000 [FONT8 at 7D50]"}));
    // 30,000,000 jackpot + 20,000 for the ramp = 30,020,000.
    EXPECT_EQ(score(), 30'020'000u);
    EXPECT_EQ(mode().timed_mode, 0);
    EXPECT_EQ(mode().mode_seconds, 0);
    EXPECT_EQ(shared().jackpot_lit, 0);
    EXPECT_EQ(lamp(LAMP_JACKPOT), LAMP_OFF);
    EXPECT_EQ(lamp(LAMP_SWORD), LAMP_BLINK);
    EXPECT_EQ(lamp(LAMP_MINOTAUR), LAMP_OFF);
    EXPECT_EQ(state().quest_stage, STAGE_MINOTAUR);
    EXPECT_EQ(cooldown(), 10);
}

TEST_F(MythRamps, ThePegasusRampPaysItsJackpotsAndStartsTheCyclops) {
    struct Case {
        const char* name;
        std::uint16_t stage;
        std::uint16_t running;
        Lines messages;
        std::uint32_t points;
        std::uint16_t stage_after;
        std::uint16_t mode_after;
        std::uint8_t ramps_made;
        std::uint16_t pegasus_count;
    };
    // In the jackpot-mode cases, ramps_made stays 0, so a jackpot is not counted toward the
    // multiplier. The super jackpot at stage 6 pays 60,000,000 + 20,000, resets the quest to 0,
    // leaves the jackpot mode running and does not count a Pegasus ramp. The Cyclops starts at
    // stage 4 only when no mode runs.
    const Case cases[] = {
        {"plain",
         0,
         MODE_NONE,
         {"message PEGASUS-1,000,000 [FONT8 effect 1 at 12C0]"},
         1'020'000,
         0,
         MODE_NONE,
         PEGASUS_RAMP_MADE,
         1},
        {"cyclops",
         4,
         MODE_NONE,
         {"message PEGASUS-1,000,000 [FONT8 effect 1 at 12C0]"},
         1'020'000,
         4,
         MODE_CYCLOPS,
         PEGASUS_RAMP_MADE,
         1},
        {"cyclops while the minotaur runs",
         4,
         MODE_MINOTAUR,
         {"message PEGASUS-1,000,000 [FONT8 effect 1 at 12C0]"},
         1'020'000,
         4,
         MODE_MINOTAUR,
         PEGASUS_RAMP_MADE,
         1},
        {"jackpot mode",
         2,
         MODE_JACKPOT,
         {"message JACKPOT [FONT5 effect 5 at 6400]", "append 30,000,000 [FONT8 at 7D50]"},
         30'020'000,
         2,
         MODE_NONE,
         0,
         1},
        {"super jackpot",
         6,
         MODE_JACKPOT,
         {"message SUPER JACKPOT [FONT8 effect 1 at 6400]", "append 60,000,000 [FONT8 at 7D50]"},
         60'020'000,
         0,
         MODE_JACKPOT,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.game.player_record = initial_player_record();
        shared().bonus_pegasus_ramps = 0;
        state().quest_stage = c.stage;
        state().next_mode_seconds = 35;
        // Lighting every quest lamp lets the stage-6 case show that the super jackpot turns them
        // all off.
        for (int n = LAMP_SHIP_BUILT; n <= LAMP_SKIES_SEARCHED; ++n) {
            set_lamp(table, n, LAMP_ON);
        }
        run_mode(c.running, c.running != MODE_NONE ? 7 : 0);
        take_messages();
        // Only the stage-6 case is tilted, showing that the super jackpot is paid while tilted
        // too.
        make_ramp(PEGASUS_RAMP, c.stage == 6 ? 1 : 0);
        EXPECT_EQ(take_messages(), c.messages);
        EXPECT_EQ(score(), c.points);
        EXPECT_EQ(state().quest_stage, c.stage_after);
        EXPECT_EQ(mode().timed_mode, c.mode_after);
        EXPECT_EQ(state().ramps_made, c.ramps_made);
        EXPECT_EQ(state().multiplier_progress, c.ramps_made != 0 ? SHOT_PEGASUS_RAMP : 0);
        EXPECT_EQ(shared().bonus_pegasus_ramps, c.pegasus_count);
        EXPECT_EQ(cooldown(), 10);
        if (c.stage == 6) {
            for (int n = LAMP_SHIP_BUILT; n <= LAMP_SKIES_SEARCHED; ++n) {
                EXPECT_EQ(lamp(n), LAMP_OFF) << n;
            }
        }
        if (c.mode_after == MODE_CYCLOPS) {
            EXPECT_EQ(mode().mode_seconds, 35);
            EXPECT_EQ(state().next_mode_seconds, 20);
            EXPECT_EQ(lamp(LAMP_SWORD), LAMP_BLINK);
            EXPECT_EQ(lamp(LAMP_CYCLOPS), LAMP_OFF);
        }
    }
}

// Both locked balls come out at fixed spots and speeds: slot 1 at (78,69) moving (165,111), slot 2
// at (235,91) moving (180,0). The jackpot mode replaces the running Minotaur and takes
// next_mode_seconds (40).
TEST_F(MythRamps, TheReleasePutsTwoBallsIntoPlayAndStartsTheJackpotMode) {
    state().balls_locked = BOTH_BALLS_LOCKED;
    state().next_mode_seconds = 40;
    state().quest_stage = 2;
    run_mode(MODE_MINOTAUR, 11);
    set_lamp(table, LAMP_SWORD, LAMP_BLINK);
    put_slot(0, RAMP_MADE_X, RAMP_MADE_Y);
    // Slots 1 and 2 start raised to show that the release puts the freed balls down on the
    // playfield level.
    table.simulation.ball_slots.level = {1, 1, 1, 0, 0};
    take_messages();
    make_ramp(PEGASUS_RAMP);
    EXPECT_EQ(take_messages(), Lines{"message BALLS UNLOCKED [FONT8 effect 1 at 3200]"});
    // The release message is the only one checked with its dot-matrix frame counter, which it sets
    // to 100.
    EXPECT_EQ(table.video.message_dots.frame_counter, 100);
    EXPECT_EQ(mode().timed_mode, MODE_JACKPOT);
    EXPECT_EQ(mode().mode_seconds, 40);
    EXPECT_EQ(state().next_mode_seconds, 20);
    EXPECT_EQ(lamp(LAMP_SWORD), LAMP_BLINK);
    const auto& slots = table.simulation.ball_slots;
    EXPECT_EQ(slots.active[1], 1);
    EXPECT_EQ(slots.pos_x[1], 78);
    EXPECT_EQ(slots.pos_y[1], 69);
    EXPECT_EQ(slots.vel_x[1], 165);
    EXPECT_EQ(slots.vel_y[1], 111);
    EXPECT_EQ(slots.level[1], 0);
    EXPECT_EQ(slots.active[2], 1);
    EXPECT_EQ(slots.pos_x[2], 235);
    EXPECT_EQ(slots.pos_y[2], 91);
    EXPECT_EQ(slots.vel_x[2], 180);
    EXPECT_EQ(slots.vel_y[2], 0);
    EXPECT_EQ(slots.level[2], 0);
    EXPECT_EQ(ball().moved, 0);  // the ball that made the ramp stays on it
    EXPECT_EQ(ball().level, 1);
    EXPECT_EQ(state().balls_locked, 0);
    EXPECT_EQ(sound(), SOUND_BALLS_UNLOCKED);
    EXPECT_EQ(cooldown(), 15);
    // The 20,000 of the ramp is paid; no Pegasus ramp is counted for the multiplier.
    EXPECT_EQ(score(), 20'000u);
    EXPECT_EQ(state().ramps_made, 0);
    EXPECT_EQ(shared().bonus_pegasus_ramps, 1);
}

// Trace: the Cyclops takes 60 seconds and sets next_mode_seconds to 20, then the jackpot replaces
// it with those 20. Its lamp is left off because the Cyclops was started.
TEST_F(MythRamps, AReleaseAtTheCyclopsStageStartsTheCyclopsAndReplacesItAtOnce) {
    state().balls_locked = BOTH_BALLS_LOCKED;
    state().next_mode_seconds = 60;
    state().quest_stage = STAGE_CYCLOPS;
    make_ramp(PEGASUS_RAMP);
    EXPECT_EQ(mode().timed_mode, MODE_JACKPOT);
    EXPECT_EQ(mode().mode_seconds, 20);
    EXPECT_EQ(lamp(LAMP_SWORD), LAMP_BLINK);
    EXPECT_EQ(lamp(LAMP_CYCLOPS), LAMP_OFF);
}

TEST_F(MythRamps, AReleasedBallThatMadeTheRampLandsAtItsExitOnThePlayfieldLevel) {
    // Slot 0 drained during a multiball; the ball in slot 2 makes the Pegasus ramp.
    state().balls_locked = BOTH_BALLS_LOCKED;
    // Only slot 2 is active, so ball() is slot 2 here.
    table.simulation.ball_slots.active = {0, 0, 1, 0, 0};
    put_slot(2, RAMP_MADE_X, RAMP_MADE_Y);
    table.simulation.ball_slots.level[2] = 1;
    make_ramp(PEGASUS_RAMP);
    // When the ball that made the ramp sits in a release slot, it is moved to that slot's exit and
    // lowered, instead of staying on the ramp as in slot 0.
    EXPECT_EQ(ball().moved, 1);
    EXPECT_EQ(ball().level, 0);
    EXPECT_EQ(ball().pos_x, 235);
    EXPECT_EQ(ball().pos_y, 91);
    EXPECT_EQ(ball().vel_x, 180);
    EXPECT_EQ(ball().vel_y, 0);
    EXPECT_EQ(table.simulation.ball_slots.pos_x[1], 78);
}

TEST_F(MythRamps, AReleaseMovesABallInPlayInSlotOneToItsExit) {
    state().balls_locked = BOTH_BALLS_LOCKED;
    put_slot(0, RAMP_MADE_X, RAMP_MADE_Y);
    // A ball already in play in slot 1 is overwritten: its position and its upward speed of -200
    // are replaced by slot 1's exit values.
    put_slot(1, 150, 300);
    table.simulation.ball_slots.vel_y[1] = -200;
    make_ramp(PEGASUS_RAMP);
    EXPECT_EQ(table.simulation.ball_slots.pos_x[1], 78);
    EXPECT_EQ(table.simulation.ball_slots.pos_y[1], 69);
    EXPECT_EQ(table.simulation.ball_slots.vel_y[1], 111);
    EXPECT_EQ(ball().moved, 0);
}

TEST_F(MythRamps, AnExpiredMonsterModeBlinksItsMonsterAgainAndTurnsTheSwordOff) {
    struct Case {
        std::uint16_t mode;
        int monster_lamp;  // 0: none
    };
    const Case cases[] = {{MODE_MINOTAUR, LAMP_MINOTAUR},
                          {MODE_CYCLOPS, LAMP_CYCLOPS},
                          {MODE_FURIES, LAMP_FURIES},
                          {MODE_JACKPOT, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        table.game.player_record = initial_player_record();
        set_lamp(table, LAMP_SWORD, LAMP_BLINK);
        // With one second left and 59 frames counted, a single tick of the timer ends the mode.
        mode() = {.timed_mode = c.mode, .mode_seconds = 1, .mode_frames = 59};
        engine::game::tick_mode_timer(table);
        EXPECT_EQ(mode().timed_mode, 0);
        // The jackpot mode has no monster lamp, so its expiry leaves the sword blinking.
        EXPECT_EQ(lamp(LAMP_SWORD), c.monster_lamp != 0 ? LAMP_OFF : LAMP_BLINK);
        if (c.monster_lamp != 0) {
            EXPECT_EQ(lamp(c.monster_lamp), LAMP_BLINK);
        }
    }
}

}  // namespace
}  // namespace myth_test
