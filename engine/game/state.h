#pragma once
// Game-flow state: the player records, the player and ball counters, the timed mode and the
// sound variables.

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace engine::game {

inline constexpr std::size_t LAMP_BYTES_MAX = 128;
inline constexpr std::size_t TABLE_STATE_BYTES_MAX = 128;

// Image-lamp states and colour-lamp states as the rules write them into a LampArray.
inline constexpr std::uint8_t LAMP_OFF = 1;
inline constexpr std::uint8_t LAMP_ON = 2;
inline constexpr std::uint8_t LAMP_BLINK = 3;
inline constexpr std::uint8_t LAMP_BLINK_ON = 4;
inline constexpr std::uint8_t LAMP_OFF_DRAWN = 5;
inline constexpr std::uint8_t LAMP_ON_DRAWN = 6;
inline constexpr std::uint8_t COLOUR_LAMP_PULSE = 0x0A;
inline constexpr std::uint8_t COLOUR_LAMP_DARK = 0xFD;
inline constexpr std::uint8_t COLOUR_LAMP_LIT = 0xFE;

// One player's block, copied whole at every change of player. `lamps` is the LampArray as the
// table lays it out (byte 0 the shuffle position, byte n lamp n, then FFh); `table_state` holds
// the table's own per-player record.
struct PlayerRecord {
    std::uint8_t spare = 0;
    std::uint32_t score = 0;
    std::array<std::uint8_t, LAMP_BYTES_MAX> lamps{};
    alignas(16) std::array<std::uint8_t, TABLE_STATE_BYTES_MAX> table_state{};

    template <class T>
    T& table_state_as() {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= TABLE_STATE_BYTES_MAX &&
                      alignof(T) <= 16);
        return *std::launder(reinterpret_cast<T*>(table_state.data()));
    }
};

struct TimedModeState {
    std::uint16_t timed_mode = 0;
    std::uint16_t mode_seconds = 0;
    std::int16_t mode_frames = 0;
    std::uint32_t mode2_total = 0;
    std::uint32_t mode3_total = 0;
};

inline constexpr std::uint16_t NO_SOUND = 0xFFFF;

struct SoundState {
    std::uint16_t sound_request = NO_SOUND;
    std::uint16_t sound_holdoff = 0;
    std::uint16_t voice_toggle = 0;
    std::array<std::uint8_t, 2> voice_handles{0xFF, 0xFF};
    std::uint16_t speaker_request = NO_SOUND;
    std::uint8_t speaker_busy = 0;
    // Index in the flat divisor table of the next divisor of the playing speaker effect.
    std::uint16_t speaker_cursor = 0;
};

struct GameState {
    PlayerRecord player_record;
    std::array<PlayerRecord, 4> player_slots;
    std::uint8_t current_player = 1;
    std::uint8_t ball_number = 1;
    std::uint8_t balls_per_game = 3;
    std::uint8_t shoot_again = 0;
    std::uint32_t bonus_total = 0;
    std::uint32_t ball_start_score = 0;
    std::uint8_t game_over = 0;
    std::array<std::uint8_t, 13> number_text{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    TimedModeState timed_mode;
    SoundState sound;
};

}  // namespace engine::game
