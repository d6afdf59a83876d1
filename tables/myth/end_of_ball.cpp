// The Greek-myth table's content in the end-of-ball skeleton: the sword and jackpot lamps off,
// the try-again message, the lost extra ball of a tilt, the bonus of five item lines paid once
// per step of the bonus multiplier, the shoot-again message, and the kickbacks re-armed for the
// next ball.

#include <string>

#include "engine/game/game.h"
#include "engine/runtime/runtime.h"
#include "engine/video/video.h"
#include "tables/myth/rules.h"

namespace tables::myth {

using engine::TableProgram;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::video::view_position;

namespace {

// Each item line explodes this many frames after it is shown instead of 200.
constexpr std::uint16_t ITEM_LINE_FRAME = 100;
constexpr std::uint16_t ITEM_LINE_FRAMES = 120;
constexpr std::uint16_t TOTAL_STEP_FRAMES = 50;
constexpr std::uint16_t AFTER_BONUS_FRAMES = 80;

struct BonusItem {
    std::string_view text;  // the count goes into the two characters before its "X"
    std::uint32_t value;
    std::uint16_t MythVariables::*counter;
};
constexpr BonusItem BONUS_ITEMS[] = {
    {"SWORDS HOLES  1X 50,000", 50'000, &MythVariables::bonus_sword_holes},
    {"MINOTAUR HOLES  1X 100,000", 100'000, &MythVariables::bonus_minotaur_holes},
    {"SHIP RAMPS  1X 200,000", 200'000, &MythVariables::bonus_ship_ramps},
    {"PEGASUS RAMPS  1X 150,000", 150'000, &MythVariables::bonus_pegasus_ramps},
    {"SYMBOL HOLES  1X 150,000", 150'000, &MythVariables::bonus_symbol_holes},
};

void show_bonus_item(TableProgram& table, const BonusItem& item) {
    std::uint16_t& counter = variables(table).*item.counter;
    const std::uint16_t count = engine::game::cap_item_count(counter);
    const engine::game::ItemText text = engine::game::item_line_text(item.text, count);
    show_rule_message(
        table, {text.view(), MessageFont::Font5, EFFECT_EXPLODE, view_position(BONUS_TEXT_LINE)});
    table.video.message_dots.frame_counter = ITEM_LINE_FRAME;
    engine::game::wait_frames(table, ITEM_LINE_FRAMES);
    table.game.bonus_total += item.value * count;
}

}  // namespace

void close_ball_lamps(TableProgram& table) {
    set_lamp(table, LAMP_SWORD, LAMP_OFF);
    variables(table).jackpot_lit = 0;
    set_lamp(table, LAMP_JACKPOT, LAMP_OFF);
}

void show_try_again(TableProgram& table) {
    show_rule_message(
        table, {"TRY AGAIN", MessageFont::Font8, EFFECT_SLIDE_LEFT, view_position(TRY_AGAIN_LINE)});
}

void clear_tilted_extra_ball(TableProgram& table) {
    table.game.shoot_again = 0;
    set_lamp(table, LAMP_EXTRA_BALL, LAMP_OFF);
}

void count_bonus(TableProgram& table) {
    auto& game = table.game;
    game.bonus_total = 0;
    for (const BonusItem& item : BONUS_ITEMS) {
        if (variables(table).*item.counter != 0) {
            show_bonus_item(table, item);
        }
    }
    // The same text at every step: this table shows no multiplier digit.
    for (std::uint16_t step = table_state(table).bonus_multiplier; step >= 1; --step) {
        show_rule_message(table, {"TOTAL BONUS", MessageFont::Font8, EFFECT_EXPLODE,
                                  view_position(BONUS_TEXT_LINE)});
        engine::game::append_number_dots(table, game.bonus_total,
                                         view_position(BONUS_NUMBER_LINE, BONUS_NUMBER_X));
        table.pc.trace("bonus total " + std::to_string(game.bonus_total));
        credit(table, game.bonus_total);
        show_current_score(table);
        engine::game::play_sound(table, engine::game::sound_request(SOUND_TARGET));
        engine::game::wait_frames(table, TOTAL_STEP_FRAMES);
    }
    engine::game::wait_frames(table, AFTER_BONUS_FRAMES);
    game.bonus_total = 0;
}

void show_shoot_again(TableProgram& table) {
    // No pause: the message plays on while the next ball waits.
    set_lamp(table, LAMP_EXTRA_BALL, LAMP_OFF);
    show_rule_message(
        table, {"SHOOT AGAIN", MessageFont::Font8, EFFECT_EXPLODE, view_position(BONUS_TEXT_LINE)});
}

void rearm_for_next_ball(TableProgram& table) {
    // On the record that is live now: after a rotation, the next player's.
    MythTableState& state = table_state(table);
    state.kickback_armed_left = 1;
    state.kickback_armed_right = 1;
    set_lamp(table, LAMP_LEFT_KICKBACK_ARMED, LAMP_BLINK);
    set_lamp(table, LAMP_RIGHT_KICKBACK_ARMED, LAMP_BLINK);
    for (const BonusItem& item : BONUS_ITEMS) {
        variables(table).*item.counter = 0;
    }
}

}  // namespace tables::myth
