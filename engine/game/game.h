#pragma once
// Game flow, scoring and sound: players and their records, scores, the end of ball, the
// game-over scores, the status line, the timed-mode countdown, frame pauses, sound requests and
// the PC-speaker player.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace engine {
struct TableProgram;
}

namespace engine::game {

// The colours of the status line's two panel texts; every table's palette fills them.
inline constexpr std::uint8_t BALL_TEXT_COLOUR = 0x35;
inline constexpr std::uint8_t PLAYER_TEXT_COLOUR = 0x33;

// Adds to the live record's score (unsigned 32-bit, wrapping) and shows it. The one place the
// rules add points; it never waits, so an addition from the bumper hook (delivered only inside a
// wait) can never fall between its read and its write.
void add_score(TableProgram& table, std::uint32_t points);
// Draws a value in the score field of the status panel; nothing in the demo.
void show_score(TableProgram& table, std::uint32_t value);
// Waits eighths x 8 frames with step_frame.
void pause_frames(TableProgram& table, std::uint16_t eighths);
// Waits the given number of frames with step_frame.
void wait_frames(TableProgram& table, std::uint16_t frames);

// Closes a ball: try again, tilt, bonus, shoot again, the next player or ball, game over. Called
// by the main loop at drain countdown 1; after the last ball it ends the program.
void end_ball(TableProgram& table);

// The engine services end_ball uses, so the skeleton can be run against recording stand-ins.
struct EndOfBallServices {
    void (*step_frame)(TableProgram&);
    void (*show_flipper_frame)(TableProgram&, std::uint8_t frame);
    std::uint16_t (*flip_pages)(TableProgram&, std::uint16_t scroll_offset);
    void (*clear_message_area)(TableProgram&);
    void (*draw_status_line)(TableProgram&);
    void (*pause_frames)(TableProgram&, std::uint16_t eighths);
    void (*run_quit_prompt)(TableProgram&, std::uint16_t reason);
};
const EndOfBallServices& engine_end_of_ball_services();
void run_end_of_ball(TableProgram& table, const EndOfBallServices& services);

enum class TurnChange : std::uint8_t { NextPlayer, NextBall, GameOver };
// What follows a finished ball that was neither played again nor followed by an extra ball.
// `ball_number` is the ball just played. A player count outside 1..4 is taken as 4 at most.
TurnChange next_turn(std::uint8_t current_player, std::uint8_t player_count,
                     std::uint8_t ball_number, std::uint8_t balls_per_game);

// Copies the live record into player n's saved record, or player n's saved record into the live
// one (n = 1..4).
void save_player_record(TableProgram& table, std::uint8_t player);
void load_player_record(TableProgram& table, std::uint8_t player);
// Turns the settled lamp states of the live record back into requests, so the lamp engine draws
// every lamp of a newly loaded player.
void reload_lamps(TableProgram& table);

// Appends a value as large number dots (FONT8) to the message just started, at an absolute
// position line x 320 + x, through number_text.
void append_number_dots(TableProgram& table, std::uint32_t value, std::uint16_t position);

// An item line's text ("SHIP RAMPS  1X 200,000") with a count written in front of its "X".
struct ItemText {
    std::array<char, 40> chars{};
    std::size_t length = 0;
    std::string_view view() const { return {chars.data(), length}; }
};
inline constexpr std::uint16_t ITEM_COUNT_MAX = 99;
// Caps an item counter at 99 in place and returns the capped count.
template <class Counter>
Counter cap_item_count(Counter& counter) {
    if (counter > ITEM_COUNT_MAX) {
        counter = static_cast<Counter>(ITEM_COUNT_MAX);
    }
    return counter;
}
// The text with the two characters before its first "X" replaced by the tens digit (a blank
// for 0) and the units digit of `count` (0..99).
ItemText item_line_text(std::string_view text, std::uint16_t count);

// The modal list of the players' scores, called by the fade-out after the last ball.
void show_game_over(TableProgram& table);

void draw_status_line(TableProgram& table);
// The status line's panel texts (colour byte, characters, NUL): "BALL" with the ball digit, 9
// for any ball from 9 on, and "PLAYER" with the player digit.
using BallPanelText = std::array<std::uint8_t, 10>;
using PlayerPanelText = std::array<std::uint8_t, 15>;
BallPanelText ball_panel_text(std::uint8_t ball_number);
PlayerPanelText player_panel_text(std::uint8_t player);
// The seconds of a timed mode as two characters: the tens digit (a blank for 0), the units.
std::array<char, 2> mode_seconds_text(std::uint16_t seconds);
// Once a frame: counts the running timed mode down, shows its text and seconds every second,
// and runs the table's expiry actions at 0.
void tick_mode_timer(TableProgram& table);

inline constexpr std::uint8_t PAN_AUTOMATIC = 0x00;
inline constexpr std::uint8_t PAN_HARD_LEFT = 0x10;
inline constexpr std::uint8_t PAN_HARD_RIGHT = 0xF0;
constexpr std::uint16_t sound_request(std::uint8_t effect, std::uint8_t pan = PAN_AUTOMATIC) {
    return static_cast<std::uint16_t>(pan << 8 | effect);
}

// Posts a request for the main loop (a later post replaces a waiting one).
void post_sound(TableProgram& table, std::uint16_t request);
// Main-loop step: starts the waiting request under the hold-off rule.
void serve_sound_request(TableProgram& table);
// Starts an effect at once, through the music driver or the PC speaker.
void play_sound(TableProgram& table, std::uint16_t request);
// The request's pan, with automatic pan resolved by ball slot 0's position.
std::uint8_t resolve_pan(TableProgram& table, std::uint16_t request);
// Timer-interrupt step of the PC-speaker player: one divisor per call.
void step_speaker(TableProgram& table);

inline constexpr std::size_t SPEAKER_EFFECT_COUNT = 16;
inline constexpr std::uint16_t SPEAKER_END = 0xFFFF;
// The divisors of a speaker effect, its FFFFh end included; empty outside the table.
std::span<const std::uint16_t> speaker_effect_divisors(std::size_t effect);

}  // namespace engine::game
