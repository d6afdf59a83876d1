#pragma once
// Encoders for a table's animation blocks: the pictures (ChunkyImage or PlanarImage, see
// images.h), the scripts that play them and a block's fade levels, carried into the table's
// data as its own named blocks (engine::TableBlock).

#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/emit.h"
#include "tools/artgen/images.h"

namespace artgen {

// A script as the engine's byte layout: one 16-bit little-endian word per entry (a picture
// number, or a negative marker such as FFFEh and FFFFh).
Bytes script_words(const std::vector<std::int16_t>& entries);

// One animation: its pictures (picture n at index n - 1; an empty entry is an unused number),
// its scripts and, where it fades colours, its levels.
struct AnimationArt {
    std::vector<Bytes> pictures;
    std::vector<std::vector<std::int16_t>> scripts;
    Bytes fade_levels;
};

// The names of the blocks animation_blocks writes for the animation `name`.
std::string pictures_block_name(const std::string& name);     // the pictures: "<name>"
std::string scripts_block_name(const std::string& name);      // one part per script
std::string fade_levels_block_name(const std::string& name);  // one part, when present

// The animation's blocks: its pictures (the span of parts is its picture table), its scripts
// and its fade levels, each left out when empty. Throws on a name the source cannot hold.
std::vector<OwnBlock> animation_blocks(const std::string& name, const AnimationArt& art);

}  // namespace artgen
