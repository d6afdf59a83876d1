#pragma once
// The sorcery table's rules: its trigger handlers, bumper and slingshot hook, main-loop steps,
// palette flashes, award animations, timed-mode expiry and end-of-ball content. The engine
// reaches them through table_hooks(); tests call them directly.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/table_program.h"
#include "engine/video/video.h"

namespace tables::sorcery {

// Bumpers and slingshots, from inside the physics step.
void handle_bumper_hit(engine::TableProgram& table, std::uint8_t colour, std::int16_t x,
                       std::uint16_t y, int slot);

// Trigger handlers, entered by the dispatcher with the trigger colour.
void hit_dragon_gold_lane(engine::TableProgram& table, std::uint8_t colour);
void hit_left_outlane(engine::TableProgram& table, std::uint8_t colour);
void hit_right_outlane(engine::TableProgram& table, std::uint8_t colour);
void hit_left_inlane(engine::TableProgram& table, std::uint8_t colour);
void hit_right_inlane(engine::TableProgram& table, std::uint8_t colour);
void hit_multiplier_target(engine::TableProgram& table, std::uint8_t colour);
void enter_ramp(engine::TableProgram& table, std::uint8_t colour);
void leave_ramp(engine::TableProgram& table, std::uint8_t colour);
void hit_crystal_ball_hole(engine::TableProgram& table, std::uint8_t colour);
void hit_spellbook_hole(engine::TableProgram& table, std::uint8_t colour);
void hit_sword_hole_or_gate(engine::TableProgram& table, std::uint8_t colour);
void hit_bonepile_hole(engine::TableProgram& table, std::uint8_t colour);

// The common epilogue of the handlers: the mode steps, then the plain exit. In the fireball
// and lightning modes it raises the mode's total and shows it in the score field.
void add_mode_total(engine::TableProgram& table);
// The same mode steps from inside the physics step, which may not draw: the totals grow at once
// and the main loop's next pass shows them.
void add_mode_total_from_hit(engine::TableProgram& table);
// The tail of a target already down: cooldown 1, nothing else.
void exit_with_cooldown(engine::TableProgram& table);
// Marks hole h (Hole) visited in the current round and completes the round when all three are.
void record_hole_visit(engine::TableProgram& table, std::uint8_t hole);

// Timed modes: the expiry actions of a mode that has run out.
void mode_expiry(engine::TableProgram& table);

// Palette flashes: each flips its colour between white and dark.
void toggle_left_flash(engine::TableProgram& table);
void toggle_right_flash(engine::TableProgram& table);
void toggle_background_flash(engine::TableProgram& table);

// Main-loop and start-up steps.
void init_variables(engine::TableProgram& table);
void start_intro_light_show(engine::TableProgram& table);
void step_intro_light_show(engine::TableProgram& table);
void step_sling_flash(engine::TableProgram& table);
void step_bumper_window(engine::TableProgram& table);
// The lock release at drain countdown 3: true when it gave the locked ball back (the frame
// then leaves the shooter-lane branch).
bool release_locked_ball(engine::TableProgram& table);
// Shows what a hit inside the physics step left for the main loop's next pass.
void show_score_from_hit(engine::TableProgram& table);
void show_fireball_total(engine::TableProgram& table);
void show_lightning_total(engine::TableProgram& table);

// Award animations, in simple timing: the balls stand still while they play.
// An animation's script as it plays: picture numbers of its block, one every few frames, and
// SCRIPT_FLASH where the crystal ball's flash step runs.
using AnimationScript = std::vector<std::int16_t>;
inline constexpr std::int16_t SCRIPT_FLASH = -2;
// The crystal ball's script for award level 2..8 (any other level counts as 2).
AnimationScript crystal_ball_script(std::uint16_t level);
// The spell book's script for visit 1..6 (the index is the visit minus 1).
AnimationScript spellbook_script(std::uint16_t visit_index);
// The sword script for award 2; the bone-pile script for 3..11, with its X5 badge when asked.
AnimationScript award_script(std::uint16_t award, bool five_times);
void fade_flash_colours(engine::TableProgram& table);
void play_crystal_ball_animation(engine::TableProgram& table, std::uint16_t level);
void play_spellbook_animation(engine::TableProgram& table, std::uint16_t visit_index);
void play_award_animation(engine::TableProgram& table, std::uint16_t award, bool five_times);
inline constexpr std::size_t FLASH_FADE_LEVEL_COUNT = 100;
// 10, 11 ... 63, then 63 26 more times, then 62 down to 43.
std::array<std::uint8_t, FLASH_FADE_LEVEL_COUNT> flash_fade_levels();

// End-of-ball content.
void show_try_again(engine::TableProgram& table);
void after_try_again_test(engine::TableProgram& table);
void clear_tilted_ball(engine::TableProgram& table);
void count_bonus(engine::TableProgram& table);
void clear_ball_counters(engine::TableProgram& table);
void show_shoot_again(engine::TableProgram& table);

// Shared by the handlers.
inline constexpr std::uint8_t RULE_COOLDOWN = 15;  // frames
// Writes the trace line of a handler that fires: "trigger F0 enter_ramp".
void trace_trigger(engine::TableProgram& table, std::uint8_t colour, std::string_view handler);
// Shows a rule message centred on a line of the view, and traces it.
void show_rule_message(engine::TableProgram& table, std::string_view text, std::uint16_t line,
                       engine::video::Font font, std::uint8_t effect);
// Adds points to the live score and traces the award; the score is not shown.
void award(engine::TableProgram& table, std::string_view what, std::uint32_t points);
// Shows the live score in the score field.
void show_live_score(engine::TableProgram& table);
// Starts a timed mode with its countdown values.
void start_mode(engine::TableProgram& table, std::uint16_t mode, std::uint16_t seconds,
                std::int16_t frames);
// The charm award of a hole: 2,000,000 with its message on `line` and an 80-frame pause, the
// current second of the mode started again.
void pay_charm_award(engine::TableProgram& table, std::uint16_t line);

}  // namespace tables::sorcery
