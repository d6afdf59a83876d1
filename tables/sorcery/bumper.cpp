// The bumper and slingshot hook. It runs inside the physics step (the timer interrupt), so it
// only stores: the kick, the cooldown (one byte with the trigger cooldown on this table), the
// sound request, lamp bytes, the flash slot, the bumper window, the sling flash, the score and
// the mode totals. It never draws: what the score field should show is handed to the main
// loop's next pass with defer_display.

#include <string>

#include "engine/game/game.h"
#include "engine/runtime/runtime.h"
#include "engine/simulation/simulation.h"
#include "tables/sorcery/rules.h"
#include "tables/sorcery/state.h"

namespace tables::sorcery {

using engine::TableProgram;

namespace {

constexpr std::uint8_t HIT_COOLDOWN = 7;  // frames; also mutes the triggers
constexpr std::uint8_t SLINGSHOT_KICK = 8;
constexpr std::uint8_t BUMPER_FLASH_FRAMES = 3;
constexpr std::uint8_t SLINGSHOT_FLASH_FRAMES = 5;
constexpr std::uint32_t BUMPER_AWARD = 7'000;

}  // namespace

void show_score_from_hit(TableProgram& table) {
    show_live_score(table);
}

void handle_bumper_hit(TableProgram& table, std::uint8_t colour, std::int16_t, std::uint16_t,
                       int slot) {
    // The physics step counts CFh among the bumper colours, but no bumper has it: such a pixel
    // is a plain wall.
    if (colour < UPPER_RIGHT_BUMPER || colour > LOWER_BUMPER) {
        return;
    }
    if (table.runtime.tilt.tilted != 1) {
        auto& sim = table.simulation;
        auto& loop = table.runtime.loop;
        const auto& slots = sim.ball_slots;
        sim.kick_strength = static_cast<std::uint8_t>(sim.physics_params.bumper_kick);
        engine::simulation::bumper_cooldown(sim, table.config.simulation) = HIT_COOLDOWN;
        // The slot's own position decides: below line 200 every bumper colour is a slingshot.
        if (slots.pos_y[slot] <= BUMPER_MAX_POS_Y) {
            engine::game::post_sound(table, SOUND_BUMPER);
            variables(table).bumper_window = BUMPER_WINDOW_FRAMES;
            loop.flash_frames = BUMPER_FLASH_FRAMES;
            const auto lamp =
                static_cast<std::uint8_t>(LAMP_BUMPER_1 + colour - UPPER_RIGHT_BUMPER);
            set_lamp(table, lamp, engine::game::LAMP_ON);
            loop.flash_lamp = lamp;
            table.pc.trace("bumper " + std::to_string(lamp - LAMP_BUMPER_1 + 1));
            table.game.player_record.score += BUMPER_AWARD;
            engine::runtime::defer_display(table, show_score_from_hit);
        } else {
            engine::game::post_sound(table, SOUND_SLINGSHOT);
            sim.kick_strength = SLINGSHOT_KICK;
            const bool right = slots.pos_x[slot] >= RIGHT_SLINGSHOT_MIN_POS_X;
            variables(table).sling_flash = right ? SLING_FLASH_RIGHT : SLING_FLASH_LEFT;
            const std::uint8_t lamp = right ? LAMP_RIGHT_SLINGSHOT : LAMP_LEFT_SLINGSHOT;
            set_lamp(table, lamp, engine::game::LAMP_ON);
            loop.flash_lamp = lamp;
            loop.flash_frames = SLINGSHOT_FLASH_FRAMES;
            table.pc.trace(right ? "slingshot right" : "slingshot left");
        }
    }
    // The mode steps run at every call, also while tilted.
    add_mode_total_from_hit(table);
}

}  // namespace tables::sorcery
