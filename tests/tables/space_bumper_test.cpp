// The bumper hook, its deferred display and the flash step.

#include "engine/game/game.h"
#include "engine/runtime/runtime.h"
#include "space_fixture.h"

namespace space_test {
namespace {

using namespace tables::space;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;
using engine::game::NO_SOUND;

class SpaceBumpers : public SpaceTable {
  protected:
    // Puts the ball of the given slot (2 unless named) at (pos_x, pos_y) and calls the bumper hook
    // with a point 3 to the right and 2 below that corner, so each case gives the ball's box and
    // the hook sees the point inside it.
    void hit(std::uint8_t colour, std::int16_t pos_x, std::uint16_t pos_y, int slot = 2) {
        table.simulation.ball_slots.pos_x[slot] = pos_x;
        table.simulation.ball_slots.pos_y[slot] = pos_y;
        handle_bumper_hit(table, colour, static_cast<std::int16_t>(pos_x + 3), pos_y + 2, slot);
    }
    // The routines asked for so far, in the order they were queued: only the first pending.count
    // entries of the queue are live.
    std::vector<engine::TableStep> deferred() const {
        const auto& pending = table.runtime.deferred_displays;
        return {pending.routines.begin(), pending.routines.begin() + pending.count};
    }
};

TEST_F(SpaceBumpers, TheBallsPositionTellsSlingshotCannonAndSatelliteApart) {
    struct Case {
        const char* name;
        std::uint8_t colour;
        std::int16_t pos_x;
        std::uint16_t pos_y;
        std::uint8_t cannon_on;
        std::uint8_t tilted;
        // Expected.
        std::uint8_t kick, cooldown, flash_lamp;
        // Lamp 0 is never expected to change here, so 0 can stand for no lamp.
        int lamp_on;  // the lamp set ON, 0 for none
        std::uint16_t sound;
        std::uint32_t points;
        std::uint32_t satellite_bonus;
        std::vector<engine::TableStep> deferred;
    };
    const Case cases[] = {
        {"left slingshot at x 139", 0xD0, 139, 201, 0, 0, 3, 4, 37, 37, 2, 0, 5'000'000, {}},
        {"right slingshot at x 140", 0xD0, 140, 320, 0, 0, 3, 4, 38, 38, 2, 0, 5'000'000, {}},
        {"any colour below line 200 is a slingshot",
         0xD2,
         60,
         260,
         1,
         0,
         3,
         4,
         37,
         37,
         2,
         0,
         5'000'000,
         {}},
        {"cannon, not yet on", 0xD0, 240, 30, 0, 0, 3, 4, 16, 21, 9, 0, 5'000'000, {}},
        {"cannon on",
         0xD0,
         181,
         200,
         1,
         0,
         3,
         4,
         16,
         21,
         9,
         1'000'000,
         5'000'000,
         {show_bumper_score}},
        {"satellite D0h",
         0xD0,
         180,
         70,
         1,
         0,
         3,
         4,
         1,
         1,
         0,
         35'000,
         5'100'000,
         {show_satellite_bonus, show_bumper_score}},
        {"satellite D1h",
         0xD1,
         40,
         65,
         0,
         0,
         3,
         4,
         2,
         2,
         0,
         35'000,
         5'100'000,
         {show_satellite_bonus, show_bumper_score}},
        {"satellite D2h",
         0xD2,
         70,
         25,
         0,
         0,
         3,
         4,
         3,
         3,
         0,
         35'000,
         5'100'000,
         {show_satellite_bonus, show_bumper_score}},
        {"tilted satellite", 0xD1, 40, 65, 0, 1, 0, 0, 0, 0, NO_SOUND, 0, 5'000'000, {}},
        {"tilted cannon", 0xD0, 240, 30, 1, 1, 0, 0, 0, 0, NO_SOUND, 0, 5'000'000, {}},
        {"tilted slingshot", 0xD0, 60, 320, 0, 1, 0, 0, 0, 0, NO_SOUND, 0, 5'000'000, {}},
    };
    // Each case starts from the stored record with an empty deferred queue and no kick, so every
    // effect seen comes from the one hit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        table.runtime.deferred_displays = {};
        table.simulation.kick_strength = 0;
        table.runtime.tilt.tilted = c.tilted;
        state().cannon_on = c.cannon_on;
        // The whole lamp array is compared afterwards, so a hit that changes any lamp besides the
        // expected one fails.
        const auto lamps_before = table.game.player_record.lamps;
        hit(c.colour, c.pos_x, c.pos_y);
        EXPECT_EQ(table.simulation.kick_strength, c.kick);
        EXPECT_EQ(cooldown(), c.cooldown);
        EXPECT_EQ(shared().flash_lamp, c.flash_lamp);
        auto lamps_expected = lamps_before;
        if (c.lamp_on != 0) {
            lamps_expected[c.lamp_on] = LAMP_ON;
        }
        EXPECT_EQ(table.game.player_record.lamps, lamps_expected);
        EXPECT_EQ(sound(), c.sound);
        EXPECT_EQ(score(), c.points);
        EXPECT_EQ(state().satellite_bonus, c.satellite_bonus);
        // Order matters: a satellite hit queues its bonus display before the score display.
        EXPECT_EQ(deferred(), c.deferred);
        // Nothing is drawn inside the physics step.
        EXPECT_TRUE(take_messages().empty());
    }
}

// Three hits of 35,000 pay 105,000 and take the bonus from 4,290,000,000 to 4,290,300,000, still
// below the 32-bit limit.
TEST_F(SpaceBumpers, TheSatelliteBonusGrowsWithoutLimitAndIsShownAtTheNextPass) {
    state().satellite_bonus = 4'290'000'000u;
    for (int i = 0; i < 3; ++i) {
        hit(0xD1, 40, 65);
    }
    // Three hits before the main loop's pass: each routine is asked for once.
    EXPECT_EQ(deferred().size(), 2u);
    EXPECT_EQ(state().satellite_bonus, 4'290'300'000u);
    EXPECT_EQ(score(), 105'000u);
    // Calling the routine directly stands for the main loop's pass over the deferred queue.
    show_satellite_bonus(table);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"SATELLITE BONUS IS NOW"});
    // The number dots follow the message: " 4290300000" in FONT5 from view line 30, x 76.
    const std::string number(table.game.number_text.begin(), table.game.number_text.begin() + 11);
    EXPECT_EQ(number, " 4290300000");
}

// A slingshot or satellite flash ends after one step: the lamp goes off and the slot clears. The
// cannon's slot counts 16 up to 20 over four steps with lamp 21 still on, and the fifth step
// clears it and turns lamp 21 off. A slot of 0 does nothing.
TEST_F(SpaceBumpers, TheFlashStepTurnsTheLampOffAndCountsTheCannonDown) {
    struct Case {
        const char* name;
        std::uint8_t flash_lamp;
        int steps;
        std::uint8_t flash_after;
        int lamp;
        std::uint8_t lamp_after;
    };
    const Case cases[] = {
        {"satellite lamp", 2, 1, 0, 2, LAMP_OFF},
        {"slingshot lamp", 38, 1, 0, 38, LAMP_OFF},
        {"cannon, four steps", 16, 4, 20, 21, LAMP_ON},
        {"cannon, fifth step", 16, 5, 0, 21, LAMP_OFF},
        {"nothing to flash", 0, 3, 0, 21, LAMP_ON},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // The lamp is turned on first, so the step turning it off can be seen.
        set_lamp(table, c.lamp, LAMP_ON);
        shared().flash_lamp = c.flash_lamp;
        for (int step = 0; step < c.steps; ++step) {
            step_flash_lamp(table);
        }
        EXPECT_EQ(shared().flash_lamp, c.flash_after);
        EXPECT_EQ(lamp(c.lamp), c.lamp_after);
    }
}

// Kept as built: one flash slot. A satellite hit during the cannon's countdown replaces it, and
// the cannon lamp stays ON until a later cannon hit runs a full countdown.
TEST_F(SpaceBumpers, ASatelliteHitReplacesTheCannonCountdown) {
    // The cannon hit starts the countdown at 16 and one step moves it to 17; the satellite hit
    // that follows takes over the single slot.
    state().cannon_on = 1;
    set_lamp(table, LAMP_CANNON, LAMP_BLINK);
    hit(0xD0, 240, 30);
    step_flash_lamp(table);
    // The cannon hit left a cooldown of 4; clearing it lets the satellite hit be taken at once.
    set_cooldown(table, 0);
    hit(0xD2, 70, 25);
    step_flash_lamp(table);
    EXPECT_EQ(lamp(LAMP_SATELLITE_3), LAMP_OFF);
    EXPECT_EQ(shared().flash_lamp, 0);
    // With the slot empty, ten more steps leave the cannon lamp on as the cannon hit set it.
    for (int step = 0; step < 10; ++step) {
        step_flash_lamp(table);
    }
    EXPECT_EQ(lamp(LAMP_CANNON), LAMP_ON);
    hit(0xD0, 240, 30);
    for (int step = 0; step < 5; ++step) {
        step_flash_lamp(table);
    }
    EXPECT_EQ(lamp(LAMP_CANNON), LAMP_OFF);
    // The cannon still pays after its lamp has stopped blinking.
    EXPECT_EQ(score(), 2 * 1'000'000u + 35'000u);
}

}  // namespace
}  // namespace space_test
