// The bumper and slingshot hook, the palette flashes, the table steps and the lock release.

#include "engine/runtime/loop.h"
#include "engine/simulation/config.h"
#include "sorcery_fixture.h"

namespace sorcery_test {
namespace {

using namespace tables::sorcery;
using engine::game::LAMP_ON;
using engine::game::NO_SOUND;

using SorceryBumpers = SorceryTable;

TEST_F(SorceryBumpers, BumpersScoreAndOpenTheBonepileWindowSlingshotsFlashTheirSide) {
    struct Case {
        const char* name;
        std::uint8_t colour;
        std::int16_t pos_x;
        std::uint16_t pos_y;
        std::uint8_t tilted;
        std::uint8_t kick, cooldown, flash_lamp, flash_frames, sling_flash, window;
        std::uint16_t sound;
        std::uint32_t points;
    };
    const Case cases[] = {
        {"upper right bumper", 0xD0, 190, 30, 0, 3, 7, 27, 3, 0, 40, 0, 7'000},
        {"bumper D1 at line 200", 0xD1, 130, 200, 0, 3, 7, 28, 3, 0, 40, 0, 7'000},
        {"lower bumper", 0xD2, 170, 90, 0, 3, 7, 29, 3, 0, 40, 0, 7'000},
        {"slingshot at x 139", 0xD1, 139, 201, 0, 8, 7, 46, 5, 2, 0, 12, 0},
        {"slingshot at x 140", 0xD1, 140, 310, 0, 8, 7, 47, 5, 4, 0, 12, 0},
        {"any bumper colour below line 200", 0xD0, 60, 310, 0, 8, 7, 46, 5, 2, 0, 12, 0},
        {"tilted bumper", 0xD0, 190, 30, 1, 0, 0, 0, 0, 0, 0, NO_SOUND, 0},
        {"tilted slingshot", 0xD1, 60, 310, 1, 0, 0, 0, 0, 0, 0, NO_SOUND, 0},
        {"CFh is a plain wall", 0xCF, 190, 30, 0, 0, 0, 0, 0, 0, 0, NO_SOUND, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resets the record, the loop flash, the deferred displays, the kick, the
        // cooldown and the sound, so no value is carried over from the case before.
        reset_record();
        init_variables(table);
        table.runtime.loop = {};
        table.runtime.deferred_displays = {};
        table.simulation.kick_strength = 0;
        table.simulation.trigger_cooldown = 0;
        table.game.sound.sound_request = NO_SOUND;
        table.runtime.tilt.tilted = c.tilted;
        slots().pos_x[0] = c.pos_x;
        slots().pos_y[0] = c.pos_y;
        handle_bumper_hit(table, c.colour, c.pos_x + 3, c.pos_y + 2, 0);
        EXPECT_EQ(table.simulation.kick_strength, c.kick);
        // One byte with the trigger cooldown.
        EXPECT_EQ(cooldown(), c.cooldown);
        EXPECT_EQ(table.runtime.loop.flash_lamp, c.flash_lamp);
        EXPECT_EQ(table.runtime.loop.flash_frames, c.flash_frames);
        if (c.flash_lamp != 0) {
            EXPECT_EQ(lamp(c.flash_lamp), LAMP_ON);
        }
        // Only the flashed lamp may be lit; every other bumper and slingshot lamp has to stay 0.
        for (int bumper_lamp : {27, 28, 29, 46, 47}) {
            if (bumper_lamp != c.flash_lamp) {
                EXPECT_EQ(lamp(bumper_lamp), 0) << bumper_lamp;
            }
        }
        EXPECT_EQ(shared().sling_flash, c.sling_flash);
        EXPECT_EQ(shared().bumper_window, c.window);
        EXPECT_EQ(sound(), c.sound);
        EXPECT_EQ(score(), c.points);
        // Nothing is drawn inside the physics step: the score waits for the next pass.
        EXPECT_EQ(table.runtime.deferred_displays.count, c.points != 0 ? 1 : 0);
    }
}

TEST_F(SorceryBumpers, EveryHitGrowsTheRunningModeTotalAlsoWhileTiltedAndTheNextPassShowsIt) {
    struct Case {
        const char* name;
        std::uint16_t mode;
        std::uint8_t tilted;
        std::uint16_t pos_y;
        std::uint32_t fireball_total, lightning_total;
        int displays;
    };
    // A bumper in fireball adds 100,000 to mode2_total (1,000,000 to 1,100,000). A slingshot in
    // lightning adds 180,000 to mode3_total (2,000,000 to 2,180,000). Both happen also while
    // tilted, and charm adds to neither. An untilted bumper also scores, which queues two
    // displays, while a slingshot or a tilted hit queues only the total.
    const Case cases[] = {
        {"bumper in fireball", MODE_FIREBALL, 0, 30, 1'100'000, 2'000'000, 2},
        {"slingshot in lightning", MODE_LIGHTNING, 0, 310, 1'000'000, 2'180'000, 1},
        {"tilted bumper in fireball", MODE_FIREBALL, 1, 30, 1'100'000, 2'000'000, 1},
        {"tilted slingshot in lightning", MODE_LIGHTNING, 1, 310, 1'000'000, 2'180'000, 1},
        {"bumper in charm", MODE_CHARM, 0, 30, 1'000'000, 2'000'000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.runtime.deferred_displays = {};
        table.simulation.trigger_cooldown = 0;
        table.runtime.tilt.tilted = c.tilted;
        // The mode block is set again for each case, so every case starts from the same two
        // totals.
        mode() = {.timed_mode = c.mode,
                  .mode_seconds = 10,
                  .mode2_total = 1'000'000,
                  .mode3_total = 2'000'000};
        slots().pos_x[0] = 150;
        slots().pos_y[0] = c.pos_y;
        handle_bumper_hit(table, 0xD1, 153, c.pos_y, 0);
        EXPECT_EQ(mode().mode2_total, c.fireball_total);
        EXPECT_EQ(mode().mode3_total, c.lightning_total);
        ASSERT_EQ(table.runtime.deferred_displays.count, c.displays);
        // The last display of the pass is the mode's total, not the score.
        const auto last = table.runtime.deferred_displays.routines[c.displays - 1];
        EXPECT_EQ(last, c.mode == MODE_FIREBALL    ? show_fireball_total
                        : c.mode == MODE_LIGHTNING ? show_lightning_total
                                                   : show_score_from_hit);
        // Running the pass has to empty the queue, so nothing is left for the next case.
        engine::runtime::run_deferred_displays(table);
        EXPECT_EQ(table.runtime.deferred_displays.count, 0);
    }
}

using SorceryFlashes = SorceryTable;

TEST_F(SorceryFlashes, ASlingshotFlashesItsSideWhiteForOneFrame) {
    start_intro_light_show(table);
    // These are the resting greys after the intro light show: the sides at 8 and the background at
    // 1.
    EXPECT_EQ(dac(0x9F), grey(8));
    EXPECT_EQ(dac(0x90), grey(8));
    EXPECT_EQ(dac(0x00), grey(1));
    struct Case {
        std::uint8_t sling_flash;
        std::uint8_t colour;
    };
    // sling_flash 2 flashes colour 0x9F and 4 flashes 0x90, the same values the slingshot hits at
    // x 139 and x 140 set above.
    for (const Case& c : {Case{2, 0x9F}, Case{4, 0x90}}) {
        SCOPED_TRACE(static_cast<int>(c.colour));
        shared().sling_flash = c.sling_flash;
        const std::uint8_t other = c.colour == 0x9F ? 0x90 : 0x9F;
        // The first step turns the side white, the second turns it back to grey 8 and clears
        // sling_flash, and the third finds nothing to do.
        step_sling_flash(table);
        EXPECT_EQ(dac(c.colour), grey(63));
        EXPECT_EQ(dac(other), grey(8));
        step_sling_flash(table);
        EXPECT_EQ(dac(c.colour), grey(8));
        EXPECT_EQ(shared().sling_flash, 0);
        step_sling_flash(table);
        EXPECT_EQ(dac(c.colour), grey(8));
    }
}

TEST_F(SorceryFlashes, TheIntroLightShowFlashesEachEventWhiteForExactlyOneFrame) {
    start_intro_light_show(table);
    std::vector<int> left, right, background;
    for (std::uint16_t n = 0; n < 177; ++n) {
        // intro_frames is set directly, so every count from 0 to 176 is stepped once and each
        // white colour can be tied to one count.
        table.runtime.launch.intro_frames = n;
        step_intro_light_show(table);
        if (dac(0x9F) == grey(63)) {
            left.push_back(n);
        }
        if (dac(0x90) == grey(63)) {
            right.push_back(n);
        }
        if (dac(0x00) == grey(63)) {
            background.push_back(n);
        }
    }
    EXPECT_EQ(left, (std::vector<int>{90, 138, 150}));
    EXPECT_EQ(right, (std::vector<int>{104, 144, 154, 170}));
    // The background flashes together with the right side at 104, 154 and 170, and together with
    // the left side at 150.
    EXPECT_EQ(background, (std::vector<int>{104, 150, 154, 170}));
    EXPECT_EQ(dac(0x00), grey(1));
}

// The window counts down by one each step: 39 steps take 40 to 1 and the next step takes it to 0.
// A further step leaves it at 0 rather than wrapping.
TEST_F(SorceryFlashes, TheBumperWindowClosesAfter40Frames) {
    shared().bumper_window = 40;
    for (int i = 0; i < 39; ++i) {
        step_bumper_window(table);
    }
    EXPECT_EQ(shared().bumper_window, 1);
    step_bumper_window(table);
    step_bumper_window(table);
    EXPECT_EQ(shared().bumper_window, 0);
}

}  // namespace
}  // namespace sorcery_test
