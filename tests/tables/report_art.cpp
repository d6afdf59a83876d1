// What the harness's report pictures share: the flipper zone and the grey backdrop.

#include <cstddef>
#include <span>

#include "playfield_harness.h"

namespace playfield {

using engine::simulation::PICTURE_HEIGHT;
using engine::simulation::PICTURE_WIDTH;

namespace {
// Number of grey levels in the report backdrop. grey_palette fills palette entries 0 to 63 with
// level g*2, and grey_picture scales a luma of 0 to 255 down into that range, so a luma of 200
// becomes 200*64/256 = 50.
constexpr int GREYS = 64;
}  // namespace

// Each outline offset is a linear picture index counted from HALF_PICTURE_BYTES, plus the right
// flipper's shift, less outline_lift. It is split into column (linear % PICTURE_WIDTH) and row
// (linear / PICTURE_WIDTH) and passed to box.add.
Box flipper_zone(const engine::TableConfig& config, const engine::TableData& data) {
    Box box;
    auto add_outlines = [&](std::span<const engine::Offsets> outlines, int base, int shift) {
        for (const engine::Offsets& positions : outlines) {
            for (std::uint16_t offset : positions) {
                const int linear = base + offset + shift - config.simulation.outline_lift;
                box.add(linear % PICTURE_WIDTH, linear / PICTURE_WIDTH);
            }
        }
    };
    add_outlines(data.left_flipper_outlines, engine::simulation::HALF_PICTURE_BYTES, 0);
    add_outlines(data.right_flipper_outlines, engine::simulation::HALF_PICTURE_BYTES,
                 config.simulation.right_outline_shift);
    return box;
}

artgen::Palette grey_palette() {
    artgen::Palette palette{};
    for (int g = 0; g < GREYS; ++g) {
        for (int c = 0; c < 3; ++c) {
            // Three bytes per colour. Entries from 64 up keep the zeros of the value-initialised
            // palette.
            palette[static_cast<std::size_t>(g * 3 + c)] = static_cast<std::uint8_t>(g * 2);
        }
    }
    return palette;
}

artgen::Canvas grey_picture(const engine::TableData& data) {
    artgen::Canvas canvas(PICTURE_WIDTH, PICTURE_HEIGHT);
    for (int y = 0; y < PICTURE_HEIGHT; ++y) {
        for (int x = 0; x < PICTURE_WIDTH; ++x) {
            const std::uint8_t colour =
                data.picture[static_cast<std::size_t>(y * PICTURE_WIDTH + x)];
            // The luma weights red, green and blue 3:5:2 out of 10. The palette colour (60,60,60)
            // gives (180+300+120)/10 = 60, which becomes grey level 60*64/256 = 15.
            const int luma = (data.palette[colour * 3u] * 3 + data.palette[colour * 3u + 1] * 5 +
                              data.palette[colour * 3u + 2] * 2) /
                             10;
            canvas.set(x, y, static_cast<std::uint8_t>(luma * GREYS / 256));
        }
    }
    return canvas;
}

}  // namespace playfield
