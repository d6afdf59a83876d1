/*
 * Checks the launcher's launch block in three ways: against an independent decoder written here,
 * against the engine's own parser, and through its far-address character encoding. read_back
 * copies a built block into a command tail the way DOS lays one out, then reads fixed offsets.
 * read_far turns eight nibble characters back into a segment and offset. The last test covers
 * reading four scores from a result block.
 */
#include "launcher/launch_block.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "engine/runtime/launch_block.h"
#include "launcher/launch_options.h"

namespace launcher {
namespace {

// What a table program reads back from the program segment prefix, decoded independently of
// the builder: fixed offsets, nibble characters = code - 30h, memory order of a far address.
struct ReadBack {
    char players_or_demo = 0;
    std::optional<platform::FarPtr> driver_entry;  // empty when a character is not a nibble
    std::optional<platform::FarPtr> memory_block;
    char marker = 0;
    int balls = 0;
    int slope = 0;
    int option_bits = 0;
};

// Reads eight characters as four bytes in memory order: offset low, offset high, segment low,
// segment high. For example, "00000090" gives the bytes 00 00 00 90, which is offset 0000h and
// segment 9000h.
std::optional<platform::FarPtr> read_far(const std::array<char, 256>& psp, std::size_t at) {
    std::array<std::uint8_t, 4> bytes{};
    for (std::size_t i = 0; i < 4; ++i) {
        // Subtracting 30h in an unsigned byte sends any character below '0' to a large value. A
        // single check above 15 therefore rejects characters on both sides of the nibble range.
        const int high = static_cast<std::uint8_t>(psp[at + 2 * i] - 0x30);
        const int low = static_cast<std::uint8_t>(psp[at + 2 * i + 1] - 0x30);
        if (high > 15 || low > 15) {
            return std::nullopt;
        }
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return platform::FarPtr{static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8),
                            static_cast<std::uint16_t>(bytes[2] | bytes[3] << 8)};
}

ReadBack read_back(const std::string& block) {
    // The command tail as DOS lays it out: length at 80h, the words behind one space from 81h.
    std::array<char, 256> psp{};
    // The leading space puts the first block character at 82h. Every offset read below is 81h + 1
    // + its index in the block.
    const std::string tail = " " + block;
    // The length byte counts the space too, so it is the block size plus one.
    psp[0x80] = static_cast<char>(tail.size());
    tail.copy(psp.data() + 0x81, tail.size());
    psp[0x81 + tail.size()] = '\r';

    ReadBack out;
    // Block index 0 holds a player count digit, or 'D' for a demo.
    out.players_or_demo = psp[0x82];
    // Block indexes 1 to 8 hold the driver entry and indexes 9 to 16 hold the memory block. The
    // characters between 93h and 9Dh are not decoded here.
    out.driver_entry = read_far(psp, 0x83);
    out.memory_block = read_far(psp, 0x8B);
    out.marker = psp[0x9E];
    out.balls = psp[0x9F] - '0';
    out.slope = psp[0xA0] - '0';
    // Read like the addresses, as the character code minus 30h, so the bits can go above 9 without
    // leaving one character.
    out.option_bits = static_cast<std::uint8_t>(psp[0xA1] - 0x30);
    return out;
}

struct BlockCase {
    const char* name;
    LaunchOptions options;
    char players_or_demo;
    int option_bits;
};

// Starts from the default options and applies only the lambda's changes, so each case lists just
// what differs from the defaults.
LaunchOptions with(auto change) {
    LaunchOptions options;
    change(options);
    return options;
}

TEST(LaunchBlock, EveryOptionCombinationReadsBack) {
    // From these cases, sound effects give bit 1, music 2, no timer 4 and palette flippers 8. The
    // defaults, with only sound on, read back as 1.
    const BlockCase cases[] = {
        {"defaults", LaunchOptions{}, '1', 0x1},
        {"four players, five balls, slope 0",
         with([](LaunchOptions& o) { o.players = 4, o.balls = 5, o.slope = 0; }), '4', 0x1},
        {"demo", with([](LaunchOptions& o) { o.demo = true; }), 'D', 0x1},
        {"no sound", with([](LaunchOptions& o) { o.sound_effects = false; }), '1', 0x0},
        {"music", with([](LaunchOptions& o) { o.music = true; }), '1', 0x3},
        {"no timer, slope 2", with([](LaunchOptions& o) { o.no_timer = true, o.slope = 2; }), '1',
         0x5},
        {"palette flippers, no sound",
         with([](LaunchOptions& o) { o.palette_flippers = true, o.sound_effects = false; }), '1',
         0x8},
        {"every option bit", with([](LaunchOptions& o) {
             o.players = 3, o.music = true, o.no_timer = true, o.palette_flippers = true;
         }),
         '3', 0xF},
        {"no driver", with([](LaunchOptions& o) { o.driver = false, o.players = 2; }), '2', 0x1},
    };
    const platform::FarPtr driver{0x0100, 0xF000};
    const platform::FarPtr memory{0x0000, 0x9000};
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string block = build_launch_block(c.options, driver, memory);
        EXPECT_EQ(block.size(), LAUNCH_BLOCK_CHARS);
        // The tail is split into words at spaces, so a space inside the block would cut it apart.
        EXPECT_EQ(block.find(' '), std::string::npos) << "the block must stay one word";

        const ReadBack back = read_back(block);
        EXPECT_EQ(back.players_or_demo, c.players_or_demo);
        EXPECT_EQ(back.marker, '~');
        EXPECT_EQ(back.balls, c.options.balls);
        EXPECT_EQ(back.slope, c.options.slope);
        EXPECT_EQ(back.option_bits, c.option_bits);
        ASSERT_TRUE(back.memory_block.has_value());
        EXPECT_EQ(*back.memory_block, memory);
        if (c.options.driver) {
            ASSERT_TRUE(back.driver_entry.has_value());
            EXPECT_EQ(*back.driver_entry, driver);
        } else {
            // Without a driver the builder writes non-nibble characters in the entry field, so
            // read_far yields nothing.
            EXPECT_FALSE(back.driver_entry.has_value());
        }
    }
}

// Feeds the built block to the engine's parser for both developer entry modes, and expects both to
// give the same decision.
TEST(LaunchBlock, TheTableProgramAcceptsWhatTheLauncherBuilds) {
    using engine::runtime::LaunchPath;
    struct Case {
        const char* name;
        LaunchOptions options;
        LaunchPath path;
    };
    const Case cases[] = {
        {"defaults", LaunchOptions{}, LaunchPath::Game},
        {"three players, five balls, slope 2, music",
         with([](LaunchOptions& o) { o.players = 3, o.balls = 5, o.slope = 2, o.music = true; }),
         LaunchPath::Game},
        {"demo, slope 0, no timer",
         with([](LaunchOptions& o) { o.demo = true, o.slope = 0, o.no_timer = true; }),
         LaunchPath::Demo},
        {"no driver, no sound, palette flippers", with([](LaunchOptions& o) {
             o.driver = false, o.sound_effects = false, o.palette_flippers = true;
         }),
         LaunchPath::Game},
    };
    const platform::FarPtr driver{0x0100, 0xF000};
    const platform::FarPtr memory{0x0000, 0x9000};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<std::uint8_t, engine::runtime::PSP_BYTES> psp{};
        const std::string tail = " " + build_launch_block(c.options, driver, memory);
        psp[0x80] = static_cast<std::uint8_t>(tail.size());
        tail.copy(reinterpret_cast<char*>(psp.data()) + 0x81, tail.size());
        psp[0x81 + tail.size()] = '\r';

        for (auto entry :
             {engine::runtime::DeveloperEntry::Own, engine::runtime::DeveloperEntry::AsPathA}) {
            const auto decision = engine::runtime::parse_launch_block(psp, entry);
            EXPECT_EQ(decision.path, c.path);
            // In a demo the player count is 1, whatever players holds.
            EXPECT_EQ(decision.player_count, c.options.demo ? 1 : c.options.players);
            EXPECT_EQ(decision.demo_mode, c.options.demo ? 1 : 0);
            EXPECT_EQ(decision.balls_per_game, c.options.balls);
            // The slope values 0, 1 and 2 become gravity changes of -1, 0 and 1.
            EXPECT_EQ(decision.gravity_change, c.options.slope - 1);
            EXPECT_EQ(decision.sound_fx_on, c.options.sound_effects ? 1 : 0);
            EXPECT_EQ(decision.music_on, c.options.music ? 1 : 0);
            EXPECT_EQ(decision.no_timer, c.options.no_timer ? 1 : 0);
            EXPECT_EQ(decision.palette_flippers, c.options.palette_flippers ? 1 : 0);
            EXPECT_EQ(decision.launcher_block, memory);
            EXPECT_EQ(decision.driver_present, c.options.driver ? 1 : 0);
            if (c.options.driver) {
                EXPECT_EQ(decision.driver_entry, driver);
                EXPECT_EQ(decision.printed, "");
            } else {
                // Without a driver the parser reports a message in place of the entry.
                EXPECT_EQ(decision.printed, "Music not connected");
            }
        }
    }
}

TEST(LaunchBlock, FarAddressesUseMemoryOrderAndTheUpperNibbleCharacters) {
    // FEDC:BA98 is 98 BA DC FE in memory; nibbles 10..15 are ':' .. '?'.
    EXPECT_EQ(nibble_chars({0xBA98, 0xFEDC}), "98;:=<?>");
    // Segment 9000h puts 90h in the fourth byte, so only the last pair is non-zero.
    EXPECT_EQ(nibble_chars({0x0000, 0x9000}), "00000090");
}

TEST(ResultBlock, ReadsFourLittleEndianScoresBehindTheTag) {
    // The layout is a two-byte "SC" tag followed by four 32-bit little-endian scores. For example,
    // 78 56 34 12 reads as 12345678h.
    std::array<std::uint8_t, 64> block{'S',  'C', 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF,
                                       0xFF, 1,   0,    0,    0,    0,    0,    0,    0};
    const auto scores = read_result_block(block);
    ASSERT_TRUE(scores.has_value());
    EXPECT_EQ((*scores)[0], 0x12345678u);
    EXPECT_EQ((*scores)[1], 0xFFFFFFFFu);
    EXPECT_EQ((*scores)[2], 1u);
    EXPECT_EQ((*scores)[3], 0u);

    block[1] = 'X';
    // A wrong tag byte rejects the whole block.
    EXPECT_FALSE(read_result_block(block).has_value());
    // The tag plus four scores needs 2 + 16 = 18 bytes, so 17 bytes is one short and is refused.
    EXPECT_FALSE(read_result_block(std::span(block).first(17)).has_value());
}

}  // namespace
}  // namespace launcher
