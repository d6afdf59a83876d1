#pragma once
// Art helpers every table's generator uses: palette entries, bitmap flipper frames cut from the
// picture without flipper art, the plunger image, the lit (ON) images of lamps, and the review
// palettes (every colour lamp lit; the collision classes as flat colours).

#include <cstdint>
#include <utility>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/flipper.h"
#include "tools/artgen/images.h"
#include "tools/artgen/png.h"
#include "tools/artgen/validate.h"

namespace artgen {

// 8-bit components, clamped to 0..255.
void set_colour(Palette& palette, int index, int red, int green, int blue);
void copy_colour(Palette& palette, int to, int from);

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The colours of a bitmap flipper: four body shades dark to light and two rubber shades (the
// lower edge takes the first).
struct FlipperColours {
    std::uint8_t body_first = 0;
    std::uint8_t rubber_first = 0;
};

// `count` palette entries from `first`: the first in `darkest`, each next one `step` lighter.
void set_shades(Palette& palette, int first, int count, Rgb darkest, Rgb step);

// A bitmap flipper's palette entries: four body shades from `body_dark`, each `body_step`
// lighter, and the rubber's two shades.
void set_flipper_colours(Palette& palette, const FlipperColours& colours, Rgb body_dark,
                         Rgb body_step, Rgb rubber, Rgb rubber_lit);

// One bitmap flipper frame: `clean_plate` (the picture without flipper art) with the flipper
// drawn at `pose`, cut as a PlanarImage at `origin`.
Bytes flipper_frame(const Canvas& clean_plate, const Flipper& flipper, int pose, PixelXY origin,
                    int width_bytes, int rows, const FlipperColours& colours);

// The plunger: its top row is plain lane floor (the engine smears it while pulling), then the
// rod's knob, the rod and the spring, in a strip 4 * width_bytes pixels wide.
struct PlungerColours {
    std::uint8_t lane_floor = 0;
    std::uint8_t rod_first = 0;     // four shades, dark to light
    std::uint8_t spring_first = 0;  // two shades
};
Bytes plunger_image(PixelXY origin, int width_bytes, int rows, const PlungerColours& colours);
// The plunger's palette entries: a steel rod (four shades) and a brass spring (two).
void set_plunger_colours(Palette& palette, const PlungerColours& colours);

// The eight lit shades of lamp art, warm yellow to white, from `lit_first`.
void set_lit_colours(Palette& palette, std::uint8_t lit_first);

// How a lamp's ON image is lit from its OFF crop of the picture.
enum class LampLook {
    Plastic,  // the plastic shades turn into the lit shades
    Arrow,    // the unlit arrow fill and rim turn into lit ones, brighter at the tip
    Glow,     // a round glow in the middle of the rectangle
    Wall,     // the wall shades turn into lit shades (slingshots)
};
struct LampColours {
    std::uint8_t lit_first = 0;      // eight lit shades, warm to white
    std::uint8_t plastic_first = 0;  // eight plastic shades
    std::uint8_t arrow_fill = 0;
    std::uint8_t arrow_rim = 0;
    std::uint8_t wall_first = 0;
    int wall_shades = 0;
};
// The picture with the lamp's rectangle lit.
Canvas light_lamp(const Canvas& picture, const Rect& rect, LampLook look,
                  const LampColours& colours);
// The OFF and ON PlanarImages of a lamp.
std::pair<Bytes, Bytes> lamp_images(const Canvas& picture, const Rect& rect, LampLook look,
                                    const LampColours& colours);
// The OFF and ON PlanarImages of a lamp whose ON image is cut from `lit` (a table's own way of
// lighting it).
std::pair<Bytes, Bytes> lamp_images(const Canvas& picture, const Canvas& lit, const Rect& rect);

// The collision classes as flat colours: floor dark, overlay band purple, raised walls cyan,
// walls grey, bumpers red, flipper art green, each rule colour its own hue, then the table's
// highlights.
Palette class_palette(const ColourClasses& classes, const std::vector<std::uint8_t>& rule_colours,
                      const std::vector<std::pair<std::uint8_t, Rgb>>& highlights);

}  // namespace artgen
