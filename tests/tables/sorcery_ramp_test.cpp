// The ramp, the crystal-ball hole with its award ladder, and the hole rounds.

#include "engine/game/game.h"
#include "sorcery_fixture.h"

namespace sorcery_test {
namespace {

using namespace tables::sorcery;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;

using SorceryRamp = SorceryTable;

TEST_F(SorceryRamp, TheEntranceRaisesTheBallLightsTheCrystalBallAndCollectsALitExtraBall) {
    place_ball(268, 91);
    hit_crystal_ball_hole(table, CRYSTAL_BALL_HOLE);  // unlights lamp 2
    // Drops the hole's message, so the empty check below sees only what the ramp wrote.
    take_messages();
    enter_ramp(table, RAMP_ENTRANCE);
    EXPECT_EQ(ball().level, 1);
    EXPECT_EQ(state().crystal_ball_lit, 1);
    EXPECT_EQ(lamp(LAMP_CRYSTAL_BALL), LAMP_BLINK);
    // The ramp sets a cooldown of 5, shorter than the 15 set by the holes.
    EXPECT_EQ(cooldown(), 5);
    EXPECT_EQ(shared().ramp_count, 1);
    EXPECT_EQ(table.game.shoot_again, 0);
    EXPECT_TRUE(take_messages().empty());

    // A second entry with the extra ball lit collects it: shoot_again is set, the lit flag clears,
    // the extra-ball lamp goes steady and the shoot-again lamp blinks.
    state().extra_ball_lit = 1;
    set_lamp(table, LAMP_EXTRA_BALL, LAMP_BLINK);
    enter_ramp(table, RAMP_ENTRANCE);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"EXTRA BALL!"});
    EXPECT_EQ(table.game.shoot_again, 1);
    EXPECT_EQ(state().extra_ball_lit, 0);
    EXPECT_EQ(lamp(LAMP_EXTRA_BALL), LAMP_ON);
    EXPECT_EQ(lamp(LAMP_SHOOT_AGAIN), LAMP_BLINK);

    // The count is a byte.
    shared().ramp_count = 255;
    enter_ramp(table, RAMP_ENTRANCE);
    EXPECT_EQ(shared().ramp_count, 0);
    // 1,050 is what the unlit hole visit pays (see the crystal-ball test), so none of the three
    // ramp entries scores.
    EXPECT_EQ(score(), 1'050u);
}

// Every case ends at level 0. A raised ball also gets a cooldown of 21, and one left of x 100 is
// stopped: it is marked moved and its velocity is zeroed. x 99 and x 100 show that boundary. A
// ball already on the playfield gets no cooldown.
TEST_F(SorceryRamp, TheExitsLowerARaisedBallAndTheLeftEndStopsIt) {
    struct Case {
        const char* name;
        std::uint16_t x;
        std::uint8_t level;
        std::uint8_t cooldown;
        std::uint8_t moved;
    };
    const Case cases[] = {
        {"playfield ball under an exit", 244, 0, 0, 0},
        {"raised ball at the right exits", 244, 1, 21, 0},
        {"raised ball at the left end", 12, 1, 21, 1},
        {"raised ball at x 99", 99, 1, 21, 1},
        {"raised ball at x 100", 100, 1, 21, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared each case, so the 0 expected for a playfield ball is not a cooldown left by an
        // earlier case.
        table.simulation.trigger_cooldown = 0;
        place_ball(c.x, 140, c.level);
        // A nonzero velocity, so a stopped ball shows zeros and a ball that is not stopped keeps
        // -30,50.
        ball().vel_x = -30;
        ball().vel_y = 50;
        leave_ramp(table, RAMP_EXIT);
        EXPECT_EQ(ball().level, 0);
        EXPECT_EQ(cooldown(), c.cooldown);
        EXPECT_EQ(ball().moved, c.moved);
        EXPECT_EQ(ball().vel_x, c.moved ? 0 : -30);
        EXPECT_EQ(ball().vel_y, c.moved ? 0 : 50);
    }
}

using SorceryCrystalBall = SorceryTable;

TEST_F(SorceryCrystalBall, AnUnlitVisitPaysMovesTheBallAndCountsForTheRoundAndTheBonus) {
    place_ball(80, 12);
    hit_crystal_ball_hole(table, CRYSTAL_BALL_HOLE);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"HIT RAMP TO LITE CRYSTALBALL"});
    EXPECT_EQ(score(), 1'050u);
    EXPECT_EQ(ball().moved, 1);
    // The ball goes to the crystal-ball exit with the kick -80,-40, as in sorcery_play.h's
    // crystal_ball_exit.
    EXPECT_EQ(ball().pos_x, 267);
    EXPECT_EQ(ball().pos_y, 153);
    EXPECT_EQ(ball().vel_x, -80);
    EXPECT_EQ(ball().vel_y, -40);
    EXPECT_EQ(shared().crystal_ball_count, 1);
    EXPECT_EQ(shared().holes_visited[HOLE_CRYSTAL_BALL], 1);
    // An unlit visit moves the ladder to level 2, so the first lit visit gives the level-2 award.
    EXPECT_EQ(state().crystal_ball_level, 2);
    EXPECT_EQ(lamp(LAMP_CRYSTAL_BALL), LAMP_ON);
    EXPECT_EQ(cooldown(), 15);
}

// The cases must run in this order: each one checks that the ladder stands at its level, and the
// lit visit moves it on. Levels 2 to 8 play a 268-frame animation. Level 9 repeats with no frames
// and shows a 5,000,000 message, so the ladder stops there.
TEST_F(SorceryCrystalBall, EachLitVisitGivesTheNextAwardOfTheLadderWithItsAnimation) {
    struct Case {
        std::uint16_t level;
        std::uint32_t points;  // besides the 1,050 of the visit
        const char* shown;     // the animation's trace line, or the message
        std::uint64_t frames;
    };
    const Case cases[] = {
        {2, 0, "animation crystal ball 2", 268},
        {3, 4'000'000, "animation crystal ball 3", 268},
        {4, 8'000'000, "animation crystal ball 4", 268},
        {5, 0, "animation crystal ball 5", 268},
        {6, 0, "animation crystal ball 6", 268},
        {7, 0, "animation crystal ball 7", 268},
        {8, 0, "animation crystal ball 8", 268},
        {9, 5'000'000, "message 5,000,000", 0},
        {9, 5'000'000, "message 5,000,000", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(state().crystal_ball_level, c.level);
        // The mode is cleared each visit, so the warrior jackpot started at level 2 is not running
        // during later visits.
        state().crystal_ball_lit = 1;
        mode().timed_mode = MODE_NONE;
        const std::uint32_t before = score();
        trace.clear();
        const std::uint64_t start = frame();
        place_ball(80, 12);
        hit_crystal_ball_hole(table, CRYSTAL_BALL_HOLE);
        EXPECT_EQ(frame() - start, c.frames);
        EXPECT_EQ(score() - before, 1'050 + c.points);
        EXPECT_TRUE(traced(c.shown));
        EXPECT_EQ(state().crystal_ball_lit, 0);
        EXPECT_EQ(lamp(LAMP_CRYSTAL_BALL), LAMP_ON);
        EXPECT_EQ(ball().pos_x, 267);
        EXPECT_EQ(cooldown(), 15);
        switch (c.level) {
            case 2:
                EXPECT_EQ(mode().timed_mode, MODE_WARRIOR_JACKPOT);
                EXPECT_EQ(mode().mode_seconds, 25);
                EXPECT_EQ(mode().mode_frames, 58);
                EXPECT_EQ(lamp(LAMP_WARRIOR_JACKPOT), LAMP_BLINK);
                break;
            case 5:
                EXPECT_EQ(state().extra_ball_lit, 1);
                EXPECT_EQ(lamp(LAMP_EXTRA_BALL), LAMP_BLINK);
                break;
            case 6:
                EXPECT_EQ(state().left_kicker_armed, 1);
                EXPECT_EQ(state().right_kicker_armed, 1);
                EXPECT_EQ(lamp(8), LAMP_ON);
                EXPECT_EQ(lamp(9), LAMP_ON);
                EXPECT_EQ(lamp(10), LAMP_BLINK);
                EXPECT_EQ(lamp(11), LAMP_BLINK);
                break;
            case 7:
                EXPECT_EQ(state().jackpot_lit, 1);
                EXPECT_EQ(lamp(LAMP_JACKPOT), LAMP_BLINK);
                break;
            case 8:
                EXPECT_EQ(state().jackpot_level, 2);
                EXPECT_EQ(lamp(41), LAMP_ON);
                EXPECT_EQ(lamp(42), LAMP_ON);
                EXPECT_EQ(lamp(43), LAMP_ON);
                break;
            default:
                break;
        }
    }
    // All nine lit visits count towards the bonus count.
    EXPECT_EQ(shared().crystal_ball_count, 9);
}

// Level 2 starts the warrior jackpot at 25 seconds and 58 frames. Its seconds drop to 24 after 2
// ticks, then the mode runs 24 × 60 more ticks, for 1442 in all.
TEST_F(SorceryCrystalBall, TheWarriorJackpotStartedByTheLadderRuns1442GameFrames) {
    state().crystal_ball_lit = 1;
    hit_crystal_ball_hole(table, CRYSTAL_BALL_HOLE);
    int frames = 0;
    std::uint16_t first_shown = 0;
    while (mode().timed_mode == MODE_WARRIOR_JACKPOT && frames < 5000) {
        engine::game::tick_mode_timer(table);
        ++frames;
        if (first_shown == 0 && mode().mode_seconds != 25) {
            first_shown = mode().mode_seconds;
            EXPECT_EQ(frames, 2);
        }
    }
    EXPECT_EQ(first_shown, 24);
    EXPECT_EQ(frames, 1442);
}

// A charm visit takes 80 frames and pays 2,000,000 by message. It zeroes mode_frames but keeps the
// seconds, and it leaves the ball in place. It does not move the ladder, count towards the bonus
// or count for the hole round.
TEST_F(SorceryCrystalBall, ACharmVisitPays2000000AndLeavesTheBallAndTheLadderAlone) {
    state().crystal_ball_lit = 1;
    mode() = {.timed_mode = MODE_CHARM, .mode_seconds = 9, .mode_frames = 33};
    place_ball(80, 12);
    const std::uint64_t start = frame();
    hit_crystal_ball_hole(table, CRYSTAL_BALL_HOLE);
    EXPECT_EQ(frame() - start, 80u);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"2,000,000"});
    EXPECT_EQ(score(), 2'000'000u);
    EXPECT_EQ(mode().mode_frames, 0);
    EXPECT_EQ(mode().mode_seconds, 9);
    EXPECT_EQ(ball().moved, 0);
    EXPECT_EQ(cooldown(), 15);
    EXPECT_EQ(state().crystal_ball_lit, 1);
    EXPECT_EQ(state().crystal_ball_level, 2);
    EXPECT_EQ(shared().crystal_ball_count, 0);
    EXPECT_EQ(shared().holes_visited[HOLE_CRYSTAL_BALL], 0);
}

using SorceryHoleRounds = SorceryTable;

// The sword and spell-book visits pay nothing; the third hole completes the round and clears
// holes_visited. Rounds 1 to 5 pay 148,032 each and later rounds pay nothing. The jackpot lights
// from round 5 on.
TEST_F(SorceryHoleRounds, FiveRoundsPay148032EachAndLightTheJackpotThenRoundsCompleteSilently) {
    for (int round = 1; round <= 7; ++round) {
        SCOPED_TRACE(round);
        const std::uint32_t before = score();
        record_hole_visit(table, HOLE_SWORD);
        record_hole_visit(table, HOLE_SPELLBOOK);
        EXPECT_EQ(score(), before);
        record_hole_visit(table, HOLE_CRYSTAL_BALL);
        EXPECT_EQ(state().three_hole_rounds, round);
        EXPECT_EQ(shared().holes_visited, (std::array<std::uint8_t, 3>{}));
        EXPECT_EQ(score() - before, round <= 5 ? 148'032u : 0u);
        for (int r = 1; r <= 5; ++r) {
            // Round lamps 3 to 7: completed rounds are off, the next one blinks and the rest stay
            // on. After round 2, lamps 3 and 4 are off, 5 blinks, and 6 and 7 are on.
            const std::uint8_t expected = r <= round       ? LAMP_OFF
                                          : r == round + 1 ? LAMP_BLINK
                                                           : LAMP_ON;
            EXPECT_EQ(lamp(2 + r), expected) << "round lamp " << r;
        }
        EXPECT_EQ(state().jackpot_lit, round >= 5 ? 1 : 0);
        EXPECT_EQ(lamp(LAMP_JACKPOT), round >= 5 ? LAMP_BLINK : LAMP_OFF);
    }
}

TEST_F(SorceryHoleRounds, ARoundBegunByOnePlayerIsCompletedByTheNext) {
    record_hole_visit(table, HOLE_CRYSTAL_BALL);
    record_hole_visit(table, HOLE_SPELLBOOK);
    // holes_visited lives in shared(), so player 2 finds the two visits made by player 1. The
    // round count and the score go with the player who completes the round.
    engine::game::save_player_record(table, 1);
    engine::game::load_player_record(table, 2);
    record_hole_visit(table, HOLE_SWORD);
    EXPECT_EQ(state().three_hole_rounds, 1);
    EXPECT_EQ(score(), 148'032u);
    engine::game::load_player_record(table, 1);
    EXPECT_EQ(state().three_hole_rounds, 0);
}

}  // namespace
}  // namespace sorcery_test
