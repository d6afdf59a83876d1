// The haunted table's content in the end-of-ball skeleton: the shooter-lane gate opened, the
// try-again message, a backdrop pulse step, the lost extra ball of a tilt, the bonus count paid
// at 100,000 a count, and the shoot-again message.

#include <string>

#include "engine/game/game.h"
#include "engine/simulation/simulation.h"
#include "engine/video/video.h"
#include "tables/haunt/rules.h"
#include "tables/haunt/state.h"

namespace tables::haunt {

using engine::TableProgram;
using engine::game::COLOUR_LAMP_DARK;
using engine::video::Font;

namespace {

constexpr std::uint32_t POINTS_PER_BONUS_COUNT = 100'000;
constexpr std::uint16_t BONUS_NUMBER_POSITION = engine::video::view_position(150, 80);
constexpr std::uint16_t EIGHTHS_BEFORE_SCORE = 5;  // 40 frames
constexpr std::uint16_t EIGHTHS_AFTER_SCORE = 15;  // 120 frames

}  // namespace

void open_shooter_gate(TableProgram& table) {
    table.simulation.shooter_gate_closed = 0;
    engine::simulation::set_shooter_lane_gate(table);
}

void show_try_again(TableProgram& table) {
    table.pc.trace("message TRY AGAIN");
    engine::video::show_message(table, "TRY AGAIN", engine::video::view_position(120), Font::Font8,
                                8);
}

void clear_tilted_extra_ball(TableProgram& table) {
    // Only the extra ball is lost: the bonus lamps keep their states after a tilted ball.
    set_lamp(table, LAMP_EXTRA_BALL, COLOUR_LAMP_DARK);
    table.game.shoot_again = 0;
}

void pay_bonus(TableProgram& table) {
    auto& game = table.game;
    // Eight bonus lamps exist, but every count is paid. A count of 0 leaves the lamps alone.
    if (game.bonus_total != 0) {
        game.bonus_total *= POINTS_PER_BONUS_COUNT;
        for (int lamp = LAMP_BONUS_1; lamp <= LAMP_BONUS_8; ++lamp) {
            set_lamp(table, lamp, COLOUR_LAMP_DARK);
        }
    }
    table.pc.trace("message TOTAL BONUS");
    engine::video::show_message(table, "TOTAL BONUS", engine::video::view_position(120),
                                Font::Font8, 1);
    table.pc.trace("award bonus " + std::to_string(game.bonus_total));
    // Paid now, shown after the first pause of count_bonus.
    game.player_record.score += game.bonus_total;
    engine::game::append_number_dots(table, game.bonus_total, BONUS_NUMBER_POSITION);
}

void count_bonus(TableProgram& table) {
    pay_bonus(table);
    engine::game::pause_frames(table, EIGHTHS_BEFORE_SCORE);
    engine::game::show_score(table, table.game.player_record.score);
    engine::game::pause_frames(table, EIGHTHS_AFTER_SCORE);
}

void show_shoot_again(TableProgram& table) {
    set_lamp(table, LAMP_EXTRA_BALL, COLOUR_LAMP_DARK);
    table.pc.trace("message SHOOT AGAIN");
    engine::video::show_message(table, "SHOOT AGAIN", engine::video::view_position(180),
                                Font::Font8, 1);
    engine::game::pause_frames(table, EIGHTHS_AFTER_SCORE);
}

}  // namespace tables::haunt
