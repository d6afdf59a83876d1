/*
 * Checks how apply_key_byte turns keyboard scan-code bytes into held-key flags. Each case starts
 * from a default KeyState, feeds its bytes in order, then compares all nine flags and
 * last_scan_code with the row's expected values. A make code sets a flag and its break code (the
 * same byte with 80h set, as 0xB6 is 0x36 | 0x80) clears it. In every case last_scan_code is the
 * final byte fed, and 0x8C before any byte.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/loop.h"

namespace engine::runtime {
namespace {

// Gathers the nine flags into one aggregate so each case can list them as a single brace row.
struct Flags {
    int left, right, nudge_left, nudge_right, steer_left, steer_right, up, down, space;
};

// The field order here must match Flags, since a swap would silently compare one key's flag
// against another's expectation.
Flags flags_of(const KeyState& k) {
    return {k.left_flipper_key,     k.right_flipper_key, k.nudge_from_left_key,
            k.nudge_from_right_key, k.steer_left_key,    k.steer_right_key,
            k.steer_up_key,         k.steer_down_key,    k.space_key};
}

// One byte sequence with the flags and last scan code it must leave behind.
struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    Flags flags;
    std::uint8_t last;
};

TEST(KeyTable, TurnsByteSequencesIntoHeldKeys) {
    // An arrow sets both its flipper flag and its steer flag, and pressing right while left is
    // held moves steering to the right while both flipper flags stay held. Releasing up clears
    // down and releasing down clears up. An E0h prefix alone sets nothing, and the code after it
    // acts as the unprefixed one. A letter's make and break leave an already held shift as it was.
    const Case cases[] = {
        {"nothing yet", {}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x8C},
        {"left shift", {0x2A}, {1, 0, 0, 0, 0, 0, 0, 0, 0}, 0x2A},
        {"right shift up and down", {0x36, 0xB6}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0xB6},
        {"'.' released after right shift", {0x36, 0xB4}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0xB4},
        {"X held", {0x2D}, {0, 1, 0, 0, 0, 0, 0, 0, 0}, 0x2D},
        {"X released after '.'", {0x34, 0xAD}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0xAD},
        {"left arrow", {0x4B}, {1, 0, 0, 0, 1, 0, 0, 0, 0}, 0x4B},
        {"right arrow while left held", {0x4B, 0x4D}, {1, 1, 0, 0, 0, 1, 0, 0, 0}, 0x4D},
        {"left released after right pressed",
         {0x4B, 0x4D, 0xCB},
         {0, 1, 0, 0, 0, 0, 0, 0, 0},
         0xCB},
        {"up then down", {0x48, 0x50}, {0, 0, 0, 0, 0, 0, 0, 1, 0}, 0x50},
        {"up release clears down", {0x50, 0xC8}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0xC8},
        {"down release clears up", {0x48, 0xD0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0xD0},
        {"extended left arrow", {0xE0, 0x4B}, {1, 0, 0, 0, 1, 0, 0, 0, 0}, 0x4B},
        {"extended prefix alone", {0xE0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0xE0},
        {"space", {0x39}, {0, 0, 0, 0, 0, 0, 0, 0, 1}, 0x39},
        {"Z and ','", {0x2C, 0x33, 0xAC}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0xAC},
        {"'/'", {0x35}, {0, 0, 0, 1, 0, 0, 0, 0, 0}, 0x35},
        {"letters change no flag", {0x2A, 0x10, 0x90}, {1, 0, 0, 0, 0, 0, 0, 0, 0}, 0x90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh KeyState for each case, so no held key carries over from the row before.
        KeyState keys;
        for (const std::uint8_t byte : c.bytes) {
            apply_key_byte(keys, byte);
        }
        const Flags got = flags_of(keys);
        const Flags& want = c.flags;
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.right, want.right);
        EXPECT_EQ(got.nudge_left, want.nudge_left);
        EXPECT_EQ(got.nudge_right, want.nudge_right);
        EXPECT_EQ(got.steer_left, want.steer_left);
        EXPECT_EQ(got.steer_right, want.steer_right);
        EXPECT_EQ(got.up, want.up);
        EXPECT_EQ(got.down, want.down);
        EXPECT_EQ(got.space, want.space);
        EXPECT_EQ(keys.last_scan_code, c.last);
    }
}

}  // namespace
}  // namespace engine::runtime
