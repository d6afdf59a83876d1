/*
 * Draws the pictures of the sorcery table's three animation blocks (crystal ball, spell book and
 * award), mostly from the playfield picture, and stores them with their scripts for animations.cpp
 * to play. Each *_art function fills art.pictures by index, where slot k is script picture k + 1.
 * Each picture is placed at its table position as chunky data (crystal ball) or planar data (the
 * others), and the last pictures of each block are playfield crops that restore what the animation
 * drew over. Captions come from two dot-matrix fonts whose glyph lookup and width check throw
 * std::runtime_error out through award_animation_blocks. The scripts come from the same builders
 * the game uses, with the end marker appended.
 */
#include "tables/sorcery/art/sorcery_animations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "tables/sorcery/art/sorcery_colours.h"
#include "tables/sorcery/art/sorcery_decor.h"
#include "tables/sorcery/names.h"
#include "tables/sorcery/rules.h"
#include "tools/artgen/animation.h"
#include "tools/artgen/images.h"

namespace tables::sorcery::art {
namespace {

using artgen::Bytes;
using artgen::Canvas;
using artgen::Point;

// --- The caption fonts ------------------------------------------------------------------------

// A glyph as rows of '#' (a dot) and '.', all rows as wide as the glyph.
struct Glyph {
    // Matched exactly by glyph(), case included.
    char c;
    // Only the first Font::rows rows are read, and row 0's length is taken as the glyph's width,
    // so every row must be as long as it; the small glyphs leave their last two rows empty.
    std::array<std::string_view, 7> rows;
};

// Letters 7 rows high (lower case on the same baseline), one column apart.
constexpr Glyph LARGE_GLYPHS[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {',', {"..", "..", "..", "..", "..", ".#", "#."}},
    {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
    {'b', {"#....", "#....", "####.", "#...#", "#...#", "#...#", "####."}},
    {'c', {"....", "....", ".###", "#...", "#...", "#...", ".###"}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
    {'f', {"..##", ".#..", "###.", ".#..", ".#..", ".#..", ".#.."}},
    {'h', {"#....", "#....", "####.", "#...#", "#...#", "#...#", "#...#"}},
    {'i', {"#", ".", "#", "#", "#", "#", "#"}},
    {'l', {"#.", "#.", "#.", "#.", "#.", "#.", ".#"}},
    {'n', {".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#"}},
    {'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."}},
    {'r', {"....", "....", "#.##", "##..", "#...", "#...", "#..."}},
    {'s', {".....", ".....", ".####", "#....", ".###.", "....#", "####."}},
    {'t', {".#..", ".#..", "###.", ".#..", ".#..", ".#..", "..##"}},
    {'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
};

// Letters 5 rows high, for the second line of the scroll and (doubled) the bone-pile figure.
constexpr Glyph SMALL_GLYPHS[] = {
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'G', {".##", "#..", "#.#", "#.#", ".##"}},
    {'H', {"#.#", "#.#", "###", "#.#", "#.#"}}, {'I', {"#", "#", "#", "#", "#"}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#", "##", ".#", ".#", ".#"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
    {',', {".", ".", ".", "#", "#"}},           {'=', {"...", "###", "...", "###", "..."}},
};

struct Font {
    std::span<const Glyph> glyphs;
    // Rows drawn per glyph, and so the height of one line before scaling.
    int rows;
    int space;  // the advance of a space
};
constexpr Font LARGE{LARGE_GLYPHS, 7, 3};
constexpr Font SMALL{SMALL_GLYPHS, 5, 2};

// Linear search; an unknown character throws, so each caption may use only the characters listed
// in its font.
const Glyph& glyph(const Font& font, char c) {
    for (const Glyph& g : font.glyphs) {
        if (g.c == c) {
            return g;
        }
    }
    throw std::runtime_error(std::string("the caption font has no glyph '") + c + "'");
}

// Each glyph adds its width plus a one-column gap, a space adds font.space, and the final gap is
// taken off before scaling. Example: "X5" in LARGE is 6 + 6 − 1 = 11; a 3-wide small digit at
// scale 2 is (4 − 1) × 2 = 6. Empty text gives −scale.
int text_width(const Font& font, std::string_view text, int scale = 1) {
    int width = 0;
    for (char c : text) {
        width += c == ' ' ? font.space : static_cast<int>(glyph(font, c).rows[0].size()) + 1;
    }
    return (width - 1) * scale;
}

// Draws `text` with its top-left dot at (x, y), each dot a scale x scale block, and with a
// one-pixel ring of `outline` round the letters when it is not 0.
void draw_text(Canvas& canvas, const Font& font, std::string_view text, int x, int y,
               std::uint8_t colour, std::uint8_t outline = 0, int scale = 1) {
    // Pass 0 paints each dot's ring in the outline colour for the whole text before pass 1 paints
    // the letters, so one letter's outline never covers a neighbour's dots; without an outline
    // only pass 1 runs.
    for (int pass = outline != 0 ? 0 : 1; pass < 2; ++pass) {
        int left = x;
        for (char c : text) {
            if (c == ' ') {
                left += font.space * scale;
                continue;
            }
            const Glyph& g = glyph(font, c);
            const int width = static_cast<int>(g.rows[0].size());
            for (int row = 0; row < font.rows; ++row) {
                for (int column = 0; column < width; ++column) {
                    if (g.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] !=
                        '#') {
                        continue;
                    }
                    const int px = left + column * scale;
                    const int py = y + row * scale;
                    if (pass == 0) {
                        // fill_rect bounds are inclusive, as pass 1 shows: px − 1 to px + scale
                        // covers scale + 2 pixels, one more on each side than the dot itself.
                        canvas.fill_rect(px - 1, py - 1, px + scale, py + scale, outline);
                    } else {
                        canvas.fill_rect(px, py, px + scale - 1, py + scale - 1, colour);
                    }
                }
            }
            // Advances by the width plus the one-column gap, scaled, matching text_width.
            left += (width + 1) * scale;
        }
    }
}

// One line of a caption, centred across [x0, x1] with its top row at y; throws when it does
// not fit (with its outline, when it has one).
void centre_text(Canvas& canvas, const Font& font, std::string_view text, int x0, int x1, int y,
                 std::uint8_t colour, std::uint8_t outline = 0, int scale = 1) {
    // The fit test counts the ring on both sides. Example: "X5" across columns 1..30 has 30
    // columns; 11 + 2 fits, and the text starts at 1 + (30 − 11) / 2 = 10.
    const int margin = outline != 0 ? 1 : 0;
    const int width = text_width(font, text, scale);
    if (width + 2 * margin > x1 - x0 + 1) {
        throw std::runtime_error("the caption \"" + std::string(text) + "\" is " +
                                 std::to_string(width) + " pixels wide, wider than its picture");
    }
    draw_text(canvas, font, text, x0 + (x1 - x0 + 1 - width) / 2, y, colour, outline, scale);
}

// --- Helpers ----------------------------------------------------------------------------------

Canvas crop(const Canvas& source, int x, int y, int width, int height) {
    // Copies pixel by pixel through source.at, so any bounds rule is Canvas's own.
    Canvas out(width, height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            out.set(column, row, source.at(x + column, y + row));
        }
    }
    return out;
}

// Packs the whole picture as planar data shown at (x, y), width / 4 bytes per row; the division
// drops any remainder, and every planar picture in this file has a width divisible by 4.
Bytes planar_at(const Canvas& picture, int x, int y) {
    return artgen::planar_image_at(picture, 0, 0, picture.width() / 4, picture.height(), x, y);
}

// A plaque for a caption: dark fill, a gold frame and a lighter line inside it.
Canvas plaque(int width, int height) {
    // The three fills leave PLAQUE + 1 only in the ring one pixel inside the edge; the gold frame
    // then covers the outer edge, brighter at the top and left.
    Canvas c(width, height, PLAQUE);
    c.fill_rect(1, 1, width - 2, height - 2, PLAQUE + 1);
    c.fill_rect(2, 2, width - 3, height - 3, PLAQUE);
    for (int x = 0; x < width; ++x) {
        c.set(x, 0, GOLD + 2);
        c.set(x, height - 1, GOLD + 1);
    }
    for (int y = 0; y < height; ++y) {
        c.set(0, y, GOLD + 2);
        c.set(width - 1, y, GOLD + 1);
    }
    return c;
}

// The pause picture every block ends with: a few pixels of the playfield at (48,72).
constexpr int PAUSE_X = 48;
// The pause crops differ per block: 1×3 chunky for the crystal ball, 4×1 planar for the spell book
// and 4×3 planar for the award block.
constexpr int PAUSE_Y = 72;

// Puts back -1, the value of SCRIPT_END, which resolve_script stripped from the game-side script.
std::vector<std::int16_t> stored_script(const AnimationScript& script) {
    std::vector<std::int16_t> entries(script.begin(), script.end());
    entries.push_back(-1);  // the script's end
    return entries;
}

// --- The crystal ball -------------------------------------------------------------------------

constexpr int BALL_X = 69;
constexpr int BALL_Y = 10;
constexpr int BALL_FRAME_WIDTH = 33;
// Rows kept of frames 0 to 6; each frame is cut from the top of a 44-row drawing, so 15 keeps only
// the top of the ball.
constexpr int BALL_FRAME_HEIGHTS[] = {44, 37, 38, 30, 15, 15, 39};
// How strongly the mist glows in each frame, and how far it has turned. The short frame (5 and
// 6) always follows frame 1 and only adds sparkles to its top, so it leaves no seam.
constexpr int BALL_GLOW[] = {2, 3, 4, 3, 2, 2, 2};
// Phase offset of the mist swirl in radians; frames 4 and 5 share 0 with frame 0.
constexpr double BALL_TURN[] = {0, 0.9, 1.8, 2.7, 0, 0, 5.4};
// Only this frame gets the three stars; crystal_ball_art draws it for both slot 4 and slot 5.
constexpr int SPARKLING_FRAME = 4;

// One frame of the glowing crystal ball on its claw stand, over the playfield. The ball stands
// under the ramp: its glass and stand light up only where the playfield shows them, and its halo
// only over floor and the ramp's bridge, so the rails, the wall under the foot and the hole's
// mark stay in front. A shorter frame is the top of a whole one: it only changes the rows it
// covers.
Canvas crystal_ball_frame(const Canvas& playfield, int frame) {
    // The drawing always uses the full 44 rows, so a short frame matches the top of a full one
    // pixel for pixel before the final crop.
    const int height = BALL_FRAME_HEIGHTS[frame];
    Canvas c = crop(playfield, BALL_X, BALL_Y, BALL_FRAME_WIDTH, 44);
    // The ball's playfield centre, moved into frame coordinates.
    const Point centre{CRYSTAL_BALL_CENTRE.x - BALL_X, CRYSTAL_BALL_CENTRE.y - BALL_Y};
    const double radius = CRYSTAL_BALL_RADIUS;
    const double phase = BALL_TURN[frame];
    const int glow = BALL_GLOW[frame];
    // Palette indices from CRYSTAL_GLASS through CRYSTAL_STAND + 3 mark where the playfield shows
    // the ball or its stand; all other pixels keep the playfield.
    auto shows_ball = [&](int x, int y) {
        const std::uint8_t under = playfield.at(BALL_X + x, BALL_Y + y);
        return under >= CRYSTAL_GLASS && under <= CRYSTAL_STAND + 3;
    };
    // Every colour below the rails' is floor or bridge.
    auto open = [&](int x, int y) { return playfield.at(BALL_X + x, BALL_Y + y) < RAIL; };
    // The halo round the ball, dotted.
    c.paint(
        0, 0, BALL_FRAME_WIDTH - 1, 31,
        [&](int x, int y) {
            const double d = std::hypot(x - centre.x, y - centre.y);
            // A ring 0.6 × glow wide outside the glass, with every second pixel set by a checker
            // that shifts with the frame; glow 4 spreads it to radius + 2.4.
            return d > radius && d <= radius + 0.6 * glow && (x + y + frame) % 2 == 0 && open(x, y);
        },
        [&](int x, int y) {
            const double d = std::hypot(x - centre.x, y - centre.y);
            // Brighter nearer the glass: with glow 3, a pixel 1.2 past the radius gets 3 + 2 − 1 =
            // 4, that is GLOW + 4, clamped to 1..6.
            return static_cast<std::uint8_t>(GLOW + std::clamp(glow + 2 - int(d - radius), 1, 6));
        });
    // The claw stand.
    c.paint(
        0, 30, BALL_FRAME_WIDTH - 1, 43,
        [&](int x, int y) {
            // Stand pixels only where the stand's shape and the playfield's stand colours agree.
            return in_crystal_ball_stand(BALL_X + x, BALL_Y + y) && shows_ball(x, y);
        },
        [&](int x, int y) {
            return static_cast<std::uint8_t>(GOLD +
                                             crystal_ball_stand_shade(BALL_X + x, BALL_Y + y));
        });
    // The glass: lit from the top left, with mist swirling inside and a bright core.
    c.paint(
        0, 0, BALL_FRAME_WIDTH - 1, 34,
        [&](int x, int y) {
            return in_crystal_ball_glass(BALL_X + x, BALL_Y + y) && shows_ball(x, y);
        },
        [&](int x, int y) {
            const double dx = x - centre.x;
            const double dy = y - centre.y;
            const double d = std::hypot(dx, dy) / radius;
            // A highlight disc of radius 2.2, centred 6 up and 6 left of the centre; tested first,
            // so it wins over every layer below.
            if (std::hypot(dx + 6, dy + 6) < 2.2) {
                return static_cast<std::uint8_t>(LIT + 7);
            }
            // The outer 8 % of the radius is a rim in CRYSTAL + 1.
            if (d > 0.92) {
                return static_cast<std::uint8_t>(CRYSTAL + 1);
            }
            // The core grows with glow: glow 2 fills d < 0.22, glow 4 fills d < 0.34.
            if (d < 0.1 + 0.06 * glow) {
                return static_cast<std::uint8_t>(LIT + std::clamp(3 + glow, 0, 7));
            }
            // Two spiral arms (twice the angle, wound by 7 d) that move as the phase grows; above
            // 0.5 they glow, brighter toward 1.
            const double swirl = std::sin(2 * std::atan2(dy, dx) + 7 * d - phase);
            if (swirl > 0.5) {
                return static_cast<std::uint8_t>(
                    GLOW + std::clamp(glow + 1 + int(3 * (swirl - 0.5) / 0.5), 0, 7));
            }
            // The rest of the glass is shaded by distance from a light 5 up and 5 left of the
            // centre, in six steps.
            const double light = 1.0 - std::hypot(dx + 5, dy + 5) / (radius * 1.7);
            return static_cast<std::uint8_t>(CRYSTAL + std::clamp(int(light * 6), 0, 5));
        });
    // Each star is a bright centre with four dimmer neighbours.
    if (frame == SPARKLING_FRAME) {
        for (const Point star : {Point{10, 9}, Point{21, 6}, Point{24, 12}}) {
            c.set(int(star.x), int(star.y), LIT + 7);
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                c.set(int(star.x) + dx, int(star.y) + dy, LIT + 5);
            }
        }
    }
    return crop(c, 0, 0, BALL_FRAME_WIDTH, height);
}

// Top-left of every caption picture and of the caption-area restore crop.
constexpr int CAPTION_X = 123;
constexpr int CAPTION_Y = 2;

// A caption plaque's size and text; second_line is empty for one-line captions.
struct Caption {
    int width;
    int height;
    std::string_view first_line;
    std::string_view second_line;
};
// The captions of award levels 2 to 8.
constexpr Caption CRYSTAL_CAPTIONS[] = {
    {122, 22, "WARRIOR MILLIONS", "shoot coins"},
    {65, 12, "4 MILLION", ""},
    {65, 12, "8 MILLION", ""},
    {91, 21, "HIT RAMP", "for extra ball"},
    {75, 12, "KICKERS ON", ""},
    {81, 12, "JACKPOT LIT", ""},
    {114, 12, "JACKPOT TO MAX", ""},
};

// Both lines are LARGE with an outline, inside frame columns 1..width − 2. The second line starts
// 10 rows above the bottom, so with height 22 it covers rows 12 to 18 and its ring rows 11 to 19,
// clear of the frame at row 21.
Canvas crystal_caption(const Caption& caption) {
    Canvas c = plaque(caption.width, caption.height);
    centre_text(c, LARGE, caption.first_line, 1, caption.width - 2, 2, LIT + 5, OUTLINE);
    if (!caption.second_line.empty()) {
        centre_text(c, LARGE, caption.second_line, 1, caption.width - 2, caption.height - 10,
                    CRYSTAL + 5, OUTLINE);
    }
    return c;
}

// Slots: 0–6 are the ball frames, 7 the restore crop (34×45, one wider and taller than a frame),
// 9–15 the captions of levels 2–8, 16 the caption-area restore and 17 the pause.
artgen::AnimationArt crystal_ball_art(const Canvas& playfield) {
    artgen::AnimationArt art;
    art.pictures.resize(18);
    for (int frame = 0; frame < 7; ++frame) {
        // Slot 5 reuses drawing 4, the sparkle, so script pictures 5 and 6 are the same image.
        art.pictures[static_cast<std::size_t>(frame)] = artgen::chunky_image(
            crystal_ball_frame(playfield, frame == 5 ? 4 : frame), BALL_X, BALL_Y);
    }
    art.pictures[7] = artgen::chunky_image(crop(playfield, BALL_X, BALL_Y, 34, 45), BALL_X, BALL_Y);
    for (std::size_t level = 0; level < std::size(CRYSTAL_CAPTIONS); ++level) {
        art.pictures[9 + level] =
            artgen::chunky_image(crystal_caption(CRYSTAL_CAPTIONS[level]), CAPTION_X, CAPTION_Y);
    }
    // The 122×32 crop covers the widest and tallest caption, 122 by 22.
    art.pictures[16] =
        artgen::chunky_image(crop(playfield, CAPTION_X, CAPTION_Y, 122, 32), CAPTION_X, CAPTION_Y);
    art.pictures[17] =
        artgen::chunky_image(crop(playfield, PAUSE_X, PAUSE_Y, 1, 3), PAUSE_X, PAUSE_Y);
    // The stored script carries level 2's caption; the game builds its own script for each level
    // with crystal_ball_script.
    art.scripts = {stored_script(crystal_ball_script(2))};
    for (std::uint8_t level : flash_fade_levels()) {
        art.fade_levels.push_back(level);
    }
    return art;
}

// --- The spell book ---------------------------------------------------------------------------

constexpr int BOOK_X = 244;
constexpr int BOOK_Y = 171;
constexpr int BOOK_WIDTH = 40;
constexpr int PAGE_TURN_HEIGHTS[] = {22, 22, 22, 23, 23, 22, 24, 23, 23};
constexpr int SCROLL_X = 232;
constexpr int SCROLL_Y = 171;
constexpr int SCROLL_WIDTH = 88;
constexpr int SCROLL_HEIGHT = 24;

// Lines of writing on a page: short runs of ink with gaps.
void write_page(Canvas& c, int x0, int x1, int y0, int y1) {
    // Writes every third row from y0; for a fixed y, 7x mod 11 runs through every residue, so 8 of
    // each 11 consecutive pixels are ink.
    for (int y = y0; y <= y1; y += 3) {
        for (int x = x0; x <= x1; ++x) {
            if ((x * 7 + y * 3) % 11 > 2) {
                c.set(x, y, INK);
            }
        }
    }
}

// The open book with its right page turning over to the left; `turn` 0..8 from just lifted
// to almost down. A page standing up reaches below the book.
Canvas page_turn_frame(const Canvas& playfield, int turn) {
    const int height = PAGE_TURN_HEIGHTS[turn];
    Canvas c = crop(playfield, BOOK_X, BOOK_Y, BOOK_WIDTH, height);
    // The leather body spans rows 1 to 20, the two pages rows 2 to 18 with shaded gutters, and the
    // spine columns 19 and 20.
    c.fill_rect(0, 1, 39, 20, LEATHER);
    c.fill_rect(1, 2, 38, 19, LEATHER + 1);
    c.fill_rect(2, 2, 18, 18, PARCHMENT + 3);
    c.fill_rect(21, 2, 37, 18, PARCHMENT + 3);
    c.fill_rect(17, 2, 18, 18, PARCHMENT + 2);
    c.fill_rect(21, 2, 22, 18, PARCHMENT + 2);
    c.fill_rect(19, 1, 20, 20, LEATHER);
    write_page(c, 4, 15, 4, 16);
    write_page(c, 24, 35, 4, 16);
    // angle runs from 0.1π at turn 0 to 0.9π at turn 8; edge = 19.5 + 17 cos(angle) is about 35.7
    // at turn 0 (right), 19.5 at turn 4 (upright over the spine) and about 3.3 at turn 8 (left).
    const double angle = std::numbers::pi * (turn + 1) / 10.0;
    const double edge = 19.5 + 17.0 * std::cos(angle);
    // sin(angle) × (height − 19) makes the page hang lowest when upright: turn 4, with height 23,
    // drops 4 rows.
    const double drop = std::sin(angle) * (height - 19);
    // The page bows as it turns, so even standing upright it shows as a curved sheet.
    const double bow = 19.5 + 8.5 * std::cos(angle) + 5.0 * std::sin(angle);
    // Six corners: from the spine top through the bowed top, the outer edge and the bowed bottom
    // back to the spine bottom.
    const Point page[] = {{19.5, 2},         {bow, 2 + drop * 0.3},  {edge, 2 + drop * 0.5},
                          {edge, 18 + drop}, {bow, 18 + drop * 0.7}, {19.5, 18}};
    c.fill_polygon(page, PARCHMENT + 2);
    for (std::size_t corner = 0; corner + 1 < std::size(page); ++corner) {
        c.thick_line(page[corner], page[corner + 1], 1.0, PARCHMENT);
    }
    // Writing goes on the turning page only when its edge is more than 4 from the spine: turn 3
    // (edge near 24.8) gets it, turn 4 (19.5) does not.
    if (std::abs(edge - 19.5) > 4) {
        write_page(c, static_cast<int>(std::min(edge, 19.5)) + 2,
                   static_cast<int>(std::max(edge, 19.5)) - 2, 5 + static_cast<int>(drop * 0.5),
                   14 + static_cast<int>(drop * 0.5));
    }
    return c;
}

// The empty scroll: parchment across the whole picture, rolled at the top and bottom.
Canvas empty_scroll() {
    // A PARCHMENT + 3 background, speckles where (5x + 11y) mod 17 is 0, three rolled rows at the
    // top and bottom, and darker side edges.
    Canvas c(SCROLL_WIDTH, SCROLL_HEIGHT, PARCHMENT + 3);
    for (int x = 0; x < SCROLL_WIDTH; ++x) {
        for (int y = 3; y < SCROLL_HEIGHT - 3; ++y) {
            if ((x * 5 + y * 11) % 17 == 0) {
                c.set(x, y, PARCHMENT + 2);
            }
        }
        constexpr std::uint8_t ROLL[] = {PARCHMENT + 1, PARCHMENT + 2, PARCHMENT};
        for (int y = 0; y < 3; ++y) {
            c.set(x, y, ROLL[y]);
            c.set(x, SCROLL_HEIGHT - 3 + y, ROLL[y]);
        }
    }
    for (int y = 3; y < SCROLL_HEIGHT - 3; ++y) {
        c.set(0, y, PARCHMENT + 1);
        c.set(SCROLL_WIDTH - 1, y, PARCHMENT + 1);
    }
    return c;
}

struct ScrollCaption {
    // Screen row of the caption picture; every caption starts at the scroll's left column.
    int y;
    int width;
    int height;
    std::string_view first_line;
    std::string_view second_line;
};
// The captions of visits 1 to 6.
constexpr ScrollCaption SCROLL_CAPTIONS[] = {
    {175, 84, 16, "CHARM", "ALL HOLES=2,000,000"},
    {175, 68, 16, "HOLD", "BALL IS LOCKED"},
    {175, 72, 16, "FIREBALL", "ALL TARGETS=100,000"},
    {175, 76, 17, "LIGHTNING", "ALL TARGETS=180,000"},
    {178, 76, 11, "5,000,000", ""},
    {178, 76, 11, "9,000,000", ""},
};

Canvas scroll_caption(const Canvas& scroll, const ScrollCaption& caption) {
    // Takes the background from the empty scroll at the same offset, so the caption blends with
    // picture 11: y 175 with height 16 uses scroll rows 4 to 19.
    Canvas c = crop(scroll, 0, caption.y - SCROLL_Y, caption.width, caption.height);
    if (caption.second_line.empty()) {
        // One line sits at row 2; two lines put a LARGE line at row 1 and a SMALL line at row 10,
        // covering rows 10 to 14.
        centre_text(c, LARGE, caption.first_line, 0, caption.width - 1, 2, INK + 1);
    } else {
        centre_text(c, LARGE, caption.first_line, 0, caption.width - 1, 1, INK + 1);
        centre_text(c, SMALL, caption.second_line, 0, caption.width - 1, 10, INK);
    }
    return c;
}

// Slots: 0 is the closed-book crop (24 rows, the tallest page frame), 1–9 the turns, 10 the empty
// scroll, 11–16 the captions, 17 the scroll restore and 18 the pause.
artgen::AnimationArt spellbook_art(const Canvas& playfield) {
    artgen::AnimationArt art;
    art.pictures.resize(19);
    art.pictures[0] = planar_at(crop(playfield, BOOK_X, BOOK_Y, BOOK_WIDTH, 24), BOOK_X, BOOK_Y);
    for (int turn = 0; turn < 9; ++turn) {
        art.pictures[static_cast<std::size_t>(1 + turn)] =
            planar_at(page_turn_frame(playfield, turn), BOOK_X, BOOK_Y);
    }
    const Canvas scroll = empty_scroll();
    art.pictures[10] = planar_at(scroll, SCROLL_X, SCROLL_Y);
    for (std::size_t visit = 0; visit < std::size(SCROLL_CAPTIONS); ++visit) {
        art.pictures[11 + visit] = planar_at(scroll_caption(scroll, SCROLL_CAPTIONS[visit]),
                                             SCROLL_X, SCROLL_CAPTIONS[visit].y);
    }
    art.pictures[17] = planar_at(crop(playfield, SCROLL_X, SCROLL_Y, SCROLL_WIDTH, SCROLL_HEIGHT),
                                 SCROLL_X, SCROLL_Y);
    art.pictures[18] = planar_at(crop(playfield, PAUSE_X, PAUSE_Y, 4, 1), PAUSE_X, PAUSE_Y);
    // Stored with visit 0's caption.
    art.scripts = {stored_script(spellbook_script(0))};
    return art;
}

// --- The sword and the bone pile --------------------------------------------------------------

constexpr int SKULL_X = 200;
constexpr int SKULL_Y = 48;
constexpr int BADGE_X = 184;
constexpr int BADGE_Y = 119;
constexpr int FIGURE_X = 164;
constexpr int FIGURE_Y = 101;
constexpr int FIGURE_WIDTH = 76;
constexpr int FIGURE_HEIGHT = 17;
// The first digit of the figure, which the digit pictures replace.
constexpr int FIRST_DIGIT_X = 4;
constexpr int FIRST_DIGIT_Y = 3;
constexpr int DIGIT_CELL_WIDTH = 8;
constexpr int DIGIT_CELL_HEIGHT = 10;
constexpr int SWORD_X = 92;
constexpr int SWORD_Y = 129;
constexpr int SWORD_WIDTH = 128;
constexpr int SWORD_HEIGHT = 33;

// The skull of the bone pile on two crossed bones, its eyes glowing.
Canvas lit_skull(const Canvas& playfield) {
    // The bones go first so the skull covers their middle; each bone is a 5-wide outline under a
    // 3-wide bone, with two knobs at each end.
    Canvas c = crop(playfield, SKULL_X, SKULL_Y, 44, 50);
    for (const auto& [a, b] :
         {std::pair{Point{5, 35}, Point{39, 47}}, std::pair{Point{39, 35}, Point{5, 47}}}) {
        c.thick_line(a, b, 5.0, OUTLINE);
        c.thick_line(a, b, 3.0, BONE + 1);
        for (const Point end : {a, b}) {
            c.disc({end.x - 1.5, end.y}, 2.6, BONE + 2);
            c.disc({end.x + 1.5, end.y}, 2.6, BONE + 2);
        }
    }
    const Point cranium{22, 17};
    c.paint(
        4, 1, 40, 40,
        [&](int x, int y) {
            const double e = std::hypot((x - cranium.x) / 15.5, (y - cranium.y) / 14.5);
            // The jaw narrows by one column every four rows: a half width of 10 at row 26 and 7 at
            // row 38.
            const bool jaw = y >= 26 && y <= 38 && std::abs(x - cranium.x) <= 10 - (y - 26) / 4;
            return e <= 1.0 || jaw;
        },
        [&](int x, int y) {
            const double e = std::hypot((x - cranium.x) / 15.5, (y - cranium.y) / 14.5);
            // The outline follows only the cranium's upper edge; the jaw gets none.
            if (e > 0.93 && y < 28) {
                return OUTLINE;
            }
            const double light = std::hypot(x - cranium.x + 5, y - cranium.y + 6);
            // Three shades by distance from a light 5 left and 6 up of the cranium centre: under 9
            // is brightest, under 17 the middle shade.
            return static_cast<std::uint8_t>(BONE + (light < 9 ? 2 : light < 17 ? 1 : 0));
        });
    for (const double eye_x : {15.5, 28.5}) {
        c.paint(
            9, 14, 35, 26,
            [&](int x, int y) { return std::hypot((x - eye_x) / 4.5, (y - 20) / 3.8) <= 1.0; },
            [&](int x, int y) {
                const double d = std::hypot(x - eye_x, y - 20);
                // Each eye is a 4.5 by 3.8 ellipse around row 20, with a white-hot centre, a fire
                // ring and a red rim.
                return static_cast<std::uint8_t>(d < 1.5   ? LIT + 7
                                                 : d < 3.0 ? FIRE + 3
                                                           : INSERT_LIT + RED);
            });
    }
    const Point nose[] = {{22, 24}, {19.5, 29}, {24.5, 29}};
    c.fill_polygon(nose, OUTLINE);
    // The teeth: a line on row 33 with uprights on every third column from row 31 to 36.
    for (int x = 14; x <= 30; ++x) {
        c.set(x, 33, OUTLINE);
        if (x % 3 == 0) {
            for (int y = 31; y <= 36; ++y) {
                c.set(x, y, OUTLINE);
            }
        }
    }
    return c;
}

Canvas five_times_badge(const Canvas& playfield) {
    Canvas c = crop(playfield, BADGE_X, BADGE_Y, 32, 16);
    c.paint(
        0, 0, 31, 15,
        [](int x, int y) {
            // Two rounded rectangles of corner radius 3 and 2: the outer covers columns 0..31, the
            // inner red one columns 2..29, leaving a gold band two pixels wide on the straight
            // sides.
            const int dx = std::max(0, std::max(3 - x, x - 28));
            const int dy = std::max(0, std::max(3 - y, y - 12));
            return dx * dx + dy * dy <= 9;
        },
        [](int x, int y) {
            const int dx = std::max(0, std::max(4 - x, x - 27));
            const int dy = std::max(0, std::max(4 - y, y - 11));
            return static_cast<std::uint8_t>(dx * dx + dy * dy <= 4 ? INSERT_LIT + RED : GOLD + 3);
        });
    centre_text(c, LARGE, "X5", 1, 30, 4, LIT + 7, OUTLINE);
    return c;
}

// The figure's plaque without its digits.
Canvas figure_plaque() {
    return plaque(FIGURE_WIDTH, FIGURE_HEIGHT);
}

// Centres the doubled digit in its 8-wide cell: a 3-wide digit is 6 pixels, offset 1; the 2-wide
// '1' is 4 pixels, offset 2.
void draw_figure_digit(Canvas& c, char digit, int cell_x) {
    const int width = text_width(SMALL, std::string(1, digit), 2);
    draw_text(c, SMALL, std::string(1, digit), cell_x + (DIGIT_CELL_WIDTH - width) / 2,
              FIRST_DIGIT_Y, LIT + 5, 0, 2);
}

// 1,000,000 in doubled small digits: digit cells 8 wide, commas 6.
Canvas figure_one_million() {
    // Seven 8-wide digits and two 6-wide commas from x 4 end at 72, inside the 76-wide plaque;
    // each comma is drawn 2 into its cell.
    Canvas c = figure_plaque();
    int x = FIRST_DIGIT_X;
    for (char ch : std::string_view("1,000,000")) {
        if (ch == ',') {
            draw_text(c, SMALL, ",", x + 2, FIRST_DIGIT_Y, LIT + 5, 0, 2);
            x += 6;
        } else {
            draw_figure_digit(c, ch, x);
            x += DIGIT_CELL_WIDTH;
        }
    }
    return c;
}

Canvas figure_digit(char digit) {
    Canvas c = figure_plaque();
    draw_figure_digit(c, digit, FIRST_DIGIT_X);
    // Cuts out the first 8×10 digit cell (5 rows doubled), which award_art places at FIGURE +
    // FIRST_DIGIT so that it covers the 1 of the million figure.
    return crop(c, FIRST_DIGIT_X, FIRST_DIGIT_Y, DIGIT_CELL_WIDTH, DIGIT_CELL_HEIGHT);
}

// A sword across a plaque between SWORD BONUS and 1 MILLION.
Canvas sword_bonus() {
    // Text lines sit at rows 2 and 24, with the sword on row 16 between them: a pommel, a grip
    // with wrap marks every second column, a crossguard 11 tall and a blade tapering to a point at
    // column 121.
    Canvas c = plaque(SWORD_WIDTH, SWORD_HEIGHT);
    centre_text(c, LARGE, "SWORD BONUS", 1, SWORD_WIDTH - 2, 2, LIT + 5, OUTLINE);
    centre_text(c, LARGE, "1 MILLION", 1, SWORD_WIDTH - 2, 24, LIT + 5, OUTLINE);
    constexpr int MID = 16;
    c.disc({8, MID}, 2.6, GOLD + 3);
    c.fill_rect(11, MID - 1, 21, MID + 1, LEATHER + 1);
    for (int x = 12; x <= 20; x += 2) {
        c.set(x, MID - 1, LEATHER + 2);
    }
    c.fill_rect(22, MID - 5, 24, MID + 5, GOLD + 2);
    c.fill_rect(22, MID - 5, 22, MID + 5, GOLD + 3);
    const Point blade[] = {
        {25, MID - 2.5}, {112, MID - 2.5}, {121, MID}, {112, MID + 2.5}, {25, MID + 2.5}};
    c.fill_polygon(blade, STEEL + 2);
    for (int x = 25; x <= 114; ++x) {
        c.set(x, MID - 2, STEEL + 3);
        c.set(x, MID + 2, STEEL);
    }
    for (int x = 27; x <= 100; ++x) {
        c.set(x, MID, STEEL + 1);
    }
    return c;
}

// Slots: 0 lit skull, 1 skull restore, 2 badge, 3 badge restore, 4 million figure, 5 figure
// restore, 6–13 digits 2–9, 14 sword plaque, 16 sword restore and 17 pause, matching the 1-based
// numbers in animations.cpp.
artgen::AnimationArt award_art(const Canvas& playfield) {
    artgen::AnimationArt art;
    art.pictures.resize(18);
    art.pictures[0] = planar_at(lit_skull(playfield), SKULL_X, SKULL_Y);
    art.pictures[1] = planar_at(crop(playfield, SKULL_X, SKULL_Y, 44, 50), SKULL_X, SKULL_Y);
    art.pictures[2] = planar_at(five_times_badge(playfield), BADGE_X, BADGE_Y);
    art.pictures[3] = planar_at(crop(playfield, BADGE_X, BADGE_Y, 32, 16), BADGE_X, BADGE_Y);
    art.pictures[4] = planar_at(figure_one_million(), FIGURE_X, FIGURE_Y);
    art.pictures[5] = planar_at(crop(playfield, FIGURE_X, FIGURE_Y, FIGURE_WIDTH, FIGURE_HEIGHT),
                                FIGURE_X, FIGURE_Y);
    for (char digit = '2'; digit <= '9'; ++digit) {
        art.pictures[static_cast<std::size_t>(6 + digit - '2')] =
            planar_at(figure_digit(digit), FIGURE_X + FIRST_DIGIT_X, FIGURE_Y + FIRST_DIGIT_Y);
    }
    art.pictures[14] = planar_at(sword_bonus(), SWORD_X, SWORD_Y);
    art.pictures[16] =
        planar_at(crop(playfield, SWORD_X, SWORD_Y, SWORD_WIDTH, SWORD_HEIGHT), SWORD_X, SWORD_Y);
    art.pictures[17] = planar_at(crop(playfield, PAUSE_X, PAUSE_Y, 4, 3), PAUSE_X, PAUSE_Y);
    // Stored scripts for award 2 (the sword) and award 3 (the bone pile with 1,000,000 and the
    // lit-skull badge).
    art.scripts = {stored_script(award_script(2, false)), stored_script(award_script(3, false))};
    return art;
}

void set_colour(artgen::Palette& p, int index, int r, int g, int b) {
    // The palette holds flat r, g, b triples, with entry i at offset 3i.
    p[static_cast<std::size_t>(index * 3)] = static_cast<std::uint8_t>(r);
    p[static_cast<std::size_t>(index * 3 + 1)] = static_cast<std::uint8_t>(g);
    p[static_cast<std::size_t>(index * 3 + 2)] = static_cast<std::uint8_t>(b);
}

}  // namespace

// Sets 15 entries: three bone, outline, two plaque, four parchment, three leather and two ink.
// Other colours drawn in this file, such as GOLD, LIT, GLOW and STEEL, are not set here.
void add_animation_colours(artgen::Palette& palette) {
    set_colour(palette, BONE, 120, 110, 90);
    set_colour(palette, BONE + 1, 190, 180, 150);
    set_colour(palette, BONE + 2, 240, 232, 205);
    set_colour(palette, OUTLINE, 12, 6, 18);
    set_colour(palette, PLAQUE, 34, 14, 52);
    set_colour(palette, PLAQUE + 1, 70, 36, 100);
    set_colour(palette, PARCHMENT, 150, 110, 60);
    set_colour(palette, PARCHMENT + 1, 190, 150, 90);
    set_colour(palette, PARCHMENT + 2, 220, 190, 130);
    set_colour(palette, PARCHMENT + 3, 245, 225, 170);
    set_colour(palette, LEATHER, 70, 25, 20);
    set_colour(palette, LEATHER + 1, 110, 40, 30);
    set_colour(palette, LEATHER + 2, 150, 65, 40);
    set_colour(palette, INK, 70, 40, 20);
    set_colour(palette, INK + 1, 160, 20, 20);
}

// Builds the three arts from the same picture and appends each one's animation_blocks in the order
// crystal ball, spell book, award.
std::vector<artgen::OwnBlock> award_animation_blocks(const Canvas& picture) {
    std::vector<artgen::OwnBlock> blocks;
    for (auto&& [name, art] : {std::pair{CRYSTAL_BALL_BLOCK, crystal_ball_art(picture)},
                               std::pair{SPELLBOOK_BLOCK, spellbook_art(picture)},
                               std::pair{AWARD_BLOCK, award_art(picture)}}) {
        for (artgen::OwnBlock& block : artgen::animation_blocks(std::string(name), art)) {
            blocks.push_back(std::move(block));
        }
    }
    return blocks;
}

}  // namespace tables::sorcery::art
