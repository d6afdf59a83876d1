// The sorcery table's content in the end-of-ball skeleton: the try-again message, the sound and
// ramp-count reset of a counted ball, the lost mode totals and extra ball of a tilt, the bonus
// (three item lines, the two mode totals and one total step per multiplier), the per-ball
// counters, and the shoot-again message.

#include <string>

#include "engine/game/game.h"
#include "engine/video/video.h"
#include "tables/sorcery/rules.h"
#include "tables/sorcery/state.h"

namespace tables::sorcery {

using engine::TableProgram;
using engine::game::LAMP_OFF;
using engine::video::Font;

namespace {

constexpr std::uint16_t ITEM_FRAMES = 120;
constexpr std::uint16_t MODE_TOTAL_FRAMES = 120;
constexpr std::uint16_t TOTAL_STEP_FRAMES = 40;
constexpr std::uint16_t BONUS_END_FRAMES = 180;
constexpr std::uint16_t SHOOT_AGAIN_EIGHTHS = 5;  // 40 frames
constexpr std::uint16_t BONUS_NUMBER_POSITION =
    engine::video::view_position(LINE_BONUS_NUMBER, BONUS_NUMBER_X);

struct Item {
    std::uint16_t SorceryVariables::*counter;
    std::string_view text;
    std::uint32_t value;
};
constexpr Item ITEMS[] = {
    {&SorceryVariables::bonepile_count, "BONEPILES  1X 250000", 250'000},
    {&SorceryVariables::dragon_gold_count, "DRAGON GOLDS  1X 150000", 150'000},
    {&SorceryVariables::crystal_ball_count, "CRYSTALBALLS  1X  75000", 75'000},
};

void count_item(TableProgram& table, const Item& item) {
    std::uint16_t& counter = variables(table).*item.counter;
    if (counter == 0) {
        return;
    }
    const std::uint16_t count = engine::game::cap_item_count(counter);
    const engine::game::ItemText text = engine::game::item_line_text(item.text, count);
    show_rule_message(table, text.view(), LINE_BONUS_ITEM, Font::Font5, EFFECT_EXPLODE);
    engine::game::wait_frames(table, ITEM_FRAMES);
    table.game.bonus_total += item.value * count;
}

void count_mode_total(TableProgram& table, std::uint32_t& total, std::string_view text) {
    if (total == 0) {
        return;
    }
    show_rule_message(table, text, LINE_BONUS_TOTAL, Font::Font5, EFFECT_EXPLODE);
    table.game.bonus_total += total;
    engine::game::append_number_dots(table, total, BONUS_NUMBER_POSITION);
    engine::game::wait_frames(table, MODE_TOTAL_FRAMES);
    total = 0;
}

}  // namespace

void show_try_again(TableProgram& table) {
    show_rule_message(table, "TRY AGAIN!", LINE_TOP, Font::Font5, EFFECT_SLIDE_LEFT);
}

// Kept as built: this step is skipped after a try-again, so a ball played again keeps its ramp
// count, and the bone pile of the next try pays for the entrances of the last.
void after_try_again_test(TableProgram& table) {
    engine::game::play_sound(table, engine::game::sound_request(SOUND_END_OF_BALL));
    variables(table).ramp_count = 0;
}

void clear_tilted_ball(TableProgram& table) {
    auto& timed = table.game.timed_mode;
    timed.mode2_total = 0;
    timed.mode3_total = 0;
    table.game.shoot_again = 0;
    set_lamp(table, LAMP_SHOOT_AGAIN, LAMP_OFF);
}

void count_bonus(TableProgram& table) {
    for (const Item& item : ITEMS) {
        count_item(table, item);
    }
    auto& timed = table.game.timed_mode;
    count_mode_total(table, timed.mode2_total, "FIREBALL TOTAL");
    count_mode_total(table, timed.mode3_total, "LIGHTNING TOTAL");

    auto& game = table.game;
    table.pc.trace("award bonus " + std::to_string(game.bonus_total));
    for (int k = table_state(table).bonus_multiplier; k >= 1; --k) {
        std::string text = "TOTAL BONUS X ";
        text.back() = static_cast<char>('0' + k);
        show_rule_message(table, text, LINE_BONUS_TOTAL, Font::Font8, EFFECT_EXPLODE);
        engine::game::append_number_dots(table, game.bonus_total, BONUS_NUMBER_POSITION);
        game.player_record.score += game.bonus_total;
        show_live_score(table);
        engine::game::play_sound(table, engine::game::sound_request(SOUND_BONUS_STEP));
        engine::game::wait_frames(table, TOTAL_STEP_FRAMES);
    }
    engine::game::wait_frames(table, BONUS_END_FRAMES);
    game.bonus_total = 0;
}

void clear_ball_counters(TableProgram& table) {
    SorceryVariables& shared = variables(table);
    shared.bonepile_count = 0;
    shared.dragon_gold_count = 0;
    shared.crystal_ball_count = 0;
}

void show_shoot_again(TableProgram& table) {
    set_lamp(table, LAMP_SHOOT_AGAIN, LAMP_OFF);
    show_rule_message(table, "SHOOT AGAIN", LINE_SHOOT_AGAIN, Font::Font8, EFFECT_EXPLODE);
    engine::game::pause_frames(table, SHOOT_AGAIN_EIGHTHS);
}

}  // namespace tables::sorcery
