/*
 * Builds the haunted table's runtime settings as one RuntimeConfig using designated initialisers:
 * the start prompt and the line it appears on, the timer counts, the timing-bar colours, where a
 * new ball is placed and how far the plunger may be drawn. The new ball's position and the
 * plunger's base row are read from NEW_BALL and PLUNGER_ORIGIN in names.h, so moving those names
 * moves these settings too.
 */
#include "tables/haunt/config.h"
#include "tables/haunt/names.h"

namespace tables::haunt {

engine::runtime::RuntimeConfig runtime_config() {
    using engine::runtime::DeveloperEntry;
    using engine::runtime::TimingBarColours;
    // C++ requires designated initialisers to follow RuntimeConfig's member order, so a reordered
    // or newly inserted field must keep that order here.
    return {
        .start_text = "PRESS SPACE TO BEGIN",
        .start_text_line = 160,
        .start_text_frame = 0,
        .developer_entry = DeveloperEntry::Own,
        .game_timer_count = 6300,
        .hold_timer_count = 0xFFFF,
        .frame_timer_count = 19440,
        .speaker_before_physics = false,
        .timer_reentry_guard = false,
        .timing_bar_colours = TimingBarColours{.timer_entry = 0x01,
                                               .timer_exit = 0x00,
                                               .before_restore = 0x10,
                                               .after_lamps = 0x20,
                                               .before_dots = 0x31,
                                               .after_dots = 0x41},
        .new_ball_x = NEW_BALL.x,
        .new_ball_y = NEW_BALL.y,
        .new_ball_vel_x = 0,
        .drain_sound_with_ball = false,
        .plunger_base_row = PLUNGER_ORIGIN.y,
        .plunger_launch_limit = 700,
        .lane_test_slot_count = 1,
        .drawn_slot_count = 5,
        .quit_prompt_line = 160,
        .timing_bars_key = true,
        .screenshot_masks_interrupts = true,
    };
}

}  // namespace tables::haunt
