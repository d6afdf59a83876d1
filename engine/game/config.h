#pragma once
// Per-table constants of game flow, scoring and sound.

#include <cstdint>

#include "engine/game/state.h"

namespace engine::game {

enum class LampReloadRule : std::uint8_t { ImageAndColour, WholeArray };

struct GameConfig {
    PlayerRecord initial_record;  // every player starts from it
    bool try_again_rule = true;
    bool demo_skips_end_of_ball = false;
    bool rest_frames_wait = true;
    bool status_before_next_player = true;
    std::uint16_t pause_before_next_player = 40;  // frames
    std::uint16_t pause_before_game_over = 40;    // frames
    LampReloadRule lamp_reload_rule = LampReloadRule::ImageAndColour;
};

}  // namespace engine::game
