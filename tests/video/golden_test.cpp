// Composed screens compared with committed pictures. The pictures come from the fixtures only
// (a pattern picture, the fixture fonts and digits), so table art does not change them. Set
// PINBALL_UPDATE_GOLDEN=1 to write them anew; a mismatch leaves the actual picture in the test
// temporary directory.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tables/haunt/config.h"
#include "tables/sorcery/config.h"
#include "tests/golden.h"
#include "tests/video/fixture.h"

namespace {

using namespace engine::video;
using video_test::Fixture;

// Passed to flip_pages as VIEW_LINE * 80 = 9600, one line being 80 bytes.
constexpr std::uint16_t VIEW_LINE = 120;

// 5x7 letters for the texts of these screens, so the pictures can be read; other glyphs blank.
struct Letter {
    char c;
    const char* rows[7];
};
constexpr Letter LETTERS[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
};

// Column i sets bit 80h >> i, so "#...#" gives 80h | 08h = 88h; the leftmost dot takes the top
// bit, and bits 2..0 stay clear.
std::uint8_t letter_row(const char* row) {
    std::uint8_t bits = 0;
    for (int i = 0; i < 5; ++i) {
        if (row[i] == '#') {
            bits = static_cast<std::uint8_t>(bits | 0x80 >> i);
        }
    }
    return bits;
}

struct ScreenFixture : Fixture {
    explicit ScreenFixture(const VideoConfig& video) : Fixture(video) {
        std::fill(font8.begin(), font8.end(), std::uint8_t{0});
        std::fill(font5.begin(), font5.end(), std::uint8_t{0});
        for (const Letter& letter : LETTERS) {
            // Glyphs start at character 20h, so 'A' (41h) is glyph 33, and its FONT8 rows start at
            // byte 264.
            const std::size_t glyph = static_cast<std::size_t>(letter.c - 0x20);
            for (int r = 0; r < 7; ++r) {
                // Only rows 0..6 are written, so each glyph's eighth row stays zero from the fill
                // above.
                font8[8 * glyph + r] = letter_row(letter.rows[r]);
            }
            // Rows 2 and 4 are dropped to fit the 7-row letters into the 5-row font.
            constexpr int FONT5_ROWS[] = {0, 1, 3, 5, 6};
            for (int r = 0; r < 5; ++r) {
                font5[5 * glyph + r] = letter_row(letter.rows[FONT5_ROWS[r]]);
            }
        }
        start_pages();
        fill_panel(t(), PANEL_RULE_COLOUR, PANEL_BACKGROUND);
        // Every other entry gets a dim colour, so that the few set below stand out in the
        // pictures.
        for (int i = 1; i < 256; ++i) {
            set_dac_entry(t(), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i % 6),
                          static_cast<std::uint8_t>(4 + i % 5),
                          static_cast<std::uint8_t>(12 + i % 9));
        }
        set_dac_entry(t(), PANEL_RULE_COLOUR, 50, 50, 20);
        set_dac_entry(t(), PANEL_BACKGROUND, 5, 5, 12);
        set_dac_entry(t(), 0x35, 63, 50, 10);
        // Digit colours C0h..CAh run from green (level 0) to red (level 60) in steps of 6.
        for (int d = 0; d <= 10; ++d) {
            const auto level = static_cast<std::uint8_t>(6 * d);
            set_dac_entry(t(), static_cast<std::uint8_t>(video_test::DIGIT_COLOUR_BASE + d), level,
                          static_cast<std::uint8_t>(63 - level), 30);
        }
    }

    // One main-loop frame of the video steps that show here; returns when the card has shown it.
    void frame() {
        // The returned page is the one the rest of the frame draws on.
        const std::uint16_t page = flip_pages(t(), VIEW_LINE * 80);
        auto& loop = t().runtime.loop;
        loop.drawn_page_base = page;
        loop.view_segment = static_cast<std::uint16_t>(page + t().video.scroll_offset);
        restore_message_dots(t());
        animate_message_dots(t());
        // Waiting until the frame counter advances ensures the card has scanned out the page just
        // flipped before the next frame or the capture.
        const std::uint64_t shown = pc.frame_number();
        while (pc.frame_number() == shown) {
            pc.idle();
        }
    }

    void expect_screen(const std::string& name) {
        platform::Frame frame;
        // The frame comes from the card's output, so page, scroll and DAC settings all appear in
        // the picture.
        pc.scan_out(frame);
        golden::expect_frame(frame, TEST_DATA_DIR, name);
    }
};

TEST(Screens, SnakeMessageMidwayOverTheTable) {
    ScreenFixture f(tables::haunt::video_config());
    draw_score_field(f.t(), 1'234'567);
    const std::uint8_t status[] = {0x35, 'B', 'A', 'L', 'L', ' ', '1', 0};
    // The leading byte 35h is the entry given a bright DAC value in the fixture.
    draw_panel_text(f.t(), status, 0);
    show_message(f.t(), "SNAKE MESSAGE", 320 * 80, Font::Font8, 2);
    append_dot_text_medium(f.t(), "SECOND LINE", 320 * 100 + 90);
    // 130 frames leave the message partway over the table, which is what the picture records.
    for (int i = 0; i < 130; ++i) {
        f.frame();
    }
    f.expect_screen("snake_message");
}

TEST(Screens, PanelWithScoreAndTwoTextLines) {
    ScreenFixture f(tables::sorcery::video_config());
    draw_score_field(f.t(), 90'210);
    const std::uint8_t line1[] = {0x35, 'P', 'L', 'A', 'Y', 'E', 'R', ' ', '2', 0};
    const std::uint8_t line2[] = {0x23, 'B', 'O', 'N', 'U', 'S', ' ', 'X', '3', 0};
    draw_panel_text(f.t(), line1, 2);
    // The second line starts at offset 42 and has 23h as its leading byte, against 35h on the
    // first.
    draw_panel_text(f.t(), line2, 42);
    f.frame();
    f.expect_screen("panel_score");
}

}  // namespace
