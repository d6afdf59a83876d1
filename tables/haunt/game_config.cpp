/*
 * Builds the haunted table's GameConfig in one designated-initialiser return, setting its
 * try-again rule, its 40-frame pauses before the next player and before game over, how lamps
 * reload, and the ordered finish steps.
 */
#include "tables/haunt/config.h"
#include "tables/haunt/names.h"

namespace tables::haunt {

engine::game::GameConfig game_config() {
    using F = engine::game::FinishStep;
    // Any member not named here keeps GameConfig's own default. finish_steps is an ordered list,
    // so reordering it changes the order of that finishing work.
    return {
        .initial_record = initial_player_record(),
        .try_again_rule = true,
        .demo_skips_end_of_ball = false,
        .opening_place = engine::game::OpeningPlace::AfterSlotLevels,
        .rest_frames_wait = true,
        .status_before_next_player = true,
        .pause_before_next_player = 40,
        .pause_before_game_over = 40,
        .lamp_reload_rule = engine::game::LampReloadRule::ImageAndColour,
        .colour_lamps_start = FIRST_COLOUR_LAMP,
        .finish_steps = {F::Frame, F::ClearMessageArea, F::DrawStatusLine, F::Frame,
                         F::ClearBonusTotal, F::RenewBallStartScore},
        .scores_heading = "SCORES",
        .demo_text_line = 180,
        .status_clears_message_area = false,
        .mode_timer_counts = false,
        .mode_frames_reset_after_text = false,
        .play_sound_masks_interrupts = true,
    };
}

}  // namespace tables::haunt
