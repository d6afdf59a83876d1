#pragma once
// The parts of a table's data checks and encodings that its engine configuration already holds:
// colour classes, the colours its rules act on, its gates, the new-ball spot, the flipper frame
// and plunger places. A table's generator fills the rest of TableChecks from its names and
// layout.

#include <cstdint>
#include <vector>

#include "engine/table_config.h"
#include "tools/artgen/emit.h"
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

}  // namespace artgen
