// The kickout hole (FDh): it holds the ball, pays the lit balls of the ladder one by one from the
// highest down, then throws the ball out towards the left.

#include <string>

#include "engine/game/game.h"
#include "engine/video/video.h"
#include "tables/billiards/rules.h"
#include "tables/billiards/state.h"

namespace tables::billiards {

using engine::TableProgram;

namespace {

void place_current_ball(TableProgram& table, const BallSpot& spot) {
    auto& ball = table.simulation.current_ball;
    ball.moved = 1;
    ball.pos_x = spot.x;
    ball.pos_y = spot.y;
    ball.vel_x = spot.vel_x;
    ball.vel_y = spot.vel_y;
}

}  // namespace

void hold_kickout_ball(TableProgram& table, std::uint8_t colour) {
    std::uint16_t& timer = variables(table).kickout_timer;
    BilliardsTableState& state = table_state(table);
    const std::uint16_t lit = state.lit_ball_count;
    if (timer == 0) {
        // Taken: the ball is held from the next frame on.
        trace_trigger(table, colour, "hold_kickout_ball");
        timer = static_cast<std::uint16_t>(KICKOUT_FRAMES_PER_BALL * lit + KICKOUT_HOLD_BASE);
        table.simulation.trigger_cooldown = SHORT_COOLDOWN;
        return;
    }
    timer -= 1;
    place_current_ball(table, KICKOUT_HOLD);
    // The composition does not draw a moved ball, so the held ball is drawn here, in both pages
    // so that it does not flicker.
    engine::video::draw_ball_both_pages(table, static_cast<std::int16_t>(KICKOUT_HOLD.x),
                                        KICKOUT_HOLD.y);
    table.simulation.trigger_cooldown = SHORT_COOLDOWN;
    if (lit > 0 && timer == KICKOUT_FRAMES_PER_BALL * lit + KICKOUT_PAY_BASE) {
        set_lamp(table, LAMP_LADDER_BALL_1 - 1 + lit, engine::game::COLOUR_LAMP_DARK);
        award_points(table, "kickout ball " + std::to_string(lit), LADDER_BALL_POINTS * lit);
        state.lit_ball_count -= 1;
        engine::game::post_sound(table, SOUND_KICKOUT_PAY);
        return;
    }
    if (timer == KICKOUT_THROW_AT) {
        timer = 0;
        table.simulation.trigger_cooldown = RULE_COOLDOWN;
        place_current_ball(table, KICKOUT_THROW);
        table.pc.trace("kickout throw");
    }
}

}  // namespace tables::billiards
