// Decodes table_sorcery's generated data and checks what the engine and the rules rely on: every
// mark at the pixels the rules list, the colours the rules flash or forbid, the spots the rules
// put a ball, the deflectors over the kickers, the lamp images at their places and the flipper
// frames clear of the shoot-again lamp, and the award animations' pictures, scripts and fade
// levels in the table's own blocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data_view.h"
#include "tables/sorcery/art/sorcery_colours.h"
#include "tables/sorcery/art/sorcery_rows.h"
#include "tables/sorcery/config.h"
#include "tables/sorcery/names.h"
#include "tables/sorcery/rules.h"
#include "tables/sorcery/table_data.h"

namespace {

using data_view::header;
using data_view::Header;
using data_view::planar_pixel;
using data_view::word;

// The generated sorcery data is viewed once for all the tests; solidity is judged against this
// table's simulation config.
const data_view::TableView table(tables::sorcery::table_data(),
                                 tables::sorcery::table_config().simulation);

using Pixels = std::set<std::pair<int, int>>;

// Lists the pixels of a straight line from (x0,y0) to (x1,y1), both ends included. It takes one
// pixel per step along the longer axis and rounds the other coordinate. For example,
// (16,375)-(16,381) gives 7 pixels.
Pixels line(int x0, int y0, int x1, int y1) {
    Pixels out;
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        // Using max(steps, 1) avoids a division by zero when both ends are the same point; the
        // line is then just (x0,y0).
        out.insert({x0 + static_cast<int>(std::lround(double(x1 - x0) * i / std::max(steps, 1))),
                    y0 + static_cast<int>(std::lround(double(y1 - y0) * i / std::max(steps, 1)))});
    }
    return out;
}

// Scans the whole 320x400 picture for one colour. The result is a set, so it compares to an
// expected set whatever order the pixels are found in.
Pixels picture_pixels_of(std::uint8_t colour) {
    Pixels out;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (table.pixel(x, y) == colour) {
                out.insert({x, y});
            }
        }
    }
    return out;
}

// Each trigger colour is exactly the listed pixels: none missing, none elsewhere.
TEST(SorceryData, EveryMarkIsExactlyItsListedPixels) {
    struct Mark {
        std::uint8_t colour;
        Pixels pixels;
    };
    // Colour FEh marks both the gate line and one sword pixel at (15,140), so its expected set
    // joins the two.
    Pixels gate_and_sword = line(260, 29, 244, 63);
    gate_and_sword.insert({15, 140});
    // Each entry names every pixel of one colour: a single point, a short line, or a few scattered
    // points.
    const std::vector<Mark> marks = {
        {0xC7, {{37, 48}}},
        {0xC8, line(16, 375, 16, 381)},
        {0xC9, {{42, 322}}},
        {0xCA, line(280, 375, 280, 381)},
        {0xCB, {{254, 322}}},
        {0xF0, {{268, 91}}},
        {0xF1, {{244, 104}, {256, 110}, {249, 113}, {268, 122}, {12, 150}}},
        {0xF2, {{89, 22}}},
        {0xF3, line(52, 101, 63, 95)},
        {0xF4, line(66, 94, 77, 88)},
        {0xF5, line(81, 86, 91, 81)},
        {0xF6, line(49, 170, 59, 165)},
        {0xF7, line(9, 200, 9, 211)},
        {0xF8, line(9, 214, 9, 225)},
        {0xF9, line(286, 201, 286, 212)},
        {0xFB, {{246, 70}}},
        {0xFD, {{277, 148}, {282, 149}, {285, 154}}},
        {0xFE, gate_and_sword},
    };
    for (const Mark& mark : marks) {
        SCOPED_TRACE("colour " + std::to_string(mark.colour));
        // Comparing whole sets catches both a missing pixel and a stray one of the same colour
        // anywhere in the picture.
        EXPECT_EQ(picture_pixels_of(mark.colour), mark.pixels);
    }
    // Guards the rounding in line(): from (260,29) to (244,63) the y axis is longer, with 34
    // steps, so the line has 35 pixels.
    EXPECT_EQ(line(260, 29, 244, 63).size(), 35u) << "the gate is 35 pixels long";
}

TEST(SorceryData, FiftyFiveScatteredMarksOverTheUpperTable) {
    const Pixels scattered = picture_pixels_of(0xC6);
    EXPECT_EQ(scattered.size(), 55u);
    for (const auto& [x, y] : scattered) {
        EXPECT_LT(y, 200) << "at (" << x << "," << y << ")";
    }
}

TEST(SorceryData, FlashedAndUnplacedColoursAreAbsent) {
    // Each of these colours must be missing from the picture entirely.
    for (const int colour : {0x00, 0xFF, 0xCC, 0xCD, 0xCE, 0xCF, 0xFA, 0xFC}) {
        EXPECT_TRUE(picture_pixels_of(static_cast<std::uint8_t>(colour)).empty())
            << "colour " << colour;
    }
    // The lower fields the flashes light stand at (8,8,8); colour 0 is black.
    auto level = [](int index, int component) {
        // The palette holds three bytes per index. Shifting right by 2 scales a byte to the 0..63
        // range that the fade levels below also stay in.
        return table.data().palette[static_cast<std::size_t>(index * 3 + component)] >> 2;
    };
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(level(0x90, k), 8);
        EXPECT_EQ(level(0x9F, k), 8);
        EXPECT_EQ(level(0x00, k), 0);
    }
    // Colours 90h and 9Fh must still be painted somewhere, so that the fields standing at that
    // grey are visible.
    EXPECT_FALSE(picture_pixels_of(0x90).empty());
    EXPECT_FALSE(picture_pixels_of(0x9F).empty());
}

// Every spot the rules put a ball is free floor that covers no mark, so the ball neither sits
// in a wall nor fires the mark that sent it there.
TEST(SorceryData, FixedBallSpotsAreFreeFloor) {
    // Each spot is the top-left corner of the ball's 15x14 box, which the loops below sweep pixel
    // by pixel.
    const std::pair<const char*, std::pair<int, int>> spots[] = {
        {"new ball", {297, 346}},      {"left kicker", {9, 359}},
        {"right kicker", {273, 359}},  {"crystal-ball exit and lock release", {267, 153}},
        {"bone-pile exit", {228, 83}}, {"locked ball in the shooter lane", {297, 343}},
        {"debug ball", {100, 210}},
    };
    for (const auto& [name, spot] : spots) {
        SCOPED_TRACE(name);
        for (int y = spot.second; y < spot.second + 14; ++y) {
            for (int x = spot.first; x < spot.first + 15; ++x) {
                const std::uint8_t c = table.pixel(x, y);
                EXPECT_FALSE(table.playfield_solid(c)) << "solid at (" << x << "," << y << ")";
                // Any colour from C7h up counts as a mark here, except FFh, solid colours and the
                // band D3h..E6h, which is allowed under a ball.
                EXPECT_FALSE(c >= 0xC7 && c != 0xFF && !table.playfield_solid(c) &&
                             !(c >= 0xD3 && c <= 0xE6))
                    << "mark " << int(c) << " at (" << x << "," << y << ")";
            }
        }
    }
}

// A kicker fires straight up: a wall over each kicker turns the ball before it can reach the
// ramp's drop column or the spell-book pocket.
TEST(SorceryData, DeflectorsStandOverTheKickers) {
    for (const int kicker_x : {9, 273}) {
        bool walled = false;
        for (int y = 250; y < 359; ++y) {
            for (int x = kicker_x; x < kicker_x + 15; ++x) {
                // One solid pixel anywhere in that column is enough; the test does not check where
                // the wall stands.
                walled = walled || table.playfield_solid(table.pixel(x, y));
            }
        }
        EXPECT_TRUE(walled) << "kicker at x " << kicker_x;
    }
}

TEST(SorceryData, LampImagesStandAtTheirPlacesAsCropsOfThePicture) {
    // There are two images per lamp, off then on, for lamps 1 to 60.
    ASSERT_EQ(table.data().lamp_images.size(), 120u);
    for (const tables::sorcery::art::LampRow& row : tables::sorcery::art::LAMP_ROWS) {
        const int lamp = row.number;
        SCOPED_TRACE("lamp " + std::to_string(lamp));
        // Lamp n's off image is at index 2(n-1) and its on image right after it; for example, lamp
        // 12 uses indices 22 and 23.
        const engine::Bytes off =
            table.data().lamp_images[static_cast<std::size_t>(2 * (lamp - 1))];
        const engine::Bytes on =
            table.data().lamp_images[static_cast<std::size_t>(2 * (lamp - 1) + 1)];
        const Header h = header(off);
        EXPECT_EQ(h.x, row.rect.x0);
        EXPECT_EQ(h.y, row.rect.y0);
        // The header width counts groups of four pixels, so a rectangle 16 pixels wide stores w =
        // 4.
        EXPECT_EQ(4 * h.w, row.rect.width());
        EXPECT_EQ(h.h, row.rect.height());
        EXPECT_EQ(header(on).x, h.x);
        EXPECT_EQ(header(on).y, h.y);
        bool differs = false;
        for (int row = 0; row < h.h; ++row) {
            for (int col = 0; col < 4 * h.w; ++col) {
                // The off image must match the picture under its rectangle pixel for pixel, with
                // planar_pixel undoing the planar layout.
                EXPECT_EQ(planar_pixel(off, col, row), table.pixel(h.x + col, h.y + row));
                differs = differs || planar_pixel(on, col, row) != planar_pixel(off, col, row);
            }
        }
        EXPECT_TRUE(differs) << "the ON image shows the lamp lit";
    }
    // The lamps without rows (12, and 50..60) are never written: one-pixel placeholders.
    EXPECT_EQ(std::size(tables::sorcery::art::LAMP_ROWS), 48u);
    for (int lamp = 1; lamp <= 60; ++lamp) {
        if (std::ranges::find(tables::sorcery::art::LAMP_ROWS, lamp,
                              &tables::sorcery::art::LampRow::number) ==
            std::end(tables::sorcery::art::LAMP_ROWS)) {
            // Only the width of these placeholders is checked, through their off images.
            EXPECT_EQ(header(table.data().lamp_images[static_cast<std::size_t>(2 * (lamp - 1))]).w,
                      1)
                << "lamp " << lamp;
        }
    }
}

TEST(SorceryData, LeftFlipperFramesEndLeftOfTheShootAgainLamp) {
    // Eight frames in all; the first four are the ones checked here.
    ASSERT_EQ(table.data().flipper_frames.size(), 8u);
    for (int frame = 0; frame < 4; ++frame) {
        const Header h = header(table.data().flipper_frames[static_cast<std::size_t>(frame)]);
        // A frame's last column is x + 4w - 1; for example, x = 80 with w = 14 ends at 135, the
        // last column allowed.
        EXPECT_LE(h.x + 4 * h.w - 1, 135) << "frame " << frame;
        EXPECT_GE(h.x, 72);
        EXPECT_LE(h.x, 85) << "the frame shows the flipper from its pivot";
    }
}

// A chunky image is an 8-byte header followed by one byte per pixel, row after row, with w
// counting single pixels.
std::uint8_t chunky_pixel(engine::Bytes image, int col, int row) {
    return image[8 + static_cast<std::size_t>(row * header(image).w + col)];
}

// Copies a block's name into a string so it can be joined with other text in traces and block
// lookups.
std::string block_name(std::string_view name) {
    return std::string(name);
}

// The crystal ball and the closed book stand in the playfield inside the boxes their animations
// draw in and restore, so the animations' crops show them between frames; the crystal ball's
// outline surrounds its hole, and neither is painted anywhere else.
TEST(SorceryData, PlayfieldShowsTheCrystalBallAndTheClosedBookInTheirAnimationBoxes) {
    using namespace tables::sorcery::art;
    struct Scenery {
        const char* name;
        // The colour range is inclusive: every painted pixel in it must lie inside the box.
        int x0, y0, x1, y1;  // the animation's box, inclusive
        int first_colour, last_colour;
        int min_pixels;
    };
    // The crystal ball's box, 69..102 by 10..54, is exactly the 34x45 restoring crop listed in the
    // next test, and the book's box matches spellbook picture 1.
    const Scenery sceneries[] = {
        {"crystal ball", 69, 10, 102, 54, CRYSTAL_GLASS, CRYSTAL_STAND + 3, 400},
        {"closed book", 244, 171, 283, 194, LEATHER, LEATHER + 2, 200},
    };
    for (const Scenery& s : sceneries) {
        SCOPED_TRACE(s.name);
        int inside = 0;
        int x_min = 320, x_max = -1, y_min = 400, y_max = -1;
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 320; ++x) {
                const int c = table.pixel(x, y);
                if (c < s.first_colour || c > s.last_colour) {
                    continue;
                }
                const bool in_box = x >= s.x0 && x <= s.x1 && y >= s.y0 && y <= s.y1;
                EXPECT_TRUE(in_box) << "painted at (" << x << "," << y << ")";
                // in_box adds as 0 or 1, so this counts only the pixels that lie inside the box.
                inside += in_box;
                x_min = std::min(x_min, x);
                x_max = std::max(x_max, x);
                y_min = std::min(y_min, y);
                y_max = std::max(y_max, y);
            }
        }
        EXPECT_GE(inside, s.min_pixels);
        // Only the crystal ball is checked around its hole. The point (89,22) is the F2h mark
        // listed earlier, and the ball's painted extent must strictly enclose it on both axes.
        if (s.first_colour == CRYSTAL_GLASS) {
            EXPECT_TRUE(x_min < 89 && x_max > 89 && y_min < 22 && y_max > 22)
                << "the hole (89,22) lies outside the crystal ball " << x_min << ".." << x_max
                << " x " << y_min << ".." << y_max;
        }
    }
}

// Every picture of the three blocks at its place with its size; the pictures that show the
// playfield are exact crops of it, and the others show something else there.
TEST(SorceryData, AnimationPicturesStandAtTheirPlacesAndRestoreThePlayfield) {
    // Crystal-ball pictures are chunky, so w is in pixels; the other two blocks are planar, so w
    // counts groups of four.
    enum Kind { Chunky, Planar };
    struct Picture {
        std::string_view block;
        int number;
        int x, y, width, height;
        // When playfield is true, the picture must equal the playfield under it, since it restores
        // it. When false, it must differ in at least one pixel.
        bool playfield;
    };
    using tables::sorcery::AWARD_BLOCK;
    using tables::sorcery::CRYSTAL_BALL_BLOCK;
    using tables::sorcery::SPELLBOOK_BLOCK;
    std::vector<Picture> pictures;
    // These are the heights of crystal-ball frames 1 to 7, all 33 wide at (69,10). Picture 8 is
    // the full 34x45 box that puts the playfield back.
    const int ball_heights[] = {44, 37, 38, 30, 15, 15, 39};
    for (int n = 1; n <= 7; ++n) {
        pictures.push_back({CRYSTAL_BALL_BLOCK, n, 69, 10, 33, ball_heights[n - 1], false});
    }
    pictures.push_back({CRYSTAL_BALL_BLOCK, 8, 69, 10, 34, 45, true});
    // Widths and heights of captions 10 to 16, all placed at (123,2); picture 17 is the 122x32
    // crop that covers the widest caption's area.
    const std::pair<int, int> captions[] = {{122, 22}, {65, 12}, {65, 12}, {91, 21},
                                            {75, 12},  {81, 12}, {114, 12}};
    for (int n = 10; n <= 16; ++n) {
        const auto [w, h] = captions[n - 10];
        pictures.push_back({CRYSTAL_BALL_BLOCK, n, 123, 2, w, h, false});
    }
    pictures.push_back({CRYSTAL_BALL_BLOCK, 17, 123, 2, 122, 32, true});
    // The crystal ball's picture 18, the spellbook's picture 19 and the award's picture 18 are all
    // tiny playfield crops at (48,72).
    pictures.push_back({CRYSTAL_BALL_BLOCK, 18, 48, 72, 1, 3, true});

    pictures.push_back({SPELLBOOK_BLOCK, 1, 244, 171, 40, 24, true});
    const int page_heights[] = {22, 22, 22, 23, 23, 22, 24, 23, 23};
    for (int n = 2; n <= 10; ++n) {
        pictures.push_back({SPELLBOOK_BLOCK, n, 244, 171, 40, page_heights[n - 2], false});
    }
    // Pictures 11 and 18 share the wider 88x24 box starting at x 232; the visits in between lie
    // inside it.
    pictures.push_back({SPELLBOOK_BLOCK, 11, 232, 171, 88, 24, false});
    const Picture visits[] = {{SPELLBOOK_BLOCK, 12, 232, 175, 84, 16, false},
                              {SPELLBOOK_BLOCK, 13, 232, 175, 68, 16, false},
                              {SPELLBOOK_BLOCK, 14, 232, 175, 72, 16, false},
                              {SPELLBOOK_BLOCK, 15, 232, 175, 76, 17, false},
                              {SPELLBOOK_BLOCK, 16, 232, 178, 76, 11, false},
                              {SPELLBOOK_BLOCK, 17, 232, 178, 76, 11, false}};
    pictures.insert(pictures.end(), std::begin(visits), std::end(visits));
    pictures.push_back({SPELLBOOK_BLOCK, 18, 232, 171, 88, 24, true});
    pictures.push_back({SPELLBOOK_BLOCK, 19, 48, 72, 4, 1, true});

    const Picture awards[] = {
        {AWARD_BLOCK, 1, 200, 48, 44, 50, false},   {AWARD_BLOCK, 2, 200, 48, 44, 50, true},
        {AWARD_BLOCK, 3, 184, 119, 32, 16, false},  {AWARD_BLOCK, 4, 184, 119, 32, 16, true},
        {AWARD_BLOCK, 5, 164, 101, 76, 17, false},  {AWARD_BLOCK, 6, 164, 101, 76, 17, true},
        {AWARD_BLOCK, 15, 92, 129, 128, 33, false}, {AWARD_BLOCK, 17, 92, 129, 128, 33, true},
        {AWARD_BLOCK, 18, 48, 72, 4, 3, true}};
    pictures.insert(pictures.end(), std::begin(awards), std::end(awards));
    // Award pictures 7 to 14 all share one 8x10 place at (168,104).
    for (int n = 7; n <= 14; ++n) {
        pictures.push_back({AWARD_BLOCK, n, 168, 104, 8, 10, false});
    }

    // The counts include empty slots, because a block keeps its numbering. For example,
    // crystal-ball picture 9 is in no list here and must be empty.
    const std::pair<std::string_view, std::size_t> counts[] = {
        {CRYSTAL_BALL_BLOCK, 18}, {SPELLBOOK_BLOCK, 19}, {AWARD_BLOCK, 18}};
    for (const auto& [block, count] : counts) {
        EXPECT_EQ(engine::find_own_block(table.data(), block).size(), count) << block;
    }
    EXPECT_TRUE(engine::find_own_block(table.data(), CRYSTAL_BALL_BLOCK)[8].empty()) << "picture 9";
    EXPECT_TRUE(engine::find_own_block(table.data(), AWARD_BLOCK)[15].empty()) << "picture 16";

    for (const Picture& p : pictures) {
        SCOPED_TRACE(block_name(p.block) + " picture " + std::to_string(p.number));
        const auto block = engine::find_own_block(table.data(), p.block);
        // Picture numbers start at 1, so a number may equal the block's size but not exceed it.
        ASSERT_LE(static_cast<std::size_t>(p.number), block.size());
        const engine::Bytes image = block[static_cast<std::size_t>(p.number - 1)];
        ASSERT_GE(image.size(), 8u);
        const Kind kind = p.block == CRYSTAL_BALL_BLOCK ? Chunky : Planar;
        const Header h = header(image);
        EXPECT_EQ(h.x, p.x);
        EXPECT_EQ(h.y, p.y);
        EXPECT_EQ(kind == Chunky ? h.w : 4 * h.w, p.width);
        EXPECT_EQ(h.h, p.height);
        // The size is 8 header bytes plus one byte per pixel, in either layout. For example, the
        // 34x45 crop holds 8 + 1530 = 1538 bytes.
        ASSERT_EQ(image.size(), 8u + static_cast<std::size_t>(p.width * p.height));
        bool differs = false;
        for (int row = 0; row < p.height; ++row) {
            for (int col = 0; col < p.width; ++col) {
                const std::uint8_t c =
                    kind == Chunky ? chunky_pixel(image, col, row) : planar_pixel(image, col, row);
                // Once one pixel differs, the short-circuit stops further comparisons, but every
                // pixel is still checked for colours 0 and FFh.
                differs = differs || c != table.pixel(p.x + col, p.y + row);
                EXPECT_NE(c, 0x00) << "colour 0 flashes";
                EXPECT_NE(c, 0xFF) << "the messages fade colour FFh";
            }
        }
        // Requiring equality both ways catches a restoring crop that drifted, and an art frame
        // that happens to copy the playfield.
        EXPECT_EQ(differs, !p.playfield)
            << (p.playfield ? "it shows the playfield as it is" : "it shows its own art");
    }
    // Pictures 5 and 6 of the crystal ball are the same frame.
    const auto ball = engine::find_own_block(table.data(), CRYSTAL_BALL_BLOCK);
    // Indices 4 and 5 hold pictures 5 and 6, since the block's parts start at index 0 for picture
    // 1.
    EXPECT_TRUE(std::equal(ball[4].begin(), ball[4].end(), ball[5].begin(), ball[5].end()));
}

// The stored scripts are the ones the animations play (with the first caption, figure and badge
// in the entries the player sets), end with FFFFh and name only pictures the block holds; the
// flash's fade levels are the rules' 100 grey levels.
TEST(SorceryData, AnimationScriptsNameExistingPicturesAndFadeLevelsAreGreyLevels) {
    using namespace tables::sorcery;
    struct Scripts {
        std::string_view block;
        std::vector<AnimationScript> played;
    };
    // The expected scripts come from the rules' own script builders, called with the arguments
    // shown; the award block stores two scripts.
    const Scripts blocks[] = {
        {CRYSTAL_BALL_BLOCK, {crystal_ball_script(2)}},
        {SPELLBOOK_BLOCK, {spellbook_script(0)}},
        {AWARD_BLOCK, {award_script(2, false), award_script(3, false)}},
    };
    for (const Scripts& b : blocks) {
        SCOPED_TRACE(block_name(b.block));
        const auto pictures = engine::find_own_block(table.data(), b.block);
        // The scripts block is named after the picture block plus ".scripts", with one part per
        // script.
        const auto scripts = engine::find_own_block(table.data(), block_name(b.block) + ".scripts");
        ASSERT_EQ(scripts.size(), b.played.size());
        for (std::size_t s = 0; s < scripts.size(); ++s) {
            AnimationScript stored;
            // Each 16-bit word is read as signed, so FFFFh comes back as -1; a trailing odd byte
            // would be ignored.
            for (std::size_t i = 0; i < scripts[s].size() / 2; ++i) {
                stored.push_back(static_cast<std::int16_t>(word(scripts[s], i)));
            }
            ASSERT_FALSE(stored.empty());
            // The FFFFh terminator is checked and then dropped, so the rest compares with the
            // script the rules play.
            EXPECT_EQ(stored.back(), -1) << "script " << s << " ends";
            stored.pop_back();
            EXPECT_EQ(stored, b.played[s]) << "script " << s;
            for (const std::int16_t entry : stored) {
                // Flash entries are skipped only in crystal-ball scripts; anywhere else one would
                // fail the 1-based range check below.
                if (entry == SCRIPT_FLASH && b.block == CRYSTAL_BALL_BLOCK) {
                    continue;
                }
                ASSERT_GE(entry, 1);
                ASSERT_LE(static_cast<std::size_t>(entry), pictures.size());
                // A script must never name one of the block's empty slots.
                EXPECT_FALSE(pictures[static_cast<std::size_t>(entry - 1)].empty()) << entry;
            }
        }
    }
    const auto fades = engine::find_own_block(table.data(), "crystal_ball.fade_levels");
    ASSERT_EQ(fades.size(), 1u);
    // The stored fade levels must equal the rules' own levels byte for byte, each within the 0..63
    // range.
    const auto levels = flash_fade_levels();
    ASSERT_EQ(fades[0].size(), levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_LE(fades[0][i], 63);
        EXPECT_EQ(fades[0][i], levels[i]);
    }
}

}  // namespace
