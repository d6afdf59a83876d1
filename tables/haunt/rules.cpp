// Helpers shared by the haunted table's handlers.

#include <array>
#include <string>

#include "engine/game/game.h"
#include "tables/haunt/rules.h"
#include "tables/haunt/state.h"

namespace tables::haunt {

namespace {

// View line 1, centred: where every rule message of this table stands.
constexpr std::uint16_t RULE_MESSAGE_POSITION = 0x140;

std::string hex_byte(std::uint8_t value) {
    constexpr std::array<char, 16> digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                          '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    return {digits[value >> 4], digits[value & 0x0F]};
}

// A count message whose first character is the count's digit ("3 OF 8 AXES ...").
std::string with_leading_digit(std::string text, std::uint8_t count) {
    text[0] = static_cast<char>('0' + count % 10);
    return text;
}

}  // namespace

void trace_trigger(engine::TableProgram& table, std::uint8_t colour, std::string_view handler) {
    table.pc.trace("trigger " + hex_byte(colour) + " " + std::string(handler));
}

void show_rule_message(engine::TableProgram& table, std::string_view text, std::uint8_t effect,
                       engine::video::Font font) {
    table.pc.trace("message " + std::string(text));
    engine::video::show_message(table, text, RULE_MESSAGE_POSITION, font, effect);
}

void add_bonus_count(engine::TableProgram& table) {
    table.game.bonus_total += 1;
    if (table.game.bonus_total <= 8) {
        set_lamp(table, LAMP_BONUS_1 - 1 + static_cast<int>(table.game.bonus_total),
                 engine::game::COLOUR_LAMP_PULSE);
    }
}

std::string axes_text(std::uint8_t axe_count) {
    return with_leading_digit("1 OF 8 AXES FOR EXTRA BALL", axe_count);
}

std::string wisps_text(std::uint8_t wisp_count) {
    return with_leading_digit("1 OF 5 WISPS TO LIGHT GHOST", wisp_count);
}

std::string bumper_value_text(std::uint32_t bumper_value) {
    std::string digits = std::to_string(bumper_value);
    // An eight-character field: blanks in front, only the last eight digits of a larger value.
    if (digits.size() < 8) {
        digits.insert(0, 8 - digits.size(), ' ');
    } else {
        digits.erase(0, digits.size() - 8);
    }
    return "BUMPER VALUE IS NOW" + digits;
}

}  // namespace tables::haunt
