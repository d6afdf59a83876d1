// The timer and keyboard interrupt handlers and the frame waits.

#include "engine/game/game.h"
#include "engine/runtime/loop.h"
#include "engine/runtime/runtime.h"
#include "engine/simulation/simulation.h"
#include "engine/table_program.h"
#include "engine/video/video.h"

namespace engine::runtime {
namespace {

constexpr std::uint8_t PIT_CHANNEL0_RATE_GENERATOR = 0x34;  // low then high byte, mode 2
constexpr std::uint8_t ATTRIBUTE_OVERSCAN_INDEX = 0x31;     // register 11h, screen kept on
constexpr std::uint16_t PORT_ATTRIBUTE = 0x3C0;

bool in_retrace(platform::Pc& pc) {
    return (pc.in8(PORT_INPUT_STATUS) & RETRACE_BIT) != 0;
}

void wait_for_retrace(platform::Pc& pc) {
    while (!in_retrace(pc)) {
        pc.idle();
    }
}

// Idles while the retrace bit is `in_pulse` and no frame event has come.
void wait_while_retrace_is(TableProgram& table, bool in_pulse) {
    while (table.runtime.frame_sync.frame_flag == 0 && in_retrace(table.pc) == in_pulse) {
        table.pc.idle();
    }
}

void timing_bar(TableProgram& table, std::uint16_t colour) {
    if (colour != NO_BAR) {
        set_border_colour(table, static_cast<std::uint8_t>(colour));
    }
}

}  // namespace

void program_timer(TableProgram& table, std::uint8_t control, std::uint16_t count) {
    table.pc.out8(PORT_PIT_CONTROL, control);
    table.pc.out8(PORT_PIT_CHANNEL0, static_cast<std::uint8_t>(count & 0xFF));
    table.pc.out8(PORT_PIT_CHANNEL0, static_cast<std::uint8_t>(count >> 8));
}

void run_physics_step(TableProgram& table) {
    simulation::step_balls(table);
    table.runtime.physics_steps += 1;
}

void set_border_colour(TableProgram& table, std::uint8_t colour) {
    if (table.runtime.timing_bars != 1) {
        return;
    }
    table.pc.in8(PORT_INPUT_STATUS);  // puts the attribute flip-flop into index state
    table.pc.out8(PORT_ATTRIBUTE, ATTRIBUTE_OVERSCAN_INDEX);
    table.pc.out8(PORT_ATTRIBUTE, colour);
}

void handle_timer_tick(TableProgram& table) {
    const RuntimeConfig& config = table.config.runtime;
    const TimingBarColours& bars = config.timing_bar_colours;
    RuntimeState& runtime = table.runtime;
    FrameSync& sync = runtime.frame_sync;
    platform::Pc& pc = table.pc;

    if (config.timer_reentry_guard) {
        if (runtime.timer_guard != 0) {
            return;
        }
        runtime.timer_guard = 1;
    }
    timing_bar(table, bars.timer_entry);

    if (sync.simple_timing == 1) {
        timing_bar(table, bars.simple_before_wait);
        // The hold count keeps a further tick from falling due during the retrace wait.
        program_timer(table, PIT_CHANNEL0_RATE_GENERATOR, config.hold_timer_count);
        wait_for_retrace(pc);
        timing_bar(table, bars.simple_after_wait);
        program_timer(table, PIT_CHANNEL0_RATE_GENERATOR, config.frame_timer_count);
        sync.frame_flag = 1;
        game::step_speaker(table);
    } else if (sync.ticks_left == 0) {
        sync.frame_flag = 1;
        game::step_speaker(table);
    } else {
        if (config.speaker_before_physics) {
            game::step_speaker(table);
        }
        sync.ticks_left -= 1;
        if (sync.ticks_left == 0) {
            wait_for_retrace(pc);
            sync.frame_flag = 1;
        }
        // Restarting the count here aligns the frame's third tick with the retrace.
        program_timer(table, PIT_CHANNEL0_RATE_GENERATOR, config.game_timer_count);
        run_physics_step(table);
        if (!config.speaker_before_physics) {
            game::step_speaker(table);
        }
    }

    if (sync.frame_flag == 1) {
        sync.chain_divider += 1;
        if (sync.chain_divider >= 3) {
            // Every third flagged tick goes on to the BIOS, whose handler acknowledges the
            // interrupt controller, so the BIOS clock keeps roughly its pace.
            sync.chain_divider = 0;
            if (bars.exit_bar_on_bios_path) {
                timing_bar(table, bars.timer_exit);
            }
            runtime.timer_guard = 0;
            if (sync.old_timer_vector) {
                sync.old_timer_vector();
            } else {
                pc.out8(PORT_PIC_COMMAND, END_OF_INTERRUPT);
            }
            return;
        }
    }
    pc.out8(PORT_PIC_COMMAND, END_OF_INTERRUPT);
    timing_bar(table, bars.timer_exit);
    runtime.timer_guard = 0;
}

void apply_key_byte(KeyState& keys, std::uint8_t byte) {
    switch (byte) {
        case 0x2A:
            keys.left_flipper_key = 1;
            break;
        case 0xAA:
            keys.left_flipper_key = 0;
            break;
        case 0x36:
        case 0x34:
        case 0x2D:
            keys.right_flipper_key = 1;
            break;
        case 0xB6:
        case 0xB4:
        case 0xAD:
            keys.right_flipper_key = 0;
            break;
        case 0x4B:
            keys.steer_left_key = 1;
            keys.steer_right_key = 0;
            keys.left_flipper_key = 1;
            break;
        case 0xCB:
            keys.steer_left_key = 0;
            keys.steer_right_key = 0;
            keys.left_flipper_key = 0;
            break;
        case 0x4D:
            keys.steer_right_key = 1;
            keys.steer_left_key = 0;
            keys.right_flipper_key = 1;
            break;
        case 0xCD:
            keys.steer_right_key = 0;
            keys.steer_left_key = 0;
            keys.right_flipper_key = 0;
            break;
        case 0x48:
            keys.steer_up_key = 1;
            keys.steer_down_key = 0;
            break;
        case 0x50:
            keys.steer_down_key = 1;
            keys.steer_up_key = 0;
            break;
        case 0xC8:
        case 0xD0:
            keys.steer_up_key = 0;
            keys.steer_down_key = 0;
            break;
        case 0x39:
            keys.space_key = 1;
            break;
        case 0xB9:
            keys.space_key = 0;
            break;
        case 0x33:
        case 0x2C:
            keys.nudge_from_left_key = 1;
            break;
        case 0xB3:
        case 0xAC:
            keys.nudge_from_left_key = 0;
            break;
        case 0x35:
            keys.nudge_from_right_key = 1;
            break;
        case 0xB5:
            keys.nudge_from_right_key = 0;
            break;
        default:
            break;
    }
    keys.last_scan_code = byte;
}

void handle_key_event(TableProgram& table) {
    platform::Pc& pc = table.pc;
    const std::uint8_t byte = pc.in8(PORT_KEYBOARD_DATA);
    const std::uint8_t control = pc.in8(PORT_SYSTEM_CONTROL);
    pc.out8(PORT_SYSTEM_CONTROL, control | 0x80);
    pc.out8(PORT_SYSTEM_CONTROL, control);
    pc.out8(PORT_PIC_COMMAND, END_OF_INTERRUPT);
    apply_key_byte(table.runtime.keys, byte);
}

void step_frame(TableProgram& table) {
    FrameSync& sync = table.runtime.frame_sync;
    sync.simple_timing = 1;
    // A wait that starts inside a retrace pulse (the previous frame event) waits for the next
    // one, so that n calls are n frames.
    wait_while_retrace_is(table, true);
    wait_while_retrace_is(table, false);
    sync.frame_flag = 0;
    video::animate_message_dots(table);
    driver_poll(table);
}

void wait_next_retrace(TableProgram& table) {
    FrameSync& sync = table.runtime.frame_sync;
    sync.simple_timing = 1;
    // Out of the current pulse, then into the next one: a frame event that came before the call
    // is spent on the first wait, so every call returns at the start of a retrace of its own.
    wait_while_retrace_is(table, true);
    sync.frame_flag = 0;
    wait_while_retrace_is(table, false);
    sync.frame_flag = 0;
    driver_poll(table);
}

void sync_frame(TableProgram& table) {
    FrameSync& sync = table.runtime.frame_sync;
    platform::Pc& pc = table.pc;
    sync.simple_timing = 0;
    while (!in_retrace(pc) && sync.frame_flag == 0) {
        pc.idle();
    }
    if (sync.frame_flag == 0) {
        // The retrace came before the frame's last tick: catch the frame up here.
        pc.cli();
        if (table.runtime.launch.no_timer == 1) {
            run_physics_step(table);
            run_physics_step(table);
            run_physics_step(table);
        } else {
            pc.trace("catch up");
            program_timer(table, PIT_CHANNEL0_RATE_GENERATOR, CATCH_UP_TIMER_COUNT);
            run_physics_step(table);
        }
        pc.sti();
    }
    sync.frame_flag = 0;
    sync.ticks_left = 3;
    timing_bar(table, table.config.runtime.timing_bar_colours.frame_sync);
    while (in_retrace(pc)) {
        pc.idle();
    }
    driver_poll(table);
}

}  // namespace engine::runtime
