#include "tables/space/config.h"

namespace tables::space {

engine::game::GameConfig game_config() {
    using F = engine::game::FinishStep;
    // Its show_message sets mode_frames to -40; the countdown puts it back after each text.
    return {
        .initial_record = initial_player_record(),
        .try_again_rule = true,
        .demo_skips_end_of_ball = true,
        .opening_place = engine::game::OpeningPlace::AfterSlotLevels,
        .rest_frames_wait = false,
        .status_before_next_player = true,
        .pause_before_next_player = 0,
        .pause_before_game_over = 0,
        .lamp_reload_rule = engine::game::LampReloadRule::WholeArray,
        .colour_lamps_start = 51,
        .finish_steps = {F::Frame, F::ClearMessageArea, F::Frame, F::DrawStatusLine, F::Frame,
                         F::TableFinish, F::RenewBallStartScore},
        .scores_heading = "SCORES",
        // Mode 0 shows the asteroid text: a mode can count with timed_mode 0 after a pause while
        // tilted.
        .mode_texts = {"SHOOT ASTEROIDS FOR 5 MIL", "SHOOT ASTEROIDS FOR 5 MIL",
                       "HIT ROCKET RAMP TO ADVANCE"},
        .demo_text_line = 180,
        .status_clears_message_area = false,
        .mode_timer_counts = true,
        .mode_frames_reset_after_text = true,
        .play_sound_masks_interrupts = true,
    };
}

}  // namespace tables::space
