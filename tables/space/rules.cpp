// Helpers shared by the space table's handlers.

#include <algorithm>
#include <array>
#include <string>

#include "engine/game/game.h"
#include "tables/space/rules.h"
#include "tables/space/state.h"

namespace tables::space {

namespace {

// Looks up the high and low nibble separately, so the result is always two upper-case characters:
// 0xF0 gives "F0" and 5 gives "05".
std::string hex_byte(std::uint8_t value) {
    constexpr std::array<char, 16> digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                          '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    return {digits[value >> 4], digits[value & 0x0F]};
}

}  // namespace

void trace_trigger(engine::TableProgram& table, std::uint8_t colour, std::string_view handler) {
    // The colour is always written as two hex digits, so colour F0h with "enter_ramp" traces
    // "trigger F0 enter_ramp".
    table.pc.trace("trigger " + hex_byte(colour) + " " + std::string(handler));
}

void show_rule_message(engine::TableProgram& table, std::string_view text, std::uint16_t line,
                       engine::video::Font font, std::uint8_t effect) {
    table.pc.trace("message " + std::string(text));
    // The message is traced before it is shown, and the view line is turned into a position by
    // view_position.
    engine::video::show_message(table, text, engine::video::view_position(line), font, effect);
}

void append_number_text(engine::TableProgram& table, std::uint32_t value, std::uint16_t x,
                        int blanks) {
    auto& text = table.game.number_text;
    // number_text is the game's shared buffer. Blanking its first bytes before format_number
    // writes lets a caller pad the number on the left.
    std::fill_n(text.begin(), blanks, static_cast<std::uint8_t>(' '));
    engine::video::format_number(table, value, text);
    // The text passed on stops at the first zero byte. If formatting leaves no zero, the whole
    // buffer is drawn.
    const auto end = std::find(text.begin(), text.end(), std::uint8_t{0});
    engine::video::append_dot_text_medium(
        table,
        std::string_view(reinterpret_cast<const char*>(text.data()),
                         static_cast<std::size_t>(end - text.begin())),
        engine::video::view_position(LINE_NUMBER_DOTS, x));
}

void award(engine::TableProgram& table, std::string_view what, std::uint32_t points) {
    // The trace comes before the score changes, so it records what paid even if add_score does
    // more.
    table.pc.trace("award " + std::string(what) + " " + std::to_string(points));
    engine::game::add_score(table, points);
}

void move_ball(engine::TableProgram& table, const BallSpot& spot) {
    auto& ball = table.simulation.current_ball;
    ball.pos_x = spot.x;
    ball.pos_y = spot.y;
    ball.vel_x = spot.vel_x;
    ball.vel_y = spot.vel_y;
    ball.moved = 1;
}

void set_cooldown(engine::TableProgram& table, std::uint8_t frames) {
    table.simulation.trigger_cooldown = frames;
}

void exit_with_cooldown(engine::TableProgram& table) {
    set_cooldown(table, 1);
}

// Visit 3 gives "3 OF 5 FOR EXTRABALL" and visit 5 gives "EXTRA BALL". Visit 7 gives "2 OF 8 FOR
// WARP BONUS" (7 - 5), visit 13 pays 10,000,000 and visit 14 or later pays 1,000,000.
StationVisit station_visit(std::uint16_t visit) {
    // The count messages carry the count's digit in place of their first character.
    const auto with_digit = [](std::string text, int digit) {
        // Visits 0..4 and 6..12 yield digits 0..7, so one character always holds the digit.
        text[0] = static_cast<char>('0' + digit);
        return text;
    };
    if (visit < VISIT_EXTRA_BALL) {
        return {with_digit("  OF 5 FOR EXTRABALL", visit), 0};
    }
    if (visit == VISIT_EXTRA_BALL) {
        return {"EXTRA BALL", 0};
    }
    if (visit < VISIT_WARP_BONUS) {
        return {with_digit("  OF 8 FOR WARP BONUS", visit - VISIT_EXTRA_BALL), 0};
    }
    if (visit == VISIT_WARP_BONUS) {
        return {"SPACE STATION WARP - 10 MILL", 10'000'000};
    }
    return {"SPACE STATION BONUS - 1 MILL", 1'000'000};
}

std::string_view multiplier_text(std::uint16_t multiplier) {
    static constexpr std::array<std::string_view, 6> TEXTS{"1X", "2X", "3X", "4X", "5X", "6X"};
    // Out-of-range multipliers are clamped: 0 and 1 both give "1X", and 9 gives "6X".
    return TEXTS[std::clamp<std::size_t>(multiplier, 1, TEXTS.size()) - 1];
}

}  // namespace tables::space
