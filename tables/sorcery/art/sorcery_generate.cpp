// Generates table_sorcery's data: renders the layout, encodes every structure the engine reads,
// validates the result (any finding fails the build) and writes the C++ source and the PNG
// previews. Usage: sorcery_generate --art-dir DIR --out FILE.cpp [--docs DIR]
// [--findings-png FILE]

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>

#include "tables/sorcery/art/sorcery_animations.h"
#include "tables/sorcery/art/sorcery_colours.h"
#include "tables/sorcery/art/sorcery_layout.h"
#include "tables/sorcery/config.h"
#include "tools/artgen/emit.h"
#include "tools/artgen/from_config.h"
#include "tools/artgen/generator.h"
#include "tools/artgen/images.h"
#include "tools/artgen/png.h"
#include "tools/artgen/shared_art.h"
#include "tools/artgen/table_art.h"
#include "tools/artgen/table_output.h"
#include "tools/artgen/validate.h"

namespace tables::sorcery::art {
namespace {

using artgen::Bytes;
using artgen::Canvas;
using artgen::Palette;
using artgen::Rect;

using artgen::copy_colour;
using artgen::set_colour;

// A 6-bit DAC level as the 8-bit component the palette stores.
int dac(int level) {
    // Scales by four, so levels 0..63 become 0..252; FLASH_DARK is given as such a level and
    // passes through here for the flashed fields.
    return level * 4;
}

// Shared by sorcery_palette, which colours these entries, and by add_flipper_art in run, which
// paints with them, so the drawn flipper and its palette use the same indices.
constexpr artgen::FlipperColours FLIPPER_COLOURS{.body_first = FLIPPER_BODY,
                                                 .rubber_first = FLIPPER_RUBBER};
// Used both for the palette entries and for plunger_image in run, so the plunger picture and its
// colours agree.
constexpr artgen::PlungerColours PLUNGER_COLOURS{
    .lane_floor = LANE_FLOOR, .rod_first = PLUNGER, .spring_first = SPRING};

// Builds the screen palette range by range. Each copy_colour must follow the entry it copies:
// CRYSTAL_GLASS copies CRYSTAL, CRYSTAL_HIGHLIGHT copies the last LIT shade from set_lit_colours,
// and the stand, mist, flipper-art and mark entries copy GOLD, GLOW, FLOOR_DARK and LANE_FLOOR.
// Moving a copy above its source would copy whatever that entry held then.
Palette sorcery_palette() {
    Palette p{};
    artgen::set_shades(p, FLOOR_DARK, FLOOR_SHADES, {14, 6, 30}, {3, 2, 5});
    artgen::set_shades(p, LANE_FLOOR, 4, {30, 34, 78}, {6, 6, 8});
    set_colour(p, INSERT_RIM, 24, 16, 30);
    set_colour(p, LANE_ARROW, 150, 120, 40);
    set_colour(p, STARS, 150, 150, 190);
    set_colour(p, STARS + 1, 220, 220, 255);
    artgen::set_shades(p, GLOW, 8, {60, 20, 110}, {20, 14, 18});
    artgen::set_shades(p, PLASTIC, 8, {70, 20, 110}, {22, 10, 18});
    artgen::set_shades(p, FIRE, 4, {120, 30, 10}, {40, 30, 6});
    artgen::set_shades(p, GOLD, 4, {130, 96, 20}, {40, 36, 20});
    artgen::set_shades(p, STEEL, 4, {110, 120, 140}, {40, 40, 35});
    artgen::set_flipper_colours(p, FLIPPER_COLOURS, {120, 110, 100}, {40, 40, 40}, {150, 20, 30},
                                {220, 50, 60});
    artgen::set_plunger_colours(p, PLUNGER_COLOURS);
    artgen::set_lit_colours(p, LIT);
    // Listed in Hue's order, RED to CYAN, so INSERT_UNLIT + hue and INSERT_LIT + hue name the same
    // hue. The unlit entry is the lit colour divided by four with integer division: red
    // {200,30,30} becomes {50,7,7}.
    static constexpr int HUES[8][3] = {{200, 30, 30},  {220, 200, 40},  {40, 190, 60},
                                       {50, 90, 230},  {230, 230, 230}, {240, 130, 30},
                                       {170, 60, 220}, {40, 210, 220}};
    for (int i = 0; i < 8; ++i) {
        set_colour(p, INSERT_UNLIT + i, HUES[i][0] / 4, HUES[i][1] / 4, HUES[i][2] / 4);
        set_colour(p, INSERT_LIT + i, HUES[i][0], HUES[i][1], HUES[i][2]);
    }
    artgen::set_shades(p, CRYSTAL, 6, {30, 60, 140}, {35, 35, 23});
    // The flashed fields stand dark grey until a flash turns them white.
    set_colour(p, RIGHT_FIELD, dac(FLASH_DARK), dac(FLASH_DARK), dac(FLASH_DARK));
    set_colour(p, LEFT_FIELD, dac(FLASH_DARK), dac(FLASH_DARK), dac(FLASH_DARK));
    artgen::add_shared_colours(p);
    artgen::set_shades(p, BRIDGE, 3, {40, 70, 120}, {14, 16, 14});
    artgen::set_shades(p, RAIL, 3, {120, 110, 150}, {55, 55, 50});
    set_colour(p, RIVET, 250, 220, 120);
    for (int i = 0; i < 6; ++i) {
        copy_colour(p, CRYSTAL_GLASS + i, CRYSTAL + i);
    }
    copy_colour(p, CRYSTAL_HIGHLIGHT, LIT + 7);
    copy_colour(p, CRYSTAL_MIST, GLOW + 2);
    for (int i = 0; i < 4; ++i) {
        copy_colour(p, CRYSTAL_STAND + i, GOLD + i);
    }
    artgen::set_shades(p, WALL_DARK, WALL_SHADES, {26, 20, 44}, {18, 15, 20});
    artgen::set_shades(p, UPPER_RIGHT_BUMPER, 3, {180, 50, 200}, {0, 0, 0});
    // In bitmap mode the flipper art stays unseen: it has the colour of the floor round it.
    for (int i = 0; i < 20; ++i) {
        copy_colour(p, LEFT_FLIPPER_ART + i, FLOOR_DARK + 8);
    }
    // Marks look like the floor or lane they lie on.
    for (const Colour lane_mark :
         {DRAGON_GOLD_LANE, LEFT_OUTLANE, LEFT_INLANE, RIGHT_OUTLANE, RIGHT_INLANE, RAMP_EXIT,
          RAMP_ENTRANCE, BONEPILE_HOLE, SPELLBOOK_HOLE, SWORD_HOLE_OR_GATE}) {
        copy_colour(p, lane_mark, LANE_FLOOR + 1);
    }
    // The crystal-ball hole's mark lies on the ramp's outer rail, across the crystal ball.
    copy_colour(p, CRYSTAL_BALL_HOLE, RAIL + 1);
    // The loop takes the seven target colours as consecutive indices; table_checks also reaches
    // targets 2 to 6 as MULTIPLIER_TARGET_1 + 1..5.
    for (int c = MULTIPLIER_TARGET_1; c <= MULTIPLIER_TARGET_7; ++c) {
        set_colour(p, c, 250, 170, 40);
    }
    // Comes last; its entries (18h..1Dh and 3Dh..3Eh by the animation header) sit between the
    // ranges set above.
    add_animation_colours(p);
    return p;
}

// Collision classes as flat colours: floor dark, walls grey, bumpers red, raised walls cyan,
// overlay band purple, each trigger colour its own hue, the flipper sweep green.
Palette class_palette() {
    // Later loops overwrite earlier ones: every entry starts near black, then ranges are painted
    // over it. For F0h..FEh a spread of hues comes from h = (i - F0h) * 97; F2h gives h = 194 and
    // the colour (194,153,126). F0h, F1h and FEh are then set by hand, overriding the spread.
    Palette p{};
    for (int i = 0; i < 256; ++i) {
        set_colour(p, i, 24, 24, 32);
    }
    for (int i = 0xB0; i <= 0xC2; ++i) {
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
    for (int i = 0xC7; i <= 0xCB; ++i) {
        set_colour(p, i, 255, 255, 0);
    }
    for (int i = 0xF0; i <= 0xFE; ++i) {
        const int h = (i - 0xF0) * 97;
        set_colour(p, i, 128 + (h % 128), 255 - (h * 3 % 160), 80 + (h * 7 % 176));
    }
    set_colour(p, 0xF0, 255, 128, 0);
    set_colour(p, 0xF1, 0, 128, 255);
    set_colour(p, 0xFE, 255, 255, 255);
    return p;
}

// The ON image of a lamp: its OFF crop with lit art.
Canvas light_lamp(const Canvas& picture, const LampRow& lamp) {
    // The whole picture is copied and only pixels inside lamp.rect change, so the result matches
    // the picture everywhere else; run crops it with the same rect through lamp_images.
    Canvas lit = picture;
    const Rect& r = lamp.rect;
    for (int y = r.y0; y <= r.y1; ++y) {
        for (int x = r.x0; x <= r.x1; ++x) {
            const std::uint8_t c = picture.at(x, y);
            switch (lamp.look) {
                case LampLook::Insert: {
                    // The glass lights up; a lamp set into a wall or a ramp glows as a light on it.
                    const double d = std::hypot(x - (r.x0 + r.x1) / 2.0, y - (r.y0 + r.y1) / 2.0);
                    const double radius = std::min(r.x1 - r.x0, r.y1 - r.y0) / 2.0;
                    // An unlit insert hue becomes its lit hue, since INSERT_LIT is INSERT_UNLIT +
                    // 8. Other non-rim pixels glow when within half a pixel inside the radius,
                    // half the rect's shorter side between corner coordinates. The LIT shade drops
                    // one step per half pixel from the centre: d = 1.2 gives 7 - 2, LIT + 5, and
                    // from d = 3.5 on it stays at LIT + 0.
                    if (c >= INSERT_UNLIT && c < INSERT_UNLIT + 8) {
                        lit.set(x, y, static_cast<std::uint8_t>(c + 8));
                    } else if (c != INSERT_RIM && d <= radius - 0.5) {
                        lit.set(x, y,
                                static_cast<std::uint8_t>(LIT + std::clamp(7 - int(d * 2), 0, 7)));
                    }
                    break;
                }
                case LampLook::Bumper:
                    // Plastic shade n becomes lit shade n, so the cap keeps its shading.
                    if (c >= PLASTIC && c < PLASTIC + 8) {
                        lit.set(x, y, static_cast<std::uint8_t>(LIT + (c - PLASTIC)));
                    }
                    break;
                case LampLook::Slingshot:
                    // The nine wall shades squeeze into eight lit shades: shade 8 gives LIT + 7,
                    // shade 4 gives LIT + 3.
                    if (c >= WALL_DARK && c < WALL_DARK + WALL_SHADES) {
                        lit.set(x, y, static_cast<std::uint8_t>(LIT + (c - WALL_DARK) * 7 / 8));
                    }
                    break;
            }
        }
    }
    return lit;
}

Rect point(int x, int y) {
    return {x, y, x, y};
}

// Every listed pixel of a mark line, each one an area of its own, so none may be missing.
std::vector<Rect> pixels(std::initializer_list<Rect> lines) {
    // Each inclusive rect expands into single-pixel rects: {16,375,16,381} yields seven points,
    // (16,375) to (16,381).
    std::vector<Rect> out;
    for (const Rect& line : lines) {
        for (int y = line.y0; y <= line.y1; ++y) {
            for (int x = line.x0; x <= line.x1; ++x) {
                out.push_back(point(x, y));
            }
        }
    }
    return out;
}

// A diagonal mark line from (x0,y0) to (x1,y1), one pixel for each step of the longer axis.
std::vector<Rect> diagonal(int x0, int y0, int x1, int y1) {
    std::vector<Rect> out;
    // The shorter axis is rounded at each step. For the sword line (260,29) to (244,63), steps is
    // 34, giving 35 points; at i = 17, x = 260 - 8 = 252 and y = 46.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        out.push_back(point(x0 + static_cast<int>(std::lround(double(x1 - x0) * i / steps)),
                            y0 + static_cast<int>(std::lround(double(y1 - y0) * i / steps))));
    }
    return out;
}

// Gathers what validate_table checks against: colour classes from the simulation config with
// FORBIDDEN_COLOURS, the colours the rule hooks use, the mark areas, the flipper outlines from
// add_flipper_art, the lamp rects, areas lamps must avoid and the ball spots.
artgen::TableChecks table_checks(const Canvas& picture,
                                 std::vector<std::vector<artgen::PixelXY>> flipper_outlines) {
    const engine::TableConfig& config = table_config();
    artgen::TableChecks checks;
    checks.classes = artgen::colour_classes(
        config.simulation, {std::begin(FORBIDDEN_COLOURS), std::end(FORBIDDEN_COLOURS)});
    checks.rule_colours = artgen::rule_colours(config.hooks);
    // The multiplier targets' diagonals: the x range is listed, one pixel a column.
    auto target_line = [](int x0, int y0, int x1, int y1) {
        std::vector<Rect> out;
        for (int x = x0; x <= x1; ++x) {
            const int y =
                y0 + static_cast<int>(std::lround(double(y1 - y0) * (x - x0) / (x1 - x0)));
            out.push_back(point(x, y));
        }
        return out;
    };
    // Each entry pairs a colour with the places it must appear; a single point is one such place,
    // and pixels() splits lines so each of their pixels counts apart.
    checks.marks = {
        {SCATTERED_MARK, {{0, 0, 319, 199}}},
        {DRAGON_GOLD_LANE, {point(37, 48)}},
        {LEFT_OUTLANE, pixels({{16, 375, 16, 381}})},
        {LEFT_INLANE, {point(42, 322)}},
        {RIGHT_OUTLANE, pixels({{280, 375, 280, 381}})},
        {RIGHT_INLANE, {point(254, 322)}},
        {RAMP_ENTRANCE, {point(268, 91)}},
        {RAMP_EXIT,
         {point(244, 104), point(256, 110), point(249, 113), point(268, 122), point(12, 150)}},
        {CRYSTAL_BALL_HOLE, {point(89, 22)}},
        {MULTIPLIER_TARGET_1, target_line(52, 101, 63, 95)},
        {MULTIPLIER_TARGET_1 + 1, target_line(66, 94, 77, 88)},
        {MULTIPLIER_TARGET_1 + 2, target_line(81, 86, 91, 81)},
        {MULTIPLIER_TARGET_1 + 3, target_line(49, 170, 59, 165)},
        {MULTIPLIER_TARGET_1 + 4, pixels({{9, 200, 9, 211}})},
        {MULTIPLIER_TARGET_1 + 5, pixels({{9, 214, 9, 225}})},
        {MULTIPLIER_TARGET_7, pixels({{286, 201, 286, 212}})},
        {BONEPILE_HOLE, {point(246, 70)}},
        {SPELLBOOK_HOLE, {point(277, 148), point(282, 149), point(285, 154)}},
    };
    // The sword hole's diagonal and the gate pixel (15,140) share one colour, so they form a
    // single entry, built apart from the list above.
    std::vector<Rect> sword_and_gate = diagonal(260, 29, 244, 63);
    sword_and_gate.push_back(point(15, 140));
    checks.marks.push_back({SWORD_HOLE_OR_GATE, sword_and_gate});
    checks.flipper_outlines = std::move(flipper_outlines);
    checks.flipper_boxes = {LEFT_FLIPPER_BOX, RIGHT_FLIPPER_BOX};
    // One check per LAMP_ROWS entry, giving its number and its rect in both rect fields.
    for (const LampRow& lamp : LAMP_ROWS) {
        checks.lamps.push_back({lamp.number, lamp.rect, lamp.rect});
    }
    // Lamp rects must keep off the two flipper frame areas and the plunger strip, all derived from
    // the engine's video and runtime config.
    checks.forbidden_lamp_rects = {
        artgen::flipper_frame_area(config.video.left_flipper_frames, FLIPPER_FRAME_WIDTH_BYTES,
                                   FLIPPER_FRAME_ROWS),
        artgen::flipper_frame_area(config.video.right_flipper_frames, FLIPPER_FRAME_WIDTH_BYTES,
                                   FLIPPER_FRAME_ROWS),
        artgen::plunger_strip(config.video, config.runtime)};
    // The spots the rules put a ball: the kickers, the crystal-ball exit (also the lock
    // release) and the bone-pile exit, and the quit prompt's second ball.
    for (const Spot spot :
         {LEFT_KICKER_SPOT, RIGHT_KICKER_SPOT, CRYSTAL_BALL_EXIT, BONEPILE_EXIT}) {
        checks.ball_spots.push_back({{spot.x, spot.y}, {}, {}});
    }
    checks.ball_spots.push_back({artgen::DEBUG_BALL_SPOT, {}, {}});
    // Where a new ball rests in the lane, from the runtime config, together with the lane's wall
    // line and exit.
    checks.lane_rest = artgen::new_ball_spot(config.runtime);
    checks.lane_wall_line = LANE_WALL_LINE;
    checks.lane_exit = LANE_EXIT;
    (void)picture;
    return checks;
}

// Counts SCATTERED_MARK pixels over the whole picture and reports a finding when the total differs
// from SCATTERED_MARK_COUNT either way; an empty list means the count matched.
std::vector<std::string> extra_findings(const Canvas& picture) {
    std::vector<std::string> findings;
    int scattered = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            scattered += picture.at(x, y) == SCATTERED_MARK;
        }
    }
    if (scattered != SCATTERED_MARK_COUNT) {
        findings.push_back("the picture holds " + std::to_string(scattered) +
                           " scattered marks, not " + std::to_string(SCATTERED_MARK_COUNT));
    }
    return findings;
}

using Options = artgen::GeneratorOptions;

// Builds the table in a fixed order: layout and palette, start_table, the plunger image, the award
// animation blocks, the flipper art and the lamp images, then validation. add_flipper_art returns
// the outlines that table_checks needs, so it must run before validate_table; the findings,
// scattered-mark count included, go to finish_table with the screen and class palettes.
int run(const Options& options) {
    const engine::TableConfig& config = table_config();
    const artgen::SharedArt shared = artgen::build_shared_art(options.art_dir);
    const SorceryLayout layout = draw_sorcery_table();
    const Canvas& picture = layout.picture;
    const Palette palette = sorcery_palette();

    artgen::GeneratedTable t = artgen::start_table(picture, palette, shared);
    const engine::video::PlungerGeometry& plunger = config.video.plunger;
    t.plunger_image = artgen::plunger_image({plunger.x, config.runtime.plunger_base_row},
                                            plunger.width_bytes, plunger.rows, PLUNGER_COLOURS);
    t.own_blocks = award_animation_blocks(picture);

    // Each side's frames stand at the right end of its range.
    const engine::video::FlipperFramePlace& left_frames = config.video.left_flipper_frames;
    const engine::video::FlipperFramePlace& right_frames = config.video.right_flipper_frames;
    const std::vector<artgen::FlipperArt> flippers = artgen::lower_flipper_art(
        t, left_flipper(), {left_frames.x_max, left_frames.y_min}, right_flipper(),
        {right_frames.x_max, right_frames.y_min}, FLIPPER_FRAME_WIDTH_BYTES, FLIPPER_FRAME_ROWS);
    auto outlines = artgen::add_flipper_art(t, layout.clean_plate, flippers, FLIPPER_COLOURS,
                                            config.simulation);

    // Two images per engine lamp slot; slots no LAMP_ROWS entry fills keep the placeholder. Lamp
    // numbers start at 1, so lamp 3 takes slots 4 and 5, filled by lamp_images from the picture
    // and its lit copy.
    t.lamp_images.assign(2 * static_cast<std::size_t>(config.video.image_lamp_count),
                         artgen::placeholder_lamp_image(artgen::PANEL_BACKGROUND));
    for (const LampRow& lamp : LAMP_ROWS) {
        const auto index = static_cast<std::size_t>(2 * (lamp.number - 1));
        std::tie(t.lamp_images[index], t.lamp_images[index + 1]) =
            artgen::lamp_images(picture, light_lamp(picture, lamp), lamp.rect);
    }

    std::vector<std::string> findings =
        artgen::validate_table(picture, table_checks(picture, std::move(outlines)));
    const std::vector<std::string> extra = extra_findings(picture);
    findings.insert(findings.end(), extra.begin(), extra.end());
    return artgen::finish_table(options,
                                {.name = "sorcery",
                                 .picture = &picture,
                                 .screen_palette = palette,
                                 .class_palette = class_palette(),
                                 .finding_colour = {255, 0, 255}},
                                findings, t);
}

}  // namespace
}  // namespace tables::sorcery::art

int main(int argc, char** argv) {
    // Argument parsing is left to run_generator, given the name table_sorcery and run as the step
    // to perform; its result becomes the exit code.
    return artgen::run_generator(argc, argv, "table_sorcery", tables::sorcery::art::run);
}
