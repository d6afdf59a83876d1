#pragma once
// The launch block the launcher writes into the table program's command tail, and the result
// block the table program leaves at the start of the launcher's memory block.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "launcher/launch_options.h"
#include "platform/pc.h"

namespace launcher {

// The block's characters, from PSP offset 82h to A1h. The command tail puts one space before it
// (at 81h), so the block must hold no space: it is one word of the table's command line.
inline constexpr std::size_t LAUNCH_BLOCK_CHARS = 0xA2 - 0x82;

// Option bits of the options character ('0' + bits).
inline constexpr std::uint8_t OPTION_SOUND_EFFECTS = 0x01;
inline constexpr std::uint8_t OPTION_MUSIC = 0x02;
inline constexpr std::uint8_t OPTION_NO_TIMER = 0x04;
inline constexpr std::uint8_t OPTION_PALETTE_FLIPPERS = 0x08;

// A far address as eight nibble characters ('0'..'?', value = code - 30h) in memory order:
// offset low byte, offset high byte, segment low byte, segment high byte, high nibble first.
std::string nibble_chars(platform::FarPtr address);

// The characters that stand in the driver entry field when there is no driver: not nibble
// characters, so the table program reports "Music not connected".
inline constexpr std::string_view NO_DRIVER_CHARS = "xxxxxxxx";

std::uint8_t option_bits(const LaunchOptions& options);

// The whole block; without options.driver the driver entry field holds NO_DRIVER_CHARS.
std::string build_launch_block(const LaunchOptions& options, platform::FarPtr driver_entry,
                               platform::FarPtr memory_block);

inline constexpr std::size_t RESULT_BLOCK_BYTES = 18;

// The four players' scores when the block starts with "SC"; nothing otherwise.
std::optional<std::array<std::uint32_t, 4>> read_result_block(std::span<const std::uint8_t> block);

}  // namespace launcher
