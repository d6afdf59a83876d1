#include "platform/driver/synth.h"

#include <algorithm>

#include "platform/driver_abi.h"
#include "platform/pc.h"

namespace platform::driver {

namespace {

// The background tune: a minor-key loop of four bars, a melody over a bass line. Notes are MIDI
// numbers (0 rests), lengths in sixteenths; both channels last 64 sixteenths.
struct TuneNote {
    std::uint8_t midi = 0;
    std::uint8_t sixteenths = 0;
};

constexpr TuneNote MELODY[] = {
    {69, 2}, {72, 2}, {76, 2}, {81, 2}, {79, 2}, {76, 2}, {72, 2}, {74, 2},  // A C E A G E C D
    {76, 4}, {74, 2}, {72, 2}, {71, 4}, {67, 4},                             // E D C B G
    {65, 2}, {69, 2}, {72, 2}, {77, 2}, {76, 2}, {72, 2}, {69, 2}, {72, 2},  // F A C F E C A C
    {71, 4}, {68, 4}, {69, 6}, {0, 2},                                       // B G# A
};
constexpr TuneNote BASS[] = {
    {45, 4}, {45, 2}, {52, 2}, {45, 4}, {52, 4}, {40, 4}, {47, 4}, {43, 4}, {47, 4},
    {41, 4}, {41, 2}, {48, 2}, {41, 4}, {48, 4}, {40, 4}, {44, 4}, {45, 4}, {33, 4},
};

struct TuneVoice {
    std::span<const TuneNote> notes;
    Waveform waveform;
    int volume;  // peak amplitude of the channel
};
constexpr std::array<TuneVoice, 2> TUNE = {{
    {MELODY, Waveform::triangle, 5000},
    {BASS, Waveform::pulse, 2200},
}};

constexpr int sixteenths_of(std::span<const TuneNote> notes) {
    int total = 0;
    for (const TuneNote& note : notes) {
        total += note.sixteenths;
    }
    return total;
}
static_assert(sixteenths_of(MELODY) == 64 && sixteenths_of(BASS) == 64,
              "the tune's channels loop together");

constexpr int SIXTEENTH_SAMPLES = 5000;  // about 132 beats a minute
constexpr int NOTE_ATTACK_SAMPLES = 64;
constexpr int NOTE_RELEASE_SAMPLES = 600;

// Frequencies of C4..B4 in 1/100 Hz; other octaves by doubling and halving.
constexpr std::uint32_t OCTAVE_4_CENTI_HZ[12] = {26163, 27718, 29366, 31113, 32963, 34923,
                                                 36999, 39200, 41530, 44000, 46616, 49388};

std::uint32_t midi_centi_hz(int midi) {
    const int octave = midi / 12 - 1;
    const std::uint32_t base = OCTAVE_4_CENTI_HZ[midi % 12];
    return octave >= 4 ? base << (octave - 4) : base >> (4 - octave);
}

// The phase step per sample for a frequency in 1/100 Hz.
std::uint32_t phase_step(std::uint32_t centi_hz) {
    return static_cast<std::uint32_t>((std::uint64_t{centi_hz} << 32) / (100u * AUDIO_RATE));
}

// The pulse wave's low level: a third of its high one (32767 / 3, rounded).
constexpr int PULSE_LOW = 10922;

int clamp16(int value) {
    return std::clamp(value, -32767, 32767);
}

// Effect output at full volume, level and envelope, before pan: about a quarter of full scale so
// that several voices and the tune mix without clipping in the usual case.
constexpr std::int64_t EFFECT_PEAK_DIVISOR = 255LL * 15 * 256 * 4;

}  // namespace

PanGains pan_gains(std::uint8_t pan) {
    const int position = std::min<int>(pan, PAN_RIGHT);
    PanGains gains;
    if (position < PAN_CENTRE) {
        gains.right = 256 * position / PAN_CENTRE;
    } else {
        gains.left = 256 * (PAN_RIGHT - position) / PAN_CENTRE;
    }
    return gains;
}

void Oscillator::clock_noise() {
    // A 15-bit shift register with taps 14 and 13 gives a period of 32767 cycles.
    const std::uint16_t bit = ((noise >> 14) ^ (noise >> 13)) & 1;
    noise = static_cast<std::uint16_t>(((noise << 1) | bit) & 0x7FFF);
}

int Oscillator::next(Waveform waveform, std::uint32_t centi_hz) {
    const std::uint32_t step = phase_step(centi_hz);
    const std::uint32_t before = phase;
    phase += step;
    if (phase < before) {
        clock_noise();
    }
    const std::uint32_t top = phase >> 16;  // 0..65535 within the cycle
    switch (waveform) {
        case Waveform::square:
            return top < 0x8000 ? 32767 : -32767;
        case Waveform::pulse:
            // High a quarter of the cycle: the low level is a third of the high one below zero,
            // so the wave is centred on zero like the others.
            return top < 0x4000 ? 32767 : -PULSE_LOW;
        case Waveform::triangle: {
            const int rising =
                top < 0x8000 ? static_cast<int>(top) : 0xFFFF - static_cast<int>(top);
            return rising * 2 - 32767;
        }
        case Waveform::sawtooth: {
            // The ramp's value in the middle of the step just taken, so that the samples of a
            // cycle average zero at any frequency.
            const std::uint32_t middle = (phase - step / 2) >> 16;
            return clamp16(static_cast<int>(middle) - 32768);
        }
        case Waveform::noise: {
            // Each cycle is one random bit, sent as high then low or as low then high: every
            // cycle averages zero, so the noise has no slow drift however few cycles it lasts.
            const bool first_half = top < 0x8000;
            return first_half == ((noise & 1) != 0) ? 32767 : -32767;
        }
    }
    return 0;
}

void Oscillator::skip(std::uint32_t centi_hz, std::uint64_t samples) {
    const std::uint64_t advance = std::uint64_t{phase_step(centi_hz)} * samples;
    // The register is clocked once per wrap of the phase.
    const std::uint64_t wraps = (std::uint64_t{phase} + advance) >> 32;
    phase = static_cast<std::uint32_t>(phase + advance);
    for (std::uint64_t n = 0; n < wraps; ++n) {
        clock_noise();
    }
}

std::uint8_t Synth::start_effect(const Effect& effect) {
    if (effect.step_count == 0 || effect.step_count > MAX_STEPS || effect.total_ticks() == 0) {
        return driver_abi::HANDLE_REFUSED;
    }
    for (int index = 0; index < EFFECT_VOICES; ++index) {
        EffectVoice& voice = voices_[index];
        if (voice.active) {
            continue;
        }
        // The handle carries a generation count beside the voice number, so a stale handle of
        // an earlier effect on this voice never stops the one playing now.
        generation_ = static_cast<std::uint8_t>((generation_ + 1) & 0x1F);
        voice = EffectVoice{};
        voice.active = true;
        voice.handle = static_cast<std::uint8_t>((generation_ << 2) | index);
        voice.effect = effect;
        voice.total_samples = effect.total_ticks() * TICK_SAMPLES;
        return voice.handle;
    }
    return driver_abi::HANDLE_REFUSED;
}

Synth::EffectVoice* Synth::find(std::uint8_t handle) {
    if (handle >= 0x80) {
        return nullptr;
    }
    EffectVoice& voice = voices_[handle & (EFFECT_VOICES - 1)];
    return voice.active && voice.handle == handle ? &voice : nullptr;
}

bool Synth::stop_effect(std::uint8_t handle) {
    EffectVoice* voice = find(handle);
    if (voice == nullptr) {
        return false;
    }
    voice->active = false;
    return true;
}

bool Synth::pan_effect(std::uint8_t handle, std::uint8_t pan) {
    EffectVoice* voice = find(handle);
    if (voice == nullptr) {
        return false;
    }
    voice->pan = pan;
    return true;
}

void Synth::music_on() {
    if (music_.playing) {
        return;
    }
    music_ = Music{};
    music_.playing = true;
}

void Synth::music_off() {
    music_.playing = false;
}

void Synth::finish() {
    music_.playing = false;
    for (EffectVoice& voice : voices_) {
        voice.active = false;
    }
}

int Synth::active_effects() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const EffectVoice& v) { return v.active; }));
}

std::vector<std::uint8_t> Synth::take_ended() {
    std::vector<std::uint8_t> ended;
    ended.swap(ended_);
    return ended;
}

int Synth::effect_sample(EffectVoice& voice) {
    const Effect& effect = voice.effect;
    const int tick = voice.position / TICK_SAMPLES;
    int ticks_per_pass = 0;
    for (int i = 0; i < effect.step_count; ++i) {
        ticks_per_pass += effect.steps[i].ticks;
    }
    // Find the step under this tick within the current pass of the step list.
    int tick_in_pass = tick % ticks_per_pass;
    int step_index = 0;
    while (tick_in_pass >= effect.steps[step_index].ticks) {
        tick_in_pass -= effect.steps[step_index].ticks;
        ++step_index;
    }
    const EffectStep& step = effect.steps[step_index];
    const int step_samples = step.ticks * TICK_SAMPLES;
    const int into_step = tick_in_pass * TICK_SAMPLES + voice.position % TICK_SAMPLES;

    std::int64_t hz;
    if (step.trill) {
        hz = (tick_in_pass % 2 == 0) ? step.start_hz : step.end_hz;
    } else {
        hz = step.start_hz + (std::int64_t{step.end_hz} - step.start_hz) * into_step / step_samples;
    }
    const int wave = voice.oscillator.next(effect.waveform, static_cast<std::uint32_t>(hz * 100));

    int envelope = 256;
    const int attack = effect.attack_ticks * TICK_SAMPLES;
    const int release = effect.release_ticks * TICK_SAMPLES;
    if (voice.position < attack) {
        envelope = 256 * voice.position / attack;
    }
    const int remaining = voice.total_samples - voice.position;
    if (remaining < release) {
        envelope = std::min(envelope, 256 * remaining / release);
    }

    ++voice.position;
    return static_cast<int>(std::int64_t{wave} * effect.volume * step.level * envelope /
                            EFFECT_PEAK_DIVISOR);
}

int Synth::tune_sample(int channel_index) {
    TuneChannel& channel = music_.channels[channel_index];
    const TuneVoice& tune = TUNE[channel_index];
    const TuneNote& note = tune.notes[channel.note];
    const int note_samples = note.sixteenths * SIXTEENTH_SAMPLES;
    int sample = 0;
    if (note.midi != 0) {
        int envelope = 256;
        if (channel.note_position < NOTE_ATTACK_SAMPLES) {
            envelope = 256 * channel.note_position / NOTE_ATTACK_SAMPLES;
        }
        const int remaining = note_samples - channel.note_position;
        if (remaining < NOTE_RELEASE_SAMPLES) {
            envelope = std::min(envelope, 256 * remaining / NOTE_RELEASE_SAMPLES);
        }
        const int wave = channel.oscillator.next(tune.waveform, midi_centi_hz(note.midi));
        sample = wave * tune.volume / 32767 * envelope / 256;
    }
    if (++channel.note_position >= note_samples) {
        channel.note_position = 0;
        channel.note = (channel.note + 1) % static_cast<int>(tune.notes.size());
    }
    return sample;
}

void Synth::render(std::span<std::int16_t> interleaved) {
    if (!sounding()) {
        std::fill(interleaved.begin(), interleaved.end(), std::int16_t{0});
        return;
    }
    const std::size_t frames = interleaved.size() / 2;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        int left = 0;
        int right = 0;
        for (EffectVoice& voice : voices_) {
            if (!voice.active) {
                continue;
            }
            const int sample = effect_sample(voice);
            const PanGains gains = pan_gains(voice.pan);
            left += sample * gains.left / 256;
            right += sample * gains.right / 256;
            if (voice.position >= voice.total_samples) {
                voice.active = false;
                ended_.push_back(voice.handle);
            }
        }
        if (music_.playing) {
            for (int channel = 0; channel < static_cast<int>(TUNE.size()); ++channel) {
                const int sample = tune_sample(channel);
                left += sample;
                right += sample;
            }
        }
        interleaved[2 * frame] = static_cast<std::int16_t>(clamp16(left));
        interleaved[2 * frame + 1] = static_cast<std::int16_t>(clamp16(right));
    }
}

void Synth::skip(std::uint64_t frames) {
    // Render ends effects frame by frame, in voice order within a frame: end them here in the
    // same order, by the number of samples each had left.
    struct Ending {
        std::uint64_t samples_left;
        std::uint8_t handle;
    };
    std::array<Ending, EFFECT_VOICES> endings{};
    int ending_count = 0;
    for (EffectVoice& voice : voices_) {
        if (!voice.active) {
            continue;
        }
        const auto samples_left = static_cast<std::uint64_t>(voice.total_samples - voice.position);
        if (samples_left <= frames) {
            voice.position = voice.total_samples;
            voice.active = false;
            endings[ending_count++] = {samples_left, voice.handle};
        } else {
            voice.position += static_cast<int>(frames);
        }
    }
    // Stable, so voices ending on the same frame stay in voice order.
    std::stable_sort(
        endings.begin(), endings.begin() + ending_count,
        [](const Ending& a, const Ending& b) { return a.samples_left < b.samples_left; });
    for (int n = 0; n < ending_count; ++n) {
        ended_.push_back(endings[n].handle);
    }

    if (!music_.playing) {
        return;
    }
    for (int index = 0; index < static_cast<int>(TUNE.size()); ++index) {
        TuneChannel& channel = music_.channels[index];
        const std::span<const TuneNote> notes = TUNE[index].notes;
        std::uint64_t remaining = frames;
        while (remaining > 0) {
            const TuneNote& note = notes[channel.note];
            const int note_samples = note.sixteenths * SIXTEENTH_SAMPLES;
            const auto to_next_note =
                static_cast<std::uint64_t>(note_samples - channel.note_position);
            const std::uint64_t step = std::min(remaining, to_next_note);
            if (note.midi != 0) {
                channel.oscillator.skip(midi_centi_hz(note.midi), step);
            }
            if (step < to_next_note) {
                channel.note_position += static_cast<int>(step);
                break;
            }
            remaining -= step;
            channel.note_position = 0;
            channel.note = (channel.note + 1) % static_cast<int>(notes.size());
        }
    }
}

}  // namespace platform::driver
