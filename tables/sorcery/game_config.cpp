/*
 * Supplies the engine with this table's game settings: the record each player starts from, the
 * try-again and demo end-of-ball choices, the pauses before the next player and game over, the
 * whole-array lamp reload, the finish steps in the order they run, and the texts of the timed
 * modes, the first of them blank.
 */
#include "tables/sorcery/config.h"

namespace tables::sorcery {

engine::game::GameConfig game_config() {
    using F = engine::game::FinishStep;
    return {
        .initial_record = initial_player_record(),
        .try_again_rule = true,
        .demo_skips_end_of_ball = false,
        .opening_place = engine::game::OpeningPlace::AfterSlotLevels,
        .rest_frames_wait = true,
        .status_before_next_player = false,
        .pause_before_next_player = 0,
        .pause_before_game_over = 0,
        .lamp_reload_rule = engine::game::LampReloadRule::WholeArray,
        .colour_lamps_start = 51,
        .finish_steps = {F::Frame, F::DrawStatusLine, F::Frame, F::RenewBallStartScore},
        .scores_heading = "SCORE",
        .mode_texts = {"                        ", "CHARM, ANY HOLE-2 MIL",
                       "FIREBALL, ALL TARGETS-100K", "LIGHTNING, ALL TARGETS-180K",
                       "WARRIOR JACKPOT, COINS=MIL"},
        .demo_text_line = 170,
        .status_clears_message_area = true,
        .mode_timer_counts = true,
        .mode_frames_reset_after_text = false,
        .play_sound_masks_interrupts = false,
    };
}

}  // namespace tables::sorcery
