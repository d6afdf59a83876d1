// Scores, frame pauses and the number and item texts of the end of ball.

#include <algorithm>
#include <cstring>

#include "engine/game/game.h"
#include "engine/runtime/runtime.h"
#include "engine/table_program.h"
#include "engine/video/video.h"

namespace engine::game {

namespace {
constexpr std::size_t NUMBER_FIELD_BYTES = 10;  // number_text bytes the caller blanks
// pause_frames counts in units of this many frames.
constexpr std::uint16_t FRAMES_PER_PAUSE_UNIT = 8;
}  // namespace

// The score is unsigned 32-bit and wraps on overflow; it is redrawn after every addition.
void add_score(TableProgram& table, std::uint32_t points) {
    table.game.player_record.score += points;
    show_score(table, table.game.player_record.score);
}

// In demo mode the score still changes, but the field is not drawn.
void show_score(TableProgram& table, std::uint32_t value) {
    if (table.runtime.launch.demo_mode == 1) {
        return;
    }
    video::draw_score_field(table, value);
}

// A count of 0 returns at once without stepping a frame.
void wait_frames(TableProgram& table, std::uint16_t frames) {
    for (std::uint16_t i = 0; i < frames; ++i) {
        runtime::step_frame(table);
    }
}

// Each eighth waits 8 frames, so 3 eighths wait 24 frames.
void pause_frames(TableProgram& table, std::uint16_t eighths) {
    for (std::uint16_t i = 0; i < eighths; ++i) {
        wait_frames(table, FRAMES_PER_PAUSE_UNIT);
    }
}

// Blanks the first 10 bytes of number_text, lets the formatter write into it, then draws the bytes
// up to the first NUL in the large dot font.
void append_number_dots(TableProgram& table, std::uint32_t value, std::uint16_t position) {
    auto& text = table.game.number_text;
    std::fill_n(text.begin(), NUMBER_FIELD_BYTES, static_cast<std::uint8_t>(' '));
    video::format_number(table, value, text);
    // The text runs up to its first NUL (byte 11 unless the formatter wrote further).
    const auto end = std::find(text.begin(), text.end(), std::uint8_t{0});
    video::append_dot_text_large(table,
                                 std::string_view(reinterpret_cast<const char*>(text.data()),
                                                  static_cast<std::size_t>(end - text.begin())),
                                 position);
}

// Text beyond 40 characters is cut off, and the X is searched only in the part kept. An X at index
// 0 or 1 leaves the text unchanged. For "SHIP RAMPS  1X 200,000", count 5 writes " 5" and count
// 123 is capped to "99".
ItemText item_line_text(std::string_view text, std::uint16_t count) {
    ItemText item;
    item.length = std::min(text.size(), item.chars.size());
    std::copy_n(text.begin(), item.length, item.chars.begin());
    const std::size_t x = text.substr(0, item.length).find('X');
    if (x == std::string_view::npos || x < 2) {
        return item;
    }
    const std::uint16_t capped = std::min(count, ITEM_COUNT_MAX);
    const auto tens = static_cast<char>(capped / 10);
    item.chars[x - 2] = tens == 0 ? ' ' : static_cast<char>('0' + tens);
    item.chars[x - 1] = static_cast<char>('0' + capped % 10);
    return item;
}

}  // namespace engine::game
