// The space table's content in the end-of-ball skeleton: the try-again message, the bonus of six
// counters shown once and paid times the multiplier, the per-ball counters cleared, the
// shoot-again message, and the shooter-lane gate opened for the next ball.

#include <string>

#include "engine/game/game.h"
#include "engine/simulation/simulation.h"
#include "tables/space/rules.h"
#include "tables/space/state.h"

namespace tables::space {

using engine::TableProgram;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;
using engine::video::Font;

namespace {

// Rates for the six bonus counters. For example, 2 station visits, 1 launch and 3 worm holes give
// 2 × 250,000 + 250,000 + 3 × 50,000 = 900,000 before the multiplier.
constexpr std::uint32_t POINTS_PER_STATION_VISIT = 250'000;
constexpr std::uint32_t POINTS_PER_LAUNCH = 250'000;
constexpr std::uint32_t POINTS_PER_SATELLITE_LANE = 250'000;
constexpr std::uint32_t POINTS_PER_ASTEROID_VISIT = 60'000;
constexpr std::uint32_t POINTS_PER_WORM_HOLE = 50'000;
constexpr std::uint32_t POINTS_PER_FLEET_PASS = 60'000;
constexpr std::uint16_t BONUS_WAIT_FRAMES = 180;
constexpr std::uint16_t SHOOT_AGAIN_WAIT_FRAMES = 180;

}  // namespace

void show_try_again(TableProgram& table) {
    show_rule_message(table, "TRY AGAIN!", LINE_TRY_AGAIN, Font::Font8, EFFECT_SLIDE_RIGHT);
}

// count_bonus assigns bonus_total rather than adding to it, so this zero is what remains whenever
// no bonus is counted for the ball.
void clear_bonus_total(TableProgram& table) {
    table.game.bonus_total = 0;
}

// In the tilt-clearing step a pending shoot-again is dropped, and its lamp is put out so the
// display agrees.
void clear_tilted_extra_ball(TableProgram& table) {
    table.game.shoot_again = 0;
    set_lamp(table, LAMP_SHOOT_AGAIN, LAMP_OFF);
}

// Sets bonus_total from the counters, shows the multiplier, adds total × multiplier to the score,
// then draws the unmultiplied total as number dots, redraws the score and waits.
void count_bonus(TableProgram& table) {
    const SpaceTableCounters& count = counters(table);
    auto& game = table.game;
    // Station visits count the whole game's visits, so every ball is paid for all of them.
    game.bonus_total =
        POINTS_PER_STATION_VISIT * count.station_visits + POINTS_PER_LAUNCH * count.launch_count +
        POINTS_PER_SATELLITE_LANE * count.satellite_lane_count +
        POINTS_PER_ASTEROID_VISIT * count.asteroid_count + POINTS_PER_WORM_HOLE * count.worm_count +
        POINTS_PER_FLEET_PASS * count.fleet_count;
    const std::uint16_t multiplier = table_state(table).bonus_multiplier;
    std::string text = "TOTAL BONUS X ";
    // The heading ends in a space that is overwritten with the multiplier's last digit: a
    // multiplier of 3 gives "TOTAL BONUS X 3", and 12 would show only the 2.
    text.back() = static_cast<char>('0' + multiplier % 10);
    show_rule_message(table, text, LINE_TOTAL_BONUS, Font::Font8, EFFECT_EXPLODE);
    table.pc.trace("award bonus " + std::to_string(game.bonus_total) + " x" +
                   std::to_string(multiplier));
    // Only the score gets the multiplied amount. bonus_total keeps the plain sum, and that plain
    // sum is the number drawn on LINE_BONUS_NUMBER.
    game.player_record.score += game.bonus_total * multiplier;
    engine::game::append_number_dots(table, game.bonus_total,
                                     engine::video::view_position(LINE_BONUS_NUMBER, NUMBER_X));
    engine::game::show_score(table, game.player_record.score);
    engine::game::wait_frames(table, BONUS_WAIT_FRAMES);
}

// station_visits is left out here, so it keeps growing across balls. The other five counters start
// again at zero for the next ball's bonus.
void clear_ball_counters(TableProgram& table) {
    SpaceTableCounters& count = counters(table);
    count.launch_count = 0;
    count.satellite_lane_count = 0;
    count.asteroid_count = 0;
    count.worm_count = 0;
    count.fleet_count = 0;
}

// Only the lamp is touched here. game.shoot_again itself is not changed in this step.
void show_shoot_again(TableProgram& table) {
    set_lamp(table, LAMP_SHOOT_AGAIN, LAMP_OFF);
    show_rule_message(table, "SHOOT AGAIN", LINE_SHOOT_AGAIN, Font::Font8, EFFECT_EXPLODE);
    engine::game::wait_frames(table, SHOOT_AGAIN_WAIT_FRAMES);
}

// The closed flag is cleared and the gate lamp lit before set_shooter_lane_gate is called, so the
// gate is written open for the next ball.
void open_shooter_gate(TableProgram& table) {
    table.simulation.shooter_gate_closed = 0;
    set_lamp(table, LAMP_SHOOTER_GATE, LAMP_ON);
    engine::simulation::set_shooter_lane_gate(table);
}

}  // namespace tables::space
