// Generates table_space's data: renders the layout, encodes every structure the engine reads,
// validates the result (any finding fails the build) and writes the C++ source and the PNG
// previews. Usage: space_generate --art-dir DIR --out FILE.cpp [--docs DIR]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "tables/space/art/space_layout.h"
#include "tools/artgen/emit.h"
#include "tools/artgen/images.h"
#include "tools/artgen/png.h"
#include "tools/artgen/shared_art.h"
#include "tools/artgen/validate.h"

namespace tables::space::art {
namespace {

using artgen::Bytes;
using artgen::Canvas;
using artgen::Palette;
using artgen::PixelXY;
using artgen::Rect;

void set_colour(Palette& p, int index, int r, int g, int b) {
    p[static_cast<std::size_t>(index * 3)] = static_cast<std::uint8_t>(std::clamp(r, 0, 255));
    p[static_cast<std::size_t>(index * 3 + 1)] = static_cast<std::uint8_t>(std::clamp(g, 0, 255));
    p[static_cast<std::size_t>(index * 3 + 2)] = static_cast<std::uint8_t>(std::clamp(b, 0, 255));
}

void copy_colour(Palette& p, int to, int from) {
    for (int k = 0; k < 3; ++k) {
        p[static_cast<std::size_t>(to * 3 + k)] = p[static_cast<std::size_t>(from * 3 + k)];
    }
}

// Eight insert hues: red, orange, yellow, green, cyan, blue, violet, magenta.
constexpr int HUES[8][3] = {{255, 60, 50},  {255, 150, 40}, {255, 230, 60}, {80, 240, 90},
                            {70, 230, 240}, {80, 130, 255}, {180, 90, 255}, {255, 80, 210}};

Palette space_palette() {
    Palette p{};
    for (int i = 0; i < FLOOR_SHADES; ++i) {
        set_colour(p, FLOOR_DARK + i, 3 + 3 * i, 4 + 3 * i, 12 + 7 * i);
    }
    for (int i = 0; i < 4; ++i) {
        set_colour(p, LANE_FLOOR + i, 22 + 7 * i, 28 + 8 * i, 58 + 10 * i);
    }
    set_colour(p, INSERT_RIM, 10, 10, 20);
    set_colour(p, STAR, 110, 110, 140);
    set_colour(p, STAR + 1, 170, 170, 200);
    set_colour(p, STAR + 2, 250, 250, 255);
    set_colour(p, LANE_ARROW, 50, 150, 210);
    for (int i = 0; i < 8; ++i) {
        set_colour(p, INSERT_UNLIT + i, HUES[i][0] * 3 / 10, HUES[i][1] * 3 / 10,
                   HUES[i][2] * 3 / 10);
        set_colour(p, LIT_HUES + i, HUES[i][0], HUES[i][1], HUES[i][2]);
        set_colour(p, LIT + i, 230 + 3 * i, 170 + 12 * i, 60 + 27 * i);
        set_colour(p, PLANET + i, 40 + 26 * i, 20 + 17 * i, 12 + 9 * i);
        set_colour(p, NEBULA + i, 26 + 12 * i, 10 + 5 * i, 44 + 16 * i);
        set_colour(p, METAL + i, 50 + 26 * i, 56 + 26 * i, 70 + 25 * i);
    }
    // The pulses: 28h as the first animation step writes it, 29h a steady red until it pulses.
    set_colour(p, PULSE_A_COLOUR, 4, 0, 0);
    set_colour(p, PULSE_B_COLOUR, 150, 24, 20);
    set_colour(p, COLLISION_FLOOR, 12, 14, 40);
    artgen::add_shared_colours(p);
    for (int i = 0; i < 4; ++i) {
        set_colour(p, FLIPPER_BODY + i, 130 + 40 * i, 130 + 40 * i, 140 + 38 * i);
        set_colour(p, PLUNGER + i, 80 + 50 * i, 84 + 50 * i, 96 + 50 * i);
    }
    set_colour(p, FLIPPER_RUBBER, 30, 110, 200);
    set_colour(p, FLIPPER_RUBBER + 1, 70, 170, 250);
    set_colour(p, SPRING, 110, 100, 60);
    set_colour(p, SPRING + 1, 190, 170, 100);
    // The running light starts as a dim ramp; the rules rewrite it every other frame.
    for (int i = 0; i < RUNNING_LIGHT_COLOURS; ++i) {
        const int level = i < 8 ? i + 1 : 16 - i;
        set_colour(p, RUNNING_LIGHT_FIRST + i, level * 16, level * 20, level * 26);
    }
    for (int i = 0; i < 3; ++i) {
        set_colour(p, BRIDGE + i, 40 + 10 * i, 70 + 14 * i, 110 + 14 * i);
        set_colour(p, RAIL + i, 120 + 55 * i, 130 + 55 * i, 150 + 50 * i);
    }
    set_colour(p, SATELLITE_1, 230, 180, 40);
    set_colour(p, SATELLITE_1 + 1, 230, 180, 40);
    set_colour(p, SATELLITE_3, 230, 180, 40);
    for (int i = 0; i < 20; ++i) {
        // In bitmap mode the art stays unseen: it has the colour of the floor round it.
        copy_colour(p, LEFT_FLIPPER_ART + i, FLOOR_DARK + 5);
    }
    for (int i = 0; i < WALL_SHADES; ++i) {
        set_colour(p, WALL_DARK + i, 30 + 21 * i, 36 + 21 * i, 58 + 22 * i);
    }
    // Marks look like what they stand on.
    for (const std::uint8_t on_floor : {INVADING_FLEET, LEFT_WARP_HOLE, RIGHT_WARP_HOLE,
                                        RIGHT_FLEET_TARGET, LEFT_FLEET_TARGET, ASTEROID_BELT}) {
        copy_colour(p, on_floor, FLOOR_DARK + 6);
    }
    copy_colour(p, RAMP_ENTRANCE, LANE_FLOOR + 3);
    copy_colour(p, RAMP_EXIT, LANE_FLOOR + 1);
    copy_colour(p, SATELLITE_LANE, LANE_FLOOR + 2);
    copy_colour(p, ROCKET_LAUNCH_LANE, LANE_FLOOR + 2);
    set_colour(p, WORM_HOLE, 200, 120, 255);
    for (int i = 0; i < 4; ++i) {
        set_colour(p, BANK_TARGET_1 + i, 250, 210, 70);
    }
    copy_colour(p, RIGHT_RAMP_TOP, WALL_DARK + 2);
    copy_colour(p, ROCKET_LOOP_TOP, WALL_DARK + 2);
    copy_colour(p, SPACE_STATION, INSERT_RIM);
    set_colour(p, 0xFF, 255, 255, 255);
    return p;
}

// The preview shows the animated colours at a bright moment.
Palette preview_palette(const Palette& table) {
    Palette p = table;
    for (int i = 0; i < RUNNING_LIGHT_COLOURS; ++i) {
        const int level = 20 + (i < 8 ? i : 16 - i) * 5;
        set_colour(p, RUNNING_LIGHT_FIRST + i, level * 3, level * 4, std::min(255, level * 5));
    }
    set_colour(p, PULSE_A_COLOUR, 200, 30, 20);
    return p;
}

// Collision classes as flat colours: walls grey, bumpers red, raised walls cyan, overlay band
// purple, each trigger colour its own hue, the flipper sweep green.
Palette class_palette() {
    Palette p{};
    for (int i = 0; i < 256; ++i) {
        set_colour(p, i, 24, 24, 32);
    }
    for (int i = 0xC0; i <= 0xC2; ++i) {
        set_colour(p, i, 110, 60, 150);
    }
    for (int i = 0xC3; i <= 0xC6; ++i) {
        set_colour(p, i, 40, 220, 230);
    }
    for (int i = 0xE7; i <= 0xEF; ++i) {
        set_colour(p, i, 150, 150, 150);
    }
    for (int i = 0xD0; i <= 0xD2; ++i) {
        set_colour(p, i, 230, 40, 40);
    }
    for (int i = 0xD3; i <= 0xE6; ++i) {
        set_colour(p, i, 40, 200, 60);
    }
    set_colour(p, COLLISION_FLOOR, 40, 120, 60);
    for (int i = 0xCB; i <= 0xCF; ++i) {
        set_colour(p, i, 255, 255, 0);
    }
    for (int i = 0xF0; i <= 0xFE; ++i) {
        const int h = (i - 0xF0) * 97;
        set_colour(p, i, 128 + (h % 128), 255 - (h * 3 % 160), 80 + (h * 7 % 176));
    }
    set_colour(p, 0xF0, 255, 128, 0);
    set_colour(p, 0xF1, 0, 128, 255);
    return p;
}

// A frame of the bitmap flippers: the clean plate with the flipper drawn at one pose.
Bytes flipper_frame(const Canvas& clean, const artgen::Flipper& flipper, int pose, Place origin,
                    int width_bytes, int rows) {
    Canvas frame = clean;
    const auto body = artgen::flipper_pixels(flipper, pose);
    const auto edge = artgen::flipper_outline(flipper, pose, 1);
    for (const auto& p : body) {
        const double shade = (flipper.pivot.y - p.y) / 8.0 + 1.5;
        frame.set(p.x, p.y, static_cast<std::uint8_t>(FLIPPER_BODY + std::clamp(int(shade), 0, 3)));
    }
    for (const auto& p : edge) {
        frame.set(p.x, p.y, p.y >= flipper.pivot.y - 1 ? FLIPPER_RUBBER : FLIPPER_RUBBER + 1);
    }
    return artgen::planar_image(frame, origin.x, origin.y, width_bytes, rows);
}

// The plunger: its top row is plain lane floor (the engine smears it while pulling), then the
// rod's knob, the rod and the spring.
Bytes plunger_image() {
    Canvas image(PLUNGER_WIDTH_BYTES * 4, PLUNGER_ROWS, LANE_FLOOR);
    for (int y = 1; y < PLUNGER_ROWS; ++y) {
        for (int x = 0; x < PLUNGER_WIDTH_BYTES * 4; ++x) {
            std::uint8_t colour = LANE_FLOOR;
            if (y <= 4) {
                colour = static_cast<std::uint8_t>(PLUNGER + (x < 6 ? 3 : 2));
            } else if (x >= 4 && x <= 7) {
                colour = static_cast<std::uint8_t>(PLUNGER + (x == 4 ? 3 : x == 7 ? 0 : 1));
            }
            if (y >= 12 && (x == 2 || x == 9 || ((y / 2) % 2 == 0 && x >= 2 && x <= 9))) {
                colour = static_cast<std::uint8_t>(SPRING + ((y + x) % 3 == 0));
            }
            image.set(x, y, colour);
        }
    }
    return artgen::planar_image_at(image, 0, 0, PLUNGER_WIDTH_BYTES, PLUNGER_ROWS, PLUNGER_ORIGIN.x,
                                   PLUNGER_ORIGIN.y);
}

// The ON image of a lamp: its OFF crop with the insert, bumper or slingshot lit.
Canvas light_lamp(const Canvas& picture, const LampPlace& lamp) {
    Canvas lit = picture;
    const Rect& r = lamp.rect;
    for (int y = r.y0; y <= r.y1; ++y) {
        for (int x = r.x0; x <= r.x1; ++x) {
            const std::uint8_t c = picture.at(x, y);
            if (c >= INSERT_UNLIT && c < INSERT_UNLIT + 8) {
                lit.set(x, y, static_cast<std::uint8_t>(LIT_HUES + (c - INSERT_UNLIT)));
            } else if (c == INSERT_RIM && lamp.look == LampPlace::Look::Insert) {
                lit.set(x, y, static_cast<std::uint8_t>(LIT_HUES + lamp.hue));
            } else if (c >= SATELLITE_1 && c <= SATELLITE_3) {
                lit.set(x, y, static_cast<std::uint8_t>(LIT + 4 + (x + y) % 3));
            } else if (c >= METAL && c < METAL + 8 && lamp.look == LampPlace::Look::Bumper) {
                lit.set(x, y, static_cast<std::uint8_t>(LIT + (c - METAL)));
            } else if (c >= WALL_DARK && c < WALL_DARK + WALL_SHADES &&
                       lamp.look != LampPlace::Look::Insert) {
                lit.set(x, y, static_cast<std::uint8_t>(LIT + (c - WALL_DARK) * 7 / 8));
            }
        }
    }
    // An insert set into a wall (no free pixels to paint) lights as a small square.
    if (lamp.look == LampPlace::Look::Insert && lit.pixels() == picture.pixels()) {
        for (int y = r.y0 + 1; y < r.y1; ++y) {
            for (int x = r.x0 + 1; x < r.x1; ++x) {
                lit.set(x, y, static_cast<std::uint8_t>(LIT_HUES + lamp.hue));
            }
        }
    }
    return lit;
}

artgen::Offsets outline_offsets(const std::vector<PixelXY>& outline, int first_line) {
    artgen::Offsets offsets;
    for (const auto& p : outline) {
        offsets.push_back(static_cast<std::uint16_t>((p.y - first_line) * 320 + p.x));
    }
    return offsets;
}

Rect rect(const Box& box) {
    return {box.x0, box.y0, box.x1, box.y1};
}

// Ball spots the rules use, and the marks each one may cover on purpose.
struct Spot {
    PixelXY at;
    std::set<std::uint8_t> covers;
};

std::vector<std::string> check_spots(const Canvas& picture, const artgen::ColourClasses& classes) {
    std::vector<Spot> spots = {
        {{TOP_KICK.x, TOP_KICK.y}, {}},
        {{LOOP_RETURN.x, LOOP_RETURN.y}, {}},
        {{ASTEROID_COLLECT_KICK.x, ASTEROID_COLLECT_KICK.y}, {}},
        {{ASTEROID_KICK.x, ASTEROID_KICK.y}, {}},
        // The worm hole drops its ball on the asteroid belt; the cooldown keeps it from firing.
        {{WORM_HOLE_EXIT.x, WORM_HOLE_EXIT.y}, {ASTEROID_BELT}},
        {{NEW_BALL.x, NEW_BALL.y}, {}},
        {{100, 210}, {}},
    };
    for (const Place& stop : RAMP_EXIT_STOPS) {
        spots.push_back({{stop.x, stop.y}, {RAMP_EXIT}});
    }
    std::vector<std::string> out;
    for (const Spot& spot : spots) {
        const std::string where =
            "(" + std::to_string(spot.at.x) + "," + std::to_string(spot.at.y) + ")";
        if (!artgen::ball_box_free(picture, classes, spot.at.x, spot.at.y)) {
            out.push_back("the ball spot " + where + " is not free floor");
        }
        for (int dy = 0; dy < 14; ++dy) {
            for (int dx = 0; dx < 15; ++dx) {
                const std::uint8_t c = picture.at(spot.at.x + dx, spot.at.y + dy);
                if (c >= 0xC6 && c != COLLISION_FLOOR && !spot.covers.contains(c) &&
                    !classes.playfield_solid(c) && !(c >= 0xD3 && c <= 0xE6)) {
                    out.push_back("the ball spot " + where + " covers colour " + std::to_string(c));
                    dy = 14;
                    break;
                }
            }
        }
    }
    return out;
}

// The absolute gate: its pixels lie in their area, are free while open and are never a mark.
std::vector<std::string> check_gate(const Canvas& picture, const std::vector<PixelXY>& entries) {
    std::vector<std::string> out;
    if (static_cast<int>(entries.size()) != GATE_ENTRIES) {
        out.push_back("the shooter gate has " + std::to_string(entries.size()) + " entries, not " +
                      std::to_string(GATE_ENTRIES));
    }
    for (const PixelXY& p : entries) {
        if (!rect(GATE_AREA).contains(p.x, p.y) || picture.at(p.x, p.y) != GATE_OPEN) {
            out.push_back("gate pixel (" + std::to_string(p.x) + "," + std::to_string(p.y) +
                          ") is outside its area or not open floor");
        }
    }
    return out;
}

struct Options {
    std::string art_dir;
    std::string out;
    std::string docs;
};

int run(const Options& options) {
    const artgen::SharedArt shared = artgen::build_shared_art(options.art_dir);
    const SpaceLayout layout = draw_space_table();
    const Canvas& picture = layout.picture;
    const Palette palette = space_palette();

    artgen::GeneratedTable t;
    t.picture = picture.pixels();
    t.palette.assign(palette.begin(), palette.end());
    t.ball_sprite = shared.ball_sprite;
    t.held_ball_image = shared.held_ball_image;
    t.pause_banner = shared.pause_banner;
    t.led_digits = shared.led_digits;
    t.font8 = shared.font8;
    t.font5 = shared.font5;
    t.plunger_image = plunger_image();

    const artgen::Flipper lower[2] = {left_flipper(), right_flipper()};
    const artgen::Flipper upper = upper_flipper();
    for (int side = 0; side < 2; ++side) {
        for (int frame = 0; frame < 4; ++frame) {
            t.flipper_frames.push_back(
                flipper_frame(layout.clean_plate, lower[side], artgen::FRAME_POSES[frame],
                              side == 0 ? LEFT_FLIPPER_FRAME : RIGHT_FLIPPER_FRAME,
                              FLIPPER_FRAME_WIDTH_BYTES, FLIPPER_FRAME_ROWS));
        }
    }
    for (int frame = 0; frame < 4; ++frame) {
        t.flipper_frames.push_back(flipper_frame(layout.clean_plate, upper,
                                                 artgen::FRAME_POSES[frame], UPPER_FLIPPER_FRAME,
                                                 UPPER_FRAME_WIDTH_BYTES, UPPER_FRAME_ROWS));
    }
    std::vector<std::vector<PixelXY>> outlines;
    for (int position = 0; position <= 9; ++position) {
        const auto left = artgen::flipper_outline(lower[0], position, 2);
        const auto right = artgen::flipper_outline(lower[1], position, 2);
        const auto top = artgen::flipper_outline(upper, position, 2);
        t.left_flipper_outlines.push_back(outline_offsets(left, 200));
        t.right_flipper_outlines.push_back(outline_offsets(right, 200));
        t.extra_flipper_outlines.push_back(outline_offsets(top, 0));
        outlines.push_back(left);
        outlines.push_back(right);
        // Each upper offset also writes the pixel to its right.
        std::vector<PixelXY> doubled = top;
        for (const PixelXY& p : top) {
            doubled.push_back({p.x + 1, p.y});
        }
        outlines.push_back(doubled);
    }

    for (const LampPlace& lamp : layout.lamps) {
        const Rect& r = lamp.rect;
        const int width_bytes = (r.x1 - r.x0 + 1) / 4;
        const int height = r.y1 - r.y0 + 1;
        t.lamp_images.push_back(artgen::planar_image(picture, r.x0, r.y0, width_bytes, height));
        t.lamp_images.push_back(
            artgen::planar_image(light_lamp(picture, lamp), r.x0, r.y0, width_bytes, height));
    }
    // Lamps 46..50 have no images.
    while (t.lamp_images.size() < 2 * 50) {
        t.lamp_images.push_back(artgen::placeholder_lamp_image(artgen::PANEL_BACKGROUND));
    }
    for (const PixelXY& entry : layout.gate_entries) {
        t.shooter_gate_pixels.push_back(
            static_cast<std::uint16_t>((entry.y - 200) * 320 + entry.x));
    }

    artgen::ColourClasses classes;
    classes.solid_min = 0xD0;
    artgen::TableChecks checks;
    auto point = [](int x, int y) { return Rect{x, y, x, y}; };
    checks.marks = {
        {INVADING_FLEET, {point(207, 117)}},
        {RIGHT_FLEET_TARGET, {point(252, 320)}},
        {LEFT_FLEET_TARGET, {point(36, 315)}},
        {LEFT_WARP_HOLE, {point(42, 382)}},
        {RIGHT_WARP_HOLE, {point(248, 382)}},
        {RAMP_ENTRANCE, {{119, 23, 151, 84}, {199, 110, 221, 123}}},
        {RAMP_EXIT,
         {{116, 44, 152, 102},
          {207, 89, 264, 122},
          {85, 117, 119, 124},
          point(297, 37),
          point(19, 116),
          point(255, 321)}},
        {WORM_HOLE, {point(201, 17)}},
        {BANK_TARGET_1, {{167, 98, 176, 98}}},
        {static_cast<std::uint8_t>(BANK_TARGET_1 + 1), {{68, 140, 72, 149}}},
        {static_cast<std::uint8_t>(BANK_TARGET_1 + 2), {{77, 157, 81, 165}}},
        {BANK_TARGET_4, {{307, 184, 307, 195}}},
        {RIGHT_RAMP_TOP, {point(272, 12)}},
        {ROCKET_LOOP_TOP, {point(36, 18), point(39, 22), point(33, 27)}},
        {ASTEROID_BELT, {point(30, 142), point(37, 143)}},
        {SATELLITE_LANE, {point(16, 220), point(25, 220), point(13, 227)}},
        {ROCKET_LAUNCH_LANE, {point(18, 111)}},
        {SPACE_STATION, {{279, 131, 290, 140}}},
    };
    for (const auto& mark : checks.marks) {
        checks.trigger_colours.push_back(mark.colour);
    }
    // The award at the ramp's top and the loop top pay only ramp balls: playfield balls never
    // reach them.
    checks.raised_marks = {RIGHT_RAMP_TOP, ROCKET_LOOP_TOP};
    checks.flipper_outlines = outlines;
    checks.flipper_boxes = {rect(LEFT_FLIPPER_BOX), rect(RIGHT_FLIPPER_BOX),
                            rect(UPPER_FLIPPER_BOX)};
    for (const LampPlace& lamp : layout.lamps) {
        checks.lamp_rects.push_back(lamp.rect);
    }
    auto frame_rect = [](Place origin, int width_bytes, int rows) {
        return Rect{origin.x, origin.y, origin.x + width_bytes * 4 - 1, origin.y + rows - 1};
    };
    checks.forbidden_lamp_rects = {
        frame_rect(LEFT_FLIPPER_FRAME, FLIPPER_FRAME_WIDTH_BYTES, FLIPPER_FRAME_ROWS),
        frame_rect(RIGHT_FLIPPER_FRAME, FLIPPER_FRAME_WIDTH_BYTES, FLIPPER_FRAME_ROWS),
        frame_rect(UPPER_FLIPPER_FRAME, UPPER_FRAME_WIDTH_BYTES, UPPER_FRAME_ROWS),
        {PLUNGER_ORIGIN.x, PLUNGER_ORIGIN.y, PLUNGER_ORIGIN.x + PLUNGER_WIDTH_BYTES * 4 - 1,
         PICTURE_HEIGHT - 1}};
    checks.lane_rest = {NEW_BALL.x, NEW_BALL.y};
    checks.lane_wall_line = LANE_WALL_LINE;
    checks.lane_exit = rect(LANE_EXIT);

    std::vector<std::string> findings = artgen::validate_table(picture, classes, checks);
    for (const std::string& finding : check_spots(picture, classes)) {
        findings.push_back(finding);
    }
    for (const std::string& finding : check_gate(picture, layout.gate_entries)) {
        findings.push_back(finding);
    }
    for (const std::uint8_t absent : {std::uint8_t{0xFA}, std::uint8_t{0xFC}, std::uint8_t{0xFF}}) {
        if (std::find(t.picture.begin(), t.picture.end(), absent) != t.picture.end()) {
            findings.push_back("colour " + std::to_string(absent) + " must not be painted");
        }
    }
    if (!options.docs.empty()) {
        artgen::write_png(options.docs + "/space_screen.png", picture, preview_palette(palette), 2);
        artgen::write_png(options.docs + "/space_collision.png", picture, class_palette(), 2);
    }
    for (const std::string& finding : findings) {
        std::fprintf(stderr, "table_space data: %s\n", finding.c_str());
    }
    if (!findings.empty()) {
        return 1;
    }
    artgen::write_if_changed(
        options.out, artgen::table_data_source(t, "tables/space/table_data.h", "tables::space"));
    return 0;
}

}  // namespace
}  // namespace tables::space::art

int main(int argc, char** argv) {
    tables::space::art::Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--art-dir") {
            options.art_dir = argv[i + 1];
        } else if (key == "--out") {
            options.out = argv[i + 1];
        } else if (key == "--docs") {
            options.docs = argv[i + 1];
        }
    }
    if (options.art_dir.empty() || options.out.empty()) {
        std::fprintf(stderr, "usage: %s --art-dir DIR --out FILE.cpp [--docs DIR]\n", argv[0]);
        return 2;
    }
    try {
        return tables::space::art::run(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "table_space data: %s\n", error.what());
        return 1;
    }
}
