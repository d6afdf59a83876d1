#pragma once
// A tiny data set for table rule tests: blank fonts and digits, an empty floor picture and no
// images, enough for the engine routines the rules call.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/table_data.h"

namespace table_test {

// LED digits: 11 planar images of 12x17 pixels (3 bytes per plane) at the panel's origin.
struct TinyDigits {
    static constexpr int BYTES = 8 + 17 * 3 * 4;
    std::array<std::array<std::uint8_t, BYTES>, 11> images{};
    std::array<engine::Bytes, 11> spans{};
    TinyDigits() {
        for (int i = 0; i < 11; ++i) {
            images[i][4] = 3;  // width in bytes per plane
            images[i][6] = 17;
            spans[i] = images[i];
        }
    }
};

struct TinyData {
    std::vector<std::uint8_t> picture = std::vector<std::uint8_t>(128'000, 0x2A);
    std::vector<std::uint8_t> palette = std::vector<std::uint8_t>(768, 0);
    std::vector<std::uint8_t> font8 = std::vector<std::uint8_t>(65 * 8, 0);
    std::vector<std::uint8_t> font5 = std::vector<std::uint8_t>(64 * 5, 0);
    std::vector<std::uint16_t> gate_pixels;
    TinyDigits digits;
    engine::TableData data;

    void bind() {
        data.picture = picture;
        data.palette = palette;
        data.font8 = font8;
        data.font5 = font5;
        data.led_digits = digits.spans;
        data.shooter_gate_pixels = gate_pixels;
    }
};

}  // namespace table_test
