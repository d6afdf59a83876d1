#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/game/state.h"
#include "tables/billiards/config.h"
#include "tables/haunt/config.h"
#include "tables/myth/config.h"
#include "tables/sorcery/config.h"
#include "tests/video/fixture.h"

namespace {

using namespace engine::video;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_ON;
using video_test::Fixture;
using video_test::LAMP_OFF_COLOUR_BASE;
using video_test::LAMP_ON_COLOUR_BASE;

// A LampArray of `image_lamps` image lamps and the given colour-lamp bytes, all zero.
std::vector<std::uint8_t> lamp_array(std::size_t image_lamps, std::size_t colour_lamps = 0) {
    std::vector<std::uint8_t> lamps(1 + image_lamps + colour_lamps + 1, 0);
    lamps[0] = 1;
    lamps.back() = 0xFF;
    return lamps;
}

struct LampFixture : Fixture {
    LampFixture() : Fixture(tables::haunt::video_config()) { start_pages(); }

    // One main-loop frame of the lamp engine: flip, then update on the new work page.
    std::uint16_t frame(std::vector<std::uint8_t>& lamps) {
        const std::uint16_t page = flip_pages(t(), 0);
        update_lamps(t(), lamps);
        return page;
    }
    std::uint8_t lamp_pixel(std::uint16_t page, int n) const {
        return page_pixel(page, video_test::lamp_x(n), video_test::lamp_y(n));
    }
};

TEST(Lamps, ThreeRequestsAFrameInLampOrderAndAgainOnTheOtherPage) {
    LampFixture f;
    auto lamps = lamp_array(50);
    for (int n = 1; n <= 10; ++n) {
        lamps[n] = LAMP_ON;
    }
    const std::uint16_t first = f.frame(lamps);
    const std::uint16_t second = first == PAGE0_BASE ? PAGE1_BASE : PAGE0_BASE;
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(f.lamp_pixel(first, n), LAMP_ON_COLOUR_BASE + n);
        EXPECT_EQ(lamps[n], engine::game::LAMP_ON_DRAWN);
        EXPECT_NE(f.lamp_pixel(second, n), LAMP_ON_COLOUR_BASE + n);
    }
    EXPECT_EQ(lamps[4], LAMP_ON);
    EXPECT_NE(f.lamp_pixel(first, 4), LAMP_ON_COLOUR_BASE + 4);

    f.frame(lamps);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(f.lamp_pixel(second, n), LAMP_ON_COLOUR_BASE + n) << n;
    }
    EXPECT_EQ(lamps[7], LAMP_ON);
    f.frame(lamps);
    f.frame(lamps);
    f.frame(lamps);  // lamp 10 drawn in the fourth frame, redrawn in the fifth
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(f.lamp_pixel(PAGE0_BASE, n), LAMP_ON_COLOUR_BASE + n) << n;
        EXPECT_EQ(f.lamp_pixel(PAGE1_BASE, n), LAMP_ON_COLOUR_BASE + n) << n;
    }
}

TEST(Lamps, BlinkingFollowsTheShuffleAndLamp46NeverBlinks) {
    LampFixture f;
    auto lamps = lamp_array(50);
    lamps[13] = LAMP_BLINK;  // shuffle position 1
    lamps[46] = LAMP_BLINK;
    const std::uint16_t page = f.frame(lamps);
    EXPECT_EQ(f.lamp_pixel(page, 13), LAMP_OFF_COLOUR_BASE + 13);
    EXPECT_EQ(lamps[13], engine::game::LAMP_BLINK_ON);
    EXPECT_EQ(lamps[0], 4);  // three shuffle positions a frame

    // The cursor passes all 50 positions in 17 frames; lamp 13 turns on when it comes round.
    for (int i = 2; i <= 16; ++i) {
        f.frame(lamps);
        EXPECT_EQ(lamps[13], engine::game::LAMP_BLINK_ON) << i;
    }
    const std::uint16_t again = f.frame(lamps);
    EXPECT_EQ(lamps[13], LAMP_BLINK);
    EXPECT_EQ(f.lamp_pixel(again, 13), LAMP_ON_COLOUR_BASE + 13);
    for (int i = 0; i < 60; ++i) {
        f.frame(lamps);
    }
    EXPECT_EQ(lamps[46], LAMP_BLINK);
    EXPECT_NE(f.lamp_pixel(PAGE0_BASE, 46), LAMP_OFF_COLOUR_BASE + 46);
    EXPECT_NE(f.lamp_pixel(PAGE1_BASE, 46), LAMP_ON_COLOUR_BASE + 46);
}

TEST(Lamps, PendingRequestsLeaveOnePassForColourLampsAndTheShuffle) {
    LampFixture f;
    auto lamps = lamp_array(50, 32);
    lamps[2] = LAMP_ON;
    lamps[9] = LAMP_ON;
    lamps[51] = 10;
    f.frame(lamps);
    EXPECT_EQ(lamps[51], 11);
    EXPECT_EQ(lamps[0], 2);
    f.frame(lamps);  // nothing pending: three steps
    EXPECT_EQ(lamps[51], 14);
    EXPECT_EQ(lamps[0], 5);
}

TEST(Lamps, ColourLampSteps) {
    struct Case {
        std::uint8_t lamp, state;
        std::array<std::uint8_t, 3> rgb;
        std::uint8_t next;
    };
    const Case cases[] = {
        {51, 0xFE, {63, 63, 63}, 2},  // shifts 1, 1, 1: 254 >> 2 limited to 63
        {51, 0xFD, {3, 3, 3}, 1},
        {53, 60, {39, 1, 39}, 61},  // shifts 0, 5, 0, flashing: falling half
        {53, 40, {0, 0, 0}, 41},    // flashing: dark while rising
        {51, 40, {20, 20, 20}, 41},
        {51, 99, {0, 0, 0}, 5},       // the pulse repeats from 5
        {54, 0xFE, {63, 0, 0}, 2},    // shift 8 gives 0
        {59, 0xFE, {15, 15, 63}, 2},  // shifts 3, 3, 1
    };
    LampFixture f;
    for (const Case& c : cases) {
        EXPECT_EQ(step_colour_lamp(f.t(), c.lamp, c.state), c.next)
            << int{c.lamp} << " " << int{c.state};
        EXPECT_EQ(f.dac(static_cast<std::uint8_t>(COLOUR_LAMP_BASE + c.lamp - 51)), c.rgb)
            << int{c.lamp} << " " << int{c.state};
    }
}

TEST(Lamps, SorceryLamps51To60AreImageLampsAndAStrayCursorRestarts) {
    Fixture f(tables::sorcery::video_config());
    f.start_pages();
    auto lamps = lamp_array(82);
    lamps[55] = LAMP_ON;  // an image lamp here, though without an image
    lamps[61] = 10;       // the colour-lamp bytes of this table hold 0; a pulse still steps
    lamps[0] = 200;
    update_lamps(f.t(), lamps);
    EXPECT_EQ(lamps[55], engine::game::LAMP_ON_DRAWN);
    EXPECT_EQ(lamps[61], 12);
    EXPECT_EQ(lamps[0], 2);  // the second pass resets it to 1, the third steps it
}

TEST(Lamps, TablesColourLampVariants) {
    const auto billiards = tables::billiards::video_config();
    EXPECT_EQ(billiards.colour_lamps[3].shift_b, 0);
    EXPECT_EQ(billiards.colour_lamps[3].flash_flag, 1);
    EXPECT_EQ(billiards.colour_lamps[12].flash_flag, 0);
    EXPECT_EQ(billiards.colour_lamps[13].shift_r, 3);  // from the standard table on
    EXPECT_EQ(tables::sorcery::video_config().image_lamp_count, 60);
    EXPECT_EQ(tables::myth::video_config().attract_lamps[51], 0xFF);
}

TEST(Lamps, HauntIntroLampsBlinkAndPulse) {
    const auto lamps = tables::haunt::video_config().attract_lamps;
    EXPECT_EQ(lamps[0], 1);
    for (int n = 1; n <= 14; ++n) {
        EXPECT_EQ(lamps[static_cast<std::size_t>(n)], LAMP_BLINK) << "lamp " << n;
    }
    for (int n = 15; n <= 50; ++n) {
        EXPECT_EQ(lamps[static_cast<std::size_t>(n)], 0) << "lamp " << n;
    }
    EXPECT_EQ(lamps[51], 10);
    EXPECT_EQ(lamps[68], 99);
    EXPECT_EQ(lamps[79], 5);
    EXPECT_EQ(lamps[82], 70);
    EXPECT_EQ(lamps[83], 0xFF);
}

}  // namespace
