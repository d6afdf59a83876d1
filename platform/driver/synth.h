#pragma once
// The synthesizer inside the stand-in music driver: a few effect voices that play effect records
// (effect_record.h) and a looping background tune, mixed into interleaved stereo at AUDIO_RATE.
// It knows nothing of time except the samples it is asked to render, so its output is a function
// of the calls made between renders.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/driver/effect_record.h"

namespace platform::driver {

inline constexpr int EFFECT_VOICES = 4;
inline constexpr std::uint8_t PAN_LEFT = 0x00;
inline constexpr std::uint8_t PAN_CENTRE = 0x70;
inline constexpr std::uint8_t PAN_RIGHT = 0xE0;

// Left and right gains out of 256 for a pan value: the centre plays at full strength on both
// sides, and each step away from it takes 1/7 of the far side's strength, so 00h and E0h play
// on one side only. Values beyond E0h count as E0h.
struct PanGains {
    int left = 256;
    int right = 256;
};
PanGains pan_gains(std::uint8_t pan);

// One oscillator with the waveforms of the effect records; the phase is a 32-bit fraction of a
// cycle.
struct Oscillator {
    std::uint32_t phase = 0;
    std::uint16_t noise = 0x4A5B;  // 15-bit shift register, clocked once per cycle
    // The next sample, -32767..32767, at `hz`; every waveform is centred on zero over its cycle.
    int next(Waveform waveform, std::uint32_t hz);
    // Where `samples` calls of next at `hz` would leave the phase and the shift register.
    void skip(std::uint32_t hz, std::uint64_t samples);
    void clock_noise();
};

class Synth {
  public:
    // Starts an effect on a free voice at the centre; returns its handle (below 80h), or
    // HANDLE_REFUSED when every voice is busy or the effect has no sounding tick.
    std::uint8_t start_effect(const Effect& effect);
    // Both return false, and change nothing, for a handle that plays nothing (never given out,
    // already ended or stopped, or 80h and above).
    bool stop_effect(std::uint8_t handle);
    bool pan_effect(std::uint8_t handle, std::uint8_t pan);

    // The tune starts from its beginning when it is not playing; on while playing changes nothing.
    void music_on();
    void music_off();
    // The last call of a run: silences the tune and every effect voice.
    void finish();

    // Renders interleaved stereo (left, right) frames; the span's size must be even.
    void render(std::span<std::int16_t> interleaved);
    // Moves every effect and the tune on by `frames` output frames as render would, ending the
    // same effects in the same order, but computes no sample: for a run where nothing listens.
    // The tune's oscillators move on exactly; the effects' stay where they were, so a listener
    // attached later hears the same effects at the same times, from another point of their cycle.
    void skip(std::uint64_t frames);

    bool music_playing() const { return music_.playing; }
    int active_effects() const;
    // Handles of effects that have played to their end since the last call.
    std::vector<std::uint8_t> take_ended();

  private:
    struct EffectVoice {
        bool active = false;
        std::uint8_t handle = 0;
        std::uint8_t pan = PAN_CENTRE;
        Effect effect;
        int total_samples = 0;
        int position = 0;  // samples played
        Oscillator oscillator;
    };
    struct TuneChannel {
        int note = 0;           // index into the channel's note list
        int note_position = 0;  // samples into the note
        Oscillator oscillator;
    };
    struct Music {
        bool playing = false;
        std::array<TuneChannel, 2> channels{};
    };

    int effect_sample(EffectVoice& voice);
    int tune_sample(int channel_index);
    bool sounding() const { return music_.playing || active_effects() > 0; }
    EffectVoice* find(std::uint8_t handle);

    std::array<EffectVoice, EFFECT_VOICES> voices_{};
    Music music_;
    std::uint8_t generation_ = 0;
    std::vector<std::uint8_t> ended_;
};

}  // namespace platform::driver
