#pragma once
// The table runtime: entry, interrupt handlers, frame pacing, main loop, quit prompt, fades,
// shutdown, screenshot and the engine side of the music driver.

#include <cstdint>

#include "engine/table_hooks.h"
#include "platform/pc.h"

namespace engine {
struct TableProgram;
}

namespace engine::runtime {

inline constexpr std::uint16_t SHUT_DOWN_NOW = 0x3039;

// Runs the program from the launch block to its end and returns its exit code. The end paths
// (refusal, shutdown, screenshot) unwind here; platform::PowerOff passes through.
int run_table(TableProgram& table);

// Asks the main loop to run `show` once at the start of its next pass. Table code that runs
// inside the physics step (the bumper hook) calls it in place of drawing a message or the score.
void defer_display(TableProgram& table, TableStep show);

void handle_timer_tick(TableProgram& table);
void handle_key_event(TableProgram& table);
// Waits for the next frame in simple timing, then animates the message dots and polls the
// music driver.
void step_frame(TableProgram& table);
// Waits for the start of the next vertical retrace in simple timing, never returning twice in
// one retrace, then polls the music driver; the message dots stay where they are. Used by table
// animations, which draw a picture and wait a few frames.
void wait_next_retrace(TableProgram& table);
void set_border_colour(TableProgram& table, std::uint8_t colour);

void run_quit_prompt(TableProgram& table, std::uint16_t reason);
// The window was closed: the run ends as Y at the quit prompt ends it, scores handed back.
[[noreturn]] void end_for_closed_window(TableProgram& table);
[[noreturn]] void shut_down_table(TableProgram& table);
[[noreturn]] void save_screenshot_and_exit(TableProgram& table);
void fade_in_palette(TableProgram& table);
void fade_out_palette(TableProgram& table);

// The music driver, reached only while driver_present is 1 and its entry point resolves.
void driver_music(TableProgram& table, std::uint16_t operation);
std::uint8_t driver_effect_start(TableProgram& table, platform::FarPtr record);
void driver_effect_stop(TableProgram& table, std::uint8_t handle);
void driver_effect_pan(TableProgram& table, std::uint8_t handle, std::uint8_t pan);
void driver_poll(TableProgram& table);

}  // namespace engine::runtime
