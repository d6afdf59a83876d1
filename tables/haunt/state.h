#pragma once
// The haunted table's own state: the per-player record kept inside the PlayerRecord, and the
// variables shared by all players for the whole game. Its colours and lamps are in names.h.

#include <array>
#include <cstdint>
#include <type_traits>

#include "engine/table_program.h"
#include "tables/haunt/names.h"

namespace tables::haunt {

// What a ghost lane pays when its award is armed.
enum LeftAward : std::uint8_t {
    LEFT_AWARD_NONE = 0,
    LEFT_AWARD_ADD_TO_JACKPOT = 1,
    LEFT_AWARD_SLIME = 2,
    LEFT_AWARD_GHOST_MILLIONS = 3,
};
enum RightAward : std::uint8_t {
    RIGHT_AWARD_NONE = 0,
    RIGHT_AWARD_JACKPOT = 1,
    RIGHT_AWARD_RIGHT_GHOST = 2,
};

inline constexpr std::uint8_t AXES_FOR_EXTRA_BALL = 8;
inline constexpr std::uint8_t AXE_COUNT_SPIDER_READY = 10;
inline constexpr std::uint8_t WISPS_FOR_RIGHT_GHOST = 5;
inline constexpr std::uint8_t WISP_COUNT_POISON_READY = 5;
inline constexpr std::uint8_t WISP_COUNT_VEXOR_READY = 6;
inline constexpr std::uint16_t TEN_MIL_ANY_RAMP = 1;
inline constexpr std::uint16_t TEN_MIL_VEXOR = 2;
inline constexpr std::uint16_t TEN_MIL_SLIME = 4;
inline constexpr std::uint16_t TEN_MIL_ALL = 7;  // all three light the jackpot
inline constexpr int BANK_TARGETS = 5;
inline constexpr int GHOST_LETTERS = 5;
inline constexpr int TOP_LANES = 4;
inline constexpr std::uint8_t TOP_LANE_NOT_ROLLED = 2;
inline constexpr std::uint8_t TOP_LANE_ROLLED = 1;

// The table's part of each player's record; every player starts from the values below.
struct HauntTableState {
    std::uint8_t left_award_kind = LEFT_AWARD_NONE;
    std::uint8_t right_award_kind = RIGHT_AWARD_NONE;
    std::uint8_t axe_count = 0;  // 0..7 towards an extra ball; 10 = spider ready
    std::uint8_t ramp_10mil_lit = 0;
    std::uint8_t spider_lit = 0;
    std::uint8_t wisp_count = 0;  // 0..4; 5 = poison ready; 6 = target-bank 10,000,000 ready
    std::uint16_t f7_armed = 0;
    std::uint16_t f8_armed = 0;
    std::uint8_t combo_toggle = 0;
    std::array<std::uint8_t, BANK_TARGETS> bank5_down{};
    std::uint16_t ten_mil_bits = 0;  // TEN_MIL_ANY_RAMP | TEN_MIL_VEXOR | TEN_MIL_SLIME
    std::uint32_t jackpot_value = 40'000'000;
    std::uint8_t left_f9_count = 0;  // 0 not armed, 1..2 hits counted
    std::uint8_t right_f9_armed = 0;
    std::uint8_t lane_toggle = 0;
    std::uint32_t bumper_value = 1000;
    std::array<std::uint8_t, 3> ramp_made{};  // axe, bumper, wisp ramp since the last combo
    std::uint8_t vexor_10mil_lit = 0;
    std::uint8_t ghost_count = 0;  // completed G H O S T words
    std::uint8_t right_lane_gives_letter = 0;
    std::uint8_t left_lane_gives_letter = 0;
    std::uint8_t next_letter = 0;  // 0..4
    std::uint8_t right_award_armed = 0;
    std::uint8_t left_award_armed = 0;
};
static_assert(std::is_trivially_copyable_v<HauntTableState>);

// The table's variables outside the player records, shared by all players for the whole game.
struct HauntVariables {
    std::uint16_t ghost_millions_count = 0;  // never reset during a game
    std::array<std::uint8_t, TOP_LANES> top_lane_state{TOP_LANE_NOT_ROLLED, TOP_LANE_NOT_ROLLED,
                                                       TOP_LANE_NOT_ROLLED, TOP_LANE_NOT_ROLLED};
    std::uint8_t glow_level = 5;  // backdrop level 0..8
    std::uint8_t glow_step = 1;   // 1 falling, 3 rising: the level changes by glow_step - 2
};
static_assert(std::is_trivially_copyable_v<HauntVariables>);

inline HauntTableState& table_state(engine::TableProgram& table) {
    return table.game.player_record.table_state_as<HauntTableState>();
}

inline HauntVariables& variables(engine::TableProgram& table) {
    return table.table_variables_as<HauntVariables>();
}

inline void set_lamp(engine::TableProgram& table, int lamp, std::uint8_t state) {
    table.game.player_record.lamps[lamp] = state;
}

}  // namespace tables::haunt
