// The quit prompt with its developer keys and parameter entry, and the shutdown that hands the
// scores to the launcher.

#include <string>

#include "engine/runtime/loop.h"
#include "engine/runtime/runtime.h"
#include "engine/table_program.h"
#include "engine/video/video.h"
#include "platform/driver_abi.h"

namespace engine::runtime {
namespace {

namespace abi = platform::driver_abi;

// Control word for PIT channel 0; restore_machine sends it with a count of 0, the PIT's largest
// count of 65536, which gives the standard tick rate.
constexpr std::uint8_t PIT_CHANNEL0_SQUARE_WAVE = 0x36;  // low then high byte, mode 3
// The two low bits of the system control port, which gate timer 2 and feed the speaker;
// restore_machine clears only these and keeps the other bits.
constexpr std::uint8_t SPEAKER_BITS = 0x03;
// The marker 'S','C' followed by four bytes for each of four players: 2 + 4 * 4 = 18.
constexpr std::size_t RESULT_BLOCK_BYTES = 18;
constexpr std::uint8_t EFFECT_FADE_IN_SEVENS = 3;
constexpr std::uint16_t PARAMETERS_LINE = 160;
constexpr int PHYSICS_WORDS = 10;

std::uint8_t last_scan_code(const TableProgram& table) {
    return table.runtime.keys.last_scan_code;
}

// Puts the message dots into their ending state and steps two frames so the animation acts on it
// before the caller goes on; the quit prompt and the parameter entry both close their message this
// way.
void end_message(TableProgram& table) {
    table.video.message_dots.frame_counter = video::MESSAGE_ENDING;
    step_frame(table);
    step_frame(table);
}

bool is_digit_key(std::uint8_t code) {
    return code >= scan::DIGIT_1 && code <= scan::DIGIT_0;
}

// Keys 1 to 9 give their code minus 1, which relies on each key's code being one above its digit;
// the 0 key, last in the range, is handled on its own.
std::uint8_t digit_of(std::uint8_t code) {
    return code == scan::DIGIT_0 ? 0 : code - 1;
}

// Waits frame by frame for Esc or a digit key; returns the digit, or nothing for Esc.
std::optional<std::uint8_t> wait_for_digit(TableProgram& table) {
    for (;;) {
        step_frame(table);
        const std::uint8_t code = last_scan_code(table);
        if (code == scan::ESC) {
            return std::nullopt;
        }
        if (is_digit_key(code)) {
            return digit_of(code);
        }
    }
}

// Steps frames until the last scan code is at least scan::RELEASED, so a digit still held down is
// not read a second time as the next digit.
void wait_for_key_release(TableProgram& table) {
    while (last_scan_code(table) < scan::RELEASED) {
        step_frame(table);
    }
}

// Words 0 and 1 divide in the contact response: a value of 0 is refused and the word keeps its
// value.
bool accepts_parameter(int word, std::uint8_t value) {
    // For example, word 0 refuses 00 but takes 07, and word 2 takes 00.
    return word > 1 || value != 0;
}

// Builds the block and a trace line such as "result SC 1200 0 0 0" from the player slots, then
// copies the block into the launcher's memory.
void write_result_block(TableProgram& table) {
    const platform::FarPtr block = table.runtime.launch.launcher_block;
    std::string line = "result SC";
    std::array<std::uint8_t, RESULT_BLOCK_BYTES> bytes{'S', 'C'};
    for (std::size_t player = 0; player < table.game.player_slots.size(); ++player) {
        const std::uint32_t score = table.game.player_slots[player].score;
        for (std::size_t b = 0; b < 4; ++b) {
            // Least significant byte first: the player at index 1 with score 0x00012345 fills
            // bytes 6 to 9 with 45 23 01 00.
            bytes[2 + 4 * player + b] = static_cast<std::uint8_t>(score >> (8 * b));
        }
        line += ' ';
        line += std::to_string(score);
    }
    // Only a block the launcher lent is written; any other address means no launcher block.
    if (block.segment == 0 || !table.pc.is_memory_block(block, RESULT_BLOCK_BYTES)) {
        return;
    }
    table.pc.trace(line);
    std::copy(bytes.begin(), bytes.end(), table.pc.at(block));
}

}  // namespace

// Hands the keyboard and timer interrupts back to their saved handlers and silences the speaker;
// both exit paths call it before the program ends.
void restore_machine(TableProgram& table) {
    platform::Pc& pc = table.pc;
    pc.set_vector(KEYBOARD_VECTOR, table.runtime.old_keyboard_vector);
    // With no_timer at 1 the timer was never taken over, so neither its rate nor its vector is
    // touched.
    if (table.runtime.launch.no_timer != 1) {
        program_timer(table, PIT_CHANNEL0_SQUARE_WAVE, 0);
        pc.set_vector(TIMER_VECTOR, table.runtime.frame_sync.old_timer_vector);
    }
    // Silence the speaker, which a playing effect may have left on.
    pc.out8(PORT_SYSTEM_CONTROL,
            static_cast<std::uint8_t>(pc.in8(PORT_SYSTEM_CONTROL) & ~SPEAKER_BITS));
}

void end_for_closed_window(TableProgram& table) {
    table.pc.trace("window closed");
    shut_down_table(table);
}

// Shows QUIT? [Y/N] and reads one key per frame: Y or a closed window end the program, while N or
// J close the message and return to play.
void run_quit_prompt(TableProgram& table, std::uint16_t reason) {
    // shut_down_table never returns, so SHUT_DOWN_NOW and demo mode skip the prompt entirely.
    if (reason == SHUT_DOWN_NOW || table.runtime.launch.demo_mode == 1) {
        shut_down_table(table);
    }
    table.pc.trace("quit prompt");
    video::show_message(table, "QUIT? [Y/N]",
                        video::view_position(table.config.runtime.quit_prompt_line),
                        video::Font::Font8, EFFECT_FADE_IN_SEVENS);
    for (;;) {
        step_frame(table);
        std::uint8_t code = last_scan_code(table);
        if (code == scan::F1) {
            enter_parameters(table);
            // Re-read after parameter entry, so the key that ended it is tested by the checks
            // below on this same pass.
            code = last_scan_code(table);
        }
        if (code == scan::F10) {
            save_screenshot_and_exit(table);
        }
        // F9 turns the timing bars on only when the table's config allows the key; nothing here
        // turns them off.
        if (code == scan::F9 && table.config.runtime.timing_bars_key) {
            table.runtime.timing_bars = 1;
        }
        // B puts ball slot 1 in play at (100, 210), moving left at 40 with no vertical speed,
        // whatever that slot held before.
        if (code == scan::B) {
            auto& slots = table.simulation.ball_slots;
            slots.active[1] = 1;
            slots.pos_x[1] = 100;
            slots.pos_y[1] = 210;
            slots.vel_x[1] = -40;
            slots.vel_y[1] = 0;
        }
        if (code == scan::Y) {
            shut_down_table(table);
        }
        if (table.pc.close_requested()) {
            end_for_closed_window(table);
        }
        // J also clears steer_lock before leaving as N does, so play resumes with steering
        // unlocked.
        if (code == scan::J) {
            table.runtime.loop.steer_lock = 0;
        }
        if (code == scan::J || code == scan::N) {
            end_message(table);
            return;
        }
    }
}

// Reads up to ten physics words as two-digit decimal values, 00 to 99, tens digit first; Esc at
// either digit ends the entry and keeps the words already set.
void enter_parameters(TableProgram& table) {
    video::show_message(table, "ENTER PARAMS THEN PRESS ESC", video::view_position(PARAMETERS_LINE),
                        video::Font::Font5, 0);
    for (int word = 0; word < PHYSICS_WORDS; ++word) {
        const auto tens = wait_for_digit(table);
        if (!tens) {
            break;
        }
        wait_for_key_release(table);
        const auto units = wait_for_digit(table);
        if (!units) {
            break;
        }
        const auto value = static_cast<std::uint8_t>(10 * *tens + *units);
        if (accepts_parameter(word, value)) {
            std::int16_t& target = table.simulation.physics_params.word(word);
            // Only the low byte changes: a word holding 0x0105 with the keys 4 then 2 takes 42 =
            // 0x2A and becomes 0x012A.
            target =
                static_cast<std::int16_t>((static_cast<std::uint16_t>(target) & 0xFF00) | value);
        }
        wait_for_key_release(table);
    }
    end_message(table);
}

void shut_down_table(TableProgram& table) {
    platform::Pc& pc = table.pc;
    const LaunchVariables& launch = table.runtime.launch;
    fade_out_palette(table);
    // The driver is called only when present; voice handles of 0x80 or more are not stopped, and
    // the music is switched on before it is finished.
    if (launch.driver_present == 1) {
        for (const std::uint8_t handle : table.game.sound.voice_handles) {
            if (handle < 0x80) {
                driver_effect_stop(table, handle);
            }
        }
        driver_music(table, abi::MUSIC_ON);
        driver_music(table, abi::MUSIC_FINISH);
    }
    pc.bios_set_video_mode(launch.start_video_mode);
    restore_machine(table);

    game::GameState& game = table.game;
    // A current_player outside 1 to 4 falls back to slot 0; player 3 writes slot 2.
    const std::size_t current =
        game.current_player >= 1 && game.current_player <= 4 ? game.current_player - 1u : 0u;
    // Copying the live record first makes the result block carry the current player's latest
    // score.
    game.player_slots[current] = game.player_record;
    write_result_block(table);
    pc.dos_exit(0);
}

}  // namespace engine::runtime
