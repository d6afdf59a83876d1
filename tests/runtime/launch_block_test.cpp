/*
 * Tests parse_launch_block, which reads the command tail of a DOS PSP and decides the launch path,
 * player count, demo mode, balls, slope, option bits, both far addresses, whether the driver is
 * present and any text to print. psp_with_tail stores a tail the way DOS does. tail builds the
 * fixed layout: a space at 81h, the player character at 82h, sixteen nibble characters for driver
 * entry and launcher block from 83h, eleven filler characters, then the marker, balls, slope and
 * option characters. A case table pins each decision, and the later tests cover the address byte
 * order, bad nibbles and the developer signature.
 */
#include "engine/runtime/launch_block.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "fixture.h"

namespace engine::runtime {
namespace {

using Psp = std::array<std::uint8_t, PSP_BYTES>;

// A PSP whose command tail is `tail` (as DOS stores it: length at 80h, text from 81h, CR).
Psp psp_with_tail(const std::string& tail) {
    // Value-initialised, so every byte after the CR reads as zero.
    Psp psp{};
    psp[0x80] = static_cast<std::uint8_t>(tail.size());
    // The copy stops at PSP_BYTES, so an overlong tail is cut off rather than written past the
    // array.
    for (std::size_t i = 0; i < tail.size() && 0x81 + i < PSP_BYTES; ++i) {
        psp[0x81 + i] = static_cast<std::uint8_t>(tail[i]);
    }
    // The CR goes after the text only where there is still room for it.
    if (0x81 + tail.size() < PSP_BYTES) {
        psp[0x81 + tail.size()] = '\r';
    }
    return psp;
}

using runtime_test::BLOCK;
using runtime_test::DRIVER;
using runtime_test::nibbles;

// With the default pointers the marker lands at 9Eh, balls at 9Fh, slope at A0h and options at A1h
// (83h + 16 + 11 = 9Eh).
std::string tail(char players, char marker, char balls, char slope, char options,
                 const std::string& pointers = nibbles(DRIVER) + nibbles(BLOCK)) {
    return std::string(" ") + players + pointers + std::string(11, 'x') + marker + balls + slope +
           options;
}

// One command tail with the developer-entry mode it is parsed under and every field of the
// decision it must produce.
struct Case {
    const char* name;
    std::string tail;
    DeveloperEntry developer_entry;
    LaunchPath path;
    std::uint8_t player_count;
    std::uint8_t demo_mode;
    // nullopt where the decision leaves balls_per_game unset, as for a refused launch or an
    // unaccepted ball character.
    std::optional<std::uint8_t> balls;
    int gravity_change;
    // The option character minus '0' gives these as bits 0 to 3: '3' is sound and music, '?' (0Fh)
    // is all four.
    std::array<std::uint8_t, 4> options;  // sound, music, no timer, palette flippers
    std::uint8_t driver_present;
    std::string printed;
};

// The texts come from the header, so the cases compare exact strings.
const std::string NO_MUSIC{NO_MUSIC_TEXT};
const std::string REFUSAL{REFUSAL_TEXT};
constexpr auto OWN = DeveloperEntry::Own;
// Pointer characters with the developer signature "s", "w" at 84h and 85h.
const std::string DEVELOPER_POINTERS = "0sw" + std::string(13, '0');
constexpr auto AS_A = DeveloperEntry::AsPathA;

TEST(LaunchBlock, DecidesTheRunFromTheCommandTail) {
    // Only the launcher block's last nibble is bad; even so the "one invalid nibble" row expects
    // driver_present 0 and the no-music text.
    const std::string bad_pointers = nibbles(DRIVER) + nibbles(BLOCK).substr(0, 7) + "G";
    // Slope '0', '1' and '2' give -1, 0 and +1, and '3' gives 0. Balls '3' and '5' are taken as
    // given, while '4' leaves balls unset. A developer signature with an own entry gives 9 balls
    // whatever the ball character says. A player character outside '1'..'4' (or 'D') is refused;
    // every refusal reports one player, no options and the refusal text.
    const Case cases[] = {
        {"path A",
         tail('2', '~', '5', '0', '1'),
         OWN,
         LaunchPath::Game,
         2,
         0,
         5,
         -1,
         {1, 0, 0, 0},
         1,
         ""},
        {"path A, four players, all options",
         tail('4', '~', '3', '2', '?'),
         OWN,
         LaunchPath::Game,
         4,
         0,
         3,
         +1,
         {1, 1, 1, 1},
         1,
         ""},
        {"demo without marker",
         tail('D', ' ', '5', '1', '2'),
         OWN,
         LaunchPath::Demo,
         1,
         1,
         5,
         0,
         {0, 1, 0, 0},
         1,
         ""},
        {"demo with marker",
         tail('D', '~', '3', '1', '0'),
         OWN,
         LaunchPath::Demo,
         1,
         1,
         3,
         0,
         {0, 0, 0, 0},
         1,
         ""},
        {"options A is 11h: only sound",
         tail('1', '~', '3', '1', 'A'),
         OWN,
         LaunchPath::Game,
         1,
         0,
         3,
         0,
         {1, 0, 0, 0},
         1,
         ""},
        {"options below 0 wrap: FCh",
         tail('1', '~', '3', '1', ','),
         OWN,
         LaunchPath::Game,
         1,
         0,
         3,
         0,
         {0, 0, 1, 1},
         1,
         ""},
        {"balls 4 and slope 3 change nothing",
         tail('1', '~', '4', '3', '0'),
         OWN,
         LaunchPath::Game,
         1,
         0,
         std::nullopt,
         0,
         {0, 0, 0, 0},
         1,
         ""},
        {"one invalid nibble",
         tail('1', '~', '3', '1', '3', bad_pointers),
         OWN,
         LaunchPath::Game,
         1,
         0,
         3,
         0,
         {1, 1, 0, 0},
         0,
         NO_MUSIC},
        {"developer entry, own",
         tail('2', ' ', '5', '0', '?', DEVELOPER_POINTERS),
         OWN,
         LaunchPath::Developer,
         2,
         0,
         9,
         0,
         {1, 0, 0, 0},
         0,
         ""},
        {"developer entry as path A",
         tail('3', ' ', '5', '0', '2', DEVELOPER_POINTERS),
         AS_A,
         LaunchPath::Game,
         3,
         0,
         5,
         -1,
         {0, 1, 0, 0},
         0,
         NO_MUSIC},
        {"developer entry without a player digit",
         tail('7', ' ', '5', '0', '2', DEVELOPER_POINTERS),
         OWN,
         LaunchPath::Refused,
         1,
         0,
         std::nullopt,
         0,
         {0, 0, 0, 0},
         0,
         REFUSAL},
        {"developer entry without a player digit, as path A",
         tail('0', ' ', '5', '0', '2', DEVELOPER_POINTERS),
         AS_A,
         LaunchPath::Refused,
         1,
         0,
         std::nullopt,
         0,
         {0, 0, 0, 0},
         0,
         REFUSAL},
        {"marker with player 0",
         tail('0', '~', '3', '1', '1'),
         OWN,
         LaunchPath::Refused,
         1,
         0,
         std::nullopt,
         0,
         {0, 0, 0, 0},
         0,
         REFUSAL},
        {"empty tail",
         "",
         OWN,
         LaunchPath::Refused,
         1,
         0,
         std::nullopt,
         0,
         {0, 0, 0, 0},
         0,
         REFUSAL},
        {"player 5",
         tail('5', '~', '3', '1', '1'),
         AS_A,
         LaunchPath::Refused,
         1,
         0,
         std::nullopt,
         0,
         {0, 0, 0, 0},
         0,
         REFUSAL},
    };
    // Every field is checked for every case, so a change to any one output names the row that
    // broke.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Psp psp = psp_with_tail(c.tail);
        // The second argument chooses what a developer signature does: OWN takes the Developer
        // path, AS_A parses it as a normal game.
        const LaunchDecision d = parse_launch_block(psp, c.developer_entry);
        EXPECT_EQ(d.path, c.path);
        EXPECT_EQ(d.player_count, c.player_count);
        EXPECT_EQ(d.demo_mode, c.demo_mode);
        EXPECT_EQ(d.balls_per_game, c.balls);
        EXPECT_EQ(d.gravity_change, c.gravity_change);
        EXPECT_EQ(d.sound_fx_on, c.options[0]);
        EXPECT_EQ(d.music_on, c.options[1]);
        EXPECT_EQ(d.no_timer, c.options[2]);
        EXPECT_EQ(d.palette_flippers, c.options[3]);
        EXPECT_EQ(d.driver_present, c.driver_present);
        EXPECT_EQ(d.printed, c.printed);
    }
}

// nibbles emits offset low, offset high, segment low, segment high, high nibble first, so the
// parser must rebuild each word from that order.
TEST(LaunchBlock, ParsesBothFarAddressesInMemoryOrder) {
    const LaunchDecision d = parse_launch_block(psp_with_tail(tail('1', '~', '3', '1', '1')), OWN);
    EXPECT_EQ(d.driver_entry, DRIVER);
    EXPECT_EQ(d.launcher_block, BLOCK);
    // The nibble characters 10..15 are ":" to "?".
    const std::string pointers = "?:;<=>10" + nibbles(BLOCK);
    const LaunchDecision high =
        parse_launch_block(psp_with_tail(tail('1', '~', '3', '1', '1', pointers)), OWN);
    EXPECT_EQ(high.driver_entry, (platform::FarPtr{.offset = 0xBCFA, .segment = 0x10DE}));
    EXPECT_EQ(high.driver_present, 1);
}

// Two bad addresses still print the no-music text only once.
TEST(LaunchBlock, InvalidNibblesKeepTheParsedBytesAndPrintOnce) {
    // Two bad characters, one in each address: one text, and the bytes as computed.
    const std::string pointers = "G0000070" + std::string("0000007G");
    const LaunchDecision d =
        parse_launch_block(psp_with_tail(tail('1', '~', '3', '1', '1', pointers)), OWN);
    EXPECT_EQ(d.driver_present, 0);
    EXPECT_EQ(d.printed, NO_MUSIC);
    EXPECT_EQ(d.driver_entry.offset, 0x0070);     // "G0" is 17h, 0 -> (17h << 4) | 0 = 70h
    // The block segment comes from "00" as its low byte and "7G" as its high byte: (7 << 4) | 17h
    // is 77h, so the segment is 7700h.
    EXPECT_EQ(d.launcher_block.segment, 0x7700);  // "7G": (7 << 4) | 17h
}

// Without the marker the developer signature wins, and both far addresses are left as zero.
TEST(LaunchBlock, DeveloperEntryLeavesNoLauncherBlock) {
    const LaunchDecision d =
        parse_launch_block(psp_with_tail(tail('1', '~', '3', '1', '1', DEVELOPER_POINTERS)), OWN);
    // The marker is there but "1" at 82h with "s", "w" makes path A take it first.
    EXPECT_EQ(d.path, LaunchPath::Game);
    const LaunchDecision dev =
        parse_launch_block(psp_with_tail(tail('1', ' ', '3', '1', '1', DEVELOPER_POINTERS)), OWN);
    EXPECT_EQ(dev.path, LaunchPath::Developer);
    EXPECT_EQ(dev.launcher_block, platform::FarPtr{});
    EXPECT_EQ(dev.driver_entry, platform::FarPtr{});
}

}  // namespace
}  // namespace engine::runtime
