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

#include "tables/haunt/art/haunt_marks.h"
#include "tables/haunt/art/haunt_rows.h"
#include "tables/haunt/names.h"
#include "tables/haunt/table_data.h"
#include "tools/artgen/ramp.h"

namespace {

const engine::TableData& data() {
    return tables::haunt::table_data();
}

std::uint8_t pixel(int x, int y) {
    return data().picture[static_cast<std::size_t>(y * 320 + x)];
}

int word(engine::Bytes bytes, std::size_t index) {
    return bytes[2 * index] | (bytes[2 * index + 1] << 8);
}

struct Header {
    int x, y, w, h;
};
Header header(engine::Bytes image) {
    return {word(image, 0), word(image, 1), word(image, 2), word(image, 3)};
}

// Pixel (col, row) of a PlanarImage, relative to its top-left corner.
std::uint8_t planar_pixel(engine::Bytes image, int col, int row) {
    const Header h = header(image);
    return image[8 + static_cast<std::size_t>(row * 4 * h.w + (col % 4) * h.w + col / 4)];
}

bool playfield_solid(std::uint8_t c) {
    return c >= 0xCF && c <= 0xEF && !(c >= 0xD3 && c <= 0xE6);
}

struct Box {
    int x0, y0, x1, y1;
};

TEST(HauntData, SizesOfTheWholeStructures) {
    EXPECT_EQ(data().picture.size(), 128000u);
    EXPECT_EQ(data().palette.size(), 768u);
    EXPECT_EQ(data().font8.size(), 65u * 8);
    EXPECT_EQ(data().font5.size(), 64u * 5);
    EXPECT_EQ(data().lamp_images.size(), 100u);
    EXPECT_EQ(data().flipper_frames.size(), 8u);
    EXPECT_EQ(data().led_digits.size(), 11u);
    EXPECT_EQ(data().left_flipper_outlines.size(), 10u);
    EXPECT_EQ(data().right_flipper_outlines.size(), 10u);
    EXPECT_TRUE(data().extra_flipper_outlines.empty());
    EXPECT_EQ(data().shooter_gate_pixels.size(), 138u);
}

// Every trigger colour lies only inside the places its rows list and is present at each of them.
TEST(HauntData, TriggerMarksStandWhereTheRulesExpectThem) {
    struct Mark {
        std::uint8_t colour;
        std::vector<Box> places;
    };
    std::vector<Mark> marks;
    for (const tables::haunt::art::MarkRow& row : tables::haunt::art::MARK_ROWS) {
        auto mark = std::find_if(marks.begin(), marks.end(),
                                 [&](const Mark& m) { return m.colour == row.colour; });
        if (mark == marks.end()) {
            mark = marks.insert(marks.end(), {row.colour, {}});
        }
        mark->places.push_back({row.place.x0, row.place.y0, row.place.x1, row.place.y1});
    }
    // Every colour the rules act on has its rows.
    for (std::uint8_t colour : {0xCB, 0xCC, 0xCD, 0xCE, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6,
                                0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE}) {
        EXPECT_TRUE(std::any_of(marks.begin(), marks.end(),
                                [&](const Mark& m) { return m.colour == colour; }))
            << std::hex << int(colour);
    }
    for (const Mark& mark : marks) {
        std::vector<int> found(mark.places.size(), 0);
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 320; ++x) {
                if (pixel(x, y) != mark.colour) {
                    continue;
                }
                bool placed = false;
                for (std::size_t i = 0; i < mark.places.size(); ++i) {
                    const Box& b = mark.places[i];
                    if (x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1) {
                        ++found[i];
                        placed = true;
                    }
                }
                EXPECT_TRUE(placed)
                    << std::hex << int(mark.colour) << std::dec << " stray at " << x << "," << y;
            }
        }
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_GT(found[i], 0) << std::hex << int(mark.colour) << std::dec << " missing at "
                                   << mark.places[i].x0 << "," << mark.places[i].y0;
        }
    }
    EXPECT_EQ(std::count(data().picture.begin(), data().picture.end(), 0xFF), 0)
        << "the message colour is never painted";
}

// Raised-level triggers are dispatched for playfield balls too, so they sit deep in solid wall.
TEST(HauntData, RaisedTriggersAreBuriedInWalls) {
    std::vector<std::pair<int, int>> raised_marks;
    for (const tables::haunt::art::MarkRow& row : tables::haunt::art::MARK_ROWS) {
        if (std::ranges::find(tables::haunt::RAISED_ONLY_MARKS, row.colour) !=
            std::end(tables::haunt::RAISED_ONLY_MARKS)) {
            raised_marks.emplace_back(row.from_x, row.from_y);
        }
    }
    EXPECT_EQ(raised_marks.size(), 5u);
    for (const auto& [x, y] : raised_marks) {
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx) {
                const std::uint8_t c = pixel(x + dx, y + dy);
                EXPECT_TRUE(playfield_solid(c) || (c >= 0xF4 && c <= 0xF6))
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
    const Side sides[] = {{data().left_flipper_outlines, {85, 358, 135, 394}},
                          {data().right_flipper_outlines, {160, 358, 210, 394}}};
    for (const Side& side : sides) {
        for (std::size_t position = 0; position < 10; ++position) {
            const engine::Offsets outline = side.outlines[position];
            ASSERT_FALSE(outline.empty());
            std::set<std::pair<int, int>> pixels;
            for (const std::uint16_t offset : outline) {
                const int x = offset % 320;
                const int y = offset / 320 + 200;
                pixels.insert({x, y});
                EXPECT_TRUE(x >= side.box.x0 && x <= side.box.x1 && y >= side.box.y0 &&
                            y <= side.box.y1)
                    << x << "," << y;
                // D3h..E6h become the floor in the collision copy.
                EXPECT_TRUE(pixel(x, y) >= 0xD3 && pixel(x, y) <= 0xE6) << x << "," << y;
            }
            // 4-connected: a flood from one pixel reaches all of them.
            std::set<std::pair<int, int>> reached{*pixels.begin()};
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
            EXPECT_EQ(reached.size(), pixels.size()) << "position " << position;
        }
        // Position 0 reaches up to line 358 and position 9 down to 394 (within a pixel or two).
        auto extent = [&](std::size_t position, bool top) {
            int line = top ? 400 : 0;
            for (const std::uint16_t offset : side.outlines[position]) {
                const int y = offset / 320 + 200;
                line = top ? std::min(line, y) : std::max(line, y);
            }
            return line;
        };
        EXPECT_LE(extent(0, true), 360);
        EXPECT_GE(extent(9, false), 392);
    }
}

// Closing adds 28h to both pixels of each entry, opening takes it off again: the band turns into
// wall and back, and nothing else changes class.
TEST(HauntData, ShooterGateClosesIntoWallAndOpensFree) {
    int walls_when_closed = 0;
    for (const std::uint16_t offset : data().shooter_gate_pixels) {
        for (int k = 0; k < 2; ++k) {
            const int x = offset % 320 + k;
            const int y = offset / 320;
            EXPECT_TRUE(x >= 234 && x <= 296 && y >= 3 && y <= 81) << x << "," << y;
            const std::uint8_t open = pixel(x, y);
            const auto closed = static_cast<std::uint8_t>(open + 0x28);
            EXPECT_FALSE(playfield_solid(open)) << x << "," << y;
            EXPECT_TRUE((open >= 0x1B && open <= 0x29) || (open >= 0xC0 && open <= 0xC2))
                << x << "," << y;
            if (open >= 0xC0) {
                EXPECT_TRUE(playfield_solid(closed));
                ++walls_when_closed;
            } else {
                EXPECT_FALSE(playfield_solid(closed));
            }
            EXPECT_EQ(static_cast<std::uint8_t>(closed - 0x28), open);
            // The gate closes when the ball has gone left of x 230: never under that ball.
            EXPECT_GT(x, 230 + 14);
        }
    }
    EXPECT_GT(walls_when_closed, 0);
}

TEST(HauntData, LampImagesAreDrawableCropsThatDoNotOverlap) {
    std::vector<Box> boxes;
    for (const tables::haunt::art::LampRow& row : tables::haunt::art::LAMP_ROWS) {
        const int lamp = row.lamp;
        const engine::Bytes off = data().lamp_images[static_cast<std::size_t>(2 * (lamp - 1))];
        const engine::Bytes on = data().lamp_images[static_cast<std::size_t>(2 * (lamp - 1) + 1)];
        const Header h = header(off);
        SCOPED_TRACE("lamp " + std::to_string(lamp) + ", " + row.reason);
        // The image is the rectangle of the lamp's row.
        EXPECT_EQ(h.x, row.rect.x0);
        EXPECT_EQ(h.y, row.rect.y0);
        EXPECT_EQ(4 * h.w, row.rect.x1 - row.rect.x0 + 1);
        EXPECT_EQ(h.h, row.rect.y1 - row.rect.y0 + 1);
        EXPECT_EQ(h.x % 4, 0);
        EXPECT_GE(h.y, 5);
        EXPECT_LE(h.y + h.h - 1, 398);
        EXPECT_EQ(off.size(), 8u + static_cast<std::size_t>(4 * h.w * h.h));
        EXPECT_EQ(header(on).x, h.x);
        EXPECT_EQ(header(on).y, h.y);
        bool differs = false;
        for (int row = 0; row < h.h; ++row) {
            for (int col = 0; col < 4 * h.w; ++col) {
                // The OFF image is the picture itself: lamps start unlit without being drawn.
                EXPECT_EQ(planar_pixel(off, col, row), pixel(h.x + col, h.y + row));
                differs = differs || planar_pixel(on, col, row) != planar_pixel(off, col, row);
            }
        }
        EXPECT_TRUE(differs) << "the ON image shows the lamp lit";
        const Box box{h.x, h.y, h.x + 4 * h.w - 1, h.y + h.h - 1};
        for (const Box& other : boxes) {
            EXPECT_FALSE(box.x0 <= other.x1 && other.x0 <= box.x1 && box.y0 <= other.y1 &&
                         other.y0 <= box.y1);
        }
        for (const Box& frame :
             {Box{72, 358, 135, 395}, Box{160, 358, 223, 395}, Box{300, 364, 311, 399}}) {
            EXPECT_FALSE(box.x0 <= frame.x1 && frame.x0 <= box.x1 && box.y0 <= frame.y1 &&
                         frame.y0 <= box.y1);
        }
        boxes.push_back(box);
    }
    for (int lamp = tables::haunt::DRAWN_IMAGE_LAMPS + 1; lamp <= tables::haunt::IMAGE_LAMP_COUNT;
         ++lamp) {
        for (int k = 0; k < 2; ++k) {
            const engine::Bytes image =
                data().lamp_images[static_cast<std::size_t>(2 * (lamp - 1) + k)];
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
        const int ring = static_cast<int>(BUMPER_RADIUS) - 3;
        for (const auto& [dx, dy] : {std::pair{ring, 0}, {-ring, 0}, {0, ring}, {0, -ring}}) {
            EXPECT_EQ(pixel(x + dx, y + dy), bumper.colour)
                << "ring at " << x + dx << "," << y + dy;
        }
        const auto lamp = std::ranges::find(tables::haunt::art::LAMP_ROWS, bumper.lamp,
                                            &tables::haunt::art::LampRow::lamp);
        ASSERT_NE(lamp, std::end(tables::haunt::art::LAMP_ROWS));
        EXPECT_TRUE(x >= lamp->rect.x0 && x <= lamp->rect.x1 && y >= lamp->rect.y0 &&
                    y <= lamp->rect.y1);
        const engine::Bytes on =
            data().lamp_images[static_cast<std::size_t>(2 * (bumper.lamp - 1) + 1)];
        const int col = x - lamp->rect.x0;
        const int row = y - lamp->rect.y0;
        EXPECT_NE(planar_pixel(on, col, row), pixel(x, y)) << "the cap lights up";
    }
}

// Each ramp's entrance, exit and raised trigger are painted where its tracks run, between or
// under their rails, and each track carries its rails (raised walls C3h..C5h).
TEST(HauntData, RampMarksLieOnTheirTracks) {
    using namespace tables::haunt::art;
    for (const RampRow& ramp : RAMP_ROWS) {
        SCOPED_TRACE(ramp.name);
        std::vector<artgen::RampTrack> tracks;
        for (const TrackRow& track : ramp.tracks) {
            tracks.push_back(artgen::ramp_track(track));
        }
        auto on_ramp = [&](int x, int y) {
            return std::ranges::any_of(tracks, [&](const artgen::RampTrack& t) {
                const double d = artgen::track_distance(t, {double(x), double(y)});
                return d >= 0 && d <= t.width / 2 + t.rail_width;
            });
        };
        std::vector<MarkRow> marks{*ramp.entrance, *ramp.exit};
        for (const MarkRow& row : MARK_ROWS) {
            if (row.colour == ramp.trigger) {
                marks.push_back(row);
            }
        }
        for (const MarkRow& mark : marks) {
            int painted = 0;
            for (int y = mark.place.y0; y <= mark.place.y1; ++y) {
                for (int x = mark.place.x0; x <= mark.place.x1; ++x) {
                    if (pixel(x, y) == mark.colour) {
                        ++painted;
                        EXPECT_TRUE(on_ramp(x, y))
                            << mark.reason << " off the ramp at " << x << "," << y;
                    }
                }
            }
            EXPECT_GT(painted, 0) << mark.reason;
        }
        for (const artgen::RampTrack& track : tracks) {
            int rails = 0;
            for (int y = 0; y < 400; ++y) {
                for (int x = 0; x < 320; ++x) {
                    const double d = artgen::track_distance(track, {double(x), double(y)});
                    rails += d > track.width / 2 && d <= track.width / 2 + track.rail_width &&
                             pixel(x, y) >= 0xC3 && pixel(x, y) <= 0xC5;
                }
            }
            EXPECT_GT(rails, 0);
        }
    }
}

TEST(HauntData, ImagesHaveTheirFixedPlacesAndSizes) {
    for (int frame = 0; frame < 8; ++frame) {
        const Header h = header(data().flipper_frames[static_cast<std::size_t>(frame)]);
        EXPECT_EQ(h.x, frame < 4 ? 72 : 160);
        EXPECT_EQ(h.y, 358);
        EXPECT_TRUE(h.w >= 14 && h.w <= 16);
        EXPECT_TRUE(h.h >= 38 && h.h <= 41);
    }
    const Header plunger = header(data().plunger_image);
    EXPECT_EQ(plunger.x, 300);
    EXPECT_EQ(plunger.w, 3);
    EXPECT_EQ(plunger.h, 39);
    // The plunger's top row is smeared downward while it is pulled: one plain colour.
    for (int col = 1; col < 12; ++col) {
        EXPECT_EQ(planar_pixel(data().plunger_image, col, 0),
                  planar_pixel(data().plunger_image, 0, 0));
    }
    for (const engine::Bytes digit : data().led_digits) {
        EXPECT_EQ(header(digit).w, 3);
        EXPECT_EQ(header(digit).h, 17);
    }
    const Header banner = header(data().pause_banner);
    EXPECT_EQ(banner.x, 64);
    EXPECT_EQ(banner.y, 3);
    EXPECT_EQ(banner.w, 66);
    EXPECT_EQ(banner.h, 13);
    EXPECT_EQ(word(data().ball_sprite, 0), 15);
    EXPECT_EQ(word(data().ball_sprite, 1), 14);
    EXPECT_EQ(data().ball_sprite[4], 0) << "the ball's corner is transparent";
    EXPECT_NE(data().ball_sprite[4 + 7 * 15 + 7], 0) << "its centre is not";
    const Header held = header(data().held_ball_image);
    EXPECT_EQ(held.x, 0);
    EXPECT_EQ(held.y, 0);
    EXPECT_EQ(held.w, 14);
    EXPECT_EQ(held.h, 14);
}

TEST(HauntData, ShooterLaneAndFixedBallSpotsAreFree) {
    auto box_free = [](int x0, int y0) {
        for (int y = y0; y < y0 + 14; ++y) {
            for (int x = x0; x < x0 + 15; ++x) {
                if (playfield_solid(pixel(x, y)) || pixel(x, y) >= 0xC6) {
                    return false;
                }
            }
        }
        return true;
    };
    EXPECT_TRUE(box_free(297, 346)) << "the ball resting in the shooter lane";
    EXPECT_TRUE(box_free(100, 210)) << "the debug ball";
    for (int x = 297; x < 312; ++x) {
        EXPECT_TRUE(playfield_solid(pixel(x, 360))) << "the wall under the resting ball";
    }
}

// Dots of a text as the message builders make them: one per set glyph bit.
int dots(const std::string& text, engine::Bytes font, int rows, int columns, int bytes_per_glyph) {
    int total = 0;
    for (const char c : text) {
        const int glyph = c - 0x20;
        for (int row = 0; row < rows; ++row) {
            const std::uint8_t bits = font[static_cast<std::size_t>(glyph * bytes_per_glyph + row)];
            for (int column = 0; column < columns; ++column) {
                total += (bits >> (7 - column)) & 1;
            }
        }
    }
    return total;
}

TEST(SharedGraphics, HeaviestMessageFitsTheDotBudget) {
    // The game-over scores of four players with ten-digit scores.
    int total = dots("SCORES", data().font8, 7, 7, 8);
    for (int player = 1; player <= 4; ++player) {
        total += dots("PLAYER " + std::to_string(player), data().font5, 5, 5, 5);
        total += dots("8888888888", data().font5, 5, 5, 5);
    }
    EXPECT_LE(total, 1018);
}

TEST(SharedGraphics, EveryGlyphIsDrawnWithinItsCell) {
    for (int glyph = 1; glyph < 65; ++glyph) {
        int bits = 0;
        for (int row = 0; row < 8; ++row) {
            const std::uint8_t b = data().font8[static_cast<std::size_t>(glyph * 8 + row)];
            bits += b;
            if (glyph != 0x5F - 0x20) {
                EXPECT_EQ(b & 1, 0) << "FONT8 glyph " << glyph << " uses bit 0";
            }
        }
        EXPECT_EQ(data().font8[static_cast<std::size_t>(glyph * 8 + 7)], 0);
        EXPECT_GT(bits, 0) << "FONT8 glyph " << glyph;
    }
    for (int glyph = 1; glyph < 64; ++glyph) {
        int bits = 0;
        for (int row = 0; row < 5; ++row) {
            const std::uint8_t b = data().font5[static_cast<std::size_t>(glyph * 5 + row)];
            bits += b;
            EXPECT_EQ(b & 7, 0) << "FONT5 glyph " << glyph << " uses bits 2..0";
        }
        EXPECT_GT(bits, 0) << "FONT5 glyph " << glyph;
    }
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(data().font8[static_cast<std::size_t>(row)], 0) << "the space is empty";
    }
}

}  // namespace
