/*
 * Checks the image drawing calls against a fixture whose pages start filled with a known colour
 * per pixel, so any pixel a call should leave alone can be compared with Fixture::picture_colour.
 * Planar images, masked sprites and flipper frames land on the work page or the panel, while
 * chunky images, the plunger and the held ball land on both pages. save_background pushes entries
 * onto a per-page stack, and restore_backgrounds empties only the stack of the current work page.
 * For that reason each test picks a page with use_page before it saves, draws or restores.
 */
#include <gtest/gtest.h>

#include "tests/video/fixture.h"

namespace {

using namespace engine::video;
using video_test::Fixture;

// Both images use the same size arguments, and the checks read them as x 8 to 15 over two rows.
// The image placed at row 4 fills rows 4 and 5 of the panel. The one at row 5 fills rows 5 and 6
// of the work page. Page 0 is not the work page and must keep its picture, and x 16 and row 7 mark
// where the drawn area ends.
TEST(Images, PlanarImageGoesToThePanelUpToRow4AndToTheWorkPageBelow) {
    Fixture f;
    f.start_pages();
    f.use_page(PAGE1_BASE);
    const auto panel_image = video_test::planar_image(8, 4, 2, 2, 0x77);
    const auto page_image = video_test::planar_image(8, 5, 2, 2, 0x78);
    draw_planar_image(f.t(), panel_image);
    draw_planar_image(f.t(), page_image);
    for (int x = 8; x < 16; ++x) {
        EXPECT_EQ(f.panel_pixel(x, 4), 0x77);
        EXPECT_EQ(f.panel_pixel(x, 5), 0x77);
        EXPECT_EQ(f.page_pixel(PAGE1_BASE, x, 5), 0x78);
        EXPECT_EQ(f.page_pixel(PAGE1_BASE, x, 6), 0x78);
        EXPECT_EQ(f.page_pixel(PAGE0_BASE, x, 5), Fixture::picture_colour(x, 5));
    }
    EXPECT_EQ(f.page_pixel(PAGE1_BASE, 16, 5), Fixture::picture_colour(16, 5));
    EXPECT_EQ(f.page_pixel(PAGE1_BASE, 8, 7), Fixture::picture_colour(8, 7));
}

TEST(Images, PlanarImageBytesGoToTheirPlanes) {
    Fixture f;
    f.start_pages();
    f.use_page(PAGE0_BASE);
    // One row, two bytes per plane: plane p byte b holds 40h + 10h*p + b.
    video_test::Image image = video_test::planar_image(20, 50, 2, 1, 0);
    // The plane bytes are overwritten from index 8 of the image onward, two per plane.
    for (int p = 0; p < 4; ++p) {
        for (int b = 0; b < 2; ++b) {
            image[8 + p * 2 + b] = static_cast<std::uint8_t>(0x40 + 0x10 * p + b);
        }
    }
    draw_planar_image(f.t(), image);
    for (int x = 0; x < 8; ++x) {
        // Pixel x comes from plane x % 4 at byte x / 4. For x = 5 that is plane 1, byte 1, which
        // holds 51h.
        EXPECT_EQ(f.page_pixel(PAGE0_BASE, 20 + x, 50), 0x40 + 0x10 * (x % 4) + x / 4) << x;
    }
}

TEST(Images, MaskedSpriteSkipsColour0AndIsClippedBelowRow383) {
    Fixture f;
    f.start_pages();
    f.use_page(PAGE0_BASE);
    // 3x2 sprite with a transparent middle pixel in the first row.
    const auto small = video_test::sprite(3, 2, {0x80, 0, 0x81, 0x82, 0x83, 0x84});
    // Colour 0 in the sprite leaves the picture at (11,100), the other five bytes land, and page 1
    // stays untouched.
    draw_masked_image(f.t(), 10, 100, small);
    EXPECT_EQ(f.page_pixel(PAGE0_BASE, 10, 100), 0x80);
    EXPECT_EQ(f.page_pixel(PAGE0_BASE, 11, 100), Fixture::picture_colour(11, 100));
    EXPECT_EQ(f.page_pixel(PAGE0_BASE, 12, 100), 0x81);
    EXPECT_EQ(f.page_pixel(PAGE0_BASE, 12, 101), 0x84);
    EXPECT_EQ(f.page_pixel(PAGE1_BASE, 10, 100), Fixture::picture_colour(10, 100));

    const auto ball = video_test::sprite(15, 14, std::vector<std::uint8_t>(15 * 14, 0x85));
    // At row 390 only rows 390 to 396 land, seven of the fourteen. Column 14 at x 64 shows that
    // the full width is kept.
    draw_masked_image(f.t(), 50, 390, ball);
    EXPECT_EQ(f.page_pixel(PAGE0_BASE, 50, 396), 0x85);
    EXPECT_EQ(f.page_pixel(PAGE0_BASE, 64, 390), 0x85);
    EXPECT_EQ(f.page_pixel(PAGE0_BASE, 50, 397), Fixture::picture_colour(50, 397));
    draw_masked_image(f.t(), 50, 397, ball);  // 14 - 14 rows: nothing
    EXPECT_EQ(f.page_pixel(PAGE0_BASE, 50, 397), Fixture::picture_colour(50, 397));
}

// Each entry starts with a 6-byte head: width in bytes, little-endian, at data[2] and rows at
// data[4]. slots[1] equals the entry's size, 6 + 4 planes × width × rows. From x 2, a 15-pixel
// rectangle touches pixels 2 to 16, which is five groups of four, so the entry takes 6 + 4*5*14 =
// 286 bytes. From x 0 and x 305 it needs four groups. At row 395 only rows 395 to 399 are kept,
// and at row 400 nothing is saved.
TEST(Images, SavedRectanglesCoverWholeGroupsOfFourAndStopAtRow399) {
    struct Case {
        std::int16_t x;
        std::uint16_t y;
        std::uint16_t width_bytes, rows;  // 0 rows: nothing saved
    };
    const Case cases[] = {
        {2, 100, 5, 14}, {0, 100, 4, 14}, {305, 100, 4, 14}, {1, 395, 4, 5}, {0, 400, 0, 0}};
    for (const Case& c : cases) {
        Fixture f;
        f.start_pages();
        f.use_page(PAGE0_BASE);
        save_background(f.t(), c.x, c.y, 15, 14);
        const SaveStack& stack = f.t().video.save_stacks[0];
        if (c.rows == 0) {
            EXPECT_EQ(stack.count, 0);
            continue;
        }
        ASSERT_EQ(stack.count, 1);
        EXPECT_EQ(stack.data[2] | stack.data[3] << 8, c.width_bytes) << c.x;
        EXPECT_EQ(stack.data[4] | stack.data[5] << 8, c.rows) << c.y;
        EXPECT_EQ(stack.slots[1], 6 + 4 * c.width_bytes * c.rows);
    }
}

TEST(Images, RestoreGivesBackThePictureInLastFirstOrderOnEachPage) {
    Fixture f;
    f.start_pages();
    const auto ball = video_test::sprite(15, 14, std::vector<std::uint8_t>(15 * 14, 0x85));
    const auto other = video_test::sprite(15, 14, std::vector<std::uint8_t>(15 * 14, 0x86));
    for (std::uint16_t page : {PAGE0_BASE, PAGE1_BASE}) {
        f.use_page(page);
        save_background(f.t(), 30, 60, 15, 14);
        draw_masked_image(f.t(), 30, 60, ball);
        save_background(f.t(), 37, 65, 15, 14);  // overlaps the first ball
        draw_masked_image(f.t(), 37, 65, other);
    }
    f.use_page(PAGE0_BASE);
    // The second save holds part of the first ball where the two overlap. Restoring it before the
    // first save is what gives back the picture over the whole area checked below.
    restore_backgrounds(f.t());
    for (int y = 58; y < 82; ++y) {
        for (int x = 28; x < 56; ++x) {
            ASSERT_EQ(f.page_pixel(PAGE0_BASE, x, y), Fixture::picture_colour(x, y))
                << x << "," << y;
        }
    }
    EXPECT_EQ(f.page_pixel(PAGE1_BASE, 40, 70), 0x86);  // page 1 waits for its own turn
    EXPECT_EQ(f.t().video.save_stacks[1].count, 2);
    f.use_page(PAGE1_BASE);
    // Restoring page 1 removes both balls, including the first one at (31,61) under the overlap.
    restore_backgrounds(f.t());
    EXPECT_EQ(f.page_pixel(PAGE1_BASE, 40, 70), Fixture::picture_colour(40, 70));
    EXPECT_EQ(f.page_pixel(PAGE1_BASE, 31, 61), Fixture::picture_colour(31, 61));
}

TEST(Images, SavesThatDoNotFitAreDropped) {
    Fixture f;
    f.start_pages();
    f.use_page(PAGE0_BASE);
    // Page 0 holds 2500 bytes: eight 286-byte ball rectangles; the ninth is dropped.
    for (int i = 0; i < 9; ++i) {
        save_background(f.t(), 2, static_cast<std::uint16_t>(20 * i), 15, 14);
    }
    // 8 × 286 = 2288 bytes fit. A ninth entry would bring the total to 2574.
    EXPECT_EQ(f.t().video.save_stacks[0].count, 8);
    // Page 1 takes nine; small rectangles stop at 19 entries.
    f.use_page(PAGE1_BASE);
    // A 4-pixel, one-row save at x 0 takes 6 + 4 = 10 bytes, so here the entry limit stops the
    // count before the byte room runs out.
    for (int i = 0; i < 25; ++i) {
        save_background(f.t(), 0, static_cast<std::uint16_t>(i), 4, 1);
    }
    EXPECT_EQ(f.t().video.save_stacks[1].count, SAVE_ENTRIES_MAX);
    restore_backgrounds(f.t());
    EXPECT_EQ(f.t().video.save_stacks[1].count, 0);
}

TEST(Images, PlungerIsDrawnOnBothPagesAndSparesPanelRow0) {
    Fixture f;
    f.start_pages();
    fill_panel(f.t(), PANEL_RULE_COLOUR, PANEL_BACKGROUND);
    // The plunger's top is at row 364 and it runs down to row 399 on page 0. The checks cover x
    // 300 on page 0 and x 311 on page 1, and x 312 lies outside it.
    draw_plunger(f.t(), 364);
    for (int y : {364, 398}) {
        EXPECT_EQ(f.page_pixel(PAGE0_BASE, 300, y), 0xB7) << y;
        EXPECT_EQ(f.page_pixel(PAGE1_BASE, 311, y), 0xB7) << y;
    }
    EXPECT_EQ(f.page_pixel(PAGE0_BASE, 300, 399), 0xB7);
    EXPECT_EQ(f.page_pixel(PAGE0_BASE, 300, 363), Fixture::picture_colour(300, 363));
    EXPECT_EQ(f.page_pixel(PAGE0_BASE, 312, 380), Fixture::picture_colour(312, 380));
    // Row 399 of page 1 is panel row 0 (x 300 lies at panel x 236): the rule line stays.
    EXPECT_EQ(f.panel_pixel(236, 0), PANEL_RULE_COLOUR);
    EXPECT_EQ(f.page_pixel(PAGE0_BASE, 300, 0), Fixture::picture_colour(300, 0));  // no overrun
}

TEST(Images, FlipperFrameNumbersPastTheLastDrawTheLast) {
    Fixture f;
    f.start_pages();
    f.use_page(PAGE1_BASE);
    // Frame 3 shows colour 93h on the work page. Frame 20 is beyond the last frame and draws the
    // same as the last, which has colour 97h here. Page 0 keeps its picture throughout.
    draw_flipper_frame(f.t(), 3);
    EXPECT_EQ(f.page_pixel(PAGE1_BASE, 72, 358), 0x93);
    draw_flipper_frame(f.t(), 20);
    EXPECT_EQ(f.page_pixel(PAGE1_BASE, 72, 358), 0x97);
    EXPECT_EQ(f.page_pixel(PAGE1_BASE, 79, 360), 0x97);
    EXPECT_EQ(f.page_pixel(PAGE0_BASE, 72, 358), Fixture::picture_colour(72, 358));
}

TEST(Images, ChunkyImageIsDrawnOpaqueIntoBothPagesAtItsHeaderPosition) {
    Fixture f;
    f.start_pages();
    fill_panel(f.t(), PANEL_RULE_COLOUR, PANEL_BACKGROUND);
    f.use_page(PAGE1_BASE);
    // 5x2 at (69,10): column i of row r is 40h + 10h * r + i, with a colour 0 that still lands.
    const video_test::Image caption = video_test::chunky_image(69, 10, 5, 2,
                                                               {0x40, 0x41, 0x00, 0x43, 0x44,  //
                                                                0x50, 0x51, 0x52, 0x53, 0x54});
    // Both pages receive the image even though page 1 is the work page. The colour 0 in column 2
    // of row 0 is written, not skipped as draw_masked_image does.
    draw_chunky_image_both_pages(f.t(), caption);
    for (std::uint16_t page : {PAGE0_BASE, PAGE1_BASE}) {
        for (int r = 0; r < 2; ++r) {
            for (int i = 0; i < 5; ++i) {
                const int expected = r == 0 && i == 2 ? 0 : 0x40 + 0x10 * r + i;
                EXPECT_EQ(f.page_pixel(page, 69 + i, 10 + r), expected) << page << " " << i;
            }
        }
        EXPECT_EQ(f.page_pixel(page, 68, 10), Fixture::picture_colour(68, 10));
        EXPECT_EQ(f.page_pixel(page, 74, 11), Fixture::picture_colour(74, 11));
        EXPECT_EQ(f.page_pixel(page, 69, 12), Fixture::picture_colour(69, 12));
    }
    // At the foot of the picture page 0 takes row 399 and page 1 spares panel row 0.
    draw_chunky_image_both_pages(f.t(), video_test::chunky_image(8, 398, 1, 3, {0x61, 0x62, 0x63}));
    EXPECT_EQ(f.page_pixel(PAGE0_BASE, 8, 398), 0x61);
    EXPECT_EQ(f.page_pixel(PAGE0_BASE, 8, 399), 0x62);
    EXPECT_EQ(f.page_pixel(PAGE1_BASE, 8, 398), 0x61);
    EXPECT_EQ(f.panel_pixel(8, 0), PANEL_RULE_COLOUR);
    // The third row would be row 400, and it does not wrap to row 0 of page 0.
    EXPECT_EQ(f.page_pixel(PAGE0_BASE, 8, 0), Fixture::picture_colour(8, 0));
}

TEST(Images, HeldBallIsSavedAndDrawnOnBothPages) {
    Fixture f;
    f.start_pages();
    f.use_page(PAGE1_BASE);
    // The ball covers (101,200) to (114,213) on each page and leaves x 100 and x 115 alone. Page 1
    // is still the work page afterwards.
    draw_ball_both_pages(f.t(), 101, 200);
    EXPECT_EQ(f.t().video.work_page, PAGE1_BASE);
    for (std::uint16_t page : {PAGE0_BASE, PAGE1_BASE}) {
        EXPECT_EQ(f.page_pixel(page, 101, 200), 0xE8);
        EXPECT_EQ(f.page_pixel(page, 114, 213), 0xE8);
        EXPECT_EQ(f.page_pixel(page, 100, 200), Fixture::picture_colour(100, 200));
        EXPECT_EQ(f.page_pixel(page, 115, 200), Fixture::picture_colour(115, 200));
        f.use_page(page);
        // The restore on each page gives back the picture, which shows that a save was pushed on
        // both stacks before the draw.
        restore_backgrounds(f.t());
        EXPECT_EQ(f.page_pixel(page, 101, 200), Fixture::picture_colour(101, 200));
    }
}

}  // namespace
