// Generates table_haunt's data: renders the layout, encodes every structure the engine reads,
// validates the result (any finding fails the build) and writes the C++ source and the PNG
// previews. Usage: haunt_generate --art-dir DIR --out FILE.cpp [--docs DIR]

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "tables/haunt/art/haunt_colours.h"
#include "tables/haunt/art/haunt_layout.h"
#include "tables/haunt/art/haunt_marks.h"
#include "tables/haunt/art/haunt_rows.h"
#include "tables/haunt/config.h"
#include "tools/artgen/emit.h"
#include "tools/artgen/from_config.h"
#include "tools/artgen/generator.h"
#include "tools/artgen/images.h"
#include "tools/artgen/png.h"
#include "tools/artgen/shared_art.h"
#include "tools/artgen/table_art.h"
#include "tools/artgen/table_output.h"
#include "tools/artgen/validate.h"

namespace tables::haunt::art {
namespace {

using artgen::Bytes;
using artgen::Canvas;
using artgen::Palette;
using artgen::Rect;

using artgen::copy_colour;
using artgen::set_colour;

// The backdrop's pulsing blues as the pulse writes them at glow level `level` (6-bit values
// scaled to 8 bits).
void set_backdrop(Palette& p, int level) {
    // Writes sixteen entries counting down from BACKDROP_DARKEST, so the highest index is the
    // darkest and BACKDROP_DARKEST - 15 the lightest.
    for (int k = 0; k < 16; ++k) {
        // With level 5, k = 0 gives blue 5 and k = 15 gives 50; blue * 4 stays at most 252 only
        // while level is at most 18.
        const int blue = level + 3 * k;
        // Red and green are blue / 4 rounded down to a multiple of 4: at blue 50 the entry is (48,
        // 48, 200), at blue 5 it is (4, 4, 20).
        set_colour(p, BACKDROP_DARKEST - k, blue / 4 * 4, blue / 4 * 4, blue * 4);
    }
}

// Shared by the palette and the flipper art, so the painted pixels and the palette entries use the
// same indices.
constexpr artgen::FlipperColours FLIPPER_COLOURS{.body_first = FLIPPER_BODY,
                                                 .rubber_first = FLIPPER_RUBBER};
// Shared by the palette and the plunger image for the same reason.
constexpr artgen::PlungerColours PLUNGER_COLOURS{
    .lane_floor = LANE_FLOOR, .rod_first = PLUNGER, .spring_first = SPRING};

// Entries are written in call order and a later write to the same index wins; the copy_colour
// calls take sources that are set earlier in this function.
Palette haunt_palette() {
    Palette p{};
    artgen::set_shades(p, FLOOR_DARK, FLOOR_SHADES, {12, 6, 24}, {3, 2, 4});
    artgen::set_shades(p, LANE_FLOOR, 4, {40, 26, 64}, {6, 4, 6});
    set_colour(p, INSERT_RIM, 34, 20, 30);
    set_colour(p, LANE_ARROW, 120, 36, 44);
    set_colour(p, SILHOUETTE, 6, 2, 10);
    set_colour(p, SILHOUETTE + 1, 16, 8, 20);
    set_colour(p, ARROW_UNLIT, 90, 30, 26);
    set_colour(p, ARROW_UNLIT + 1, 40, 14, 16);
    // i runs 0..14, covering 1Bh..29h; each entry copies LANE_FLOOR + i % 4, so 1Bh takes 10h, 1Fh
    // takes 10h again and 29h takes 12h.
    for (int i = 0; i <= 0x29 - GATE_FLOOR; ++i) {
        copy_colour(p, GATE_FLOOR + i, LANE_FLOOR + i % 4);
    }
    set_colour(p, COLLISION_FLOOR, 16, 8, 28);
    artgen::set_shades(p, SLIME, 8, {20, 60, 20}, {14, 24, 8});
    artgen::set_shades(p, PLASTIC, 8, {90, 30, 10}, {22, 16, 6});
    artgen::set_shades(p, BLOOD, 4, {80, 10, 14}, {40, 6, 6});
    artgen::set_shades(p, BONE, 4, {150, 140, 120}, {30, 30, 30});
    artgen::set_flipper_colours(p, FLIPPER_COLOURS, {120, 110, 100}, {40, 40, 40}, {150, 20, 30},
                                {220, 50, 60});
    artgen::set_plunger_colours(p, PLUNGER_COLOURS);
    artgen::set_lit_colours(p, LIT);
    artgen::add_shared_colours(p);
    // Glow level 5 is the backdrop the previews show.
    set_backdrop(p, 5);
    artgen::set_shades(p, COLOUR_LAMP_BASE, 32, {12, 12, 12}, {0, 0, 0});
    artgen::set_shades(p, BRIDGE, 3, {40, 92, 84}, {12, 16, 14});
    artgen::set_shades(p, RAIL, 3, {110, 120, 130}, {60, 58, 55});
    // Four top lanes take the lane floor's second shade, and four bumpers share one red.
    for (int i = 0; i < 4; ++i) {
        copy_colour(p, TOP_LANE_1 + i, LANE_FLOOR + 1);
        set_colour(p, BUMPER_1 + i, 190, 40, 46);
    }
    // Twenty entries from D3h reach E6h, covering both flipper art bands (D3h..DCh and DDh..E6h)
    // and stopping just below the walls at E7h.
    for (int i = 0; i < 20; ++i) {
        // In bitmap mode the art stays unseen: it has the colour of the floor around it.
        copy_colour(p, LEFT_FLIPPER_ART + i, BACKDROP_DARKEST);
    }
    // Nine wall shades fill E7h..EFh, matching WALL_SHADES in LAMP_COLOURS.
    artgen::set_shades(p, WALL_DARK, WALL_SHADES, {28, 18, 40}, {20, 19, 21});
    // Trigger and ramp colours borrow the shade of the surface they lie on: bridge, lane floor,
    // wall or floor.
    copy_colour(p, RAMP_ENTRANCE, BRIDGE + 1);
    copy_colour(p, RAMP_EXIT, LANE_FLOOR + 1);
    copy_colour(p, LEFT_GHOST_LANE, LANE_FLOOR + 1);
    copy_colour(p, RIGHT_GHOST_LANE, LANE_FLOOR + 1);
    for (const std::uint8_t buried : {AXE_RAMP, BUMPER_RAMP, WISP_RAMP}) {
        copy_colour(p, buried, WALL_DARK + 2);
    }
    copy_colour(p, LEFT_AWARD, LANE_FLOOR + 1);
    copy_colour(p, POISON_OR_VEXOR, LANE_FLOOR + 1);
    copy_colour(p, LOWER_TRIGGER, FLOOR_DARK + 10);
    // Five target shades fill FAh..FEh, leaving FFh to the white set next.
    artgen::set_shades(p, TARGET_1, 5, {250, 196, 60}, {0, 0, 0});
    set_colour(p, 0xFF, 255, 255, 255);
    return p;
}

// Lamp images are drawn with the palette's own lit, plastic, arrow and wall bands.
constexpr artgen::LampColours LAMP_COLOURS{.lit_first = LIT,
                                           .plastic_first = PLASTIC,
                                           .arrow_fill = ARROW_UNLIT,
                                           .arrow_rim = ARROW_UNLIT + 1,
                                           .wall_first = WALL_DARK,
                                           .wall_shades = WALL_SHADES};

// Slingshot, and any value outside the listed enumerators, falls through to Wall.
artgen::LampLook look_of(LampLook look) {
    switch (look) {
        case LampLook::Bumper:
            return artgen::LampLook::Plastic;
        case LampLook::Arrow:
            return artgen::LampLook::Arrow;
        case LampLook::Target:
            return artgen::LampLook::Glow;
        case LampLook::Slingshot:
            break;
    }
    return artgen::LampLook::Wall;
}

// The collision view's highlights: the top lanes yellow, the ramp entrance orange and the ramp
// exit blue.
std::vector<std::pair<std::uint8_t, artgen::Rgb>> class_highlights() {
    // Feeds the class preview palette in run, so these classes stand out there.
    std::vector<std::pair<std::uint8_t, artgen::Rgb>> highlights;
    for (int i = 0; i < 4; ++i) {
        highlights.push_back({static_cast<std::uint8_t>(TOP_LANE_1 + i), {255, 255, 0}});
    }
    highlights.push_back({RAMP_ENTRANCE, {255, 128, 0}});
    highlights.push_back({RAMP_EXIT, {0, 128, 255}});
    return highlights;
}

using Options = artgen::GeneratorOptions;

// Both overloads keep the corners in the same x0, y0, x1, y1 order.
Rect rect(const Box& box) {
    return {box.x0, box.y0, box.x1, box.y1};
}
Rect rect(const MarkArea& area) {
    return {area.x0, area.y0, area.x1, area.y1};
}

// The corners of a mark row's painted band: its line's two ends on its first and last lines.
std::vector<artgen::PixelXY> mark_ends(const MarkRow& row) {
    const int last = row.lines - 1;
    std::vector<artgen::PixelXY> ends;
    for (const artgen::PixelXY end : {artgen::PixelXY{row.from_x, row.from_y},
                                      {row.to_x, row.to_y},
                                      {row.from_x, row.from_y + last},
                                      {row.to_x, row.to_y + last}}) {
        if (std::find(ends.begin(), ends.end(), end) == ends.end()) {
            ends.push_back(end);
        }
    }
    return ends;
}

int run(const Options& options) {
    // picture is a reference into layout, which must stay alive while t and the checks are built.
    const artgen::SharedArt shared = artgen::build_shared_art(options.art_dir);
    const HauntLayout layout = draw_haunt_table(shared.font5);
    const Canvas& picture = layout.picture;
    const Palette palette = haunt_palette();

    artgen::GeneratedTable t = artgen::start_table(picture, palette, shared);
    t.plunger_image = artgen::plunger_image({PLUNGER_ORIGIN.x, PLUNGER_ORIGIN.y},
                                            PLUNGER_WIDTH_BYTES, PLUNGER_ROWS, PLUNGER_COLOURS);

    // The table's own configuration, so the gate offsets, colour classes, rule colours and preview
    // palette follow what the game runs with.
    const engine::TableConfig& config = table_config();
    const std::vector<artgen::FlipperArt> flippers =
        artgen::lower_flipper_art(t, left_flipper(), {LEFT_FLIPPER_FRAME.x, LEFT_FLIPPER_FRAME.y},
                                  right_flipper(), {RIGHT_FLIPPER_FRAME.x, RIGHT_FLIPPER_FRAME.y},
                                  FLIPPER_FRAME_WIDTH_BYTES, FLIPPER_FRAME_ROWS);
    // The outlines are kept for the flipper checks below.
    const auto outlines = artgen::add_flipper_art(t, layout.clean_plate, flippers, FLIPPER_COLOURS,
                                                  config.simulation);

    // Each lamp row pushes its off image and then its on image, so row k's pair sits at 2k and 2k
    // + 1 in LAMP_ROWS order.
    for (const LampRow& lamp : LAMP_ROWS) {
        auto [off, on] =
            artgen::lamp_images(picture, rect(lamp.rect), look_of(lamp.look), LAMP_COLOURS);
        t.lamp_images.push_back(std::move(off));
        t.lamp_images.push_back(std::move(on));
    }
    // Pads with blank panel images up to two per image lamp; with 10 rows and 12 image lamps, 20
    // images get 4 placeholders. Extra rows are never removed.
    while (t.lamp_images.size() < 2 * IMAGE_LAMP_COUNT) {
        t.lamp_images.push_back(artgen::placeholder_lamp_image(artgen::PANEL_BACKGROUND));
    }
    // The one gate list feeds both the pixel offsets and the gate check, so the generated data and
    // the validation agree.
    const artgen::GateList gate{layout.gate_entries, GATE_ENTRIES, rect(GATE_AREA)};
    t.shooter_gate_pixels = artgen::gate_offsets(gate, config.simulation.shooter_gate.base_offset);

    artgen::TableChecks checks;
    // Every mark row registers its colour and placement for the validation.
    for (const MarkRow& row : MARK_ROWS) {
        artgen::add_mark_area(checks, row.colour,
                              {row.place.x0, row.place.y0, row.place.x1, row.place.y1});
    }
    checks.classes = artgen::colour_classes(
        config.simulation, {std::begin(FORBIDDEN_COLOURS), std::end(FORBIDDEN_COLOURS)});
    checks.rule_colours = artgen::rule_colours(config.hooks);
    checks.raised_marks.assign(std::begin(RAISED_ONLY_MARKS), std::end(RAISED_ONLY_MARKS));
    checks.flipper_outlines = outlines;
    checks.flipper_boxes = {rect(LEFT_FLIPPER_BOX), rect(RIGHT_FLIPPER_BOX)};
    checks.gates = {artgen::shooter_gate_check(config.simulation, gate)};
    for (const LampRow& lamp : LAMP_ROWS) {
        checks.lamps.push_back({lamp.lamp, rect(lamp.rect), rect(lamp.rect)});
    }
    for (const BumperRow& bumper : BUMPER_ROWS) {
        // The name counts from BUMPER_1, so BUMPER_1 + 2 becomes "bumper 3".
        checks.bumpers.push_back({"bumper " + std::to_string(bumper.colour - BUMPER_1 + 1),
                                  bumper.colour,
                                  {bumper.x, bumper.y},
                                  BUMPER_RADIUS});
    }
    for (const RampRow& ramp : RAMP_ROWS) {
        artgen::RampCheck check{ramp.name, {}, {}};
        for (const HauntTrack& track : ramp.tracks) {
            check.tracks.push_back(ramp_track(track));
        }
        // entrance and exit are dereferenced below, so every ramp row must set both; every mark
        // row with the ramp's trigger colour is added too.
        std::vector<const MarkRow*> on_ramp{ramp.entrance, ramp.exit};
        for (const MarkRow& row : MARK_ROWS) {
            if (row.colour == ramp.trigger) {
                on_ramp.push_back(&row);
            }
        }
        for (const MarkRow* row : on_ramp) {
            // Duplicates are removed only within one row, so corners shared by two rows appear
            // twice.
            const std::vector<artgen::PixelXY> ends = mark_ends(*row);
            check.on_ramp.insert(check.on_ramp.end(), ends.begin(), ends.end());
        }
        checks.ramps.push_back(std::move(check));
    }
    // The lamp rectangles may not overlap these areas: the two flipper frame areas and the plunger
    // strip.
    checks.forbidden_lamp_rects = {
        artgen::flipper_frame_area(config.video.left_flipper_frames, FLIPPER_FRAME_WIDTH_BYTES,
                                   FLIPPER_FRAME_ROWS),
        artgen::flipper_frame_area(config.video.right_flipper_frames, FLIPPER_FRAME_WIDTH_BYTES,
                                   FLIPPER_FRAME_ROWS),
        artgen::plunger_strip(config.video, config.runtime)};
    checks.ball_spots = {{artgen::DEBUG_BALL_SPOT, {}, {}}};
    // The lane checks read the new ball's spot from the runtime settings.
    checks.lane_rest = artgen::new_ball_spot(config.runtime);
    checks.lane_wall_line = LANE_WALL_LINE;
    checks.lane_exit = rect(LANE_EXIT);

    // validate_table runs before finish_table is entered, and its findings go in with the table;
    // run returns finish_table's result.
    return artgen::finish_table(
        options,
        {.name = "haunt",
         .picture = &picture,
         .screen_palette = artgen::preview_palette(palette, config.video.colour_lamps),
         .class_palette =
             artgen::class_palette(checks.classes, checks.rule_colours, class_highlights())},
        artgen::validate_table(picture, checks), t);
}

}  // namespace
}  // namespace tables::haunt::art

// run_generator parses the options and calls run, and its result becomes the exit status.
int main(int argc, char** argv) {
    return artgen::run_generator(argc, argv, "table_haunt", tables::haunt::art::run);
}
