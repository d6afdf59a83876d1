// The one-way deflector (FEh) at the top right: a ball reaching it moving right, or not moving
// sideways, is thrown back to the left; a ball moving left passes.

#include "tables/billiards/rules.h"
#include "tables/billiards/state.h"

namespace tables::billiards {

namespace {

constexpr std::uint16_t DEFLECT_SHIFT_PX = 2;

}  // namespace

void deflect_one_way(engine::TableProgram& table, std::uint8_t colour) {
    auto& ball = table.simulation.current_ball;
    if (ball.vel_x >= 0) {
        trace_trigger(table, colour, "deflect_one_way");
        ball.moved = 1;
        ball.vel_x = static_cast<std::int16_t>(-ball.vel_x);
        ball.pos_x = static_cast<std::uint16_t>(ball.pos_x - DEFLECT_SHIFT_PX);
    }
    table.simulation.trigger_cooldown = BUMPER_COOLDOWN;
}

}  // namespace tables::billiards
