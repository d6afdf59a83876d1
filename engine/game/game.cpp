/*
 * Holds minimal definitions of game functions: add_score adds the points to the live record and
 * shows the new score, post_sound stores the request for the main loop, and the other functions
 * here have empty bodies.
 */
#include "engine/game/game.h"

#include "engine/table_program.h"

namespace engine::game {

// The unsigned addition wraps past 2^32 - 1 instead of saturating.
void add_score(TableProgram& table, std::uint32_t points) {
    table.game.player_record.score += points;
    show_score(table, table.game.player_record.score);
}

void show_score(TableProgram&, std::uint32_t) {}
void pause_frames(TableProgram&, std::uint16_t) {}
void end_ball(TableProgram&) {}
void show_game_over(TableProgram&) {}
void draw_status_line(TableProgram&) {}
void tick_mode_timer(TableProgram&) {}
// A later post overwrites a request that is still waiting.
void post_sound(TableProgram& table, std::uint16_t request) {
    table.game.sound.sound_request = request;
}
void serve_sound_request(TableProgram&) {}
void play_sound(TableProgram&, std::uint16_t) {}
void step_speaker(TableProgram&) {}

}  // namespace engine::game
