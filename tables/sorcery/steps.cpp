// The table's steps in the main loop and at start-up: the three palette flashes and the intro
// light show, the slingshot flash, the bumper window and the release of a locked ball.

#include "engine/game/game.h"
#include "engine/runtime/runtime.h"
#include "engine/video/state.h"
#include "engine/video/video.h"
#include "tables/sorcery/rules.h"
#include "tables/sorcery/state.h"

namespace tables::sorcery {

using engine::TableProgram;

namespace {

constexpr std::uint8_t LOCK_RELEASE_COOLDOWN = 25;
constexpr std::int16_t LOCK_RELEASE_VEL_X = -40;
constexpr std::int16_t LOCK_RELEASE_VEL_Y = 20;
constexpr std::uint16_t LOCK_RELEASE_FRAMES = 180;

void toggle_flash(TableProgram& table, std::uint8_t& lit, std::uint8_t colour, std::uint8_t dark) {
    lit = lit == 1 ? 0 : 1;
    const std::uint8_t level = lit == 1 ? FLASH_WHITE : dark;
    engine::video::set_dac_entry(table, colour, level, level, level);
}

}  // namespace

void toggle_left_flash(TableProgram& table) {
    toggle_flash(table, variables(table).left_flash_lit, COLOUR_LEFT_FLASH, FLASH_DARK);
}

void toggle_right_flash(TableProgram& table) {
    toggle_flash(table, variables(table).right_flash_lit, COLOUR_RIGHT_FLASH, FLASH_DARK);
}

void toggle_background_flash(TableProgram& table) {
    toggle_flash(table, variables(table).background_flash_lit, COLOUR_BACKGROUND_FLASH,
                 BACKGROUND_DARK);
}

void init_variables(TableProgram& table) {
    variables(table) = SorceryVariables{};
}

void start_intro_light_show(TableProgram& table) {
    // From the stored states (lit) to dark.
    toggle_left_flash(table);
    toggle_right_flash(table);
    toggle_background_flash(table);
}

void step_intro_light_show(TableProgram& table) {
    // The frame number rounded down to even: each event toggles in two consecutive frames, a
    // one-frame white flash.
    switch (table.runtime.launch.intro_frames & ~1u) {
        case 90:
        case 138:
            toggle_left_flash(table);
            break;
        case 144:
            toggle_right_flash(table);
            break;
        case 104:
        case 154:
        case 170:
            toggle_right_flash(table);
            toggle_background_flash(table);
            break;
        case 150:
            toggle_left_flash(table);
            toggle_background_flash(table);
            break;
        default:
            break;
    }
}

void step_sling_flash(TableProgram& table) {
    std::uint8_t& flash = variables(table).sling_flash;
    if (flash == 1 || flash == 2) {
        flash -= 1;
        toggle_left_flash(table);
    } else if (flash == 3 || flash == 4) {
        toggle_right_flash(table);
        flash -= 1;
        if (flash == 2) {
            flash = 0;
        }
    }
}

void step_bumper_window(TableProgram& table) {
    std::uint8_t& window = variables(table).bumper_window;
    if (window != 0) {
        window -= 1;
    }
}

bool release_locked_ball(TableProgram& table) {
    SorceryTableState& state = table_state(table);
    if (state.ball_locked != 1) {
        return false;
    }
    table.pc.trace("ball unlocked");
    if (table.runtime.launch.demo_mode != 1) {
        show_rule_message(table, "BALL UNLOCKED", LINE_BALL_UNLOCKED, engine::video::Font::Font8,
                          EFFECT_EXPLODE);
    }
    state.ball_locked = 0;
    table.simulation.trigger_cooldown = LOCK_RELEASE_COOLDOWN;
    auto& slots = table.simulation.ball_slots;
    slots.pos_x[0] = CRYSTAL_BALL_EXIT.x;
    slots.pos_y[0] = CRYSTAL_BALL_EXIT.y;
    slots.active[0] = 1;
    slots.vel_x[0] = LOCK_RELEASE_VEL_X;
    slots.vel_y[0] = LOCK_RELEASE_VEL_Y;
    // The end of ball, which clears the slot levels, does not come: a ball that drained raised
    // comes back on the playfield level.
    slots.level[0] = 0;
    // No end of ball follows this drain.
    table.runtime.loop.drain_countdown = 0;
    engine::game::wait_frames(table, LOCK_RELEASE_FRAMES);
    table.video.message_dots.frame_counter = engine::video::MESSAGE_ENDING;
    engine::runtime::step_frame(table);
    return true;
}

}  // namespace tables::sorcery
