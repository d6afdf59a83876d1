#pragma once
// Encoders for the byte layouts the engine reads (engine/table_data.h).

#include <cstdint>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {

using Bytes = std::vector<std::uint8_t>;

// The rectangle at (x, y), 4*width_bytes pixels wide, as a PlanarImage placed at (x, y).
Bytes planar_image(const Canvas& source, int x, int y, int width_bytes, int height);
// The same pixels with a different header position.
Bytes planar_image_at(const Canvas& source, int x, int y, int width_bytes, int height, int header_x,
                      int header_y);
// The whole canvas as a ChunkyImage with the given header position.
Bytes chunky_image(const Canvas& source, int header_x, int header_y);
// The whole canvas as a sprite (width, height, pixels; colour 0 transparent).
Bytes sprite(const Canvas& source);
// The placeholder of a lamp without an image: one byte per plane by one row at (1, 1).
Bytes placeholder_lamp_image(std::uint8_t colour);

void put_word(Bytes& out, int value);

}  // namespace artgen
