// Sound requests, the music driver's two effect voices and the PC-speaker player.

#include <cstdio>

#include "engine/game/game.h"
#include "engine/game/speaker_effects.h"
#include "engine/runtime/runtime.h"
#include "engine/table_program.h"
#include "platform/driver_abi.h"

namespace engine::game {

namespace {

constexpr std::uint16_t SOUND_HOLDOFF_FRAMES = 5;
constexpr std::int16_t AUTOMATIC_PAN_LEFT_MAX_X = 145;  // ball slot 0 at or left of it: left
constexpr std::uint8_t NO_VOICE = platform::driver_abi::HANDLE_REFUSED;
constexpr std::uint8_t VOICE_HANDLE_NONE_MIN = 0x80;  // handles 80h..FFh mean no effect
constexpr std::uint16_t EFFECT_DESCRIPTOR_SIZE = platform::driver_abi::EFFECT_DESCRIPTOR_SIZE;

// Timer channel 2 and the speaker gate.
constexpr std::uint16_t PIT_CHANNEL_2 = 0x42;
constexpr std::uint16_t PIT_CONTROL = 0x43;
constexpr std::uint8_t PIT_CHANNEL_2_SQUARE_WAVE = 0xB6;  // channel 2, low then high byte, mode 3
constexpr std::uint16_t SPEAKER_PORT = 0x61;
constexpr std::uint8_t SPEAKER_GATE_AND_DATA = 0x03;  // bit 0 timer gate, bit 1 speaker data

std::uint8_t effect_of(std::uint16_t request) {
    return static_cast<std::uint8_t>(request & 0xFF);
}

void trace_sound(TableProgram& table, std::uint16_t request) {
    char line[32];
    std::snprintf(line, sizeof line, "sound %u pan %02X", effect_of(request),
                  resolve_pan(table, request));
    table.pc.trace(line);
}

void play_through_driver(TableProgram& table, std::uint16_t request) {
    SoundState& sound = table.game.sound;
    sound.voice_toggle = static_cast<std::uint16_t>(1 - sound.voice_toggle);
    std::uint8_t& handle = sound.voice_handles[sound.voice_toggle & 1];
    if (handle < VOICE_HANDLE_NONE_MIN) {
        runtime::driver_effect_stop(table, handle);
        // The stopped handle is no longer ours: a later stop must not cut an effect that the
        // driver has since given the same handle.
        handle = NO_VOICE;
    }
    platform::FarPtr record = table.runtime.launch.launcher_block;
    record.offset =
        static_cast<std::uint16_t>(record.offset + EFFECT_DESCRIPTOR_SIZE * effect_of(request));
    const std::uint8_t started = runtime::driver_effect_start(table, record);
    if (started == NO_VOICE) {
        return;
    }
    handle = started;
    const std::uint8_t pan = resolve_pan(table, request);
    runtime::driver_effect_pan(table, handle, static_cast<std::uint8_t>((pan - 0x10) & 0xF0));
}

// Restores the interrupt flag as it was when play_sound began.
class InterruptMask {
  public:
    InterruptMask(platform::Pc& pc, bool active) : pc_(pc), active_(active) {
        was_enabled_ = pc.interrupts_enabled();
        if (active_) {
            pc_.cli();
        }
    }
    ~InterruptMask() {
        if (active_ && was_enabled_) {
            pc_.sti();
        }
    }
    InterruptMask(const InterruptMask&) = delete;
    InterruptMask& operator=(const InterruptMask&) = delete;

  private:
    platform::Pc& pc_;
    bool active_;
    bool was_enabled_ = false;
};

}  // namespace

std::uint8_t resolve_pan(TableProgram& table, std::uint16_t request) {
    const auto pan = static_cast<std::uint8_t>(request >> 8);
    if (pan != PAN_AUTOMATIC) {
        return pan;
    }
    return table.simulation.ball_slots.pos_x[0] <= AUTOMATIC_PAN_LEFT_MAX_X ? PAN_HARD_LEFT
                                                                            : PAN_HARD_RIGHT;
}

void post_sound(TableProgram& table, std::uint16_t request) {
    table.game.sound.sound_request = request;
}

// The hold-off counts down only in frames in which a request waits, so a request that comes
// after a quiet spell may still wait out frames left over from the last start.
void serve_sound_request(TableProgram& table) {
    SoundState& sound = table.game.sound;
    if (sound.sound_request == NO_SOUND) {
        return;
    }
    if (sound.sound_holdoff == 0) {
        play_sound(table, sound.sound_request);
        sound.sound_holdoff = SOUND_HOLDOFF_FRAMES;
        sound.sound_request = NO_SOUND;
    }
    sound.sound_holdoff = static_cast<std::uint16_t>(sound.sound_holdoff - 1);
}

void play_sound(TableProgram& table, std::uint16_t request) {
    const InterruptMask mask(table.pc, table.config.game.play_sound_masks_interrupts);
    const runtime::LaunchVariables& launch = table.runtime.launch;
    if (launch.sound_fx_on == 0) {
        return;
    }
    if (launch.driver_present == 0) {
        trace_sound(table, request);
        table.game.sound.speaker_request = effect_of(request);
        return;
    }
    if (launch.launcher_block.segment == 0) {
        return;
    }
    trace_sound(table, request);
    play_through_driver(table, request);
}

void step_speaker(TableProgram& table) {
    if (table.runtime.launch.driver_present == 1) {
        return;
    }
    SoundState& sound = table.game.sound;
    if (sound.speaker_busy == 0) {
        if (sound.speaker_request == NO_SOUND) {
            return;
        }
        const std::uint16_t effect = sound.speaker_request;
        sound.speaker_request = NO_SOUND;
        // Effect numbers outside the table play nothing.
        if (effect >= SPEAKER_EFFECT_COUNT) {
            return;
        }
        sound.speaker_cursor = speaker_effect_start(effect);
        sound.speaker_busy = 1;
    }
    const std::uint16_t divisor = speaker_divisor_at(sound.speaker_cursor);
    sound.speaker_cursor = static_cast<std::uint16_t>(sound.speaker_cursor + 1);
    platform::Pc& pc = table.pc;
    pc.out8(PIT_CONTROL, PIT_CHANNEL_2_SQUARE_WAVE);
    if (divisor == SPEAKER_END) {
        pc.out8(SPEAKER_PORT,
                static_cast<std::uint8_t>(pc.in8(SPEAKER_PORT) & ~SPEAKER_GATE_AND_DATA));
        sound.speaker_busy = 0;
        return;
    }
    pc.out8(PIT_CHANNEL_2, static_cast<std::uint8_t>(divisor & 0xFF));
    pc.out8(PIT_CHANNEL_2, static_cast<std::uint8_t>(divisor >> 8));
    pc.out8(SPEAKER_PORT, static_cast<std::uint8_t>(pc.in8(SPEAKER_PORT) | SPEAKER_GATE_AND_DATA));
}

}  // namespace engine::game
