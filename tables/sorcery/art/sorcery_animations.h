#pragma once
// The pictures of the three award animations (the crystal ball, the spell book, the sword and
// the bone pile), their scripts and the flash's fade levels, as the table's own data blocks.
// Wherever an animation restores the table, its picture is a crop of the playfield picture.

#include <cstdint>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/emit.h"
#include "tools/artgen/png.h"

namespace tables::sorcery::art {

// Palette entries only the animation pictures use.
constexpr std::uint8_t BONE = 0x18;     // 18h..1Ah: the skull and its bones, dark to light
constexpr std::uint8_t OUTLINE = 0x1B;  // the dark edge round caption letters
constexpr std::uint8_t PLAQUE = 0x1C;   // 1Ch..1Dh: caption plaques, dark to lighter
constexpr std::uint8_t INK = 0x3D;      // 3Dh..3Eh: writing on parchment, brown and red

void add_animation_colours(artgen::Palette& palette);

// The blocks crystal_ball, spellbook and award with their scripts, and the crystal ball's fade
// levels. `picture` is the playfield picture. Throws when a caption does not fit its picture.
std::vector<artgen::OwnBlock> award_animation_blocks(const artgen::Canvas& picture);

}  // namespace tables::sorcery::art
