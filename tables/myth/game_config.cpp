/*
 * Builds the engine's game settings for the Greek-myth table as one GameConfig value. The value
 * holds the starting player record, the end-of-ball finish steps, the timed-mode texts, the demo
 * text line and the lamp reload rule.
 */
#include "tables/myth/config.h"

namespace tables::myth {

// A new value is built on each call. Only initial_record comes from another function; every other
// field is a constant. C++ requires designated initializers to follow GameConfig's declaration
// order, so any added field must go in that order.
engine::game::GameConfig game_config() {
    using F = engine::game::FinishStep;
    // Image lamps 1-50 end with FFh at 51; the colour-lamp list follows from 52.
    return {
        .initial_record = initial_player_record(),
        .try_again_rule = true,
        .demo_skips_end_of_ball = false,
        .opening_place = engine::game::OpeningPlace::BeforeSlotLevels,
        .rest_frames_wait = true,
        .status_before_next_player = true,
        .pause_before_next_player = 0,
        .pause_before_game_over = 0,
        .lamp_reload_rule = engine::game::LampReloadRule::ImageAndColour,
        .colour_lamps_start = 52,
        .finish_steps = {F::Frame, F::ClearMessageArea, F::DrawStatusLine, F::Frame,
                         F::ClearBonusTotal, F::RenewBallStartScore, F::TableFinish},
        .scores_heading = "SCORES",
        .mode_texts = {"", "SHOOT PEGASUS FOR JACKPOT", "SLAY MINOTAUR WITH SWORD",
                       "KILL CYCLOPS WITH SWORD", "SLAY FURIES WITH SWORD"},
        .demo_text_line = 180,
        .status_clears_message_area = false,
        .mode_timer_counts = true,
        .mode_frames_reset_after_text = false,
        .play_sound_masks_interrupts = true,
    };
}

}  // namespace tables::myth
