#pragma once
// Per-table constants of the table runtime.

#include <cstdint>
#include <string_view>

namespace engine::runtime {

enum class DeveloperEntry : std::uint8_t { Own, AsPathA };

struct RuntimeConfig {
    std::string_view start_text = "PRESS SPACE TO BEGIN";
    std::uint16_t start_text_line = 160;
    std::uint16_t start_text_frame = 0;  // 0: the message's frame counter is left alone
    DeveloperEntry developer_entry = DeveloperEntry::Own;

    std::uint16_t game_timer_count = 6300;
    std::uint16_t hold_timer_count = 0xFFFF;
    std::uint16_t frame_timer_count = 19440;
    bool speaker_before_physics = false;
    bool timer_reentry_guard = false;

    std::int16_t new_ball_x = 297;
    std::uint16_t new_ball_y = 346;
    std::int16_t new_ball_vel_x = 0;
    bool drain_sound_with_ball = false;
    std::uint16_t plunger_base_row = 364;
    std::uint16_t plunger_launch_limit = 700;
    std::uint8_t lane_test_slot_count = 1;  // slots 0..n-1 searched for a ball in the lane
    std::uint8_t drawn_slot_count = 5;      // slots 0..n-1 composed and drawn each frame

    std::uint16_t quit_prompt_line = 160;
    bool timing_bars_key = true;
}; 

}  // namespace engine::runtime
