// Gates: fixed pixel lists of the collision picture rewritten to open or close a passage. The
// screen picture does not change. A gate is written only when its state changes, so a relative
// gate can never be shifted twice and an open gate never turns lane pixels into trigger colours.

#include <cstdint>

#include "engine/game/state.h"
#include "engine/simulation/simulation.h"
#include "engine/table_program.h"

namespace engine::simulation {

namespace {

// Changes every pixel at base + offset + i for i below `pixels`. The sum is unsigned, and any
// result at or past PICTURE_BYTES is skipped.
template <class Change>
void rewrite_pixels(SimulationState& sim, Offsets offsets, std::uint32_t base, int pixels,
                    Change change) {
    for (const std::uint16_t offset : offsets) {
        for (int i = 0; i < pixels; ++i) {
            const std::uint32_t at = base + offset + static_cast<std::uint32_t>(i);
            if (at < static_cast<std::uint32_t>(PICTURE_BYTES)) {
                std::uint8_t& colour = sim.collision_picture[at];
                colour = change(colour);
            }
        }
    }
}

void write_shooter_lane_gate(TableProgram& table) {
    SimulationState& sim = table.simulation;
    const ShooterGateConfig& gate = table.config.simulation.shooter_gate;
    // Any stored value other than 1 counts as open.
    const std::uint8_t closed = sim.shooter_gate_closed == 1 ? 1 : 0;
    const Offsets pixels = table.data.shooter_gate_pixels;

    switch (gate.kind) {
        case ShooterGate::None:
            return;
        case ShooterGate::Shift: {
            // The picture starts with the gate open.
            const std::uint8_t written = sim.shooter_gate_written == 1 ? 1 : 0;
            if (written == closed) {
                return;
            }
            // Closing adds gate_shift and opening subtracts it, modulo 256. With gate_shift 5, a
            // pixel of colour 40h becomes 45h when closed and 40h again when reopened. Two closes
            // in a row would give 4Ah, which the check above prevents.
            const auto shift =
                static_cast<std::uint8_t>(closed ? gate.gate_shift : -gate.gate_shift);
            rewrite_pixels(
                sim, pixels, gate.base_offset, gate.pixels_per_entry,
                [shift](std::uint8_t c) { return static_cast<std::uint8_t>(c + shift); });
            break;
        }
        case ShooterGate::Absolute: {
            // The raw stored value is compared, so a fresh picture marked GATE_UNWRITTEN is
            // written whenever that mark differs from the wanted state.
            if (sim.shooter_gate_written == closed) {
                return;
            }
            const std::uint8_t colour = closed ? gate.closed_colour : gate.open_colour;
            rewrite_pixels(sim, pixels, gate.base_offset, gate.pixels_per_entry,
                           [colour](std::uint8_t) { return colour; });
            break;
        }
    }
    // Not reached for ShooterGate::None, which leaves the stored mark untouched.
    sim.shooter_gate_written = closed;
}

void write_outlane_gate(TableProgram& table) {
    SimulationState& sim = table.simulation;
    const OutlaneGateConfig& gate = table.config.simulation.outlane_gate;
    if (!gate.present) {
        return;
    }
    const std::uint8_t open = sim.outlane_gate_open == 1 ? 1 : 0;
    if (sim.outlane_gate_written != open) {
        // Opening puts wall colour on the diagonal and frees the post; closing does the reverse.
        const std::uint8_t diagonal = open ? gate.wall_colour : gate.free_colour;
        const std::uint8_t post = open ? gate.free_colour : gate.wall_colour;
        rewrite_pixels(sim, table.data.outlane_diagonal_pixels, gate.base_offset,
                       gate.pixels_per_entry, [diagonal](std::uint8_t) { return diagonal; });
        rewrite_pixels(sim, table.data.outlane_post_pixels, gate.base_offset, gate.pixels_per_entry,
                       [post](std::uint8_t) { return post; });
        sim.outlane_gate_written = open;
    }
    // The lamp follows the gate on every call, even when no pixels changed: an open flag of 0
    // stores 1, and 1 stores 2.
    table.game.player_record.lamps[gate.lamp] =
        static_cast<std::uint8_t>(sim.outlane_gate_open + 1);
}

}  // namespace

// A hook replaces the default entirely, so shooter_gate_written changes only if the hook changes
// it.
void set_shooter_lane_gate(TableProgram& table) {
    if (table.config.hooks.set_shooter_lane_gate) {
        table.config.hooks.set_shooter_lane_gate(table);
    } else {
        write_shooter_lane_gate(table);
    }
}

void set_outlane_gate(TableProgram& table) {
    if (table.config.hooks.set_outlane_gate) {
        table.config.hooks.set_outlane_gate(table);
    } else {
        write_outlane_gate(table);
    }
}

}  // namespace engine::simulation
