/*
 * Gives every runtime entry point a body: most do nothing, run_table returns 0,
 * driver_effect_start returns 0xFF, and shut_down_table and save_screenshot_and_exit end the
 * program at once through dos_exit(0).
 */
#include "engine/runtime/runtime.h"

#include "engine/table_program.h"

namespace engine::runtime {

int run_table(TableProgram&) {
    return 0;
}
void handle_timer_tick(TableProgram&) {}
void handle_key_event(TableProgram&) {}
void step_frame(TableProgram&) {}
void set_border_colour(TableProgram&, std::uint8_t) {}
void run_quit_prompt(TableProgram&, std::uint16_t) {}
void shut_down_table(TableProgram& table) {
    table.pc.dos_exit(0);
}
void save_screenshot_and_exit(TableProgram& table) {
    table.pc.dos_exit(0);
}
void fade_in_palette(TableProgram&) {}
void fade_out_palette(TableProgram&) {}
void driver_music(TableProgram&, std::uint16_t) {}
// The handle 0xFF is never below 0x80, so shut_down_table's stop loop skips it.
std::uint8_t driver_effect_start(TableProgram&, platform::FarPtr) {
    return 0xFF;
}
void driver_effect_stop(TableProgram&, std::uint8_t) {}
void driver_effect_pan(TableProgram&, std::uint8_t, std::uint8_t) {}
void driver_poll(TableProgram&) {}

}  // namespace engine::runtime
