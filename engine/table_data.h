#pragma once
// The graphics and geometry data of one table, generated at build time from the table's sources
// (tools/). Images are kept in the byte layouts the video routines read:
// - PlanarImage: four little-endian words x, y, w (bytes per plane), h, then for each row the
//   w bytes of plane 0, of plane 1, of plane 2 and of plane 3.
// - ChunkyImage: the same header (w in pixels), then h rows of w bytes.
// - Sprite: width word, height word, then h rows of w bytes; colour 0 is transparent.
// - Pixel lists: picture offsets (without the count word); which half they count from is told
//   with each list.

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

using Bytes = std::span<const std::uint8_t>;
using Offsets = std::span<const std::uint16_t>;

// A block of a table's own data that only its own routines read (for example one animation's
// pictures, picture n at index n - 1), found by its name. An empty entry is an unused number.
struct TableBlock {
    std::string_view name;
    std::span<const Bytes> parts;
};

struct TableData {
    Bytes picture;  // 320x400, 128,000 bytes: the upper half (lines 0..199) then the lower half
    Bytes palette;  // 256 x (red, green, blue), 8-bit components

    Bytes ball_sprite;                      // sprite 15x14
    Bytes held_ball_image;                  // ChunkyImage 14x14, position 0,0
    Bytes plunger_image;                    // PlanarImage; its y is replaced at every draw
    Bytes pause_banner;                     // ChunkyImage 66x13 at (64,3)
    std::span<const Bytes> flipper_frames;  // PlanarImages: 0-3 left, 4-7 right, 8-11 extra
    // OFF then ON PlanarImage for every image lamp: index 2*(n-1) and 2*(n-1)+1 for lamp n.
    // An empty span means the lamp has no image entry.
    std::span<const Bytes> lamp_images;
    std::span<const Bytes> led_digits;  // 11 PlanarImages: 0..9 and a blank, 12x17

    Bytes font8;  // 65 glyphs 20h..60h, 8 bytes each
    Bytes font5;  // 64 glyphs 20h..5Fh, 5 bytes each

    // Outline offsets per position 0..9: the lower flippers and the third flipper count from
    // line 200 (the third flipper's are used plus 318: one line down, two pixels left), the
    // upper flipper from line 0. Empty where a table has no such flipper.
    std::span<const Offsets> left_flipper_outlines;
    std::span<const Offsets> right_flipper_outlines;
    std::span<const Offsets> extra_flipper_outlines;

    // Gate pixel lists (entries; see each table for pixels per entry and the half they count
    // from).
    Offsets shooter_gate_pixels;
    Offsets outlane_diagonal_pixels;
    Offsets outlane_post_pixels;

    std::span<const TableBlock> own_blocks{};
};

// The parts of the table's own block `name`; empty when the data has no such block.
constexpr std::span<const Bytes> find_own_block(const TableData& data, std::string_view name) {
    for (const TableBlock& block : data.own_blocks) {
        if (block.name == name) {
            return block.parts;
        }
    }
    return {};
}

}  // namespace engine
