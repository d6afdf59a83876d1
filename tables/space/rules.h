#pragma once
// The space table's rules: its trigger handlers, bumper hook, main-loop steps, colour animation,
// mode expiry and end-of-ball content. The engine reaches them through table_hooks(); tests call
// them directly.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/table_program.h"
#include "engine/video/video.h"
#include "tables/space/names.h"

namespace tables::space {

// Bumpers, satellites, slingshots and the cannon, from inside the physics step.
void handle_bumper_hit(engine::TableProgram& table, std::uint8_t colour, std::int16_t x,
                       std::uint16_t y, int slot);
// What a bumper hit inside the physics step leaves the main loop to show at its next pass.
void show_satellite_bonus(engine::TableProgram& table);
void show_bumper_score(engine::TableProgram& table);

// Trigger handlers, entered by the dispatcher with the trigger colour.
void collect_ramp_award(engine::TableProgram& table, std::uint8_t colour);
void advance_rocket_level(engine::TableProgram& table, std::uint8_t colour);
void launch_rocket_lane(engine::TableProgram& table, std::uint8_t colour);
void enter_asteroid_belt(engine::TableProgram& table, std::uint8_t colour);
void hit_bank_target(engine::TableProgram& table, std::uint8_t colour);
void enter_space_station(engine::TableProgram& table, std::uint8_t colour);
void collect_invading_fleet(engine::TableProgram& table, std::uint8_t colour);
void hit_right_fleet_target(engine::TableProgram& table, std::uint8_t colour);
void hit_left_fleet_target(engine::TableProgram& table, std::uint8_t colour);
void warp_left_outlane(engine::TableProgram& table, std::uint8_t colour);
void warp_right_outlane(engine::TableProgram& table, std::uint8_t colour);
void enter_ramp(engine::TableProgram& table, std::uint8_t colour);
void leave_ramp(engine::TableProgram& table, std::uint8_t colour);
void enter_worm_hole(engine::TableProgram& table, std::uint8_t colour);
void enter_satellite_lane(engine::TableProgram& table, std::uint8_t colour);

// The timed mode has run out (before the engine clears timed_mode).
void mode_expiry(engine::TableProgram& table);

// Main-loop steps, in frame order.
void init_variables(engine::TableProgram& table);
// Every other frame: the red pulses and the running light.
void step_colour_animation(engine::TableProgram& table);
void animate_table_colours(engine::TableProgram& table);
void close_shooter_gate_when_ball_leaves(engine::TableProgram& table);
void count_down_timers(engine::TableProgram& table);
void start_skill_shot_timer(engine::TableProgram& table);
void step_flash_lamp(engine::TableProgram& table);

// End-of-ball content.
void show_try_again(engine::TableProgram& table);
void clear_bonus_total(engine::TableProgram& table);
void clear_tilted_extra_ball(engine::TableProgram& table);
void count_bonus(engine::TableProgram& table);
void clear_ball_counters(engine::TableProgram& table);
void show_shoot_again(engine::TableProgram& table);
void open_shooter_gate(engine::TableProgram& table);

// Shared by the handlers.
// Writes the trace line of a handler that acts: "trigger F0 enter_ramp".
void trace_trigger(engine::TableProgram& table, std::uint8_t colour, std::string_view handler);
// Shows a rule message centred on a view line, and traces it.
void show_rule_message(engine::TableProgram& table, std::string_view text, std::uint16_t line,
                       engine::video::Font font, std::uint8_t effect);
// Appends a value in FONT5 to the message just started, at view line 30 and x, after blanking
// the first `blanks` bytes of number_text.
void append_number_text(engine::TableProgram& table, std::uint32_t value, std::uint16_t x,
                        int blanks);
// Adds points to the score and shows it, and traces what paid them.
void award(engine::TableProgram& table, std::string_view what, std::uint32_t points);
// Moves the composed ball: its slot takes the position and velocity after composition.
void move_ball(engine::TableProgram& table, const BallSpot& spot);
void set_cooldown(engine::TableProgram& table, std::uint8_t frames);
// The shared tail of leave_ramp, enter_worm_hole and hit_bank_target: cooldown 1.
void exit_with_cooldown(engine::TableProgram& table);

// The station's visit ladder text and extra points for visit n (1 and up).
struct StationVisit {
    std::string text;
    std::uint32_t extra_points;
};
StationVisit station_visit(std::uint16_t visit);
// The bonus multiplier's text, "1X".."6X".
std::string_view multiplier_text(std::uint16_t multiplier);

}  // namespace tables::space
