#pragma once
// The steps every table's generator takes round its own art: the generated table started with
// the picture, palette and shared graphics; the bitmap frames and outlines of each flipper; the
// mark areas of the checks; and the end of a run: previews, findings (printed, and as a picture
// on request) and the C++ source.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/simulation/config.h"
#include "tools/artgen/canvas.h"
#include "tools/artgen/emit.h"
#include "tools/artgen/flipper.h"
#include "tools/artgen/from_config.h"
#include "tools/artgen/generator.h"
#include "tools/artgen/png.h"
#include "tools/artgen/shared_art.h"
#include "tools/artgen/table_art.h"
#include "tools/artgen/validate.h"

namespace artgen {

// A generated table holding the picture, the palette and the shared graphics.
GeneratedTable start_table(const Canvas& picture, const Palette& palette, const SharedArt& shared);

// One flipper's encodings: four bitmap frames at `frame_origin` and its outlines at positions
// 0..9, stored in `outlines`.
struct FlipperArt {
    Flipper flipper;
    PixelXY frame_origin;
    int width_bytes = 0;
    int rows = 0;
    OutlineKind kind = OutlineKind::Left;
    std::vector<Offsets>* outlines = nullptr;
};
// The two lower flippers' art: frames of one size at each side's origin, outlines into the table's
// left and right lists. A table with a third flipper adds its own after them.
std::vector<FlipperArt> lower_flipper_art(GeneratedTable& table, const Flipper& left,
                                          PixelXY left_origin, const Flipper& right,
                                          PixelXY right_origin, int width_bytes, int rows);
// Adds each flipper's frames (in order, four a flipper) and outlines; returns the outline pixels
// of every flipper and position, for the checks.
std::vector<std::vector<PixelXY>> add_flipper_art(
    GeneratedTable& table, const Canvas& clean_plate, std::span<const FlipperArt> flippers,
    const FlipperColours& colours, const engine::simulation::SimulationConfig& simulation);

// Adds `area` to the placements of `colour`, the first area of a colour making its placement.
void add_mark_area(TableChecks& checks, std::uint8_t colour, const Rect& area);

// How a generator run ends: the table's names and what it writes.
struct TableOutput {
    std::string_view name;  // "haunt": docs/<name>_screen.png, tables/<name>/table_data.h
    const Canvas* picture = nullptr;
    Palette screen_palette{};
    Palette class_palette{};
    Rgb finding_colour{255, 255, 255};  // the pixels a finding names, in the findings picture
};
// Writes the previews into the docs folder (when given), prints every finding as
// "table_<name> data: <finding>", writes the findings picture (when asked for) and, without
// findings, the table's source. Returns the generator's exit code.
int finish_table(const GeneratorOptions& options, const TableOutput& output,
                 const std::vector<std::string>& findings, const GeneratedTable& table);

}  // namespace artgen
