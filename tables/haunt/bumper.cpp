// The bumper and slingshot hook. It runs inside the physics step (the timer interrupt), so it
// only stores bytes and words: lamps, the flash slot, the kick, the cooldown, the sound request
// and the score. The score display is deferred to the main loop's next pass.

#include <string>

#include "engine/game/game.h"
#include "engine/runtime/runtime.h"
#include "engine/simulation/config.h"
#include "tables/haunt/rules.h"
#include "tables/haunt/state.h"

namespace tables::haunt {

using engine::TableProgram;

namespace {

constexpr std::uint8_t BUMPER_COOLDOWN = 3;  // frames
constexpr std::uint8_t SLINGSHOT_KICK = 9;
constexpr std::uint8_t SLINGSHOT_FLASH_FRAMES = 5;
constexpr std::uint8_t BUMPER_FLASH_FRAMES = 1;
// The slingshots lie below line 300; bumper 3 shares their colour but lies above line 200.
constexpr std::uint16_t SLINGSHOT_MIN_POS_Y = 201;
constexpr std::int16_t RIGHT_SLINGSHOT_MIN_POS_X = 145;

}  // namespace

void handle_bumper_hit(TableProgram& table, std::uint8_t colour, std::int16_t, std::uint16_t,
                       int slot) {
    // A tilted table turns the bumpers into plain walls: the cooldown stays 0, so the hook is
    // called again at the next contact.
    if (table.runtime.tilt.tilted == 1) {
        return;
    }
    table.simulation.kick_strength =
        static_cast<std::uint8_t>(table.simulation.physics_params.bumper_kick);
    engine::simulation::bumper_cooldown(table.simulation, table.config.simulation) =
        BUMPER_COOLDOWN;
    auto& loop = table.runtime.loop;
    const auto& slots = table.simulation.ball_slots;
    if (slots.pos_y[slot] >= SLINGSHOT_MIN_POS_Y) {
        table.simulation.kick_strength = SLINGSHOT_KICK;
        engine::game::post_sound(table, SOUND_SLINGSHOT);
        loop.flash_frames = SLINGSHOT_FLASH_FRAMES;
        loop.flash_lamp = slots.pos_x[slot] >= RIGHT_SLINGSHOT_MIN_POS_X ? LAMP_RIGHT_SLINGSHOT
                                                                         : LAMP_LEFT_SLINGSHOT;
        set_lamp(table, loop.flash_lamp, engine::game::LAMP_ON);
        table.pc.trace(loop.flash_lamp == LAMP_RIGHT_SLINGSHOT ? "slingshot right"
                                                               : "slingshot left");
        return;
    }
    engine::game::post_sound(table, SOUND_BUMPER);
    const int bumper = colour - BUMPER_1 + 1;
    set_lamp(table, LAMP_BUMPER_1 - 1 + bumper, engine::game::LAMP_ON);
    loop.flash_lamp = static_cast<std::uint8_t>(LAMP_BUMPER_1 - 1 + bumper);
    loop.flash_frames = BUMPER_FLASH_FRAMES;
    const std::uint32_t value = table_state(table).bumper_value;
    table.game.player_record.score += value;
    engine::runtime::defer_display(table, show_bumper_score);
    table.pc.trace("bumper " + std::to_string(bumper) + " " + std::to_string(value));
}

void show_bumper_score(TableProgram& table) {
    engine::game::show_score(table, table.game.player_record.score);
}

}  // namespace tables::haunt
