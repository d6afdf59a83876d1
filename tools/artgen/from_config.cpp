/*
 * Turns a table's engine configuration into the inputs the art checks and encoders use: colour
 * classes, the trigger colours that have live handlers, gate checks, gate and outline offset
 * lists, the new-ball spot, the flipper-frame and plunger rectangles, and a preview palette. Each
 * function reads only what it is passed and returns a new value, so they can be called in any
 * order. Offsets are counted as y * PICTURE_WIDTH + x less a base, so the value stored for a pixel
 * depends on the line the engine counts from.
 */
#include "tools/artgen/from_config.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/simulation/simulation.h"
#include "engine/video/state.h"
#include "tools/artgen/table_art.h"

namespace artgen {

ColourClasses colour_classes(const engine::simulation::SimulationConfig& config,
                             std::vector<std::uint8_t> forbidden) {
    using engine::simulation::NO_COLOUR;
    ColourClasses classes;
    classes.solid_min = config.solid_min;
    classes.solid_max = config.solid_max;
    classes.bumper_max = config.bumper_max;
    // A bumper colour of NO_COLOUR means the table has no bumper colour. Otherwise that one colour
    // joins the solid class beside the solid_min..solid_max range.
    if (config.bumper_colour != NO_COLOUR) {
        classes.extra_solid.push_back(static_cast<std::uint8_t>(config.bumper_colour));
    }
    classes.raised_solid_min = config.raised_solid_min;
    classes.raised_solid_max = config.raised_solid_max;
    if (config.raised_bumper_colour != NO_COLOUR) {
        classes.extra_raised_solid.push_back(
            static_cast<std::uint8_t>(config.raised_bumper_colour));
    }
    // With flipper_solid_raised set, the flipper colour also counts as solid for a raised ball, so
    // the checks treat flipper art as wall on the upper level.
    if (config.flipper_solid_raised) {
        classes.extra_raised_solid.push_back(engine::simulation::COLOUR_FLIPPER);
    }
    classes.ball_ignore_max = config.ball_ignore_max;
    classes.ball_overlay_max = config.ball_overlay_max;
    classes.raised_ball_max = config.raised_ball_max;
    // forbidden is taken by value, so it is moved in rather than copied again.
    classes.forbidden = std::move(forbidden);
    return classes;
}

std::vector<std::uint8_t> rule_colours(const engine::TableHooks& hooks) {
    std::vector<std::uint8_t> colours;
    // Handler slot i serves colour FIRST_TRIGGER_COLOUR + i. Empty slots and slots holding
    // ignore_trigger are skipped, so the list holds only colours some rule acts on, in ascending
    // order.
    for (int i = 0; i < engine::TRIGGER_HANDLER_COUNT; ++i) {
        const engine::TriggerHandler handler = hooks.trigger_handlers[static_cast<std::size_t>(i)];
        if (handler != nullptr && handler != engine::simulation::ignore_trigger) {
            colours.push_back(static_cast<std::uint8_t>(engine::FIRST_TRIGGER_COLOUR + i));
        }
    }
    return colours;
}

GateCheck shooter_gate_check(const engine::simulation::SimulationConfig& config, GateList list) {
    using engine::simulation::ShooterGate;
    const auto& gate = config.shooter_gate;
    GateCheck check;
    // Any shooter-gate kind other than Shift or Absolute maps to GateKind::None.
    check.kind = gate.kind == ShooterGate::Shift      ? GateKind::Shift
                 : gate.kind == ShooterGate::Absolute ? GateKind::Absolute
                                                      : GateKind::None;
    check.pixels_per_entry = gate.pixels_per_entry;
    check.list = std::move(list);
    check.shift = gate.gate_shift;
    check.closed_colour = gate.closed_colour;
    check.open_colour = gate.open_colour;
    return check;
}

GateCheck outlane_gate_check(const engine::simulation::SimulationConfig& config, GateList diagonal,
                             GateList post) {
    const auto& gate = config.outlane_gate;
    GateCheck check;
    // The outlane gate has no variants. When present it becomes a Swap check, with the diagonal as
    // the main list and the post as the other.
    check.kind = gate.present ? GateKind::Swap : GateKind::None;
    check.pixels_per_entry = gate.pixels_per_entry;
    check.list = std::move(diagonal);
    check.other = std::move(post);
    check.closed_colour = gate.wall_colour;
    check.open_colour = gate.free_colour;
    return check;
}

Offsets gate_offsets(const GateList& list, std::uint32_t base_offset) {
    Offsets offsets;
    for (const PixelXY& entry : list.entries) {
        const int offset =
            entry.y * engine::simulation::PICTURE_WIDTH + entry.x - static_cast<int>(base_offset);
        offsets.push_back(static_cast<std::uint16_t>(offset));
    }
    return offsets;
}

PixelXY new_ball_spot(const engine::runtime::RuntimeConfig& config) {
    return {config.new_ball_x, config.new_ball_y};
}

Rect flipper_frame_area(const engine::video::FlipperFramePlace& place, int width_bytes, int rows) {
    // Frames are planar, so each width byte covers four pixels, and the bounds are inclusive.
    // Example: x_min 80, x_max 90 and width_bytes 5 give x 80..109.
    return {place.x_min, place.y_min, place.x_max + width_bytes * 4 - 1, place.y_max + rows - 1};
}

Rect plunger_strip(const engine::video::VideoConfig& video,
                   const engine::runtime::RuntimeConfig& runtime) {
    // The right edge adds four pixels per width byte less one, because the bounds are inclusive;
    // the bottom is the last picture line.
    return {video.plunger.x, runtime.plunger_base_row,
            video.plunger.x + video.plunger.width_bytes * 4 - 1,
            engine::simulation::PICTURE_HEIGHT - 1};
}

Offsets outline_offsets(const std::vector<PixelXY>& outline, OutlineKind kind,
                        const engine::simulation::SimulationConfig& config) {
    using engine::simulation::HALF_PICTURE_BYTES;
    using engine::simulation::PICTURE_WIDTH;
    // The pixels are copied so the Upper case can replace the list, while the other kinds encode
    // the outline unchanged.
    std::vector<PixelXY> pixels = outline;
    int base = HALF_PICTURE_BYTES;
    switch (kind) {
        case OutlineKind::Left:
            base -= config.outline_lift;
            break;
        case OutlineKind::Right:
            base += config.right_outline_shift - config.outline_lift;
            break;
        case OutlineKind::Third:
            base += THIRD_FLIPPER_ADJUST;
            break;
        case OutlineKind::Upper: {
            // Pairs along each line: a pixel starts a pair unless the previous pair covers it.
            base = 0;
            // The set orders pixels by line and then by x, and drops duplicates. The pairing below
            // needs this, because a pixel's left neighbour, when present, is visited just before
            // it.
            std::set<std::pair<int, int>> sorted;
            for (const PixelXY& p : outline) {
                sorted.insert({p.y, p.x});
            }
            pixels.clear();
            // {-1, -1} matches no pixel, so the first pixel always starts a pair.
            std::pair<int, int> covered{-1, -1};
            for (const auto& [y, x] : sorted) {
                // Example: a run at x 10, 11, 12 on one line stores 10 (which covers 11), skips
                // 11, and stores 12, which also paints 13 as the allowed extra pixel.
                if (covered == std::pair{y, x}) {
                    continue;
                }
                pixels.push_back({x, y});
                covered = {y, x + 1};
            }
            break;
        }
    }
    Offsets offsets;
    for (const PixelXY& p : pixels) {
        const int offset = p.y * PICTURE_WIDTH + p.x - base;
        // Offsets are stored in 16 bits. A pixel before the base or more than 65,535 past it
        // rejects the whole outline instead of wrapping round.
        if (offset < 0 || offset > 0xFFFF) {
            throw std::runtime_error("flipper outline pixel (" + std::to_string(p.x) + "," +
                                     std::to_string(p.y) + ") cannot be stored");
        }
        offsets.push_back(static_cast<std::uint16_t>(offset));
    }
    return offsets;
}

Palette preview_palette(Palette palette, const engine::video::ColourLampTable& colour_lamps) {
    // Colour lamp i owns palette entry COLOUR_LAMP_BASE + i; every other entry is returned as it
    // was passed.
    for (std::size_t i = 0; i < colour_lamps.size(); ++i) {
        const auto& lamp = colour_lamps[i];
        // Example: shift 1 gives 254 >> 2 = 63, so 252; shift 0 gives 127, clamped to 63, also
        // 252; shift 3 gives 15, so 60.
        const int shifts[3] = {lamp.shift_r, lamp.shift_g, lamp.shift_b};
        int rgb[3];
        for (int k = 0; k < 3; ++k) {
            // The lit 6-bit level the lamp engine writes, scaled to 8 bits.
            rgb[k] = std::min(63, 254 >> (shifts[k] + 1)) * 4;
        }
        set_colour(palette, engine::video::COLOUR_LAMP_BASE + static_cast<int>(i), rgb[0], rgb[1],
                   rgb[2]);
    }
    return palette;
}

}  // namespace artgen
