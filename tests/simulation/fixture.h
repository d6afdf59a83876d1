/*
 * Builds one TableProgram over a Pc, a TableConfig and a TableData that the fixture owns, using
 * the simulation config of one of five tables chosen through config_of. The constructor copies
 * that config's physics parameters into the simulation state, empties the ball slots and puts both
 * flippers and the extra flipper at rest. Tests then paint the 320-wide collision picture through
 * pixel and fill, set up balls with place_ball and the contact list with set_contacts, and call
 * simulation functions on table() and sim().
 */
#pragma once
// A table program around a hand-drawn collision picture: one table's simulation values, no
// table rules, and helpers to paint walls and place balls.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/simulation/simulation.h"
#include "engine/table_program.h"
#include "platform/pc.h"

namespace tables {
namespace haunt {
engine::simulation::SimulationConfig simulation_config();
}
namespace space {
engine::simulation::SimulationConfig simulation_config();
}
namespace myth {
engine::simulation::SimulationConfig simulation_config();
}
namespace billiards {
engine::simulation::SimulationConfig simulation_config();
}
namespace sorcery {
engine::simulation::SimulationConfig simulation_config();
}
}  // namespace tables

namespace simulation_test {

using engine::simulation::SimulationConfig;

enum class Table { Haunt, Space, Myth, Billiards, Sorcery };

// The final return is reached only by a value outside the five named tables, and it gives a
// value-initialised config.
inline SimulationConfig config_of(Table table) {
    switch (table) {
        case Table::Haunt:
            return tables::haunt::simulation_config();
        case Table::Space:
            return tables::space::simulation_config();
        case Table::Myth:
            return tables::myth::simulation_config();
        case Table::Billiards:
            return tables::billiards::simulation_config();
        case Table::Sorcery:
            return tables::sorcery::simulation_config();
    }
    return {};
}

constexpr std::uint8_t WALL = 0xE8;
constexpr std::uint8_t FREE = 0x00;

// Owns everything the TableProgram refers to. The ball slots start empty (all inactive, at
// rest) and the flippers at rest, so a test sees only what it sets up.
struct Fixture {
    explicit Fixture(Table table = Table::Haunt) : Fixture(config_of(table)) {}
    explicit Fixture(const SimulationConfig& simulation) {
        config.simulation = simulation;
        // config.simulation is set before the program is built. program is declared after pc,
        // config and data, so it is destroyed before the things it refers to.
        program = std::make_unique<engine::TableProgram>(pc, config, data);
        auto& sim = program->simulation;
        sim.physics_params = simulation.physics_params;
        sim.ball_slots = {};
        sim.ball_slots.active.fill(0);
        for (auto* flipper : {&sim.left_flipper, &sim.right_flipper}) {
            flipper->position = engine::simulation::FLIPPER_AT_REST;
            flipper->drawn_position = engine::simulation::FLIPPER_AT_REST;
        }
        sim.extra_flipper_drawn_position = engine::simulation::FLIPPER_AT_REST;
    }

    engine::TableProgram& table() { return *program; }
    engine::simulation::SimulationState& sim() { return program->simulation; }
    engine::simulation::BallSlots& slots() { return program->simulation.ball_slots; }

    // Row-major index y * 320 + x with no bounds check, so x must be in 0..319 and y must be
    // inside the picture.
    std::uint8_t& pixel(int x, int y) {
        return sim().collision_picture[static_cast<std::size_t>(y * 320 + x)];
    }
    // Fills the rectangle x0..x1, y0..y1 (inclusive).
    void fill(int x0, int y0, int x1, int y1, std::uint8_t colour) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                pixel(x, y) = colour;
            }
        }
    }
    // Activates the slot and clears its fractional position parts, so the ball starts exactly on
    // the given pixel.
    void place_ball(int slot, std::int16_t x, std::uint16_t y, std::int16_t vel_x = 0,
                    std::int16_t vel_y = 0, std::uint8_t level = 0) {
        auto& s = slots();
        const auto i = static_cast<std::size_t>(slot);
        s.active[i] = 1;
        s.pos_x[i] = x;
        s.pos_y[i] = y;
        s.vel_x[i] = vel_x;
        s.vel_y[i] = vel_y;
        s.frac_x[i] = 0;
        s.frac_y[i] = 0;
        s.level[i] = level;
    }
    // Replaces the whole contact list: the count goes back to 0 and the entries are stored in the
    // order given.
    void set_contacts(std::initializer_list<std::uint8_t> entries) {
        auto& list = sim().contact_list;
        list.count = 0;
        for (const std::uint8_t k : entries) {
            list.entries[list.count++] = k;
        }
    }

    platform::Pc pc;
    engine::TableConfig config;
    engine::TableData data;
    std::unique_ptr<engine::TableProgram> program;
};

}  // namespace simulation_test
