// The lower playfield: the outlanes arm their kickbacks and light god symbols, the inlanes only
// hold off other triggers, the kickbacks shoot a ball back up, the drop-target bank pays
// 1,000,000 and lights ball lock 1 and the LITE SYMBOL lamps, and the one-way gate throws back
// balls that try to enter the shooter lane from the playfield.

#include "engine/game/game.h"
#include "tables/myth/rules.h"

namespace tables::myth {

using engine::TableProgram;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;

namespace {

constexpr std::uint32_t KICKBACK_POINTS = 20'000;
constexpr std::uint32_t TARGET_POINTS = 10'000;
constexpr std::uint32_t BANK_POINTS = 1'000'000;
constexpr std::int16_t KICKBACK_VEL_Y = -450;
constexpr std::int16_t LEFT_KICKBACK_VEL_X = 2;
constexpr std::uint8_t KICKBACK_FLASH_FRAMES = 8;
constexpr std::int16_t GATE_THROW_EXTRA = 50;
constexpr std::uint16_t GATE_PUSH_X = 3;
constexpr int FIRST_BANK_TARGET = 1;  // drop_target_down index of FAh
constexpr int LAST_BANK_TARGET = 3;

struct Side {
    std::uint8_t MythTableState::*kickback_armed;
    std::uint8_t MythTableState::*lite_symbol;
    Lamp armed_lamp;
    Lamp lite_symbol_lamp;
    Lamp flash_lamp;
    std::uint16_t kickback_column;
    std::int16_t kickback_vel_x;
};
constexpr Side LEFT{&MythTableState::kickback_armed_left,
                    &MythTableState::lite_symbol_left,
                    LAMP_LEFT_KICKBACK_ARMED,
                    LAMP_LEFT_LITE_SYMBOL,
                    LAMP_LEFT_KICKBACK_FLASH,
                    LEFT_KICKBACK_COLUMN,
                    LEFT_KICKBACK_VEL_X};
constexpr Side RIGHT{&MythTableState::kickback_armed_right,
                     &MythTableState::lite_symbol_right,
                     LAMP_RIGHT_KICKBACK_ARMED,
                     LAMP_RIGHT_LITE_SYMBOL,
                     LAMP_RIGHT_KICKBACK_FLASH,
                     RIGHT_KICKBACK_COLUMN,
                     0};

bool bank_complete(const MythTableState& state) {
    for (int target = FIRST_BANK_TARGET; target <= LAST_BANK_TARGET; ++target) {
        if (state.drop_target_down[target] == 0) {
            return false;
        }
    }
    return true;
}

void complete_bank(TableProgram& table) {
    MythTableState& state = table_state(table);
    for (int target = FIRST_BANK_TARGET; target <= LAST_BANK_TARGET; ++target) {
        state.drop_target_down[target] = 0;
        set_lamp(table, LAMP_DROP_TARGET_1 + target, LAMP_OFF);
    }
    credit(table, BANK_POINTS);
    state.bank_completions += 1;
    if ((state.balls_locked & BALL_1_LOCKED) == 0) {
        state.lock1_lit = 1;
        set_lamp(table, LAMP_LOCK_1_LIT, LAMP_BLINK);
        show_rule_message(table, MSG_LOCK_1_LIT);
    }
    // The first completion lights the left LITE SYMBOL; one while it is still lit, the right.
    set_lamp(table, LAMP_LEFT_LITE_SYMBOL, LAMP_BLINK);
    if (state.lite_symbol_left == 1) {
        set_lamp(table, LAMP_RIGHT_LITE_SYMBOL, LAMP_BLINK);
        state.lite_symbol_right = 1;
    }
    state.lite_symbol_left = 1;
}

}  // namespace

void pass_outlane(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "pass_outlane");
    MythTableState& state = table_state(table);
    const Side& side = table.simulation.current_ball.pos_x >= RIGHT_OUTLANE_MIN_X ? RIGHT : LEFT;
    set_lamp(table, side.armed_lamp, LAMP_BLINK);
    state.*side.kickback_armed = 1;
    if (state.*side.lite_symbol == 1) {
        // Used up also when a symbol already waits; then no symbol is lit.
        state.*side.lite_symbol = 0;
        set_lamp(table, side.lite_symbol_lamp, LAMP_OFF);
        light_next_symbol(table, WaitingSymbolTest::Test);
        return;
    }
    table.simulation.trigger_cooldown = COOLDOWN_RULE;
}

void pass_inlane(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "pass_inlane");
    table.simulation.trigger_cooldown = COOLDOWN_RULE;
}

void fire_kickback(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "fire_kickback");
    MythTableState& state = table_state(table);
    engine::simulation::CurrentBall& ball = table.simulation.current_ball;
    const Side& side = ball.pos_x <= LEFT_KICKBACK_MAX_X ? LEFT : RIGHT;
    if (state.*side.kickback_armed == 1) {
        // The ball goes up from a fixed column at the height where it met the mark.
        ball.moved = 1;
        ball.vel_x = side.kickback_vel_x;
        ball.vel_y = KICKBACK_VEL_Y;
        ball.pos_x = side.kickback_column;
        table.runtime.loop.flash_lamp = side.flash_lamp;
        table.runtime.loop.flash_frames = KICKBACK_FLASH_FRAMES;
        set_lamp(table, side.flash_lamp, LAMP_ON);
        set_lamp(table, side.armed_lamp, LAMP_OFF);
        state.*side.kickback_armed = 0;
        engine::game::post_sound(table, SOUND_KICKBACK);
        award(table, KICKBACK_POINTS);
    } else {
        engine::game::post_sound(table, SOUND_KICKBACK_UNARMED);
    }
    table.simulation.trigger_cooldown = COOLDOWN_RULE;
}

void hit_drop_target(TableProgram& table, std::uint8_t colour) {
    MythTableState& state = table_state(table);
    const int target = colour - DROP_TARGET_SINGLE;
    if (state.drop_target_down[target] == 1) {
        table.simulation.trigger_cooldown = COOLDOWN_SHORT;
        return;
    }
    trace_trigger(table, colour, "hit_drop_target");
    set_lamp(table, LAMP_DROP_TARGET_1 + target, LAMP_ON);
    state.drop_target_down[target] = 1;
    if (bank_complete(state)) {
        complete_bank(table);
    }
    award(table, TARGET_POINTS);
    engine::game::post_sound(table, SOUND_TARGET);
    table.simulation.trigger_cooldown = COOLDOWN_RULE;
}

void deflect_one_way(TableProgram& table, std::uint8_t colour) {
    engine::simulation::CurrentBall& ball = table.simulation.current_ball;
    if (ball.vel_x >= 0) {
        trace_trigger(table, colour, "deflect_one_way");
        ball.moved = 1;
        ball.vel_x = static_cast<std::int16_t>(-ball.vel_x - GATE_THROW_EXTRA);
        ball.pos_x = static_cast<std::uint16_t>(ball.pos_x - GATE_PUSH_X);
    }
    // The gate acts again in the next frame while the ball still touches it.
    table.simulation.trigger_cooldown = COOLDOWN_SHORT;
}

}  // namespace tables::myth
