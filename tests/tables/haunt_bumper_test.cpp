// The bumper and slingshot hook, the backdrop pulse and the shooter-lane gate steps.

#include "engine/simulation/config.h"
#include "haunt_fixture.h"

namespace haunt_test {
namespace {

using namespace tables::haunt;
using engine::game::LAMP_ON;
using engine::game::NO_SOUND;

using Bumpers = HauntTable;

// Each case puts ball slot 2 at the given position and reports the hit 3 pixels right and 2 down
// of it. Bumpers kick at 4, flash their own lamp for one frame, request sound 0 and pay 1000 with
// one deferred display. Slingshots kick at 9, flash for five frames and request sound 2 but pay
// nothing. Both leave a cooldown of 3, and a tilted hit changes nothing.
TEST_F(Bumpers, BumpersScoreAndFlashForAFrameSlingshotsKickHarderWithoutPoints) {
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
    // Colour 0xD1 is resolved by position: at y 150 it counts as bumper 3, while at y 201 and 320
    // it is the left and right slingshot.
    const Case cases[] = {
        {"bumper 1", 0xCF, 100, 120, 0, 4, 3, 1, 1, 0, 1000},
        {"bumper 3 shares the slingshot colour", 0xD1, 150, 150, 0, 4, 3, 3, 1, 0, 1000},
        {"bumper 4 at line 200", 0xD2, 200, 200, 0, 4, 3, 4, 1, 0, 1000},
        {"left slingshot", 0xD1, 144, 201, 0, 9, 3, 20, 5, 2, 0},
        {"right slingshot", 0xD1, 145, 320, 0, 9, 3, 21, 5, 2, 0},
        {"tilted bumper", 0xCF, 100, 120, 1, 0, 0, 0, 0, NO_SOUND, 0},
        {"tilted slingshot", 0xD1, 60, 320, 1, 0, 0, 0, 0, NO_SOUND, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the record, variables, loop flash, deferred displays,
        // kick, cooldown and sound request are reset before every hit.
        table.game.player_record = initial_player_record();
        init_variables(table);
        table.runtime.loop = {};
        table.runtime.deferred_displays = {};
        table.simulation.kick_strength = 0;
        table.simulation.own_bumper_cooldown = 0;
        table.game.sound.sound_request = NO_SOUND;
        table.runtime.tilt.tilted = c.tilted;
        table.simulation.ball_slots.pos_x[2] = c.pos_x;
        table.simulation.ball_slots.pos_y[2] = c.pos_y;
        handle_bumper_hit(table, c.colour, c.pos_x + 3, c.pos_y + 2, 2);
        EXPECT_EQ(table.simulation.kick_strength, c.kick);
        EXPECT_EQ(engine::simulation::bumper_cooldown(table.simulation, table.config.simulation),
                  c.cooldown);
        EXPECT_EQ(table.runtime.loop.flash_lamp, c.flash_lamp);
        EXPECT_EQ(table.runtime.loop.flash_frames, c.flash_frames);
        // A flash lamp of 0 means no flash, so the lamp is checked only when one is expected.
        if (c.flash_lamp != 0) {
            EXPECT_EQ(lamp(c.flash_lamp), LAMP_ON);
        }
        EXPECT_EQ(sound(), c.sound);
        EXPECT_EQ(score(), c.points);
        EXPECT_EQ(table.runtime.deferred_displays.count, c.points != 0 ? 1 : 0);
    }
}

// With bumper_value raised to 31,000, the hit pays that value instead of the starting 1000 and
// queues show_bumper_score as the single deferred routine.
TEST_F(Bumpers, TheRaisedBumperValueIsPaidAndShownAtTheNextPass) {
    state().bumper_value = 31'000;
    table.simulation.ball_slots.pos_y[0] = 100;
    handle_bumper_hit(table, 0xD0, 120, 110, 0);
    EXPECT_EQ(score(), 31'000u);
    const auto& deferred = table.runtime.deferred_displays;
    ASSERT_EQ(deferred.count, 1);
    EXPECT_EQ(deferred.routines[0], &show_bumper_score);
}

class BackdropPulse : public HauntTable {
  protected:
    // Writes the palette index to port 0x3C7, the VGA DAC read index, then reads red, green and
    // blue in turn from 0x3C9.
    std::array<std::uint8_t, 3> dac(std::uint8_t index) {
        pc.out8(0x3C7, index);
        return {pc.in8(0x3C9), pc.in8(0x3C9), pc.in8(0x3C9)};
    }
};

// The level is recorded before each call, so the sequence starts at 5, falls to 0, climbs to 8 and
// turns down again, each call moving it by one.
TEST_F(BackdropPulse, TheLevelBouncesBetweenZeroAndEight) {
    std::vector<int> levels;
    for (int call = 0; call < 20; ++call) {
        levels.push_back(shared().glow_level);
        pulse_background_palette(table);
    }
    EXPECT_EQ(levels,
              (std::vector<int>{5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2}));
}

TEST_F(BackdropPulse, TheBackdropAndTheHiddenFlipperColoursTakeTheLevel) {
    auto& hidden = table.simulation.flipper_display.hidden_flipper_colours;
    hidden[0] = {0xD7, 0xD8, 0, 0};
    hidden[1] = {0xE1, 0, 0};
    pulse_background_palette(table);  // level 5
    // Entries 0x90 to 0x9F get a ramp that is brightest at 0x90, and 0x8F just below it stays
    // black.
    EXPECT_EQ(dac(0x9F), (std::array<std::uint8_t, 3>{1, 1, 5}));
    EXPECT_EQ(dac(0x98), (std::array<std::uint8_t, 3>{6, 6, 26}));
    EXPECT_EQ(dac(0x90), (std::array<std::uint8_t, 3>{12, 12, 50}));
    EXPECT_EQ(dac(0x8F), (std::array<std::uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(table.simulation.flipper_display.flipper_glow, 5);
    // Only the colours listed in the hidden flipper lists take the level as blue 5; the zeros pad
    // the lists, and 0xD9, which is not listed, stays black.
    for (std::uint8_t colour : {0xD7, 0xD8, 0xE1}) {
        EXPECT_EQ(dac(colour), (std::array<std::uint8_t, 3>{0, 0, 5}));
    }
    EXPECT_EQ(dac(0xD9), (std::array<std::uint8_t, 3>{0, 0, 0}));
}

// The pulse comes on every fifth call: frames 1 to 4 keep level 5, frame 5 drops it to 4, frame 10
// to 3 and frame 15 to 2, as 5 - frame / 5 gives.
TEST_F(BackdropPulse, TheMainLoopPulsesEveryFifthFrame) {
    for (int frame = 1; frame <= 15; ++frame) {
        step_background_pulse(table);
        EXPECT_EQ(shared().glow_level, 5 - frame / 5) << frame;
    }
}

// Sets two gate entries at picture offsets y * 320 + x, paints each entry pixel and the one right
// of it, and keeps the result as the open picture.
class ShooterGate : public HauntTable {
  protected:
    ShooterGate() {
        // Two gate entries over a ramp-wall colour and a free colour of the lane.
        tiny.gate_pixels = {10 * 320 + 250, 40 * 320 + 280};
        tiny.bind();
        auto& picture = table.simulation.collision_picture;
        picture[10 * 320 + 250] = 0xC0;
        picture[10 * 320 + 251] = 0x9B;
        picture[40 * 320 + 280] = 0x1B;
        picture[40 * 320 + 281] = 0xC6;
        open_picture = picture;
    }
    std::array<std::uint8_t, engine::simulation::PICTURE_BYTES> open_picture{};
};

// At x 231 the gate stays open and at x 230 it closes; the second call at 230 must not paint
// again.
TEST_F(ShooterGate, ClosesOnceWhenTheBallLeavesTheLaneAndOpensAtTheEndOfTheBall) {
    auto& picture = table.simulation.collision_picture;
    table.simulation.ball_slots.pos_x[0] = 231;
    close_shooter_gate_when_ball_leaves(table);
    EXPECT_EQ(table.simulation.shooter_gate_closed, 0);
    EXPECT_EQ(picture, open_picture);

    table.simulation.ball_slots.pos_x[0] = 230;
    close_shooter_gate_when_ball_leaves(table);
    close_shooter_gate_when_ball_leaves(table);
    EXPECT_EQ(table.simulation.shooter_gate_closed, 1);
    // Each painted pixel is raised by 0x28, for example 0xC0 to 0xE8 and 0x1B to 0x43; a second
    // closing would have added 0x28 again.
    EXPECT_EQ(picture[10 * 320 + 250], 0xE8);
    EXPECT_EQ(picture[10 * 320 + 251], 0xC3);
    EXPECT_EQ(picture[40 * 320 + 280], 0x43);
    EXPECT_EQ(picture[40 * 320 + 281], 0xEE);

    open_shooter_gate(table);
    EXPECT_EQ(table.simulation.shooter_gate_closed, 0);
    EXPECT_EQ(picture, open_picture);
}

// The end of ball opens the gate even when the ball never left the lane (a ball that drained
// back into it): the open picture must stay as it is.
TEST_F(ShooterGate, OpeningAnOpenGateLeavesThePictureAlone) {
    open_shooter_gate(table);
    open_shooter_gate(table);
    EXPECT_EQ(table.simulation.collision_picture, open_picture);
}

}  // namespace
}  // namespace haunt_test
