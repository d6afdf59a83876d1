// Decodes table_haunt's generated data and checks what the engine and the rules rely on: marks
// where the rules expect them, flipper outlines and the gate, lamp images, the shared graphics and
// the message dot budget.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data_view.h"
#include "tables/haunt/art/haunt_marks.h"
#include "tables/haunt/art/haunt_rows.h"
#include "tables/haunt/config.h"
#include "tables/haunt/names.h"
#include "tables/haunt/table_data.h"
#include "tools/artgen/from_config.h"
#include "tools/artgen/ramp.h"

namespace tables::haunt {
namespace {

using data_view::header;
using data_view::Header;
using data_view::inside;
using data_view::planar_pixel;
using data_view::word;
using engine::simulation::BALL_HEIGHT;
using engine::simulation::BALL_WIDTH;
using engine::simulation::PICTURE_WIDTH;

// Built once at namespace scope from the haunted table's data and simulation config, so every test
// reads pixels through one view and playfield_solid applies this table's own solid range and
// bumper colour.
const data_view::TableView table(table_data(), table_config().simulation);

// Flipper outline offsets count from the lower half of the picture.
constexpr int OUTLINE_FIRST_LINE = engine::simulation::HALF_PICTURE_BYTES / PICTURE_WIDTH;

// The flipper frames' and the plunger's boxes, which no lamp image may overlap.
std::vector<Box> fixed_image_boxes() {
    // Header widths count bytes per plane, and each byte column spans four pixels, so a width of
    // 14 bytes makes a box 56 pixels wide.
    const int frame_width = 4 * FLIPPER_FRAME_WIDTH_BYTES;
    std::vector<Box> boxes;
    for (const Place corner : {LEFT_FLIPPER_FRAME, RIGHT_FLIPPER_FRAME}) {
        boxes.push_back(
            {corner.x, corner.y, corner.x + frame_width - 1, corner.y + FLIPPER_FRAME_ROWS - 1});
    }
    // The plunger box's bottom is clamped to the picture's last row, so the box never reaches past
    // the picture even if the plunger's rows would.
    boxes.push_back(
        {PLUNGER_ORIGIN.x, PLUNGER_ORIGIN.y, PLUNGER_ORIGIN.x + 4 * PLUNGER_WIDTH_BYTES - 1,
         std::min(PLUNGER_ORIGIN.y + PLUNGER_ROWS - 1, engine::simulation::PICTURE_HEIGHT - 1)});
    return boxes;
}

// One byte per picture pixel, 256 palette entries of three bytes, 65 glyphs of eight rows and 64
// of five, lamp images in OFF/ON pairs, and ten outline positions per flipper.
TEST(HauntData, SizesOfTheWholeStructures) {
    EXPECT_EQ(table.data().picture.size(), 128000u);
    EXPECT_EQ(table.data().palette.size(), 768u);
    EXPECT_EQ(table.data().font8.size(), 65u * 8);
    EXPECT_EQ(table.data().font5.size(), 64u * 5);
    EXPECT_EQ(table.data().lamp_images.size(), 100u);
    EXPECT_EQ(table.data().flipper_frames.size(), 8u);
    EXPECT_EQ(table.data().led_digits.size(), 11u);
    EXPECT_EQ(table.data().left_flipper_outlines.size(), 10u);
    EXPECT_EQ(table.data().right_flipper_outlines.size(), 10u);
    EXPECT_TRUE(table.data().extra_flipper_outlines.empty());
    EXPECT_EQ(table.data().shooter_gate_pixels.size(), static_cast<std::size_t>(GATE_ENTRIES));
}

// Every trigger colour lies only inside the places its rows list and is present at each of them.
TEST(HauntData, TriggerMarksStandWhereTheRulesExpectThem) {
    // One entry per colour, because several mark rows may share a colour and each adds a place.
    struct Mark {
        std::uint8_t colour;
        std::vector<Box> places;
    };
    std::vector<Mark> marks;
    for (const art::MarkRow& row : art::MARK_ROWS) {
        // A linear search keeps the colours in first-seen order, and a repeated colour only
        // appends its place.
        auto mark = std::find_if(marks.begin(), marks.end(),
                                 [&](const Mark& m) { return m.colour == row.colour; });
        if (mark == marks.end()) {
            // insert returns an iterator to the new entry, so the push_back below works for new
            // and known colours alike.
            mark = marks.insert(marks.end(), {row.colour, {}});
        }
        mark->places.push_back({row.place.x0, row.place.y0, row.place.x1, row.place.y1});
    }
    // Every colour the rules act on has its rows: the top lanes and F0h..FEh.
    std::vector<int> acted_on;
    // The rules' colours are two ranges walked inclusively; each must own at least one mark row.
    for (int colour = TOP_LANE_1; colour <= TOP_LANE_4; ++colour) {
        acted_on.push_back(colour);
    }
    for (int colour = RAMP_ENTRANCE; colour <= VEXOR_TARGET_5; ++colour) {
        acted_on.push_back(colour);
    }
    for (const int colour : acted_on) {
        EXPECT_TRUE(std::any_of(marks.begin(), marks.end(),
                                [&](const Mark& m) { return m.colour == colour; }))
            << std::hex << colour;
    }
    for (const Mark& mark : marks) {
        std::vector<int> found(mark.places.size(), 0);
        // A scan of the whole picture: every pixel of the mark's colour must fall in at least one
        // listed place.
        for (int y = 0; y < engine::simulation::PICTURE_HEIGHT; ++y) {
            for (int x = 0; x < engine::simulation::PICTURE_WIDTH; ++x) {
                if (table.pixel(x, y) != mark.colour) {
                    continue;
                }
                bool placed = false;
                // Places may overlap, so one pixel can count for several of them; the loop does
                // not stop at the first match.
                for (std::size_t i = 0; i < mark.places.size(); ++i) {
                    if (inside(mark.places[i], x, y)) {
                        ++found[i];
                        placed = true;
                    }
                }
                EXPECT_TRUE(placed)
                    << std::hex << int(mark.colour) << std::dec << " stray at " << x << "," << y;
            }
        }
        for (std::size_t i = 0; i < found.size(); ++i) {
            // A place with no pixel of its colour fails, so each row's place must actually be
            // painted.
            EXPECT_GT(found[i], 0) << std::hex << int(mark.colour) << std::dec << " missing at "
                                   << mark.places[i].x0 << "," << mark.places[i].y0;
        }
    }
    // Counts every picture byte, so a forbidden colour anywhere in the picture fails, whatever its
    // position.
    for (const std::uint8_t forbidden : FORBIDDEN_COLOURS) {
        EXPECT_EQ(std::count(table.data().picture.begin(), table.data().picture.end(), forbidden),
                  0)
            << "the message colour is never painted";
    }
}

// Raised-level triggers are dispatched for playfield balls too, so they sit deep in solid wall.
TEST(HauntData, RaisedTriggersAreBuriedInWalls) {
    // A colour is raised-only when it appears in RAISED_ONLY_MARKS.
    auto raised_only = [](std::uint8_t c) {
        return std::ranges::find(RAISED_ONLY_MARKS, c) != std::end(RAISED_ONLY_MARKS);
    };
    std::vector<std::pair<int, int>> raised_marks;
    for (const art::MarkRow& row : art::MARK_ROWS) {
        if (raised_only(row.colour)) {
            // Uses the row's from_x/from_y point, not its place box, as the centre to check
            // around.
            raised_marks.emplace_back(row.from_x, row.from_y);
        }
    }
    // Exactly five raised-only rows, so a sixth or a missing one fails here rather than passing
    // quietly.
    EXPECT_EQ(raised_marks.size(), 5u);
    for (const auto& [x, y] : raised_marks) {
        // A 9×9 window reaching four pixels each way: every pixel in it must be playfield solid or
        // raised-only.
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx) {
                const std::uint8_t c = table.pixel(x + dx, y + dy);
                EXPECT_TRUE(table.playfield_solid(c) || raised_only(c))
                    << "near " << x << "," << y << ": " << x + dx << "," << y + dy;
            }
        }
    }
}

TEST(HauntData, FlipperOutlinesLieOnFlipperArtInsideTheirBoxes) {
    struct Side {
        std::span<const engine::Offsets> outlines;
        Box box;
    };
    const Side sides[] = {{table.data().left_flipper_outlines, LEFT_FLIPPER_BOX},
                          {table.data().right_flipper_outlines, RIGHT_FLIPPER_BOX}};
    for (const Side& side : sides) {
        // Ten positions per side, as the sizes test requires.
        for (std::size_t position = 0; position < 10; ++position) {
            const engine::Offsets outline = side.outlines[position];
            ASSERT_FALSE(outline.empty());
            std::set<std::pair<int, int>> pixels;
            for (const std::uint16_t offset : outline) {
                // Offsets count from OUTLINE_FIRST_LINE, so with a width of 320 an offset of 650
                // gives x 10 and a row two lines below that first line.
                const int x = offset % PICTURE_WIDTH;
                const int y = offset / PICTURE_WIDTH + OUTLINE_FIRST_LINE;
                pixels.insert({x, y});
                EXPECT_TRUE(inside(side.box, x, y)) << x << "," << y;
                EXPECT_TRUE(data_view::flipper_art(table.pixel(x, y))) << x << "," << y;
            }
            // 4-connected: a flood from one pixel reaches all of them.
            std::set<std::pair<int, int>> reached{*pixels.begin()};
            // Depth-first flood over the outline's own pixels; reached.insert(...).second is true
            // only for a pixel not yet reached, so each is pushed once.
            std::vector<std::pair<int, int>> open{*pixels.begin()};
            while (!open.empty()) {
                const auto [x, y] = open.back();
                open.pop_back();
                for (const auto& next : {std::pair{x + 1, y}, std::pair{x - 1, y},
                                         std::pair{x, y + 1}, std::pair{x, y - 1}}) {
                    if (pixels.contains(next) && reached.insert(next).second) {
                        open.push_back(next);
                    }
                }
            }
            // The flood reached every pixel only if the outline is one 4-connected piece;
            // diagonal-only contacts would split it.
            EXPECT_EQ(reached.size(), pixels.size()) << "position " << position;
        }
        // Position 0 reaches up to the box's top and position 9 down to its bottom (within a
        // pixel or two).
        auto extent = [&](std::size_t position, bool top) {
            // Starting from the far extreme lets min find the outline's topmost row and max its
            // bottommost.
            int line = top ? engine::simulation::PICTURE_HEIGHT : 0;
            for (const std::uint16_t offset : side.outlines[position]) {
                const int y = offset / PICTURE_WIDTH + OUTLINE_FIRST_LINE;
                line = top ? std::min(line, y) : std::max(line, y);
            }
            return line;
        };
        // A slack of two rows is allowed at both ends of the sweep.
        EXPECT_LE(extent(0, true), side.box.y0 + 2);
        EXPECT_GE(extent(9, false), side.box.y1 - 2);
    }
}

// Closing adds GATE_SHIFT to both pixels of each entry, opening takes it off again: the band
// turns into wall and back, and nothing else changes class.
TEST(HauntData, ShooterGateClosesIntoWallAndOpensFree) {
    // Counts gate pixels that become wall when closed; at least one must, or closing would block
    // nothing.
    int walls_when_closed = 0;
    for (const std::uint16_t offset : table.data().shooter_gate_pixels) {
        for (int k = 0; k < GATE_PIXELS_PER_ENTRY; ++k) {
            // Each entry's offset is the leftmost of GATE_PIXELS_PER_ENTRY neighbouring pixels on
            // one row.
            const int x = offset % PICTURE_WIDTH + k;
            const int y = offset / PICTURE_WIDTH;
            EXPECT_TRUE(inside(GATE_AREA, x, y)) << x << "," << y;
            const std::uint8_t open = table.pixel(x, y);
            // The cast wraps modulo 256, and the later check that subtracting the shift gives back
            // the open colour relies on that wrap.
            const auto closed = static_cast<std::uint8_t>(open + GATE_SHIFT);
            EXPECT_FALSE(table.playfield_solid(open)) << x << "," << y;
            // An open gate pixel must come from one of the two ranges; the upper one turns solid
            // when shifted, the lower one stays free.
            EXPECT_TRUE((open >= 0x1B && open <= 0x29) || (open >= 0xC0 && open <= 0xC2))
                << x << "," << y;
            if (open >= 0xC0) {
                EXPECT_TRUE(table.playfield_solid(closed));
                ++walls_when_closed;
            } else {
                EXPECT_FALSE(table.playfield_solid(closed));
            }
            EXPECT_EQ(static_cast<std::uint8_t>(closed - GATE_SHIFT), open);
            // The gate closes when the ball has gone left of LANE_LEFT_MAX_X: never under that
            // ball.
            EXPECT_GT(x, LANE_LEFT_MAX_X + BALL_WIDTH - 1);
        }
    }
    EXPECT_GT(walls_when_closed, 0);
}

TEST(HauntData, LampImagesAreDrawableCropsThatDoNotOverlap) {
    std::vector<Box> boxes;
    for (const art::LampRow& row : art::LAMP_ROWS) {
        const int lamp = row.lamp;
        // Lamps number from 1: lamp n's OFF image is at index 2(n-1) and its ON image right after
        // it.
        const engine::Bytes off =
            table.data().lamp_images[static_cast<std::size_t>(2 * (lamp - 1))];
        const engine::Bytes on =
            table.data().lamp_images[static_cast<std::size_t>(2 * (lamp - 1) + 1)];
        const Header h = header(off);
        // Tags every failure below with the lamp and its row's reason.
        SCOPED_TRACE("lamp " + std::to_string(lamp) + ", " + row.reason);
        // The image is the rectangle of the lamp's row.
        EXPECT_EQ(h.x, row.rect.x0);
        EXPECT_EQ(h.y, row.rect.y0);
        EXPECT_EQ(4 * h.w, row.rect.x1 - row.rect.x0 + 1);
        EXPECT_EQ(h.h, row.rect.y1 - row.rect.y0 + 1);
        // With x a multiple of four, picture column x+col falls in plane col%4, the plane
        // planar_pixel reads.
        EXPECT_EQ(h.x % 4, 0);
        EXPECT_GE(h.y, 5);
        EXPECT_LE(h.y + h.h - 1, 398);
        // Eight header bytes, then four planes of w bytes for each of h rows: w 3 and h 10 give
        // 128 bytes.
        EXPECT_EQ(off.size(), 8u + static_cast<std::size_t>(4 * h.w * h.h));
        EXPECT_EQ(header(on).x, h.x);
        EXPECT_EQ(header(on).y, h.y);
        bool differs = false;
        for (int row = 0; row < h.h; ++row) {
            for (int col = 0; col < 4 * h.w; ++col) {
                // The OFF image is the picture itself: lamps start unlit without being drawn.
                EXPECT_EQ(planar_pixel(off, col, row), table.pixel(h.x + col, h.y + row));
                // Needs only one differing pixel anywhere; an ON image equal to OFF fails below.
                differs = differs || planar_pixel(on, col, row) != planar_pixel(off, col, row);
            }
        }
        EXPECT_TRUE(differs) << "the ON image shows the lamp lit";
        const Box box{h.x, h.y, h.x + 4 * h.w - 1, h.y + h.h - 1};
        for (const Box& other : boxes) {
            // Inclusive boxes overlap when their ranges overlap on both axes, so boxes that merely
            // share an edge pixel fail too.
            EXPECT_FALSE(box.x0 <= other.x1 && other.x0 <= box.x1 && box.y0 <= other.y1 &&
                         other.y0 <= box.y1);
        }
        // Lamp boxes also keep clear of the flipper frames and the plunger, not only of each
        // other.
        for (const Box& frame : fixed_image_boxes()) {
            EXPECT_FALSE(box.x0 <= frame.x1 && frame.x0 <= box.x1 && box.y0 <= frame.y1 &&
                         frame.y0 <= box.y1);
        }
        boxes.push_back(box);
    }
    // Lamps past DRAWN_IMAGE_LAMPS up to IMAGE_LAMP_COUNT carry, in both images, only a header
    // placing one byte-wide, one-row image at 1,1.
    for (int lamp = DRAWN_IMAGE_LAMPS + 1; lamp <= IMAGE_LAMP_COUNT; ++lamp) {
        for (int k = 0; k < 2; ++k) {
            const engine::Bytes image =
                table.data().lamp_images[static_cast<std::size_t>(2 * (lamp - 1) + k)];
            const Header h = header(image);
            EXPECT_EQ(h.x, 1);
            EXPECT_EQ(h.y, 1);
            EXPECT_EQ(h.w, 1);
            EXPECT_EQ(h.h, 1);
        }
    }
}

// Each bumper's solid ring stands at its row's centre in its colour, under its own lamp, whose
// ON image lights the cap.
TEST(HauntData, BumpersStandAtTheirRowsUnderTheirLamps) {
    using tables::haunt::art::BUMPER_RADIUS;
    for (const tables::haunt::art::BumperRow& bumper : tables::haunt::art::BUMPER_ROWS) {
        SCOPED_TRACE(bumper.reason);
        const int x = static_cast<int>(bumper.x);
        const int y = static_cast<int>(bumper.y);
        // The ring is sampled three pixels inside BUMPER_RADIUS at the four compass points around
        // the row's centre.
        const int ring = static_cast<int>(BUMPER_RADIUS) - 3;
        for (const auto& [dx, dy] : {std::pair{ring, 0}, {-ring, 0}, {0, ring}, {0, -ring}}) {
            EXPECT_EQ(table.pixel(x + dx, y + dy), bumper.colour)
                << "ring at " << x + dx << "," << y + dy;
        }
        // Finds the bumper's lamp by projecting each LampRow onto its lamp number.
        const auto lamp = std::ranges::find(tables::haunt::art::LAMP_ROWS, bumper.lamp,
                                            &tables::haunt::art::LampRow::lamp);
        ASSERT_NE(lamp, std::end(tables::haunt::art::LAMP_ROWS));
        EXPECT_TRUE(x >= lamp->rect.x0 && x <= lamp->rect.x1 && y >= lamp->rect.y0 &&
                    y <= lamp->rect.y1);
        const engine::Bytes on =
            table.data().lamp_images[static_cast<std::size_t>(2 * (bumper.lamp - 1) + 1)];
        // Relative to the lamp rectangle's corner, which the lamp test requires to match the image
        // header's place.
        const int col = x - lamp->rect.x0;
        const int row = y - lamp->rect.y0;
        // Only the centre pixel is compared: the ON image must change the cap there.
        EXPECT_NE(planar_pixel(on, col, row), table.pixel(x, y)) << "the cap lights up";
    }
}

// Each ramp's entrance, exit and raised trigger are painted where its tracks run, between or
// under their rails, and each track carries its rails (raised walls C3h..C5h).
TEST(HauntData, RampMarksLieOnTheirTracks) {
    using namespace tables::haunt::art;
    for (const RampRow& ramp : RAMP_ROWS) {
        SCOPED_TRACE(ramp.name);
        std::vector<artgen::RampTrack> tracks;
        for (const HauntTrack& track : ramp.tracks) {
            // Each track of the row is converted to an artgen::RampTrack so track_distance can
            // measure against it.
            tracks.push_back(ramp_track(track));
        }
        auto on_ramp = [&](int x, int y) {
            return std::ranges::any_of(tracks, [&](const artgen::RampTrack& t) {
                const double d = artgen::track_distance(t, {double(x), double(y)});
                // A pixel counts as on the ramp when its distance is not negative and within half
                // the track width plus the rail width.
                return d >= 0 && d <= t.width / 2 + t.rail_width;
            });
        };
        // The entrance and exit rows, plus every mark row whose colour is this ramp's trigger.
        std::vector<MarkRow> marks{*ramp.entrance, *ramp.exit};
        for (const MarkRow& row : MARK_ROWS) {
            if (row.colour == ramp.trigger) {
                marks.push_back(row);
            }
        }
        for (const MarkRow& mark : marks) {
            int painted = 0;
            // Only the mark's own place box is scanned, so a painted pixel elsewhere is not
            // checked here.
            for (int y = mark.place.y0; y <= mark.place.y1; ++y) {
                for (int x = mark.place.x0; x <= mark.place.x1; ++x) {
                    if (table.pixel(x, y) == mark.colour) {
                        ++painted;
                        EXPECT_TRUE(on_ramp(x, y))
                            << mark.reason << " off the ramp at " << x << "," << y;
                    }
                }
            }
            // A mark with no painted pixel inside its place fails.
            EXPECT_GT(painted, 0) << mark.reason;
        }
        for (const artgen::RampTrack& track : tracks) {
            int rails = 0;
            for (int y = 0; y < 400; ++y) {
                for (int x = 0; x < 320; ++x) {
                    const double d = artgen::track_distance(track, {double(x), double(y)});
                    // The boolean adds 0 or 1, counting pixels in the band outside the track but
                    // within the rail width whose colour lies in C3h..C5h.
                    rails += d > track.width / 2 && d <= track.width / 2 + track.rail_width &&
                             table.pixel(x, y) >= 0xC3 && table.pixel(x, y) <= 0xC5;
                }
            }
            EXPECT_GT(rails, 0);
        }
    }
}

TEST(HauntData, ImagesHaveTheirFixedPlacesAndSizes) {
    for (int frame = 0; frame < FLIPPER_FRAME_COUNT; ++frame) {
        const Header h = header(table.data().flipper_frames[static_cast<std::size_t>(frame)]);
        // The first half of the frames belong to the left flipper, the rest to the right.
        const Place corner =
            frame < FLIPPER_FRAME_COUNT / 2 ? LEFT_FLIPPER_FRAME : RIGHT_FLIPPER_FRAME;
        EXPECT_EQ(h.x, corner.x);
        EXPECT_EQ(h.y, corner.y);
        EXPECT_TRUE(h.w >= 14 && h.w <= FLIPPER_FRAME_WIDTH_BYTES);
        EXPECT_TRUE(h.h >= FLIPPER_FRAME_ROWS && h.h <= 41);
    }
    const Header plunger = header(table.data().plunger_image);
    EXPECT_EQ(plunger.x, PLUNGER_ORIGIN.x);
    EXPECT_EQ(plunger.w, PLUNGER_WIDTH_BYTES);
    EXPECT_EQ(plunger.h, PLUNGER_ROWS);
    // The plunger's top row is smeared downward while it is pulled: one plain colour.
    for (int col = 1; col < 12; ++col) {
        EXPECT_EQ(planar_pixel(table.data().plunger_image, col, 0),
                  planar_pixel(table.data().plunger_image, 0, 0));
    }
    // Every LED digit is three bytes per plane, twelve pixels, wide and 17 rows high.
    for (const engine::Bytes digit : table.data().led_digits) {
        EXPECT_EQ(header(digit).w, 3);
        EXPECT_EQ(header(digit).h, 17);
    }
    const Header banner = header(table.data().pause_banner);
    EXPECT_EQ(banner.x, 64);
    EXPECT_EQ(banner.y, 3);
    EXPECT_EQ(banner.w, 66);
    EXPECT_EQ(banner.h, 13);
    // The ball sprite's header is just two words, width then height, so its pixels start at byte
    // 4, one byte each, row by row.
    EXPECT_EQ(word(table.data().ball_sprite, 0), BALL_WIDTH);
    EXPECT_EQ(word(table.data().ball_sprite, 1), BALL_HEIGHT);
    EXPECT_EQ(table.data().ball_sprite[4], 0) << "the ball's corner is transparent";
    // Byte 4 + 7·BALL_WIDTH + 7 is pixel (7, 7).
    EXPECT_NE(table.data().ball_sprite[4 + 7 * BALL_WIDTH + 7], 0) << "its centre is not";
    const Header held = header(table.data().held_ball_image);
    EXPECT_EQ(held.x, 0);
    EXPECT_EQ(held.y, 0);
    EXPECT_EQ(held.w, 14);
    EXPECT_EQ(held.h, 14);
}

TEST(HauntData, ShooterLaneAndFixedBallSpotsAreFree) {
    // Free floor, and no mark under the ball either.
    auto box_free = [](int x0, int y0) {
        for (int y = y0; y < y0 + BALL_HEIGHT; ++y) {
            for (int x = x0; x < x0 + BALL_WIDTH; ++x) {
                // Any colour above ball_overlay_max fails first, which also catches marks that are
                // not solid; ball_box_free then checks the solid classes.
                if (table.pixel(x, y) > table_config().simulation.ball_overlay_max) {
                    return false;
                }
            }
        }
        return table.ball_box_free(x0, y0);
    };
    EXPECT_TRUE(box_free(NEW_BALL.x, NEW_BALL.y)) << "the ball resting in the shooter lane";
    EXPECT_TRUE(box_free(artgen::DEBUG_BALL_SPOT.x, artgen::DEBUG_BALL_SPOT.y)) << "the debug ball";
    // Every column under the resting ball must be solid on LANE_WALL_LINE.
    for (int x = NEW_BALL.x; x < NEW_BALL.x + BALL_WIDTH; ++x) {
        EXPECT_TRUE(table.playfield_solid(table.pixel(x, LANE_WALL_LINE)))
            << "the wall under the resting ball";
    }
}

// Dots of a text as the message builders make them: one per set glyph bit.
int dots(const std::string& text, engine::Bytes font, int rows, int columns, int bytes_per_glyph) {
    int total = 0;
    for (const char c : text) {
        // Glyphs start at character 0x20, so a space is glyph 0 and 'A' (0x41) is glyph 33.
        const int glyph = c - 0x20;
        for (int row = 0; row < rows; ++row) {
            const std::uint8_t bits = font[static_cast<std::size_t>(glyph * bytes_per_glyph + row)];
            for (int column = 0; column < columns; ++column) {
                // Bit 7 is column 0, so reading columns left to right tests the bits from the most
                // significant down.
                total += (bits >> (7 - column)) & 1;
            }
        }
    }
    return total;
}

TEST(SharedGraphics, HeaviestMessageFitsTheDotBudget) {
    // The game-over scores of four players with ten-digit scores.
    int total = dots("SCORES", table.data().font8, 7, 7, 8);
    for (int player = 1; player <= 4; ++player) {
        total += dots("PLAYER " + std::to_string(player), table.data().font5, 5, 5, 5);
        total += dots("8888888888", table.data().font5, 5, 5, 5);
    }
    // The message builders must stay within 1018 dots for this heaviest case.
    EXPECT_LE(total, 1018);
}

TEST(SharedGraphics, EveryGlyphIsDrawnWithinItsCell) {
    // Glyph 0, the space, is skipped here because it must be empty; it is checked on its own at
    // the end.
    for (int glyph = 1; glyph < 65; ++glyph) {
        int bits = 0;
        for (int row = 0; row < 8; ++row) {
            const std::uint8_t b = table.data().font8[static_cast<std::size_t>(glyph * 8 + row)];
            bits += b;
            // Glyph 63, character 0x5F, is the only one allowed to set bit 0.
            if (glyph != 0x5F - 0x20) {
                EXPECT_EQ(b & 1, 0) << "FONT8 glyph " << glyph << " uses bit 0";
            }
        }
        // Row 7 of every eight-row glyph stays blank.
        EXPECT_EQ(table.data().font8[static_cast<std::size_t>(glyph * 8 + 7)], 0);
        EXPECT_GT(bits, 0) << "FONT8 glyph " << glyph;
    }
    for (int glyph = 1; glyph < 64; ++glyph) {
        int bits = 0;
        for (int row = 0; row < 5; ++row) {
            const std::uint8_t b = table.data().font5[static_cast<std::size_t>(glyph * 5 + row)];
            bits += b;
            // Bits 2..0 stay clear, so each five-row glyph uses only the top five bits, the five
            // columns the dot count reads.
            EXPECT_EQ(b & 7, 0) << "FONT5 glyph " << glyph << " uses bits 2..0";
        }
        EXPECT_GT(bits, 0) << "FONT5 glyph " << glyph;
    }
    // The first eight bytes form glyph 0, the space, and all must be zero.
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(table.data().font8[static_cast<std::size_t>(row)], 0) << "the space is empty";
    }
}

}  // namespace
}  // namespace tables::haunt
