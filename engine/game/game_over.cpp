// The game-over scores: announcement, the list of the players' scores, and its explosion.

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/game/game.h"
#include "engine/runtime/runtime.h"
#include "engine/table_program.h"
#include "engine/video/video.h"

namespace engine::game {

namespace {

constexpr std::string_view GAME_OVER_TEXT = "GAME OVER";
constexpr std::uint16_t GAME_OVER_LINE = 90;
constexpr std::uint8_t EFFECT_STILL = 0;
constexpr std::uint8_t EFFECT_LOOP = 5;
constexpr std::uint16_t HEADING_LINE = 70;
constexpr std::array<std::string_view, 4> PLAYER_LABELS{"PLAYER 1", "PLAYER 2", "PLAYER 3",
                                                        "PLAYER 4"};
constexpr std::uint16_t FIRST_ROW_LINE = 105;
constexpr std::uint16_t ROW_LINES = 20;
constexpr std::uint16_t LABEL_X = 40;
constexpr std::uint16_t SCORE_X = 148;
constexpr int ANNOUNCEMENT_FRAMES_MAX = 410;
constexpr int EXPLODE_FRAMES = 20;
// The list explodes at once: the counter is already past the explode effect's start, so the
// dots fly apart from full brightness and without the effect's sound.
constexpr std::uint8_t EFFECT_EXPLODE = 1;
constexpr std::uint8_t FULL_BRIGHTNESS = 0x3F;
constexpr std::uint16_t EXPLODE_COUNTER = 500;
constexpr std::size_t NUMBER_FIELD_BYTES = 10;

// Scan codes below 80h are key presses, from 80h on releases.
constexpr std::uint8_t KEY_RELEASE = 0x80;

std::uint8_t last_scan_code(const TableProgram& table) {
    return table.runtime.keys.last_scan_code;
}

void wait_while_key_down(TableProgram& table) {
    while (last_scan_code(table) < KEY_RELEASE) {
        runtime::step_frame(table);
    }
}

void append_player_row(TableProgram& table, std::size_t index) {
    const auto line = static_cast<std::uint16_t>(FIRST_ROW_LINE + ROW_LINES * index);
    video::append_dot_text_medium(table, PLAYER_LABELS[index], video::view_position(line, LABEL_X));
    auto& text = table.game.number_text;
    std::fill_n(text.begin(), NUMBER_FIELD_BYTES, static_cast<std::uint8_t>(' '));
    video::format_number(table, table.game.player_slots[index].score, text);
    const auto end = std::find(text.begin(), text.end(), std::uint8_t{0});
    video::append_dot_text_medium(table,
                                  std::string_view(reinterpret_cast<const char*>(text.data()),
                                                   static_cast<std::size_t>(end - text.begin())),
                                  video::view_position(line, SCORE_X));
}

}  // namespace

void show_game_over(TableProgram& table) {
    video::show_message(table, GAME_OVER_TEXT, video::view_position(GAME_OVER_LINE),
                        video::Font::Font8, EFFECT_LOOP);
    // A key still held from the game does not skip the announcement.
    wait_while_key_down(table);
    int frames = 0;
    do {
        runtime::step_frame(table);
        ++frames;
    } while (frames < ANNOUNCEMENT_FRAMES_MAX && last_scan_code(table) > KEY_RELEASE);
    wait_while_key_down(table);

    video::show_message(table, table.config.game.scores_heading, video::view_position(HEADING_LINE),
                        video::Font::Font8, EFFECT_STILL);
    const std::size_t players =
        std::min<std::size_t>(table.runtime.launch.player_count, PLAYER_LABELS.size());
    for (std::size_t i = 0; i < players; ++i) {
        append_player_row(table, i);
    }

    while (last_scan_code(table) > KEY_RELEASE) {
        runtime::step_frame(table);
    }
    wait_while_key_down(table);

    video::MessageDots& dots = table.video.message_dots;
    dots.effect_kind = EFFECT_EXPLODE;
    dots.fade_level = FULL_BRIGHTNESS;
    dots.frame_counter = EXPLODE_COUNTER;
    wait_frames(table, EXPLODE_FRAMES);
}

}  // namespace engine::game
