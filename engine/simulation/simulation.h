#pragma once
// The ball simulation: physics step, contact response, ball-ball collisions, flippers, ball
// composition with trigger dispatch, and the gates.

#include <cstdint>

namespace engine {
struct TableProgram;
}

namespace engine::simulation {

// Start-up: copies the table's picture into the collision picture and turns the flipper art
// D3h..E6h into floor.
void make_collision_picture(TableProgram& table);

// One physics step for all simulated balls, then the flippers. Runs inside the timer interrupt.
void step_balls(TableProgram& table);
void resolve_contact(TableProgram& table, int slot);
void collide_balls(TableProgram& table, int slot_a, int slot_b);
void step_flippers(TableProgram& table);
void show_flipper_frame(TableProgram& table, std::uint8_t frame);

// Composes current_ball with the collision picture and draws it; dispatches trigger colours.
void draw_ball(TableProgram& table);
void dispatch_trigger(TableProgram& table, std::uint8_t colour);
// The handler of colours a table does not use; leaves the cooldown unchanged.
void ignore_trigger(TableProgram& table, std::uint8_t colour);

void set_shooter_lane_gate(TableProgram& table);
void set_outlane_gate(TableProgram& table);

}  // namespace engine::simulation
