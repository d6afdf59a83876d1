#pragma once
// Game flow, scoring and sound.

#include <cstdint>

namespace engine {
struct TableProgram;
}

namespace engine::game {

// Adds to the live record's score (unsigned 32-bit) and shows it.
void add_score(TableProgram& table, std::uint32_t points);
void show_score(TableProgram& table, std::uint32_t value);
void pause_frames(TableProgram& table, std::uint16_t eighths);
void end_ball(TableProgram& table);
void show_game_over(TableProgram& table);
void draw_status_line(TableProgram& table);
void tick_mode_timer(TableProgram& table);

// Posts a request for the main loop (a later post replaces a waiting one).
void post_sound(TableProgram& table, std::uint16_t request);
// Main-loop step: starts the waiting request under the hold-off rule.
void serve_sound_request(TableProgram& table);
void play_sound(TableProgram& table, std::uint16_t request);
void step_speaker(TableProgram& table);

}  // namespace engine::game
