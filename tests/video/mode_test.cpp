/*
 * Tests the video mode layer on the Fixture's simulated PC. They cover init_video clearing the
 * planes and palette and programming the CRTC, set_split_line spreading one line number over three
 * registers, and page flips moving the start address. They also check that the picture is copied
 * into both pages, that DAC entries are written, and what the card finally scans out. Each test
 * builds its own Fixture, so no state carries between tests.
 */
#include <gtest/gtest.h>

#include "tests/video/fixture.h"

namespace {

using namespace engine::video;
using video_test::Fixture;

TEST(VideoMode, InitClearsMemoryAndPaletteAndProgramsTheMode) {
    Fixture f;
    // Nonzero bytes at a middle address and at FFFFh in every plane make the clear visible, and
    // show that it reaches the top of the 64K window.
    for (int plane = 0; plane < 4; ++plane) {
        f.pc.set_plane_byte(plane, 0x1234, 0x55);
        f.pc.set_plane_byte(plane, 0xFFFF, 0x66);
    }
    // Standard VGA DAC access: 3C8h selects write index 20h, and the three writes to 3C9h set its
    // red, green and blue to 40, so init_video must reset that entry to black.
    f.pc.out8(0x3C8, 0x20);
    for (int i = 0; i < 3; ++i) {
        f.pc.out8(0x3C9, 40);
    }
    init_video(f.t());

    for (int plane = 0; plane < 4; ++plane) {
        // A step of 97 samples about 676 addresses per plane across the whole window instead of
        // all 65536; ASSERT stops at the first nonzero byte found.
        for (std::uint32_t a = 0; a < 0x10000; a += 97) {
            ASSERT_EQ(f.pc.plane_byte(plane, static_cast<std::uint16_t>(a)), 0)
                << plane << " " << a;
        }
        EXPECT_EQ(f.pc.plane_byte(plane, 0x1234), 0);
        EXPECT_EQ(f.pc.plane_byte(plane, 0xFFFF), 0);
    }
    EXPECT_EQ(f.dac(0x20), (std::array<std::uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(f.pc.bios_get_video_mode(), 0x13);
    // Standard CRTC indices: 06h vertical total, 07h overflow, 09h maximum scan line, 12h vertical
    // display end, 17h mode control. DFh with overflow bit 1 set gives 1DFh, so the display ends
    // after 480 lines.
    EXPECT_EQ(f.crtc(0x06), 0x0D);
    EXPECT_EQ(f.crtc(0x07), 0x3E);
    EXPECT_EQ(f.crtc(0x09), 0x01);
    EXPECT_EQ(f.crtc(0x12), 0xDF);
    EXPECT_EQ(f.crtc(0x17), 0xE3);
    // The line compare register holds only the low byte of the default split 441 (1B9h), which is
    // B9h.
    EXPECT_EQ(f.crtc(0x18), 441 & 0xFF);
    // Each of the 480 rows starts 80 bytes after the previous one (320 pixels over four planes),
    // so row 479 starts at 38320.
    EXPECT_EQ(f.t().video.row_offsets[479], 479 * 80);
    // bit_reverse mirrors bit order: 01h becomes 80h, and C4h (1100 0100) becomes 23h (0010 0011).
    EXPECT_EQ(f.t().video.bit_reverse[0x01], 0x80);
    EXPECT_EQ(f.t().video.bit_reverse[0xC4], 0x23);
}

// The 10-bit line compare is split across three registers: bits 0-7 go in 18h, bit 8 in overflow
// bit 4 (3Eh set, 2Eh clear) and bit 9 in maximum scan line bit 6 (01h clear, 41h set). Lines
// below 441, such as 0 and 200, are raised to 441.
TEST(VideoMode, SplitLineIsRaisedTo441AndSpreadOverThreeRegisters) {
    struct Case {
        std::uint16_t line;
        std::uint8_t compare, overflow, max_scan_line;
    };
    const Case cases[] = {
        {0, 0xB9, 0x3E, 0x01},                             // raised to 441 (1B9h)
        {441, 0xB9, 0x3E, 0x01}, {460, 0xCC, 0x3E, 0x01},  // during a slide
        {480, 0xE0, 0x3E, 0x01},                           // 1E0h: no panel
        {200, 0xB9, 0x3E, 0x01}, {600, 0x58, 0x2E, 0x41},  // 258h: bit 8 clear, bit 9 set
    };
    Fixture f;
    init_video(f.t());
    // One Fixture serves every case, so the 600 case also shows overflow bit 4 being cleared after
    // earlier cases had set it.
    for (const Case& c : cases) {
        set_split_line(f.t(), c.line);
        EXPECT_EQ(f.crtc(0x18), c.compare) << c.line;
        EXPECT_EQ(f.crtc(0x07), c.overflow) << c.line;
        EXPECT_EQ(f.crtc(0x09), c.max_scan_line) << c.line;
    }
}

// After select_work_page(1), drawing goes to page 1 while page 0 is shown and sits in the start
// address registers 0Ch (high) and 0Dh (low).
TEST(VideoMode, PagesAlternateWithEveryFlip) {
    Fixture f;
    init_video(f.t());
    select_work_page(f.t(), 1);
    EXPECT_EQ(f.t().video.work_page, PAGE1_BASE);
    EXPECT_EQ(f.t().video.shown_page, PAGE0_BASE);
    const std::uint16_t shown_start = static_cast<std::uint16_t>(f.crtc(0x0C) << 8 | f.crtc(0x0D));
    EXPECT_EQ(shown_start, PAGE0_BASE);

    // flip_pages returns the new work page. Here 80 * 160 = 12800 bytes scrolls the view by 160
    // rows; the start address registers are expected to hold the previously shown base plus that
    // offset.
    EXPECT_EQ(flip_pages(f.t(), 80 * 160), PAGE0_BASE);
    EXPECT_EQ(f.t().video.shown_page, PAGE1_BASE);
    EXPECT_EQ(f.t().video.scroll_offset, 80 * 160);
    EXPECT_EQ(f.crtc(0x0C) << 8 | f.crtc(0x0D), PAGE0_BASE + 80 * 160);

    EXPECT_EQ(flip_pages(f.t(), 80 * 160), PAGE1_BASE);
    EXPECT_EQ(f.t().video.shown_page, PAGE0_BASE);
    // The 16-bit start address wraps, so the expected sum is masked to its low 16 bits.
    EXPECT_EQ(f.crtc(0x0C) << 8 | f.crtc(0x0D), (PAGE1_BASE + 80 * 160) & 0xFFFF);
    EXPECT_TRUE(f.pc.interrupts_enabled());
}

// Both pages must hold the picture at sampled corners and at row 398, the last row checked fully
// inside the window.
TEST(VideoMode, PictureCopyFillsAPageAndPage1WrapsIntoPanelRow0) {
    Fixture f;
    f.start_pages();
    for (std::uint16_t page : {PAGE0_BASE, PAGE1_BASE}) {
        for (int y : {0, 1, 200, 398}) {
            for (int x : {0, 1, 2, 3, 63, 64, 319}) {
                EXPECT_EQ(f.page_pixel(page, x, y), Fixture::picture_colour(x, y))
                    << page << " " << x << "," << y;
            }
        }
    }
    // Row 399 of page 1: pixels 0..63 at the end of the window, 64..319 at 0000h..003Fh.
    EXPECT_EQ(f.page_pixel(PAGE1_BASE, 0, 399), Fixture::picture_colour(0, 399));
    // Page 1's row 399 runs 64 bytes (256 pixels over four planes) past the top of the window, so
    // pixels 64..319 land at 0000h..003Fh, which is panel row 0. Panel x 256 lies beyond that
    // spill and is still 0.
    EXPECT_EQ(f.panel_pixel(0, 0), Fixture::picture_colour(64, 399));
    EXPECT_EQ(f.panel_pixel(255, 0), Fixture::picture_colour(319, 399));
    EXPECT_EQ(f.panel_pixel(256, 0), 0);

    // fill_panel overwrites the spilled row: row 0 becomes the rule and rows 1..18 become
    // background, while row 19 and page 0 stay as they were.
    fill_panel(f.t(), PANEL_RULE_COLOUR, PANEL_BACKGROUND);
    EXPECT_EQ(f.panel_pixel(0, 0), PANEL_RULE_COLOUR);
    EXPECT_EQ(f.panel_pixel(319, 0), PANEL_RULE_COLOUR);
    EXPECT_EQ(f.panel_pixel(0, 1), PANEL_BACKGROUND);
    EXPECT_EQ(f.panel_pixel(319, 18), PANEL_BACKGROUND);
    EXPECT_EQ(f.panel_pixel(100, 19), 0);
    EXPECT_EQ(f.page_pixel(PAGE0_BASE, 0, 0), Fixture::picture_colour(0, 0));
}

TEST(VideoMode, DacEntryWritesItsThreeComponents) {
    Fixture f;
    init_video(f.t());
    // DAC components are 6-bit, so 63 is the largest value.
    set_dac_entry(f.t(), 0x42, 1, 2, 63);
    EXPECT_EQ(f.dac(0x42), (std::array<std::uint8_t, 3>{1, 2, 63}));
    // The picture segment must be a view onto the fixture's own picture buffer, since it starts at
    // the same address.
    EXPECT_EQ(get_picture_segment(f.t()).data(), f.picture.data());
}

// What the card shows: the playfield window from the display start down to the split line,
// then the panel from its row 0.
TEST(VideoMode, ScanOutShowsTheViewAboveTheSplitAndThePanelBelow) {
    // Each picture row spans two scan lines, so a split at 441 leaves 221 rows of playfield (441 /
    // 2 rounded up) and 19 panel rows below it. A split at 480 leaves no panel.
    struct Case {
        std::uint16_t split_line;
        int picture_rows;  // rows of the 240 that show the playfield
    };
    const Case cases[] = {{441, 221}, {461, 231}, {480, 240}};
    for (const Case& c : cases) {
        Fixture f;
        f.start_pages();
        fill_panel(f.t(), PANEL_RULE_COLOUR, PANEL_BACKGROUND);
        const std::uint16_t view_line = 100;
        // A scroll of 100 rows (8000 bytes) means frame row r should show playfield row 100 + r.
        flip_pages(f.t(), static_cast<std::uint16_t>(view_line * 80));
        set_split_line(f.t(), c.split_line);
        const std::uint64_t frame = f.pc.frame_number();
        // The simulated PC runs until two more frames have begun, so the captured frame is drawn
        // with the new start address and split.
        while (f.pc.frame_number() < frame + 2) {
            f.pc.idle();
        }
        platform::Frame shown;
        f.pc.scan_out(shown);
        for (int row : {0, c.picture_rows - 1}) {
            EXPECT_EQ(shown.pixels[row * 320 + 5], Fixture::picture_colour(5, view_line + row))
                << c.split_line << " row " << row;
        }
        if (c.picture_rows < 240) {
            EXPECT_EQ(shown.pixels[c.picture_rows * 320 + 5], PANEL_RULE_COLOUR) << c.split_line;
            EXPECT_EQ(shown.pixels[239 * 320 + 5], PANEL_BACKGROUND) << c.split_line;
        }
    }
}

}  // namespace
