// The colour animation, every other frame: two red pulses (colours 28h and 29h) and a running
// light over B0h..BFh whose base levels count like an odometer and grow brighter with worm holes.

#include "engine/video/video.h"
#include "tables/space/rules.h"
#include "tables/space/state.h"

namespace tables::space {

using engine::TableProgram;

namespace {

constexpr std::uint8_t ANIMATE_ON_TOGGLE = 2;
constexpr int RAMP_HALF = RUNNING_LIGHT_COLOURS / 2;

// One pulse step: writes the red level, then moves it and turns at 0 and 12. A pulse at 100 is
// off and skipped whole, so it stays at 100 (and never writes a level beyond the DAC's range)
// until a rule starts it.
void step_pulse(TableProgram& table, std::uint8_t colour, std::uint8_t& level, std::int8_t& step) {
    if (level == PULSE_OFF) {
        return;
    }
    engine::video::set_dac_entry(table, colour, level, 0, 0);
    level = static_cast<std::uint8_t>(level + step);
    if (level == 0 || level == PULSE_TOP) {
        step = static_cast<std::int8_t>(-step);
    }
}

// Moves one base level; true when it left 1..cycle_max (its step turned, the next level moves).
// A level that left the range is not clamped: it comes back at its next change.
bool step_light_level(std::uint8_t& level, std::int8_t& step, std::uint8_t cycle_max) {
    const int moved = level + step;
    level = static_cast<std::uint8_t>(moved);
    if (moved <= 0 || moved > cycle_max) {
        step = static_cast<std::int8_t>(-step);
        return true;
    }
    return false;
}

}  // namespace

void step_colour_animation(TableProgram& table) {
    SpaceVariables& shared = variables(table);
    shared.colour_frame_toggle = shared.colour_frame_toggle == 1 ? 2 : 1;
    if (shared.colour_frame_toggle == ANIMATE_ON_TOGGLE) {
        animate_table_colours(table);
    }
}

void animate_table_colours(TableProgram& table) {
    SpaceVariables& shared = variables(table);
    step_pulse(table, PULSE_A_COLOUR, shared.pulse_a, shared.pulse_a_step);
    step_pulse(table, PULSE_B_COLOUR, shared.pulse_b, shared.pulse_b_step);

    // A rising and falling ramp of brightness: +0..+7, then +8 down to +1.
    for (int k = 0; k < RUNNING_LIGHT_COLOURS; ++k) {
        const int offset = k < RAMP_HALF ? k : RUNNING_LIGHT_COLOURS - k;
        const auto colour = static_cast<std::uint8_t>(
            RUNNING_LIGHT_FIRST + (shared.light_phase + k) % RUNNING_LIGHT_COLOURS);
        engine::video::set_dac_entry(table, colour,
                                     static_cast<std::uint8_t>(shared.light_level[0] + offset),
                                     static_cast<std::uint8_t>(shared.light_level[1] + offset),
                                     static_cast<std::uint8_t>(shared.light_level[2] + offset));
    }

    for (std::size_t component = 0; component < shared.light_level.size(); ++component) {
        if (!step_light_level(shared.light_level[component], shared.light_step[component],
                              shared.cycle_max)) {
            break;
        }
    }
    shared.light_phase =
        static_cast<std::uint8_t>((shared.light_phase + 1) % RUNNING_LIGHT_COLOURS);
}

}  // namespace tables::space
