/*
 * Decodes an 8-bit, single-plane PCX into width, height, pixels and palette, and returns nullopt
 * for any file it does not expect. The header's window words are inclusive, so an x range of 0 to
 * 319 gives width 320. Runs are expanded until the pixel count is reached. The data must end
 * exactly at the 0Ch byte that comes before the final 768 palette bytes.
 */
#pragma once
// A small PCX reader for checking the screenshot: 8-bit, one plane, run-length encoded, with the
// 256-colour palette after a 0Ch byte.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace runtime_test {

struct DecodedPcx {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::array<std::uint8_t, 768> palette{};
};

inline std::optional<DecodedPcx> decode_pcx(std::span<const std::uint8_t> file) {
    // 128 header bytes plus the 0Ch byte plus 768 palette bytes is the smallest file accepted;
    // bytes 0, 2 and 3 must match exactly.
    if (file.size() < 128 + 769 || file[0] != 0x0A || file[2] != 1 || file[3] != 8) {
        return std::nullopt;
    }
    auto word = [&](std::size_t at) { return file[at] | (file[at + 1] << 8); };
    DecodedPcx out;
    out.width = word(8) - word(4) + 1;
    out.height = word(10) - word(6) + 1;
    const std::size_t wanted = static_cast<std::size_t>(out.width) * out.height;
    const std::size_t palette_at = file.size() - 768;
    // The size check above keeps palette_at at least 129, so palette_at - 1 is a valid index.
    if (file[palette_at - 1] != 0x0C) {
        return std::nullopt;
    }
    std::size_t i = 128;
    while (i < palette_at - 1 && out.pixels.size() < wanted) {
        const std::uint8_t byte = file[i++];
        // A byte from C0h up is a run header: its low six bits are the count and the next byte is
        // the value, so C3h 2Ah gives three pixels of 2Ah.
        if (byte >= 0xC0) {
            // A run header with no value byte before the 0Ch marker is rejected.
            if (i >= palette_at - 1) {
                return std::nullopt;
            }
            out.pixels.insert(out.pixels.end(), byte - 0xC0, file[i++]);
        } else {
            out.pixels.push_back(byte);
        }
    }
    // Rejects a short image, a run that overshoots the pixel count, and leftover bytes before the
    // marker.
    if (out.pixels.size() != wanted || i != palette_at - 1) {
        return std::nullopt;
    }
    std::copy(file.begin() + static_cast<std::ptrdiff_t>(palette_at), file.end(),
              out.palette.begin());
    return out;
}

}  // namespace runtime_test
