// Decodes table_space's generated data and checks what the engine and the rules rely on: every
// mark at the pixels the rules list, the colours the rules animate or leave unused, the spots
// where the rules put a ball, the shooter-lane gate, the upper flipper's clear sweep, and the
// lamp images at their places.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data_view.h"
#include "tables/space/art/space_marks.h"
#include "tables/space/config.h"
#include "tables/space/table_data.h"
#include "tools/artgen/from_config.h"

namespace {

using data_view::word;

const data_view::TableView table(tables::space::table_data(),
                                 tables::space::table_config().simulation);

struct Box {
    int x0, y0, x1, y1;
    bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

TEST(SpaceData, SizesOfTheWholeStructures) {
    EXPECT_EQ(table.data().picture.size(), 128000u);
    EXPECT_EQ(table.data().palette.size(), 768u);
    EXPECT_EQ(table.data().lamp_images.size(), 100u);
    EXPECT_EQ(table.data().flipper_frames.size(), 12u);
    EXPECT_EQ(table.data().left_flipper_outlines.size(), 10u);
    EXPECT_EQ(table.data().right_flipper_outlines.size(), 10u);
    EXPECT_EQ(table.data().extra_flipper_outlines.size(), 10u);
    EXPECT_EQ(table.data().shooter_gate_pixels.size(), 26u);
}

// Every trigger colour lies only inside the places its rows list and is present at each.
TEST(SpaceData, TriggerMarksStandWhereTheRulesListThem) {
    struct Mark {
        std::uint8_t colour;
        std::vector<Box> places;
    };
    std::vector<Mark> marks;
    for (const tables::space::art::MarkRow& row : tables::space::art::MARK_ROWS) {
        auto mark = std::ranges::find(marks, row.colour, &Mark::colour);
        if (mark == marks.end()) {
            mark = marks.insert(marks.end(), {row.colour, {}});
        }
        mark->places.push_back({row.place.x0, row.place.y0, row.place.x1, row.place.y1});
    }
    // Every colour the rules act on has its rows.
    for (const std::uint8_t colour : artgen::rule_colours(tables::space::table_config().hooks)) {
        EXPECT_NE(std::ranges::find(marks, colour, &Mark::colour), marks.end())
            << std::hex << int(colour);
    }
    for (const Mark& mark : marks) {
        std::vector<int> found(mark.places.size(), 0);
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 320; ++x) {
                if (table.pixel(x, y) != mark.colour) {
                    continue;
                }
                bool placed = false;
                for (std::size_t i = 0; i < mark.places.size(); ++i) {
                    if (mark.places[i].contains(x, y)) {
                        ++found[i];
                        placed = true;
                    }
                }
                EXPECT_TRUE(placed)
                    << std::hex << int(mark.colour) << std::dec << " at " << x << "," << y;
            }
        }
        for (std::size_t i = 0; i < mark.places.size(); ++i) {
            EXPECT_GT(found[i], 0) << std::hex << int(mark.colour) << std::dec << " missing at "
                                   << mark.places[i].x0 << "," << mark.places[i].y0;
        }
    }
}

// The station is one hole of 21 pixels; the loop top and the right ramp's award are buried in
// walls under their ramps, so only ramp balls reach them.
TEST(SpaceData, StationHoleAndBuriedRampMarks) {
    using tables::space::art::MARK_ROWS;
    using tables::space::art::MarkRow;
    const auto station =
        std::ranges::find(MARK_ROWS, tables::space::SPACE_STATION, &MarkRow::colour);
    ASSERT_NE(station, std::end(MARK_ROWS));
    int holes = 0;
    for (int y = station->place.y0; y <= station->place.y1; ++y) {
        for (int x = station->place.x0; x <= station->place.x1; ++x) {
            holes += table.pixel(x, y) == tables::space::SPACE_STATION;
        }
    }
    EXPECT_EQ(holes, 21);
    int buried = 0;
    for (const MarkRow& row : MARK_ROWS) {
        if (std::ranges::find(tables::space::RAISED_ONLY_MARKS, row.colour) ==
            std::end(tables::space::RAISED_ONLY_MARKS)) {
            continue;
        }
        ++buried;
        const auto [x, y] = row.from;
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx) {
                const std::uint8_t c = table.pixel(x + dx, y + dy);
                const bool raised_mark = std::ranges::find(tables::space::RAISED_ONLY_MARKS, c) !=
                                         std::end(tables::space::RAISED_ONLY_MARKS);
                EXPECT_TRUE(table.playfield_solid(c) || raised_mark)
                    << "floor near the buried mark at " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(buried, 4);
}

// Colours the rules animate are in the picture (the pulses and the running light); colours the
// rules leave unused, and the message dots' colour, are not.
TEST(SpaceData, AnimatedColoursPaintedUnusedOnesAbsent) {
    std::set<std::uint8_t> used(table.data().picture.begin(), table.data().picture.end());
    for (int c = 0xB0; c <= 0xBF; ++c) {
        EXPECT_TRUE(used.contains(static_cast<std::uint8_t>(c))) << std::hex << c;
    }
    EXPECT_TRUE(used.contains(0x28));
    EXPECT_TRUE(used.contains(0x29));
    for (const std::uint8_t absent : {0xFA, 0xFC, 0xFF}) {
        EXPECT_FALSE(used.contains(absent)) << std::hex << int(absent);
    }
}

// Where the rules put a ball, its 15x14 box is free floor. Only the worm hole's exit covers marks,
// the asteroid belt's, on purpose; each ramp-exit stop covers its own exit mark.
TEST(SpaceData, BallSpotsOfTheRulesAreFreeFloor) {
    struct Spot {
        int x, y;
        std::set<std::uint8_t> may_cover;
    };
    const std::vector<Spot> spots = {
        {201, 20, {}},     {14, 221, {}},     {65, 126, {}},      {65, 122, {}},  {26, 140, {0xF9}},
        {19, 116, {0xF1}}, {297, 37, {0xF1}}, {255, 321, {0xF1}}, {297, 346, {}}, {100, 210, {}},
    };
    for (const Spot& spot : spots) {
        for (int dy = 0; dy < 14; ++dy) {
            for (int dx = 0; dx < 15; ++dx) {
                const std::uint8_t c = table.pixel(spot.x + dx, spot.y + dy);
                EXPECT_FALSE(table.playfield_solid(c))
                    << "spot " << spot.x << "," << spot.y << " solid at +" << dx << ",+" << dy;
                if (c >= 0xC6 && !table.playfield_solid(c)) {
                    EXPECT_TRUE(spot.may_cover.contains(c))
                        << "spot " << spot.x << "," << spot.y << " covers " << std::hex << int(c);
                }
            }
        }
    }
    // The worm hole's ball lies on both asteroid marks.
    EXPECT_EQ(table.pixel(30, 142), 0xF9);
    EXPECT_EQ(table.pixel(37, 143), 0xF9);
}

// The gate: 26 single pixels in the lower half, inside x 294..313 and lines 291..304, all free
// floor (01h) as the picture starts, so that closing makes them wall and opening restores them.
TEST(SpaceData, ShooterGateLiesAcrossTheLaneTop) {
    std::set<std::pair<int, int>> pixels;
    for (const std::uint16_t offset : table.data().shooter_gate_pixels) {
        const int x = (offset + 64000) % 320;
        const int y = (offset + 64000) / 320;
        EXPECT_TRUE(Box({294, 291, 313, 304}).contains(x, y)) << x << "," << y;
        EXPECT_EQ(table.pixel(x, y), 0x01) << x << "," << y;
        pixels.insert({x, y});
    }
    EXPECT_EQ(pixels.size(), 26u);
    // Closed, the gate is a roof over the lane: no column of the lane stays open.
    for (int x = 296; x <= 312; ++x) {
        const bool covered =
            std::any_of(pixels.begin(), pixels.end(), [x](const auto& p) { return p.first == x; });
        EXPECT_TRUE(covered) << "lane column " << x;
    }
}

// The upper flipper's outlines (each offset and the pixel to its right) stay in x 231..272,
// lines 89..121, on floor the run-time picture clears (2Ah), never on a mark or a wall.
TEST(SpaceData, UpperFlipperSweepsClearFloor) {
    for (const auto& outline : table.data().extra_flipper_outlines) {
        EXPECT_FALSE(outline.empty());
        for (const std::uint16_t offset : outline) {
            for (int k = 0; k < 2; ++k) {
                const int x = offset % 320 + k;
                const int y = offset / 320;
                EXPECT_TRUE(Box({231, 89, 272, 121}).contains(x, y)) << x << "," << y;
                EXPECT_EQ(table.pixel(x, y), 0x2A) << x << "," << y;
            }
        }
    }
}

// Lamps 1..45 have images at the places the rules list (their top-left corners), the ON image
// differs from the OFF image, and the OFF image is the picture there; lamps 46..50 have none.
TEST(SpaceData, LampImagesAtTheirPlaces) {
    const std::pair<int, int> places[45] = {
        {76, 67},   {36, 63},   {60, 20},   {56, 114},  {164, 95},  {64, 140},  {72, 157},
        {308, 184}, {164, 99},  {72, 134},  {84, 153},  {296, 185}, {24, 55},   {44, 53},
        {196, 62},  {120, 164}, {272, 128}, {232, 132}, {120, 125}, {120, 152}, {236, 27},
        {252, 209}, {44, 283},  {68, 298},  {32, 305},  {248, 310}, {28, 373},  {232, 373},
        {244, 266}, {20, 230},  {244, 227}, {244, 240}, {244, 218}, {256, 233}, {124, 33},
        {60, 185},  {52, 295},  {208, 296}, {56, 200},  {100, 200}, {140, 200}, {188, 200},
        {288, 280}, {132, 373}, {116, 107}};
    for (int lamp = 1; lamp <= 45; ++lamp) {
        const engine::Bytes off = table.lamp_image(lamp, false);
        const engine::Bytes on = table.lamp_image(lamp, true);
        EXPECT_EQ(word(off, 0), places[lamp - 1].first) << "lamp " << lamp;
        EXPECT_EQ(word(off, 1), places[lamp - 1].second) << "lamp " << lamp;
        EXPECT_EQ(off.size(), on.size()) << "lamp " << lamp;
        EXPECT_FALSE(std::equal(off.begin(), off.end(), on.begin())) << "lamp " << lamp;
        EXPECT_TRUE(table.is_picture_crop(off)) << "lamp " << lamp;
    }
    for (int lamp = 46; lamp <= 50; ++lamp) {
        EXPECT_EQ(word(table.lamp_image(lamp, false), 2), 1)
            << "lamp " << lamp << " is a placeholder";
    }
}

// A satellite's lamp lights its ring whole and nothing else: its images cover every pixel of
// the satellite's bumper colour, and the ON image differs from the OFF one only inside the ring's
// box (the ring and the dish it holds).
TEST(SpaceData, SatelliteLampsCoverTheirRingsWhole) {
    struct Satellite {
        int lamp;
        std::uint8_t colour;
    };
    // The satellites' colours are the cannon's and the slingshots' too: look left of the cannon
    // and above the slingshots only.
    const Box satellites_area{0, 0, 200, 150};
    for (const Satellite s :
         {Satellite{1, tables::space::SATELLITE_1}, Satellite{2, tables::space::SATELLITE_1 + 1},
          Satellite{3, tables::space::SATELLITE_3}}) {
        Box ring{320, 400, -1, -1};
        for (int y = satellites_area.y0; y <= satellites_area.y1; ++y) {
            for (int x = satellites_area.x0; x <= satellites_area.x1; ++x) {
                if (table.pixel(x, y) == s.colour) {
                    ring = {std::min(ring.x0, x), std::min(ring.y0, y), std::max(ring.x1, x),
                            std::max(ring.y1, y)};
                }
            }
        }
        ASSERT_GE(ring.x1, ring.x0) << "lamp " << s.lamp;
        const engine::Bytes off = table.lamp_image(s.lamp, false);
        const engine::Bytes on = table.lamp_image(s.lamp, true);
        const data_view::Header h = data_view::header(off);
        const Box image{h.x, h.y, h.x + 4 * h.w - 1, h.y + h.h - 1};
        EXPECT_TRUE(image.contains(ring.x0, ring.y0) && image.contains(ring.x1, ring.y1))
            << "lamp " << s.lamp << ": ring " << ring.x0 << "," << ring.y0 << ".." << ring.x1 << ","
            << ring.y1 << ", image " << image.x0 << "," << image.y0 << ".." << image.x1 << ","
            << image.y1;
        for (int row = 0; row < h.h; ++row) {
            for (int col = 0; col < 4 * h.w; ++col) {
                if (data_view::planar_pixel(off, col, row) !=
                    data_view::planar_pixel(on, col, row)) {
                    EXPECT_TRUE(ring.contains(h.x + col, h.y + row))
                        << "lamp " << s.lamp << " lights " << h.x + col << "," << h.y + row;
                }
            }
        }
    }
}

}  // namespace
