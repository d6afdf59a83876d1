// The slingshot hook. It runs inside the physics step (the timer interrupt) and may interrupt the
// main loop anywhere, so it only stores bytes and words (the kick, the bumper cooldown, the flash
// slot, a lamp, the sound request) and makes one 32-bit addition to the score. It draws nothing:
// the new score is shown by the main loop at the start of its next pass.

#include <string>

#include "engine/game/game.h"
#include "engine/runtime/runtime.h"
#include "engine/simulation/config.h"
#include "tables/myth/rules.h"

namespace tables::myth {

using engine::TableProgram;

namespace {

constexpr std::uint8_t SLINGSHOT_COOLDOWN = 3;  // frames
constexpr std::uint8_t SLINGSHOT_FLASH_FRAMES = 4;
constexpr std::uint32_t SLINGSHOT_POINTS = 10'000;

void show_slingshot_score(TableProgram& table) {
    show_current_score(table);
}

}  // namespace

void handle_bumper_hit(TableProgram& table, std::uint8_t, std::int16_t, std::uint16_t, int slot) {
    // A tilted table turns the slingshots into plain walls: the cooldown stays 0, so the hook is
    // called again at the next touching probe point.
    if (table.runtime.tilt.tilted == 1) {
        return;
    }
    table.simulation.kick_strength =
        static_cast<std::uint8_t>(table.simulation.physics_params.bumper_kick);
    engine::simulation::bumper_cooldown(table.simulation, table.config.simulation) =
        SLINGSHOT_COOLDOWN;
    table.game.player_record.score += SLINGSHOT_POINTS;
    engine::runtime::defer_display(table, show_slingshot_score);
    auto& loop = table.runtime.loop;
    loop.flash_frames = SLINGSHOT_FLASH_FRAMES;
    engine::game::post_sound(table, SOUND_SLINGSHOT);
    // The flash has one slot: a lamp flashed before stays on until its own next flash runs out.
    const bool left = table.simulation.ball_slots.pos_x[slot] <= LEFT_SLINGSHOT_MAX_X;
    loop.flash_lamp = left ? LAMP_LEFT_SLINGSHOT : LAMP_RIGHT_SLINGSHOT;
    set_lamp(table, loop.flash_lamp, engine::game::LAMP_ON);
    table.pc.trace(left ? "slingshot left" : "slingshot right");
}

}  // namespace tables::myth
