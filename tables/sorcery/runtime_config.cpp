/*
 * Supplies the sorcery table's runtime settings as one RuntimeConfig: the start prompt and its
 * place, the timer counts, the colours of the timing bars at each point of a frame, where a new
 * ball appears and how fast it moves, the plunger limits, the slot counts and the quit prompt's
 * line.
 */
#include "tables/sorcery/config.h"

namespace tables::sorcery {

engine::runtime::RuntimeConfig runtime_config() {
    using engine::runtime::DeveloperEntry;
    using engine::runtime::TimingBarColours;
    // Designated initializers have to follow the order in which RuntimeConfig declares its
    // members, so a new setting goes in at its declared place. Any member not named here keeps its
    // default member initializer, or is value-initialized if it has none.
    return {
        .start_text = "PRESS SPACE BAR TO START",
        .start_text_line = 185,
        .start_text_frame = 0,
        .developer_entry = DeveloperEntry::AsPathA,
        .game_timer_count = 6300,
        .hold_timer_count = 0xFFFF,
        .frame_timer_count = 19440,
        .speaker_before_physics = true,
        .timer_reentry_guard = true,
        .timing_bar_colours = TimingBarColours{.timer_entry = 0x01,
                                               .simple_before_wait = 0x10,
                                               .simple_after_wait = 0x20,
                                               .timer_exit = 0x00,
                                               .exit_bar_on_bios_path = true,
                                               .before_restore = 0x50,
                                               .after_lamps = 0x60,
                                               .before_ball_background = 0x60,
                                               .before_ball_draw = 0xA6,
                                               .before_dots = 0x26,
                                               .after_dots = 0x40},
        .new_ball_x = 297,
        .new_ball_y = 346,
        .new_ball_vel_x = 2,
        .drain_sound_with_ball = true,
        .plunger_base_row = 361,
        .plunger_launch_limit = 700,
        .lane_test_slot_count = 1,
        .drawn_slot_count = 3,
        .quit_prompt_line = 160,
        .timing_bars_key = true,
        .screenshot_masks_interrupts = false,
    };
}

}  // namespace tables::sorcery
