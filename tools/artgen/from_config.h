#pragma once
// The parts of a table's data checks and encodings that its engine configuration already holds:
// colour classes, the colours its rules act on, its gates, the new-ball spot, the flipper frame
// and plunger places. A table's generator fills the rest of TableChecks from its names and
// layout.

#include <cstdint>
#include <vector>

#include "engine/table_config.h"
#include "tools/artgen/emit.h"
#include "tools/artgen/png.h"
#include "tools/artgen/validate.h"

namespace artgen {

// The quit prompt's second ball stands here; every table keeps the spot free.
inline constexpr PixelXY DEBUG_BALL_SPOT{100, 210};

// The engine's colour classes of the table, and the colours its picture must not hold.
ColourClasses colour_classes(const engine::simulation::SimulationConfig& config,
                             std::vector<std::uint8_t> forbidden);

// The trigger colours whose handler is not the engine's ignore_trigger.
std::vector<std::uint8_t> rule_colours(const engine::TableHooks& hooks);

// The shooter-lane gate (haunt's shifted gate, space's absolute one) from the configuration.
GateCheck shooter_gate_check(const engine::simulation::SimulationConfig& config, GateList list);
// The outlane diverter: the diagonal takes the wall colour while the gate is open, the post the
// free colour, and the other way round while it is closed.
GateCheck outlane_gate_check(const engine::simulation::SimulationConfig& config, GateList diagonal,
                             GateList post);

// A gate list as the engine reads it: one offset per entry, counted from `base_offset`'s line
// (0 or 64,000 for line 200).
Offsets gate_offsets(const GateList& list, std::uint32_t base_offset);

PixelXY new_ball_spot(const engine::runtime::RuntimeConfig& config);

// The rectangle every bitmap flipper frame of one side may cover, for frames of the given size.
Rect flipper_frame_area(const engine::video::FlipperFramePlace& place, int width_bytes, int rows);
// The plunger's strip from its resting top row down to the bottom of the picture.
Rect plunger_strip(const engine::video::VideoConfig& video,
                   const engine::runtime::RuntimeConfig& runtime);

// Which flipper an outline belongs to, for its encoding.
enum class OutlineKind {
    Left,   // counted from line 200, plus the table's outline lift
    Right,  // the same, less the table's right-outline shift
    Upper,  // counted from line 0; every offset sets its pixel and the one to its right
    Third,  // counted from line 200, less the 318 the engine adds (one line down, two left)
};
inline constexpr int THIRD_FLIPPER_ADJUST = 318;

// The stored offsets of one outline (absolute picture pixels), so that the engine, applying the
// table's adjustments, draws exactly these pixels (Upper: these pixels and at most one more to
// the right of each run of odd length). Throws when a pixel cannot be reached.
Offsets outline_offsets(const std::vector<PixelXY>& outline, OutlineKind kind,
                        const engine::simulation::SimulationConfig& config);

// The table's palette with every colour lamp lit as the lamp table lights it, for previews.
Palette preview_palette(Palette palette, const engine::video::ColourLampTable& colour_lamps);

}  // namespace artgen
