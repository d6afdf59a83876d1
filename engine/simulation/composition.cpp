// Ball composition: the ball image laid over the collision picture under it, the overlay band
// drawn over the ball, and every trigger colour under it handed to the table's rules.

#include <algorithm>
#include <cstdint>

#include "engine/simulation/simulation.h"
#include "engine/table_program.h"
#include "engine/video/video.h"

namespace engine::simulation {

namespace {

constexpr std::uint8_t FIRST_TRIGGER = FIRST_TRIGGER_COLOUR;
constexpr std::uint8_t RAMP_ENTRANCE = 0xF0;  // dispatched on the playfield level while tilted

void copy_ball_sprite(TableProgram& table) {
    auto& image = table.simulation.composed_ball;
    image.fill(0);
    const std::size_t bytes = std::min(table.data.ball_sprite.size(), image.size());
    std::copy_n(table.data.ball_sprite.begin(), bytes, image.begin());
    // The composition always works on a 15x14 image, whatever the sprite's header says.
    image[0] = BALL_WIDTH;
    image[1] = 0;
    image[2] = BALL_HEIGHT;
    image[3] = 0;
}

}  // namespace

bool trigger_passes_filter(const SimulationConfig& config, std::uint8_t colour, std::uint8_t level,
                           std::uint8_t tilted) {
    if (colour < FIRST_TRIGGER) {
        return false;
    }
    if (level == 1) {
        for (const std::uint8_t raised : config.raised_triggers) {
            if (raised == 0) {
                break;
            }
            if (raised == colour) {
                return true;
            }
        }
        return false;
    }
    return colour == RAMP_ENTRANCE || tilted != 1;
}

void dispatch_trigger(TableProgram& table, std::uint8_t colour) {
    if (table.config.hooks.dispatch_trigger) {
        table.config.hooks.dispatch_trigger(table, colour);
        return;
    }
    if (!trigger_passes_filter(table.config.simulation, colour, table.simulation.current_ball.level,
                               table.runtime.tilt.tilted)) {
        return;
    }
    const TriggerHandler handler = table.config.hooks.trigger_handlers[colour - FIRST_TRIGGER];
    (handler ? handler : ignore_trigger)(table, colour);
}

void ignore_trigger(TableProgram&, std::uint8_t) {}

void draw_ball(TableProgram& table) {
    SimulationState& sim = table.simulation;
    const SimulationConfig& config = table.config.simulation;
    copy_ball_sprite(table);

    // The composition keeps the position and limits it started with, whatever a handler does.
    const auto pos_x = static_cast<std::int16_t>(sim.current_ball.pos_x);
    const std::uint16_t pos_y = sim.current_ball.pos_y;
    const bool raised = sim.current_ball.level == 1;
    const std::uint8_t lo = raised ? config.raised_ball_max : config.ball_ignore_max;
    const std::uint8_t hi = raised ? config.raised_ball_max : config.ball_overlay_max;

    std::uint8_t cooldown = sim.trigger_cooldown;
    for (int row = 0; row < BALL_HEIGHT; ++row) {
        const std::int32_t line = std::int32_t{pos_y} + row;
        if (line > config.ball_last_line) {
            break;
        }
        for (int column = 0; column < BALL_WIDTH; ++column) {
            const std::uint8_t colour =
                read_collision_picture(sim, line * PICTURE_WIDTH + pos_x + column);
            if (colour <= lo) {
                continue;
            }
            if (colour <= hi) {
                sim.composed_ball[static_cast<std::size_t>(4 + row * BALL_WIDTH + column)] = colour;
                continue;
            }
            if (cooldown == 0) {
                dispatch_trigger(table, colour);
                cooldown = sim.trigger_cooldown;
            }
        }
    }

    if (sim.current_ball.moved == 1) {
        return;
    }
    video::draw_masked_image(table, pos_x, pos_y, sim.composed_ball);
}

}  // namespace engine::simulation
