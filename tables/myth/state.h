#pragma once
// The Greek-myth table's own state: the per-player record kept inside the PlayerRecord, the
// variables shared by all players for the whole game, and the thresholds the rules compare them
// with.

#include <array>
#include <cstdint>
#include <type_traits>

#include "engine/table_program.h"
#include "tables/myth/names.h"

namespace tables::myth {

// Timed modes (the engine's timed_mode).
enum TimedMode : std::uint16_t {
    MODE_NONE = 0,
    MODE_JACKPOT = 1,
    MODE_MINOTAUR = 2,
    MODE_CYCLOPS = 3,
    MODE_FURIES = 4,
};

// Quest stages: three ship ramps build and launch the ship and find the Minotaur's lair, then
// each slain monster advances the quest; the super jackpot returns it to the start.
inline constexpr std::uint16_t STAGE_START = 0;
inline constexpr std::uint16_t STAGE_LAST_SHIP_STEP = 2;  // ship ramps advance the stage to here+1
inline constexpr std::uint16_t STAGE_MINOTAUR = 3;
inline constexpr std::uint16_t STAGE_CYCLOPS = 4;
inline constexpr std::uint16_t STAGE_FURIES = 5;
inline constexpr std::uint16_t STAGE_SUPER_JACKPOT = 6;

// multiplier_progress bits: the five shots that advance the bonus multiplier.
inline constexpr std::uint8_t SHOT_SHIP_RAMP = 0x01;
inline constexpr std::uint8_t SHOT_PEGASUS_RAMP = 0x02;
inline constexpr std::uint8_t SHOT_LOCK_LANE = 0x04;
inline constexpr std::uint8_t SHOT_MINOTAUR_HOLE = 0x08;
inline constexpr std::uint8_t SHOT_SWORD_HOLE = 0x10;
inline constexpr std::uint8_t ALL_MULTIPLIER_SHOTS = 0x1F;
inline constexpr std::uint16_t MULTIPLIER_MAX = 5;

// ramps_made and balls_locked bits.
inline constexpr std::uint8_t SHIP_RAMP_MADE = 0x01;
inline constexpr std::uint8_t PEGASUS_RAMP_MADE = 0x02;
inline constexpr std::uint8_t BOTH_RAMPS_MADE = 0x03;
inline constexpr std::uint8_t BALL_1_LOCKED = 0x01;
inline constexpr std::uint8_t BALL_2_LOCKED = 0x02;
inline constexpr std::uint8_t BOTH_BALLS_LOCKED = 0x03;
inline constexpr std::uint16_t BANKS_FOR_LOCK_2 = 2;

// ramp_entered.
inline constexpr std::uint8_t SHIP_RAMP = 1;
inline constexpr std::uint8_t PEGASUS_RAMP = 2;

inline constexpr int SYMBOLS = 4;
inline constexpr std::uint8_t GOD_BONUS_SETS_PAID_MAX = 4;  // 10,000,000 a set, 40,000,000 at most
inline constexpr int DROP_TARGETS = 4;
inline constexpr std::uint16_t MODE_SECONDS_FIRST = 20;
inline constexpr std::uint16_t MODE_SECONDS_STEP = 10;
inline constexpr std::uint16_t MODE_SECONDS_RAISE_MAX = 89;  // raised only up to 99 seconds
inline constexpr std::uint8_t WHEEL_AWARDS = 20;

// Hold counters: the value a capture sets and the values at which a hole acts.
inline constexpr std::uint16_t MINOTAUR_HOLD_FRAMES = 50;
inline constexpr std::uint16_t MINOTAUR_DECISION_AT = 45;
inline constexpr std::uint16_t SYMBOL_HOLD_FRAMES = 30;
inline constexpr std::uint16_t SWORD_HOLD_FRAMES = 390;
inline constexpr std::uint16_t SWORD_SLAY_AT = 380;
inline constexpr std::uint16_t SWORD_AFTER_SLAYING = 29;
inline constexpr std::uint16_t WHEEL_AWARD_AT = 152;
inline constexpr std::uint16_t SWORD_AFTER_AWARD = 80;
inline constexpr std::size_t WHEEL_STEP_TIMES_COUNT = 25;

// Cooldowns, in frames.
inline constexpr std::uint8_t COOLDOWN_HELD = 1;
inline constexpr std::uint8_t COOLDOWN_SHORT = 1;
inline constexpr std::uint8_t COOLDOWN_LOCK_LANE = 2;
inline constexpr std::uint8_t COOLDOWN_RAMP_MARKER = 5;
inline constexpr std::uint8_t COOLDOWN_RAMP_MADE = 10;
inline constexpr std::uint8_t COOLDOWN_RULE = 15;

// The table's part of each player's record; every player starts from the values below.
struct MythTableState {
    std::uint8_t kickback_armed_left = 1;
    std::uint8_t kickback_armed_right = 1;
    std::uint8_t lite_symbol_left = 0;
    std::uint8_t lite_symbol_right = 0;
    std::uint16_t quest_stage = STAGE_START;
    std::uint32_t minotaur_hole_value = 400'000;  // raised by 100,000 before each payment
    std::uint8_t symbols_lit = 0;                 // 0..4 in the current set
    std::array<std::uint8_t, DROP_TARGETS> drop_target_down{};  // targets F9h..FCh
    std::uint16_t bank_completions = 0;                         // never reset
    std::uint16_t bonus_multiplier = 1;                         // 1..5
    std::uint16_t lock1_lit = 0;
    std::uint8_t symbol_lit = 0;  // a lit god symbol waits in the symbol hole
    std::uint8_t multiplier_progress = 0;
    std::uint16_t next_mode_seconds = MODE_SECONDS_FIRST;
    std::uint8_t lock2_lit = 0;
    std::uint8_t balls_locked = 0;
    std::uint8_t god_bonus_count = 0;
    std::uint8_t ramps_made = 0;  // never reset
};
static_assert(std::is_trivially_copyable_v<MythTableState>);

// The table's variables outside the player records, shared by all players for the whole game.
struct MythVariables {
    std::uint8_t jackpot_lit = 0;  // cleared at every end of ball
    std::uint8_t ramp_entered = 0;
    std::uint8_t lock_lane_passed = 0;
    // Frames left of a ball held in each hole; 0 = none. Never reset outside the handlers, so a
    // ball that leaves early (a tilt) leaves its count for the next ball in that hole.
    std::uint16_t minotaur_hole_hold = 0;
    std::uint16_t sword_hole_hold = 0;
    std::uint16_t symbol_hole_hold = 0;
    // 1 from the Minotaur hole's lock decision to its eject, or to the end of the ball when a tilt
    // lets the ball roll out first: only that ball goes to the shooter lane.
    std::uint8_t minotaur_locked_this_visit = 0;
    std::uint16_t wheel_step = 0;
    std::uint8_t wheel_award = 0;
    std::uint8_t wheel_random = 0;  // 0..19, counted once per main-loop frame
    std::uint16_t bonus_sword_holes = 0;
    std::uint16_t bonus_minotaur_holes = 0;
    std::uint16_t bonus_pegasus_ramps = 0;
    std::uint16_t bonus_ship_ramps = 0;
    std::uint16_t bonus_symbol_holes = 0;
};
static_assert(std::is_trivially_copyable_v<MythVariables>);

inline MythTableState& table_state(engine::TableProgram& table) {
    return table.game.player_record.table_state_as<MythTableState>();
}

inline MythVariables& variables(engine::TableProgram& table) {
    return table.table_variables_as<MythVariables>();
}

inline void set_lamp(engine::TableProgram& table, int lamp, std::uint8_t state) {
    table.game.player_record.lamps[static_cast<std::size_t>(lamp)] = state;
}

}  // namespace tables::myth
