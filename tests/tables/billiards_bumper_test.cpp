// The bumper and slingshot hook and the one cooldown byte it shares with the triggers.

#include "billiards_fixture.h"
#include "engine/runtime/loop.h"
#include "engine/simulation/config.h"

namespace billiards_test {
namespace {

using namespace tables::billiards;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;
using engine::game::NO_SOUND;

using BilliardsBumpers = BilliardsTable;

TEST_F(BilliardsBumpers, BumpersScoreTheBumperValueSlingshotsKickSofterWithoutPoints) {
    struct Case {
        const char* name;
        std::uint8_t colour;
        std::int16_t pos_x;
        std::uint16_t pos_y;
        std::uint8_t tilted;
        std::uint8_t kick, cooldown, flash_lamp, flash_frames;
        std::uint16_t sound;
        std::uint32_t points;
    };
    const Case cases[] = {
        {"upper left bumper", 0xD0, 50, 100, 0, 9, 2, 48, 2, 0, 300},
        {"upper right bumper", 0xD1, 160, 128, 0, 9, 2, 49, 2, 0, 300},
        {"lower bumper", 0xD1, 100, 150, 0, 9, 2, 50, 2, 0, 300},
        {"upper left colour from line 129", 0xD0, 70, 129, 0, 9, 2, 50, 2, 0, 300},
        {"bumper at line 200", 0xD1, 100, 200, 0, 9, 2, 50, 2, 0, 300},
        {"left slingshot", 0xD2, 145, 201, 0, 6, 2, 46, 4, 2, 0},
        {"right slingshot", 0xD2, 146, 320, 0, 6, 2, 47, 4, 2, 0},
        {"tilted bumper", 0xD0, 50, 100, 1, 0, 0, 0, 0, NO_SOUND, 0},
        {"tilted slingshot", 0xD2, 60, 320, 1, 0, 0, 0, 0, NO_SOUND, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.game.player_record = initial_player_record();
        state().bumper_value = 300;
        // Loop, deferred displays and kick strength are cleared so each case's values come from
        // its own hit.
        table.runtime.loop = {};
        table.runtime.deferred_displays = {};
        table.simulation.kick_strength = 0;
        settle();
        table.runtime.tilt.tilted = c.tilted;
        table.simulation.ball_slots.pos_x[1] = c.pos_x;
        // Slot 1 is placed at the case position and named by the last argument; the hit point
        // passed is offset from it by (3, 2).
        table.simulation.ball_slots.pos_y[1] = c.pos_y;
        handle_bumper_hit(table, c.colour, c.pos_x + 3, c.pos_y + 2, 1);
        EXPECT_EQ(table.simulation.kick_strength, c.kick);
        EXPECT_EQ(cooldown(), c.cooldown);
        EXPECT_EQ(table.runtime.loop.flash_lamp, c.flash_lamp);
        EXPECT_EQ(table.runtime.loop.flash_frames, c.flash_frames);
        if (c.flash_lamp != 0) {
            EXPECT_EQ(lamp(c.flash_lamp), LAMP_ON);
        }
        EXPECT_EQ(sound(), c.sound);
        EXPECT_EQ(score(), c.points);
        // Only a scoring hit asks the main loop to show the score.
        EXPECT_EQ(table.runtime.deferred_displays.count, c.points != 0 ? 1 : 0);
    }
}

// The hook only queues show_current_score; the score text stays empty until run_deferred_displays
// runs it.
TEST_F(BilliardsBumpers, TheScoreIsShownAtTheStartOfTheNextPassNotInsideTheHook) {
    table.simulation.ball_slots.pos_y[0] = 100;
    handle_bumper_hit(table, 0xD0, 60, 105, 0);
    settle();
    handle_bumper_hit(table, 0xD0, 60, 105, 0);
    // Two hits of 100 each.
    EXPECT_EQ(score(), 200u);
    EXPECT_EQ(table.video.score_text, decltype(table.video.score_text){});
    ASSERT_EQ(table.runtime.deferred_displays.count, 1);  // asked once for both hits
    EXPECT_EQ(table.runtime.deferred_displays.routines[0], &show_current_score);
    // Running the queue outside the hook draws the score text and empties the queue.
    engine::runtime::run_deferred_displays(table);
    EXPECT_NE(table.video.score_text, decltype(table.video.score_text){});
    EXPECT_EQ(table.runtime.deferred_displays.count, 0);
}

TEST_F(BilliardsBumpers, ALaterFlashTakesOverTheSingleFlashSlot) {
    table.simulation.ball_slots.pos_y[0] = 100;
    handle_bumper_hit(table, 0xD0, 60, 105, 0);
    settle();
    table.simulation.ball_slots.pos_x[0] = 60;
    table.simulation.ball_slots.pos_y[0] = 300;
    handle_bumper_hit(table, 0xD2, 60, 305, 0);
    EXPECT_EQ(table.runtime.loop.flash_lamp, 46);
    EXPECT_EQ(lamp(48), LAMP_ON);  // stays on until a flash of its own runs out
    EXPECT_EQ(lamp(46), LAMP_ON);
}

TEST_F(BilliardsBumpers, TriggersAndBumpersShareOneCooldownByte) {
    // bumper_cooldown returns a reference into the simulation state, found through the simulation
    // config, so a write from either path shows here.
    auto& bumper_cooldown =
        engine::simulation::bumper_cooldown(table.simulation, table.config.simulation);
    hit_bank7_target(table, 0xC0);
    EXPECT_EQ(bumper_cooldown, 15);  // the bumpers are dead after a target
    settle();
    table.simulation.ball_slots.pos_y[0] = 100;
    handle_bumper_hit(table, 0xD0, 60, 105, 0);
    EXPECT_EQ(cooldown(), 2);  // and the triggers quiet after a bumper
}

}  // namespace
}  // namespace billiards_test
