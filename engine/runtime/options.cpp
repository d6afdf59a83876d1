// The single-key options of the main loop (tracking speed, pause, panel slide, music and sound
// switches), the key guard and the demo autopilot.

#include "engine/game/game.h"
#include "engine/runtime/loop.h"
#include "engine/runtime/runtime.h"
#include "engine/table_program.h"
#include "engine/video/video.h"
#include "platform/driver_abi.h"

namespace engine::runtime {
namespace {

constexpr std::uint16_t MENU_LINE = 160;
constexpr std::uint16_t MENU_CHOICES_POSITION = video::view_position(140, 39);
constexpr std::uint16_t OPTION_TEXT_LINE = 185;
constexpr std::uint8_t EFFECT_STILL = 0;
constexpr std::uint8_t EFFECT_SLIDE_RIGHT = 9;
// Number of guard steps during which option keys are ignored after one acts; last_scan_code is
// read every pass, so without the guard a held key would act again on each pass. guarded counts
// down once per call, and a normal pass calls it twice (panel keys, then music keys), so 20 lasts
// about 10 passes and 40 about 20. In demo mode the autopilot adds a third call.
constexpr std::uint8_t KEY_GUARD_FRAMES = 20;
constexpr std::uint8_t PANEL_KEY_GUARD_FRAMES = 40;

// Split-line rows of the panel: 441 shown, 480 hidden. Hiding starts at 437 and moves 2 a pass,
// reaching 481 after 22 passes; showing starts at 480 and reaches 440 after 20 passes. Each is
// then clamped to its end row, while the view bottom moves one line a pass and is finally set to
// 298 or 279.
constexpr std::uint16_t SPLIT_PANEL_SHOWN = 441;
constexpr std::uint16_t SPLIT_PANEL_HIDDEN = 480;
constexpr std::uint16_t SPLIT_HIDE_START = 437;
constexpr std::uint16_t VIEW_BOTTOM_WITH_PANEL = 298;
constexpr std::uint16_t VIEW_BOTTOM_WITHOUT_PANEL = 279;

// The autopilot watches the first three slots. A ball whose position has not changed gets one more
// vel_x on the 25th such pass; one counter serves all three slots and restarts whenever a watched
// ball moves. A flipper pressed by the autopilot is held for 10 passes.
constexpr int DEMO_SLOTS = 3;
constexpr std::uint8_t DEMO_STUCK_FRAMES = 25;
constexpr std::uint8_t DEMO_FLIPPER_FRAMES = 10;
// Balls at or below row 350 fire the left flipper for x 88–138 and the right one for x 148–193.
constexpr std::uint16_t DEMO_FLIPPER_ROW = 350;

// Values kept in panel_slide; Still means no slide is running.
enum class PanelSlide : std::uint8_t { Still = 0, Hiding = 1, Showing = 2 };

std::uint8_t last_scan_code(const TableProgram& table) {
    return table.runtime.keys.last_scan_code;
}

void show_option_text(TableProgram& table, std::string_view text) {
    video::show_message(table, text, video::view_position(OPTION_TEXT_LINE), video::Font::Font5,
                        EFFECT_SLIDE_RIGHT);
}

// Counts the guard down by one; true while it was still set (the key is ignored).
bool guarded(TableProgram& table) {
    std::uint8_t& guard = table.runtime.loop.key_guard;
    if (guard == 0) {
        return false;
    }
    guard -= 1;
    return true;
}

// Polls last_scan_code, idling between polls, until done accepts the code; the keyboard handler
// changes the code meanwhile.
void wait_for_scan_code(TableProgram& table, bool (*done)(std::uint8_t)) {
    // A closed window ends the wait like a key, so that the main loop can end the run.
    while (!done(last_scan_code(table)) && !table.pc.close_requested()) {
        table.pc.idle();
    }
}

}  // namespace

void choose_tracking_speed(TableProgram& table) {
    LoopVariables& loop = table.runtime.loop;
    video::show_message(table, "BALL TRACKING SPEED", video::view_position(MENU_LINE),
                        video::Font::Font8, EFFECT_STILL);
    video::append_dot_text_medium(table, "S)LOW  F)AST  I)NSTANT", MENU_CHOICES_POSITION);
    for (;;) {
        step_frame(table);
        const std::uint8_t code = last_scan_code(table);
        if (code == scan::S) {
            loop.tracking_speed = 3;
            break;
        }
        if (code == scan::F) {
            loop.tracking_speed = 2;
            break;
        }
        if (code == scan::I) {
            loop.tracking_speed = 0;
            break;
        }
    }
    loop.view_line = tracking_target(table);
    table.video.message_dots.frame_counter = video::MESSAGE_ENDING;
    step_frame(table);
    step_frame(table);
    loop.key_guard = KEY_GUARD_FRAMES;
}

// The pause waits on the key alone, without frame steps: the physics stops once the frame's
// budget is spent and the music driver is not served.
void pause_table(TableProgram& table) {
    table.pc.trace("pause");
    video::clear_message_area(table);
    video::show_pause_banner(table);
    // Three waits: until P is no longer the last code, which its release ends; until a press
    // arrives; then until that press is released. So any key pressed and let go after P ends the
    // pause.
    wait_for_scan_code(table, [](std::uint8_t code) { return code != scan::P; });
    wait_for_scan_code(table, [](std::uint8_t code) { return code <= scan::RELEASED; });
    wait_for_scan_code(table, [](std::uint8_t code) { return code >= scan::RELEASED; });
    video::clear_message_area(table);
    game::draw_status_line(table);
}

// Enter switches the panel and starts a slide that slide_panel carries out over the next passes;
// the manual view is dropped. Showing starts from the hidden row 480, and hiding starts at 437,
// four rows above the shown row.
void toggle_panel(TableProgram& table) {
    if (guarded(table) || last_scan_code(table) != scan::ENTER) {
        return;
    }
    LoopVariables& loop = table.runtime.loop;
    loop.key_guard = PANEL_KEY_GUARD_FRAMES;
    loop.panel_shown ^= 1;
    loop.manual_view_line = 0;
    if (loop.panel_shown == 1) {
        loop.panel_slide = static_cast<std::uint8_t>(PanelSlide::Showing);
        loop.split_line = SPLIT_PANEL_HIDDEN;
    } else {
        loop.panel_slide = static_cast<std::uint8_t>(PanelSlide::Hiding);
        loop.split_line = SPLIT_HIDE_START;
    }
}

// One slide step a pass: the split line moves 2 rows and the view bottom and view line move 1 with
// it. At the end row both are set to their final values and the slide stops. While hiding, the
// view line stops at 0.
void slide_panel(TableProgram& table) {
    LoopVariables& loop = table.runtime.loop;
    if (loop.panel_slide == static_cast<std::uint8_t>(PanelSlide::Hiding)) {
        loop.split_line += 2;
        loop.view_bottom -= 1;
        if (loop.view_line > 0) {
            loop.view_line -= 1;
        }
        video::set_split_line(table, loop.split_line);
        if (loop.split_line >= SPLIT_PANEL_HIDDEN) {
            loop.split_line = SPLIT_PANEL_HIDDEN;
            video::set_split_line(table, SPLIT_PANEL_HIDDEN);
            loop.panel_slide = static_cast<std::uint8_t>(PanelSlide::Still);
            loop.view_bottom = VIEW_BOTTOM_WITHOUT_PANEL;
        }
    } else if (loop.panel_slide == static_cast<std::uint8_t>(PanelSlide::Showing)) {
        loop.split_line -= 2;
        loop.view_bottom += 1;
        loop.view_line += 1;
        video::set_split_line(table, loop.split_line);
        if (loop.split_line <= SPLIT_PANEL_SHOWN) {
            loop.split_line = SPLIT_PANEL_SHOWN;
            video::set_split_line(table, SPLIT_PANEL_SHOWN);
            loop.view_bottom = VIEW_BOTTOM_WITH_PANEL;
            loop.panel_slide = static_cast<std::uint8_t>(PanelSlide::Still);
        }
    }
}

// M switches music through the driver, or only reports that none is available when no driver is
// present; S switches sound effects. Either key starts the key guard, so a held key acts once.
// sound_fx_on flips between 0 and 1 by xor.
void handle_music_keys(TableProgram& table) {
    if (guarded(table)) {
        return;
    }
    LaunchVariables& launch = table.runtime.launch;
    const std::uint8_t code = last_scan_code(table);
    if (code == scan::M) {
        table.runtime.loop.key_guard = KEY_GUARD_FRAMES;
        if (launch.driver_present != 1) {
            show_option_text(table, "NO MUSIC AVAILABLE");
        } else if (launch.music_on == 0) {
            launch.music_on = 1;
            driver_music(table, platform::driver_abi::MUSIC_ON);
            show_option_text(table, "MUSIC ON");
        } else {
            launch.music_on = 0;
            driver_music(table, platform::driver_abi::MUSIC_OFF);
            show_option_text(table, "MUSIC OFF");
        }
    } else if (code == scan::S) {
        table.runtime.loop.key_guard = KEY_GUARD_FRAMES;
        launch.sound_fx_on ^= 1;
        show_option_text(table, launch.sound_fx_on == 1 ? "SOUND FX ON" : "SOUND FX OFF");
    }
}

// Plays the demo. Flipper keys set here stay down for 10 passes and are then both released. Only
// the first ball found in a flipper window is served in a pass, since the loop stops there. Any
// key press (a code below 0x80) made once the guard has run out opens the quit prompt.
void run_demo_autopilot(TableProgram& table) {
    LoopVariables& loop = table.runtime.loop;
    KeyState& keys = table.runtime.keys;
    simulation::BallSlots& slots = table.simulation.ball_slots;
    if (loop.demo_flipper_hold != 0) {
        loop.demo_flipper_hold -= 1;
    } else {
        keys.left_flipper_key = 0;
        keys.right_flipper_key = 0;
    }
    for (int slot = 0; slot < DEMO_SLOTS; ++slot) {
        if (slots.active[slot] != 1) {
            continue;
        }
        const auto x = static_cast<std::uint16_t>(slots.pos_x[slot]);
        const std::uint16_t y = slots.pos_y[slot];
        if (x == loop.demo_stuck_x[slot] && y == loop.demo_stuck_y[slot]) {
            loop.demo_stuck_frames += 1;
            if (loop.demo_stuck_frames == DEMO_STUCK_FRAMES) {
                slots.vel_x[slot] += 1;
            }
        } else {
            loop.demo_stuck_x[slot] = x;
            loop.demo_stuck_y[slot] = y;
            loop.demo_stuck_frames = 0;
        }
        if (y >= DEMO_FLIPPER_ROW) {
            if (slots.pos_x[slot] >= 88 && slots.pos_x[slot] <= 138) {
                keys.left_flipper_key = 1;
                loop.demo_flipper_hold = DEMO_FLIPPER_FRAMES;
                break;
            }
            if (slots.pos_x[slot] >= 148 && slots.pos_x[slot] <= 193) {
                keys.right_flipper_key = 1;
                loop.demo_flipper_hold = DEMO_FLIPPER_FRAMES;
                break;
            }
        }
    }
    if (!guarded(table) && last_scan_code(table) < scan::RELEASED) {
        run_quit_prompt(table, 0);
    }
}

}  // namespace engine::runtime
