#pragma once
// The haunted table's rules: its trigger handlers, bumper hook, main-loop steps and end-of-ball
// content. The engine reaches them through table_hooks(); tests call them directly.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/table_program.h"
#include "engine/video/video.h"

namespace tables::haunt {

// Bumpers and slingshots, from inside the physics step.
void handle_bumper_hit(engine::TableProgram& table, std::uint8_t colour, std::int16_t x,
                       std::uint16_t y, int slot);
// Shows the score after a bumper hit; deferred by the hook to the main loop's next pass.
void show_bumper_score(engine::TableProgram& table);

// Trigger handlers, entered by the dispatcher with the trigger colour.
void roll_top_lane(engine::TableProgram& table, std::uint8_t colour);
void pass_left_ghost_lane(engine::TableProgram& table, std::uint8_t colour);
void pass_right_ghost_lane(engine::TableProgram& table, std::uint8_t colour);
void enter_ramp(engine::TableProgram& table, std::uint8_t colour);
void leave_ramp(engine::TableProgram& table, std::uint8_t colour);
void make_axe_ramp(engine::TableProgram& table, std::uint8_t colour);
void make_bumper_ramp(engine::TableProgram& table, std::uint8_t colour);
void make_wisp_ramp(engine::TableProgram& table, std::uint8_t colour);
void step_left_award(engine::TableProgram& table, std::uint8_t colour);
void light_poison_or_vexor(engine::TableProgram& table, std::uint8_t colour);
void hit_lower_trigger(engine::TableProgram& table, std::uint8_t colour);
void hit_vexor_target(engine::TableProgram& table, std::uint8_t colour);

// Main-loop steps.
void init_variables(engine::TableProgram& table);
void close_shooter_gate_when_ball_leaves(engine::TableProgram& table);
void step_background_pulse(engine::TableProgram& table);
void pulse_background_palette(engine::TableProgram& table);
// A flipper press rotates the four top lanes left by one and copies them into lamps 5..8.
void rotate_top_lanes(engine::TableProgram& table);

// End-of-ball content.
void open_shooter_gate(engine::TableProgram& table);
void show_try_again(engine::TableProgram& table);
void clear_tilted_extra_ball(engine::TableProgram& table);
// The bonus sequence: pay_bonus, then the pauses with the new score shown between them.
void count_bonus(engine::TableProgram& table);
// Turns the count in bonus_total into points, shows "TOTAL BONUS" with the number and adds it.
void pay_bonus(engine::TableProgram& table);
void show_shoot_again(engine::TableProgram& table);

// Shared by the handlers.
inline constexpr std::uint8_t SHORT_COOLDOWN = 1;  // frames
inline constexpr std::uint8_t RULE_COOLDOWN = 15;  // frames
// Writes the trace line of a handler that fires: "trigger F0 enter_ramp".
void trace_trigger(engine::TableProgram& table, std::uint8_t colour, std::string_view handler);
// Shows a rule message on line 1 of the view, centred, and traces it.
void show_rule_message(engine::TableProgram& table, std::string_view text, std::uint8_t effect,
                       engine::video::Font font = engine::video::Font::Font5);
// One bonus advance; the first eight light the bonus lamps 59..66.
void add_bonus_count(engine::TableProgram& table);
void check_ramp_combo(engine::TableProgram& table);

// Message texts with a number in them.
std::string axes_text(std::uint8_t axe_count);
std::string wisps_text(std::uint8_t wisp_count);
std::string bumper_value_text(std::uint32_t bumper_value);

}  // namespace tables::haunt
