#pragma once
// The Greek-myth table's rules: its dispatcher, trigger handlers, slingshot hook, main-loop steps,
// timed-mode expiry and end-of-ball content. The engine reaches them through table_hooks(); tests
// call them directly.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/table_program.h"
#include "tables/myth/names.h"
#include "tables/myth/state.h"

namespace tables::myth {

// The table's dispatcher: the level and tilt filter, the colour's handler, then always
// check_pending_awards.
void dispatch_trigger(engine::TableProgram& table, std::uint8_t colour);
// The common exit of every dispatch: lights ball lock 2 and advances the bonus multiplier.
void check_pending_awards(engine::TableProgram& table);

// Slingshots, from inside the physics step (slingshots.cpp says what it may touch there).
void handle_bumper_hit(engine::TableProgram& table, std::uint8_t colour, std::int16_t x,
                       std::uint16_t y, int slot);

// Ramps and the quest (ramps.cpp).
void enter_ramp(engine::TableProgram& table, std::uint8_t colour);
void leave_ramp(engine::TableProgram& table, std::uint8_t colour);
void pass_ramp_marker(engine::TableProgram& table, std::uint8_t colour);
void complete_ramp(engine::TableProgram& table, std::uint8_t colour);
void complete_ship_ramp(engine::TableProgram& table);
void complete_pegasus_ramp(engine::TableProgram& table);
void release_locked_balls(engine::TableProgram& table);
// Starts a monster mode when no mode runs: the sword lamp blinks, the monster's lamp goes off.
void start_monster_mode(engine::TableProgram& table, TimedMode mode, Lamp monster_lamp);
// Ends the running mode without its expiry lamps.
void end_mode_by_rule(engine::TableProgram& table);
// The running timed mode has run out (records.cpp).
void mode_expiry(engine::TableProgram& table);

// The Minotaur hole, the lock lane, the symbol hole and the god symbols (holes.cpp).
// F4h is the Minotaur hole at or left of MINOTAUR_SIDE_MAX_X, else the lock lane.
void enter_minotaur_hole_or_lock_lane(engine::TableProgram& table, std::uint8_t colour);
void handle_minotaur_hole(engine::TableProgram& table, std::uint8_t colour);
// The ball's end while the Minotaur hole still held a ball locked at this visit (a tilt let it
// roll out): the lock it made is kept, and the hole's next ball is ejected as usual.
void end_minotaur_lock_hold(engine::TableProgram& table);
void pass_lock_lane(engine::TableProgram& table, std::uint8_t colour);
void handle_symbol_hole(engine::TableProgram& table, std::uint8_t colour);
enum class WaitingSymbolTest : std::uint8_t { Test, Skip };
// Lights the next god symbol; the calling handler ends after it.
void light_next_symbol(engine::TableProgram& table, WaitingSymbolTest test);

// The sword hole and the award wheel (sword_hole.cpp).
void handle_sword_hole(engine::TableProgram& table, std::uint8_t colour);
// What give_wheel_award did: LITE SYMBOL ends the handler without holding the ball.
enum class AwardEnd : std::uint8_t { HoldOn, HandlerEnds };
AwardEnd give_wheel_award(engine::TableProgram& table);

// Outlanes, inlanes, kickbacks, drop targets and the one-way gate (lanes.cpp).
void pass_outlane(engine::TableProgram& table, std::uint8_t colour);
void pass_inlane(engine::TableProgram& table, std::uint8_t colour);
void fire_kickback(engine::TableProgram& table, std::uint8_t colour);
void hit_drop_target(engine::TableProgram& table, std::uint8_t colour);
void deflect_one_way(engine::TableProgram& table, std::uint8_t colour);

// Main-loop steps (records.cpp).
void init_variables(engine::TableProgram& table);
void blink_kickback_lamps(engine::TableProgram& table);
void count_wheel_random(engine::TableProgram& table);
void end_jackpot_mode_on_drain(engine::TableProgram& table, int slot);

// End-of-ball content (records.cpp).
void close_ball_lamps(engine::TableProgram& table);
void show_try_again(engine::TableProgram& table);
void clear_tilted_extra_ball(engine::TableProgram& table);
void count_bonus(engine::TableProgram& table);
void show_shoot_again(engine::TableProgram& table);
void rearm_for_next_ball(engine::TableProgram& table);

// Shared by the handlers (rules.cpp).
// Writes the trace line of a handler that acts: "trigger F0 enter_ramp".
void trace_trigger(engine::TableProgram& table, std::uint8_t colour, std::string_view handler);
void show_rule_message(engine::TableProgram& table, const Message& message);
void append_rule_line(engine::TableProgram& table, const AppendedLine& line);
// Adds to the live record's score without showing it; rules show the sum once.
void credit(engine::TableProgram& table, std::uint32_t points);
// Adds and shows.
void award(engine::TableProgram& table, std::uint32_t points);
void show_current_score(engine::TableProgram& table);
// A value as a number text: ten blanks, then the digits written over their end.
std::string number_text(engine::TableProgram& table, std::uint32_t value);
// Stops the composed ball where it is (a hole holds it) or moves it to a spot.
void hold_ball(engine::TableProgram& table, Lamp hole_lamp);
void move_ball(engine::TableProgram& table, const BallSpot& spot);
// Sends a held ball out of its hole: the exit spot, the hole sound, its lamp off.
void eject_ball(engine::TableProgram& table, const BallSpot& exit, Lamp hole_lamp);
// Puts a ball slot into play at a spot on the playfield level.
void place_slot(engine::TableProgram& table, int slot, const BallSpot& spot);
bool slot_active(const engine::TableProgram& table, int slot);
// The ball slot the composed ball came from, or -1 when no active slot lies where it lies.
int composed_slot(const engine::TableProgram& table);

}  // namespace tables::myth
