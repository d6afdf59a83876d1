// The bumper and slingshot hook. It runs inside the physics step (the timer interrupt), so it
// only stores single values: the kick, the shared cooldown, one lamp, the flash slot, the sound
// request and the score (one 32-bit addition, which no rule's own addition can straddle: the
// rules add without waiting). It never draws: the score is shown by the main loop's next pass,
// through the deferred display.

#include <string>

#include "engine/game/game.h"
#include "engine/runtime/runtime.h"
#include "tables/billiards/rules.h"
#include "tables/billiards/state.h"

namespace tables::billiards {

using engine::TableProgram;

namespace {

constexpr std::uint8_t SLINGSHOT_KICK = 6;
constexpr std::uint8_t SLINGSHOT_FLASH_FRAMES = 4;
constexpr std::uint8_t BUMPER_FLASH_FRAMES = 2;

void flash(TableProgram& table, std::uint8_t lamp, std::uint8_t frames) {
    set_lamp(table, lamp, engine::game::LAMP_ON);
    table.runtime.loop.flash_lamp = lamp;
    table.runtime.loop.flash_frames = frames;
}

}  // namespace

void handle_bumper_hit(TableProgram& table, std::uint8_t colour, std::int16_t, std::uint16_t,
                       int slot) {
    // A tilted table turns bumpers and slingshots into plain walls: no kick, no cooldown.
    if (table.runtime.tilt.tilted == 1) {
        return;
    }
    auto& sim = table.simulation;
    sim.kick_strength = static_cast<std::uint8_t>(sim.physics_params.bumper_kick);
    // One byte with the trigger cooldown: the triggers stay quiet for these frames too.
    sim.trigger_cooldown = BUMPER_COOLDOWN;
    const auto pos_x = static_cast<std::uint16_t>(sim.ball_slots.pos_x[slot]);
    const std::uint16_t pos_y = sim.ball_slots.pos_y[slot];
    if (pos_y > SLINGSHOT_BELOW_POS_Y) {
        engine::game::post_sound(table, SOUND_SLINGSHOT);
        sim.kick_strength = SLINGSHOT_KICK;
        const bool left = pos_x <= LEFT_SLINGSHOT_MAX_POS_X;
        flash(table, left ? LAMP_LEFT_SLINGSHOT : LAMP_RIGHT_SLINGSHOT, SLINGSHOT_FLASH_FRAMES);
        table.pc.trace(left ? "slingshot left" : "slingshot right");
        return;
    }
    engine::game::post_sound(table, SOUND_BUMPER);
    // The lower bumper shares D1h with the upper right one; it is told apart by its line.
    std::uint8_t lamp = LAMP_LOWER_BUMPER;
    if (pos_y < LOWER_BUMPER_MIN_POS_Y) {
        lamp = static_cast<std::uint8_t>(LAMP_UPPER_LEFT_BUMPER + colour - UPPER_LEFT_BUMPER);
    }
    flash(table, lamp, BUMPER_FLASH_FRAMES);
    const std::uint32_t value = table_state(table).bumper_value;
    table.game.player_record.score += value;
    engine::runtime::defer_display(table, show_current_score);
    table.pc.trace("bumper " + std::to_string(lamp - LAMP_UPPER_LEFT_BUMPER + 1) + " " +
                   std::to_string(value));
}

void show_current_score(TableProgram& table) {
    engine::game::show_score(table, table.game.player_record.score);
}

}  // namespace tables::billiards
