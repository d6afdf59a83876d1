// Generates table_space's data: renders the layout, encodes every structure the engine reads,
// validates the result (any finding fails the build) and writes the C++ source and the PNG
// previews. Usage: space_generate --art-dir DIR --out FILE.cpp [--docs DIR]

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tables/space/art/space_layout.h"
#include "tables/space/art/space_marks.h"
#include "tables/space/config.h"
#include "tools/artgen/emit.h"
#include "tools/artgen/from_config.h"
#include "tools/artgen/generator.h"
#include "tools/artgen/images.h"
#include "tools/artgen/png.h"
#include "tools/artgen/shared_art.h"
#include "tools/artgen/table_art.h"
#include "tools/artgen/table_output.h"
#include "tools/artgen/validate.h"

namespace tables::space::art {
namespace {

using artgen::Bytes;
using artgen::Canvas;
using artgen::Palette;
using artgen::PixelXY;
using artgen::Rect;

using artgen::copy_colour;
using artgen::set_colour;

// Eight insert hues: red, orange, yellow, green, cyan, blue, violet, magenta.
constexpr int HUES[8][3] = {{255, 60, 50},  {255, 150, 40}, {255, 230, 60}, {80, 240, 90},
                            {70, 230, 240}, {80, 130, 255}, {180, 90, 255}, {255, 80, 210}};

// The first palette indices of the flipper body and rubber shades. The same constant goes to
// set_flipper_colours and to add_flipper_art, so the flipper art and the palette use the same
// entries.
constexpr artgen::FlipperColours FLIPPER_COLOURS{.body_first = FLIPPER_BODY,
                                                 .rubber_first = FLIPPER_RUBBER};
// Passed both to set_plunger_colours and to plunger_image, so the plunger's pixels and its palette
// entries come from one place.
constexpr artgen::PlungerColours PLUNGER_COLOURS{
    .lane_floor = LANE_FLOOR, .rod_first = PLUNGER, .spring_first = SPRING};

// Later writes replace earlier ones wherever indices meet. copy_colour reads its source entry from
// p, so each FLOOR_DARK, LANE_FLOOR, WALL_DARK and INSERT_RIM shade is set before any entry copied
// from it.
Palette space_palette() {
    Palette p{};
    artgen::set_shades(p, FLOOR_DARK, FLOOR_SHADES, {3, 4, 12}, {3, 3, 7});
    artgen::set_shades(p, LANE_FLOOR, 4, {22, 28, 58}, {7, 8, 10});
    set_colour(p, INSERT_RIM, 10, 10, 20);
    set_colour(p, STAR, 110, 110, 140);
    set_colour(p, STAR + 1, 170, 170, 200);
    set_colour(p, STAR + 2, 250, 250, 255);
    set_colour(p, LANE_ARROW, 50, 150, 210);
    for (int i = 0; i < 8; ++i) {
        // An unlit insert is its hue at three tenths, rounded down by integer division. Red (255,
        // 60, 50) gives (76, 18, 15).
        set_colour(p, INSERT_UNLIT + i, HUES[i][0] * 3 / 10, HUES[i][1] * 3 / 10,
                   HUES[i][2] * 3 / 10);
        set_colour(p, LIT_HUES + i, HUES[i][0], HUES[i][1], HUES[i][2]);
        // These ramps stay within 255 up to i = 7. For example LIT + 7 is (251, 254, 249), PLANET
        // + 7 is (222, 139, 75) and METAL + 7 is (232, 238, 245).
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
    artgen::set_flipper_colours(p, FLIPPER_COLOURS, {130, 130, 140}, {40, 40, 38}, {30, 110, 200},
                                {70, 170, 250});
    artgen::set_plunger_colours(p, PLUNGER_COLOURS);
    // The running light starts as a dim ramp; the rules rewrite it every other frame.
    for (int i = 0; i < RUNNING_LIGHT_COLOURS; ++i) {
        // The level is i + 1 below index 8 and 16 − i from there on, so indices 7 and 8 both get
        // level 8, the peak, which is (128, 160, 208).
        const int level = i < 8 ? i + 1 : 16 - i;
        set_colour(p, RUNNING_LIGHT_FIRST + i, level * 16, level * 20, level * 26);
    }
    artgen::set_shades(p, BRIDGE, 3, {40, 70, 110}, {10, 14, 14});
    artgen::set_shades(p, RAIL, 3, {120, 130, 150}, {55, 55, 50});
    set_colour(p, SATELLITE_1, 230, 180, 40);
    set_colour(p, SATELLITE_1 + 1, 230, 180, 40);
    set_colour(p, SATELLITE_3, 230, 180, 40);
    // These twenty entries are copied from FLOOR_DARK + 5 and not set by value. If the floor
    // shades change, the hidden flipper art follows them.
    for (int i = 0; i < 20; ++i) {
        // In bitmap mode the art stays unseen: it has the colour of the floor round it.
        copy_colour(p, LEFT_FLIPPER_ART + i, FLOOR_DARK + 5);
    }
    artgen::set_shades(p, WALL_DARK, WALL_SHADES, {30, 36, 58}, {21, 21, 22});
    // Marks look like what they stand on.
    for (const std::uint8_t on_floor : {INVADING_FLEET, LEFT_WARP_HOLE, RIGHT_WARP_HOLE,
                                        RIGHT_FLEET_TARGET, LEFT_FLEET_TARGET, ASTEROID_BELT}) {
        copy_colour(p, on_floor, FLOOR_DARK + 6);
    }
    // The ramp and lane marks take lane floor shades, and the marks on the ramp tops take a wall
    // shade, so each looks like the surface it lies on.
    copy_colour(p, RAMP_ENTRANCE, LANE_FLOOR + 3);
    copy_colour(p, RAMP_EXIT, LANE_FLOOR + 1);
    copy_colour(p, SATELLITE_LANE, LANE_FLOOR + 2);
    copy_colour(p, ROCKET_LAUNCH_LANE, LANE_FLOOR + 2);
    set_colour(p, WORM_HOLE, 200, 120, 255);
    artgen::set_shades(p, BANK_TARGET_1, 4, {250, 210, 70}, {0, 0, 0});
    copy_colour(p, RIGHT_RAMP_TOP, WALL_DARK + 2);
    copy_colour(p, ROCKET_LOOP_TOP, WALL_DARK + 2);
    copy_colour(p, SPACE_STATION, INSERT_RIM);
    set_colour(p, 0xFF, 255, 255, 255);
    return p;
}

// The preview shows the animated colours at a bright moment.
Palette preview_palette(const Palette& table) {
    // The level here is 20 + 5 × step. Index 0 gives (60, 80, 100). Index 8 gives level 60, which
    // is (180, 240, 300); std::min caps the blue at 255, and it does the same for every level
    // above 51.
    Palette p = table;
    for (int i = 0; i < RUNNING_LIGHT_COLOURS; ++i) {
        const int level = 20 + (i < 8 ? i : 16 - i) * 5;
        set_colour(p, RUNNING_LIGHT_FIRST + i, level * 3, level * 4, std::min(255, level * 5));
    }
    // The table's pulse A entry is (4, 0, 0), almost black, so the preview shows it at full red.
    set_colour(p, PULSE_A_COLOUR, 200, 30, 20);
    return p;
}

// The collision view's highlights: the ramp entrance orange, the ramp exit blue and the fleet
// marks yellow.
std::vector<std::pair<std::uint8_t, artgen::Rgb>> class_highlights() {
    std::vector<std::pair<std::uint8_t, artgen::Rgb>> highlights;
    // Every colour code from INVADING_FLEET to RIGHT_WARP_HOLE inclusive is made yellow, so any
    // code numbered inside that range is highlighted with them.
    for (int c = INVADING_FLEET; c <= RIGHT_WARP_HOLE; ++c) {
        highlights.push_back({static_cast<std::uint8_t>(c), {255, 255, 0}});
    }
    highlights.push_back({RAMP_ENTRANCE, {255, 128, 0}});
    highlights.push_back({RAMP_EXIT, {0, 128, 255}});
    // COLLISION_FLOOR is the colour the layout paints over the upper flipper's sweep, so that
    // sweep shows in the collision view.
    highlights.push_back({COLLISION_FLOOR, {40, 120, 60}});
    return highlights;
}

// The ON image of a lamp: its OFF crop with the insert, bumper or slingshot lit.
Canvas light_lamp(const Canvas& picture, const LampPlace& lamp) {
    // Every test below reads the unchanged picture and writes only into the copy, so a pixel
    // already recoloured is never tested a second time.
    Canvas lit = picture;
    const Rect& r = lamp.rect;
    for (int y = r.y0; y <= r.y1; ++y) {
        for (int x = r.x0; x <= r.x1; ++x) {
            const std::uint8_t c = picture.at(x, y);
            // The first test that matches decides the pixel. Unlit insert hues always light,
            // whatever the lamp's look. The rim takes the lamp's hue only for an insert. Satellite
            // colours become LIT + 4, 5 or 6 by (x + y) mod 3. Metal lights only for a bumper, and
            // wall shades only for a slingshot.
            if (c >= INSERT_UNLIT && c < INSERT_UNLIT + 8) {
                lit.set(x, y, static_cast<std::uint8_t>(LIT_HUES + (c - INSERT_UNLIT)));
            } else if (c == INSERT_RIM && lamp.look == LampPlace::Look::Insert) {
                lit.set(x, y, static_cast<std::uint8_t>(LIT_HUES + lamp.hue));
            } else if (c >= SATELLITE_1 && c <= SATELLITE_3) {
                lit.set(x, y, static_cast<std::uint8_t>(LIT + 4 + (x + y) % 3));
            } else if (c >= METAL && c < METAL + 8 && lamp.look == LampPlace::Look::Bumper) {
                lit.set(x, y, static_cast<std::uint8_t>(LIT + (c - METAL)));
            } else if (c >= WALL_DARK && c < WALL_DARK + WALL_SHADES &&
                       lamp.look == LampPlace::Look::Slingshot) {
                // A wall shade is scaled by seven eighths. Shade 4 becomes LIT + 3.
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

Rect rect(const Box& box) {
    return {box.x0, box.y0, box.x1, box.y1};
}

using Options = artgen::GeneratorOptions;

// Every pixel an upper-flipper outline writes: each offset and the pixel to its right.
std::vector<PixelXY> upper_pixels(const artgen::Offsets& offsets) {
    // An offset counts y × 320 + x, so offset 3205 gives the pixels (5, 10) and (6, 10).
    std::vector<PixelXY> pixels;
    for (const std::uint16_t offset : offsets) {
        pixels.push_back({offset % 320, offset / 320});
        pixels.push_back({offset % 320 + 1, offset / 320});
    }
    return pixels;
}

int run(const Options& options) {
    // Builds the shared art, the layout and the palette, then fills the generated table with
    // plunger, flipper, lamp and gate data. It gathers the validation checks from the layout and
    // the config and passes everything to finish_table, whose result is the return value.
    const artgen::SharedArt shared = artgen::build_shared_art(options.art_dir);
    const SpaceLayout layout = draw_space_table();
    const Canvas& picture = layout.picture;
    const Palette palette = space_palette();
    const engine::TableConfig& config = table_config();

    artgen::GeneratedTable t = artgen::start_table(picture, palette, shared);
    t.plunger_image = artgen::plunger_image({PLUNGER_ORIGIN.x, PLUNGER_ORIGIN.y},
                                            PLUNGER_WIDTH_BYTES, PLUNGER_ROWS, PLUNGER_COLOURS);

    // Frames 0..3 the left flipper, 4..7 the right one, 8..11 the upper one.
    std::vector<artgen::FlipperArt> flippers =
        artgen::lower_flipper_art(t, left_flipper(), {LEFT_FLIPPER_FRAME.x, LEFT_FLIPPER_FRAME.y},
                                  right_flipper(), {RIGHT_FLIPPER_FRAME.x, RIGHT_FLIPPER_FRAME.y},
                                  FLIPPER_FRAME_WIDTH_BYTES, FLIPPER_FRAME_ROWS);
    // The upper flipper is appended after the lower ones, and its outlines are collected in
    // t.extra_flipper_outlines. The loop below reads them from there.
    flippers.push_back({upper_flipper(),
                        {UPPER_FLIPPER_FRAME.x, UPPER_FLIPPER_FRAME.y},
                        UPPER_FRAME_WIDTH_BYTES,
                        UPPER_FRAME_ROWS,
                        artgen::OutlineKind::Upper,
                        &t.extra_flipper_outlines});
    std::vector<std::vector<PixelXY>> outline_pixels = artgen::add_flipper_art(
        t, layout.clean_plate, flippers, FLIPPER_COLOURS, config.simulation);
    // The upper flipper's outlines write the pixel right of each offset as well.
    for (std::size_t position = 0; position < t.extra_flipper_outlines.size(); ++position) {
        // Entries from index 20 on are treated as the upper flipper's, one for each extra outline.
        // They are rebuilt so the checks see the right-hand pixel as well, matching what
        // paint_upper_sweep paints. outline_pixels needs at least 20 + size entries for these
        // writes.
        outline_pixels[20 + position] = upper_pixels(t.extra_flipper_outlines[position]);
    }

    // The off image is pushed before the on image, so the lamp at layout index k has its images at
    // 2k and 2k + 1.
    for (const LampPlace& lamp : layout.lamps) {
        auto [off, on] = artgen::lamp_images(picture, light_lamp(picture, lamp), lamp.rect);
        t.lamp_images.push_back(std::move(off));
        t.lamp_images.push_back(std::move(on));
    }
    // Lamps 46..50 have no images.
    while (t.lamp_images.size() < 2 * config.video.image_lamp_count) {
        t.lamp_images.push_back(artgen::placeholder_lamp_image(artgen::PANEL_BACKGROUND));
    }
    const artgen::GateList gate{layout.gate_entries, GATE_ENTRIES, rect(GATE_AREA)};
    t.shooter_gate_pixels = artgen::gate_offsets(gate, config.simulation.shooter_gate.base_offset);

    artgen::TableChecks checks;
    // The checked mark areas come from MARK_ROWS, the same table that paint_marks draws from, so
    // the painted marks and the checks can't drift apart.
    for (const MarkRow& row : MARK_ROWS) {
        artgen::add_mark_area(checks, row.colour, rect(row.place));
    }
    checks.classes = artgen::colour_classes(
        config.simulation, {std::begin(FORBIDDEN_COLOURS), std::end(FORBIDDEN_COLOURS)});
    checks.rule_colours = artgen::rule_colours(config.hooks);
    checks.raised_marks.assign(std::begin(RAISED_ONLY_MARKS), std::end(RAISED_ONLY_MARKS));
    checks.flipper_outlines = outline_pixels;
    checks.flipper_boxes = {rect(LEFT_FLIPPER_BOX), rect(RIGHT_FLIPPER_BOX),
                            rect(UPPER_FLIPPER_BOX)};
    checks.gates = {artgen::shooter_gate_check(config.simulation, gate)};
    // Lamps are numbered from 1 here. Layout index 0 is lamp 1, and its rect is given for both
    // rect fields.
    for (std::size_t i = 0; i < layout.lamps.size(); ++i) {
        const Rect& r = layout.lamps[i].rect;
        checks.lamps.push_back({static_cast<int>(i) + 1, r, r});
    }
    // The areas the three flipper frames and the plunger strip are drawn into. Lamp rects inside
    // them are reported as findings.
    checks.forbidden_lamp_rects = {
        artgen::flipper_frame_area(config.video.left_flipper_frames, FLIPPER_FRAME_WIDTH_BYTES,
                                   FLIPPER_FRAME_ROWS),
        artgen::flipper_frame_area(config.video.right_flipper_frames, FLIPPER_FRAME_WIDTH_BYTES,
                                   FLIPPER_FRAME_ROWS),
        artgen::flipper_frame_area(config.video.upper_flipper_frames, UPPER_FRAME_WIDTH_BYTES,
                                   UPPER_FRAME_ROWS),
        artgen::plunger_strip(config.video, config.runtime)};
    // One reason is shared by the three ramp-exit stops below.
    const std::string stop = "a ball leaving the ramp here is stopped on its own exit mark";
    // Each spot carries a position, the mark colours it may stand on and the reason. The first six
    // have neither.
    checks.ball_spots = {
        {artgen::DEBUG_BALL_SPOT, {}, {}},
        {{TOP_KICK.x, TOP_KICK.y}, {}, {}},
        {{SECOND_BALL.x, SECOND_BALL.y}, {}, {}},
        {{LOOP_RETURN.x, LOOP_RETURN.y}, {}, {}},
        {{ASTEROID_COLLECT_KICK.x, ASTEROID_COLLECT_KICK.y}, {}, {}},
        {{ASTEROID_KICK.x, ASTEROID_KICK.y}, {}, {}},
        {{WORM_HOLE_EXIT.x, WORM_HOLE_EXIT.y},
         {ASTEROID_BELT},
         "the worm hole drops its ball on the asteroid belt; its cooldown of 20 frames keeps the "
         "belt from firing while the ball rolls off"},
        {{RAMP_EXIT_STOPS[0].x, RAMP_EXIT_STOPS[0].y}, {RAMP_EXIT}, stop},
        {{RAMP_EXIT_STOPS[1].x, RAMP_EXIT_STOPS[1].y}, {RAMP_EXIT}, stop},
        {{RAMP_EXIT_STOPS[2].x, RAMP_EXIT_STOPS[2].y}, {RAMP_EXIT}, stop},
    };
    // The resting place in the shooter lane is derived from the runtime config's new-ball
    // settings, so moving the new ball moves this check with it.
    checks.lane_rest = artgen::new_ball_spot(config.runtime);
    checks.lane_wall_line = LANE_WALL_LINE;
    checks.lane_exit = rect(LANE_EXIT);

    // The preview images use the brightened palette, not the table palette. The collision view
    // colours the classes, the rule colours and the highlights. The validation findings go in with
    // the generated table, and the returned value is the program's exit code.
    return artgen::finish_table(options,
                                {.name = "space",
                                 .picture = &picture,
                                 .screen_palette = preview_palette(palette),
                                 .class_palette = artgen::class_palette(
                                     checks.classes, checks.rule_colours, class_highlights())},
                                artgen::validate_table(picture, checks), t);
}

}  // namespace
}  // namespace tables::space::art

int main(int argc, char** argv) {
    // run_generator handles the command line and calls run with the options it reads, labelled as
    // table_space.
    return artgen::run_generator(argc, argv, "table_space", tables::space::art::run);
}
