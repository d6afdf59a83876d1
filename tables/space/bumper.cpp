// The bumper hook: slingshots, the cannon and the three satellites. It runs inside the physics
// step (the timer interrupt), so it only stores bytes and words: the kick, the shared cooldown,
// the flash slot, lamp bytes, the sound request, satellite_bonus and the score (an addition the
// main loop's own additions cannot be interrupted in, since they never wait). It never draws:
// it defers the satellite message with its number and the score to the main loop's next pass,
// so the dot list is never rebuilt while a pass uses it.

#include <string>

#include "engine/game/game.h"
#include "engine/runtime/runtime.h"
#include "tables/space/rules.h"
#include "tables/space/state.h"

namespace tables::space {

using engine::TableProgram;
using engine::game::LAMP_ON;
using engine::video::Font;

namespace {

constexpr std::uint8_t BUMPER_COOLDOWN = 4;  // frames; also stops trigger dispatch
constexpr std::uint8_t FLASH_CANNON_START = 16;
constexpr std::uint32_t CANNON_POINTS = 1'000'000;
constexpr std::uint32_t SATELLITE_POINTS = 35'000;
constexpr int SATELLITE_NUMBER_BLANKS = 5;

}  // namespace

void handle_bumper_hit(TableProgram& table, std::uint8_t colour, std::int16_t, std::uint16_t,
                       int slot) {
    // A tilted table turns the bumpers into plain walls, without a cooldown.
    if (table.runtime.tilt.tilted == 1) {
        return;
    }
    table.simulation.kick_strength =
        static_cast<std::uint8_t>(table.simulation.physics_params.bumper_kick);
    set_cooldown(table, BUMPER_COOLDOWN);
    SpaceVariables& shared = variables(table);
    const auto& slots = table.simulation.ball_slots;
    // The slot's own position decides, whatever the colour.
    if (slots.pos_y[slot] >= SLINGSHOT_MIN_POS_Y) {
        shared.flash_lamp = slots.pos_x[slot] < RIGHT_SLINGSHOT_MIN_POS_X ? LAMP_LEFT_SLINGSHOT
                                                                          : LAMP_RIGHT_SLINGSHOT;
        set_lamp(table, shared.flash_lamp, LAMP_ON);
        engine::game::post_sound(table, SOUND_SLINGSHOT);
        table.pc.trace(shared.flash_lamp == LAMP_LEFT_SLINGSHOT ? "slingshot left"
                                                                : "slingshot right");
        return;
    }
    if (slots.pos_x[slot] >= CANNON_MIN_POS_X) {
        shared.flash_lamp = FLASH_CANNON_START;
        set_lamp(table, LAMP_CANNON, LAMP_ON);
        engine::game::post_sound(table, SOUND_CANNON);
        table.pc.trace("cannon");
        if (table_state(table).cannon_on == 1) {
            table.pc.trace("award cannon " + std::to_string(CANNON_POINTS));
            table.game.player_record.score += CANNON_POINTS;
            engine::runtime::defer_display(table, show_bumper_score);
        }
        return;
    }
    // Satellite colours D0h..D2h light lamps 1..3.
    shared.flash_lamp =
        static_cast<std::uint8_t>(colour - (int{SATELLITE_1} - int{LAMP_SATELLITE_1}));
    set_lamp(table, shared.flash_lamp, LAMP_ON);
    engine::game::post_sound(table, SOUND_SATELLITE);
    SpaceTableState& state = table_state(table);
    state.satellite_bonus += SATELLITE_BONUS_STEP;
    table.pc.trace("award satellite " + std::to_string(SATELLITE_POINTS) + " bonus " +
                   std::to_string(state.satellite_bonus));
    table.game.player_record.score += SATELLITE_POINTS;
    engine::runtime::defer_display(table, show_satellite_bonus);
    engine::runtime::defer_display(table, show_bumper_score);
}

void show_satellite_bonus(TableProgram& table) {
    show_rule_message(table, "SATELLITE BONUS IS NOW", LINE_RULE, Font::Font5, EFFECT_RISE);
    append_number_text(table, table_state(table).satellite_bonus, NUMBER_X_SATELLITE_BONUS,
                       SATELLITE_NUMBER_BLANKS);
}

void show_bumper_score(TableProgram& table) {
    engine::game::show_score(table, table.game.player_record.score);
}

}  // namespace tables::space
