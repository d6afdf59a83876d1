// The billiards table's content in the end-of-ball skeleton: the bumper value raised and the
// outlane gate closed at every end of ball, the shoot-again lamp of a tilt, the bonus count paid
// at 1,000 a count times the multiplier, and the shoot-again pause. This table shows no score in
// between: the status line of the finish shows the new one.

#include <string>

#include "engine/game/game.h"
#include "engine/simulation/simulation.h"
#include "engine/video/video.h"
#include "tables/billiards/rules.h"
#include "tables/billiards/state.h"

namespace tables::billiards {

using engine::TableProgram;
using engine::game::LAMP_OFF;

namespace {

constexpr std::uint16_t EIGHTHS_AFTER_OPENING = 1;      // 8 frames
constexpr std::uint16_t EIGHTHS_AFTER_BONUS = 15;       // 120 frames
constexpr std::uint16_t EIGHTHS_AFTER_SHOOT_AGAIN = 5;  // 40 frames
constexpr std::uint32_t BONUS_COUNT_MASK = 0xFFFF;      // the count lives in the low 16 bits
constexpr std::uint8_t EFFECT_EXPLODE = 1;

}  // namespace

void open_end_of_ball(TableProgram& table) {
    BilliardsTableState& state = table_state(table);
    if (state.bumper_value < BUMPER_VALUE_MAX) {
        state.bumper_value += BUMPER_VALUE_STEP;
        set_lamp(table, LAMP_BUMPER_VALUE_100 - 1 + static_cast<int>(state.bumper_value / 100),
                 engine::game::LAMP_ON);
    }
    table.simulation.outlane_gate_open = 0;
    engine::simulation::set_outlane_gate(table);
    engine::game::pause_frames(table, EIGHTHS_AFTER_OPENING);
}

void clear_tilted_shoot_again(TableProgram& table) {
    // The bonus-count lamps keep their states; only the extra ball is lost.
    table.game.shoot_again = 0;
    set_lamp(table, LAMP_SHOOT_AGAIN, LAMP_OFF);
}

void count_bonus(TableProgram& table) {
    std::uint32_t& bonus = table.game.bonus_total;
    bonus &= BONUS_COUNT_MASK;
    if (bonus != 0) {
        bonus = BONUS_COUNT_POINTS * bonus * table_state(table).bonus_multiplier;
        for (int lamp = LAMP_BONUS_COUNT_1; lamp <= LAMP_BONUS_COUNT_9; ++lamp) {
            set_lamp(table, lamp, LAMP_OFF);
        }
    }
    table.pc.trace("message TOTAL BONUS");
    engine::video::show_message(table, "TOTAL BONUS", TOTAL_BONUS_POSITION,
                                engine::video::Font::Font8, EFFECT_EXPLODE);
    table.pc.trace("award bonus " + std::to_string(bonus));
    table.game.player_record.score += bonus;
    engine::game::append_number_dots(table, bonus, BONUS_NUMBER_POSITION);
    engine::game::pause_frames(table, EIGHTHS_AFTER_BONUS);
}

void finish_shoot_again(TableProgram& table) {
    set_lamp(table, LAMP_SHOOT_AGAIN, LAMP_OFF);
    engine::game::pause_frames(table, EIGHTHS_AFTER_SHOOT_AGAIN);
}

}  // namespace tables::billiards
