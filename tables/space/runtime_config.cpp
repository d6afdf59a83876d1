/*
 * Builds the space table's runtime settings as one designated-initialiser value: the start prompt
 * and its line, the game, hold and frame timer counts, where a new ball appears and its x
 * velocity, the plunger's base row and launch limit, the slot counts and the quit prompt line.
 * Every timing-bar colour is NO_BAR, and the timing-bars key is off. The speaker runs before
 * physics, and the timer has no re-entry guard.
 */
#include "tables/space/config.h"

namespace tables::space {

// Returns a new value on each call. C++ requires designated initialisers to follow the struct's
// member order, so a new setting must go in its declared place; members left out keep their
// defaults.
engine::runtime::RuntimeConfig runtime_config() {
    using engine::runtime::DeveloperEntry;
    using engine::runtime::NO_BAR;
    using engine::runtime::TimingBarColours;
    return {
        .start_text = "PRESS SPACE TO BEGIN",
        .start_text_line = 160,
        .start_text_frame = 0,
        .developer_entry = DeveloperEntry::AsPathA,
        .game_timer_count = 6400,
        .hold_timer_count = 0xFFFE,
        .frame_timer_count = 19000,
        .speaker_before_physics = true,
        .timer_reentry_guard = false,
        .timing_bar_colours = TimingBarColours{.timer_entry = NO_BAR,
                                               .timer_exit = NO_BAR,
                                               .before_restore = NO_BAR,
                                               .after_lamps = NO_BAR,
                                               .before_dots = NO_BAR,
                                               .after_dots = NO_BAR},
        .new_ball_x = 297,
        .new_ball_y = 346,
        .new_ball_vel_x = 2,
        .drain_sound_with_ball = false,
        .plunger_base_row = 361,
        .plunger_launch_limit = 500,
        .lane_test_slot_count = 1,
        .drawn_slot_count = 5,
        .quit_prompt_line = 160,
        .timing_bars_key = false,
        .screenshot_masks_interrupts = true,
    };
}

}  // namespace tables::space
