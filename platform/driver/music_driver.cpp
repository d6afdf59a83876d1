/*
 * Drives the synthesizer from a table program's far calls and keeps its audio in step with the
 * Pc's virtual clock. The constructor registers call as the handler of the entry point and starts
 * its frame count at the frame of the current time. Each call first renders every frame up to
 * pc.now(), or skips them when no audio output is attached, then traces the effects that ended on
 * the way, and only then acts on the service in ax and the subfunction in bx. Because of this
 * order, an effect started by a call begins at the frame of the call.
 */
#include "platform/driver/music_driver.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/driver/effect_record.h"
#include "platform/driver_abi.h"

namespace platform::driver {

namespace {

// Caps each render pass at 4096 frames, so buffer_ holds at most 8192 samples however long the gap
// between calls.
constexpr std::size_t RENDER_CHUNK_FRAMES = 4096;

// Fills a fixed 96-byte line; snprintf cuts off any longer text.
std::string format(const char* pattern, auto... values) {
    char line[96];
    std::snprintf(line, sizeof line, pattern, values...);
    return line;
}

}  // namespace

// Whole seconds and the remainder are converted apart, so only the remainder is multiplied before
// the division, which keeps the product small; 2.5 seconds of units gives 2 x AUDIO_RATE +
// AUDIO_RATE / 2 frames, rounded down.
std::uint64_t frame_at(VirtualTime time) {
    return time / UNITS_PER_SECOND * AUDIO_RATE +
           time % UNITS_PER_SECOND * AUDIO_RATE / UNITS_PER_SECOND;
}

VirtualTime time_of_frame(std::uint64_t frame) {
    // Rounded up, so that the frame at this time is the frame itself.
    return frame / AUDIO_RATE * UNITS_PER_SECOND +
           (frame % AUDIO_RATE * UNITS_PER_SECOND + AUDIO_RATE - 1) / AUDIO_RATE;
}

// Counting from the current frame keeps a driver attached mid-run from rendering the time before
// it existed.
MusicDriver::MusicDriver(Pc& pc, FarPtr entry) : pc_(pc), rendered_frames_(frame_at(pc.now())) {
    pc_.register_far_entry(entry, [this](Registers& registers) { call(registers); });
}

void MusicDriver::render_until(VirtualTime time) {
    const std::uint64_t target = frame_at(time);
    // When the target is not ahead, this falls through to the loop below, which then does nothing.
    if (pc_.audio_out() == nullptr && rendered_frames_ < target) {
        // Nobody listens: move the voices on so that effects still end when they would.
        synth_.skip(target - rendered_frames_);
        rendered_frames_ = target;
        return;
    }
    while (rendered_frames_ < target) {
        const std::size_t frames = static_cast<std::size_t>(
            std::min<std::uint64_t>(target - rendered_frames_, RENDER_CHUNK_FRAMES));
        buffer_.resize(frames * 2);
        synth_.render(buffer_);
        // Each chunk is stamped with the start time of its first frame, so that the output can
        // place it on the virtual clock.
        pc_.audio_out()->write_frames(time_of_frame(rendered_frames_), buffer_);
        rendered_frames_ += frames;
    }
}

void MusicDriver::trace_ended() {
    for (std::uint8_t handle : synth_.take_ended()) {
        pc_.trace(format("driver effect end handle %u", handle));
    }
}

void MusicDriver::call(Registers& registers) {
    namespace abi = driver_abi;
    render_until(pc_.now());
    trace_ended();

    if (registers.ax == abi::SERVICE_POLL) {
        return;
    }
    if (registers.ax == abi::SERVICE_MUSIC) {
        switch (registers.bx) {
            case abi::MUSIC_ON:
                synth_.music_on();
                pc_.trace("driver music on");
                return;
            case abi::MUSIC_OFF:
                synth_.music_off();
                pc_.trace("driver music off");
                return;
            case abi::MUSIC_FINISH:
                synth_.finish();
                pc_.trace("driver music finish");
                return;
        }
    } else if (registers.ax == abi::SERVICE_EFFECTS) {
        switch (registers.bx) {
            case abi::EFFECT_START: {
                // The record is copied now: the caller's memory may change while the effect plays
                // (the result block overwrites record 0 at the end of a game).
                EffectRecord record;
                const std::uint32_t linear = FarPtr{registers.di, registers.es}.linear();
                for (int i = 0; i < EFFECT_RECORD_SIZE; ++i) {
                    // The mask wraps the read at 1 MiB: a record at linear FFFF0h takes its bytes
                    // 16..63 from 00000h onward.
                    record[i] = pc_.memory()[(linear + i) & 0xFFFFF];
                }
                const std::optional<Effect> effect = decode_effect(record);
                const std::uint8_t handle =
                    effect ? synth_.start_effect(*effect) : abi::HANDLE_REFUSED;
                // The handle replaces al only; ah keeps the caller's value.
                registers.ax = static_cast<std::uint16_t>((registers.ax & 0xFF00) | handle);
                if (handle == abi::HANDLE_REFUSED) {
                    pc_.trace(format("driver effect start %04X:%04X -> refused", registers.es,
                                     registers.di));
                } else {
                    pc_.trace(format("driver effect start %04X:%04X effect %u -> handle %u",
                                     registers.es, registers.di, effect->number, handle));
                }
                return;
            }
            case abi::EFFECT_STOP: {
                // Only the low byte of cx is read as the handle, so a handle with any high bits
                // set in cx still matches its voice.
                const std::uint8_t handle = static_cast<std::uint8_t>(registers.cx);
                const bool stopped = synth_.stop_effect(handle);
                pc_.trace(
                    format("driver effect stop handle %u%s", handle, stopped ? "" : " (none)"));
                return;
            }
            case abi::EFFECT_PAN: {
                const std::uint8_t handle = static_cast<std::uint8_t>(registers.cx);
                const std::uint8_t pan = static_cast<std::uint8_t>(registers.dx);
                const bool panned = synth_.pan_effect(handle, pan);
                pc_.trace(format("driver effect pan handle %u %02Xh%s", handle, pan,
                                 panned ? "" : " (none)"));
                return;
            }
        }
    }
    // Every unknown service or subfunction ends here and leaves the registers as they were passed.
    pc_.trace(format("driver call %04X:%04X ignored", registers.ax, registers.bx));
}

std::unique_ptr<MusicDriver> attach_music_driver(Pc& pc, FarPtr entry) {
    return std::make_unique<MusicDriver>(pc, entry);
}

}  // namespace platform::driver
