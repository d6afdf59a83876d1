#pragma once
// Drawing helpers shared by the video routines (not part of the engine's interface).

#include <cstdint>

#include "engine/table_data.h"

namespace engine {
struct TableProgram;
}

namespace engine::video {

// Draws a ChunkyImage opaque into the status panel at its header position.
void draw_panel_chunky(TableProgram& table, Bytes image);
// Draws a PlanarImage as draw_planar_image does, at (x, y) in place of its header position.
void draw_planar_image_at(TableProgram& table, Bytes image, std::uint16_t x, std::uint16_t y);

}  // namespace engine::video
