#pragma once
// The billiards table's rules: its trigger handlers, bumper hook, main-loop steps and end-of-ball
// content. The engine reaches them through table_hooks(); tests call them directly.

#include <cstdint>
#include <string_view>

#include "engine/table_program.h"

namespace tables::billiards {

// Bumpers and slingshots, from inside the physics step.
void handle_bumper_hit(engine::TableProgram& table, std::uint8_t colour, std::int16_t x,
                       std::uint16_t y, int slot);
// Shows the live score; the bumper hook leaves it to the main loop's next pass.
void show_current_score(engine::TableProgram& table);

// Trigger handlers, entered by the dispatcher with the trigger colour.
void hit_bank7_target(engine::TableProgram& table, std::uint8_t colour);
void hit_bank4_target(engine::TableProgram& table, std::uint8_t colour);
void hit_bank2_target(engine::TableProgram& table, std::uint8_t colour);
void roll_top_lane(engine::TableProgram& table, std::uint8_t colour);
void roll_max_lane(engine::TableProgram& table, std::uint8_t colour);
void collect_award_c(engine::TableProgram& table, std::uint8_t colour);
void collect_award_b(engine::TableProgram& table, std::uint8_t colour);
void collect_award_f(engine::TableProgram& table, std::uint8_t colour);
void collect_award_e(engine::TableProgram& table, std::uint8_t colour);
void collect_award_d(engine::TableProgram& table, std::uint8_t colour);
void score_outlane(engine::TableProgram& table, std::uint8_t colour);
void hold_kickout_ball(engine::TableProgram& table, std::uint8_t colour);
void deflect_one_way(engine::TableProgram& table, std::uint8_t colour);

// Main-loop steps.
void init_variables(engine::TableProgram& table);
// Before the first pass: the outlane gate closed and its lamp off.
void close_outlane_gate(engine::TableProgram& table);
// The first step of every pass: one award at a time armed in rotation, 600 passes each.
void rotate_lit_award(engine::TableProgram& table);
// A flipper press rotates the top lanes and the max lanes left by one and copies them into lamps
// 1..4 and 23..25.
void rotate_lanes(engine::TableProgram& table);

// End-of-ball content.
void open_end_of_ball(engine::TableProgram& table);
void clear_tilted_shoot_again(engine::TableProgram& table);
void count_bonus(engine::TableProgram& table);
void finish_shoot_again(engine::TableProgram& table);

// Shared by the handlers.
inline constexpr std::uint8_t SHORT_COOLDOWN = 1;   // frames: nothing to do, or a ball held
inline constexpr std::uint8_t BUMPER_COOLDOWN = 2;  // frames: bumper, slingshot, deflector
inline constexpr std::uint8_t RULE_COOLDOWN = 15;   // frames: a handler that did something
// Writes the trace line of a handler that fires: "trigger F0 roll_top_lane".
void trace_trigger(engine::TableProgram& table, std::uint8_t colour, std::string_view handler);
// Adds points to the live score, shows it and traces "award <what> <points>".
void award_points(engine::TableProgram& table, std::string_view what, std::uint32_t points);
// The ending of a handler whose target or lane was already made.
void exit_with_cooldown(engine::TableProgram& table);
// One more count of the bonus (lamps 30..38); at 9 each further advance lights shoot again.
void advance_bonus_count(engine::TableProgram& table);
// One more ball of the kickout ladder lit, up to seven.
void light_next_ball(engine::TableProgram& table);
// Disarms award E without touching lamp 11: after an outlane roll the lamp keeps blinking until
// the next rotation step, though the shot no longer pays.
void keep_award_e_lamp_after_outlane(engine::TableProgram& table);

}  // namespace tables::billiards
