// Decodes table_billiards' generated data and checks what the engine and the rules rely on:
// every mark at the pixels the rules list and nowhere else, bumpers, slingshots and ladder labels
// inside their areas, the spots where the rules put a ball, the outlane gate's two lists, the
// flipper outlines in their boxes and the lamp images at their places.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "data_view.h"
#include "tables/billiards/config.h"
#include "tables/billiards/names.h"
#include "tables/billiards/table_data.h"

namespace tables::billiards {
namespace {

using data_view::inside;
using data_view::word;

const data_view::TableView table(table_data(), table_config().simulation);

bool trigger_colour(std::uint8_t c) {
    return (c >= BANK7_TARGET_1 && c <= BANK2_UPPER_TARGET) || (c >= TOP_LANE_1 && c <= DEFLECTOR);
}

TEST(BilliardsData, SizesOfTheWholeStructures) {
    EXPECT_EQ(table.data().picture.size(), 128000u);
    EXPECT_EQ(table.data().palette.size(), 768u);
    EXPECT_EQ(table.data().lamp_images.size(), 2u * IMAGE_LAMP_COUNT);
    EXPECT_EQ(table.data().flipper_frames.size(), 8u);
    EXPECT_EQ(table.data().left_flipper_outlines.size(), 10u);
    EXPECT_EQ(table.data().right_flipper_outlines.size(), 10u);
    EXPECT_TRUE(table.data().extra_flipper_outlines.empty());
    EXPECT_EQ(table.data().outlane_diagonal_pixels.size(), std::size_t{OUTLANE_DIAGONAL_ENTRIES});
    EXPECT_EQ(table.data().outlane_post_pixels.size(), std::size_t{OUTLANE_POST_ENTRIES});
}

// The trigger colours of the picture are exactly the listed mark pixels: each listed pixel has
// its colour, and no other pixel has a trigger colour.
TEST(BilliardsData, TriggerMarksStandExactlyWhereTheRulesListThem) {
    std::set<std::pair<int, int>> listed;
    for (const MarkPixel& m : MARK_PIXELS) {
        EXPECT_EQ(table.pixel(m.x, m.y), m.colour) << m.x << "," << m.y;
        listed.insert({m.x, m.y});
    }
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (trigger_colour(table.pixel(x, y))) {
                EXPECT_TRUE(listed.contains({x, y}))
                    << "stray " << std::hex << int(table.pixel(x, y)) << std::dec << " at " << x
                    << "," << y;
            }
        }
    }
}

// Bumper and slingshot colours lie only in their areas, the ladder labels only in their
// rectangles, and CFh and FFh nowhere.
TEST(BilliardsData, BumpersSlingshotsAndLabelsInsideTheirAreas) {
    std::set<std::uint8_t> seen;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 320; ++x) {
            const std::uint8_t c = table.pixel(x, y);
            seen.insert(c);
            // A ball touching a bumper has its box top above line 200, one touching a
            // slingshot below it: the hook tells them apart by that.
            if (c == UPPER_LEFT_BUMPER || c == RIGHT_AND_LOWER_BUMPER) {
                EXPECT_LT(y, SLINGSHOT_BELOW_POS_Y) << x << "," << y;
            } else if (c == SLINGSHOTS) {
                EXPECT_GT(y, SLINGSHOT_BELOW_POS_Y + 13) << x << "," << y;
            }
            if (c == UPPER_LEFT_BUMPER) {
                EXPECT_TRUE(inside(UPPER_LEFT_BUMPER_AREA, x, y)) << x << "," << y;
            } else if (c == RIGHT_AND_LOWER_BUMPER) {
                EXPECT_TRUE(inside(UPPER_RIGHT_BUMPER_AREA, x, y) ||
                            inside(LOWER_BUMPER_AREA, x, y))
                    << x << "," << y;
            } else if (c == SLINGSHOTS) {
                EXPECT_TRUE(inside(LEFT_SLINGSHOT_AREA, x, y) || inside(RIGHT_SLINGSHOT_AREA, x, y))
                    << x << "," << y;
            } else if (c >= COLOUR_LAMP_COLOUR_BASE && c < COLOUR_LAMP_COLOUR_BASE + 7) {
                EXPECT_TRUE(inside(LADDER_LABELS[c - COLOUR_LAMP_COLOUR_BASE], x, y))
                    << "label " << int(c - COLOUR_LAMP_COLOUR_BASE + 1) << " at " << x << "," << y;
            }
        }
    }
    for (int ball = 0; ball < 7; ++ball) {
        EXPECT_TRUE(seen.contains(static_cast<std::uint8_t>(COLOUR_LAMP_COLOUR_BASE + ball)))
            << "label of ball " << ball + 1;
    }
    for (const std::uint8_t colour : {UPPER_LEFT_BUMPER, RIGHT_AND_LOWER_BUMPER, SLINGSHOTS}) {
        EXPECT_TRUE(seen.contains(colour)) << std::hex << int(colour);
    }
    EXPECT_FALSE(seen.contains(0xCF));
    EXPECT_FALSE(seen.contains(0xFF));
}

// Where the engine or the rules put a ball, its 15x14 box is free floor. Only the kickout hole's
// spots cover marks, the hole's own.
TEST(BilliardsData, BallSpotsAreFreeFloor) {
    struct Spot {
        const char* name;
        int x, y;
        bool on_kickout;
    };
    const Spot spots[] = {
        {"new ball", NEW_BALL.x, NEW_BALL.y, false},
        {"start of the game", 297, 346, false},
        {"multiball launch", MULTIBALL_LAUNCH.x, MULTIBALL_LAUNCH.y, false},
        {"debug ball", 100, 210, false},
        {"kickout hold", KICKOUT_HOLD.x, KICKOUT_HOLD.y, true},
        {"second multiball ball", MULTIBALL_SECOND.x, MULTIBALL_SECOND.y, true},
    };
    for (const Spot& spot : spots) {
        bool covers_kickout = false;
        for (int dy = 0; dy < 14; ++dy) {
            for (int dx = 0; dx < 15; ++dx) {
                const std::uint8_t c = table.pixel(spot.x + dx, spot.y + dy);
                EXPECT_FALSE(table.playfield_solid(c))
                    << spot.name << " solid at +" << dx << ",+" << dy;
                if (trigger_colour(c)) {
                    EXPECT_EQ(c, KICKOUT_HOLE) << spot.name << " covers " << std::hex << int(c);
                    covers_kickout = true;
                }
            }
        }
        EXPECT_EQ(covers_kickout, spot.on_kickout) << spot.name;
    }
}

// The outlane gate's lists count from line 200, two pixels an entry, in their areas, apart from
// each other; the picture shows the gate closed (post EDh, diagonal 01h), as the start-up leaves
// it.
TEST(BilliardsData, OutlaneGateListsInTheirAreas) {
    std::set<std::pair<int, int>> written;
    const std::pair<engine::Offsets, Box> lists[2] = {
        {table.data().outlane_diagonal_pixels, OUTLANE_DIAGONAL_AREA},
        {table.data().outlane_post_pixels, OUTLANE_POST_AREA}};
    const std::uint8_t shown[2] = {OUTLANE_GATE_FREE_COLOUR, OUTLANE_GATE_WALL_COLOUR};
    for (int list = 0; list < 2; ++list) {
        for (const std::uint16_t offset : lists[list].first) {
            for (int k = 0; k < OUTLANE_GATE_PIXELS_PER_ENTRY; ++k) {
                const int x = (offset + 64000) % 320 + k;
                const int y = (offset + 64000) / 320;
                EXPECT_TRUE(inside(lists[list].second, x, y)) << x << "," << y;
                EXPECT_EQ(table.pixel(x, y), shown[list]) << x << "," << y;
                EXPECT_TRUE(written.insert({x, y}).second) << "written twice " << x << "," << y;
            }
        }
    }
    // The post stands one entry a line, all the way from line 295 to 319.
    std::set<int> post_lines;
    for (const std::uint16_t offset : table.data().outlane_post_pixels) {
        post_lines.insert((offset + 64000) / 320);
    }
    EXPECT_EQ(post_lines.size(), std::size_t{OUTLANE_POST_ENTRIES});
}

// The outlines lie in the flipper boxes (the right one after the engine's shift of 5) on the
// flipper art that start-up turns into floor, never on a mark or a wall.
TEST(BilliardsData, FlipperOutlinesInTheirBoxesOnFlipperArt) {
    const std::pair<const char*, std::pair<Box, int>> sides[2] = {
        {"left", {LEFT_FLIPPER_BOX, 0}}, {"right", {RIGHT_FLIPPER_BOX, 5}}};
    for (int side = 0; side < 2; ++side) {
        const auto& outlines =
            side == 0 ? table.data().left_flipper_outlines : table.data().right_flipper_outlines;
        const auto& [box, shift] = sides[side].second;
        for (const auto& outline : outlines) {
            EXPECT_FALSE(outline.empty());
            for (const std::uint16_t offset : outline) {
                const int at = offset + 64000 + shift;
                const int x = at % 320;
                const int y = at / 320;
                EXPECT_TRUE(inside(box, x, y)) << sides[side].first << " " << x << "," << y;
                const std::uint8_t c = table.pixel(x, y);
                EXPECT_TRUE(c >= 0xD3 && c <= 0xE6) << sides[side].first << " " << x << "," << y;
            }
        }
    }
}

// Every image lamp has its OFF and ON images at the place the rules list; OFF is the picture's
// crop, ON differs; the shoot-again lamp ends left of the right flipper frames at x 164 and the
// third max lane's lamp stays clear of award B's.
TEST(BilliardsData, LampImagesAtTheirPlaces) {
    for (int lamp = 1; lamp <= IMAGE_LAMP_COUNT; ++lamp) {
        const LampRect& place = LAMP_PLACES[lamp - 1];
        const engine::Bytes off = table.lamp_image(lamp, false);
        const engine::Bytes on = table.lamp_image(lamp, true);
        EXPECT_EQ(word(off, 0), place.x) << "lamp " << lamp;
        EXPECT_EQ(word(off, 1), place.y) << "lamp " << lamp;
        EXPECT_EQ(word(off, 3), place.height) << "lamp " << lamp;
        EXPECT_LE(4 * word(off, 2), place.width) << "lamp " << lamp;
        EXPECT_EQ(off.size(), on.size()) << "lamp " << lamp;
        EXPECT_FALSE(std::equal(off.begin(), off.end(), on.begin())) << "lamp " << lamp;
        EXPECT_TRUE(table.is_picture_crop(off)) << "lamp " << lamp;
    }
    auto right_end = [](int lamp) {
        const engine::Bytes off = table.lamp_image(lamp, false);
        return word(off, 0) + 4 * word(off, 2) - 1;
    };
    EXPECT_LT(right_end(LAMP_SHOOT_AGAIN), RIGHT_FLIPPER_FRAME.x);
    EXPECT_LT(right_end(LAMP_MAX_LANE_3), LAMP_PLACES[LAMP_AWARD_B - 1].x);
}

}  // namespace
}  // namespace tables::billiards
