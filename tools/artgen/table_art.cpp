/*
 * Fills palette entries for table parts and draws the bitmap images that use them. Every colour
 * setter writes three bytes per index through set_colour, which clamps each component; the
 * flipper, plunger and lit-lamp entries are built from it by set_shades. The image helpers either
 * copy a picture or start a blank canvas, paint it with the indices those entries describe, and
 * cut the result into PlanarImages. class_palette instead builds a whole review palette, and its
 * later steps overwrite the earlier ones.
 */
#include "tools/artgen/table_art.h"

#include <algorithm>
#include <cmath>

namespace artgen {

void set_colour(Palette& p, int index, int red, int green, int blue) {
    // Each entry takes three bytes, so index must be 0..255 to stay inside the 768-byte Palette;
    // only the component values are clamped, not the index.
    const auto at = static_cast<std::size_t>(index * 3);
    p[at] = static_cast<std::uint8_t>(std::clamp(red, 0, 255));
    p[at + 1] = static_cast<std::uint8_t>(std::clamp(green, 0, 255));
    p[at + 2] = static_cast<std::uint8_t>(std::clamp(blue, 0, 255));
}

void copy_colour(Palette& p, int to, int from) {
    // Both indices must be 0..255; nothing here checks them.
    for (int k = 0; k < 3; ++k) {
        p[static_cast<std::size_t>(to * 3 + k)] = p[static_cast<std::size_t>(from * 3 + k)];
    }
}

void set_shades(Palette& palette, int first, int count, Rgb darkest, Rgb step) {
    // Each component grows by its step times i and is clamped on its own: the plunger rod, from
    // {80, 84, 96} in steps of 50, ends at {230, 234, 246} for i = 3.
    for (int i = 0; i < count; ++i) {
        set_colour(palette, first + i, darkest.red + step.red * i, darkest.green + step.green * i,
                   darkest.blue + step.blue * i);
    }
}

void set_flipper_colours(Palette& palette, const FlipperColours& colours, Rgb body_dark,
                         Rgb body_step, Rgb rubber, Rgb rubber_lit) {
    set_shades(palette, colours.body_first, 4, body_dark, body_step);
    set_colour(palette, colours.rubber_first, rubber.red, rubber.green, rubber.blue);
    set_colour(palette, colours.rubber_first + 1, rubber_lit.red, rubber_lit.green,
               rubber_lit.blue);
}

void set_plunger_colours(Palette& palette, const PlungerColours& colours) {
    set_shades(palette, colours.rod_first, 4, {80, 84, 96}, {50, 50, 50});
    set_colour(palette, colours.spring_first, 110, 100, 60);
    set_colour(palette, colours.spring_first + 1, 190, 170, 100);
}

void set_lit_colours(Palette& palette, std::uint8_t lit_first) {
    // Eight shades from {200, 150, 40}; the last one, i = 7, is {249, 248, 250}.
    set_shades(palette, lit_first, 8, {200, 150, 40}, {7, 14, 30});
}

Bytes flipper_frame(const Canvas& clean_plate, const Flipper& flipper, int pose, PixelXY origin,
                    int width_bytes, int rows, const FlipperColours& colours) {
    // A fresh copy for each call, so each pose starts from the clean plate with no earlier frame's
    // flipper left in it.
    Canvas frame = clean_plate;
    for (const auto& p : flipper_pixels(flipper, pose)) {
        // Lighter towards the top edge.
        const double shade = (flipper.pivot.y - p.y) / 8.0 + 1.5;
        // A pixel on the pivot's row gets 1.5 and shade 1, one 8 rows above gets shade 2, and one
        // 12 rows below gets 0; int() truncates toward zero and the clamp keeps the result in
        // 0..3.
        frame.set(p.x, p.y,
                  static_cast<std::uint8_t>(colours.body_first + std::clamp(int(shade), 0, 3)));
    }
    // The rubber is drawn after the body, so it covers body pixels wherever the outline overlaps
    // them.
    for (const auto& p : flipper_outline(flipper, pose, 1)) {
        // Outline pixels from one row above the pivot downward take the darker rubber shade; the
        // rest take the lit one.
        const bool lower_edge = p.y >= flipper.pivot.y - 1;
        frame.set(p.x, p.y, static_cast<std::uint8_t>(colours.rubber_first + (lower_edge ? 0 : 1)));
    }
    return planar_image(frame, origin.x, origin.y, width_bytes, rows);
}

Bytes plunger_image(PixelXY origin, int width_bytes, int rows, const PlungerColours& colours) {
    // Four pixels a byte: width_bytes 2 gives an 8-pixel strip with middle 4.
    const int width = width_bytes * 4;
    const int middle = width / 2;
    Canvas image(width, rows, colours.lane_floor);
    // Starts at y = 1, so row 0 keeps the lane floor.
    for (int y = 1; y < rows; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t colour = colours.lane_floor;
            if (y <= 4) {
                // The knob, lit from the left.
                colour = static_cast<std::uint8_t>(colours.rod_first + (x < middle ? 3 : 2));
            } else if (x >= middle - 2 && x <= middle + 1) {
                // The rod is four columns, middle-2 to middle+1, shaded 3, 1, 1, 0: lit on its
                // left edge and darkest on its right.
                const int shade = x == middle - 2 ? 3 : x == middle + 1 ? 0 : 1;
                colour = static_cast<std::uint8_t>(colours.rod_first + shade);
            }
            // Both outer coil columns are set on every row, plus full-width bands where y / 2 is
            // even: rows 12-13, 16-17 and so on.
            const bool coil =
                x == 2 || x == width - 3 || ((y / 2) % 2 == 0 && x >= 2 && x <= width - 3);
            // Drawn last, so from row 12 down the spring covers the rod; every third diagonal
            // takes the brighter spring shade.
            if (y >= 12 && coil) {
                colour = static_cast<std::uint8_t>(colours.spring_first + ((y + x) % 3 == 0));
            }
            image.set(x, y, colour);
        }
    }
    return planar_image_at(image, 0, 0, width_bytes, rows, origin.x, origin.y);
}

Canvas light_lamp(const Canvas& picture, const Rect& r, LampLook look, const LampColours& colours) {
    // Tests read `picture` while writes go to the copy, so pixels already lit never change a later
    // test.
    Canvas lit = picture;
    // Both edges of the rectangle are included.
    for (int y = r.y0; y <= r.y1; ++y) {
        for (int x = r.x0; x <= r.x1; ++x) {
            const std::uint8_t c = picture.at(x, y);
            switch (look) {
                case LampLook::Plastic:
                    // Plastic shade k (0..7) becomes lit shade k; other colours are left as they
                    // are.
                    if (c >= colours.plastic_first && c < colours.plastic_first + 8) {
                        lit.set(x, y,
                                static_cast<std::uint8_t>(colours.lit_first +
                                                          (c - colours.plastic_first)));
                    }
                    break;
                case LampLook::Arrow:
                    if (c == colours.arrow_fill) {
                        // Fill in the rectangle's top five rows takes lit shade 6 and the rest
                        // takes shade 5; the rim takes shade 1.
                        lit.set(x, y,
                                static_cast<std::uint8_t>(colours.lit_first + 5 + (y - r.y0 < 5)));
                    } else if (c == colours.arrow_rim) {
                        lit.set(x, y, static_cast<std::uint8_t>(colours.lit_first + 1));
                    }
                    break;
                case LampLook::Glow: {
                    // Lights every pixel within 3.2 of the rectangle's centre, whatever its
                    // colour: the centre gets lit shade 7, and a pixel at 3.2 gets 7 - 6 = 1.
                    const double d = std::hypot(x - (r.x0 + r.x1) / 2.0, y - (r.y0 + r.y1) / 2.0);
                    if (d <= 3.2) {
                        lit.set(x, y,
                                static_cast<std::uint8_t>(colours.lit_first + 7 - int(d * 2)));
                    }
                    break;
                }
                case LampLook::Wall:
                    // Wall shade k is scaled by 7/8 in integer steps; with eight wall shades, 0..7
                    // map to 0, 0, 1, 2, 3, 4, 5, 6.
                    if (c >= colours.wall_first && c < colours.wall_first + colours.wall_shades) {
                        lit.set(x, y,
                                static_cast<std::uint8_t>(colours.lit_first +
                                                          (c - colours.wall_first) * 7 / 8));
                    }
                    break;
            }
        }
    }
    return lit;
}

std::pair<Bytes, Bytes> lamp_images(const Canvas& picture, const Rect& r, LampLook look,
                                    const LampColours& colours) {
    return lamp_images(picture, light_lamp(picture, r, look, colours), r);
}

std::pair<Bytes, Bytes> lamp_images(const Canvas& picture, const Canvas& lit, const Rect& r) {
    // Four pixels a byte, rounded down; both images are cut from the same rectangle, so OFF and ON
    // line up.
    const int width_bytes = r.width() / 4;
    return {planar_image(picture, r.x0, r.y0, width_bytes, r.height()),
            planar_image(lit, r.x0, r.y0, width_bytes, r.height())};
}

Palette class_palette(const ColourClasses& classes, const std::vector<std::uint8_t>& rule_colours,
                      const std::vector<std::pair<std::uint8_t, Rgb>>& highlights) {
    // Later steps overwrite earlier ones: a raised solid index inside the wall or bumper range
    // ends up grey or red, and highlights override everything.
    Palette p{};
    for (int i = 0; i < 256; ++i) {
        set_colour(p, i, 24, 24, 32);
    }
    for (int i = classes.ball_ignore_max + 1; i <= classes.ball_overlay_max; ++i) {
        set_colour(p, i, 110, 60, 150);
    }
    for (int i = 0; i < 256; ++i) {
        if (classes.raised_solid(static_cast<std::uint8_t>(i))) {
            set_colour(p, i, 40, 220, 230);
        }
    }
    // Walls are the solids above bumper_max; the check against solid_min skips any index below it.
    for (int i = classes.bumper_max + 1; i <= classes.solid_max; ++i) {
        if (i >= classes.solid_min) {
            set_colour(p, i, 150, 150, 150);
        }
    }
    for (int i = classes.solid_min; i <= classes.bumper_max; ++i) {
        set_colour(p, i, 230, 40, 40);
    }
    for (const std::uint8_t c : classes.extra_solid) {
        set_colour(p, c, 230, 40, 40);
    }
    for (int i = FLIPPER_ART_FIRST; i <= FLIPPER_ART_LAST; ++i) {
        set_colour(p, i, 40, 200, 60);
    }
    for (const std::uint8_t c : rule_colours) {
        // The hue depends only on the low four bits, so rule colours that share them look alike:
        // low bits 1 give h = 97 and RGB {225, 124, 231}.
        const int h = (c & 0x0F) * 97;
        set_colour(p, c, 128 + (h % 128), 255 - (h * 3 % 160), 80 + (h * 7 % 176));
    }
    for (const auto& [colour, rgb] : highlights) {
        set_colour(p, colour, rgb.red, rgb.green, rgb.blue);
    }
    return p;
}

}  // namespace artgen
