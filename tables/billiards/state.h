#pragma once
// The billiards table's own state: the per-player record kept inside the PlayerRecord, the
// variables shared by all players for the whole run, and the thresholds of its rules.

#include <array>
#include <cstdint>
#include <type_traits>

#include "engine/table_program.h"
#include "tables/billiards/names.h"

namespace tables::billiards {

inline constexpr int BANK7_TARGETS = 7;
inline constexpr int BANK4_TARGETS = 4;
inline constexpr int BANK2_TARGETS = 2;
inline constexpr int TOP_LANES = 4;
inline constexpr int MAX_LANES = 3;
inline constexpr std::uint8_t LANE_UNLIT = 1;  // the lane states double as their lamp states
inline constexpr std::uint8_t LANE_LIT = 2;
inline constexpr std::uint16_t LADDER_BALLS = 7;  // ball n of the ladder pays 1000 x n
inline constexpr std::uint32_t LADDER_BALL_POINTS = 1000;
inline constexpr std::uint32_t BONUS_COUNT_MAX = 9;  // lamps 30..38
inline constexpr std::uint32_t BONUS_COUNT_POINTS = 1000;
inline constexpr std::uint16_t MULTIPLIER_MAX = 5;
inline constexpr std::uint32_t BUMPER_VALUE_START = 100;
inline constexpr std::uint32_t BUMPER_VALUE_STEP = 100;
inline constexpr std::uint32_t BUMPER_VALUE_MAX = 400;
// The award rotation arms one award every 600 passes; a full turn of six takes 3600.
inline constexpr std::uint16_t AWARD_ROTATION_STEP = 600;
inline constexpr std::uint16_t AWARD_ROTATION_TURN = 3600;
// The kickout hole: a ball arriving with L ladder balls lit is held for 32 x L + 49 frames; the
// first payment comes in the fifth held frame and each further one 32 frames later.
inline constexpr std::uint16_t KICKOUT_FRAMES_PER_BALL = 32;
inline constexpr std::uint16_t KICKOUT_HOLD_BASE = 50;
inline constexpr std::uint16_t KICKOUT_PAY_BASE = 45;
inline constexpr std::uint16_t KICKOUT_THROW_AT = 1;

// The table's part of each player's record; every player starts from the values below.
struct BilliardsTableState {
    std::uint16_t lit_ball_count = 0;  // 0..7: colour lamps 51..50 + count are lit
    std::uint8_t award_f_armed = 0;
    std::uint8_t award_e_armed = 0;
    std::uint8_t award_d_armed = 0;
    std::uint8_t award_c_armed = 0;
    std::array<std::uint8_t, BANK7_TARGETS> bank7_down{};  // hit since the last completion
    std::uint16_t bonus_multiplier = 1;                    // 1..5, never lowered in a game
    std::uint8_t award_a_armed = 0;
    std::uint8_t award_b_armed = 0;
    std::uint32_t bumper_value = BUMPER_VALUE_START;
    std::array<std::uint8_t, MAX_LANES> max_lane_state{LANE_UNLIT, LANE_UNLIT, LANE_UNLIT};
    std::array<std::uint8_t, TOP_LANES> top_lane_state{LANE_UNLIT, LANE_UNLIT, LANE_UNLIT,
                                                       LANE_UNLIT};
    std::array<std::uint8_t, BANK4_TARGETS> bank4_down{};
    // Element 0: the upper target (CCh) hit; element 1: the lower target (CBh) hit.
    std::array<std::uint8_t, BANK2_TARGETS> bank2_down{};
};
static_assert(std::is_trivially_copyable_v<BilliardsTableState>);

// The table's variables outside the player records, shared by all players for the whole run.
// (The outlane gate's state is the engine's `outlane_gate_open`.)
struct BilliardsVariables {
    // Main-loop passes since the last full turn of the award rotation, 0..3599 between passes.
    std::uint16_t award_rotation_timer = 0;
    // Frames left of the kickout hole's hold; 0 = no ball held.
    std::uint16_t kickout_timer = 0;
};
static_assert(std::is_trivially_copyable_v<BilliardsVariables>);

inline BilliardsTableState& table_state(engine::TableProgram& table) {
    return table.game.player_record.table_state_as<BilliardsTableState>();
}

inline BilliardsVariables& variables(engine::TableProgram& table) {
    return table.table_variables_as<BilliardsVariables>();
}

inline void set_lamp(engine::TableProgram& table, int lamp, std::uint8_t state) {
    table.game.player_record.lamps[lamp] = state;
}

}  // namespace tables::billiards
