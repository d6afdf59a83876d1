// Generates table_myth's data: renders the layout, encodes every structure the engine reads,
// validates the result (any finding fails the build) and writes the C++ source and the PNG
// previews. Usage: myth_generate --art-dir DIR --out FILE.cpp [--docs DIR] [--findings-png FILE]

#include <iterator>
#include <string>
#include <utility>

#include "tables/myth/art/myth_colours.h"
#include "tables/myth/art/myth_layout.h"
#include "tables/myth/art/myth_rows.h"
#include "tables/myth/config.h"
#include "tools/artgen/emit.h"
#include "tools/artgen/from_config.h"
#include "tools/artgen/generator.h"
#include "tools/artgen/images.h"
#include "tools/artgen/png.h"
#include "tools/artgen/shared_art.h"
#include "tools/artgen/table_art.h"
#include "tools/artgen/table_output.h"
#include "tools/artgen/validate.h"

namespace tables::myth::art {
namespace {

using artgen::Canvas;
using artgen::Palette;
using artgen::Rect;

using artgen::copy_colour;
using artgen::set_colour;

// These colour indices go both to the palette and to add_flipper_art, so the flipper pixels and
// their palette entries agree.
constexpr artgen::FlipperColours FLIPPER_COLOURS{.body_first = FLIPPER_BODY,
                                                 .rubber_first = FLIPPER_RUBBER};
// These colour indices are shared by the palette setup and plunger_image in the same way.
constexpr artgen::PlungerColours PLUNGER_COLOURS{
    .lane_floor = LANE_FLOOR, .rod_first = PLUNGER, .spring_first = SPRING};

// Fills the palette step by step. The copy_colour calls read their source entries from p, so each
// must come after the call that sets its source, for example GOLD, WALL_DARK, HOLE_DARK or
// FLOOR_DARK + 9. An index written twice keeps its last value.
Palette myth_palette() {
    Palette p{};
    // FLOOR_DARK 01h with 15 shades covers 01h..0Fh, the range the colour plan gives the floor.
    artgen::set_shades(p, FLOOR_DARK, FLOOR_SHADES, {6, 14, 40}, {3, 5, 8});
    artgen::set_shades(p, LANE_FLOOR, 4, {30, 50, 96}, {8, 8, 8});
    set_colour(p, INSERT_RIM, 20, 16, 30);
    set_colour(p, LANE_ARROW, 200, 150, 60);
    set_colour(p, ARROW_UNLIT, 120, 70, 30);
    set_colour(p, ARROW_UNLIT + 1, 50, 28, 16);
    set_colour(p, HOLE_DARK, 8, 6, 12);
    set_colour(p, artgen::COLLISION_FLOOR, 16, 30, 70);
    artgen::set_shades(p, GOLD, 8, {90, 64, 10}, {22, 20, 8});
    artgen::set_shades(p, MARBLE, 8, {120, 118, 112}, {18, 18, 18});
    artgen::set_shades(p, PLASTIC, 8, {90, 36, 20}, {20, 12, 6});
    artgen::set_shades(p, SCENE, 8, {20, 22, 44}, {10, 12, 14});
    artgen::set_shades(p, SKY, 16, {8, 10, 30}, {3, 5, 10});
    set_colour(p, MEANDER, 190, 150, 60);
    set_colour(p, MEANDER + 1, 120, 90, 40);
    artgen::set_flipper_colours(p, FLIPPER_COLOURS, {150, 146, 130}, {30, 30, 30}, {30, 60, 170},
                                {60, 110, 230});
    artgen::set_plunger_colours(p, PLUNGER_COLOURS);
    artgen::set_lit_colours(p, LIT);
    artgen::add_shared_colours(p);
    set_colour(p, SLING, 200, 70, 40);
    artgen::set_shades(p, BRIDGE, 3, {60, 120, 150}, {14, 14, 12});
    artgen::set_shades(p, RAIL, 3, {150, 130, 60}, {45, 45, 40});
    // Twenty entries from D3h reach E6h, which covers both the left art D3h..DCh and the right art
    // DDh..E6h.
    for (int i = 0; i < 20; ++i) {
        // In bitmap mode the art stays unseen: it has the colour of the floor round the flippers.
        copy_colour(p, LEFT_FLIPPER_ART + i, FLOOR_DARK + 9);
    }
    artgen::set_shades(p, WALL_DARK, WALL_SHADES, {70, 66, 62}, {22, 21, 20});
    // The marks look like what surrounds them: rollovers in gold, ramp lines in the bridge's
    // colour, holes dark, buried marks in the wall's colour.
    copy_colour(p, RAMP_FUNNEL, GOLD + 5);
    copy_colour(p, RAMP_EXIT, GOLD + 2);
    copy_colour(p, RAMP_MARKER, WALL_DARK + 4);
    copy_colour(p, RAMP_MADE, WALL_DARK + 4);
    copy_colour(p, MINOTAUR_OR_LOCK, HOLE_DARK);
    copy_colour(p, SWORD_HOLE, HOLE_DARK);
    copy_colour(p, OUTLANE, GOLD + 6);
    copy_colour(p, INLANE, GOLD + 6);
    copy_colour(p, SYMBOL_HOLE, HOLE_DARK);
    // This inclusive loop relies on DROP_TARGET_SINGLE..DROP_TARGET_BANK_3 being consecutive
    // ascending indices, and it gives them all one colour.
    for (int c = DROP_TARGET_SINGLE; c <= DROP_TARGET_BANK_3; ++c) {
        set_colour(p, c, 240, 200, 70);
    }
    set_colour(p, KICKBACK, 220, 60, 40);
    copy_colour(p, ONE_WAY_GATE, GOLD + 3);
    return p;
}

// Passed to lamp_images so that each lamp's off and on images are drawn from the lit, plastic,
// arrow and wall shades set in the palette.
constexpr artgen::LampColours LAMP_COLOURS{.lit_first = LIT,
                                           .plastic_first = PLASTIC,
                                           .arrow_fill = ARROW_UNLIT,
                                           .arrow_rim = ARROW_UNLIT + 1,
                                           .wall_first = WALL_DARK,
                                           .wall_shades = WALL_SHADES};

// The collision view's highlights: the funnels orange, the exit lines blue.
std::vector<std::pair<std::uint8_t, artgen::Rgb>> class_highlights() {
    // The slingshot colour is highlighted in red as well.
    return {{RAMP_FUNNEL, {255, 128, 0}}, {RAMP_EXIT, {0, 128, 255}}, {SLING, {230, 40, 40}}};
}

// Converts a names.h box into artgen's Rect, keeping the corner order x0, y0, x1, y1.
Rect rect(const Box& box) {
    return {box.x0, box.y0, box.x1, box.y1};
}

artgen::PixelXY spot(const BallSpot& s) {
    return {s.pos_x, s.pos_y};
}

using Options = artgen::GeneratorOptions;

// The steps run in this order: load the shared art, draw the layout, build the palette and the
// table's images, collect the validation checks, then hand the images and the validation result to
// finish_table. Its int result is returned through run_generator.
int run(const Options& options) {
    const artgen::SharedArt shared = artgen::build_shared_art(options.art_dir);
    const MythLayout layout = draw_myth_table(shared.font5);
    // picture refers into layout, which lives until run ends, so the pointer passed to
    // finish_table stays valid.
    const Canvas& picture = layout.picture;
    const Palette palette = myth_palette();
    const engine::TableConfig& config = table_config();

    artgen::GeneratedTable t = artgen::start_table(picture, palette, shared);
    t.plunger_image = artgen::plunger_image({PLUNGER_ORIGIN.x, PLUNGER_ORIGIN.y},
                                            PLUNGER_WIDTH_BYTES, PLUNGER_ROWS, PLUNGER_COLOURS);

    // Frames 0..3 left, 4..7 right, 8..11 the third flipper; outlines per position 0..9.
    std::vector<artgen::FlipperArt> flippers =
        artgen::lower_flipper_art(t, left_flipper(), {LEFT_FLIPPER_FRAME.x, LEFT_FLIPPER_FRAME.y},
                                  right_flipper(), {RIGHT_FLIPPER_FRAME.x, RIGHT_FLIPPER_FRAME.y},
                                  FLIPPER_FRAME_WIDTH_BYTES, FLIPPER_FRAME_ROWS);
    // The third flipper is appended after the two lower flippers, which gives it frames 8..11. Its
    // outlines are written into t.extra_flipper_outlines through the pointer.
    flippers.push_back({third_flipper(),
                        {THIRD_FLIPPER_FRAME.x, THIRD_FLIPPER_FRAME.y},
                        THIRD_FRAME_WIDTH_BYTES,
                        THIRD_FRAME_ROWS,
                        artgen::OutlineKind::Third,
                        &t.extra_flipper_outlines});
    artgen::TableChecks checks;
    // clean_plate is the picture taken before the palette flippers were painted onto it, so the
    // flipper art is built over the bare playfield.
    checks.flipper_outlines = artgen::add_flipper_art(t, layout.clean_plate, flippers,
                                                      FLIPPER_COLOURS, config.simulation);

    // Each lamp number from 1 to LAMP_COUNT pushes two images, off then on, so lamp n sits at
    // indices 2(n-1) and 2(n-1)+1. A number with no row gets two placeholders to keep that
    // spacing. A number listed in two rows pushes two pairs and shifts every later lamp.
    for (int number = 1; number <= LAMP_COUNT; ++number) {
        bool placed = false;
        for (const LampRow& lamp : LAMP_ROWS) {
            if (lamp.number == number) {
                auto [off, on] = artgen::lamp_images(picture, lamp.rect, lamp.look, LAMP_COLOURS);
                t.lamp_images.push_back(std::move(off));
                t.lamp_images.push_back(std::move(on));
                checks.lamps.push_back({number, lamp.rect, lamp.rect});
                placed = true;
            }
        }
        if (!placed) {
            t.lamp_images.push_back(artgen::placeholder_lamp_image(artgen::PANEL_BACKGROUND));
            t.lamp_images.push_back(artgen::placeholder_lamp_image(artgen::PANEL_BACKGROUND));
        }
    }

    for (const MarkBox& mark : MARKS) {
        // Only this one colour is skipped; every other mark box is registered as a trigger area.
        if (mark.colour == SLINGSHOT) {
            continue;  // a bumper colour, not a trigger: the data test places it
        }
        artgen::add_mark_area(checks, mark.colour,
                              {mark.x_min, mark.y_min, mark.x_max, mark.y_max});
    }
    // The engine's colour classes come from the simulation settings plus FORBIDDEN_COLOURS, and
    // the validator uses them.
    checks.classes = artgen::colour_classes(
        config.simulation, {std::begin(FORBIDDEN_COLOURS), std::end(FORBIDDEN_COLOURS)});
    // Every colour AAh..FFh reaches the table's dispatcher (the ones without a rule run only its
    // common exit), so the colours its rules act on are the placed marks.
    for (const artgen::MarkPlacement& placement : checks.marks) {
        // One entry is added per placement, so a colour placed more than once appears more than
        // once.
        checks.rule_colours.push_back(placement.colour);
    }
    checks.raised_marks = {RAMP_MARKER, RAMP_MADE};
    // Each ramp's check holds its tracks and every pixel of its marks, so the validator can test
    // the marks against the tracks.
    for (const RampRow& ramp : RAMP_ROWS) {
        artgen::RampCheck check{ramp.name, {}, {}};
        for (const artgen::TrackRow& track : ramp.tracks) {
            check.tracks.push_back(artgen::ramp_track(track));
        }
        // Every painted pixel of the ramp's marks.
        for (const MarkBox* mark : ramp.marks) {
            for (int y = mark->y_min; y <= mark->y_max; ++y) {
                for (int x = mark->x_min; x <= mark->x_max; ++x) {
                    // Only pixels that actually hold the mark's colour are taken, because a mark
                    // line paints only the free pixels inside its box.
                    if (picture.at(x, y) == mark->colour) {
                        check.on_ramp.push_back({x, y});
                    }
                }
            }
        }
        checks.ramps.push_back(std::move(check));
    }
    checks.flipper_boxes = {rect(LEFT_FLIPPER_BOX), rect(RIGHT_FLIPPER_BOX),
                            rect(THIRD_FLIPPER_BOX)};
    // The frames as drawn (each at the first origin its place allows), and the plunger strip.
    auto frame_rect = [](Place origin, int width_bytes, int rows) {
        // Each width byte is four pixels and the ends are inclusive. For example, origin (10, 20)
        // with 6 bytes and 30 rows gives Rect{10, 20, 33, 49}.
        return Rect{origin.x, origin.y, origin.x + width_bytes * 4 - 1, origin.y + rows - 1};
    };
    // Lamp images must not overlap the three flipper frames or the plunger strip.
    checks.forbidden_lamp_rects = {
        frame_rect(LEFT_FLIPPER_FRAME, FLIPPER_FRAME_WIDTH_BYTES, FLIPPER_FRAME_ROWS),
        frame_rect(RIGHT_FLIPPER_FRAME, FLIPPER_FRAME_WIDTH_BYTES, FLIPPER_FRAME_ROWS),
        frame_rect(THIRD_FLIPPER_FRAME, THIRD_FRAME_WIDTH_BYTES, THIRD_FRAME_ROWS),
        artgen::plunger_strip(config.video, config.runtime)};
    // Every place the rules put a ball: free floor, on no mark.
    checks.ball_spots = {
        {artgen::DEBUG_BALL_SPOT, {}, {}},     {spot(MINOTAUR_HOLE_EXIT), {}, {}},
        {spot(SYMBOL_HOLE_EXIT), {}, {}},      {spot(SHOOTER_LANE_LAUNCH), {}, {}},
        {{LEFT_KICKBACK_COLUMN, 358}, {}, {}}, {{RIGHT_KICKBACK_COLUMN, 356}, {}, {}}};
    // The lane's resting spot is taken from the runtime settings' new-ball position, so changing
    // that setting changes this check too.
    checks.lane_rest = artgen::new_ball_spot(config.runtime);
    checks.lane_wall_line = LANE_WALL_LINE;
    checks.lane_exit = rect(LANE_EXIT);

    // The screen palette shows the real colours. The class palette recolours the picture by colour
    // class, with the rule colours and highlights standing out, for the collision preview.
    return artgen::finish_table(options,
                                {.name = "myth",
                                 .picture = &picture,
                                 .screen_palette = palette,
                                 .class_palette = artgen::class_palette(
                                     checks.classes, checks.rule_colours, class_highlights())},
                                artgen::validate_table(picture, checks), t);
}

}  // namespace
}  // namespace tables::myth::art

// Hands the command line, the table name and run to the shared generator driver, which parses the
// options and calls run.
int main(int argc, char** argv) {
    return artgen::run_generator(argc, argv, "table_myth", tables::myth::art::run);
}
