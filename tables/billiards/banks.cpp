// The three target banks: the seven-target bank (C0h..C6h) starts multiball, the four-target
// bank (C7h..CAh) opens the outlane gate, and the two-target bank (CBh, CCh) advances the bonus.

#include <algorithm>
#include <span>
#include <string>

#include "engine/game/game.h"
#include "engine/simulation/simulation.h"
#include "tables/billiards/rules.h"
#include "tables/billiards/state.h"

namespace tables::billiards {

using engine::TableProgram;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;

namespace {

constexpr std::uint32_t BANK7_COMPLETE_POINTS = 5'000;
constexpr std::uint32_t BANK4_COMPLETE_POINTS = 1'000;
constexpr std::uint32_t TARGET_IN_MULTIBALL_POINTS = 1'000;
constexpr int NO_SLOT = -1;

bool any_up(std::span<const std::uint8_t> down) {
    return std::any_of(down.begin(), down.end(), [](std::uint8_t d) { return d == 0; });
}

bool slot_free(const TableProgram& table, int slot) {
    return table.simulation.ball_slots.active[slot] == 0;
}

void put_ball(TableProgram& table, int slot, const BallSpot& spot) {
    auto& slots = table.simulation.ball_slots;
    slots.active[slot] = 1;
    slots.pos_x[slot] = static_cast<std::int16_t>(spot.x);
    slots.pos_y[slot] = spot.y;
    slots.vel_x[slot] = spot.vel_x;
    slots.vel_y[slot] = spot.vel_y;
}

// A new target that does not complete its bank; worth points only with three balls in play.
void finish_bank_hit(TableProgram& table) {
    engine::game::post_sound(table, SOUND_TARGET);
    if (!slot_free(table, 0) && !slot_free(table, 1) && !slot_free(table, 2)) {
        award_points(table, "target", TARGET_IN_MULTIBALL_POINTS);
    }
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
}

// Launches a ball from the shooter lane and puts a ball at the kickout hole. The slots are written
// directly; the current ball's `moved` stays 0, so the new positions stand.
void start_multiball(TableProgram& table) {
    int launched = NO_SLOT;
    if (slot_free(table, 1) && slot_free(table, 2)) {
        launched = 1;
    } else if (slot_free(table, 0)) {
        launched = 0;
    }
    if (launched == NO_SLOT) {
        return;
    }
    put_ball(table, launched, MULTIBALL_LAUNCH);
    // Slot 2 always takes the second ball; a ball already there is moved to the kickout hole.
    put_ball(table, 2, MULTIBALL_SECOND);
    engine::game::post_sound(table, SOUND_MULTIBALL);
    table.runtime.loop.manual_view_line = 0;
    table.simulation.outlane_gate_open = 0;
    engine::simulation::set_outlane_gate(table);
    table.pc.trace("multiball " + std::to_string(launched));
}

}  // namespace

void hit_bank7_target(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "hit_bank7_target");
    BilliardsTableState& state = table_state(table);
    const int target = colour - BANK7_TARGET_1;
    if (state.bank7_down[target] == 1) {
        exit_with_cooldown(table);
        return;
    }
    set_lamp(table, LAMP_BANK7_TARGET_1 + target, LAMP_ON);
    state.bank7_down[target] = 1;
    if (any_up(state.bank7_down)) {
        finish_bank_hit(table);
        return;
    }
    state.bank7_down.fill(0);
    for (int lamp = LAMP_BANK7_TARGET_1; lamp <= LAMP_BANK7_TARGET_7; ++lamp) {
        set_lamp(table, lamp, LAMP_OFF);
    }
    award_points(table, "seven-target bank", BANK7_COMPLETE_POINTS);
    start_multiball(table);
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
}

void hit_bank4_target(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "hit_bank4_target");
    BilliardsTableState& state = table_state(table);
    const int target = colour - BANK4_TARGET_1;
    if (state.bank4_down[target] == 1) {
        exit_with_cooldown(table);
        return;
    }
    set_lamp(table, LAMP_BANK4_TARGET_1 + target, LAMP_ON);
    engine::game::post_sound(table, SOUND_TARGET);
    state.bank4_down[target] = 1;
    if (any_up(state.bank4_down)) {
        finish_bank_hit(table);
        return;
    }
    state.bank4_down.fill(0);
    for (int lamp = LAMP_BANK4_TARGET_1; lamp <= LAMP_BANK4_TARGET_4; ++lamp) {
        set_lamp(table, lamp, LAMP_OFF);
    }
    award_points(table, "four-target bank", BANK4_COMPLETE_POINTS);
    // The gate opens only while one ball is in play.
    if (slot_free(table, 1) && slot_free(table, 2) && table.simulation.outlane_gate_open == 0) {
        table.simulation.outlane_gate_open = 1;
        engine::simulation::set_outlane_gate(table);
        engine::game::post_sound(table, SOUND_GATE_OPEN);
        table.pc.trace("award outlane gate");
    }
    advance_bonus_count(table);
}

void hit_bank2_target(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "hit_bank2_target");
    BilliardsTableState& state = table_state(table);
    const int target = colour == BANK2_LOWER_TARGET ? 1 : 0;
    if (state.bank2_down[target] == 1) {
        exit_with_cooldown(table);
        return;
    }
    set_lamp(table, LAMP_BANK2_UPPER_TARGET + target, LAMP_ON);
    state.bank2_down[target] = 1;
    if (state.bank2_down[1 - target] == 0) {
        engine::game::post_sound(table, SOUND_TARGET);
        table.simulation.trigger_cooldown = RULE_COOLDOWN;
        return;
    }
    state.bank2_down.fill(0);
    set_lamp(table, LAMP_BANK2_UPPER_TARGET, LAMP_OFF);
    set_lamp(table, LAMP_BANK2_LOWER_TARGET, LAMP_OFF);
    engine::game::post_sound(table, SOUND_ADVANCE);
    advance_bonus_count(table);
}

}  // namespace tables::billiards
