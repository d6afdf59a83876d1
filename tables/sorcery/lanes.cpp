// The dragon-gold lane with its coin ladder and warrior jackpot, the inlanes that arm the
// kickers, the outlanes whose armed kicker shoots the ball back up, and the seven multiplier
// targets that raise the bonus multiplier.

#include "engine/game/game.h"
#include "tables/sorcery/rules.h"
#include "tables/sorcery/state.h"

namespace tables::sorcery {

using engine::TableProgram;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;

namespace {

// Paid per shown second plus one in collect_warrior_jackpot: with 12 seconds left the jackpot is
// 13,000,000, and the 25-second start in ramp.cpp caps it at 26,000,000.
constexpr std::uint32_t WARRIOR_JACKPOT_PER_SECOND = 1'000'000;
// Multiplied by the coin step after it advances, so successive hits pay 100,000, 200,000 and so
// on; the hit that completes the ladder resets the step to 0 first and so adds nothing.
constexpr std::uint32_t DRAGON_GOLD_PER_STEP = 100'000;
constexpr std::uint32_t TARGET_SET_AWARD = 1'000'000;
constexpr std::uint32_t TARGET_AWARD = 10'000;
// Negative vertical speed, and vel_x is zeroed with it, so a fired kicker sends the ball straight
// up from its spot.
constexpr std::int16_t KICKER_VEL_Y = -300;
// Frame count for the main loop's lamp flash, set together with flash_lamp to the side's firing
// lamp.
constexpr std::uint8_t KICKER_FLASH_FRAMES = 6;
// The countdown values that end the mode in the next frame, with its expiry actions.
constexpr std::uint16_t ENDING_MODE_SECONDS = 1;
constexpr std::int16_t ENDING_MODE_FRAMES = 59;

// One side's kicker wiring, so pass_inlane and pass_outlane serve both sides with the same code;
// armed is a pointer to member reached through table_state(table).*armed, and outlane_handler is
// the name traced when that kicker fires.
struct Side {
    std::uint8_t SorceryTableState::*armed;
    std::uint8_t inlane_lamp;
    std::uint8_t kicker_lamp;
    std::uint8_t firing_lamp;
    Spot kicker_spot;
    const char* outlane_handler;
};
constexpr Side LEFT{&SorceryTableState::left_kicker_armed,
                    LAMP_LEFT_INLANE,
                    LAMP_LEFT_KICKER,
                    LAMP_LEFT_KICKER_FIRING,
                    LEFT_KICKER_SPOT,
                    "hit_left_outlane"};
constexpr Side RIGHT{&SorceryTableState::right_kicker_armed,
                     LAMP_RIGHT_INLANE,
                     LAMP_RIGHT_KICKER,
                     LAMP_RIGHT_KICKER_FIRING,
                     RIGHT_KICKER_SPOT,
                     "hit_right_outlane"};

// Arms the side's kicker, with the inlane lamp steady and the kicker lamp blinking to show it;
// passing again while armed only rewrites the same values, though the mode step runs each time.
void pass_inlane(TableProgram& table, const Side& side) {
    set_lamp(table, side.inlane_lamp, LAMP_ON);
    set_lamp(table, side.kicker_lamp, LAMP_BLINK);
    table_state(table).*side.armed = 1;
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
    add_mode_total(table);
}

// Fires only an armed kicker: it disarms, swaps the lamps back to the unarmed look (inlane
// blinking, kicker steady, as in the starting record), puts the ball on the kicker spot, launches
// it and flashes the firing lamp.
void pass_outlane(TableProgram& table, std::uint8_t colour, const Side& side) {
    // An unarmed outlane sets no cooldown, so its mode step runs for every covered mark pixel.
    std::uint8_t& armed = table_state(table).*side.armed;
    if (armed == 1) {
        trace_trigger(table, colour, side.outlane_handler);
        engine::game::post_sound(table, SOUND_KICKER);
        armed = 0;
        set_lamp(table, side.inlane_lamp, LAMP_BLINK);
        set_lamp(table, side.kicker_lamp, LAMP_ON);
        auto& ball = table.simulation.current_ball;
        ball.pos_x = static_cast<std::uint16_t>(side.kicker_spot.x);
        ball.pos_y = side.kicker_spot.y;
        ball.vel_x = 0;
        ball.vel_y = KICKER_VEL_Y;
        ball.moved = 1;
        auto& loop = table.runtime.loop;
        loop.flash_frames = KICKER_FLASH_FRAMES;
        loop.flash_lamp = side.firing_lamp;
        set_lamp(table, side.firing_lamp, LAMP_ON);
        table.simulation.trigger_cooldown = RULE_COOLDOWN;
    }
    add_mode_total(table);
}

// The warrior jackpot: a million for every second shown plus one, and the mode ends in the
// next frame.
void collect_warrior_jackpot(TableProgram& table) {
    auto& timed = table.game.timed_mode;
    award(table, "warrior jackpot",
          WARRIOR_JACKPOT_PER_SECOND * (static_cast<std::uint32_t>(timed.mode_seconds) + 1));
    timed.mode_frames = ENDING_MODE_FRAMES;
    timed.mode_seconds = ENDING_MODE_SECONDS;
    set_lamp(table, LAMP_WARRIOR_JACKPOT, LAMP_ON);
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
    show_live_score(table);
    add_mode_total(table);
}

}  // namespace

// During the warrior jackpot the lane pays the jackpot and skips the coin ladder, sound and count
// included. Otherwise each hit darkens the current coin lamp and blinks the next; at step COINS -
// 1 only coin 6 goes out, and reaching DRAGON_GOLD_STEPS wraps the step to 0.
void hit_dragon_gold_lane(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "hit_dragon_gold_lane");
    if (table.game.timed_mode.timed_mode == MODE_WARRIOR_JACKPOT) {
        collect_warrior_jackpot(table);
        return;
    }
    SorceryTableState& state = table_state(table);
    engine::game::post_sound(table, SOUND_DRAGON_GOLD);
    variables(table).dragon_gold_count += 1;
    const std::uint16_t step = state.dragon_gold_step;
    if (step < COINS - 1) {
        set_lamp(table, LAMP_COIN_1 + step, LAMP_OFF);
        set_lamp(table, LAMP_COIN_1 + step + 1, LAMP_BLINK);
    } else if (step == COINS - 1) {
        set_lamp(table, LAMP_COIN_6, LAMP_OFF);
    }
    state.dragon_gold_step = static_cast<std::uint16_t>(step + 1);
    // A completed ladder relights the coins as at the start and, below JACKPOT_LEVEL_MAX, raises
    // the jackpot value: from level 0, lamp 41 goes steady, lamp 42 blinks and the level becomes
    // 1.
    if (state.dragon_gold_step == DRAGON_GOLD_STEPS) {
        state.dragon_gold_step = 0;
        set_lamp(table, LAMP_COIN_1, LAMP_BLINK);
        for (int lamp = LAMP_COIN_1 + 1; lamp <= LAMP_COIN_6; ++lamp) {
            set_lamp(table, lamp, LAMP_ON);
        }
        if (state.jackpot_level < JACKPOT_LEVEL_MAX) {
            set_lamp(table, LAMP_JACKPOT_10M + state.jackpot_level, LAMP_ON);
            set_lamp(table, LAMP_JACKPOT_20M + state.jackpot_level, LAMP_BLINK);
            state.jackpot_level += 1;
        }
    }
    award(table, "dragon gold", DRAGON_GOLD_PER_STEP * state.dragon_gold_step);
    show_live_score(table);
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
    add_mode_total(table);
}

void hit_left_inlane(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "hit_left_inlane");
    pass_inlane(table, LEFT);
}

void hit_right_inlane(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "hit_right_inlane");
    pass_inlane(table, RIGHT);
}

void hit_left_outlane(TableProgram& table, std::uint8_t colour) {
    pass_outlane(table, colour, LEFT);
}

void hit_right_outlane(TableProgram& table, std::uint8_t colour) {
    pass_outlane(table, colour, RIGHT);
}

// Colours F3h..F9h map to targets 0..6. A target already down gets only a 1-frame cooldown, with
// no score, sound or mode step. A new one goes dark and pays 10,000; if it was the last one
// standing, the set resets and pays 1,000,000 more.
void hit_multiplier_target(TableProgram& table, std::uint8_t colour) {
    SorceryTableState& state = table_state(table);
    const int target = colour - MULTIPLIER_TARGET_1;
    if (state.multiplier_target_down[target] == 1) {
        exit_with_cooldown(table);
        return;
    }
    trace_trigger(table, colour, "hit_multiplier_target");
    set_lamp(table, LAMP_TARGET_1 + target, LAMP_OFF);
    set_lamp(table, LAMP_TARGET_SECOND_1 + target, LAMP_OFF);
    state.multiplier_target_down[target] = 1;
    bool all_down = true;
    for (std::uint8_t down : state.multiplier_target_down) {
        all_down = all_down && down == 1;
    }
    if (all_down) {
        state.multiplier_target_down.fill(0);
        // Lamps 13..26 are both lamps of every target, relit for the next set.
        for (int lamp = LAMP_TARGET_1; lamp <= LAMP_TARGET_SECOND_7; ++lamp) {
            set_lamp(table, lamp, LAMP_ON);
        }
        award(table, "target set", TARGET_SET_AWARD);
        // The multiplier lamps follow the new value m: at m = 2, lamp 30 (2X) goes steady and lamp
        // 31 blinks; at BONUS_MULTIPLIER_MAX no next lamp blinks, and later sets leave the
        // multiplier as it is.
        if (state.bonus_multiplier < BONUS_MULTIPLIER_MAX) {
            state.bonus_multiplier += 1;
            const int m = state.bonus_multiplier;
            set_lamp(table, LAMP_MULTIPLIER_2X - 2 + m, LAMP_ON);
            if (m < BONUS_MULTIPLIER_MAX) {
                set_lamp(table, LAMP_MULTIPLIER_2X - 1 + m, LAMP_BLINK);
            }
        }
    }
    award(table, "target", TARGET_AWARD);
    show_live_score(table);
    engine::game::post_sound(table, SOUND_BONUS_STEP);
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
    add_mode_total(table);
}

}  // namespace tables::sorcery
