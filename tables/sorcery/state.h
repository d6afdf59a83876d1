#pragma once
// The sorcery table's own state: the per-player record kept inside the PlayerRecord, the
// variables shared by all players for the whole game, and the thresholds of its ladders.

#include <array>
#include <cstdint>
#include <type_traits>

#include "engine/table_program.h"
#include "tables/sorcery/names.h"

namespace tables::sorcery {

inline constexpr int MULTIPLIER_TARGETS = 7;
inline constexpr int COINS = 6;
inline constexpr std::uint16_t DRAGON_GOLD_STEPS = 7;  // the seventh hit restarts the ladder
inline constexpr std::uint8_t BONUS_MULTIPLIER_MAX = 5;
inline constexpr std::uint16_t CRYSTAL_BALL_LEVEL_FIRST = 2;
inline constexpr std::uint16_t CRYSTAL_BALL_LEVEL_LAST = 9;
inline constexpr std::uint16_t JACKPOT_LEVEL_MAX = 2;
inline constexpr std::uint16_t SPELLBOOK_VISITS_MAX = 6;
inline constexpr std::uint16_t PAID_HOLE_ROUNDS = 5;  // rounds 1..5 have lamps and pay
inline constexpr std::uint8_t BUMPER_WINDOW_FRAMES = 40;
inline constexpr std::uint8_t BONEPILE_RAMP_COUNT_SHOWN_MAX = 8;
inline constexpr std::uint8_t BONEPILE_BUMPER_FACTOR = 5;

// The table's part of each player's record; every player starts from the values below.
struct SorceryTableState {
    std::uint8_t crystal_ball_lit = 0;
    std::uint8_t extra_ball_lit = 0;
    std::array<std::uint8_t, MULTIPLIER_TARGETS> multiplier_target_down{};
    std::uint16_t three_hole_rounds = 0;
    std::uint8_t bonus_multiplier = 1;
    std::uint8_t right_kicker_armed = 0;
    std::uint8_t left_kicker_armed = 0;
    std::uint16_t dragon_gold_step = 0;  // 0..6
    std::uint16_t crystal_ball_level = CRYSTAL_BALL_LEVEL_FIRST;
    std::uint16_t jackpot_level = 0;  // 0..2: 10, 20, 30 million
    std::uint8_t jackpot_lit = 0;
    std::uint8_t ball_locked = 0;
    std::uint16_t spellbook_visits = 0;
};
static_assert(std::is_trivially_copyable_v<SorceryTableState>);

// Sling flash values: the frames of toggling left, the side that is flashing.
inline constexpr std::uint8_t SLING_FLASH_LEFT = 2;
inline constexpr std::uint8_t SLING_FLASH_RIGHT = 4;

// The table's variables outside the player records, shared by all players for the whole game.
struct SorceryVariables {
    std::array<std::uint8_t, HOLE_COUNT> holes_visited{};
    std::uint8_t ramp_count = 0;     // wraps from 255 to 0
    std::uint8_t bumper_window = 0;  // frames left in which the bone pile pays five times
    std::uint8_t sling_flash = 0;    // 2 left, 4 right, counted down by the sling-flash step
    std::uint16_t dragon_gold_count = 0;
    std::uint16_t bonepile_count = 0;
    std::uint16_t crystal_ball_count = 0;
    std::uint8_t left_flash_lit = 1;
    std::uint8_t right_flash_lit = 1;
    std::uint8_t background_flash_lit = 1;
};
static_assert(std::is_trivially_copyable_v<SorceryVariables>);

inline SorceryTableState& table_state(engine::TableProgram& table) {
    return table.game.player_record.table_state_as<SorceryTableState>();
}

inline SorceryVariables& variables(engine::TableProgram& table) {
    return table.table_variables_as<SorceryVariables>();
}

inline void set_lamp(engine::TableProgram& table, int lamp, std::uint8_t state) {
    table.game.player_record.lamps[lamp] = state;
}

}  // namespace tables::sorcery
