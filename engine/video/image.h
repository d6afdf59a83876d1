#pragma once
// Reading the stored image layouts (see engine/table_data.h) without reading past their bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/table_data.h"

namespace engine::video {

inline std::uint16_t read_word(Bytes bytes, std::size_t offset) {
    if (offset + 1 >= bytes.size()) {
        return 0;
    }
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// A PlanarImage or ChunkyImage: header words x, y, w, h, then the pixel bytes. `rows` is cut to
// the rows the stored bytes hold in full.
struct ImageView {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint16_t width = 0;  // bytes per plane (planar) or pixels (chunky)
    std::uint16_t rows = 0;
    Bytes pixels;

    static ImageView planar(Bytes image) { return read(image, 4); }
    static ImageView chunky(Bytes image) { return read(image, 1); }

    // A sprite: width and height words, then the pixels.
    static ImageView sprite(Bytes image) {
        ImageView view;
        view.width = read_word(image, 0);
        view.rows = read_word(image, 2);
        view.pixels = image.size() > 4 ? image.subspan(4) : Bytes{};
        view.cut_rows(1);
        return view;
    }

  private:
    static ImageView read(Bytes image, std::size_t planes) {
        ImageView view;
        view.x = read_word(image, 0);
        view.y = read_word(image, 2);
        view.width = read_word(image, 4);
        view.rows = read_word(image, 6);
        view.pixels = image.size() > 8 ? image.subspan(8) : Bytes{};
        view.cut_rows(planes);
        return view;
    }

    void cut_rows(std::size_t planes) {
        const std::size_t row_bytes = std::size_t{width} * planes;
        if (row_bytes == 0) {
            rows = 0;
            return;
        }
        rows = static_cast<std::uint16_t>(std::min<std::size_t>(rows, pixels.size() / row_bytes));
    }
};

}  // namespace engine::video
