// Flipper movement and outlines. Each test outline is a single pixel per position, so the
// collision picture shows which position is drawn: position p of the left flipper at (100,
// 200 + p), of the right one at (200, 200 + p), of the upper flipper at (250, p) and of the
// third flipper (stored like the lower ones, used plus 318) at (248, 201 + p).

#include <gtest/gtest.h>

#include <array>

#include "fixture.h"

namespace simulation_test {
namespace {

using engine::simulation::COLOUR_FLIPPER;
using engine::simulation::COLOUR_FLOOR;
using engine::simulation::FlipperState;
using engine::simulation::step_flippers;

struct Outlines {
    explicit Outlines(int x) {
        for (std::uint16_t p = 0; p < 10; ++p) {
            offsets[p] = static_cast<std::uint16_t>(p * 320 + x);
            lists[p] = engine::Offsets(&offsets[p], 1);
        }
    }
    std::array<std::uint16_t, 10> offsets{};
    std::array<engine::Offsets, 10> lists{};
};

struct FlipperFixture : Fixture {
    explicit FlipperFixture(Table table) : Fixture(table) {
        data.left_flipper_outlines = left.lists;
        data.right_flipper_outlines = right.lists;
        data.extra_flipper_outlines = extra.lists;
        fill(0, 0, 319, 399, COLOUR_FLOOR);
    }
    // The positions whose pixel is the flipper colour, as a bit mask, for a column and the
    // line of position 0.
    int drawn(int x, int line0) {
        int mask = 0;
        for (int p = 0; p < 10; ++p) {
            if (pixel(x, line0 + p) == COLOUR_FLIPPER) {
                mask |= 1 << p;
            }
        }
        return mask;
    }
    Outlines left{100};
    Outlines right{200};
    Outlines extra{250};
};

TEST(Flippers, HeldFromRestRisesInNineSteps) {
    FlipperFixture f(Table::Haunt);
    auto& sound = f.table().game.sound;
    sound.sound_holdoff = 5;
    f.table().runtime.keys.left_flipper_key = 1;

    step_flippers(f.table());
    EXPECT_EQ(sound.sound_request, 0x1004);  // effect 4, hard left
    EXPECT_EQ(sound.sound_holdoff, 0);
    sound.sound_request = engine::game::NO_SOUND;

    for (int step = 1; step <= 9; ++step) {
        const std::uint16_t expected = static_cast<std::uint16_t>(9 - step);
        if (step > 1) {
            step_flippers(f.table());
        }
        EXPECT_EQ(f.sim().left_flipper.position, expected) << step;
        EXPECT_EQ(f.sim().left_flipper.rising, 1) << step;
        EXPECT_EQ(f.drawn(100, 200), 1 << expected) << step;
    }
    EXPECT_EQ(sound.sound_request, engine::game::NO_SOUND);

    step_flippers(f.table());
    EXPECT_EQ(f.sim().left_flipper.position, 0);
    EXPECT_EQ(f.sim().left_flipper.rising, 0);

    f.table().runtime.keys.left_flipper_key = 0;
    step_flippers(f.table());
    EXPECT_EQ(f.sim().left_flipper.position, 1);
    EXPECT_EQ(f.sim().left_flipper.rising, 0);
    EXPECT_EQ(f.drawn(100, 200), 1 << 1);
    // The right flipper never moved and was never drawn.
    EXPECT_EQ(f.drawn(200, 200), 0);
}

TEST(Flippers, RightFlipperSoundIsHardRight) {
    FlipperFixture f(Table::Haunt);
    f.table().runtime.keys.right_flipper_key = 1;
    step_flippers(f.table());
    EXPECT_EQ(f.table().game.sound.sound_request, 0xF004);
    EXPECT_EQ(f.drawn(200, 200), 1 << 8);
}

TEST(Flippers, TiltDropsBothInOneStep) {
    FlipperFixture f(Table::Haunt);
    f.sim().left_flipper = {.position = 0, .drawn_position = 0, .rising = 1};
    f.sim().right_flipper = {.position = 3, .drawn_position = 3, .rising = 1};
    f.pixel(100, 200) = COLOUR_FLIPPER;
    f.pixel(200, 203) = COLOUR_FLIPPER;
    f.table().runtime.keys.left_flipper_key = 1;
    f.table().runtime.tilt.tilted = 1;
    step_flippers(f.table());
    for (const FlipperState* flipper : {&f.sim().left_flipper, &f.sim().right_flipper}) {
        EXPECT_EQ(flipper->position, 9);
        EXPECT_EQ(flipper->drawn_position, 9);
        EXPECT_EQ(flipper->rising, 0);
    }
    EXPECT_EQ(f.drawn(100, 200), 1 << 9);
    EXPECT_EQ(f.drawn(200, 200), 1 << 9);
    EXPECT_EQ(f.table().game.sound.sound_request, engine::game::NO_SOUND);
}

TEST(Flippers, GameStartLowersThemToRestInSevenSteps) {
    FlipperFixture f(Table::Haunt);
    f.sim().left_flipper = FlipperState{};
    f.sim().right_flipper = FlipperState{};
    for (int step = 0; step < 7; ++step) {
        step_flippers(f.table());
    }
    EXPECT_EQ(f.sim().left_flipper.position, 9);
    EXPECT_EQ(f.drawn(100, 200), 1 << 9);
    EXPECT_EQ(f.drawn(200, 200), 1 << 9);
}

TEST(Flippers, TableAdjustmentsOfTheOutlines) {
    // table_billiards: right outline 5 pixels to the right.
    FlipperFixture billiards(Table::Billiards);
    billiards.table().runtime.keys.right_flipper_key = 1;
    step_flippers(billiards.table());
    EXPECT_EQ(billiards.drawn(205, 200), 1 << 8);
    EXPECT_EQ(billiards.drawn(200, 200), 0);

    // table_myth: lower outlines 3 lines up; the third flipper one line down and two pixels
    // left, with its own drawn position.
    FlipperFixture myth(Table::Myth);
    myth.table().runtime.keys.left_flipper_key = 1;
    myth.table().runtime.keys.right_flipper_key = 1;
    myth.pixel(248, 210) = COLOUR_FLIPPER;  // the third flipper drawn at rest
    step_flippers(myth.table());
    EXPECT_EQ(myth.drawn(100, 197), 1 << 8);
    EXPECT_EQ(myth.drawn(200, 197), 1 << 8);
    EXPECT_EQ(myth.drawn(248, 201), 1 << 8);
    EXPECT_EQ(myth.drawn(248, 1), 0);
    EXPECT_EQ(myth.sim().extra_flipper_drawn_position, 8);

    // table_space: the upper flipper follows the right flipper, two pixels per offset.
    FlipperFixture space(Table::Space);
    space.table().runtime.keys.right_flipper_key = 1;
    space.pixel(250, 9) = COLOUR_FLIPPER;
    space.pixel(251, 9) = COLOUR_FLIPPER;
    step_flippers(space.table());
    step_flippers(space.table());
    EXPECT_EQ(space.drawn(250, 0), 1 << 7);
    EXPECT_EQ(space.drawn(251, 0), 1 << 7);
    EXPECT_EQ(space.drawn(252, 0), 0);

    // No extra flipper elsewhere.
    FlipperFixture haunt(Table::Haunt);
    haunt.table().runtime.keys.right_flipper_key = 1;
    step_flippers(haunt.table());
    EXPECT_EQ(haunt.drawn(250, 0), 0);
}

TEST(Flippers, ExtraFlipperOutlinesLandInTheirBoxes) {
    // The corners of each extra flipper's box (third flipper lines 210..237, upper flipper
    // lines 89..121), stored as the table data holds them: the third flipper's offsets counted
    // from line 200 and used plus 318, the upper flipper's from line 0 with two pixels per
    // offset. Nothing lands 200 lines away in the other half.
    struct Case {
        const char* name;
        Table table;
        std::array<std::uint16_t, 2> corners;
        int left, top, right, bottom;  // the box, inclusive
    };
    const Case cases[] = {
        {"third flipper",
         Table::Myth,
         {(210 - 200) * 320 + 244 - 318, (237 - 200) * 320 + 271 - 318},
         244,
         210,
         271,
         237},
        {"upper flipper", Table::Space, {89 * 320 + 231, 121 * 320 + 271}, 231, 89, 272, 121},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<engine::Offsets, 10> lists{};
        lists.fill(engine::Offsets(c.corners));
        FlipperFixture f(c.table);
        f.data.extra_flipper_outlines = lists;
        f.table().runtime.keys.right_flipper_key = 1;
        step_flippers(f.table());
        EXPECT_EQ(f.pixel(c.left, c.top), COLOUR_FLIPPER);
        EXPECT_EQ(f.pixel(c.right, c.bottom), COLOUR_FLIPPER);
        const int other_half = c.top >= 200 ? -200 : 200;
        EXPECT_EQ(f.pixel(c.left, c.top + other_half), COLOUR_FLOOR);
        EXPECT_EQ(f.pixel(c.right, c.bottom + other_half), COLOUR_FLOOR);
    }
}

TEST(Flippers, MissingOutlineDataIsSkipped) {
    Fixture f(Table::Space);
    f.table().runtime.keys.right_flipper_key = 1;
    step_flippers(f.table());
    EXPECT_EQ(f.sim().right_flipper.position, 8);
}

// Twelve one-byte planar frames side by side, and a count of the video bytes drawn since the
// last count (the planes are cleared by each count).
struct BitmapFixture : Fixture {
    explicit BitmapFixture(Table table) : Fixture(table) {
        for (std::size_t i = 0; i < images.size(); ++i) {
            images[i] = {
                static_cast<std::uint8_t>(i * 8), 0, 100, 0, 1, 0, 1, 0, 0x33, 0x33, 0x33, 0x33};
            frames[i] = images[i];
        }
        data.flipper_frames = frames;
        config.video.flipper_frame_count = 12;
    }
    int drawn_bytes() {
        int count = 0;
        for (int plane = 0; plane < 4; ++plane) {
            for (int address = 0; address < 65536; ++address) {
                const auto at = static_cast<std::uint16_t>(address);
                if (pc.plane_byte(plane, at) != 0) {
                    ++count;
                    pc.set_plane_byte(plane, at, 0);
                }
            }
        }
        return count;
    }
    std::array<std::array<std::uint8_t, 12>, 12> images{};
    std::array<engine::Bytes, 12> frames{};
};

TEST(BitmapFlippers, EachNewFrameIsDrawnTwice) {
    BitmapFixture f(Table::Haunt);
    const auto show = [&](std::uint8_t frame) {
        engine::simulation::show_flipper_frame(f.table(), frame);
        return f.drawn_bytes();
    };
    EXPECT_EQ(show(3), 4);
    EXPECT_EQ(show(3), 4);
    EXPECT_EQ(show(3), 0);
    EXPECT_EQ(show(2), 4);
    EXPECT_EQ(show(7), 4);  // the sides are separate
    EXPECT_EQ(show(2), 4);
    EXPECT_EQ(show(2), 0);

    // The extra flipper's frame f + 4 goes with every right frame f.
    BitmapFixture space(Table::Space);
    engine::simulation::show_flipper_frame(space.table(), 5);
    EXPECT_EQ(space.drawn_bytes(), 8);
    engine::simulation::show_flipper_frame(space.table(), 1);
    EXPECT_EQ(space.drawn_bytes(), 4);
}

// The DAC entry as the stand-in VGA reads it back.
engine::simulation::DacColour read_dac(platform::Pc& pc, std::uint8_t index) {
    pc.out8(0x3C7, index);
    const std::uint8_t red = pc.in8(0x3C9);
    const std::uint8_t green = pc.in8(0x3C9);
    const std::uint8_t blue = pc.in8(0x3C9);
    return {red, green, blue};
}

TEST(PaletteFlippers, HauntListsHiddenColoursWithTheGlow) {
    Fixture f(Table::Haunt);
    f.table().runtime.launch.palette_flippers = 1;
    f.sim().flipper_display.flipper_glow = 5;
    engine::simulation::show_flipper_frame(f.table(), 4);  // right flipper, frame 0
    const auto shown = read_dac(f.pc, 0xDD);
    EXPECT_EQ(shown.red, 13);
    EXPECT_EQ(shown.blue, 13);
    const auto hidden = read_dac(f.pc, 0xE1);
    EXPECT_EQ(hidden.red, 0);
    EXPECT_EQ(hidden.blue, 5);
    const std::array<std::uint8_t, 9> list{0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0, 0, 0};
    EXPECT_EQ(f.sim().flipper_display.hidden_flipper_colours[1], list);

    // Frame 2 of the left flipper hides D3h D4h D7h DCh.
    engine::simulation::show_flipper_frame(f.table(), 2);
    const std::array<std::uint8_t, 9> left{0xD3, 0xD4, 0xD7, 0xDC, 0, 0, 0, 0, 0};
    EXPECT_EQ(f.sim().flipper_display.hidden_flipper_colours[0], left);
}

TEST(PaletteFlippers, LevelsPerTable) {
    struct Case {
        Table table;
        std::uint8_t shown, hidden;
        std::uint8_t shown_rgb[3], hidden_rgb[3];
    };
    // Frame 3: DCh shown, D3h hidden.
    const Case cases[] = {
        {Table::Sorcery, 0xDC, 0xD3, {23, 23, 23}, {8, 8, 8}},
        {Table::Space, 0xDC, 0xD3, {16, 16, 16}, {0, 0, 7}},
        {Table::Myth, 0xDC, 0xD3, {32, 32, 32}, {0, 0, 8}},
        {Table::Billiards, 0xDC, 0xD3, {32, 32, 32}, {0, 10, 0}},
    };
    for (const Case& c : cases) {
        Fixture f(c.table);
        engine::simulation::show_flipper_frame_palette(f.table(), 3);
        const auto shown = read_dac(f.pc, c.shown);
        const auto hidden = read_dac(f.pc, c.hidden);
        EXPECT_EQ(shown.red, c.shown_rgb[0]);
        EXPECT_EQ(shown.green, c.shown_rgb[1]);
        EXPECT_EQ(shown.blue, c.shown_rgb[2]);
        EXPECT_EQ(hidden.red, c.hidden_rgb[0]);
        EXPECT_EQ(hidden.green, c.hidden_rgb[1]);
        EXPECT_EQ(hidden.blue, c.hidden_rgb[2]);
    }
}

}  // namespace
}  // namespace simulation_test
