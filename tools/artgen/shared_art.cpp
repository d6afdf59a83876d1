/*
 * Builds the graphics every table shares and sets the palette entries they are drawn in. read_font
 * packs a text-art font into glyph bytes. build_shared_art reads both fonts first, because the
 * pause banner is lettered from FONT8's bytes; it then paints the LED digits, the banner, the ball
 * and the held ball on canvases in the fixed indices from shared_art.h and encodes each one.
 * add_shared_colours writes the RGB values for those same indices, so a palette that skips it must
 * fill them some other way.
 */
#include "tools/artgen/shared_art.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace artgen {

Bytes read_font(const std::string& path, int first_code, int glyphs, int rows, int columns,
                int bytes_per_glyph) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    // Every glyph gets bytes_per_glyph bytes; when rows is smaller (FONT8 reads 7 rows into 8
    // bytes), the spare bytes stay zero.
    Bytes font(static_cast<std::size_t>(glyphs * bytes_per_glyph), 0);
    // Tracks which codes have been defined, so a repeat throws at once and a gap throws after the
    // whole file is read.
    std::vector<bool> seen(static_cast<std::size_t>(glyphs), false);
    std::string line;
    int line_number = 0;
    while (std::getline(in, line)) {
        ++line_number;
        // Only lines that are empty or start with // are skipped; any other line is parsed as a
        // glyph, its first field read as hex by std::stoi.
        if (line.empty() || line.starts_with("//")) {
            continue;
        }
        const std::string where = path + ":" + std::to_string(line_number);
        std::istringstream fields(line);
        std::string code_text;
        fields >> code_text;
        const int code = std::stoi(code_text, nullptr, 16);
        // Codes are stored from first_code on: with first_code 0x20, code 41 (hex) becomes glyph
        // 0x21, at byte 0x21 * bytes_per_glyph.
        const int glyph = code - first_code;
        if (glyph < 0 || glyph >= glyphs || seen[static_cast<std::size_t>(glyph)]) {
            throw std::runtime_error(where + ": character out of range or repeated");
        }
        seen[static_cast<std::size_t>(glyph)] = true;
        for (int row = 0; row < rows; ++row) {
            std::string bits;
            // Each of the rows must follow the code on the same line; fields after the last row
            // are not read.
            if (!(fields >> bits)) {
                throw std::runtime_error(where + ": missing rows");
            }
            // The underscore of FONT8 is the one glyph that may use all eight columns.
            const bool wide_underscore = code == 0x5F && columns == 7 && bits.size() == 8;
            if (static_cast<int>(bits.size()) != columns && !wide_underscore) {
                throw std::runtime_error(where + ": a row has the wrong width");
            }
            std::uint8_t value = 0;
            // Column 0 is bit 7: the row "#.#" packs to 0xA0, and an eighth column sets bit 0.
            for (std::size_t column = 0; column < bits.size(); ++column) {
                if (bits[column] == '#') {
                    value = static_cast<std::uint8_t>(value | (0x80 >> column));
                } else if (bits[column] != '.') {
                    throw std::runtime_error(where + ": rows hold only '#' and '.'");
                }
            }
            font[static_cast<std::size_t>(glyph * bytes_per_glyph + row)] = value;
        }
    }
    // Runs after the whole file, so a missing glyph is reported by its hex code rather than by a
    // line.
    for (int glyph = 0; glyph < glyphs; ++glyph) {
        if (!seen[static_cast<std::size_t>(glyph)]) {
            std::ostringstream message;
            message << path << ": no glyph for character " << std::hex << (first_code + glyph);
            throw std::runtime_error(message.str());
        }
    }
    return font;
}

namespace {

// A seven-segment digit: segments a..g lit per digit, drawn two pixels thick.
Canvas led_digit(int digit) {
    // Bit s of each entry says whether segment s, drawn from RECTS[s], is lit; the table is
    // indexed by digit, 0 to 10.
    static constexpr std::uint8_t SEGMENTS[11] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D,
                                                  0x7D, 0x07, 0x7F, 0x6F, 0x00};
    struct Rect {
        int x0, y0, x1, y1;
    };
    // The corners of each segment, in the same order as the segment bits.
    static constexpr Rect RECTS[7] = {
        {3, 1, 8, 2},   {9, 3, 10, 7}, {9, 10, 10, 14}, {3, 15, 8, 16},
        {1, 10, 2, 14}, {1, 3, 2, 7},  {3, 8, 8, 9},
    };
    // Every segment is painted, unlit ones in LED_DIM, so only the pixels between the bars keep
    // PANEL_BACKGROUND.
    Canvas canvas(12, 17, PANEL_BACKGROUND);
    for (int s = 0; s < 7; ++s) {
        const bool lit = (SEGMENTS[digit] >> s) & 1;
        const Rect& r = RECTS[s];
        canvas.fill_rect(r.x0, r.y0, r.x1, r.y1, lit ? LED_LIT : LED_DIM);
    }
    return canvas;
}

// A lit sphere of radius r centred at (cx, cy), light from the upper left.
void shade_ball(Canvas& canvas, double cx, double cy, double r) {
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // Coordinates are scaled by r, so the sphere is d2 <= 1 and pixels outside it keep the
            // canvas's fill.
            const double dx = (x - cx) / r;
            const double dy = (y - cy) / r;
            const double d2 = dx * dx + dy * dy;
            if (d2 > 1.0) {
                continue;
            }
            const double dz = std::sqrt(1.0 - d2);
            // The dot product with a fixed light direction; negative dx and dy (left and up) raise
            // it. At the centre light is 0.70, highlight 0.70^12 ≈ 0.014 and level ≈ 0.683, which
            // gives shade 5 of 0..7.
            const double light = (-0.45 * dx - 0.55 * dy + 0.70 * dz);
            const double highlight = std::pow(std::max(0.0, light), 12.0);
            double level = 0.15 + 0.75 * std::max(0.0, light) + 0.6 * highlight;
            // Capping at 0.999 keeps level * BALL_SHADES below 8, so the index never goes past
            // BALL_SHADE_FIRST + 7.
            level = std::clamp(level, 0.0, 0.999);
            canvas.set(x, y,
                       static_cast<std::uint8_t>(BALL_SHADE_FIRST +
                                                 static_cast<int>(level * BALL_SHADES)));
        }
    }
}

Canvas pause_banner(const Bytes& font8) {
    Canvas canvas(66, 13, BANNER_FILL);
    for (int x = 0; x < 66; ++x) {
        canvas.set(x, 0, BANNER_FRAME);
        canvas.set(x, 12, BANNER_FRAME);
    }
    for (int y = 0; y < 13; ++y) {
        canvas.set(0, y, BANNER_FRAME);
        canvas.set(65, y, BANNER_FRAME);
    }
    const std::string text = "PAUSED";
    // Glyphs sit on an 8-pixel pitch and the last glyph's spare column is dropped: six letters
    // span 47 pixels, and (66 - 47) / 2 = 9 is the left edge.
    const int left = (66 - (8 * static_cast<int>(text.size()) - 1)) / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Indexes FONT8 from 0x20, matching read_font's first_code; each glyph is 8 bytes, but
        // only the 7 rows read from the file are drawn.
        const int glyph = text[i] - 0x20;
        for (int row = 0; row < 7; ++row) {
            const std::uint8_t bits = font8[static_cast<std::size_t>(glyph * 8 + row)];
            for (int column = 0; column < 7; ++column) {
                if (bits & (0x80 >> column)) {
                    // Rows start at 3, so the 7-pixel text sits between the frame rows 0 and 12.
                    canvas.set(left + 8 * static_cast<int>(i) + column, 3 + row, BANNER_TEXT);
                }
            }
        }
    }
    return canvas;
}

}  // namespace

SharedArt build_shared_art(const std::string& art_dir) {
    SharedArt art;
    // FONT8 must be read before the banner below, which is lettered from it.
    art.font8 = read_font(art_dir + "/font8.txt", 0x20, FONT8_GLYPHS, 7, 7, 8);
    art.font5 = read_font(art_dir + "/font5.txt", 0x20, FONT5_GLYPHS, 5, 5, 5);
    for (int digit = 0; digit <= 10; ++digit) {
        // led_digit's 12-pixel canvas is 3 bytes wide at four pixels a byte, with all 17 rows.
        art.led_digits.push_back(planar_image_at(led_digit(digit), 0, 0, 3, 17, 196, 2));
    }
    art.pause_banner = chunky_image(pause_banner(art.font8), 64, 3);
    // The ball is shaded on a 0-filled canvas and the held ball on HELD_BALL_HOLE, so the pixels
    // outside each sphere keep those colours.
    Canvas ball(15, 14, 0);
    shade_ball(ball, 7.0, 6.5, 7.2);
    art.ball_sprite = sprite(ball);
    Canvas held(14, 14, HELD_BALL_HOLE);
    shade_ball(held, 6.5, 6.5, 6.9);
    art.held_ball_image = chunky_image(held, 0, 0);
    return art;
}

void add_shared_colours(Palette& palette, const StatusShades& status) {
    auto set = [&](int index, int r, int g, int b) {
        palette[static_cast<std::size_t>(index * 3)] = static_cast<std::uint8_t>(r);
        palette[static_cast<std::size_t>(index * 3 + 1)] = static_cast<std::uint8_t>(g);
        palette[static_cast<std::size_t>(index * 3 + 2)] = static_cast<std::uint8_t>(b);
    };
    for (int i = 0; i < BALL_SHADES; ++i) {
        // Spreads the shades from 36 to 252 in integer steps (i = 1 gives 66), with blue 12 higher
        // and capped at 255. Unlike set_colour, this setter does not clamp, so every value here is
        // kept in range.
        const int level = 36 + i * 216 / (BALL_SHADES - 1);
        set(BALL_SHADE_FIRST + i, level, level, std::min(255, level + 12));
    }
    set(LED_LIT, 255, 84, 24);
    set(LED_DIM, 60, 20, 16);
    set(BANNER_FRAME, 208, 164, 48);
    set(BANNER_FILL, 44, 8, 64);
    set(BANNER_TEXT, 255, 232, 128);
    set(HELD_BALL_HOLE, 16, 8, 20);
    set(PANEL_RULE, 120, 96, 160);
    set(PANEL_BACKGROUND, 20, 12, 32);
    set(STATUS_BALL_TEXT, status.ball[0], status.ball[1], status.ball[2]);
    set(STATUS_PLAYER_TEXT, status.player[0], status.player[1], status.player[2]);
}

}  // namespace artgen
