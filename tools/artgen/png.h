#pragma once
// PNG previews for review. A preview is written only when its bytes change, so rebuilding does
// not touch committed files that are already current.

#include <array>
#include <cstdint>
#include <string>

#include "tools/artgen/canvas.h"

namespace artgen {

using Palette = std::array<std::uint8_t, 768>;

// Writes the canvas through the palette, each pixel scaled to a scale x scale block.
void write_png(const std::string& path, const Canvas& canvas, const Palette& palette, int scale);

}  // namespace artgen
