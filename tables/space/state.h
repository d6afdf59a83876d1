#pragma once
// The space table's own state: the per-player record kept inside the PlayerRecord, and the
// counters and colour-animation variables shared by all players for the whole run.

#include <array>
#include <cstdint>
#include <type_traits>

#include "engine/table_program.h"
#include "tables/space/names.h"

namespace tables::space {

// Timed modes (the engine's timed_mode).
inline constexpr std::uint16_t MODE_ASTEROIDS = 1;
inline constexpr std::uint16_t MODE_ROCKET = 2;
inline constexpr std::uint16_t ASTEROIDS_SECONDS = 15;
inline constexpr std::uint16_t ROCKET_SECONDS = 10;
// The first second of a rocket window: 100 frames from level 0, 70 from levels 1 and 2.
inline constexpr std::int16_t ROCKET_FIRST_FRAMES_LEVEL_0 = -40;
inline constexpr std::int16_t ROCKET_FIRST_FRAMES = -10;

// The rocket ladder.
inline constexpr std::uint8_t ROCKET_FIVE_MILLION = 0;
inline constexpr std::uint8_t ROCKET_SECOND_BALL = 1;
inline constexpr std::uint8_t ROCKET_SHUTTLE = 2;
inline constexpr std::uint8_t ROCKET_JACKPOT = 3;

// The space station.
inline constexpr std::uint8_t STATION_CLOSED = 0;
inline constexpr std::uint8_t STATION_OPEN = 1;
inline constexpr std::uint8_t STATION_MAX_JACKPOT_ARMED = 2;
inline constexpr std::uint16_t VISIT_EXTRA_BALL = 5;
inline constexpr std::uint16_t VISIT_WARP_BONUS = 13;

inline constexpr int BANK_TARGETS = 4;
inline constexpr std::uint16_t BONUS_MULTIPLIER_MAX = 5;
inline constexpr std::uint16_t RAMP_PASSES_MAX = 2;
inline constexpr std::uint32_t JACKPOT_START = 50'000'000;
inline constexpr std::uint32_t JACKPOT_MAX = 100'000'000;
inline constexpr std::uint32_t JACKPOT_STEP = 1'000'000;
inline constexpr std::uint32_t SATELLITE_BONUS_START = 5'000'000;
inline constexpr std::uint32_t SATELLITE_BONUS_STEP = 100'000;

// Timers, in frames.
inline constexpr std::uint16_t LOOP_FRAMES = 500;
inline constexpr std::uint16_t SKILL_SHOT_FRAMES = 250;
inline constexpr std::uint16_t GUARD_AFTER_AWARD = 150;
inline constexpr std::uint16_t GUARD_DURING_ROCKET = 100;
inline constexpr std::uint16_t GUARD_AFTER_ASTEROIDS = 350;

// The running light's brightest base level, raised by worm holes.
inline constexpr std::uint8_t CYCLE_MAX_START = 2;
inline constexpr std::uint8_t CYCLE_MAX_LIMIT = 50;
// A pulse level of 100 means the pulse is off; a first right-ramp pass starts pulse B at 5.
inline constexpr std::uint8_t PULSE_OFF = 100;
inline constexpr std::uint8_t PULSE_B_START = 5;
inline constexpr std::uint8_t PULSE_TOP = 12;

// The table's part of each player's record; every player starts from the values below.
struct SpaceTableState {
    std::uint16_t right_ramp_passes = 0;  // banked for the satellite lane, 0..2
    std::uint8_t rocket_level = ROCKET_FIVE_MILLION;
    std::uint8_t fleet_bonus_lit = 0;
    std::uint8_t station_state = STATION_CLOSED;
    std::uint8_t right_warp_armed = 0;
    std::uint8_t left_warp_armed = 0;
    std::uint8_t left_target_armed = 1;
    std::uint8_t right_target_armed = 1;
    std::uint8_t cannon_on = 0;  // never cleared once the satellite lane sets it
    std::array<std::uint8_t, BANK_TARGETS> bank_target_down{};
    std::uint16_t bank_completions = 0;
    std::uint16_t bonus_multiplier = 1;
    std::uint32_t jackpot_value = JACKPOT_START;
    std::uint32_t satellite_bonus = SATELLITE_BONUS_START;
};
static_assert(std::is_trivially_copyable_v<SpaceTableState>);

// Counters kept outside the player records: the three timers, the game's station visits and
// the per-ball counts paid by the end-of-ball bonus.
struct SpaceTableCounters {
    std::uint16_t loop_timer = 0;
    std::uint16_t skill_shot_timer = 0;
    std::uint16_t ramp_award_guard = 0;
    std::uint16_t station_visits = 0;  // all players, never reset
    std::uint16_t launch_count = 0;
    std::uint16_t satellite_lane_count = 0;
    std::uint16_t asteroid_count = 0;
    std::uint16_t worm_count = 0;
    std::uint16_t fleet_count = 0;
};

// The table's variables outside the player records, for the whole run.
struct SpaceVariables {
    SpaceTableCounters counters;
    // One lamp flash at a time: 1..3 a satellite lamp, 37/38 a slingshot lamp, 16..20 the
    // cannon lamp's countdown.
    std::uint8_t flash_lamp = 0;
    std::uint8_t colour_frame_toggle = 1;  // 1 and 2 alternately; the colours change at 2
    std::uint8_t pulse_a = 1;              // red level of colour 28h
    std::int8_t pulse_a_step = 1;
    std::uint8_t pulse_b = PULSE_OFF;  // red level of colour 29h
    std::int8_t pulse_b_step = 1;
    std::array<std::uint8_t, 3> light_level{1, 1, 1};  // running light base red, green, blue
    std::array<std::int8_t, 3> light_step{1, 1, 1};
    std::uint8_t cycle_max = CYCLE_MAX_START;
    std::uint8_t light_phase = 0;  // the running light starts at B0h + light_phase
    // Demo balls that have left the shooter lane; they set each demo ball's fraction of a pixel.
    std::uint32_t demo_balls = 0;
};
static_assert(std::is_trivially_copyable_v<SpaceVariables>);

inline SpaceTableState& table_state(engine::TableProgram& table) {
    return table.game.player_record.table_state_as<SpaceTableState>();
}

inline SpaceVariables& variables(engine::TableProgram& table) {
    return table.table_variables_as<SpaceVariables>();
}

inline SpaceTableCounters& counters(engine::TableProgram& table) {
    return variables(table).counters;
}

inline void set_lamp(engine::TableProgram& table, int lamp, std::uint8_t state) {
    table.game.player_record.lamps[lamp] = state;
}

}  // namespace tables::space
