// The top lanes (F0h..F3h) raise the bonus multiplier and, at 5X, the bumper value; the max lanes
// (F4h..F6h) light the whole kickout ladder. A flipper press moves the lit lanes of both groups.

#include <algorithm>
#include <span>
#include <string>

#include "engine/game/game.h"
#include "tables/billiards/rules.h"
#include "tables/billiards/state.h"

namespace tables::billiards {

using engine::TableProgram;
using engine::game::COLOUR_LAMP_LIT;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;

namespace {

constexpr std::uint32_t TOP_LANE_POINTS = 300;
constexpr std::uint32_t TOP_LANES_AT_5X_POINTS = 10'000;

// True only when every lane is LANE_LIT; an empty span would give true.
bool all_lit(std::span<const std::uint8_t> lanes) {
    return std::all_of(lanes.begin(), lanes.end(), [](std::uint8_t s) { return s == LANE_LIT; });
}

// Rotates a lane group left by one and copies its states into its lamps (state 1 is LAMP_OFF,
// state 2 LAMP_ON).
void rotate_group(TableProgram& table, std::span<std::uint8_t> lanes, int first_lamp) {
    // Lane 1 takes lane 2's state and the last lane takes lane 1's: with four lanes in states A B
    // C D, the group becomes B C D A.
    std::rotate(lanes.begin(), lanes.begin() + 1, lanes.end());
    for (std::size_t k = 0; k < lanes.size(); ++k) {
        // The lane state is passed straight in as the lamp value, so lane states must stay valid
        // lamp values.
        set_lamp(table, first_lamp + static_cast<int>(k), lanes[k]);
    }
}

}  // namespace

void roll_top_lane(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "roll_top_lane");
    BilliardsTableState& state = table_state(table);
    const int lane = colour - TOP_LANE_1;
    // A lane that is already lit pays nothing and plays no sound.
    if (state.top_lane_state[lane] == LANE_LIT) {
        exit_with_cooldown(table);
        return;
    }
    engine::game::post_sound(table, SOUND_TOP_LANE);
    set_lamp(table, LAMP_TOP_LANE_1 + lane, LAMP_ON);
    award_points(table, "top lane", TOP_LANE_POINTS);
    state.top_lane_state[lane] = LANE_LIT;
    // The cooldown is set before the completion check, so it holds whether or not the group
    // completes.
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
    if (!all_lit(state.top_lane_state)) {
        return;
    }
    state.top_lane_state.fill(LANE_UNLIT);
    for (int lamp = LAMP_TOP_LANE_1; lamp <= LAMP_TOP_LANE_4; ++lamp) {
        set_lamp(table, lamp, LAMP_OFF);
    }
    // Lamp worked example: multiplier 2 gives lamp 39 (2X), and 5 gives 42 (5X). Lower multiplier
    // lamps are not turned off.
    if (state.bonus_multiplier < MULTIPLIER_MAX) {
        state.bonus_multiplier += 1;
        set_lamp(table, LAMP_MULTIPLIER_2X - 2 + state.bonus_multiplier, LAMP_ON);
        table.pc.trace("award multiplier " + std::to_string(state.bonus_multiplier));
        return;
    }
    // Once the multiplier is at MULTIPLIER_MAX, completing the top lanes pays 10,000. That is paid
    // even when the bumper value is already at its maximum.
    award_points(table, "top lanes at 5X", TOP_LANES_AT_5X_POINTS);
    if (state.bumper_value < BUMPER_VALUE_MAX) {
        state.bumper_value += BUMPER_VALUE_STEP;
        // Bumper value 200 gives lamp 5 - 1 + 2 = 6, and 400 gives lamp 8.
        set_lamp(table, LAMP_BUMPER_VALUE_100 - 1 + static_cast<int>(state.bumper_value / 100),
                 LAMP_ON);
        table.pc.trace("award bumper value " + std::to_string(state.bumper_value));
    }
}

void roll_max_lane(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "roll_max_lane");
    BilliardsTableState& state = table_state(table);
    const int lane = colour - MAX_LANE_1;
    if (state.max_lane_state[lane] == LANE_LIT) {
        exit_with_cooldown(table);
        return;
    }
    // A max lane pays no points; its only reward is lighting the ladder once all three are lit.
    set_lamp(table, LAMP_MAX_LANE_1 + lane, LAMP_ON);
    engine::game::post_sound(table, SOUND_BIG_AWARD);
    state.max_lane_state[lane] = LANE_LIT;
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
    if (!all_lit(state.max_lane_state)) {
        return;
    }
    state.max_lane_state.fill(LANE_UNLIT);
    for (int lamp = LAMP_MAX_LANE_1; lamp <= LAMP_MAX_LANE_3; ++lamp) {
        set_lamp(table, lamp, LAMP_OFF);
    }
    // The whole ladder lights, whatever was lit before.
    state.lit_ball_count = LADDER_BALLS;
    // hold_kickout_ball later pays these from lit_ball_count down and darkens each one.
    for (int lamp = LAMP_LADDER_BALL_1; lamp <= LAMP_LADDER_BALL_7; ++lamp) {
        set_lamp(table, lamp, COLOUR_LAMP_LIT);
    }
    table.pc.trace("award ladder lit");
}

// Rotation keeps the number of lit lanes. The completion checks run only in the roll handlers, so
// a rotation never completes a group.
void rotate_lanes(TableProgram& table) {
    BilliardsTableState& state = table_state(table);
    rotate_group(table, state.top_lane_state, LAMP_TOP_LANE_1);
    rotate_group(table, state.max_lane_state, LAMP_MAX_LANE_1);
}

}  // namespace tables::billiards
