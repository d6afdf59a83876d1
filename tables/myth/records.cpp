// The table's records and what happens around the balls: the record every player starts from,
// the table's steps in the main loop (the kickback lamps set blinking after the start text, the
// award wheel's random counter, the jackpot mode ended by any drained ball), the expiry of a
// timed mode, and the end-of-ball content (the sword and jackpot lamps off, the try-again
// message, the lost extra ball of a tilt, the bonus of five item lines paid once per step of the
// bonus multiplier, the shoot-again message, and the kickbacks re-armed for the next ball).

#include <string>

#include "engine/game/game.h"
#include "engine/video/video.h"
#include "tables/myth/config.h"
#include "tables/myth/rules.h"

namespace tables::myth {

using engine::TableProgram;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::video::view_position;

namespace {

constexpr std::uint8_t LAMP_TERMINATOR = 0xFF;
// The image lamps end with a terminator of their own; a separate list of colour-lamp states
// follows it, all 0 (this table has no colour lamps), with its own terminator.
constexpr std::size_t COLOUR_LIST_START = LAMP_COUNT + 2;
constexpr std::size_t COLOUR_LIST_STATES = 32;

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

engine::game::PlayerRecord initial_player_record() {
    using namespace engine::game;
    PlayerRecord record;
    auto& lamps = record.lamps;
    lamps[0] = 1;  // shuffle position
    for (int lamp = LAMP_BANK_TARGET_1; lamp <= LAMP_MYSTERY; ++lamp) {
        lamps[lamp] = LAMP_OFF;
    }
    for (int lamp = LAMP_LEFT_KICKBACK_ARMED; lamp <= LAMP_RIGHT_LITE_SYMBOL; ++lamp) {
        lamps[lamp] = LAMP_OFF;
    }
    for (int lamp = LAMP_LOCK_1_LIT; lamp <= LAMP_EXTRA_BALL; ++lamp) {
        lamps[lamp] = LAMP_OFF;
    }
    lamps[LAMP_SHIP_BUILT] = LAMP_BLINK;
    lamps[LAMP_COUNT + 1] = LAMP_TERMINATOR;
    lamps[COLOUR_LIST_START + COLOUR_LIST_STATES] = LAMP_TERMINATOR;
    record.table_state_as<MythTableState>() = MythTableState{};
    return record;
}

void close_ball_lamps(TableProgram& table) {
    // A tilt lets a held ball roll out of its hole, so the ball can end inside a hold.
    end_minotaur_lock_hold(table);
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

void init_variables(TableProgram& table) {
    variables(table) = MythVariables{};
}

void blink_kickback_lamps(TableProgram& table) {
    set_lamp(table, LAMP_LEFT_KICKBACK_ARMED, engine::game::LAMP_BLINK);
    set_lamp(table, LAMP_RIGHT_KICKBACK_ARMED, engine::game::LAMP_BLINK);
}

void count_wheel_random(TableProgram& table) {
    MythVariables& shared = variables(table);
    shared.wheel_random = static_cast<std::uint8_t>((shared.wheel_random + 1) % WHEEL_AWARDS);
}

void end_jackpot_mode_on_drain(TableProgram& table, int) {
    // Also when other balls stay in play, and without expiry actions (the jackpot mode has none).
    if (table.game.timed_mode.timed_mode == MODE_JACKPOT) {
        end_mode_by_rule(table);
    }
}

void mode_expiry(TableProgram& table) {
    // The monster's lamp blinks again: the hole or ramp that started the mode starts it anew.
    Lamp monster_lamp;
    switch (table.game.timed_mode.timed_mode) {
        case MODE_MINOTAUR:
            monster_lamp = LAMP_MINOTAUR;
            break;
        case MODE_CYCLOPS:
            monster_lamp = LAMP_CYCLOPS;
            break;
        case MODE_FURIES:
            monster_lamp = LAMP_FURIES;
            break;
        default:
            return;
    }
    set_lamp(table, monster_lamp, LAMP_BLINK);
    set_lamp(table, LAMP_SWORD, LAMP_OFF);
}

}  // namespace tables::myth
