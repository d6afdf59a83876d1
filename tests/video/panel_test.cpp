/*
 * Tests the score panel: number formatting into a text buffer, every table's score field, single
 * digits with clamping, font characters on the panel's two text lines, text runs, clearing the
 * message area, and the pause banner. PanelFixture initialises video and fills the panel before
 * each test. It reads digits back by sampling one pixel per digit column, identifying each digit
 * by its colour.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "tables/billiards/config.h"
#include "tables/haunt/config.h"
#include "tables/myth/config.h"
#include "tables/sorcery/config.h"
#include "tables/space/config.h"
#include "tests/video/fixture.h"

namespace {

using namespace engine::video;
using video_test::DIGIT_COLOUR_BASE;
using video_test::Fixture;

// Uses the haunt table's video settings unless a test passes another table's config.
struct PanelFixture : Fixture {
    explicit PanelFixture(const VideoConfig& video = tables::haunt::video_config())
        : Fixture(video) {
        init_video(t());
        fill_panel(t(), PANEL_RULE_COLOUR, PANEL_BACKGROUND);
    }
    // What the digit column shows: 0..9, 10 for the blank digit, -1 for no digit.
    int digit_at(int column) const {
        // Digit column c starts at x = 76 + 12c and is sampled on panel row 2, so columns 10..19
        // are sampled at x 196..304.
        const std::uint8_t colour = panel_pixel(76 + 12 * column, 2);
        return colour >= DIGIT_COLOUR_BASE && colour <= DIGIT_COLOUR_BASE + 10
                   ? colour - DIGIT_COLOUR_BASE
                   : -1;
    }
    // Renders columns 10..19 left to right as a 10-character string for direct comparison with the
    // expected score.
    std::string digits() const {
        std::string shown;
        for (int column = 10; column <= 19; ++column) {
            const int d = digit_at(column);
            shown += d < 0 ? '?' : d == 10 ? '_' : static_cast<char>('0' + d);
        }
        return shown;
    }
};

// The 10 digit positions sit between the sentinels '<' at 0 and '>' at 11, with '#' at 12, so the
// test can see format_number write only positions 1..10 and the terminator at 12.
std::array<std::uint8_t, 13> text_buffer(const char* positions_1_to_10) {
    std::array<std::uint8_t, 13> buffer{};
    buffer[0] = '<';
    std::memcpy(buffer.data() + 1, positions_1_to_10, 10);
    buffer[11] = '>';
    buffer[12] = '#';
    return buffer;
}

TEST(Panel, FormatNumber) {
    struct Case {
        std::uint32_t value;
        bool blanks;
        const char* before;
        const char* after;
    };
    // Without blanking, leading positions keep their old bytes; with it they become spaces. Zero
    // always shows one '0', and the largest 32-bit value fills all ten positions.
    const Case cases[] = {
        {0, false, "          ", "         0"},
        {0, true, "ABCDEFGHIJ", "         0"},
        {42, false, "ABCDEFGHIJ", "ABCDEFGH42"},
        {42, true, "ABCDEFGHIJ", "        42"},
        {1'000'000'000, false, "          ", "1000000000"},
        {4'294'967'295, true, "          ", "4294967295"},
        {1'002'003, false, "ABCDEFGHIJ", "ABC1002003"},  // inner zeros are digits
        {10, true, "ABCDEFGHIJ", "        10"},
    };
    // A fresh Fixture per case carries that case's blanking setting.
    for (const Case& c : cases) {
        VideoConfig video;
        video.format_blanks_leading_zeros = c.blanks;
        Fixture f(video);
        auto buffer = text_buffer(c.before);
        format_number(f.t(), c.value, buffer);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data() + 1), 10), c.after)
            << c.value;
        EXPECT_EQ(buffer[0], '<');
        EXPECT_EQ(buffer[11], '>');
        EXPECT_EQ(buffer[12], 0);
    }
}

TEST(Panel, ScoreFieldForEveryTable) {
    struct Case {
        const char* table;
        VideoConfig video;
        std::uint32_t value;
        const char* shown;  // columns 10..19; '_' blank digit, '?' untouched
    };
    // Billiards draws only columns 14..19, so 1234567 loses its leading 1 and columns 10..13 stay
    // '?'.
    const Case cases[] = {
        {"haunt", tables::haunt::video_config(), 123, "_______123"},
        {"haunt", tables::haunt::video_config(), 0, "_________0"},
        {"space", tables::space::video_config(), 4'294'967'295, "4294967295"},
        {"myth", tables::myth::video_config(), 1'000'000, "___1000000"},
        {"billiards", tables::billiards::video_config(), 1'234'567, "????234567"},
        {"billiards", tables::billiards::video_config(), 5, "????_____5"},
        {"sorcery", tables::sorcery::video_config(), 90'210, "_____90210"},
    };
    for (const Case& c : cases) {
        PanelFixture f(c.video);
        draw_score_field(f.t(), c.value);
        EXPECT_EQ(f.digits(), c.shown) << c.table << " " << c.value;
        // The score text is terminated at index 11.
        EXPECT_EQ(f.t().video.score_text[11], 0);
    }
}

// A value above 9 (here 12) draws the blank digit (10), and column 25 is clamped to 19, whose
// 12-pixel cell covers x 304..315, so x 316 stays background.
TEST(Panel, ScoreDigitBlankAndColumnClamp) {
    PanelFixture f;
    draw_score_digit(f.t(), 12, 11);
    EXPECT_EQ(f.digit_at(11), 10);
    draw_score_digit(f.t(), 7, 25);
    EXPECT_EQ(f.digit_at(19), 7);
    EXPECT_EQ(f.panel_pixel(315, 2), DIGIT_COLOUR_BASE + 7);
    EXPECT_EQ(f.panel_pixel(316, 2), PANEL_BACKGROUND);
    // Nothing spills past the row's right end into the next panel row.
    for (int row = 3; row <= 19; ++row) {
        EXPECT_NE(f.panel_pixel(0, row), DIGIT_COLOUR_BASE + 7) << row;
    }
}

TEST(Panel, CharactersOnTwoTextLines) {
    PanelFixture f;
    // Fixture FONT8: glyph of 'A' (21h) has row 0 = 80h and row 1 = 42h (0100 0010).
    draw_panel_char(f.t(), 'A', 0x50, 45);
    EXPECT_EQ(f.panel_pixel(40, 10), 0x50);
    EXPECT_EQ(f.panel_pixel(41, 10), PANEL_BACKGROUND);
    EXPECT_EQ(f.panel_pixel(41, 11), 0x50);
    EXPECT_EQ(f.panel_pixel(46, 11), 0x50);
    EXPECT_EQ(f.panel_pixel(40, 11), PANEL_BACKGROUND);
    EXPECT_EQ(f.panel_pixel(40, 2), PANEL_BACKGROUND);

    draw_panel_char(f.t(), 'A', 0x51, 3);
    EXPECT_EQ(f.panel_pixel(24, 2), 0x51);
    EXPECT_EQ(f.panel_pixel(30, 3), 0x51);

    // Outside the font (below 20h, or past 60h): drawn as a space.
    for (std::uint8_t c : {std::uint8_t{0x05}, std::uint8_t{0x7F}, std::uint8_t{0xC1}}) {
        // Each invalid code must clear the whole cell at position 10 (x 80..87, y 2..8), which is
        // what drawing a space does.
        draw_panel_char(f.t(), c, 0x52, 10);
        for (int y = 2; y <= 8; ++y) {
            for (int x = 80; x < 88; ++x) {
                ASSERT_EQ(f.panel_pixel(x, y), PANEL_BACKGROUND) << int{c};
            }
        }
    }
}

TEST(Panel, TextRunsFromLine1IntoLine2) {
    PanelFixture f;
    // The first byte is the colour (53h); the text is zero-terminated.
    const std::uint8_t text[] = {0x53, 'A', ' ', 'B', 0};
    draw_panel_text(f.t(), text, 38);
    EXPECT_EQ(f.panel_pixel(8 * 38, 2), 0x53);
    EXPECT_EQ(f.panel_pixel(8 * 39, 2), PANEL_BACKGROUND);
    EXPECT_EQ(f.panel_pixel(0, 10), 0x53);
}

TEST(Panel, MessageAreaClearAndPauseBanner) {
    PanelFixture f;
    draw_score_field(f.t(), 5);
    const std::uint8_t text[] = {0x53, 'A', 'B', 0};
    draw_panel_text(f.t(), text, 0);
    draw_panel_text(f.t(), text, 70);
    clear_message_area(f.t());
    // Text at positions 0 and 70 must be gone. The x values checked stop at 195, one pixel left of
    // digit column 10 at 196.
    for (int row = 1; row <= 18; ++row) {
        for (int x : {0, 1, 8, 195}) {
            EXPECT_EQ(f.panel_pixel(x, row), PANEL_BACKGROUND) << x << "," << row;
        }
    }
    // Clearing keeps the rule on row 0 and the score digits.
    EXPECT_EQ(f.panel_pixel(0, 0), PANEL_RULE_COLOUR);
    EXPECT_EQ(f.digit_at(19), 5);

    // The banner's colour E9h must cover x 64..129 on rows 3..15, with background just outside on
    // each side.
    show_pause_banner(f.t());
    EXPECT_EQ(f.panel_pixel(64, 3), 0xE9);
    EXPECT_EQ(f.panel_pixel(129, 15), 0xE9);
    EXPECT_EQ(f.panel_pixel(130, 3), PANEL_BACKGROUND);
    EXPECT_EQ(f.panel_pixel(64, 16), PANEL_BACKGROUND);
}

}  // namespace
