/*
 * Checks the palette fade steps and the PCX screenshot writer. fade_in_step moves DAC components
 * toward a palette's 8-bit values shifted down to 6 bits, and fade_out_step moves them toward
 * black, one call per frame. encode_run_length, build_pcx_file and pcx_header build a 320x200
 * 256-colour file from the view and panel pixels and a palette, which decode_pcx reads back.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/runtime/loop.h"
#include "pcx_decode.h"

namespace engine::runtime {
namespace {

DacComponents faded_in(const std::vector<std::uint8_t>& palette) {
    DacComponents dac{};
    // Seventeen steps from black; targets above 44 are expected to stay 1 to 3 short, and 255, a
    // target of 63, to end at 60.
    for (int frame = 0; frame < 17; ++frame) {
        fade_in_step(dac, palette);
    }
    return dac;
}

TEST(Fades, FadeInReachesTargetsUpTo44AndEndsShortAbove) {
    std::vector<std::uint8_t> palette(768);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        palette[i] = static_cast<std::uint8_t>(4 * (i % 45));  // multiples of 4 up to 176
    }
    const DacComponents exact = faded_in(palette);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        ASSERT_EQ(exact[i], palette[i] >> 2) << "component " << i;
    }
    std::vector<std::uint8_t> bright(768);
    for (std::size_t i = 0; i < bright.size(); ++i) {
        bright[i] = static_cast<std::uint8_t>(180 + i % 76);  // targets 45..63
    }
    const DacComponents shy = faded_in(bright);
    for (std::size_t i = 0; i < bright.size(); ++i) {
        const int target = bright[i] >> 2;
        ASSERT_GE(target - shy[i], 1) << "component " << i;
        ASSERT_LE(target - shy[i], 3) << "component " << i;
    }
    EXPECT_EQ(faded_in(std::vector<std::uint8_t>(768, 255))[0], 60);
}

TEST(Fades, FadeOutStopsShortOfBlackForBrightComponents) {
    DacComponents dac{};
    dac[0] = 60;
    dac[1] = 48;
    dac[3] = 1;
    // After 18 steps a start of 60 is expected to end at 2, while 48 and 1 reach 0.
    for (int frame = 0; frame < 18; ++frame) {
        fade_out_step(dac);
    }
    EXPECT_EQ(dac[0], 2);
    EXPECT_EQ(dac[1], 0);
    EXPECT_EQ(dac[3], 0);
}

std::vector<std::uint8_t> encoded(const std::vector<std::uint8_t>& pixels) {
    std::vector<std::uint8_t> out;
    encode_run_length(pixels, out);
    return out;
}

TEST(Pcx, RunLengthCodes) {
    using Bytes = std::vector<std::uint8_t>;
    // One colour: runs of 63, then the rest.
    Bytes block(130, 0x2A);
    // A count byte is 0xC0 plus a run length of at most 63: 130 = 63 + 63 + 4 gives 0xFF, 0xFF and
    // 0xC4.
    EXPECT_EQ(encoded(block), (Bytes{0xFF, 0x2A, 0xFF, 0x2A, 0xC4, 0x2A}));
    // A lone byte of 0xC0 or above would read as a count, so it is written as a run of one, 0xC1.
    EXPECT_EQ(encoded({0x10, 0xC5, 0x11}), (Bytes{0x10, 0xC1, 0xC5, 0x11}));
    EXPECT_EQ(encoded({0x10, 0x2F, 0x11}), (Bytes{0x10, 0x2F, 0x11}));
    // A run of two ends the block exactly; a run of high colours needs no escape.
    EXPECT_EQ(encoded({0x05, 0xC7, 0xC7}), (Bytes{0x05, 0xC2, 0xC7}));
    EXPECT_EQ(encoded({}), Bytes{});
}

TEST(Pcx, WorstCaseFitsAndDecodesToTheViewAndPanel) {
    // Alternating high colours: every pixel costs 2 bytes.
    std::vector<std::uint8_t> view(57'920);
    // 57,920 + 6,080 = 64,000 bytes, the whole 320x200 picture.
    std::vector<std::uint8_t> panel(6'080);
    for (std::size_t i = 0; i < view.size(); ++i) {
        view[i] = static_cast<std::uint8_t>(0xC0 + (i & 1));
    }
    std::iota(panel.begin(), panel.end(), std::uint8_t{0});
    std::vector<std::uint8_t> palette(768);
    std::iota(palette.begin(), palette.end(), std::uint8_t{7});

    const std::vector<std::uint8_t> file = build_pcx_file(view, panel, palette);
    // 128 header bytes, two bytes per view pixel, and at least 769 for the palette and its marker
    // byte.
    EXPECT_GE(file.size(), 128u + 2 * view.size() + 769);
    const auto decoded = runtime_test::decode_pcx(file);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, 320);
    EXPECT_EQ(decoded->height, 200);
    ASSERT_EQ(decoded->pixels.size(), 64'000u);
    EXPECT_TRUE(std::equal(view.begin(), view.end(), decoded->pixels.begin()));
    // The panel must start right after the view's 57,920 pixels.
    EXPECT_TRUE(std::equal(panel.begin(), panel.end(), decoded->pixels.begin() + 57'920));
    EXPECT_TRUE(std::equal(palette.begin(), palette.end(), decoded->palette.begin()));
}

TEST(Pcx, RunsDoNotCrossFromViewIntoPanel) {
    const std::vector<std::uint8_t> view(57'920, 9);
    const std::vector<std::uint8_t> panel(6'080, 9);
    const std::vector<std::uint8_t> file = build_pcx_file(view, panel, {});
    // 57,920 = 919 x 63 + 23: the view ends with a run of 23, the panel starts afresh.
    const std::size_t view_end = 128 + 2 * 920;
    EXPECT_EQ(file[view_end - 2], 0xC0 + 23);
    EXPECT_EQ(file[view_end], 0xFF);
}

// Offsets follow the PCX header layout: maker byte, version, image bounds at 8 and 10, resolution
// at 12 and 14, the 16-colour palette from 16, plane count at 65 and bytes per line at 66.
TEST(Pcx, HeaderFields) {
    const auto header = pcx_header();
    EXPECT_EQ(header[0], 0x0A);
    EXPECT_EQ(header[1], 5);
    EXPECT_EQ(header[8] | header[9] << 8, 319);
    EXPECT_EQ(header[10] | header[11] << 8, 199);
    EXPECT_EQ(header[12] | header[13] << 8, 320);
    EXPECT_EQ(header[14] | header[15] << 8, 200);
    EXPECT_EQ(header[19], 0xD5);  // the first of the fifteen reds
    EXPECT_EQ(header[16 + 45], 0x20);
    EXPECT_EQ(header[65], 1);
    EXPECT_EQ(header[66] | header[67] << 8, 320);
    EXPECT_EQ(header[127], 0);
}

}  // namespace
}  // namespace engine::runtime
