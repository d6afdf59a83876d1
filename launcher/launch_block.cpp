/*
 * Builds the 32-character launch block for the table program's command tail and reads the scores
 * back from the result block. build_launch_block lays the fields out in PSP order from 82h, using
 * nibble_chars for both far addresses and option_bits for the last character.
 */
#include "launcher/launch_block.h"

namespace launcher {

namespace {

// Each half of the byte becomes '0' plus its value, so nibbles A..F come out as ':'..'?': 0xC3
// gives "<3".
void append_byte(std::string& out, std::uint8_t byte) {
    out.push_back(static_cast<char>(0x30 + (byte >> 4)));
    out.push_back(static_cast<char>(0x30 + (byte & 0x0F)));
}

}  // namespace

// Offset 1234h with segment ABCDh gives the bytes 34 12 CD AB, written as "3412<=;:".
std::string nibble_chars(platform::FarPtr address) {
    std::string out;
    append_byte(out, static_cast<std::uint8_t>(address.offset & 0xFF));
    append_byte(out, static_cast<std::uint8_t>(address.offset >> 8));
    append_byte(out, static_cast<std::uint8_t>(address.segment & 0xFF));
    append_byte(out, static_cast<std::uint8_t>(address.segment >> 8));
    return out;
}

std::uint8_t option_bits(const LaunchOptions& options) {
    return static_cast<std::uint8_t>((options.sound_effects ? OPTION_SOUND_EFFECTS : 0) |
                                     (options.music ? OPTION_MUSIC : 0) |
                                     (options.no_timer ? OPTION_NO_TIMER : 0) |
                                     (options.palette_flippers ? OPTION_PALETTE_FLIPPERS : 0));
}

std::string build_launch_block(const LaunchOptions& options, platform::FarPtr driver_entry,
                               platform::FarPtr memory_block) {
    std::string block;
    // Field at 82h: '1'..'4' for a game, or 'D' for a demo, which writes no player count.
    block.push_back(options.demo ? 'D' : static_cast<char>('0' + options.players));
    block += options.driver ? nibble_chars(driver_entry) : std::string(NO_DRIVER_CHARS);
    block += nibble_chars(memory_block);
    block += std::string(0x9E - 0x93, '-');  // 93h..9Dh are not read
    block.push_back('~');
    block.push_back(static_cast<char>('0' + options.balls));
    block.push_back(static_cast<char>('0' + options.slope));
    // Field at A1h: the bits 0..15 give '0'..'?'; sound effects with music alone give '3'.
    block.push_back(static_cast<char>('0' + option_bits(options)));
    return block;
}

std::optional<std::array<std::uint32_t, 4>> read_result_block(std::span<const std::uint8_t> block) {
    if (block.size() < RESULT_BLOCK_BYTES || block[0] != 'S' || block[1] != 'C') {
        return std::nullopt;
    }
    std::array<std::uint32_t, 4> scores{};
    for (std::size_t player = 0; player < scores.size(); ++player) {
        // Scores follow the two marker bytes, four bytes each, least significant first.
        const std::uint8_t* bytes = block.data() + 2 + 4 * player;
        scores[player] = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                         std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
    }
    return scores;
}

}  // namespace launcher
