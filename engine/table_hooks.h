#pragma once
// The table's own routines, called by the engine at fixed places. A null entry means the engine's
// default at that place (for most table steps: nothing). Each table binds its routines with
// designated initialisers in tables/<name>/.

#include <array>
#include <cstdint>
#include <span>

#include "engine/game/end_of_ball_hooks.h"

namespace engine {

struct TableProgram;

// A trigger handler, entered by the dispatcher with the trigger colour.
using TriggerHandler = void (*)(TableProgram&, std::uint8_t colour);
// The trigger colours AAh..FFh, one handler each.
inline constexpr int FIRST_TRIGGER_COLOUR = 0xAA;
inline constexpr int TRIGGER_HANDLER_COUNT = 86;
using TriggerHandlerTable = std::array<TriggerHandler, TRIGGER_HANDLER_COUNT>;

// One row of a table's trigger handler table: a range of colours and the handler of each.
struct TriggerRow {
    std::uint8_t first;
    std::uint8_t last;
    TriggerHandler handler;
};

// True when the rows cover AAh..FFh exactly once, in ascending order; a table static_asserts it.
constexpr bool rows_cover_all_colours(std::span<const TriggerRow> rows) {
    int next = FIRST_TRIGGER_COLOUR;
    for (const TriggerRow& row : rows) {
        if (row.first != next || row.last < row.first) {
            return false;
        }
        next = row.last + 1;
    }
    return next == FIRST_TRIGGER_COLOUR + TRIGGER_HANDLER_COUNT;
}

// The 86-entry handler table the rows describe.
constexpr TriggerHandlerTable build_trigger_handlers(std::span<const TriggerRow> rows) {
    TriggerHandlerTable handlers{};
    for (const TriggerRow& row : rows) {
        for (int colour = row.first; colour <= row.last; ++colour) {
            handlers[colour - FIRST_TRIGGER_COLOUR] = row.handler;
        }
    }
    return handlers;
}

using TableStep = void (*)(TableProgram&);

// What the main loop does after the drain-countdown-3 step: go on with the shooter-lane branch
// (view keys, plunger), or leave it as for a ball that has left the lane.
enum class ShooterLaneBranch : std::uint8_t { Continue, End };

struct TableHooks {
    // --- Ball simulation ---
    // Called from the physics step (inside the timer interrupt) for a bumper-colour probe point
    // while the bumper cooldown is 0: the probed colour, its picture position and the slot. It
    // draws nothing itself: messages and the score go through runtime::defer_display.
    void (*handle_bumper_hit)(TableProgram&, std::uint8_t colour, std::int16_t x, std::uint16_t y,
                              int slot) = nullptr;
    TriggerHandlerTable trigger_handlers{};
    // A table's own dispatcher in place of the engine's level and tilt filter.
    TriggerHandler dispatch_trigger = nullptr;
    // A table's own flipper display in place of the engine's bitmap and palette modes.
    void (*show_flipper_frame)(TableProgram&, std::uint8_t frame) = nullptr;
    TableStep set_shooter_lane_gate = nullptr;
    TableStep set_outlane_gate = nullptr;

    // --- Start-up and the main loop's table steps ---
    TableStep init_variables = nullptr;       // the table's own variables to their stored values
    TableStep before_intro_scroll = nullptr;  // after the flippers are drawn at start-up
    TableStep intro_frame = nullptr;          // each intro frame, before intro_frames counts it
    TableStep before_first_pass = nullptr;    // after the start text
    TableStep pass_start = nullptr;           // start of each pass, after the deferred displays and
                                              // before the deferred sound
    TableStep after_sound = nullptr;          // between the deferred sound and the cooldowns
    TableStep after_cooldowns = nullptr;      // between the cooldowns and the mode timer
    TableStep after_mode_timer = nullptr;     // between the mode timer and the drain check
    void (*on_slot_drained)(TableProgram&, int slot) = nullptr;
    ShooterLaneBranch (*at_drain_countdown_3)(TableProgram&) = nullptr;
    TableStep on_plunger_release = nullptr;
    // Rotates the table's lane groups left by one and copies them into their lamps; the engine
    // calls it once per flipper-key press (null: the table has no lane groups).
    TableStep rotate_lanes = nullptr;
    TableStep flash_step = nullptr;  // replaces the engine's flash-lamp step

    // --- Game flow ---
    TableStep mode_expiry = nullptr;  // the running timed mode has run out
    game::EndOfBallHooks end_of_ball;
};

}  // namespace engine
