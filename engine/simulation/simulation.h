#pragma once
// The ball simulation: physics step, contact response, ball-ball collisions, flippers, ball
// composition with trigger dispatch, and the gates.

#include <cstdint>

#include "engine/simulation/config.h"
#include "engine/simulation/state.h"

namespace engine {
struct TableProgram;
}

namespace engine::simulation {

// Balls at or below this line are not probed (the lowest probe would leave the picture): from
// here a ball only falls into the drain.
inline constexpr std::uint16_t LOWEST_PROBED_LINE = 384;

// Start-up: copies the table's picture into the collision picture and turns the flipper art
// D3h..E6h into floor.
void make_collision_picture(TableProgram& table);

// One physics step for all simulated balls, then the flippers. Runs inside the timer interrupt.
void step_balls(TableProgram& table);
void resolve_contact(TableProgram& table, int slot);
void collide_balls(TableProgram& table, int slot_a, int slot_b);
void step_flippers(TableProgram& table);
// The table's show_flipper_frame hook, or the engine's bitmap or palette display.
void show_flipper_frame(TableProgram& table, std::uint8_t frame);
void show_flipper_frame_bitmap(TableProgram& table, std::uint8_t frame);
void show_flipper_frame_palette(TableProgram& table, std::uint8_t frame);

// Composes current_ball with the collision picture and draws it; dispatches trigger colours.
void draw_ball(TableProgram& table);
// The table's dispatch_trigger hook, or the engine's level and tilt filter followed by the
// table's handler for the colour.
void dispatch_trigger(TableProgram& table, std::uint8_t colour);
// The handler of colours a table does not use; leaves the cooldown unchanged.
void ignore_trigger(TableProgram& table, std::uint8_t colour);

// The table's gate hook, or the engine's gate of the table's configuration.
void set_shooter_lane_gate(TableProgram& table);
void set_outlane_gate(TableProgram& table);

// What a probed colour means to a ball on the given level (0 the playfield, any other value
// raised).
ProbeClass classify_probe(const SimulationConfig& config, std::uint8_t colour, std::uint8_t level);

// Fills the tables with classify_probe of every colour on both levels.
void build_probe_classes(ProbeClassTables& tables, const SimulationConfig& config);

// The contact direction 1..48 of a non-empty contact list.
std::uint8_t contact_direction(const ContactList& contacts);

// Whether dispatch_trigger hands the colour to the table's handler.
bool trigger_passes_filter(const SimulationConfig& config, std::uint8_t colour, std::uint8_t level,
                           std::uint8_t tilted);

// The collision picture's colour at a linear offset; outside the picture reads as free space.
inline std::uint8_t read_collision_picture(const SimulationState& state, std::int32_t offset) {
    if (offset < 0 || offset >= PICTURE_BYTES) {
        return 0x00;
    }
    return state.collision_picture[static_cast<std::size_t>(offset)];
}

}  // namespace engine::simulation
