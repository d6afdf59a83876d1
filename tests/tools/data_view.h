#pragma once
// Reading a table's generated data in the data tests: the picture's pixels, the playfield's solid
// class under the table's own simulation values, the headers and pixels of planar images, and
// the ball's box.

#include <cstddef>
#include <cstdint>

#include "engine/simulation/config.h"
#include "engine/simulation/state.h"
#include "engine/table_data.h"

namespace data_view {

using engine::simulation::BALL_HEIGHT;
using engine::simulation::BALL_WIDTH;
using engine::simulation::PICTURE_WIDTH;

// A little-endian word of an image or table.
inline int word(engine::Bytes bytes, std::size_t index) {
    return bytes[2 * index] | (bytes[2 * index + 1] << 8);
}

// The header of a planar image: its place, its width in bytes per plane and its height.
struct Header {
    int x, y, w, h;
};
inline Header header(engine::Bytes image) {
    return {word(image, 0), word(image, 1), word(image, 2), word(image, 3)};
}

// Pixel (col, row) of a planar image, relative to its top-left corner.
inline std::uint8_t planar_pixel(engine::Bytes image, int col, int row) {
    const Header h = header(image);
    return image[8 + static_cast<std::size_t>(row * 4 * h.w + (col % 4) * h.w + col / 4)];
}

// Whether (x, y) lies in a box of inclusive corners (any table's Box).
template <class Box>
bool inside(const Box& box, int x, int y) {
    return x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1;
}

// Flipper art: drawn in the picture, but floor in the collision copy, where the flipper outlines
// stand for it.
inline bool flipper_art(std::uint8_t c) {
    return c >= 0xD3 && c <= 0xE6;
}

// One table's generated data with its playfield colour classes.
class TableView {
  public:
    TableView(const engine::TableData& data, const engine::simulation::SimulationConfig& simulation)
        : data_(data), simulation_(simulation) {}

    const engine::TableData& data() const { return data_; }

    std::uint8_t pixel(int x, int y) const {
        return data_.picture[static_cast<std::size_t>(y * PICTURE_WIDTH + x)];
    }

    // Solid for a playfield ball in the collision copy: the solid range and the extra bumper
    // colour, but not the flipper art.
    bool playfield_solid(std::uint8_t c) const {
        return ((c >= simulation_.solid_min && c <= simulation_.solid_max) ||
                c == simulation_.bumper_colour) &&
               !flipper_art(c);
    }

    // Whether the ball's box with its top-left corner at (x, y) covers no solid playfield pixel.
    bool ball_box_free(int x, int y) const {
        for (int row = y; row < y + BALL_HEIGHT; ++row) {
            for (int col = x; col < x + BALL_WIDTH; ++col) {
                if (playfield_solid(pixel(col, row))) {
                    return false;
                }
            }
        }
        return true;
    }

    // Lamp `lamp`'s OFF image (the first of its pair) or its ON image.
    engine::Bytes lamp_image(int lamp, bool on) const {
        return data_.lamp_images[static_cast<std::size_t>(2 * (lamp - 1) + (on ? 1 : 0))];
    }

    // Whether a planar image's pixels are the picture's at the place its header gives.
    bool is_picture_crop(engine::Bytes image) const {
        const Header h = header(image);
        for (int row = 0; row < h.h; ++row) {
            for (int col = 0; col < 4 * h.w; ++col) {
                if (planar_pixel(image, col, row) != pixel(h.x + col, h.y + row)) {
                    return false;
                }
            }
        }
        return true;
    }

  private:
    const engine::TableData& data_;
    engine::simulation::SimulationConfig simulation_;
};

}  // namespace data_view
