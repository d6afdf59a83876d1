// The table's steps in the main loop: the kickback lamps set blinking after the start text, the
// award wheel's random counter, and the jackpot mode ended by any drained ball.

#include "engine/game/game.h"
#include "tables/myth/rules.h"

namespace tables::myth {

using engine::TableProgram;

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

}  // namespace tables::myth
