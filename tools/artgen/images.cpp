/*
 * Serialises canvases into the engine's image layouts. Each layout starts with 16-bit
 * little-endian header words written by put_word, followed by the pixel bytes, either row by row
 * or interleaved by plane within each row.
 */
#include "tools/artgen/images.h"

namespace artgen {

// The low byte comes first. Values outside 0..65535 keep only their low 16 bits.
void put_word(Bytes& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

Bytes planar_image_at(const Canvas& source, int x, int y, int width_bytes, int height, int header_x,
                      int header_y) {
    Bytes out;
    put_word(out, header_x);
    put_word(out, header_y);
    put_word(out, width_bytes);
    put_word(out, height);
    // Within a row, plane p holds pixels x + p, x + 4 + p, and so on. Example: width_bytes 2 gives
    // the byte order x, x+4, x+1, x+5, x+2, x+6, x+3, x+7.
    for (int row = 0; row < height; ++row) {
        for (int plane = 0; plane < 4; ++plane) {
            for (int b = 0; b < width_bytes; ++b) {
                out.push_back(source.at(x + 4 * b + plane, y + row));
            }
        }
    }
    return out;
}

Bytes planar_image(const Canvas& source, int x, int y, int width_bytes, int height) {
    return planar_image_at(source, x, y, width_bytes, height, x, y);
}

Bytes chunky_image(const Canvas& source, int header_x, int header_y) {
    Bytes out;
    put_word(out, header_x);
    put_word(out, header_y);
    put_word(out, source.width());
    put_word(out, source.height());
    out.insert(out.end(), source.pixels().begin(), source.pixels().end());
    return out;
}

Bytes sprite(const Canvas& source) {
    Bytes out;
    put_word(out, source.width());
    put_word(out, source.height());
    out.insert(out.end(), source.pixels().begin(), source.pixels().end());
    return out;
}

Bytes placeholder_lamp_image(std::uint8_t colour) {
    Bytes out;
    put_word(out, 1);
    put_word(out, 1);
    put_word(out, 1);
    put_word(out, 1);
    // A width of one byte and a height of one row means four pixels, one per plane, all in the
    // lamp colour.
    for (int plane = 0; plane < 4; ++plane) {
        out.push_back(colour);
    }
    return out;
}

}  // namespace artgen
