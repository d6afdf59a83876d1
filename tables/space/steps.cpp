// The table's main-loop steps: its variables at start-up, the shooter-lane gate and its lamp
// (where a demo ball leaving the lane gets its own fraction of a pixel), the three timers, the
// skill-shot timer at the plunger release and the flash step.

#include "engine/game/game.h"
#include "engine/simulation/simulation.h"
#include "tables/space/rules.h"
#include "tables/space/state.h"

namespace tables::space {

using engine::TableProgram;
using engine::game::LAMP_OFF;

namespace {

// flash_lamp 16..20 is the cannon lamp's countdown; it goes off when the count reaches 21.
constexpr std::uint8_t FLASH_CANNON_FIRST = 16;
constexpr std::uint8_t FLASH_CANNON_END = 21;
// Flashes above the satellite lamps show the score when they end.
constexpr std::uint8_t FLASH_SHOWS_SCORE_ABOVE = 4;

void count_down(std::uint16_t& timer) {
    if (timer != 0) {
        timer -= 1;
    }
}

// The demo plunges every ball alike from the same spot, and its end of ball changes nothing, so on
// the deterministic stand-in PC its balls would soon repeat one cycle for ever. Each demo ball
// that leaves the shooter lane therefore flies on from its own fraction of a pixel, taken from
// the count of demo balls: 16,384 balls in a row fly apart before a fraction comes round again.
constexpr std::uint32_t DEMO_FRACTION_SPREAD = 5419;  // odd, so the fractions are all different
constexpr std::uint32_t DEMO_FRACTIONS = 128 * 128;   // across, then down

void vary_demo_ball(TableProgram& table) {
    SpaceVariables& shared = variables(table);
    shared.demo_balls += 1;
    const std::uint32_t fraction = shared.demo_balls * DEMO_FRACTION_SPREAD % DEMO_FRACTIONS;
    auto& slots = table.simulation.ball_slots;
    slots.frac_x[0] = static_cast<std::int16_t>(fraction % 128);
    slots.frac_y[0] = static_cast<std::int16_t>(fraction / 128);
}

}  // namespace

void init_variables(TableProgram& table) {
    variables(table) = SpaceVariables{};
}

void close_shooter_gate_when_ball_leaves(TableProgram& table) {
    auto& simulation = table.simulation;
    // Slot 0 is tested whether it is in play or not.
    if (simulation.shooter_gate_closed != 1 &&
        simulation.ball_slots.pos_x[0] <= SHOOTER_LANE_LEFT_MAX_X) {
        simulation.shooter_gate_closed = 1;
        set_lamp(table, LAMP_SHOOTER_GATE, LAMP_OFF);
        engine::simulation::set_shooter_lane_gate(table);
        if (table.runtime.launch.demo_mode == 1 && simulation.ball_slots.active[0] == 1) {
            vary_demo_ball(table);
        }
    }
}

void count_down_timers(TableProgram& table) {
    SpaceTableCounters& count = counters(table);
    count_down(count.loop_timer);
    count_down(count.skill_shot_timer);
    count_down(count.ramp_award_guard);
}

void start_skill_shot_timer(TableProgram& table) {
    counters(table).skill_shot_timer = SKILL_SHOT_FRAMES;
}

void step_flash_lamp(TableProgram& table) {
    SpaceVariables& shared = variables(table);
    if (shared.flash_lamp == 0) {
        return;
    }
    if (shared.flash_lamp >= FLASH_CANNON_FIRST && shared.flash_lamp < FLASH_CANNON_END) {
        shared.flash_lamp += 1;
        if (shared.flash_lamp == FLASH_CANNON_END) {
            set_lamp(table, LAMP_CANNON, LAMP_OFF);
            engine::game::show_score(table, table.game.player_record.score);
            shared.flash_lamp = 0;
        }
        return;
    }
    set_lamp(table, shared.flash_lamp, LAMP_OFF);
    if (shared.flash_lamp > FLASH_SHOWS_SCORE_ABOVE) {
        engine::game::show_score(table, table.game.player_record.score);
    }
    shared.flash_lamp = 0;
}

}  // namespace tables::space
