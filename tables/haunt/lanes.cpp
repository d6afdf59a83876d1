// Top lanes and ghost lanes: the four top lanes arm F7h and F8h; the two ghost lanes light the
// letters G H O S T and pay the awards armed at them.

#include <string>

#include "engine/game/game.h"
#include "engine/video/video.h"
#include "tables/haunt/rules.h"
#include "tables/haunt/state.h"

namespace tables::haunt {

using engine::TableProgram;
using engine::game::COLOUR_LAMP_DARK;
using engine::game::COLOUR_LAMP_LIT;
using engine::game::COLOUR_LAMP_PULSE;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;

namespace {

// Lights the next G H O S T letter: next_letter counts from LAMP_LETTER_G, so 0..4 are lamps
// 77..81, and the lamp of the letter after it pulses as the next to earn.
void light_ghost_letter(TableProgram& table) {
    HauntTableState& state = table_state(table);
    // With both flags cleared, the next pass of either lane only lights the other lane, so each
    // letter takes a left-right or right-left pair.
    state.left_lane_gives_letter = 0;
    state.right_lane_gives_letter = 0;
    engine::game::post_sound(table, SOUND_GHOST_LETTER);
    set_lamp(table, LAMP_LETTER_G + state.next_letter, COLOUR_LAMP_LIT);
    state.next_letter += 1;
    // A full word darks the letters and restarts at G, whose lamp then pulses at the end. It pays
    // 1,000,000 times ghost_count after its increment, so 3,000,000 when the count reaches 3.
    if (state.next_letter == GHOST_LETTERS) {
        state.next_letter = 0;
        for (int lamp = LAMP_LETTER_G; lamp <= LAMP_LETTER_T; ++lamp) {
            set_lamp(table, lamp, COLOUR_LAMP_DARK);
        }
        state.ghost_count += 1;
        const std::uint32_t award = 1'000'000u * state.ghost_count;
        table.pc.trace("award ghost bonus " + std::to_string(award));
        engine::game::add_score(table, award);
        show_rule_message(table, "GHOST BONUS", 8);
    } else {
        // next_letter is already advanced, so this traces the count of letters lit: 1 after G.
        table.pc.trace("award ghost letter " + std::to_string(state.next_letter));
        engine::game::add_score(table, 60'000);
        show_rule_message(table, "SPELL  G H O S T", 8);
    }
    set_lamp(table, LAMP_LETTER_G + state.next_letter, COLOUR_LAMP_PULSE);
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
    add_bonus_count(table);
}

// Each known kind disarms the lane and darks its lamp; an unknown kind pays nothing and leaves
// left_award_armed set, though the cooldown is still taken.
void collect_left_lane_award(TableProgram& table) {
    HauntTableState& state = table_state(table);
    switch (state.left_award_kind) {
        case LEFT_AWARD_ADD_TO_JACKPOT:
            state.left_award_armed = 0;
            set_lamp(table, LAMP_LEFT_AWARD_JACKPOT, COLOUR_LAMP_DARK);
            show_rule_message(table, "10 MILLION ADDED TO JACKPOT", 11);
            // Raises the jackpot, paid later by the right lane, without scoring now.
            state.jackpot_value += 10'000'000;
            table.pc.trace("award jackpot raised to " + std::to_string(state.jackpot_value));
            // The score field shows the new jackpot until the next score display.
            engine::game::show_score(table, state.jackpot_value);
            break;
        case LEFT_AWARD_SLIME:
            show_rule_message(table, "SLIME - 10 MILLION", 9);
            table.pc.trace("award slime 10000000");
            engine::game::add_score(table, 10'000'000);
            set_lamp(table, LAMP_LEFT_AWARD_SLIME, COLOUR_LAMP_DARK);
            state.left_award_armed = 0;
            // This bit is only compared with TEN_MIL_ALL when check_ramp_combo runs after a ramp,
            // not here.
            state.ten_mil_bits |= TEN_MIL_SLIME;
            break;
        case LEFT_AWARD_GHOST_MILLIONS: {
            // The count is in the shared HauntVariables, not the player's HauntTableState; the
            // award grows by 5,000,000 each time, so the second collection pays 10,000,000.
            HauntVariables& shared = variables(table);
            shared.ghost_millions_count += 1;
            const std::uint32_t award = 5'000'000u * shared.ghost_millions_count;
            table.pc.trace("award ghost millions " + std::to_string(award));
            engine::game::add_score(table, award);
            // The score field shows the award until the next score display.
            engine::game::show_score(table, award);
            show_rule_message(table, "GHOST MILLIONS", 11);
            set_lamp(table, LAMP_LEFT_AWARD_GHOST_MILLIONS, COLOUR_LAMP_DARK);
            state.left_award_armed = 0;
            break;
        }
        default:
            break;
    }
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
}

// As on the left lane, an unknown kind pays nothing and leaves the lane armed.
void collect_right_lane_award(TableProgram& table) {
    HauntTableState& state = table_state(table);
    switch (state.right_award_kind) {
        case RIGHT_AWARD_JACKPOT:
            show_rule_message(table, "JACKPOT!!!", 1, engine::video::Font::Font8);
            table.pc.trace("award jackpot " + std::to_string(state.jackpot_value));
            // jackpot_value is paid but not reset here.
            engine::game::add_score(table, state.jackpot_value);
            state.right_award_armed = 0;
            set_lamp(table, LAMP_JACKPOT, COLOUR_LAMP_DARK);
            break;
        case RIGHT_AWARD_RIGHT_GHOST:
            state.right_award_armed = 0;
            set_lamp(table, LAMP_RIGHT_GHOST_PATH, COLOUR_LAMP_DARK);
            show_rule_message(table, "RIGHT GHOST = MILLION POINTS", 11);
            table.pc.trace("award right ghost 5000000");
            engine::game::add_score(table, 5'000'000);
            // The score field shows the award until the next score display.
            engine::game::show_score(table, 5'000'000);
            break;
        default:
            break;
    }
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
}

}  // namespace

// Colours CBh..CEh map to lamps 5..8 and lanes 0..3, so CDh gives lamp 7, lane 2. The lamp goes
// off with a short cooldown on every roll, repeats included.
void roll_top_lane(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "roll_top_lane");
    HauntVariables& shared = variables(table);
    const int lamp = colour - TOP_LANE_1 + LAMP_TOP_LANE_1;
    const int lane = lamp - LAMP_TOP_LANE_1;
    set_lamp(table, lamp, LAMP_OFF);
    table.simulation.trigger_cooldown = SHORT_COOLDOWN;
    if (shared.top_lane_state[lane] == TOP_LANE_ROLLED) {
        return;
    }
    engine::game::post_sound(table, SOUND_TOP_LANE);
    shared.top_lane_state[lane] = TOP_LANE_ROLLED;
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
    // Only the roll that leaves no lane unrolled gets past this loop.
    for (std::uint8_t lane_state : shared.top_lane_state) {
        if (lane_state == TOP_LANE_NOT_ROLLED) {
            return;
        }
    }
    // All lanes are relit and lane_toggle flips, so completions alternate between arming F8 and
    // F7, leaving exactly one armed.
    for (int i = 0; i < TOP_LANES; ++i) {
        shared.top_lane_state[i] = TOP_LANE_NOT_ROLLED;
        set_lamp(table, LAMP_TOP_LANE_1 + i, LAMP_ON);
    }
    HauntTableState& state = table_state(table);
    state.lane_toggle ^= 1;
    if (state.lane_toggle == 1) {
        set_lamp(table, LAMP_F8_ARMED, COLOUR_LAMP_PULSE);
        set_lamp(table, LAMP_F7_ARMED, COLOUR_LAMP_DARK);
        state.f8_armed = 1;
        state.f7_armed = 0;
        table.pc.trace("award top lanes arm F8");
    } else {
        set_lamp(table, LAMP_F8_ARMED, COLOUR_LAMP_DARK);
        set_lamp(table, LAMP_F7_ARMED, COLOUR_LAMP_PULSE);
        state.f7_armed = 1;
        state.f8_armed = 0;
        table.pc.trace("award top lanes arm F7");
    }
}

// [a, b, c, d] becomes [b, c, d, a]; the lane states are written straight in as lamp values.
void rotate_top_lanes(TableProgram& table) {
    auto& lanes = variables(table).top_lane_state;
    const std::uint8_t first = lanes[0];
    for (int i = 0; i + 1 < TOP_LANES; ++i) {
        lanes[i] = lanes[i + 1];
    }
    lanes[TOP_LANES - 1] = first;
    for (int i = 0; i < TOP_LANES; ++i) {
        set_lamp(table, LAMP_TOP_LANE_1 + i, lanes[i]);
    }
}

// An armed left award is collected first. Otherwise a letter is lit if the right lane lit this
// one; otherwise the right lane is lit for a letter. Passing left twice just repeats the hint. The
// colour argument is unused; the trace names LEFT_GHOST_LANE.
void pass_left_ghost_lane(TableProgram& table, std::uint8_t) {
    trace_trigger(table, LEFT_GHOST_LANE, "pass_left_ghost_lane");
    HauntTableState& state = table_state(table);
    if (state.left_award_armed != 0) {
        collect_left_lane_award(table);
    } else if (state.left_lane_gives_letter == 1) {
        light_ghost_letter(table);
    } else {
        state.right_lane_gives_letter = 1;
        show_rule_message(table, "RIGHT GHOST LANE LITES LETTER", 11);
        table.simulation.trigger_cooldown = RULE_COOLDOWN;
    }
}

// While a right award is armed, this lane pays it and gives no letter, even when
// right_lane_gives_letter is set.
void pass_right_ghost_lane(TableProgram& table, std::uint8_t) {
    trace_trigger(table, RIGHT_GHOST_LANE, "pass_right_ghost_lane");
    HauntTableState& state = table_state(table);
    if (state.right_award_armed != 0) {
        collect_right_lane_award(table);
    } else if (state.right_lane_gives_letter == 1) {
        light_ghost_letter(table);
    } else {
        state.left_lane_gives_letter = 1;
        show_rule_message(table, "LEFT GHOST LANE LITES LETTER", 9);
        table.simulation.trigger_cooldown = RULE_COOLDOWN;
    }
}

}  // namespace tables::haunt
