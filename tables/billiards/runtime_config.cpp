/*
 * Builds the billiards table's runtime settings as one aggregate value: prompts, timer counts,
 * timing-bar colours, the new ball's start, plunger limits and slot counts.
 */
#include "tables/billiards/config.h"
#include "tables/billiards/names.h"

namespace tables::billiards {

// Builds a fresh value on each call; the new ball's spot and the plunger's base row come from
// NEW_BALL and PLUNGER_ORIGIN, so they move with those names.
engine::runtime::RuntimeConfig runtime_config() {
    using engine::runtime::DeveloperEntry;
    using engine::runtime::TimingBarColours;
    // Designated initializers must keep the order in which RuntimeConfig declares its fields, and
    // any field left out keeps its default member value.
    return {
        .start_text = "PRESS SPACE TO BEGIN",
        .start_text_line = 160,
        .start_text_frame = 0,
        .developer_entry = DeveloperEntry::Own,
        .game_timer_count = 6300,
        .hold_timer_count = 0xFFFE,
        .frame_timer_count = 19440,
        .speaker_before_physics = true,
        .timer_reentry_guard = false,
        .timing_bar_colours = TimingBarColours{.timer_entry = 0x01,
                                               .timer_exit = 0x00,
                                               .before_restore = 0x10,
                                               .after_lamps = 0x41,
                                               .before_dots = 0x31,
                                               .after_dots = 0x20,
                                               .after_dots_second = 0x60,
                                               .frame_sync = 0x10},
        .new_ball_x = NEW_BALL.x,
        .new_ball_y = NEW_BALL.y,
        .new_ball_vel_x = 2,
        .drain_sound_with_ball = true,
        .plunger_base_row = PLUNGER_ORIGIN.y,
        .plunger_launch_limit = 700,
        .lane_test_slot_count = 3,
        .drawn_slot_count = 5,
        .quit_prompt_line = 160,
        .timing_bars_key = true,
        .screenshot_masks_interrupts = true,
    };
}

}  // namespace tables::billiards
