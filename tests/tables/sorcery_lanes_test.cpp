// The dragon-gold lane with its coin ladder and warrior jackpot, the inlanes and kickers, and
// the multiplier targets.

#include "engine/game/game.h"
#include "sorcery_fixture.h"

namespace sorcery_test {
namespace {

using namespace tables::sorcery;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;
using engine::game::NO_SOUND;

using SorceryDragonGold = SorceryTable;

// Hit n of a ladder (1 to 6) pays n × 100,000, so a full ladder pays 2,100,000. The step is hit %
// 7, so the seventh hit resets it to 0. Before the seventh, coins below the hit index are off, the
// coin at it blinks and the rest are on; for example, after hit 3, coins 0–2 are off, coin 3
// blinks and coins 4–5 are on. The seventh lights every coin, with coin 0 blinking.
TEST_F(SorceryDragonGold, EachLadderPaysRisingAwardsThenRelightsTheCoinsAndRaisesTheJackpot) {
    // Three ladders of seven hits; the seventh restarts the ladder and pays nothing.
    struct Jackpot {
        std::uint16_t level_after;
        std::uint8_t lamp41, lamp42, lamp43;
    };
    const Jackpot after_ladder[] = {{1, LAMP_ON, LAMP_BLINK, LAMP_OFF},
                                    {2, LAMP_ON, LAMP_ON, LAMP_BLINK},
                                    {2, LAMP_ON, LAMP_ON, LAMP_BLINK}};
    std::uint32_t expected_score = 0;
    for (int ladder = 0; ladder < 3; ++ladder) {
        for (int hit = 1; hit <= 7; ++hit) {
            SCOPED_TRACE(testing::Message() << "ladder " << ladder << " hit " << hit);
            // Clearing the sound request and cooldown before each hit means the checks below see
            // only this hit's effects.
            table.game.sound.sound_request = NO_SOUND;
            table.simulation.trigger_cooldown = 0;
            hit_dragon_gold_lane(table, DRAGON_GOLD_LANE);
            expected_score += hit < 7 ? 100'000u * hit : 0;
            EXPECT_EQ(score(), expected_score);
            EXPECT_EQ(sound(), SOUND_DRAGON_GOLD);
            EXPECT_EQ(cooldown(), 15);
            EXPECT_EQ(state().dragon_gold_step, hit % 7);
            for (int coin = 0; coin < 6; ++coin) {
                const std::uint8_t expected = hit == 7      ? (coin == 0 ? LAMP_BLINK : LAMP_ON)
                                              : coin < hit  ? LAMP_OFF
                                              : coin == hit ? LAMP_BLINK
                                                            : LAMP_ON;
                EXPECT_EQ(lamp(LAMP_COIN_1 + coin), expected) << "coin " << coin;
            }
        }
        // The first two ladders raise the jackpot to levels 1 and 2, with the reached levels'
        // lamps on and the next one blinking. The third ladder leaves level 2 and its lamps
        // unchanged.
        const Jackpot& jackpot = after_ladder[ladder];
        EXPECT_EQ(state().jackpot_level, jackpot.level_after);
        EXPECT_EQ(lamp(LAMP_JACKPOT_10M), jackpot.lamp41);
        EXPECT_EQ(lamp(LAMP_JACKPOT_20M), jackpot.lamp42);
        EXPECT_EQ(lamp(LAMP_JACKPOT_30M), jackpot.lamp43);
    }
    // All 21 hits are counted, including the three seventh hits that paid nothing.
    EXPECT_EQ(shared().dragon_gold_count, 21);
}

// The payout is (seconds_shown + 1) million: 24 s pays 25,000,000 and 1 s pays 2,000,000. The
// jackpot hit requests no sound. It leaves the coin step, the coin lamps and dragon_gold_count as
// they were.
TEST_F(SorceryDragonGold, TheWarriorJackpotPaysAMillionPerSecondShownPlusOneAndEndsTheMode) {
    struct Case {
        std::uint16_t seconds_shown;
        std::uint32_t paid;
    };
    for (const Case& c : {Case{24, 25'000'000}, Case{1, 2'000'000}}) {
        SCOPED_TRACE(c.seconds_shown);
        reset_record();
        init_variables(table);
        state().dragon_gold_step = 2;
        state().crystal_ball_lit = 1;  // lit by a ramp entrance during the mode
        set_lamp(table, LAMP_WARRIOR_JACKPOT, LAMP_BLINK);
        mode() = {
            .timed_mode = MODE_WARRIOR_JACKPOT, .mode_seconds = c.seconds_shown, .mode_frames = 12};
        table.game.sound.sound_request = NO_SOUND;
        const auto coins_before = table.game.player_record.lamps;

        hit_dragon_gold_lane(table, DRAGON_GOLD_LANE);
        EXPECT_EQ(score(), c.paid);
        EXPECT_EQ(lamp(LAMP_WARRIOR_JACKPOT), LAMP_ON);
        EXPECT_EQ(cooldown(), 15);
        EXPECT_EQ(sound(), NO_SOUND);
        EXPECT_EQ(state().dragon_gold_step, 2);
        EXPECT_EQ(shared().dragon_gold_count, 0);
        for (int coin = LAMP_COIN_1; coin <= LAMP_COIN_6; ++coin) {
            EXPECT_EQ(lamp(coin), coins_before[coin]);
        }

        // The next frame's countdown ends the mode with its expiry actions.
        engine::game::tick_mode_timer(table);
        EXPECT_EQ(mode().timed_mode, MODE_NONE);
        EXPECT_EQ(mode().mode_seconds, 0);
        EXPECT_EQ(state().crystal_ball_lit, 0);
        EXPECT_EQ(lamp(LAMP_CRYSTAL_BALL), LAMP_ON);

        // A second lane hit pays a coin, not the jackpot.
        hit_dragon_gold_lane(table, DRAGON_GOLD_LANE);
        // The step is still 2, so this is the ladder's third hit and pays 3 × 100,000.
        EXPECT_EQ(score(), c.paid + 300'000);
    }
}

using SorceryKickers = SorceryTable;

// Each side gives its handlers, colours, arming flag, lamp numbers and kicker x, so one body
// checks both. The left kicker sets the ball at x 9 and the right one at x 273.
TEST_F(SorceryKickers, AnInlaneArmsItsKickerWhichFiresOnceFromItsOutlane) {
    struct Side {
        const char* name;
        void (*inlane)(engine::TableProgram&, std::uint8_t);
        void (*outlane)(engine::TableProgram&, std::uint8_t);
        std::uint8_t inlane_colour, outlane_colour;
        std::uint8_t SorceryTableState::*armed;
        int inlane_lamp, kicker_lamp, firing_lamp;
        std::uint16_t kicker_x;
    };
    const Side sides[] = {
        {"left", hit_left_inlane, hit_left_outlane, LEFT_INLANE, LEFT_OUTLANE,
         &SorceryTableState::left_kicker_armed, 8, 10, 48, 9},
        {"right", hit_right_inlane, hit_right_outlane, RIGHT_INLANE, RIGHT_OUTLANE,
         &SorceryTableState::right_kicker_armed, 9, 11, 49, 273},
    };
    for (const Side& s : sides) {
        SCOPED_TRACE(s.name);
        reset_record();
        // Unarmed: the outlane changes nothing and sets no cooldown.
        place_ball(20, 370);
        s.outlane(table, s.outlane_colour);
        EXPECT_EQ(ball().moved, 0);
        EXPECT_EQ(cooldown(), 0);
        // Without any inlane pass, the lamps are as the initial record has them: inlane lamp
        // blinking, kicker lamp steady.
        EXPECT_EQ(lamp(s.inlane_lamp), LAMP_BLINK);
        EXPECT_EQ(lamp(s.kicker_lamp), LAMP_ON);

        // An inlane arms; a second pass changes nothing visible and still sets the cooldown.
        for (int pass = 0; pass < 2; ++pass) {
            table.simulation.trigger_cooldown = 0;
            s.inlane(table, s.inlane_colour);
            EXPECT_EQ(state().*s.armed, 1);
            EXPECT_EQ(lamp(s.inlane_lamp), LAMP_ON);
            EXPECT_EQ(lamp(s.kicker_lamp), LAMP_BLINK);
            EXPECT_EQ(cooldown(), 15);
        }

        table.simulation.trigger_cooldown = 0;
        table.game.sound.sound_request = NO_SOUND;
        place_ball(20, 370);
        ball().vel_x = 33;
        ball().vel_y = 200;
        // An armed outlane replaces whatever the ball brought, here (33, 200), with the fixed kick
        // (0, -300) from (kicker_x, 359). It disarms, restores both lamps, flashes the side's
        // firing lamp for 6 frames and pays nothing.
        s.outlane(table, s.outlane_colour);
        EXPECT_EQ(state().*s.armed, 0);
        EXPECT_EQ(ball().moved, 1);
        EXPECT_EQ(ball().pos_x, s.kicker_x);
        EXPECT_EQ(ball().pos_y, 359);
        EXPECT_EQ(ball().vel_x, 0);
        EXPECT_EQ(ball().vel_y, -300);
        EXPECT_EQ(sound(), SOUND_KICKER);
        EXPECT_EQ(cooldown(), 15);
        EXPECT_EQ(lamp(s.inlane_lamp), LAMP_BLINK);
        EXPECT_EQ(lamp(s.kicker_lamp), LAMP_ON);
        EXPECT_EQ(lamp(s.firing_lamp), LAMP_ON);
        EXPECT_EQ(table.runtime.loop.flash_lamp, s.firing_lamp);
        EXPECT_EQ(table.runtime.loop.flash_frames, 6);
        EXPECT_EQ(score(), 0u);

        // Fired once: the next drain through the outlane is not kicked.
        table.simulation.trigger_cooldown = 0;
        place_ball(20, 370);
        s.outlane(table, s.outlane_colour);
        EXPECT_EQ(ball().moved, 0);
    }
}

using SorceryMultiplierTargets = SorceryTable;

// Colour 0xF5 is target index 2; its first hit turns off lamps 15 and 22 and pays 10,000. Hitting
// it again while down pays nothing, plays no sound and leaves the fireball total unstepped. It
// only sets a 1-frame cooldown instead of 15.
TEST_F(SorceryMultiplierTargets, ATargetAlreadyDownGivesOnlyTheShortCooldown) {
    hit_multiplier_target(table, 0xF5);
    EXPECT_EQ(lamp(15), LAMP_OFF);
    EXPECT_EQ(lamp(22), LAMP_OFF);
    EXPECT_EQ(state().multiplier_target_down[2], 1);
    EXPECT_EQ(score(), 10'000u);
    EXPECT_EQ(sound(), SOUND_BONUS_STEP);
    EXPECT_EQ(cooldown(), 15);

    table.game.sound.sound_request = NO_SOUND;
    mode() = {.timed_mode = MODE_FIREBALL, .mode_seconds = 10, .mode2_total = 1'000'000};
    hit_multiplier_target(table, 0xF5);
    EXPECT_EQ(score(), 10'000u);
    EXPECT_EQ(sound(), NO_SOUND);
    EXPECT_EQ(cooldown(), 1);
    EXPECT_EQ(mode().mode2_total, 1'000'000u);  // no mode step either
}

// Each set hits all seven colours 0xF3 to 0xF9 once. The completing hit pays 1,000,000 more than a
// single target's 10,000. The multiplier goes 2, 3, 4, 5 and stays at 5 on the fifth set.
// Completion relights target lamps 13 to 26 and clears every down flag. Lamps 30 to 33 show the
// reached multipliers on and the next one blinking.
TEST_F(SorceryMultiplierTargets, EachCompletedSetPays1010000AndRaisesTheMultiplierUpTo5) {
    struct Lamps {
        std::uint8_t x2, x3, x4, x5;
    };
    const Lamps after_set[] = {
        {LAMP_ON, LAMP_BLINK, LAMP_OFF, LAMP_OFF}, {LAMP_ON, LAMP_ON, LAMP_BLINK, LAMP_OFF},
        {LAMP_ON, LAMP_ON, LAMP_ON, LAMP_BLINK},   {LAMP_ON, LAMP_ON, LAMP_ON, LAMP_ON},
        {LAMP_ON, LAMP_ON, LAMP_ON, LAMP_ON},
    };
    for (int set = 0; set < 5; ++set) {
        SCOPED_TRACE(set);
        // Any order: the last target hit completes the set.
        for (std::uint8_t colour : {0xF9, 0xF3, 0xF7, 0xF4, 0xF8, 0xF6}) {
            hit_multiplier_target(table, colour);
        }
        const std::uint32_t before = score();
        hit_multiplier_target(table, 0xF5);
        EXPECT_EQ(score() - before, 1'010'000u);
        EXPECT_EQ(state().bonus_multiplier, std::min(set + 2, 5));
        for (int lamp_number = 13; lamp_number <= 26; ++lamp_number) {
            EXPECT_EQ(lamp(lamp_number), LAMP_ON) << lamp_number;
        }
        EXPECT_EQ(state().multiplier_target_down, (std::array<std::uint8_t, 7>{}));
        EXPECT_EQ(lamp(30), after_set[set].x2);
        EXPECT_EQ(lamp(31), after_set[set].x3);
        EXPECT_EQ(lamp(32), after_set[set].x4);
        EXPECT_EQ(lamp(33), after_set[set].x5);
    }
}

}  // namespace
}  // namespace sorcery_test
