#include "tools/artgen/from_config.h"

#include <utility>

#include "engine/simulation/simulation.h"

namespace artgen {

ColourClasses colour_classes(const engine::simulation::SimulationConfig& config,
                             std::vector<std::uint8_t> forbidden) {
    using engine::simulation::NO_COLOUR;
    ColourClasses classes;
    classes.solid_min = config.solid_min;
    classes.solid_max = config.solid_max;
    if (config.bumper_colour != NO_COLOUR) {
        classes.extra_solid.push_back(static_cast<std::uint8_t>(config.bumper_colour));
    }
    classes.raised_solid_min = config.raised_solid_min;
    classes.raised_solid_max = config.raised_solid_max;
    if (config.raised_bumper_colour != NO_COLOUR) {
        classes.extra_raised_solid.push_back(
            static_cast<std::uint8_t>(config.raised_bumper_colour));
    }
    if (config.flipper_solid_raised) {
        classes.extra_raised_solid.push_back(engine::simulation::COLOUR_FLIPPER);
    }
    classes.ball_overlay_max = config.ball_overlay_max;
    classes.raised_ball_max = config.raised_ball_max;
    classes.forbidden = std::move(forbidden);
    return classes;
}

std::vector<std::uint8_t> rule_colours(const engine::TableHooks& hooks) {
    std::vector<std::uint8_t> colours;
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
    return {place.x_min, place.y_min, place.x_max + width_bytes * 4 - 1, place.y_max + rows - 1};
}

Rect plunger_strip(const engine::video::VideoConfig& video,
                   const engine::runtime::RuntimeConfig& runtime) {
    return {video.plunger.x, runtime.plunger_base_row,
            video.plunger.x + video.plunger.width_bytes * 4 - 1,
            engine::simulation::PICTURE_HEIGHT - 1};
}

}  // namespace artgen
