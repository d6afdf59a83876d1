// Generates table_billiards' data: renders the layout, encodes every structure the engine reads,
// validates the result (any finding fails the build) and writes the C++ source and the PNG
// previews. Usage: billiards_generate --art-dir DIR --out FILE.cpp [--docs DIR]

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "engine/video/state.h"
#include "tables/billiards/art/billiards_colours.h"
#include "tables/billiards/art/billiards_layout.h"
#include "tables/billiards/config.h"
#include "tools/artgen/emit.h"
#include "tools/artgen/from_config.h"
#include "tools/artgen/generator.h"
#include "tools/artgen/images.h"
#include "tools/artgen/png.h"
#include "tools/artgen/shared_art.h"
#include "tools/artgen/table_art.h"
#include "tools/artgen/table_output.h"
#include "tools/artgen/validate.h"

namespace tables::billiards::art {
namespace {

using artgen::Bytes;
using artgen::Canvas;
using artgen::Palette;
using artgen::Rect;

using artgen::copy_colour;
using artgen::set_colour;

// The eight ball colours (yellow, blue, red, purple, orange, green, maroon, black), lit.
constexpr int BALL_RGB[BALL_COLOUR_COUNT][3] = {{250, 210, 40}, {40, 80, 220},  {220, 40, 40},
                                                {130, 50, 170}, {250, 130, 30}, {30, 150, 70},
                                                {130, 30, 40},  {40, 40, 48}};

// The same two run starts serve the palette and the flipper art in run, so the flipper bitmaps are
// drawn in exactly the indices that get body and rubber shades here.
constexpr artgen::FlipperColours FLIPPER_COLOURS{.body_first = FLIPPER_BODY,
                                                 .rubber_first = FLIPPER_RUBBER};
constexpr artgen::PlungerColours PLUNGER_COLOURS{
    .lane_floor = LANE_FELT, .rod_first = PLUNGER, .spring_first = SPRING};

// Later calls overwrite earlier ones, so the order matters: FELT_DARK is shaded with the cloth and
// then recoloured, and the lightest wall shade is replaced by the pearl colour after the wall run
// is set.
Palette billiards_palette() {
    Palette p{};
    artgen::set_shades(p, FELT_DARK, FELT_SHADES, {4, 52, 26}, {3, 7, 4});
    artgen::set_shades(p, LANE_FELT, 4, {10, 70, 56}, {3, 6, 6});
    set_colour(p, INSERT_RIM, 14, 22, 16);
    artgen::set_shades(p, CHALK, 3, {70, 120, 190}, {40, 40, 25});
    set_colour(p, ARROW_UNLIT, 120, 60, 24);
    set_colour(p, ARROW_UNLIT + 1, 50, 26, 12);
    artgen::set_shades(p, IVORY, 4, {170, 160, 130}, {25, 25, 25});
    set_colour(p, POCKET, 8, 6, 4);
    set_colour(p, POCKET + 1, 40, 26, 14);
    artgen::set_shades(p, PLASTIC, 8, {70, 40, 10}, {12, 8, 3});
    for (int i = 0; i < BALL_COLOUR_COUNT; ++i) {
        // Even index is the unlit shade at two thirds of the lit one, using integer division
        // (yellow 250,210,40 gives 166,140,26). The odd index is the lit shade, so ball i takes
        // 80h+2i and 81h+2i, and black ends at 8Eh/8Fh.
        set_colour(p, BALL_COLOURS + 2 * i, BALL_RGB[i][0] * 2 / 3, BALL_RGB[i][1] * 2 / 3,
                   BALL_RGB[i][2] * 2 / 3);
        set_colour(p, BALL_COLOURS + 2 * i + 1, BALL_RGB[i][0], BALL_RGB[i][1], BALL_RGB[i][2]);
    }
    artgen::set_flipper_colours(p, FLIPPER_COLOURS, {170, 165, 150}, {25, 25, 25}, {150, 20, 30},
                                {220, 50, 60});
    artgen::set_plunger_colours(p, PLUNGER_COLOURS);
    artgen::set_lit_colours(p, LIT);
    artgen::add_shared_colours(p);
    // The ladder labels start dark, as the lamp engine darkens them.
    const int dark = engine::video::COLOUR_LAMP_DARK_LEVEL * 4;
    // Darkens 32 entries from LABEL_FIRST, so the labels' preview starts in their unlit state.
    for (int i = 0; i < 32; ++i) {
        set_colour(p, LABEL_FIRST + i, dark, dark, dark);
    }
    // The walls: polished mahogany rails, dark to light.
    artgen::set_shades(p, WALL_DARK, WALL_SHADES, {40, 16, 8}, {22, 12, 7});
    // EFh stays inside is_wall_colour's range, so plates and sights still count as rail for the
    // lamp Face test and as wall for the physics.
    set_colour(p, WALL_DARK + 8, 230, 222, 200);  // mother-of-pearl sights and target plates
    // Bumper rings red, the slingshots' rubber white.
    set_colour(p, UPPER_LEFT_BUMPER, 200, 30, 36);
    set_colour(p, RIGHT_AND_LOWER_BUMPER, 200, 30, 36);
    set_colour(p, SLINGSHOTS, 235, 235, 225);
    // In bitmap mode the flipper art stays unseen: it has the colour of the cloth around the
    // flippers, which is also the hidden palette flipper's (0,10,0).
    artgen::set_shades(p, LEFT_FLIPPER_ART, 20, {0, 40, 0}, {0, 0, 0});
    // Overrides the darkest cloth shade with the same colour, so the pits painted in FELT_DARK
    // around the flippers match the hidden art.
    set_colour(p, FELT_DARK, 0, 40, 0);
    // Targets look like their plates; rollovers look like the cloth they lie on.
    for (int c = BANK7_TARGET_1; c <= BANK2_UPPER_TARGET; ++c) {
        copy_colour(p, c, WALL_DARK + 8);
    }
    for (int c = TOP_LANE_1; c <= DEFLECTOR; ++c) {
        set_colour(p, c, 200, 200, 190);
    }
    copy_colour(p, KICKOUT_HOLE, POCKET);
    return p;
}

// True for E7h..EFh inclusive, the nine wall shades.
bool is_wall_colour(std::uint8_t c) {
    return c >= WALL_DARK && c < WALL_DARK + WALL_SHADES;
}
// Everything below 50h except the insert rim counts as floor: cloth, lanes, chalk, arrows, ivory
// and pocket, and index 0 too.
bool is_floor_colour(std::uint8_t c) {
    return c < PLASTIC && c != INSERT_RIM;
}

// The ON image of a lamp: its OFF crop with lit art.
Canvas light_lamp(const Canvas& picture, const LampArt& lamp) {
    // Copies the whole picture and recolours only pixels inside lamp.image. Reading always comes
    // from the untouched picture, so the Face test for one pixel never sees pixels already lit.
    Canvas lit = picture;
    const Rect& r = lamp.image;
    for (int y = r.y0; y <= r.y1; ++y) {
        for (int x = r.x0; x <= r.x1; ++x) {
            const std::uint8_t c = picture.at(x, y);
            switch (lamp.look) {
                case LampLook::Insert:
                    // Plastic keeps its shade step: 53h becomes 5Bh. The arrow fill goes to 5Dh
                    // and its rim to 59h.
                    if (c >= PLASTIC && c < PLASTIC + 8) {
                        lit.set(x, y, static_cast<std::uint8_t>(LIT + (c - PLASTIC)));
                    } else if (c == ARROW_UNLIT) {
                        lit.set(x, y, static_cast<std::uint8_t>(LIT + 5));
                    } else if (c == ARROW_UNLIT + 1) {
                        lit.set(x, y, static_cast<std::uint8_t>(LIT + 1));
                    }
                    break;
                case LampLook::Face: {
                    // Rail pixels within three of the cloth glow.
                    if (!is_wall_colour(c)) {
                        break;
                    }
                    // Scans the 7x7 window around the pixel, skipping positions off the picture,
                    // and stops at the first floor pixel found.
                    bool near = false;
                    for (int dy = -3; dy <= 3 && !near; ++dy) {
                        for (int dx = -3; dx <= 3 && !near; ++dx) {
                            near = picture.inside(x + dx, y + dy) &&
                                   is_floor_colour(picture.at(x + dx, y + dy));
                        }
                    }
                    if (near) {
                        // Cycles LIT+4..LIT+7 along the diagonals: a pixel at (10,3) has 13 % 4 =
                        // 1, so it becomes 5Dh.
                        lit.set(x, y, static_cast<std::uint8_t>(LIT + 4 + (x + y) % 4));
                    }
                    break;
                }
                case LampLook::Bumper:
                    if (c == UPPER_LEFT_BUMPER || c == RIGHT_AND_LOWER_BUMPER) {
                        // Ring pixels alternate LIT+3 and LIT+4 in a checkerboard. Ivory, the
                        // cap's white spot, goes to the brightest lit entry.
                        lit.set(x, y, static_cast<std::uint8_t>(LIT + 3 + (x + y) % 2));
                    } else if (c >= IVORY && c < IVORY + 4) {
                        lit.set(x, y, static_cast<std::uint8_t>(LIT + 7));
                    }
                    break;
                case LampLook::Sling:
                    if (c == SLINGSHOTS) {
                        lit.set(x, y, static_cast<std::uint8_t>(LIT + 6 + (x + y) % 2));
                    }
                    break;
                case LampLook::Balls: {
                    // The billiard ball shows its colour: ball n of the count is ball n's colour
                    // (the ninth is the yellow stripe again).
                    const int ball = (lamp.number - LAMP_BONUS_COUNT_1) % BALL_COLOUR_COUNT;
                    if (c >= PLASTIC && c < PLASTIC + 8) {
                        // Plastic 50h..53h maps to the ball's unlit entry and 54h..57h to its lit
                        // one, because the comparison adds 0 or 1.
                        lit.set(x, y,
                                static_cast<std::uint8_t>(BALL_COLOURS + 2 * ball +
                                                          (c >= PLASTIC + 4)));
                    }
                    break;
                }
            }
        }
    }
    return lit;
}

// Keeps the inclusive corners unchanged.
Rect rect(const Box& box) {
    return {box.x0, box.y0, box.x1, box.y1};
}

// The data checks: the engine's classes and places from the configuration, the marks, lamps,
// labels and ball spots from the names.
artgen::TableChecks table_checks(const BilliardsLayout& layout,
                                 std::vector<std::vector<artgen::PixelXY>> flipper_outlines) {
    const engine::TableConfig& config = table_config();
    artgen::TableChecks checks;
    // The engine's colour classes come from the simulation config, with this table's forbidden
    // colours passed along for the validator.
    checks.classes = artgen::colour_classes(
        config.simulation, {std::begin(FORBIDDEN_COLOURS), std::end(FORBIDDEN_COLOURS)});
    checks.rule_colours = artgen::rule_colours(config.hooks);
    // Each mark is checked as a one-pixel area at its own colour.
    for (const MarkPixel& m : MARK_PIXELS) {
        artgen::add_mark_area(checks, m.colour, {m.x, m.y, m.x, m.y});
    }
    checks.flipper_outlines = std::move(flipper_outlines);
    checks.flipper_boxes = {rect(LEFT_FLIPPER_BOX), rect(RIGHT_FLIPPER_BOX)};
    // A single gate check pairs the diagonal and post pixel lists. run reads both back as
    // gates[0].list and gates[0].other.
    checks.gates = {artgen::outlane_gate_check(
        config.simulation,
        {layout.outlane_diagonal, OUTLANE_DIAGONAL_ENTRIES, rect(OUTLANE_DIAGONAL_AREA)},
        {layout.outlane_post, OUTLANE_POST_ENTRIES, rect(OUTLANE_POST_AREA)})};
    for (const LampArt& lamp : layout.lamps) {
        checks.lamps.push_back({lamp.number, lamp.listed, lamp.image});
    }
    // No lamp image may overlap either flipper's frame block or the plunger strip.
    checks.forbidden_lamp_rects = {
        artgen::flipper_frame_area(config.video.left_flipper_frames, FLIPPER_FRAME_WIDTH_BYTES,
                                   FLIPPER_FRAME_ROWS),
        artgen::flipper_frame_area(config.video.right_flipper_frames, FLIPPER_FRAME_WIDTH_BYTES,
                                   FLIPPER_FRAME_ROWS),
        artgen::plunger_strip(config.video, config.runtime)};
    const std::vector<std::uint8_t> kickout{KICKOUT_HOLE};
    // Spots with an empty colour list carry no colour requirement. The two kickout spots must lie
    // on KICKOUT_HOLE pixels, and the text is the finding reported when they don't.
    checks.ball_spots = {
        {artgen::DEBUG_BALL_SPOT, {}, {}},
        {{KICKOUT_HOLD.x, KICKOUT_HOLD.y}, kickout, "the kickout hole holds its ball on its marks"},
        {{MULTIBALL_SECOND.x, MULTIBALL_SECOND.y},
         kickout,
         "the second multiball ball starts in the kickout hole"},
        {{MULTIBALL_LAUNCH.x, MULTIBALL_LAUNCH.y}, {}, {}},
    };
    checks.lane_rest = artgen::new_ball_spot(config.runtime);
    checks.lane_wall_line = LANE_WALL_LINE;
    checks.lane_exit = LANE_EXIT;
    return checks;
}

// This table's own checks: bumpers and slingshots inside their areas, the ladder labels inside
// their rectangles.
std::vector<std::string> billiards_findings(const Canvas& picture) {
    // Visits every pixel once. A bumper, slingshot or label colour outside its allowed rectangles
    // adds one finding per stray pixel.
    std::vector<std::string> findings;
    auto where = [](int x, int y) {
        return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    };
    for (int y = 0; y < PICTURE_HEIGHT; ++y) {
        for (int x = 0; x < PICTURE_WIDTH; ++x) {
            const std::uint8_t c = picture.at(x, y);
            bool placed = true;
            if (c == UPPER_LEFT_BUMPER) {
                placed = rect(UPPER_LEFT_BUMPER_AREA).contains(x, y);
            } else if (c == RIGHT_AND_LOWER_BUMPER) {
                placed = rect(UPPER_RIGHT_BUMPER_AREA).contains(x, y) ||
                         rect(LOWER_BUMPER_AREA).contains(x, y);
            } else if (c == SLINGSHOTS) {
                placed = rect(LEFT_SLINGSHOT_AREA).contains(x, y) ||
                         rect(RIGHT_SLINGSHOT_AREA).contains(x, y);
            } else if (c >= LABEL_FIRST && c < LABEL_FIRST + 7) {
                // c - LABEL_FIRST picks the label box: A3h selects LADDER_LABELS[3], the 4000
                // label.
                placed = rect(LADDER_LABELS[c - LABEL_FIRST]).contains(x, y);
            }
            if (!placed) {
                char colour[8];
                // "D2h" plus its terminator fits in the 8-byte buffer.
                std::snprintf(colour, sizeof colour, "%02Xh", c);
                findings.push_back(std::string("colour ") + colour + " outside its area at " +
                                   where(x, y));
            }
        }
    }
    return findings;
}

using Options = artgen::GeneratorOptions;

// Builds in a fixed order: art, layout and palette, then flipper art, lamps, checks, gate offsets
// and validation. The outlines produced by add_flipper_art are moved into the checks, so flipper
// art must come first.
int run(const Options& options) {
    const artgen::SharedArt shared = artgen::build_shared_art(options.art_dir);
    const BilliardsLayout layout = draw_billiards_table(shared.font5);
    const Canvas& picture = layout.picture;
    const Palette palette = billiards_palette();

    artgen::GeneratedTable t = artgen::start_table(picture, palette, shared);
    t.plunger_image = artgen::plunger_image({PLUNGER_ORIGIN.x, PLUNGER_ORIGIN.y},
                                            PLUNGER_WIDTH_BYTES, PLUNGER_ROWS, PLUNGER_COLOURS);

    const engine::TableConfig& config = table_config();
    // The left frames stand at the right end of their range (x 76).
    const std::vector<artgen::FlipperArt> flippers = artgen::lower_flipper_art(
        t, left_flipper(), {LEFT_FLIPPER_FRAMES.x1, LEFT_FLIPPER_FRAMES.y0}, right_flipper(),
        {RIGHT_FLIPPER_FRAME.x, RIGHT_FLIPPER_FRAME.y}, FLIPPER_FRAME_WIDTH_BYTES,
        FLIPPER_FRAME_ROWS);
    // Uses clean_plate, the picture before palette flippers were painted, as the background for
    // the flipper frames.
    auto outlines = artgen::add_flipper_art(t, layout.clean_plate, flippers, FLIPPER_COLOURS,
                                            config.simulation);
    // Two images per lamp, OFF then ON, in the order of layout.lamps.
    for (const LampArt& lamp : layout.lamps) {
        auto [off, on] = artgen::lamp_images(picture, light_lamp(picture, lamp), lamp.image);
        t.lamp_images.push_back(std::move(off));
        t.lamp_images.push_back(std::move(on));
    }

    const artgen::TableChecks checks = table_checks(layout, std::move(outlines));
    // Taking the offsets from the checks' lists means the emitted gate data and the validated
    // pixels are the same entries.
    t.outlane_diagonal_pixels =
        artgen::gate_offsets(checks.gates[0].list, config.simulation.outlane_gate.base_offset);
    t.outlane_post_pixels =
        artgen::gate_offsets(checks.gates[0].other, config.simulation.outlane_gate.base_offset);

    std::vector<std::string> findings = artgen::validate_table(picture, checks);
    // The table's own findings are appended to the generic ones, and finish_table receives them
    // all together.
    for (const std::string& finding : billiards_findings(picture)) {
        findings.push_back(finding);
    }
    return artgen::finish_table(
        options,
        {.name = "billiards",
         .picture = &picture,
         .screen_palette = artgen::preview_palette(palette, config.video.colour_lamps),
         .class_palette = artgen::class_palette(checks.classes, checks.rule_colours, {})},
        findings, t);
}

}  // namespace
}  // namespace tables::billiards::art

// Argument parsing and error handling are left to run_generator, which is given the table name and
// run.
int main(int argc, char** argv) {
    return artgen::run_generator(argc, argv, "table_billiards", tables::billiards::art::run);
}
