// Decodes table_myth's generated data and checks what the engine and the rules rely on: every
// mark at the pixels its rules list, the ramp marks buried under the ramps, every place a rule
// puts a ball free, the three flippers' outlines in their boxes, and the lamp images at their
// places.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data_view.h"
#include "tables/myth/art/myth_rows.h"
#include "tables/myth/config.h"
#include "tables/myth/names.h"
#include "tables/myth/table_data.h"
#include "tools/artgen/ramp.h"

namespace {

using tables::myth::Box;

using data_view::header;
using data_view::Header;
using data_view::inside;

const data_view::TableView table(tables::myth::table_data(),
                                 tables::myth::table_config().simulation);

TEST(MythData, SizesOfTheWholeStructures) {
    EXPECT_EQ(table.data().picture.size(), 128000u);
    EXPECT_EQ(table.data().palette.size(), 768u);
    EXPECT_EQ(table.data().lamp_images.size(), 100u);
    EXPECT_EQ(table.data().flipper_frames.size(), 12u);
    EXPECT_EQ(table.data().left_flipper_outlines.size(), 10u);
    EXPECT_EQ(table.data().right_flipper_outlines.size(), 10u);
    EXPECT_EQ(table.data().extra_flipper_outlines.size(), 10u);
    EXPECT_TRUE(table.data().shooter_gate_pixels.empty());
}

// Each mark's pixels lie inside its listed ranges, and at each listed place they span exactly
// the listed x and y ranges; no other pixel has a mark's colour, and FFh (the message colour,
// faded by every message) is nowhere.
TEST(MythData, EveryMarkSpansItsListedPixels) {
    for (const tables::myth::MarkBox& mark : tables::myth::MARKS) {
        const Box listed{mark.x_min, mark.y_min, mark.x_max, mark.y_max};
        Box span{320, 400, -1, -1};
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 320; ++x) {
                if (table.pixel(x, y) != mark.colour) {
                    continue;
                }
                const bool placed =
                    std::any_of(std::begin(tables::myth::MARKS), std::end(tables::myth::MARKS),
                                [&](const tables::myth::MarkBox& m) {
                                    return m.colour == mark.colour &&
                                           inside(Box{m.x_min, m.y_min, m.x_max, m.y_max}, x, y);
                                });
                EXPECT_TRUE(placed)
                    << std::hex << int(mark.colour) << std::dec << " stray at " << x << "," << y;
                if (inside(listed, x, y)) {
                    span = {std::min(span.x0, x), std::min(span.y0, y), std::max(span.x1, x),
                            std::max(span.y1, y)};
                }
            }
        }
        SCOPED_TRACE(testing::Message() << std::hex << int(mark.colour) << std::dec << " at "
                                        << listed.x0 << "," << listed.y0);
        EXPECT_EQ(span.x0, listed.x0);
        EXPECT_EQ(span.x1, listed.x1);
        EXPECT_EQ(span.y0, listed.y0);
        EXPECT_EQ(span.y1, listed.y1);
    }
    EXPECT_EQ(std::count(table.data().picture.begin(), table.data().picture.end(), 0xFF), 0);
}

// The ramp marker and the ramp-made mark act for playfield balls too: four pixels of wall round
// every pixel of them.
TEST(MythData, RampMarksAreBuriedInWalls) {
    for (const tables::myth::MarkBox& mark : tables::myth::MARKS) {
        if (mark.colour != tables::myth::RAMP_MARKER && mark.colour != tables::myth::RAMP_MADE) {
            continue;
        }
        for (int y = mark.y_min - 4; y <= mark.y_max + 4; ++y) {
            for (int x = mark.x_min - 4; x <= mark.x_max + 4; ++x) {
                const std::uint8_t c = table.pixel(x, y);
                EXPECT_TRUE(table.playfield_solid(c) || c == mark.colour) << x << "," << y;
            }
        }
    }
}

// Every place a rule or the engine puts a ball: free floor on no mark.
TEST(MythData, FixedBallSpotsAreFreeFloor) {
    using namespace tables::myth;
    struct Spot {
        const char* what;
        int x, y;
    };
    const Spot spots[] = {
        {"shooter-lane rest", SHOOTER_LANE_REST.pos_x, SHOOTER_LANE_REST.pos_y},
        {"shooter-lane launch", SHOOTER_LANE_LAUNCH.pos_x, SHOOTER_LANE_LAUNCH.pos_y},
        {"Minotaur-hole exit", MINOTAUR_HOLE_EXIT.pos_x, MINOTAUR_HOLE_EXIT.pos_y},
        {"symbol-hole exit", SYMBOL_HOLE_EXIT.pos_x, SYMBOL_HOLE_EXIT.pos_y},
        {"left kickback", LEFT_KICKBACK_COLUMN, 358},
        {"right kickback", RIGHT_KICKBACK_COLUMN, 356},
        {"debug ball", 100, 210},
    };
    for (const Spot& spot : spots) {
        for (int y = spot.y; y < spot.y + 14; ++y) {
            for (int x = spot.x; x < spot.x + 15; ++x) {
                const std::uint8_t c = table.pixel(x, y);
                EXPECT_FALSE(table.playfield_solid(c) || c >= 0xF0)
                    << spot.what << ": " << x << "," << y;
            }
        }
    }
    for (int x = 297; x < 312; ++x) {
        EXPECT_TRUE(table.playfield_solid(table.pixel(x, LANE_WALL_LINE)))
            << "under the resting ball";
    }
}

// The lower flippers' offsets are used less 960 (three lines up) and the third flipper's plus
// 318, both counted from line 200: so decoded they lie in their boxes, the lower ones on their
// flipper art and the third on plain collision floor.
TEST(MythData, FlipperOutlinesLieInTheirBoxes) {
    struct Side {
        std::span<const engine::Offsets> outlines;
        int adjust;
        Box box;
        bool on_art;
    };
    const Side sides[] = {
        {table.data().left_flipper_outlines, -960, tables::myth::LEFT_FLIPPER_BOX, true},
        {table.data().right_flipper_outlines, -960, tables::myth::RIGHT_FLIPPER_BOX, true},
        {table.data().extra_flipper_outlines, 318, tables::myth::THIRD_FLIPPER_BOX, false},
    };
    for (const Side& side : sides) {
        for (std::size_t position = 0; position < 10; ++position) {
            ASSERT_FALSE(side.outlines[position].empty());
            for (const std::uint16_t stored : side.outlines[position]) {
                const int offset = 64000 + stored + side.adjust;
                const int x = offset % 320;
                const int y = offset / 320;
                EXPECT_TRUE(inside(side.box, x, y)) << x << "," << y;
                const std::uint8_t c = table.pixel(x, y);
                EXPECT_TRUE(side.on_art ? (c >= 0xD3 && c <= 0xE6) : c == 0x2A) << x << "," << y;
            }
        }
    }
    const int frame_places[3][2] = {{72, 354}, {160, 354}, {244, 208}};
    for (int frame = 0; frame < 12; ++frame) {
        const Header h = header(table.data().flipper_frames[static_cast<std::size_t>(frame)]);
        EXPECT_EQ(h.x, frame_places[frame / 4][0]) << "frame " << frame;
        EXPECT_EQ(h.y, frame_places[frame / 4][1]) << "frame " << frame;
    }
}

// The lamps of the rows have images at their rectangles; the other lamps up to 50 are 1x1
// placeholders.
TEST(MythData, LampImagesStandAtTheirPlaces) {
    using tables::myth::art::LAMP_ROWS;
    for (int lamp = 1; lamp <= 50; ++lamp) {
        SCOPED_TRACE("lamp " + std::to_string(lamp));
        const engine::Bytes off = table.lamp_image(lamp, false);
        const engine::Bytes on = table.lamp_image(lamp, true);
        const Header h = header(off);
        const auto row = std::ranges::find(LAMP_ROWS, lamp, &tables::myth::art::LampRow::number);
        if (row == std::end(LAMP_ROWS)) {
            EXPECT_EQ(h.w, 1);
            EXPECT_EQ(h.h, 1);
            continue;
        }
        EXPECT_EQ(h.x, row->rect.x0);
        EXPECT_EQ(h.y, row->rect.y0);
        EXPECT_EQ(4 * h.w, row->rect.width());
        EXPECT_EQ(h.h, row->rect.height());
        EXPECT_EQ(header(on).x, h.x);
        EXPECT_EQ(header(on).y, h.y);
        EXPECT_FALSE(std::equal(off.begin(), off.end(), on.begin(), on.end()))
            << "the ON image shows the lamp lit";
    }
}

// Each ramp's marks are painted where its tracks run, between or under their rails.
TEST(MythData, RampMarksLieOnTheirTracks) {
    for (const tables::myth::art::RampRow& ramp : tables::myth::art::RAMP_ROWS) {
        SCOPED_TRACE(ramp.name);
        std::vector<artgen::RampTrack> tracks;
        for (const artgen::TrackRow& track : ramp.tracks) {
            tracks.push_back(artgen::ramp_track(track));
        }
        for (const tables::myth::MarkBox* mark : ramp.marks) {
            int painted = 0;
            for (int y = mark->y_min; y <= mark->y_max; ++y) {
                for (int x = mark->x_min; x <= mark->x_max; ++x) {
                    if (table.pixel(x, y) != mark->colour) {
                        continue;
                    }
                    ++painted;
                    EXPECT_TRUE(std::ranges::any_of(
                        tracks,
                        [&](const artgen::RampTrack& t) {
                            const double d = artgen::track_distance(t, {double(x), double(y)});
                            return d >= 0 && d <= t.width / 2 + t.rail_width;
                        }))
                        << "off the ramp at " << x << "," << y;
                }
            }
            EXPECT_GT(painted, 0) << std::hex << int(mark->colour);
        }
    }
}

}  // namespace
