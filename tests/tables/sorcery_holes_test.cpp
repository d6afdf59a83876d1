// The spell-book hole with its visit ladder and ball lock, the sword hole and one-way gate, and
// the bone pile.

#include "engine/game/game.h"
#include "sorcery_fixture.h"

namespace sorcery_test {
namespace {

using namespace tables::sorcery;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;

using SorcerySpellbook = SorceryTable;

// Seven visits run back to back on one fixture, so spellbook_visits climbs from 1 to 6. The
// seventh pass expects the same 6 again, which shows the count stops at six and the sixth award
// (9,000,000 points, no mode) repeats from then on.
TEST_F(SorcerySpellbook, EachVisitGivesTheNextAwardOfTheLadderWithItsAnimation) {
    struct Case {
        std::uint16_t visit;
        std::uint16_t mode_after;
        std::uint16_t seconds_after;
        std::uint32_t points;
        std::uint32_t fireball_total, lightning_total;
    };
    // Visit 3's fireball total of 1,100,000 is the 1,000,000 start plus the 100,000 step. Visit
    // 4's lightning total of 2,180,000 is built the same way with a 180,000 step. Both totals are
    // then carried unchanged through visits 5 and 6.
    const Case cases[] = {
        {1, MODE_CHARM, 16, 0, 0, 0},
        {2, MODE_NONE, 0, 0, 0, 0},
        // The start values, and the visit's own mode step.
        {3, MODE_FIREBALL, 30, 0, 1'100'000, 0},
        {4, MODE_LIGHTNING, 31, 0, 1'100'000, 2'180'000},
        {5, MODE_NONE, 0, 5'000'000, 1'100'000, 2'180'000},
        {6, MODE_NONE, 0, 9'000'000, 1'100'000, 2'180'000},
        {6, MODE_NONE, 0, 9'000'000, 1'100'000, 2'180'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visit);
        // The previous mode ended in between (the lock's shooter lane, or its countdown); its
        // total stays for the end of ball.
        mode().timed_mode = MODE_NONE;
        mode().mode_seconds = 0;
        trace.clear();
        const std::uint32_t before = score();
        const std::uint64_t start = frame();
        place_ball(270, 140);
        hit_spellbook_hole(table, SPELLBOOK_HOLE);
        // Every ladder visit costs 216 frames whatever its award. The traced animation number is
        // the visit count minus one, so visit 1 plays "animation spell book 0".
        EXPECT_EQ(frame() - start, 216u);
        EXPECT_TRUE(traced("animation spell book " + std::to_string(c.visit - 1)));
        EXPECT_EQ(state().spellbook_visits, c.visit);
        EXPECT_EQ(mode().timed_mode, c.mode_after);
        EXPECT_EQ(mode().mode_seconds, c.seconds_after);
        if (c.mode_after != MODE_NONE) {
            // Any visit that starts a mode also sets its frame counter to 59.
            EXPECT_EQ(mode().mode_frames, 59);
        }
        EXPECT_EQ(mode().mode2_total, c.fireball_total);
        EXPECT_EQ(mode().mode3_total, c.lightning_total);
        EXPECT_EQ(score() - before, c.points);
        // Only the second visit locks the ball. Every visit marks the spell-book hole as visited
        // and sets the 15-frame cooldown.
        EXPECT_EQ(state().ball_locked, c.visit == 2 ? 1 : 0);
        EXPECT_EQ(shared().holes_visited[HOLE_SPELLBOOK], 1);
        EXPECT_EQ(cooldown(), 15);
        if (c.visit == 2) {
            state().ball_locked = 0;  // as the lock release would
        }
    }
}

// Starting from one visit, the next hit is the locking second visit. It moves slot 0 to (297, 343)
// with velocity (-70, 50), although slot 1 is the ball on the mark. Slot 1 is left alone, and the
// current ball is not marked as moved.
TEST_F(SorcerySpellbook, TheLockPutsSlot0IntoTheShooterLaneAndTheKickGoesToSlot0) {
    // Kept as built: the hole acts on ball slot 0, whichever ball covers its mark.
    state().spellbook_visits = 1;
    slots().pos_x[0] = 150;
    slots().pos_y[0] = 250;
    slots().vel_x[0] = 7;
    slots().vel_y[0] = 9;
    slots().pos_x[1] = 270;
    slots().pos_y[1] = 140;
    place_ball(270, 140);  // slot 1 on the mark
    hit_spellbook_hole(table, SPELLBOOK_HOLE);
    EXPECT_EQ(slots().pos_x[0], 297);
    EXPECT_EQ(slots().pos_y[0], 343);
    EXPECT_EQ(slots().vel_x[0], -70);
    EXPECT_EQ(slots().vel_y[0], 50);
    EXPECT_EQ(slots().pos_x[1], 270);
    EXPECT_EQ(slots().vel_x[1], 0);
    EXPECT_EQ(ball().moved, 0);
    EXPECT_EQ(state().ball_locked, 1);

    // A ball already locked is not locked again: slot 0 stays where it is.
    state().spellbook_visits = 1;
    slots().pos_x[0] = 150;
    slots().pos_y[0] = 250;
    hit_spellbook_hole(table, SPELLBOOK_HOLE);
    EXPECT_EQ(slots().pos_x[0], 150);
    EXPECT_EQ(slots().pos_y[0], 250);
    EXPECT_EQ(slots().vel_x[0], -70);
}

// With lightning running, a first visit starts no charm and keeps the lightning countdown at 12 s.
// It still adds the visit's 180,000 step to the lightning total, giving 2,720,000. A third visit
// then swaps in fireball for 30 s with 1,000,000 + 100,000 and leaves the lightning total where it
// was.
TEST_F(SorcerySpellbook, AFirstVisitDuringAModeStartsNoCharmAndLaterModesReplaceTheRunningOne) {
    mode() = {.timed_mode = MODE_LIGHTNING,
              .mode_seconds = 12,
              .mode_frames = 5,
              .mode3_total = 2'540'000};
    hit_spellbook_hole(table, SPELLBOOK_HOLE);
    EXPECT_EQ(state().spellbook_visits, 1);
    EXPECT_EQ(mode().timed_mode, MODE_LIGHTNING);
    EXPECT_EQ(mode().mode_seconds, 12);
    EXPECT_EQ(mode().mode3_total, 2'540'000u + 180'000u);  // the visit's own mode step

    state().spellbook_visits = 2;
    hit_spellbook_hole(table, SPELLBOOK_HOLE);
    EXPECT_EQ(mode().timed_mode, MODE_FIREBALL);
    EXPECT_EQ(mode().mode_seconds, 30);
    EXPECT_EQ(mode().mode2_total, 1'000'000u + 100'000u);
    EXPECT_EQ(mode().mode3_total, 2'720'000u);  // kept for the end of ball
}

// A charm visit takes 80 frames rather than 216 and zeroes mode_frames. It leaves both the ladder
// count and the round's visited flag at 0, so the next ordinary visit is still the first.
TEST_F(SorcerySpellbook, ACharmVisitPays2000000AndCountsNothing) {
    mode() = {.timed_mode = MODE_CHARM, .mode_seconds = 5, .mode_frames = 44};
    const std::uint64_t start = frame();
    hit_spellbook_hole(table, SPELLBOOK_HOLE);
    EXPECT_EQ(frame() - start, 80u);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"2,000,000"});
    EXPECT_EQ(score(), 2'000'000u);
    EXPECT_EQ(mode().mode_frames, 0);
    EXPECT_EQ(state().spellbook_visits, 0);
    EXPECT_EQ(shared().holes_visited[HOLE_SPELLBOOK], 0);
    EXPECT_EQ(cooldown(), 15);
}

using SorcerySwordHole = SorceryTable;

// A ball is thrown back when it stands still at x 145 or moves right at x 250; one moving left at
// x 250 passes. A throw sets vel_x to -vel_x - 4 and moves the ball 2 pixels left: 60 becomes -64
// and x 250 becomes 248, while 0 becomes -4 and x 145 becomes 143. Either way the gate sets a
// 2-frame cooldown and pays nothing.
TEST_F(SorcerySwordHole, TheGateThrowsBackABallMovingRightFromX145) {
    struct Case {
        std::uint16_t x;
        std::int16_t vel_x;
        bool thrown;
    };
    const Case cases[] = {{145, 0, true}, {250, 60, true}, {250, -60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.vel_x);
        table.simulation.trigger_cooldown = 0;
        place_ball(c.x, 40);
        ball().vel_x = c.vel_x;
        hit_sword_hole_or_gate(table, SWORD_HOLE_OR_GATE);
        EXPECT_EQ(ball().moved, c.thrown ? 1 : 0);
        EXPECT_EQ(ball().vel_x, c.thrown ? -c.vel_x - 4 : c.vel_x);
        EXPECT_EQ(ball().pos_x, c.thrown ? c.x - 2 : c.x);
        EXPECT_EQ(cooldown(), 2);
        EXPECT_EQ(score(), 0u);
    }
}

// The sword bonus takes 52 frames. It kicks the ball out with velocity (40, 120) at its own x, and
// its visit counts in holes_visited.
TEST_F(SorcerySwordHole, TheSwordBonusPaysAMillionWithItsAnimationAndCountsForTheRound) {
    place_ball(144, 130);  // x 144 is the sword hole
    ball().vel_x = 5;
    const std::uint64_t start = frame();
    hit_sword_hole_or_gate(table, SWORD_HOLE_OR_GATE);
    EXPECT_EQ(frame() - start, 52u);
    EXPECT_TRUE(traced("animation award 2"));
    EXPECT_EQ(score(), 1'000'000u);
    EXPECT_EQ(ball().moved, 1);
    EXPECT_EQ(ball().pos_x, 144);
    EXPECT_EQ(ball().vel_x, 40);
    EXPECT_EQ(ball().vel_y, 120);
    EXPECT_EQ(shared().holes_visited[HOLE_SWORD], 1);
    EXPECT_EQ(cooldown(), 15);
}

// The record and variables are reset each pass, so the score starts at 0. Levels 0, 1 and 2 then
// pay 10, 20 and 30 million. The blinking jackpot lamp turns steady and jackpot_lit clears. A
// jackpot visit takes 40 frames and does not count as a sword-hole visit for the round.
TEST_F(SorcerySwordHole, ALitJackpotPaysItsValueAndShowsTheAmountWon) {
    for (std::uint16_t level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        reset_record();
        init_variables(table);
        state().jackpot_lit = 1;
        state().jackpot_level = level;
        set_lamp(table, LAMP_JACKPOT, LAMP_BLINK);
        place_ball(15, 130);
        const std::uint64_t start = frame();
        hit_sword_hole_or_gate(table, SWORD_HOLE_OR_GATE);
        EXPECT_EQ(frame() - start, 40u);
        EXPECT_EQ(take_messages(), std::vector<std::string>{"JACKPOT!"});
        EXPECT_EQ(score(), 10'000'000u * (level + 1));
        EXPECT_EQ(state().jackpot_lit, 0);
        EXPECT_EQ(lamp(LAMP_JACKPOT), LAMP_ON);
        EXPECT_EQ(ball().vel_y, 120);
        EXPECT_EQ(shared().holes_visited[HOLE_SWORD], 0);
        EXPECT_EQ(cooldown(), 15);
    }
}

// Charm wins over a lit jackpot: the visit pays 2,000,000 and takes 80 frames, and the jackpot
// stays lit for a later visit. The ball still gets the hole's kick of vel_x 40.
TEST_F(SorcerySwordHole, ACharmVisitPays2000000AndStillKicksTheBall) {
    state().jackpot_lit = 1;
    mode() = {.timed_mode = MODE_CHARM, .mode_seconds = 5, .mode_frames = 44};
    place_ball(15, 130);
    const std::uint64_t start = frame();
    hit_sword_hole_or_gate(table, SWORD_HOLE_OR_GATE);
    EXPECT_EQ(frame() - start, 80u);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"2,000,000"});
    EXPECT_EQ(score(), 2'000'000u);
    EXPECT_EQ(state().jackpot_lit, 1);
    EXPECT_EQ(ball().vel_x, 40);
    EXPECT_EQ(mode().mode_frames, 0);
    EXPECT_EQ(shared().holes_visited[HOLE_SWORD], 0);
}

using SorceryBonepile = SorceryTable;

// The payout is (ramp_count + 1) million, times 5 when bumper_window is nonzero. So 0 pays 1M, 12
// pays 13M, 2 in the window pays 3M × 5 = 15M, and 8 in the window pays 9M × 5 = 45M. The
// animation numbers in these cases fit ramp_count + 3, capped at 11, with " x5" appended inside
// the window.
TEST_F(SorceryBonepile, PaysAMillionPerRampEntrancePlusOneAndFiveTimesInTheBumperWindow) {
    struct Case {
        std::uint8_t ramp_count;
        std::uint8_t bumper_window;
        std::uint32_t paid;
        const char* animation;
    };
    const Case cases[] = {
        {0, 0, 1'000'000, "animation award 3"},
        {8, 12, 45'000'000, "animation award 11 x5"},
        {12, 0, 13'000'000, "animation award 11"},
        {2, 1, 15'000'000, "animation award 5 x5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ramp_count));
        reset_record();
        init_variables(table);
        shared().ramp_count = c.ramp_count;
        shared().bumper_window = c.bumper_window;
        mode() = {.timed_mode = MODE_CHARM, .mode_seconds = 5};  // no charm award here
        place_ball(240, 60);
        const std::uint64_t start = frame();
        hit_bonepile_hole(table, BONEPILE_HOLE);
        EXPECT_EQ(frame() - start, 104u);
        EXPECT_TRUE(traced(c.animation));
        // Exactly one sound-9 request is traced per visit. The take also clears the trace for the
        // next pass.
        EXPECT_EQ(take("sound 9 pan ").size(), 1u);
        EXPECT_EQ(score(), c.paid);
        EXPECT_EQ(shared().bonepile_count, 1);
        EXPECT_EQ(ball().moved, 1);
        EXPECT_EQ(ball().pos_x, 228);
        EXPECT_EQ(ball().pos_y, 83);
        EXPECT_EQ(ball().vel_x, -100);
        EXPECT_EQ(ball().vel_y, 100);
        // The bone pile counts in bonepile_count but marks none of the three holes_visited flags.
        EXPECT_EQ(shared().holes_visited, (std::array<std::uint8_t, 3>{}));
        EXPECT_EQ(cooldown(), 15);
    }
}

}  // namespace
}  // namespace sorcery_test
