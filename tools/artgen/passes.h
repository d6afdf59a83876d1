#pragma once
// The painting passes the table layouts share: grain and dither, the wall bevel, painting over
// one class of pixels, lettering, ramps (rails and bridges along a centreline), sealing wall tops
// under rails, the palette-flipper art and the floor round the flippers' sweep. Each takes the
// table's colours and sizes; what differs between tables enters as a parameter.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/flipper.h"
#include "tools/artgen/images.h"
#include "tools/artgen/ramp.h"
#include "tools/artgen/thin_solids.h"
#include "tools/artgen/validate.h"

namespace artgen {

// Whether a colour is one of the `count` shades from `first`: a table's colour classes (walls,
// floor, rails) as ColourClass values.
template <std::uint8_t first, int count>
bool in_shades(std::uint8_t colour) {
    return colour >= first && colour < first + count;
}

// A 4x4 ordered-dither threshold 0..15, so that gradients between palette shades do not band.
int dither(int x, int y);
// A deterministic hash of a pixel, for scattering grain and stars.
unsigned pixel_hash(int x, int y);

void polygon(Canvas& canvas, std::initializer_list<Point> corners, std::uint8_t colour);

// Paints `colour` over the pixels of `box` that are of class `on` and that `covered` holds.
void paint_on(Canvas& canvas, Rect box, ColourClass on,
              const std::function<bool(int, int)>& covered,
              const std::function<std::uint8_t(int, int)>& colour);

// The wall bevel: a wall pixel with open space within three pixels to its upper left catches the
// light (shade edge_shade + 3..1), one with open space to its lower right falls into shadow
// (edge_shade - 3..1), and the body in between takes `body_shade`; each shade counts from
// `first_colour` and is clamped to 0..8.
struct Bevel {
    ColourClass is_wall = nullptr;   // the pixels shaded
    ColourClass is_solid = nullptr;  // what stands as solid round them; null: the walls alone
    std::uint8_t first_colour = 0;
    int edge_shade = 0;
    std::function<int(int, int)> body_shade;
};
void shade_walls(Canvas& canvas, const Bevel& bevel);

// Text in FONT5 (5x5 glyphs, `pitch` pixels apart) with its top-left at (x, y); `upright` turns
// it a quarter to read bottom to top from (x, y).
enum class TextTurn { Level, Upright };
void paint_text(Canvas& canvas, const std::string& text, int x, int y, const Bytes& font5,
                std::uint8_t colour, int pitch = 6, TextTurn turn = TextTurn::Level);

// The colours of a ramp: three rail shades (the lightest along the rail's middle) and three
// bridge shades dithered over open floor.
struct RampColours {
    std::uint8_t rail_first = 0;
    std::uint8_t bridge_first = 0;
    // The pixels the bridge leaves as they are (walls stay solid for playfield balls).
    ColourClass keeps = nullptr;
};
// The rail colour at distance `d` from the centreline of a track (d beyond its half width).
std::uint8_t rail_colour(const RampTrack& track, double d, std::uint8_t rail_first);
std::uint8_t bridge_colour(int x, int y, std::uint8_t bridge_first);
// Paints a ramp's rails and its bridge over what is not kept.
void paint_ramp(Canvas& canvas, const RampTrack& track, const RampColours& colours);

// Where a rail crosses the top of a playfield wall it cuts a notch into the top (rails are free
// space for a playfield ball): within `box`, a rail pixel over wall of `before_ramps` within
// `top_lines` lines of the wall's top becomes wall colour `wall` again.
struct WallTops {
    ColourClass is_rail = nullptr;
    ColourClass is_wall = nullptr;
    std::uint8_t wall = 0;
    int top_lines = 5;
};
void seal_wall_tops(Canvas& canvas, const Canvas& before_ramps, Rect box, const WallTops& tops);

// The palette-flipper art of the two lower flippers, left in D3h..DCh and right in DDh..E6h,
// inside lines 350..399 and x 70..229: each pixel in the colour of the frames that show it (frames
// 0..3 stand for positions 0, 1..3, 4..6, 7..9), so every outline pixel of every position lies on
// flipper art.
inline constexpr std::uint8_t LEFT_FLIPPER_ART_FIRST = FLIPPER_ART_FIRST;
inline constexpr std::uint8_t RIGHT_FLIPPER_ART_FIRST = FLIPPER_ART_FIRST + 10;
void paint_palette_flippers(Canvas& canvas, const Flipper& left, const Flipper& right);

// The floor round the flippers' sweep in one colour (the colour a hidden palette flipper takes),
// so the sweep does not stand out: within `solid_px` of a swept pixel wholly, then dithered out
// to `fade_px`, thinning by `fade_slope` dither steps a pixel.
struct FlipperPit {
    Rect box;
    ColourClass on = nullptr;
    double solid_px = 0;
    double fade_px = 0;
    double fade_slope = 0;
    std::uint8_t colour = 0;
};
void paint_flipper_pits(Canvas& canvas, std::span<const Flipper> flippers, const FlipperPit& pit);

// A lower flipper of the usual shape (pivot radius 6, tip radius 3, from 9 degrees up at
// position 0 to 33 down at position 9), and its mirror image about a pivot at `pivot_x`.
Flipper lower_flipper(Point pivot, double length);
Flipper mirrored_flipper(const Flipper& flipper, double pivot_x);

}  // namespace artgen
