#pragma once
// Writes a table's generated data as a C++ source that defines its engine::TableData, so each
// program embeds its data and loads nothing at run time.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/images.h"

namespace artgen {

using Offsets = std::vector<std::uint16_t>;

// One of a table's own data blocks (engine::TableBlock).
struct OwnBlock {
    std::string name;
    std::vector<Bytes> parts;
};

// Everything of engine::TableData, as owned byte and offset lists.
struct GeneratedTable {
    Bytes picture;
    Bytes palette;
    Bytes ball_sprite;
    Bytes held_ball_image;
    Bytes plunger_image;
    Bytes pause_banner;
    std::vector<Bytes> flipper_frames;
    std::vector<Bytes> lamp_images;  // OFF, ON per lamp; an empty entry has no image
    std::vector<Bytes> led_digits;
    Bytes font8;
    Bytes font5;
    std::vector<Offsets> left_flipper_outlines;
    std::vector<Offsets> right_flipper_outlines;
    std::vector<Offsets> extra_flipper_outlines;
    Offsets shooter_gate_pixels;
    Offsets outlane_diagonal_pixels;
    Offsets outlane_post_pixels;
    std::vector<OwnBlock> own_blocks;
};

// The source text: includes `header`, and in namespace `name_space` defines
// `const engine::TableData& table_data()`.
std::string table_data_source(const GeneratedTable& table, const std::string& header,
                              const std::string& name_space);

// Writes the file only when its content differs, so an unchanged generator run rebuilds nothing.
void write_if_changed(const std::string& path, const std::string& content);

}  // namespace artgen
