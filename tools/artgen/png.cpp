/*
 * Writes a canvas to a PNG file through libpng's simplified API. Each pixel is scaled to a
 * scale-by-scale block, and its colour is looked up as an RGB triple in the palette.
 */
#include "tools/artgen/png.h"

#include <png.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace artgen {

void write_png(const std::string& path, const Canvas& canvas, const Palette& palette, int scale) {
    const int w = canvas.width() * scale;
    const int h = canvas.height() * scale;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Integer division maps each output pixel back to its source pixel, which gives a
            // nearest-neighbour enlargement.
            const std::uint8_t c = canvas.at(x / scale, y / scale);
            for (int k = 0; k < 3; ++k) {
                rgb[(static_cast<std::size_t>(y) * w + x) * 3 + k] = palette[c * 3 + k];
            }
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The size is queried first so the buffer can be allocated. The encoder then reports the size
    // it actually used, so the buffer is resized to that.
    if (!png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr)) {
        throw std::runtime_error("cannot size PNG " + path);
    }
    std::vector<std::uint8_t> encoded(size);
    if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, rgb.data(), 0, nullptr)) {
        throw std::runtime_error("cannot encode PNG " + path);
    }
    encoded.resize(size);
    // An existing file with identical bytes is left as it is, so its modification time is kept.
    std::ifstream old(path, std::ios::binary);
    if (old) {
        const std::vector<std::uint8_t> existing{std::istreambuf_iterator<char>(old), {}};
        if (existing == encoded) {
            return;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(encoded.data()),
              static_cast<std::streamsize>(encoded.size()));
    // A failure to open the file and a failure to write it both show in the stream state and are
    // reported as one error.
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace artgen
