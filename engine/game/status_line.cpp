// The status line of the panel and the timed-mode countdown.

#include <algorithm>
#include <array>
#include <string>

#include "engine/game/game.h"
#include "engine/table_program.h"
#include "engine/video/video.h"

namespace engine::game {

namespace {

constexpr std::string_view DEMO_TEXT = "DEMO";

// Panel texts: a colour byte, the characters, NUL.
constexpr std::string_view BALL_TEXT = "BALL    ";
constexpr std::string_view PLAYER_TEXT = "PLAYER       ";
constexpr std::size_t BALL_DIGIT_INDEX = 5;    // its 6th character
constexpr std::size_t PLAYER_DIGIT_INDEX = 7;  // its 8th character
constexpr std::uint8_t BALL_TEXT_COLUMN = 40;
constexpr std::uint8_t PLAYER_TEXT_COLUMN = 48;
constexpr std::uint8_t BALL_DIGIT_MAX = 9;

constexpr int FRAMES_PER_SECOND = 60;
constexpr std::uint16_t SECONDS_SHOWN_MAX = 99;
constexpr std::uint16_t MODE_TEXT_POSITION = video::view_position(1);
constexpr std::uint16_t MODE_SECONDS_POSITION = video::view_position(15, 3);

static_assert(std::tuple_size_v<BallPanelText> == BALL_TEXT.size() + 2);
static_assert(std::tuple_size_v<PlayerPanelText> == PLAYER_TEXT.size() + 2);

// Builds a zeroed array, puts the colour in byte 0 and the characters from byte 1, cutting them to
// leave the last byte as the terminating 0; the static_asserts above keep the texts from being
// cut.
template <class PanelText>
PanelText panel_text(std::uint8_t colour, std::string_view characters) {
    PanelText text{};
    text[0] = colour;
    std::copy_n(characters.begin(), std::min(characters.size(), text.size() - 2), text.begin() + 1);
    return text;
}

}  // namespace

// The digit goes into byte 1 + 5, past the colour byte, and is capped at 9, so ball 12 shows "BALL
// 9".
BallPanelText ball_panel_text(std::uint8_t ball_number) {
    auto text = panel_text<BallPanelText>(BALL_TEXT_COLOUR, BALL_TEXT);
    text[1 + BALL_DIGIT_INDEX] =
        static_cast<std::uint8_t>('0' + std::min(ball_number, BALL_DIGIT_MAX));
    return text;
}

PlayerPanelText player_panel_text(std::uint8_t player) {
    auto text = panel_text<PlayerPanelText>(PLAYER_TEXT_COLOUR, PLAYER_TEXT);
    // Only the last decimal digit is kept: player 12 shows as 2.
    text[1 + PLAYER_DIGIT_INDEX] = static_cast<std::uint8_t>('0' + player % 10);
    return text;
}

// Two characters with the tens blanked when zero: 7 gives " 7", 45 gives "45"; 105 would give "
// 5", but the caller caps seconds at 99 first.
std::array<char, 2> mode_seconds_text(std::uint16_t seconds) {
    const auto tens = static_cast<char>(seconds / 10 % 10);
    return {tens == 0 ? ' ' : static_cast<char>('0' + tens), static_cast<char>('0' + seconds % 10)};
}

void draw_status_line(TableProgram& table) {
    const GameConfig& config = table.config.game;
    GameState& game = table.game;
    // Demo play shows only the demo text; no ball, player or score is drawn.
    if (table.runtime.launch.demo_mode == 1) {
        video::show_message(table, DEMO_TEXT, video::view_position(config.demo_text_line),
                            video::Font::Font8, 0);
        return;
    }
    // A tilted game cancels the running timed mode and leaves the status line undrawn.
    if (table.runtime.tilt.tilted == 1) {
        game.timed_mode.timed_mode = 0;
        return;
    }
    if (config.status_clears_message_area) {
        video::clear_message_area(table);
    }

    video::draw_panel_text(table, ball_panel_text(game.ball_number).data(), BALL_TEXT_COLUMN);
    video::draw_panel_text(table, player_panel_text(game.current_player).data(),
                           PLAYER_TEXT_COLUMN);

    show_score(table, game.player_record.score);
}

void tick_mode_timer(TableProgram& table) {
    TimedModeState& mode = table.game.timed_mode;
    const GameConfig& config = table.config.game;
    // Nothing runs while no mode is timed (seconds 0) or the table turns counting off.
    if (mode.mode_seconds == 0 || !config.mode_timer_counts) {
        return;
    }
    // One call per frame: after 60 calls one second is taken off, and the text below is redrawn
    // only then.
    mode.mode_frames = static_cast<std::int16_t>(mode.mode_frames + 1);
    if (mode.mode_frames != FRAMES_PER_SECOND) {
        return;
    }
    mode.mode_frames = 0;
    mode.mode_seconds = static_cast<std::uint16_t>(mode.mode_seconds - 1);
    if (mode.mode_seconds == 0) {
        table.pc.trace("mode " + std::to_string(mode.timed_mode) + " expired");
        // The hook runs before timed_mode is cleared, so it still sees which mode expired.
        if (table.config.hooks.mode_expiry != nullptr) {
            table.config.hooks.mode_expiry(table);
        }
        mode.timed_mode = 0;
        return;
    }
    mode.mode_seconds = std::min(mode.mode_seconds, SECONDS_SHOWN_MAX);
    // A mode number with no text in the table shows an empty message rather than reading out of
    // range.
    const std::string_view text =
        mode.timed_mode < config.mode_texts.size() ? config.mode_texts[mode.timed_mode] : "";
    video::show_message(table, text, MODE_TEXT_POSITION, video::Font::Font5, 1);
    const std::array<char, 2> seconds = mode_seconds_text(mode.mode_seconds);
    video::append_dot_text_large(table, std::string_view(seconds.data(), seconds.size()),
                                 MODE_SECONDS_POSITION);
    if (config.mode_frames_reset_after_text) {
        mode.mode_frames = 0;
    }
}

}  // namespace engine::game
