#pragma once
// The table runtime's inner routines: the steps of start-up and of the main-loop pass, the frame
// waits, the option keys and the pure pieces (key table, fades, run-length encoding) that tests
// drive one at a time.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/runtime/launch_block.h"
#include "engine/runtime/state.h"

namespace engine {
struct TableProgram;
}

namespace engine::runtime {

// Keyboard controller and timer ports.
inline constexpr std::uint16_t PORT_PIC_COMMAND = 0x20;
inline constexpr std::uint16_t PORT_PIT_CHANNEL0 = 0x40;
inline constexpr std::uint16_t PORT_PIT_CONTROL = 0x43;
inline constexpr std::uint16_t PORT_KEYBOARD_DATA = 0x60;
inline constexpr std::uint16_t PORT_SYSTEM_CONTROL = 0x61;  // bit 0 speaker gate, bit 1 data
inline constexpr std::uint16_t PORT_INPUT_STATUS = 0x3DA;   // bit 3 vertical retrace
inline constexpr std::uint8_t RETRACE_BIT = 0x08;
inline constexpr std::uint8_t END_OF_INTERRUPT = 0x20;
inline constexpr std::uint8_t TIMER_VECTOR = 0x08;
inline constexpr std::uint8_t KEYBOARD_VECTOR = 0x09;
// Count written by the main loop's catch-up after a missed frame event.
inline constexpr std::uint16_t CATCH_UP_TIMER_COUNT = 6400;

// Scan codes the loop, the prompt and the menus read from last_scan_code.
namespace scan {
inline constexpr std::uint8_t ESC = 0x01;
inline constexpr std::uint8_t DIGIT_1 = 0x02;
inline constexpr std::uint8_t DIGIT_0 = 0x0B;
inline constexpr std::uint8_t Q = 0x10;
inline constexpr std::uint8_t T = 0x14;
inline constexpr std::uint8_t Y = 0x15;
inline constexpr std::uint8_t I = 0x17;
inline constexpr std::uint8_t P = 0x19;
inline constexpr std::uint8_t ENTER = 0x1C;
inline constexpr std::uint8_t S = 0x1F;
inline constexpr std::uint8_t F = 0x21;
inline constexpr std::uint8_t J = 0x24;
inline constexpr std::uint8_t B = 0x30;
inline constexpr std::uint8_t N = 0x31;
inline constexpr std::uint8_t M = 0x32;
inline constexpr std::uint8_t F1 = 0x3B;
inline constexpr std::uint8_t F9 = 0x43;
inline constexpr std::uint8_t F10 = 0x44;
inline constexpr std::uint8_t RELEASED = 0x80;  // codes from here on are releases or prefixes
}  // namespace scan

// The main loop's shooter-lane test: an active ball whose box corner lies at or right of
// SHOOTER_LANE_MIN_X and at or below SHOOTER_LANE_MIN_Y waits for the plunger.
inline constexpr std::int16_t SHOOTER_LANE_MIN_X = 290;
inline constexpr std::uint16_t SHOOTER_LANE_MIN_Y = 340;

// Start-up.
void init_stored_values(TableProgram& table);
void apply_launch_decision(TableProgram& table, const LaunchDecision& decision);
void start_table(TableProgram& table);
void run_intro_scroll(TableProgram& table);

// The key table of the keyboard handler: updates the held-key flags and last_scan_code.
void apply_key_byte(KeyState& keys, std::uint8_t byte);

// Frame pacing.
void program_timer(TableProgram& table, std::uint8_t control, std::uint16_t count);
void run_physics_step(TableProgram& table);
void sync_frame(TableProgram& table);

// Main-loop pass and its steps.
void run_main_loop_pass(TableProgram& table);
void run_deferred_displays(TableProgram& table);
void drain_and_place_ball(TableProgram& table);
std::uint16_t tracking_target(const TableProgram& table);
void track_view(TableProgram& table);
void serve_shooter_lane(TableProgram& table);
void apply_nudge(TableProgram& table);
void steer_balls(TableProgram& table);

// Option keys, demo autopilot and panel slide.
void choose_tracking_speed(TableProgram& table);
void pause_table(TableProgram& table);
void toggle_panel(TableProgram& table);
void slide_panel(TableProgram& table);
void handle_music_keys(TableProgram& table);
void run_demo_autopilot(TableProgram& table);

// Quit prompt.
void enter_parameters(TableProgram& table);
void restore_machine(TableProgram& table);

// Palette fades on a copy of the DAC (6-bit components) towards or away from the table's
// palette (8-bit components); one call is one frame's step.
using DacComponents = std::array<std::uint8_t, 768>;
void fade_in_step(DacComponents& dac, std::span<const std::uint8_t> palette);
void fade_out_step(DacComponents& dac);

// Screenshot.
inline constexpr std::size_t PCX_HEADER_BYTES = 128;
std::array<std::uint8_t, PCX_HEADER_BYTES> pcx_header();
// Appends the PCX run-length code of one block of pixels; at most 2 bytes a pixel.
void encode_run_length(std::span<const std::uint8_t> pixels, std::vector<std::uint8_t>& out);
// The whole file: header, view block, panel block, 0Ch and the palette.
std::vector<std::uint8_t> build_pcx_file(std::span<const std::uint8_t> view_pixels,
                                         std::span<const std::uint8_t> panel_pixels,
                                         std::span<const std::uint8_t> palette);

}  // namespace engine::runtime
