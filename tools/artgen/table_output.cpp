/*
 * Carries a table generator from its start to its exit code. start_table fills a GeneratedTable
 * with the picture, the palette and the shared art. lower_flipper_art and add_flipper_art then
 * append flipper frames and outlines to that same table, and add_mark_area gathers check areas by
 * colour. finish_table runs last: it adds the palette findings, writes the previews and the
 * findings picture, and writes the source only when there are no findings.
 */
#include "tools/artgen/table_output.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace artgen {

GeneratedTable start_table(const Canvas& picture, const Palette& palette, const SharedArt& shared) {
    GeneratedTable table;
    table.picture = picture.pixels();
    table.palette.assign(palette.begin(), palette.end());
    table.ball_sprite = shared.ball_sprite;
    table.held_ball_image = shared.held_ball_image;
    table.pause_banner = shared.pause_banner;
    table.led_digits = shared.led_digits;
    table.font8 = shared.font8;
    table.font5 = shared.font5;
    return table;
}

std::vector<FlipperArt> lower_flipper_art(GeneratedTable& table, const Flipper& left,
                                          PixelXY left_origin, const Flipper& right,
                                          PixelXY right_origin, int width_bytes, int rows) {
    // Each entry holds a pointer into `table`, so the table must still exist when add_flipper_art
    // writes through it.
    return {{left, left_origin, width_bytes, rows, OutlineKind::Left, &table.left_flipper_outlines},
            {right, right_origin, width_bytes, rows, OutlineKind::Right,
             &table.right_flipper_outlines}};
}

std::vector<std::vector<PixelXY>> add_flipper_art(
    GeneratedTable& table, const Canvas& clean_plate, std::span<const FlipperArt> flippers,
    const FlipperColours& colours, const engine::simulation::SimulationConfig& simulation) {
    std::vector<std::vector<PixelXY>> outlines;
    for (const FlipperArt& art : flippers) {
        // Frames are appended in flipper order, four for each flipper, so when the list starts
        // empty, flipper n's frames sit at 4n..4n+3.
        for (int frame = 0; frame < 4; ++frame) {
            table.flipper_frames.push_back(flipper_frame(clean_plate, art.flipper,
                                                         FRAME_POSES[frame], art.frame_origin,
                                                         art.width_bytes, art.rows, colours));
        }
        // Ten positions per flipper, returned in the order they are appended: flipper n at
        // position p is outlines[10n + p].
        for (int position = 0; position <= 9; ++position) {
            outlines.push_back(flipper_outline(art.flipper, position, 2));
            // Writes through the stored pointer, which must not be null.
            art.outlines->push_back(outline_offsets(outlines.back(), art.kind, simulation));
        }
    }
    return outlines;
}

void add_mark_area(TableChecks& checks, std::uint8_t colour, const Rect& area) {
    auto same = [&](const MarkPlacement& m) { return m.colour == colour; };
    // A linear search keeps one placement per colour, in the order each colour's first area
    // arrived.
    auto mark = std::find_if(checks.marks.begin(), checks.marks.end(), same);
    if (mark == checks.marks.end()) {
        // insert returns an iterator to the new, empty placement, so the area below goes into it.
        mark = checks.marks.insert(checks.marks.end(), {colour, {}});
    }
    mark->areas.push_back(area);
}

namespace {

// A review aid: the collision view with every pixel a finding names ("... (x,y) ...") marked.
void write_findings_png(const std::string& path, const TableOutput& output,
                        const std::vector<std::string>& findings) {
    constexpr std::uint8_t MARKED = 0xFF;
    Canvas marked = *output.picture;
    for (const std::string& finding : findings) {
        // Only the first '(' and the first ',' after it are read: "gap (12,40) wide" marks
        // (12,40), because atoi stops at the comma and at the ')'.
        const std::size_t open = finding.find('(');
        const std::size_t comma = finding.find(',', open);
        if (open == std::string::npos || comma == std::string::npos) {
            continue;
        }
        marked.set(std::atoi(finding.c_str() + open + 1), std::atoi(finding.c_str() + comma + 1),
                   MARKED);
    }
    Palette classes = output.class_palette;
    // Index 0xFF is repainted in the finding colour, so picture pixels that already use 0xFF show
    // in it too.
    set_colour(classes, MARKED, output.finding_colour.red, output.finding_colour.green,
               output.finding_colour.blue);
    write_png(path, marked, classes, 3);
}

}  // namespace

int finish_table(const GeneratorOptions& options, const TableOutput& output,
                 const std::vector<std::string>& picture_findings, const GeneratedTable& table) {
    const std::string name(output.name);
    std::vector<std::string> findings = picture_findings;
    Palette palette{};
    // Copies at most 768 bytes; with a shorter palette, the remaining entries stay zero (black).
    std::copy_n(table.palette.begin(), std::min(table.palette.size(), palette.size()),
                palette.begin());
    for (std::string& finding : check_panel_colours(palette)) {
        findings.push_back(std::move(finding));
    }
    // Previews are written before the findings decide the exit code, so they exist even when the
    // run fails.
    if (!options.docs.empty()) {
        write_png(options.docs + "/" + name + "_screen.png", *output.picture, output.screen_palette,
                  2);
        write_png(options.docs + "/" + name + "_collision.png", *output.picture,
                  output.class_palette, 2);
    }
    for (const std::string& finding : findings) {
        std::fprintf(stderr, "table_%s data: %s\n", name.c_str(), finding.c_str());
    }
    if (!options.findings_png.empty()) {
        write_findings_png(options.findings_png, output, findings);
    }
    // Any finding, from the picture or from the panel colours, fails the run with 1 and leaves the
    // source unwritten.
    if (!findings.empty()) {
        return 1;
    }
    write_if_changed(options.out, table_data_source(table, "tables/" + name + "/table_data.h",
                                                    "tables::" + name));
    return 0;
}

}  // namespace artgen
