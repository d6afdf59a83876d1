// Physics steps per second: five balls bouncing through a busy collision picture (walls, posts,
// bumpers and both flippers working). Goal: one step for five balls in at most 2 microseconds.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/simulation/simulation.h"
#include "engine/table_program.h"
#include "platform/pc.h"

namespace tables::haunt {
engine::simulation::SimulationConfig simulation_config();
}

namespace {

constexpr std::uint8_t WALL = 0xE8;
constexpr std::uint8_t BUMPER = 0xD0;

void fill(engine::simulation::SimulationState& sim, int x0, int y0, int x1, int y1,
          std::uint8_t colour) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            sim.collision_picture[static_cast<std::size_t>(y * 320 + x)] = colour;
        }
    }
}

// A walled box with a grid of posts and bumpers, so that most steps have contacts to resolve.
void draw_busy_picture(engine::simulation::SimulationState& sim) {
    sim.collision_picture.fill(0x2A);
    fill(sim, 0, 0, 319, 9, WALL);
    fill(sim, 0, 0, 9, 399, WALL);
    fill(sim, 310, 0, 319, 399, WALL);
    fill(sim, 0, 370, 319, 399, WALL);
    for (int y = 40; y < 350; y += 36) {
        for (int x = 30 + (y / 36 % 2) * 18; x < 290; x += 36) {
            fill(sim, x, y, x + 7, y + 7, (x / 36 + y / 36) % 3 == 0 ? BUMPER : WALL);
        }
    }
}

void kick_bumper(engine::TableProgram& table, std::uint8_t, std::int16_t, std::uint16_t, int) {
    table.simulation.kick_strength =
        static_cast<std::uint8_t>(table.simulation.physics_params.bumper_kick);
}

void BM_StepFiveBalls(benchmark::State& state) {
    platform::Pc pc;
    engine::TableConfig config;
    config.simulation = tables::haunt::simulation_config();
    config.hooks.handle_bumper_hit = kick_bumper;
    const engine::TableData data;
    auto table = std::make_unique<engine::TableProgram>(pc, config, data);
    auto& sim = table->simulation;
    sim.physics_params = config.simulation.physics_params;
    draw_busy_picture(sim);

    auto& slots = sim.ball_slots;
    for (std::size_t s = 0; s < 5; ++s) {
        slots.active[s] = 1;
        slots.pos_x[s] = static_cast<std::int16_t>(20 + 55 * s);
        slots.pos_y[s] = static_cast<std::uint16_t>(20 + 60 * s);
        slots.vel_x[s] = static_cast<std::int16_t>(150 - 70 * static_cast<int>(s));
        slots.vel_y[s] = 200;
    }

    // Argument 1: balls reaching the floor are thrown in again; 0: they pile up in a corner,
    // touching each other and the walls (the slow case of the pair test).
    const bool relaunch = state.range(0) != 0;
    int step = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        engine::simulation::step_balls(*table);
        if (++step % 3 == 0) {
            // The main loop's part of a frame: gravity, and the flipper keys changing now and
            // then.
            for (std::size_t s = 0; s < 5; ++s) {
                if (slots.vel_y[s] < 320) {
                    slots.vel_y[s] = static_cast<std::int16_t>(slots.vel_y[s] + 4);
                }
                if (relaunch && slots.pos_y[s] >= 340) {
                    seed = seed * 1103515245u + 12345u;
                    slots.pos_x[s] = static_cast<std::int16_t>(20 + (seed >> 8) % 270);
                    slots.pos_y[s] = 15;
                    slots.vel_x[s] =
                        static_cast<std::int16_t>(static_cast<int>((seed >> 16) % 601) - 300);
                    slots.vel_y[s] = 100;
                }
            }
            table->runtime.keys.left_flipper_key = (step / 30) % 2;
            table->runtime.keys.right_flipper_key = (step / 45) % 2;
        }
        benchmark::DoNotOptimize(slots);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepFiveBalls)->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
