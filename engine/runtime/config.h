#pragma once
// Per-table constants of the table runtime.

#include <cstdint>
#include <string_view>

namespace engine::runtime {

// How a developer block ("s", "w" at PSP 84h, 85h) is read: with its own settings, or as a
// normal launch without the marker.
enum class DeveloperEntry : std::uint8_t { Own, AsPathA };

// A timing-bar colour written to the screen border at a fixed place; NO_BAR writes nothing.
inline constexpr std::uint16_t NO_BAR = 0xFFFF;

struct TimingBarColours {
    std::uint16_t timer_entry = 0x01;
    std::uint16_t simple_before_wait = NO_BAR;
    std::uint16_t simple_after_wait = NO_BAR;
    std::uint16_t timer_exit = 0x00;
    bool exit_bar_on_bios_path = false;  // also set timer_exit when chaining to the BIOS
    std::uint16_t before_restore = 0x10;
    std::uint16_t after_lamps = 0x20;
    std::uint16_t before_ball_background = NO_BAR;  // per drawn ball
    std::uint16_t before_ball_draw = NO_BAR;        // per drawn ball
    std::uint16_t before_dots = 0x31;
    std::uint16_t after_dots = 0x41;
    std::uint16_t after_dots_second = NO_BAR;
    std::uint16_t frame_sync = NO_BAR;
};

struct RuntimeConfig {
    std::string_view start_text = "PRESS SPACE TO BEGIN";
    std::uint16_t start_text_line = 160;
    std::uint16_t start_text_frame = 0;  // 0: the message's frame counter is left alone
    DeveloperEntry developer_entry = DeveloperEntry::Own;

    // Programmable-interval-timer counts at 1,193,182 Hz.
    std::uint16_t game_timer_count = 6300;
    std::uint16_t hold_timer_count = 0xFFFF;
    std::uint16_t frame_timer_count = 19440;
    bool speaker_before_physics = false;
    bool timer_reentry_guard = false;
    TimingBarColours timing_bar_colours;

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
    bool screenshot_masks_interrupts = true;
};

}  // namespace engine::runtime
