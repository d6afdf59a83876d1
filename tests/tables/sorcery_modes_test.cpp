// The timed modes: which handlers grow the fireball and lightning totals, how long each mode
// runs, and what its end leaves behind.

#include <functional>
#include <string>

#include "engine/game/game.h"
#include "engine/runtime/loop.h"
#include "engine/simulation/simulation.h"
#include "sorcery_fixture.h"

namespace sorcery_test {
namespace {

using namespace tables::sorcery;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_ON;

using SorceryModeTotals = SorceryTable;

// Each case sends one trigger colour with the ball at its handler's column and level, then checks
// that only the running mode's total grew by that mode's step. For example, the left inlane under
// lightning leaves mode2_total at 1,000,000 and takes mode3_total to 2,180,000.
TEST_F(SorceryModeTotals, TheHandlersThatLeaveThroughTheEpilogueGrowTheRunningTotal) {
    struct Case {
        const char* name;
        // Runs after init_variables, so the state it sets (an armed kicker, a downed target, a lit
        // jackpot) is not reset before the dispatch.
        std::function<void()> prepare;
        std::uint8_t colour;
        std::uint16_t x;
        std::uint8_t level;
        bool grows;
    };
    const Case cases[] = {
        {"dragon gold lane", [] {}, DRAGON_GOLD_LANE, 37, 0, true},
        {"left inlane", [] {}, LEFT_INLANE, 42, 0, true},
        {"right inlane", [] {}, RIGHT_INLANE, 254, 0, true},
        {"unarmed left outlane", [] {}, LEFT_OUTLANE, 16, 0, true},
        {"armed right outlane", [this] { state().right_kicker_armed = 1; }, RIGHT_OUTLANE, 280, 0,
         true},
        {"ramp entrance", [] {}, RAMP_ENTRANCE, 268, 0, true},
        {"ramp exit, raised", [] {}, RAMP_EXIT, 244, 1, true},
        {"ramp exit, playfield", [] {}, RAMP_EXIT, 244, 0, true},
        {"crystal-ball hole", [] {}, CRYSTAL_BALL_HOLE, 89, 0, true},
        {"multiplier target", [] {}, 0xF4, 66, 0, true},
        {"multiplier target already down", [this] { state().multiplier_target_down[1] = 1; }, 0xF4,
         66, 0, false},
        {"spell book", [this] { state().spellbook_visits = 4; }, SPELLBOOK_HOLE, 277, 0, true},
        {"bone pile", [] {}, BONEPILE_HOLE, 246, 0, true},
        {"sword-hole jackpot", [this] { state().jackpot_lit = 1; }, SWORD_HOLE_OR_GATE, 15, 0,
         true},
        {"sword bonus", [] {}, SWORD_HOLE_OR_GATE, 15, 0, false},
        {"one-way gate", [] {}, SWORD_HOLE_OR_GATE, 250, 0, false},
        {"scattered mark", [] {}, SCATTERED_MARK, 100, 0, false},
        {"bumper colour", [] {}, 0xD0, 190, 0, false},
    };
    for (std::uint16_t running : {MODE_FIREBALL, MODE_LIGHTNING}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " in mode " << running);
            // Each case starts from a fresh record and variables, so a target downed or a visit
            // counted by an earlier case cannot change this one.
            reset_record();
            init_variables(table);
            c.prepare();
            // Both totals are set to known bases every pass, so any growth comes from this
            // dispatch alone.
            mode() = {.timed_mode = running,
                      .mode_seconds = 20,
                      .mode2_total = 1'000'000,
                      .mode3_total = 2'000'000};
            // Cleared so that a cooldown set by the previous case does not hold off this dispatch.
            table.simulation.trigger_cooldown = 0;
            place_ball(c.x, 100, c.level);
            engine::simulation::dispatch_trigger(table, c.colour);
            // The step is 100,000 under fireball and 180,000 under lightning, or 0 when the case
            // expects no growth.
            const std::uint32_t step = c.grows ? (running == MODE_FIREBALL ? 100'000 : 180'000) : 0;
            EXPECT_EQ(mode().mode2_total, 1'000'000 + (running == MODE_FIREBALL ? step : 0));
            EXPECT_EQ(mode().mode3_total, 2'000'000 + (running == MODE_LIGHTNING ? step : 0));
        }
    }
}

// Kept as built: a handler without a cooldown runs, with its mode step, for every covered pixel
// of its mark in every frame.
TEST_F(SorceryModeTotals, AHandlerWithoutACooldownAddsOncePerCoveredMarkPixel) {
    struct Case {
        const char* name;
        std::uint8_t colour;
        int mark_x;
        int first_y, last_y;
        std::uint16_t ball_x, ball_y;
        // The number of mark pixels the ball box covers, which is also how many times the handler
        // adds its step in one draw.
        std::uint32_t steps;
    };
    const Case cases[] = {
        {"unarmed outlane, whole mark covered", LEFT_OUTLANE, 16, 375, 381, 10, 370, 7},
        {"unarmed outlane, three pixels covered", RIGHT_OUTLANE, 280, 375, 381, 270, 364, 3},
        {"ramp exit under a playfield ball", RAMP_EXIT, 244, 104, 104, 236, 95, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& picture = table.simulation.collision_picture;
        // A floor-only picture with a single vertical mark, so only this handler can fire; rows
        // are 320 pixels wide. The left-outlane mark runs from row 375 to row 381, which is 7
        // pixels.
        picture.fill(engine::simulation::COLOUR_FLOOR);
        for (int y = c.first_y; y <= c.last_y; ++y) {
            picture[static_cast<std::size_t>(y * 320 + c.mark_x)] = c.colour;
        }
        mode() = {.timed_mode = MODE_LIGHTNING, .mode_seconds = 20, .mode3_total = 2'000'000};
        table.simulation.trigger_cooldown = 0;
        // A second draw adds again because the cooldown stays 0. For the whole-mark case, pass 2
        // expects 2,000,000 + 2 × 7 × 180,000 = 4,520,000.
        for (int pass = 1; pass <= 2; ++pass) {
            place_ball(c.ball_x, c.ball_y);
            engine::simulation::draw_ball(table);
            EXPECT_EQ(mode().mode3_total, 2'000'000 + pass * c.steps * 180'000);
            EXPECT_EQ(cooldown(), 0);
        }
    }
}

using SorceryModeTimes = SorceryTable;

// Each mode runs tick_mode_timer until it ends; the 5000-tick cap stops a mode that never ends
// from hanging the test. The counts fit a first second that lasts 60 − mode_frames ticks and 60
// ticks for each later second. Fireball: 1 + 29 × 60 = 1741. Warrior jackpot: 2 + 24 × 60 = 1442.
TEST_F(SorceryModeTimes, EachModeRunsItsGameFramesAndOnlyTheWarriorJackpotHasExpiryActions) {
    struct Case {
        std::uint16_t mode;
        std::uint16_t seconds;
        std::int16_t frames;
        int game_frames;
    };
    const Case cases[] = {{MODE_CHARM, 16, 59, 901},
                          {MODE_FIREBALL, 30, 59, 1741},
                          {MODE_LIGHTNING, 31, 59, 1801},
                          {MODE_WARRIOR_JACKPOT, 25, 58, 1442}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        reset_record();
        // The crystal ball is lit and both lamps blink before the mode starts, so the test sees
        // which mode's end clears them. Only the warrior jackpot turns the flag off and sets both
        // lamps steady on.
        state().crystal_ball_lit = 1;
        set_lamp(table, LAMP_CRYSTAL_BALL, LAMP_BLINK);
        set_lamp(table, LAMP_WARRIOR_JACKPOT, LAMP_BLINK);
        mode() = {.timed_mode = c.mode,
                  .mode_seconds = c.seconds,
                  .mode_frames = c.frames,
                  .mode2_total = 1'300'000};
        int frames = 0;
        while (mode().timed_mode != MODE_NONE && frames < 5000) {
            engine::game::tick_mode_timer(table);
            ++frames;
        }
        EXPECT_EQ(frames, c.game_frames);
        const bool warrior = c.mode == MODE_WARRIOR_JACKPOT;
        EXPECT_EQ(state().crystal_ball_lit, warrior ? 0 : 1);
        EXPECT_EQ(lamp(LAMP_CRYSTAL_BALL), warrior ? LAMP_ON : LAMP_BLINK);
        EXPECT_EQ(lamp(LAMP_WARRIOR_JACKPOT), warrior ? LAMP_ON : LAMP_BLINK);
        // A total outlives its mode: the end of ball pays it.
        EXPECT_EQ(mode().mode2_total, 1'300'000u);
    }
}

// Kept as built: when the engine ends the warrior jackpot (the ball waiting in the shooter
// lane) instead of its countdown, lamp 40 keeps blinking and the crystal ball stays lit.
// With no mode running the status line's text is 24 blanks.
TEST(SorceryModeTexts, ModeZeroIsALineOfBlanksAndEachModeHasItsText) {
    const engine::game::GameConfig config = game_config();
    // The texts are indexed by mode number.
    EXPECT_EQ(config.mode_texts[MODE_NONE], std::string(24, ' '));
    EXPECT_EQ(config.mode_texts[MODE_CHARM], "CHARM, ANY HOLE-2 MIL");
    EXPECT_EQ(config.mode_texts[MODE_WARRIOR_JACKPOT], "WARRIOR JACKPOT, COINS=MIL");
}

TEST_F(SorceryModeTimes, TheWarriorJackpotEndedInTheShooterLaneLeavesLamp40Blinking) {
    state().crystal_ball_lit = 1;
    set_lamp(table, LAMP_WARRIOR_JACKPOT, LAMP_BLINK);
    mode() = {.timed_mode = MODE_WARRIOR_JACKPOT, .mode_seconds = 20, .mode_frames = 3};
    // The same shooter-lane ball as in the lock-release fixture: active at (297,346) with
    // palette_flippers set.
    table.runtime.launch.palette_flippers = 1;
    slots().active[0] = 1;
    slots().pos_x[0] = 297;
    slots().pos_y[0] = 346;
    engine::runtime::serve_shooter_lane(table);
    // The mode ends here on one call, even though 20 seconds were left.
    EXPECT_EQ(mode().timed_mode, MODE_NONE);
    EXPECT_EQ(mode().mode_seconds, 0);
    EXPECT_EQ(lamp(LAMP_WARRIOR_JACKPOT), LAMP_BLINK);
    EXPECT_EQ(state().crystal_ball_lit, 1);
}

}  // namespace
}  // namespace sorcery_test
