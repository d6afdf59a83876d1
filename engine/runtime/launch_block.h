#pragma once
// The launch block: what the launcher leaves in the DOS command tail, read from fixed offsets of
// the program segment prefix whatever the tail's length byte says.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/runtime/config.h"
#include "platform/pc.h"

namespace engine::runtime {

inline constexpr std::size_t PSP_BYTES = 256;

// PSP offsets of the launch block's fields.
inline constexpr std::size_t PLAYERS_OR_DEMO_OFFSET = 0x82;
inline constexpr std::size_t DRIVER_ENTRY_CHARS_OFFSET = 0x83;
inline constexpr std::size_t LAUNCHER_BLOCK_CHARS_OFFSET = 0x8B;
inline constexpr std::size_t MARKER_OFFSET = 0x9E;
inline constexpr std::size_t BALLS_CHAR_OFFSET = 0x9F;
inline constexpr std::size_t SLOPE_CHAR_OFFSET = 0xA0;
inline constexpr std::size_t OPTIONS_CHAR_OFFSET = 0xA1;
// The developer entry's signature inside the driver entry characters.
inline constexpr std::size_t DEVELOPER_S_OFFSET = 0x84;
inline constexpr std::size_t DEVELOPER_W_OFFSET = 0x85;

inline constexpr std::string_view REFUSAL_TEXT = "This can only be run through BRANTO.EXE";
inline constexpr std::string_view NO_MUSIC_TEXT = "Music not connected";

enum class LaunchPath : std::uint8_t { Refused, Game, Demo, Developer };

// Everything the launch block decides, before any of it is applied to the program.
struct LaunchDecision {
    LaunchPath path = LaunchPath::Refused;
    std::uint8_t player_count = 1;
    std::uint8_t demo_mode = 0;
    std::optional<std::uint8_t> balls_per_game;  // empty: the stored value stays
    std::int8_t gravity_change = 0;              // -1, 0 or +1
    std::uint8_t sound_fx_on = 0;
    std::uint8_t music_on = 0;
    std::uint8_t no_timer = 0;
    std::uint8_t palette_flippers = 0;
    std::uint8_t driver_present = 0;
    platform::FarPtr driver_entry;
    platform::FarPtr launcher_block;
    // The texts DOS prints, in order, without the '$' terminators and without line ends.
    std::string printed;
};

// Decides the run from the 256 bytes of the program segment prefix. Pure: the caller applies the
// decision (apply_launch_decision) and prints its texts.
LaunchDecision parse_launch_block(std::span<const std::uint8_t, PSP_BYTES> psp,
                                  DeveloperEntry developer_entry);

// The path the launch block in the program segment prefix of `pc` takes (Refused: the program
// will print the refusal and end before it touches the screen).
LaunchPath launch_path(platform::Pc& pc, DeveloperEntry developer_entry);

}  // namespace engine::runtime
