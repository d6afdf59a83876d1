// The table's main-loop steps: the shooter-lane gate, the backdrop pulse and the top-lane
// rotation's variables.

#include "engine/simulation/simulation.h"
#include "engine/video/video.h"
#include "tables/haunt/rules.h"
#include "tables/haunt/state.h"

namespace tables::haunt {

using engine::TableProgram;

namespace {

// The backdrop steps every fifth call of step_background_pulse, with glow_level bounded by 0 and
// 8.
constexpr std::uint8_t PULSE_EVERY_FRAMES = 5;
constexpr std::uint8_t GLOW_MIN = 0;
constexpr std::uint8_t GLOW_MAX = 8;

}  // namespace

// Puts every shared variable, the glow and top-lane states among them, back to HauntVariables'
// default values.
void init_variables(TableProgram& table) {
    variables(table) = HauntVariables{};
}

// Ball slot 0 at LANE_LEFT_MAX_X or further left has left the shooter lane.
void close_shooter_gate_when_ball_leaves(TableProgram& table) {
    auto& simulation = table.simulation;
    // The shooter_gate_closed check makes set_shooter_lane_gate run once, on the first frame the
    // ball is far enough left.
    if (simulation.shooter_gate_closed != 1 && simulation.ball_slots.pos_x[0] <= LANE_LEFT_MAX_X) {
        simulation.shooter_gate_closed = 1;
        engine::simulation::set_shooter_lane_gate(table);
    }
}

void step_background_pulse(TableProgram& table) {
    auto& divider = table.runtime.loop.pulse_divider;
    divider += 1;
    if (divider == PULSE_EVERY_FRAMES) {
        divider = 0;
        pulse_background_palette(table);
    }
}

void pulse_background_palette(TableProgram& table) {
    HauntVariables& shared = variables(table);
    const int level = shared.glow_level;
    // Colour 9Fh - k gets blue level + 3k, and red and green a quarter of that: at level 4, 9Fh is
    // 1,1,4 and 90h is 12,12,49.
    for (int k = 0; k < BACKDROP_COLOURS; ++k) {
        const auto blue = static_cast<std::uint8_t>(level + 3 * k);
        const auto red_green = static_cast<std::uint8_t>(blue / 4);
        engine::video::set_dac_entry(table, static_cast<std::uint8_t>(BACKDROP_LAST_COLOUR - k),
                                     red_green, red_green, blue);
    }
    auto& flippers = table.simulation.flipper_display;
    flippers.flipper_glow = static_cast<std::uint8_t>(level);
    for (const auto& list : flippers.hidden_flipper_colours) {
        for (std::uint8_t colour : list) {
            // A 0 colour ends its list.
            if (colour == 0) {
                break;
            }
            engine::video::set_dac_entry(table, colour, 0, 0, static_cast<std::uint8_t>(level));
        }
    }
    // The level moves by glow_step - 2. With glow_step 3 it climbs by 1 to 8, where XOR 2 gives 1
    // and it falls back by 1 to 0.
    shared.glow_level = static_cast<std::uint8_t>(shared.glow_level + shared.glow_step - 2);
    if (shared.glow_level == GLOW_MIN || shared.glow_level == GLOW_MAX) {
        shared.glow_step ^= 2;
    }
}

}  // namespace tables::haunt
