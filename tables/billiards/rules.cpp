// Helpers shared by the billiards table's handlers: the trace line of a handler, points, the
// short exit of a made target and the bonus count.

#include <array>
#include <string>

#include "engine/game/game.h"
#include "tables/billiards/rules.h"
#include "tables/billiards/state.h"

namespace tables::billiards {

using engine::TableProgram;

namespace {

std::string hex_byte(std::uint8_t value) {
    constexpr std::array<char, 16> digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                          '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    return {digits[value >> 4], digits[value & 0x0F]};
}

}  // namespace

void trace_trigger(TableProgram& table, std::uint8_t colour, std::string_view handler) {
    table.pc.trace("trigger " + hex_byte(colour) + " " + std::string(handler));
}

void award_points(TableProgram& table, std::string_view what, std::uint32_t points) {
    table.pc.trace("award " + std::string(what) + " " + std::to_string(points));
    engine::game::add_score(table, points);
}

void exit_with_cooldown(TableProgram& table) {
    table.simulation.trigger_cooldown = SHORT_COOLDOWN;
}

void advance_bonus_count(TableProgram& table) {
    std::uint32_t& count = table.game.bonus_total;
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
    if (count < BONUS_COUNT_MAX) {
        count += 1;
        set_lamp(table, LAMP_BONUS_COUNT_1 - 1 + static_cast<int>(count), engine::game::LAMP_ON);
        table.pc.trace("award bonus count " + std::to_string(count));
        return;
    }
    // A full count lights shoot again, at every further advance too.
    set_lamp(table, LAMP_SHOOT_AGAIN, engine::game::LAMP_BLINK);
    table.game.shoot_again = 1;
    engine::game::post_sound(table, SOUND_BIG_AWARD);
    table.pc.trace("award shoot again");
}

}  // namespace tables::billiards
