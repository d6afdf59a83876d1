#include "engine/runtime/launch_block.h"

#include <array>

namespace engine::runtime {
namespace {

constexpr std::uint8_t NIBBLE_BASE = 0x30;

bool is_player_digit(std::uint8_t character) {
    return character >= '1' && character <= '4';
}

// Parses the eight nibble characters of one far address. A character whose value (code - 30h,
// 8-bit) is above 15 makes the address invalid; the bytes are stored all the same.
platform::FarPtr parse_far_address(std::span<const std::uint8_t, PSP_BYTES> psp, std::size_t offset,
                                   bool& valid) {
    std::array<std::uint8_t, 4> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto high = static_cast<std::uint8_t>(psp[offset + 2 * i] - NIBBLE_BASE);
        const auto low = static_cast<std::uint8_t>(psp[offset + 2 * i + 1] - NIBBLE_BASE);
        if (high > 15 || low > 15) {
            valid = false;
        }
        bytes[i] = static_cast<std::uint8_t>((high << 4) | low);
    }
    return {.offset = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)),
            .segment = static_cast<std::uint16_t>(bytes[2] | (bytes[3] << 8))};
}

// The common tail of a game or demo launch: options, balls, slope and the two far addresses.
void read_common_tail(std::span<const std::uint8_t, PSP_BYTES> psp, LaunchDecision& decision) {
    const auto options = static_cast<std::uint8_t>(psp[OPTIONS_CHAR_OFFSET] - NIBBLE_BASE);
    decision.sound_fx_on = options & 1;
    decision.music_on = (options >> 1) & 1;
    decision.no_timer = (options >> 2) & 1;
    decision.palette_flippers = (options >> 3) & 1;

    const std::uint8_t balls = psp[BALLS_CHAR_OFFSET];
    if (balls == '3' || balls == '5') {
        decision.balls_per_game = static_cast<std::uint8_t>(balls - NIBBLE_BASE);
    }

    const std::uint8_t slope = psp[SLOPE_CHAR_OFFSET];
    if (slope >= '0' && slope <= '2') {
        decision.gravity_change = static_cast<std::int8_t>(slope - '1');
    }

    bool valid = true;
    decision.driver_entry = parse_far_address(psp, DRIVER_ENTRY_CHARS_OFFSET, valid);
    decision.launcher_block = parse_far_address(psp, LAUNCHER_BLOCK_CHARS_OFFSET, valid);
    decision.driver_present = valid ? 1 : 0;
    if (!valid) {
        decision.printed += NO_MUSIC_TEXT;
    }
}

LaunchDecision accept_game(std::span<const std::uint8_t, PSP_BYTES> psp, LaunchPath path) {
    LaunchDecision decision;
    decision.path = path;
    decision.player_count = static_cast<std::uint8_t>(psp[PLAYERS_OR_DEMO_OFFSET] - NIBBLE_BASE);
    read_common_tail(psp, decision);
    return decision;
}

LaunchDecision refuse() {
    LaunchDecision decision;
    decision.printed = REFUSAL_TEXT;
    return decision;
}

}  // namespace

LaunchDecision parse_launch_block(std::span<const std::uint8_t, PSP_BYTES> psp,
                                  DeveloperEntry developer_entry) {
    const std::uint8_t players = psp[PLAYERS_OR_DEMO_OFFSET];
    if (psp[MARKER_OFFSET] == '~' && is_player_digit(players)) {
        return accept_game(psp, LaunchPath::Game);
    }
    if (players == 'D') {
        LaunchDecision decision;
        decision.path = LaunchPath::Demo;
        decision.demo_mode = 1;
        decision.player_count = 1;
        read_common_tail(psp, decision);
        return decision;
    }
    const bool developer = psp[DEVELOPER_S_OFFSET] == 's' && psp[DEVELOPER_W_OFFSET] == 'w';
    // A developer block without a player digit 1..4 is refused like any invalid block: the
    // player count must address one of the four player records.
    if (!developer || !is_player_digit(players)) {
        return refuse();
    }
    if (developer_entry == DeveloperEntry::AsPathA) {
        return accept_game(psp, LaunchPath::Game);
    }
    LaunchDecision decision;
    decision.path = LaunchPath::Developer;
    decision.player_count = static_cast<std::uint8_t>(players - NIBBLE_BASE);
    decision.balls_per_game = 9;
    decision.sound_fx_on = 1;
    decision.driver_present = 0;
    return decision;
}

}  // namespace engine::runtime
