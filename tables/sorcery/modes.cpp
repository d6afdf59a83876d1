// The timed modes' running totals and expiry. The fireball and lightning modes grow their totals
// at the end of most handlers and at every bumper or slingshot hit; the warrior jackpot, when it
// runs out, unlights the crystal ball.

#include "engine/game/game.h"
#include "engine/runtime/runtime.h"
#include "tables/sorcery/rules.h"
#include "tables/sorcery/state.h"

namespace tables::sorcery {

using engine::TableProgram;

namespace {

constexpr std::uint32_t FIREBALL_STEP = 100'000;
constexpr std::uint32_t LIGHTNING_STEP = 180'000;

}  // namespace

void add_mode_total(TableProgram& table) {
    auto& timed = table.game.timed_mode;
    if (timed.timed_mode == MODE_FIREBALL) {
        timed.mode2_total += FIREBALL_STEP;
        engine::game::show_score(table, timed.mode2_total);
    }
    if (timed.timed_mode == MODE_LIGHTNING) {
        timed.mode3_total += LIGHTNING_STEP;
        engine::game::show_score(table, timed.mode3_total);
    }
}

// The same mode steps from inside the physics step: the totals grow at once, and the main
// loop's next pass shows them.
void add_mode_total_from_hit(TableProgram& table) {
    auto& timed = table.game.timed_mode;
    if (timed.timed_mode == MODE_FIREBALL) {
        timed.mode2_total += FIREBALL_STEP;
        engine::runtime::defer_display(table, show_fireball_total);
    }
    if (timed.timed_mode == MODE_LIGHTNING) {
        timed.mode3_total += LIGHTNING_STEP;
        engine::runtime::defer_display(table, show_lightning_total);
    }
}

void show_fireball_total(TableProgram& table) {
    engine::game::show_score(table, table.game.timed_mode.mode2_total);
}

void show_lightning_total(TableProgram& table) {
    engine::game::show_score(table, table.game.timed_mode.mode3_total);
}

void mode_expiry(TableProgram& table) {
    // Only the warrior jackpot has expiry actions. Kept as built: a crystal ball lit by a ramp
    // entrance during the mode goes out with it.
    if (table.game.timed_mode.timed_mode == MODE_WARRIOR_JACKPOT) {
        table_state(table).crystal_ball_lit = 0;
        set_lamp(table, LAMP_CRYSTAL_BALL, engine::game::LAMP_ON);
        set_lamp(table, LAMP_WARRIOR_JACKPOT, engine::game::LAMP_ON);
    }
}

}  // namespace tables::sorcery
