// The award rotation, the award shots, the ladder's next ball, the outlanes and the bonus count.

#include "billiards_fixture.h"
#include "engine/game/game.h"

namespace billiards_test {
namespace {

using namespace tables::billiards;
using engine::game::COLOUR_LAMP_DARK;
using engine::game::COLOUR_LAMP_LIT;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;
using engine::game::NO_SOUND;

// The six award_*_armed bytes in order A to F; the defaulted == lets one EXPECT_EQ check all six.
struct AwardFlags {
    std::uint8_t a, b, c, d, e, f;
    bool operator==(const AwardFlags&) const = default;
};

class BilliardsAwards : public BilliardsTable {
  protected:
    AwardFlags flags() {
        const BilliardsTableState& s = state();
        return {s.award_a_armed, s.award_b_armed, s.award_c_armed,
                s.award_d_armed, s.award_e_armed, s.award_f_armed};
    }
    // Lamps 9, 27, 26, 28, 11, 10: awards A..F.
    std::vector<std::uint8_t> award_lamps() {
        return {lamp(9), lamp(27), lamp(26), lamp(28), lamp(11), lamp(10)};
    }
    // One rotate_lit_award call per pass, the hook the table installs as pass_start (see the
    // engine-places test).
    void run_passes(int passes) {
        for (int i = 0; i < passes; ++i) {
            rotate_lit_award(table);
        }
    }
};

TEST_F(BilliardsAwards, TheRotationArmsOneAwardEvery600PassesAFullTurnTakes3600) {
    const std::uint8_t O = LAMP_OFF;
    const std::uint8_t B = LAMP_BLINK;
    struct Step {
        int passes;  // since the start of the run
        AwardFlags flags;
        std::vector<std::uint8_t> lamps;
        std::uint16_t timer;
    };
    // The timer counts passes and wraps to 0 at 3600. Every multiple of 600 arms the next award
    // and blinks its lamp, while the previous award is disarmed and its lamp turned off. A is
    // armed at 600, F at 3600 with the timer back at 0, then A again at 4200 with the timer at
    // 600. Nothing is armed before the first 600.
    const Step steps[] = {
        {599, {0, 0, 0, 0, 0, 0}, {O, O, O, O, O, O}, 599},
        {600, {1, 0, 0, 0, 0, 0}, {B, O, O, O, O, O}, 600},
        {1199, {1, 0, 0, 0, 0, 0}, {B, O, O, O, O, O}, 1199},
        {1200, {0, 1, 0, 0, 0, 0}, {O, B, O, O, O, O}, 1200},
        {1800, {0, 0, 1, 0, 0, 0}, {O, O, B, O, O, O}, 1800},
        {2400, {0, 0, 0, 1, 0, 0}, {O, O, O, B, O, O}, 2400},
        {3000, {0, 0, 0, 0, 1, 0}, {O, O, O, O, B, O}, 3000},
        {3599, {0, 0, 0, 0, 1, 0}, {O, O, O, O, B, O}, 3599},
        {3600, {0, 0, 0, 0, 0, 1}, {O, O, O, O, O, B}, 0},
        {4199, {0, 0, 0, 0, 0, 1}, {O, O, O, O, O, B}, 599},
        {4200, {1, 0, 0, 0, 0, 0}, {B, O, O, O, O, O}, 600},
    };
    // The unarmed lamps start OFF here so that every lamp of a step can be compared.
    for (int n : {9, 10, 11, 26, 27, 28}) {
        set_lamp(table, n, LAMP_OFF);
    }
    // The steps give cumulative pass counts, so done holds the passes run so far and only the
    // difference is run.
    int done = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.passes);
        run_passes(s.passes - done);
        done = s.passes;
        EXPECT_EQ(flags(), s.flags);
        EXPECT_EQ(award_lamps(), s.lamps);
        EXPECT_EQ(shared().award_rotation_timer, s.timer);
    }
}

TEST_F(BilliardsAwards, AStepOfTheRotationChangesOnlyTheLivePlayersRecord) {
    // Player 2 left with award C armed; player 1 is live when the rotation arms D.
    table.game.player_slots[1].table_state_as<BilliardsTableState>().award_c_armed = 1;
    table.game.player_slots[1].lamps[26] = LAMP_BLINK;
    // 2399 makes this single pass the 2400 step, the one that arms D.
    shared().award_rotation_timer = 2399;
    rotate_lit_award(table);
    EXPECT_EQ(state().award_d_armed, 1);
    // Player 2's saved slot keeps its C: the step wrote only the live record.
    EXPECT_EQ(table.game.player_slots[1].table_state_as<BilliardsTableState>().award_c_armed, 1);

    // Player 2 comes in with C still armed and blinking until the next step.
    engine::game::save_player_record(table, 1);
    engine::game::load_player_record(table, 2);
    engine::game::reload_lamps(table);
    EXPECT_EQ(lamp(26), LAMP_BLINK);
    collect_award_c(table, 0xF7);
    EXPECT_EQ(table.game.bonus_total, 1u);
    EXPECT_EQ(sound(), SOUND_ADVANCE);
    // The timer is in shared(), not in a player's record, so it is still at 2400 after the switch;
    // 600 more passes reach the 3000 step, which arms E and clears the re-armed C.
    state().award_c_armed = 1;
    run_passes(600);
    EXPECT_EQ(flags(), (AwardFlags{0, 0, 0, 0, 1, 0}));
}

TEST_F(BilliardsAwards, EachShotCollectsOnlyItsArmedAward) {
    struct Case {
        const char* name;
        engine::TriggerHandler shot;
        std::uint8_t colour;
        AwardFlags armed;
        std::uint32_t points;
        std::uint32_t bonus_count;
        std::uint16_t lit_balls;
        std::uint16_t sound;
        int lamp_off;  // the collected award's lamp; 0 none
    };
    // Award A is taken by the B, F and E shots and, like B, lights one ball; C and D each add one
    // to the bonus count; E pays 1000 and F 5000. A shot whose award is not armed only sets the
    // cooldown.
    const Case cases[] = {
        {"C shot, C armed", collect_award_c, 0xF7, {0, 0, 1, 0, 0, 0}, 0, 1, 0, 7, 26},
        {"C shot, D armed", collect_award_c, 0xF7, {0, 0, 0, 1, 0, 0}, 0, 0, 0, NO_SOUND, 0},
        {"D shot, D armed", collect_award_d, 0xFB, {0, 0, 0, 1, 0, 0}, 0, 1, 0, 7, 28},
        {"D shot, none", collect_award_d, 0xFB, {0, 0, 0, 0, 0, 0}, 0, 0, 0, NO_SOUND, 0},
        {"B shot, B armed", collect_award_b, 0xF8, {0, 1, 0, 0, 0, 0}, 0, 0, 1, 7, 27},
        {"B shot, A armed", collect_award_b, 0xF8, {1, 0, 0, 0, 0, 0}, 0, 0, 0, NO_SOUND, 0},
        {"F shot, F armed", collect_award_f, 0xF9, {0, 0, 0, 0, 0, 1}, 5000, 0, 0, 10, 10},
        {"F shot, A armed", collect_award_f, 0xF9, {1, 0, 0, 0, 0, 0}, 0, 0, 1, 7, 9},
        {"F shot, none", collect_award_f, 0xF9, {0, 0, 0, 0, 1, 0}, 0, 0, 0, NO_SOUND, 0},
        {"E shot, E armed", collect_award_e, 0xFA, {0, 0, 0, 0, 1, 0}, 1000, 0, 0, 8, 11},
        {"E shot, A armed", collect_award_e, 0xFA, {1, 0, 0, 0, 0, 0}, 0, 0, 1, 7, 9},
        {"E shot, none", collect_award_e, 0xFA, {0, 0, 0, 0, 0, 1}, 0, 0, 0, NO_SOUND, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record and a zero bonus count per case, so score, count and lit balls reflect
        // this shot alone.
        table.game.player_record = initial_player_record();
        table.game.bonus_total = 0;
        settle();
        BilliardsTableState& s = state();
        s.award_a_armed = c.armed.a;
        s.award_b_armed = c.armed.b;
        s.award_c_armed = c.armed.c;
        s.award_d_armed = c.armed.d;
        s.award_e_armed = c.armed.e;
        s.award_f_armed = c.armed.f;
        // All six lamps blink so the loop below can tell the lamp the shot turns off from those it
        // must leave alone.
        for (int n : {9, 10, 11, 26, 27, 28}) {
            set_lamp(table, n, LAMP_BLINK);
        }
        c.shot(table, c.colour);
        EXPECT_EQ(score(), c.points);
        EXPECT_EQ(table.game.bonus_total, c.bonus_count);
        EXPECT_EQ(state().lit_ball_count, c.lit_balls);
        EXPECT_EQ(sound(), c.sound);
        EXPECT_EQ(cooldown(), 15);
        AwardFlags after = c.armed;
        if (c.lamp_off != 0) {
            EXPECT_EQ(lamp(c.lamp_off), LAMP_OFF);
            // Each case arms one award, so a collecting shot leaves none armed.
            after = {};
        }
        EXPECT_EQ(flags(), after);
        for (int n : {9, 10, 11, 26, 27, 28}) {
            if (n != c.lamp_off) {
                EXPECT_EQ(lamp(n), LAMP_BLINK) << n;
            }
        }
        // The first lit ball shows on lamp 51, the ladder's first lamp.
        if (c.lit_balls == 1) {
            EXPECT_EQ(lamp(51), COLOUR_LAMP_LIT);
        }
    }
}

TEST_F(BilliardsAwards, TheLadderLightsOneBallAtATimeUpToSeven) {
    for (std::uint16_t n = 1; n <= 8; ++n) {
        settle();
        light_next_ball(table);
        // The eighth call finds the ladder at seven and leaves it there.
        EXPECT_EQ(state().lit_ball_count, std::min<std::uint16_t>(n, 7));
        EXPECT_EQ(sound(), SOUND_ADVANCE);
        EXPECT_EQ(cooldown(), 15);
        // Only the call over the cap writes the trace line; sound and cooldown are set on it as on
        // the others.
        EXPECT_EQ(traced("award ladder full"), n == 8) << n;
    }
    for (int n = 51; n <= 57; ++n) {
        EXPECT_EQ(lamp(n), COLOUR_LAMP_LIT) << n;
    }
    EXPECT_EQ(lamp(58), 0);
}

TEST_F(BilliardsAwards, AnOutlanePays1000AndDisarmsAwardELeavingItsLampBlinking) {
    for (std::uint8_t armed : {0, 1}) {
        SCOPED_TRACE(static_cast<int>(armed));
        table.game.player_record = initial_player_record();
        settle();
        state().award_e_armed = armed;
        set_lamp(table, 11, LAMP_BLINK);
        // 1000 points in both cases; the flag is cleared but lamp 11 is not touched.
        score_outlane(table, 0xFC);
        EXPECT_EQ(score(), 1000u);
        EXPECT_EQ(state().award_e_armed, 0);
        EXPECT_EQ(lamp(11), LAMP_BLINK);
        EXPECT_EQ(sound(), SOUND_OUTLANE);
        EXPECT_EQ(cooldown(), 15);
    }
    // The blinking lamp no longer pays: the E shot finds the award unarmed.
    settle();
    collect_award_e(table, 0xFA);
    EXPECT_EQ(score(), 1000u);
    EXPECT_EQ(sound(), NO_SOUND);
    // The next rotation step puts the lamp right.
    shared().award_rotation_timer = 3599;
    rotate_lit_award(table);
    EXPECT_EQ(lamp(11), LAMP_OFF);
}

TEST_F(BilliardsAwards, NineBonusAdvancesLightTheCountLampsFurtherOnesLightShootAgain) {
    for (int n = 1; n <= 11; ++n) {
        SCOPED_TRACE(n);
        settle();
        advance_bonus_count(table);
        EXPECT_EQ(cooldown(), 15);
        if (n <= 9) {
            EXPECT_EQ(table.game.bonus_total, static_cast<std::uint32_t>(n));
            // Count n lights lamp 29 + n: count 1 is lamp 30, count 9 lamp 38.
            EXPECT_EQ(lamp(29 + n), LAMP_ON);
            EXPECT_EQ(table.game.shoot_again, 0);
            EXPECT_EQ(lamp(29), LAMP_OFF);
            EXPECT_EQ(sound(), NO_SOUND);
        } else {
            // From the tenth advance the count stays at 9 and shoot again is lit instead; the
            // eleventh repeats the tenth.
            EXPECT_EQ(table.game.bonus_total, 9u);
            EXPECT_EQ(table.game.shoot_again, 1);
            EXPECT_EQ(lamp(29), LAMP_BLINK);
            EXPECT_EQ(sound(), SOUND_BIG_AWARD);
        }
    }
    EXPECT_EQ(lamp(39), LAMP_OFF);  // nothing past lamp 38
}

}  // namespace
}  // namespace billiards_test
