#pragma once
// Per-table constants of game flow, scoring and sound.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/game/state.h"

namespace engine::game {

// How the lamps of a freshly loaded record are turned back into requests.
enum class LampReloadRule : std::uint8_t {
    ImageAndColour,  // bytes 0..50: 5 -> 1, 6 -> 2; colour states: 1 -> FDh, 2 -> FEh
    WholeArray,      // every byte up to the FFh terminator: 5 -> 1, 6 -> 2
};

// Where the table's opening step of the end of ball runs against the clearing of the levels of
// ball slots 0 and 1.
enum class OpeningPlace : std::uint8_t { AfterSlotLevels, BeforeSlotLevels, InsteadOfSlotLevels };

// The finish of the end of ball as a list of steps, run in order up to End.
enum class FinishStep : std::uint8_t {
    End,
    Frame,  // one step_frame
    ClearMessageArea,
    DrawStatusLine,
    ClearBonusTotal,      // bonus_total := 0
    RenewBallStartScore,  // ball_start_score := score of the live record
    TableFinish,          // EndOfBallHooks::finish
};
inline constexpr std::size_t FINISH_STEPS_MAX = 8;
using FinishSteps = std::array<FinishStep, FINISH_STEPS_MAX>;

inline constexpr std::size_t MODE_TEXT_COUNT = 5;  // index 0 (no mode) unused

struct GameConfig {
    PlayerRecord initial_record;  // every player starts from it

    // End of ball.
    bool try_again_rule = true;
    bool demo_skips_end_of_ball = false;
    OpeningPlace opening_place = OpeningPlace::AfterSlotLevels;
    bool rest_frames_wait = true;
    bool status_before_next_player = true;
    std::uint16_t pause_before_next_player = 40;  // frames, a multiple of 8
    std::uint16_t pause_before_game_over = 40;    // frames, a multiple of 8
    LampReloadRule lamp_reload_rule = LampReloadRule::ImageAndColour;
    // Index in the LampArray of the first colour-lamp state: 51 after image lamps 1..50, or 52
    // where the image lamps have a terminator of their own before a separate colour list.
    std::uint8_t colour_lamps_start = 51;
    FinishSteps finish_steps{};

    // Game-over scores.
    std::string_view scores_heading = "SCORES";

    // Status line and timed modes.
    std::array<std::string_view, MODE_TEXT_COUNT> mode_texts{};
    std::uint16_t demo_text_line = 180;
    bool status_clears_message_area = false;
    bool mode_timer_counts = true;  // false: the countdown never runs past its first test
    // The table's show_message sets mode_frames to -40; the countdown puts it back to 0.
    bool mode_frames_reset_after_text = false;

    // Sound.
    bool play_sound_masks_interrupts = true;
};

}  // namespace engine::game
