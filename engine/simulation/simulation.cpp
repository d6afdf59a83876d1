/*
 * Gives eleven of the routines declared in simulation.h a definition with an empty body, so each
 * of those calls returns at once without reading or changing the TableProgram it receives.
 */
#include "engine/simulation/simulation.h"

#include "engine/table_program.h"

namespace engine::simulation {

void make_collision_picture(TableProgram&) {}
void step_balls(TableProgram&) {}
void resolve_contact(TableProgram&, int) {}
void collide_balls(TableProgram&, int, int) {}
void step_flippers(TableProgram&) {}
void show_flipper_frame(TableProgram&, std::uint8_t) {}
void draw_ball(TableProgram&) {}
void dispatch_trigger(TableProgram&, std::uint8_t) {}
void ignore_trigger(TableProgram&, std::uint8_t) {}
void set_shooter_lane_gate(TableProgram&) {}
void set_outlane_gate(TableProgram&) {}

}  // namespace engine::simulation
