// The sword hole: the slaying of the running monster, the award wheel's schedule, and every
// award given or refused.

#include "myth_fixture.h"

namespace myth_test {
namespace {

using namespace tables::myth;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;

// Each test puts the ball on the sword-hole mark through sword_frames, then reads the score,
// lamps, sound, the shared hole variables and the trace lines the fixture records. frames_of and
// lines_starting select trace lines by prefix, and frames_of pairs each line with its loop frame.
// A capture scores 20,000, stops the ball and starts a 390-frame hold. During the hold the running
// monster is slain, or the wheel steps every 9 frames and its last award sets how long the ball
// stays. give_wheel_award is also called directly to check each award alone, and looped cases
// reset the player record because one fixture serves all cases of a test.
constexpr std::uint16_t SWORD_X = 12;
constexpr std::uint16_t SWORD_Y = 10;

class MythSwordHole : public MythTable {
  protected:
    // Runs up to `frames` frames with the ball on the mark at (SWORD_X, SWORD_Y). The tests read
    // the result as the frame of this call in which the ball left the mark, or 0 while it is still
    // held: a capture in frame 1 plus a 390-frame hold gives 391.
    int sword_frames(int frames) {
        return run_frames_on_mark(SWORD_HOLE, SWORD_X, SWORD_Y, frames);
    }
    // The loop frames at which a trace line starting with `prefix` was written.
    std::vector<int> frames_of(const std::string& prefix) const {
        std::vector<int> frames;
        for (std::size_t i = 0; i < trace.size(); ++i) {
            // rfind from position 0 can only match at the very start, so this is a starts-with
            // test.
            if (trace[i].rfind(prefix, 0) == 0) {
                // trace and trace_loop_frames are read at the same index, so the two must stay the
                // same length and in step.
                frames.push_back(trace_loop_frames[i]);
            }
        }
        return frames;
    }
    // Same starts-with filter as frames_of, but it keeps the line text, in trace order.
    Lines lines_starting(const std::string& prefix) const {
        Lines lines;
        for (const std::string& line : trace) {
            if (line.rfind(prefix, 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }
};

// One frame is enough to capture. sword_frames returns 0 because the ball is still held, its
// velocity is zeroed and the 390-frame hold has started.
TEST_F(MythSwordHole, TheCaptureScoresAndHoldsTheBall) {
    EXPECT_EQ(sword_frames(1), 0);
    EXPECT_EQ(score(), 20'000u);
    EXPECT_EQ(state().multiplier_progress, SHOT_SWORD_HOLE);
    EXPECT_EQ(shared().bonus_sword_holes, 1);
    EXPECT_EQ(sound(), SOUND_HOLE);
    EXPECT_EQ(shared().sword_hole_hold, 390);
    EXPECT_EQ(lamp(LAMP_SWORD_HOLE_HELD), LAMP_ON);
    EXPECT_EQ(cooldown(), 1);
    EXPECT_EQ(ball().vel_x, 0);
    EXPECT_EQ(ball().vel_y, 0);
}

// Each stage, paired with its own monster mode, is slain during the hold. The ball leaves through
// MINOTAUR_HOLE_EXIT for all three stages.
TEST_F(MythSwordHole, TheRunningMonsterIsSlainAndTheBallLeavesThirtyNineFramesAfterTheCapture) {
    struct Case {
        std::uint16_t stage;
        std::uint16_t timed_mode;
        std::string message;
        std::uint32_t points;
    };
    const Case cases[] = {
        {STAGE_MINOTAUR, MODE_MINOTAUR, "message MINOTAUR IS DEAD [FONT5 effect 8 at 7D00]",
         2'000'000},
        {STAGE_CYCLOPS, MODE_CYCLOPS, "message CYCLOPS IS DEAD [FONT5 effect 8 at 7D00]",
         5'000'000},
        {STAGE_FURIES, MODE_FURIES, "message FURIES ARE DEAD [FONT5 effect 8 at 7D00]", 5'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // Reset between cases so that score, stage, mode and lamps do not carry over from the
        // previous stage.
        table.game.player_record = initial_player_record();
        init_variables(table);
        state().quest_stage = c.stage;
        // A running mode with time left, so that ending it shows as seconds and frames dropping to
        // 0.
        mode() = {.timed_mode = c.timed_mode, .mode_seconds = 15, .mode_frames = 20};
        set_lamp(table, LAMP_SWORD, LAMP_BLINK);
        table.simulation.trigger_cooldown = 0;
        take_messages();
        // Eleven frames: the ball is captured in the first, the monster is slain within these, and
        // the ball is still held.
        EXPECT_EQ(sword_frames(11), 0);
        EXPECT_EQ(take_messages(), Lines{c.message});
        EXPECT_EQ(sound(), SOUND_MONSTER_SLAIN);
        EXPECT_EQ(state().quest_stage, c.stage + 1);
        EXPECT_EQ(mode().timed_mode, 0);
        EXPECT_EQ(mode().mode_seconds, 0);
        EXPECT_EQ(mode().mode_frames, 0);
        EXPECT_EQ(lamp(LAMP_SWORD), LAMP_OFF);
        // 20,000 for the capture plus the monster's points, e.g. 2,020,000 for the minotaur.
        EXPECT_EQ(score(), 20'000 + c.points);
        // 29 more frames make frame 40 of the case, which is 39 after the capture in frame 1. The
        // score does not change on the way out.
        EXPECT_EQ(sword_frames(100), 29);
        EXPECT_EQ(take_messages(), Lines{});
        EXPECT_EQ(ball().pos_x, MINOTAUR_HOLE_EXIT.pos_x);
        EXPECT_EQ(ball().pos_y, MINOTAUR_HOLE_EXIT.pos_y);
        EXPECT_EQ(ball().vel_x, MINOTAUR_HOLE_EXIT.vel_x);
        EXPECT_EQ(ball().vel_y, MINOTAUR_HOLE_EXIT.vel_y);
        EXPECT_EQ(lamp(LAMP_SWORD_HOLE_HELD), LAMP_OFF);
        EXPECT_EQ(sound(), SOUND_HOLE);
        // The eject leaves a 15-frame cooldown, against 1 right after the capture.
        EXPECT_EQ(cooldown(), 15);
        EXPECT_EQ(score(), 20'000 + c.points);
    }
}

// With jackpot mode, a monster mode that does not match the stage, or a second ball active, the
// hole neither slays nor runs the wheel and only waits out its count.
TEST_F(MythSwordHole, WithoutTheWheelTheHoleHoldsTheBallTheFullThreeHundredNinetyFrames) {
    struct Case {
        const char* name;
        std::uint16_t stage;
        std::uint16_t timed_mode;
        bool second_ball;
    };
    const Case cases[] = {
        {"jackpot mode", STAGE_MINOTAUR, MODE_JACKPOT, false},
        {"a monster mode at another stage", STAGE_CYCLOPS, MODE_MINOTAUR, false},
        {"two balls in play", STAGE_START, MODE_NONE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.game.player_record = initial_player_record();
        init_variables(table);
        state().quest_stage = c.stage;
        mode() = {.timed_mode = c.timed_mode, .mode_seconds = 50};
        // Slot 0 holds the ball on the mark; slot 1 is active only in the two-ball case.
        table.simulation.ball_slots.active = {1, c.second_ball, 0, 0, 0};
        table.simulation.trigger_cooldown = 0;
        take_messages();
        // Capture in frame 1 plus the 390-frame hold: the ball leaves in frame 391.
        EXPECT_EQ(sword_frames(400), 391);
        EXPECT_EQ(take_messages(), Lines{});
        EXPECT_EQ(score(), 20'000u);
        EXPECT_EQ(state().quest_stage, c.stage);
        EXPECT_EQ(mode().timed_mode, c.timed_mode);
    }
}

TEST_F(MythSwordHole, TheWheelStepsTwentyThreeTimesGivesTheLastAwardAndEjectsAt318Frames) {
    // The wheel counter reads 16 in the frame of the first step (frame 17), so the steps show
    // the awards 16, 5, 14, 3, ...: each 9 further on, modulo 20; the 23rd is 14, NOTHING.
    shared().wheel_random = 19;
    // The eject at frame 319 comes 80 frames after the NOTHING award at frame 239.
    EXPECT_EQ(sword_frames(400), 319);  // the eject, 318 frames after the capture
    std::vector<int> expected_steps;
    // Steps fall at frames 17, 26, 35, and so on; the 23rd (step 22) lands on 17 + 9 * 22 = 215.
    for (int step = 0; step < 23; ++step) {
        expected_steps.push_back(17 + 9 * step);
    }
    EXPECT_EQ(frames_of("message PIT"), expected_steps);
    EXPECT_EQ(lines_starting("message PIT")[0], "message PIT [FONT8 effect 1 at A280]");
    // Steps of 9 modulo 20 pass every award, so these lines hold every text of the wheel.
    const std::string texts[20] = {
        "LITE SYMBOL",    "DUAL BALL",      "5 MILLION",     "3 MILLION",   "1 MILLION",
        "EXTRABALL",      "ADV MULTIPLIER", "LITE JACKPOT",  "?????????",   "MAX MULTIPLIER",
        "100,000",        "50,000",         "1 MILLION",     "LITE SYMBOL", "NOTHING",
        "ADV MULTIPLIER", "100,000",        "ADVANCE TIMER", "50,000",      "1 MILLION"};
    Lines expected_shown;
    for (int step = 0; step < 23; ++step) {
        // Step 1 shows (16 + 9) % 20 = 5, EXTRABALL; step 22 shows (16 + 198) % 20 = 14, NOTHING.
        expected_shown.push_back("append " + texts[(16 + 9 * step) % 20] + " [FONT5 at B6D0]");
    }
    EXPECT_EQ(lines_starting("append "), expected_shown);
    // The award is given 24 frames after the last step shows, at 215.
    EXPECT_EQ(frames_of("wheel award NOTHING"), std::vector<int>{239});
    EXPECT_EQ(shared().wheel_step, 23);
    // NOTHING adds no points to the capture's 20,000.
    EXPECT_EQ(score(), 20'000u);
    EXPECT_EQ(lamp(LAMP_SWORD_HOLE_HELD), LAMP_OFF);
    EXPECT_EQ(cooldown(), 15);
}

// Calls give_wheel_award directly for each award index, without a capture, so the score starts
// from 0 and shows the award alone.
TEST_F(MythSwordHole, EveryAwardOfTheWheel) {
    struct Case {
        std::uint8_t award;
        std::uint32_t points;
    };
    // Maps award index to points. Index 14 scores nothing; the indexes missing here are checked
    // further down by their effects.
    const Case cases[] = {{2, 5'000'000}, {3, 3'000'000}, {4, 1'000'000},  {8, 5'000'000},
                          {10, 100'000},  {11, 50'000},   {12, 1'000'000}, {14, 0},
                          {16, 100'000},  {18, 50'000},   {19, 1'000'000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.award));
        table.game.player_record = initial_player_record();
        shared().wheel_award = c.award;
        take_messages();
        // HoldOn keeps the ball in the hole, and these awards write no trace lines of their own.
        EXPECT_EQ(give_wheel_award(table), AwardEnd::HoldOn);
        EXPECT_EQ(score(), c.points);
        EXPECT_EQ(take_messages(), Lines{});
    }

    table.game.player_record = initial_player_record();
    shared().wheel_award = 5;
    give_wheel_award(table);
    EXPECT_EQ(table.game.shoot_again, 1);
    EXPECT_EQ(lamp(LAMP_EXTRA_BALL), LAMP_ON);

    // Awards 6 and 15 both advance the multiplier by one, here from 3 to 4. This lights the lamp
    // two past the 2X lamp and leaves 5X dark.
    for (std::uint8_t award : {6, 15}) {
        table.game.player_record = initial_player_record();
        state().bonus_multiplier = 3;
        shared().wheel_award = award;
        give_wheel_award(table);
        EXPECT_EQ(state().bonus_multiplier, 4);
        EXPECT_EQ(lamp(LAMP_MULTIPLIER_2X + 2), LAMP_ON);
        EXPECT_EQ(lamp(LAMP_MULTIPLIER_5X), LAMP_OFF);
    }

    table.game.player_record = initial_player_record();
    shared().wheel_award = 7;
    give_wheel_award(table);
    EXPECT_EQ(shared().jackpot_lit, 1);
    EXPECT_EQ(lamp(LAMP_JACKPOT), LAMP_BLINK);

    table.game.player_record = initial_player_record();
    state().bonus_multiplier = 2;
    // Award 9 jumps straight from 2 to 5 and lights every multiplier lamp from 2X to 5X.
    shared().wheel_award = 9;
    give_wheel_award(table);
    EXPECT_EQ(state().bonus_multiplier, 5);
    for (int n = LAMP_MULTIPLIER_2X; n <= LAMP_MULTIPLIER_5X; ++n) {
        EXPECT_EQ(lamp(n), LAMP_ON) << n;
    }

    table.game.player_record = initial_player_record();
    // Award 17 adds 10 seconds. 89 is the highest value it still accepts, as the case of 90 in the
    // next test shows.
    state().next_mode_seconds = 89;
    shared().wheel_award = 17;
    give_wheel_award(table);
    EXPECT_EQ(state().next_mode_seconds, 99);

    // Awards 0 and 13 light a symbol and, unlike the others, end the handler: the ball gets the
    // 15-frame cooldown instead of being held.
    for (std::uint8_t award : {0, 13}) {
        table.game.player_record = initial_player_record();
        state().symbols_lit = 1;
        shared().wheel_award = award;
        take_messages();
        EXPECT_EQ(give_wheel_award(table), AwardEnd::HandlerEnds);
        EXPECT_EQ(state().symbol_lit, 1);
        EXPECT_EQ(state().symbols_lit, 2);
        EXPECT_EQ(lamp(LAMP_SYMBOL_1 + 1), LAMP_BLINK);
        EXPECT_EQ(take_messages(),
                  (Lines{"message A GREEK GOD SYMBOL IS LIT [FONT5 effect 8 at 0280]",
                         "append HIT SYMBOL HOLE TO COLLECT [FONT5 at 1684]"}));
        EXPECT_EQ(cooldown(), 15);
    }
}

// An award whose effect is blocked is rewritten to index 4 and shown as 1 MILLION, and everything
// else is left untouched.
TEST_F(MythSwordHole, AnAwardThatCannotBeGivenNowBecomesOneMillion) {
    struct Case {
        const char* name;
        std::uint8_t award;
        void (*set_up)(engine::TableProgram&);
    };
    const Case cases[] = {
        {"lite symbol while a symbol waits", 0,
         [](engine::TableProgram& t) { table_state(t).symbol_lit = 1; }},
        {"dual ball while slot 1 is in play", 1,
         [](engine::TableProgram& t) { t.simulation.ball_slots.active[1] = 1; }},
        {"extra ball already lit", 5, [](engine::TableProgram& t) { t.game.shoot_again = 1; }},
        {"adv multiplier at 5X", 6,
         [](engine::TableProgram& t) { table_state(t).bonus_multiplier = 5; }},
        {"jackpot already lit", 7, [](engine::TableProgram& t) { variables(t).jackpot_lit = 1; }},
        {"max multiplier at 5X", 9,
         [](engine::TableProgram& t) { table_state(t).bonus_multiplier = 5; }},
        {"lite symbol too", 13, [](engine::TableProgram& t) { table_state(t).symbol_lit = 1; }},
        {"adv multiplier too", 15,
         [](engine::TableProgram& t) { table_state(t).bonus_multiplier = 5; }},
        {"advance timer above 89", 17,
         [](engine::TableProgram& t) { table_state(t).next_mode_seconds = 90; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.game.player_record = initial_player_record();
        init_variables(table);
        // No extra ball and a single ball in play, so that only set_up decides whether the award
        // is blocked.
        table.game.shoot_again = 0;
        table.simulation.ball_slots.active = {1, 0, 0, 0, 0};
        c.set_up(table);
        // The snapshot is taken after set_up, so the comparisons show that the blocked award
        // changed nothing.
        const MythTableState before = state();
        shared().wheel_award = c.award;
        take_messages();
        EXPECT_EQ(give_wheel_award(table), AwardEnd::HoldOn);
        // The substitute is written back into wheel_award, so later reads see award 4.
        EXPECT_EQ(shared().wheel_award, 4);
        EXPECT_EQ(take_messages(), (Lines{"message PIT [FONT8 effect 1 at A280]",
                                          "append 1 MILLION [FONT5 at B6D0]"}));
        EXPECT_EQ(score(), 1'000'000u);
        EXPECT_EQ(state().bonus_multiplier, before.bonus_multiplier);
        EXPECT_EQ(state().next_mode_seconds, before.next_mode_seconds);
        EXPECT_EQ(state().symbols_lit, before.symbols_lit);
        // No ball is launched for the blocked dual ball.
        EXPECT_EQ(table.simulation.ball_slots.active[2], 0);
    }
}

// The new ball takes the lowest free slot, skipping the held one: held slot 0 gives slot 1, held
// slot 2 gives slot 0.
TEST_F(MythSwordHole, DualBallLaunchesTheFirstFreeSlotFromTheShooterLane) {
    struct Case {
        int held_slot;
        int new_slot;
    };
    for (const Case& c : {Case{0, 1}, Case{2, 0}}) {
        SCOPED_TRACE(c.held_slot);
        table.simulation.ball_slots = {};
        table.simulation.ball_slots.active = {0, 0, 0, 0, 0};
        put_slot(c.held_slot, SWORD_X, SWORD_Y);
        // Level is set to 1 beforehand so that its reset to 0 at launch can be seen.
        table.simulation.ball_slots.level[c.new_slot] = 1;
        shared().wheel_award = 1;
        EXPECT_EQ(give_wheel_award(table), AwardEnd::HoldOn);
        const auto& slots = table.simulation.ball_slots;
        EXPECT_EQ(slots.active[c.new_slot], 1);
        // The launch spot and the upward speed of 600 are the same whichever slot is used.
        EXPECT_EQ(slots.pos_x[c.new_slot], 297);
        EXPECT_EQ(slots.pos_y[c.new_slot], 246);
        EXPECT_EQ(slots.vel_x[c.new_slot], 0);
        EXPECT_EQ(slots.vel_y[c.new_slot], -600);
        EXPECT_EQ(slots.level[c.new_slot], 0);
        EXPECT_EQ(score(), 0u);
    }
}

TEST_F(MythSwordHole, LiteSymbolLetsTheBallGoForFifteenFramesAndTheCountGoesOnFromEighty) {
    // The 23rd step shows award 0 at frame 215: the counter reads 0 there.
    shared().wheel_random = 5;
    // The award in frame 239 releases the ball with the 15-frame cooldown but leaves it unmoved.
    // The hold count is set to 80 rather than cleared.
    EXPECT_EQ(sword_frames(400), 239);
    EXPECT_EQ(ball().moved, 0);
    EXPECT_EQ(cooldown(), 15);
    EXPECT_EQ(state().symbol_lit, 1);
    EXPECT_EQ(shared().sword_hole_hold, 80);
    // The next run counts the 15 cooldown frames, then 79 more until the count carried over from
    // 80 runs out and the ball is ejected.
    EXPECT_EQ(sword_frames(400), 15 + 79);
    EXPECT_EQ(ball().pos_x, MINOTAUR_HOLE_EXIT.pos_x);
    EXPECT_EQ(shared().sword_hole_hold, 0);
}

// A second arrival while the count still runs is not captured again: no points, no sound, and the
// count just goes down.
TEST_F(MythSwordHole, ABallThatLeavesEarlyLeavesItsCountToTheNextBall) {
    sword_frames(100);
    // 390 set in frame 1, less 99 frames, leaves 291.
    EXPECT_EQ(shared().sword_hole_hold, 291);
    // Cooldown and sound are cleared so that a new capture would show in them.
    table.simulation.trigger_cooldown = 0;
    table.game.sound.sound_request = engine::game::NO_SOUND;
    sword_frames(1);
    EXPECT_EQ(shared().sword_hole_hold, 290);
    EXPECT_EQ(score(), 20'000u);
    EXPECT_EQ(shared().bonus_sword_holes, 1);
    EXPECT_EQ(sound(), engine::game::NO_SOUND);
}

}  // namespace
}  // namespace myth_test
