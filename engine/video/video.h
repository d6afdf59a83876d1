#pragma once
// Video and graphics: mode and pages, images and background save, lamps, status panel, fonts,
// messages and the message-dot animator. All drawing goes through the stand-in PC's ports and
// planar memory.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/table_data.h"

namespace engine {
struct TableProgram;
}

namespace engine::video {

enum class Font : std::uint8_t { Font5 = 0, Font8 = 1 };

// Mode, pages and scrolling.
void init_video(TableProgram& table);
std::uint16_t flip_pages(TableProgram& table, std::uint16_t scroll_offset);
void select_work_page(TableProgram& table, int which);
void set_split_line(TableProgram& table, std::uint16_t line);
void copy_picture_to_page(TableProgram& table, Bytes picture);
void set_dac_entry(TableProgram& table, std::uint8_t index, std::uint8_t red, std::uint8_t green,
                   std::uint8_t blue);
// The playfield picture (also the collision picture after start-up).
Bytes get_picture_segment(const TableProgram& table);

// Images and background save.
void draw_planar_image(TableProgram& table, Bytes image);
void draw_masked_image(TableProgram& table, std::int16_t x, std::uint16_t y, Bytes sprite);
void draw_plunger(TableProgram& table, std::uint16_t row);
void draw_flipper_frame(TableProgram& table, std::uint8_t frame);
void save_background(TableProgram& table, std::int16_t x, std::uint16_t y, std::uint8_t width,
                     std::uint8_t height);
void restore_backgrounds(TableProgram& table);
void draw_ball_both_pages(TableProgram& table, std::int16_t x, std::uint16_t y);
// Draws a ChunkyImage opaque into both pages at the picture position of its header (a table
// animation's picture, which stays on the screen while no page is flipped).
void draw_chunky_image_both_pages(TableProgram& table, Bytes image);

// Lamps: draws the changes of a LampArray (the live record's, or the attract lamps).
void update_lamps(TableProgram& table, std::span<std::uint8_t> lamp_array);
// Draws last call's lamp images again (now on the other page) and forgets them.
void redraw_pending_lamps(TableProgram& table);
// Writes colour lamp n's DAC entry for `state` and returns the state to store.
std::uint8_t step_colour_lamp(TableProgram& table, std::uint8_t lamp, std::uint8_t state);

// Status panel and numbers.
void fill_panel(TableProgram& table, std::uint8_t rule_colour, std::uint8_t background);
void draw_panel_char(TableProgram& table, std::uint8_t character, std::uint8_t colour,
                     std::uint8_t column);
// A PanelText: a colour byte, then the characters, then NUL.
void draw_panel_text(TableProgram& table, const std::uint8_t* panel_text, std::uint8_t column);
// Digit 0..9 at digit column 10..19; 10 and above draw the blank digit.
void draw_score_digit(TableProgram& table, std::uint8_t digit, std::uint8_t column);
void draw_score_field(TableProgram& table, std::uint32_t value);
void clear_message_area(TableProgram& table);
void show_pause_banner(TableProgram& table);
// Writes the value's decimal digits into positions 1..10 of a 13-byte buffer.
void format_number(TableProgram& table, std::uint32_t value, std::span<std::uint8_t, 13> text);

// The message position of view line `line`, `x` pixels further right: messages are placed by
// their top row of dots as 320 x line (plus a shift), relative to the view's top-left pixel.
constexpr std::uint16_t view_position(std::uint16_t line, std::uint16_t x = 0) {
    return static_cast<std::uint16_t>(line * 320 + x);
}

// Messages: `position` is a view_position; show_message centres the text on that line.
void show_message(TableProgram& table, std::string_view text, std::uint16_t position, Font font,
                  std::uint8_t effect);
// Build the dot list from its start (FONT8 at a 16-pixel pitch, FONT5 at 11).
void build_dot_text_large(TableProgram& table, std::string_view text, std::uint16_t position);
void build_dot_text_medium(TableProgram& table, std::string_view text, std::uint16_t position);
// Add a line to the current list (FONT8 at 16, FONT5 at a 12-pixel pitch).
void append_dot_text_large(TableProgram& table, std::string_view text, std::uint16_t position);
void append_dot_text_medium(TableProgram& table, std::string_view text, std::uint16_t position);
// Main-loop step: writes back the pixels under last frame's dots on the work page.
void restore_message_dots(TableProgram& table);
void animate_message_dots(TableProgram& table);

}  // namespace engine::video
