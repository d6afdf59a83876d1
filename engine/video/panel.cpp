// The status panel: fill, FONT8 text, LED score digits, the pause banner, and decimal numbers.

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/table_program.h"
#include "engine/video/drawing.h"
#include "engine/video/vga.h"
#include "engine/video/video.h"

namespace engine::video {

namespace {

// fill_panel gives panel row 0 the rule colour and rows 1 through this row the background.
constexpr std::uint16_t PANEL_LAST_FILLED_ROW = 18;
// With all four planes enabled, each byte address writes four adjacent pixels, so 49 bytes cover
// the message area left of the score digits.
constexpr std::uint16_t MESSAGE_AREA_BYTES = 196 / 4;  // pixels 0..195
// Columns 0..39 go on the line at row 2 and columns 40..79 on the line at row 10; each character
// is two bytes, or eight pixels, wide.
constexpr std::uint8_t TEXT_COLUMNS_PER_LINE = 40;
constexpr std::uint16_t TEXT_LINE1_ROW = 2;
constexpr std::uint16_t TEXT_LINE2_ROW = 10;
constexpr int GLYPH_ROWS = 7;
constexpr std::size_t FONT8_GLYPH_BYTES = 8;
constexpr std::size_t FONT8_GLYPHS = 65;

constexpr std::uint8_t BLANK_DIGIT = 10;
constexpr std::uint8_t LAST_DIGIT_COLUMN = 19;
constexpr std::uint16_t DIGIT_X0 = 76;
constexpr std::uint16_t DIGIT_PITCH = 12;
constexpr std::uint16_t DIGIT_ROW = 2;

// Entry i is 10 to the power 10-i, so the digit divided out at step i lands in text position i;
// format_decimal never reads entry 0.
constexpr std::array<std::uint32_t, 10> POWERS_OF_TEN{
    0, 1'000'000'000, 100'000'000, 10'000'000, 1'000'000, 100'000, 10'000, 1'000, 100, 10};

// Rows count from address 0, the panel's top, and last_row is inclusive.
void fill_panel_rows(platform::Pc& pc, std::uint16_t first_row, std::uint16_t last_row,
                     std::uint16_t bytes, std::uint8_t colour) {
    vga::set_map_mask(pc, vga::ALL_PLANES);
    for (std::uint16_t row = first_row; row <= last_row; ++row) {
        for (std::uint16_t b = 0; b < bytes; ++b) {
            pc.video_write(static_cast<std::uint16_t>(row * ROW_BYTES + b), colour);
        }
    }
}

// The decimal digits of `value` into positions 1..10 and a NUL into 12. Leading zeros become
// blanks, or stay as the caller's characters when `blank_leading_zeros` is off.
void format_decimal(std::uint32_t value, std::span<std::uint8_t, 13> text,
                    bool blank_leading_zeros) {
    // Example: 1234 leaves positions 1..6 blank or as they were, then writes '1', '2' and '3' at
    // 7..9, and '4' at 10.
    bool significant = false;
    for (std::size_t i = 1; i <= 9; ++i) {
        const std::uint32_t digit = value / POWERS_OF_TEN[i];
        value %= POWERS_OF_TEN[i];
        if (digit != 0) {
            significant = true;
        }
        if (significant) {
            text[i] = static_cast<std::uint8_t>('0' + digit);
        } else if (blank_leading_zeros) {
            text[i] = ' ';
        }
    }
    // The units digit is always written, so a value of 0 prints as '0'; position 11 is left as it
    // was.
    text[10] = static_cast<std::uint8_t>('0' + value);
    text[12] = 0;
}

}  // namespace

void fill_panel(TableProgram& table, std::uint8_t rule_colour, std::uint8_t background) {
    fill_panel_rows(table.pc, 0, 0, ROW_BYTES, rule_colour);
    fill_panel_rows(table.pc, 1, PANEL_LAST_FILLED_ROW, ROW_BYTES, background);
}

void draw_panel_char(TableProgram& table, std::uint8_t character, std::uint8_t colour,
                     std::uint8_t column) {
    platform::Pc& pc = table.pc;
    const Bytes font = table.data.font8;
    // Codes below 20h wrap round to large values here and so fail the range check.
    auto glyph = static_cast<std::uint8_t>(character - 0x20);
    // Characters outside the font are drawn as a space.
    if (glyph >= FONT8_GLYPHS || (glyph + 1U) * FONT8_GLYPH_BYTES > font.size()) {
        glyph = 0;
    }
    std::uint16_t row = TEXT_LINE1_ROW;
    if (column >= TEXT_COLUMNS_PER_LINE) {
        row = TEXT_LINE2_ROW;
        column = static_cast<std::uint8_t>(column - TEXT_COLUMNS_PER_LINE);
    }
    auto address = static_cast<std::uint16_t>(row * ROW_BYTES + 2 * column);
    // Even glyph 0 does not fit, so nothing can be drawn.
    if ((glyph + 1U) * FONT8_GLYPH_BYTES > font.size()) {
        return;  // no font at all
    }
    for (int r = 0; r < GLYPH_ROWS; ++r) {
        // Only seven of the glyph's eight bytes are drawn. Reversing the byte puts the leftmost
        // pixel in bit 0, so each nibble is a map mask for the four pixels of one byte, pixel n in
        // plane n.
        const std::uint8_t reversed = table.video.bit_reverse[font[glyph * FONT8_GLYPH_BYTES + r]];
        const auto left = static_cast<std::uint8_t>(reversed & 0x0F);
        const auto right = static_cast<std::uint8_t>(reversed >> 4);
        // Pixels whose font bits are clear keep their old colour, and a nibble with no set bits
        // costs no write.
        if (left != 0) {
            vga::set_map_mask(pc, left);
            pc.video_write(address, colour);
        }
        if (right != 0) {
            vga::set_map_mask(pc, right);
            pc.video_write(static_cast<std::uint16_t>(address + 1), colour);
        }
        address = static_cast<std::uint16_t>(address + ROW_BYTES);
    }
    vga::set_map_mask(pc, vga::ALL_PLANES);
}

void draw_panel_text(TableProgram& table, const std::uint8_t* panel_text, std::uint8_t column) {
    // The column keeps counting, so text that passes column 39 continues on the second line.
    const std::uint8_t colour = panel_text[0];
    for (const std::uint8_t* c = panel_text + 1; *c != 0; ++c) {
        draw_panel_char(table, *c, colour, column);
        column = static_cast<std::uint8_t>(column + 1);
    }
}

void draw_score_digit(TableProgram& table, std::uint8_t digit, std::uint8_t column) {
    const auto& digits = table.data.led_digits;
    // If led_digits has no entry for the chosen index, nothing is drawn.
    const std::size_t which = std::min<std::uint8_t>(digit, BLANK_DIGIT);
    if (which >= digits.size()) {
        return;
    }
    // Column 19 is the last of the panel row; a larger one is drawn there.
    column = std::min(column, LAST_DIGIT_COLUMN);
    // Example: column 10 gives x = 76 + 120 = 196, just right of the 196-pixel message area.
    draw_planar_image_at(table, digits[which],
                         static_cast<std::uint16_t>(DIGIT_X0 + DIGIT_PITCH * column), DIGIT_ROW);
}

void draw_score_field(TableProgram& table, std::uint32_t value) {
    auto& text = table.video.score_text;
    // These spaces turn leading zeros into blanks even when format_decimal keeps them. A space
    // minus '0' wraps to F0h, which draw_score_digit draws as the blank digit.
    std::fill(text.begin() + 1, text.begin() + 10, ' ');
    text[10] = 0;
    text[11] = 0;
    format_decimal(value, text, table.config.video.format_blanks_leading_zeros);
    std::uint8_t column = table.config.video.score_first_column;
    // If the first position is above 10, no digit is drawn.
    for (std::size_t k = table.config.video.score_first_position; k <= 10; ++k) {
        draw_score_digit(table, static_cast<std::uint8_t>(text[k] - '0'), column);
        column = static_cast<std::uint8_t>(column + 1);
    }
}

void format_number(TableProgram& table, std::uint32_t value, std::span<std::uint8_t, 13> text) {
    format_decimal(value, text, table.config.video.format_blanks_leading_zeros);
}

void clear_message_area(TableProgram& table) {
    // Only the left 49 bytes of rows 1..18 are cleared, so the score digits stay.
    fill_panel_rows(table.pc, 1, PANEL_LAST_FILLED_ROW, MESSAGE_AREA_BYTES, PANEL_BACKGROUND);
}

void show_pause_banner(TableProgram& table) {
    draw_panel_chunky(table, table.data.pause_banner);
}

}  // namespace engine::video
