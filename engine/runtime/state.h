#pragma once
// State of the table runtime: the launch variables, the records the interrupt handlers share
// with the main loop, and the loop's own variables. Initial values are the stored values.

#include <array>
#include <cstdint>

#include "platform/pc.h"

namespace engine {
struct TableProgram;
}

namespace engine::runtime {

// Written only by the keyboard interrupt handler (and the demo autopilot's two flipper flags).
struct KeyState {
    std::uint8_t left_flipper_key = 0;
    std::uint8_t right_flipper_key = 0;
    std::uint8_t nudge_from_left_key = 0;
    std::uint8_t nudge_from_right_key = 0;
    std::uint8_t steer_left_key = 0;
    std::uint8_t steer_right_key = 0;
    std::uint8_t steer_up_key = 0;
    std::uint8_t steer_down_key = 0;
    std::uint8_t space_key = 0;
    std::uint8_t last_scan_code = 0x8C;
};

// Shared by the timer interrupt handler and the frame waiters.
struct FrameSync {
    std::uint8_t frame_flag = 0;
    std::uint8_t simple_timing = 0;
    std::uint8_t ticks_left = 0;
    std::uint8_t chain_divider = 0;
    platform::InterruptHandler old_timer_vector;
};

struct TiltState {
    std::uint8_t nudge_timer = 0;
    std::uint8_t tilt_meter = 0;
    std::uint8_t tilted = 0;
};

// What the launch block decided.
struct LaunchVariables {
    std::uint8_t player_count = 1;
    std::uint8_t demo_mode = 0;
    std::uint8_t sound_fx_on = 0;
    std::uint8_t music_on = 0;
    std::uint8_t no_timer = 0;
    std::uint8_t palette_flippers = 0;
    platform::FarPtr driver_entry;
    platform::FarPtr launcher_block;
    std::uint8_t driver_present = 0;
    std::uint8_t start_video_mode = 0;
    std::uint16_t intro_frames = 0;
};

// The main loop's variables (and those of the option keys, the autopilot and the panel slide).
struct LoopVariables {
    std::uint16_t view_line = 178;
    std::uint16_t manual_view_line = 0;
    std::uint16_t tracking_speed = 2;
    std::uint16_t view_bottom = 298;
    std::uint8_t drain_countdown = 0;
    std::uint16_t plunger_pull = 0;
    std::uint8_t flash_lamp = 0;
    std::uint8_t flash_frames = 0;
    std::uint8_t steer_lock = 1;
    std::uint8_t lane_key_latch = 0;
    std::uint8_t pulse_divider = 0;
    // Video address of the work page drawn in the last pass and of its view's first byte.
    std::uint16_t drawn_page_base = 0;
    std::uint16_t view_segment = 0;

    std::uint8_t key_guard = 20;
    std::uint8_t panel_shown = 1;
    std::uint8_t panel_slide = 0;
    std::uint16_t split_line = 0;
    std::uint8_t demo_flipper_hold = 0;
    std::array<std::uint16_t, 3> demo_stuck_x{};
    std::array<std::uint16_t, 3> demo_stuck_y{};
    std::uint8_t demo_stuck_frames = 0;
};

// Display routines (message, number dots, score) that table code running inside the physics
// step asked for; the main loop runs them at the start of its next pass, so the message dots and
// the panel are never rebuilt while a pass is drawing them. A routine already waiting is not
// added again but moves to the end, so the routines run in the order of their latest requests.
// When every place is taken a further request is dropped: no table defers more distinct
// routines than there are places.
inline constexpr int DEFERRED_DISPLAYS_MAX = 8;
struct DeferredDisplays {
    std::uint8_t count = 0;
    std::array<void (*)(TableProgram&), DEFERRED_DISPLAYS_MAX> routines{};
};

struct RuntimeState {
    KeyState keys;
    FrameSync frame_sync;
    TiltState tilt;
    LaunchVariables launch;
    LoopVariables loop;
    DeferredDisplays deferred_displays;
    std::uint8_t timing_bars = 0;
    std::uint8_t timer_guard = 0;  // set while the timer handler runs, where the table guards it
    platform::InterruptHandler old_keyboard_vector;
    // 768 bytes of 6-bit components last written by a fade.
    std::array<std::uint8_t, 768> dac_copy{};
    // The lamp states shown during the intro scroll (a LampArray the lamp engine settles).
    std::array<std::uint8_t, 128> attract_lamps{};
    // Physics steps run since start-up, by the timer handler or the main loop (for traces).
    std::uint32_t physics_steps = 0;
};

}  // namespace engine::runtime
