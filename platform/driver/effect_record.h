#pragma once
// The 64-byte effect record of the stand-in music driver. The launcher writes one record per
// effect number into its memory block (record n at 64 x n); a table program passes a record's far
// address to the driver, which copies it when the effect starts.
//
// Layout (little-endian):
//   0-1   tag "FX"; a record without it is not an effect and its start is refused
//   2     effect number, for the driver's trace only
//   3     waveform (Waveform below)
//   4     step count, 1..MAX_STEPS
//   5     repeat count: the steps are played this many times (0 counts as 1)
//   6     volume, 0..255
//   7     attack in ticks: the level rises linearly from 0 over the first ticks of the effect
//   8     release in ticks: the level falls linearly to 0 over the last ticks of the effect
//   9-15  reserved, 0
//   16-63 eight steps of 6 bytes each:
//           0-1  frequency at the step's start, Hz
//           2-3  frequency at the step's end, Hz
//           4    length in ticks (0: the step is skipped)
//           5    bits 0-3 level 0..15 (15 = the whole volume); bit 4 trill: the two
//                frequencies alternate every tick instead of gliding from one to the other
//
// A tick is TICK_SAMPLES output samples, 1/196 s, close to one timer interrupt of the table's
// game timing, so a PC-speaker tone list of n divisors becomes steps worth n ticks.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace platform::driver {

inline constexpr int EFFECT_RECORD_SIZE = 64;
inline constexpr int MAX_STEPS = 8;
inline constexpr int TICK_SAMPLES = 225;
inline constexpr std::uint8_t STEP_TRILL = 0x10;

enum class Waveform : std::uint8_t { square = 0, pulse = 1, triangle = 2, sawtooth = 3, noise = 4 };
inline constexpr std::uint8_t WAVEFORM_COUNT = 5;

struct EffectStep {
    std::uint16_t start_hz = 0;
    std::uint16_t end_hz = 0;
    std::uint8_t ticks = 0;
    std::uint8_t level = 15;  // 0..15
    bool trill = false;
};

struct Effect {
    std::uint8_t number = 0;
    Waveform waveform = Waveform::square;
    std::uint8_t repeat = 1;
    std::uint8_t volume = 0;
    std::uint8_t attack_ticks = 0;
    std::uint8_t release_ticks = 0;
    std::uint8_t step_count = 0;
    std::array<EffectStep, MAX_STEPS> steps{};

    // Length of the whole effect, repeats included.
    int total_ticks() const {
        int ticks = 0;
        for (int i = 0; i < step_count; ++i) {
            ticks += steps[i].ticks;
        }
        return ticks * (repeat == 0 ? 1 : repeat);
    }
};

using EffectRecord = std::array<std::uint8_t, EFFECT_RECORD_SIZE>;

inline EffectRecord encode_effect(const Effect& effect) {
    EffectRecord record{};
    record[0] = 'F';
    record[1] = 'X';
    record[2] = effect.number;
    record[3] = static_cast<std::uint8_t>(effect.waveform);
    record[4] = effect.step_count;
    record[5] = effect.repeat;
    record[6] = effect.volume;
    record[7] = effect.attack_ticks;
    record[8] = effect.release_ticks;
    for (int i = 0; i < effect.step_count && i < MAX_STEPS; ++i) {
        const EffectStep& step = effect.steps[i];
        std::uint8_t* out = record.data() + 16 + 6 * i;
        out[0] = static_cast<std::uint8_t>(step.start_hz & 0xFF);
        out[1] = static_cast<std::uint8_t>(step.start_hz >> 8);
        out[2] = static_cast<std::uint8_t>(step.end_hz & 0xFF);
        out[3] = static_cast<std::uint8_t>(step.end_hz >> 8);
        out[4] = step.ticks;
        out[5] = static_cast<std::uint8_t>((step.level & 0x0F) | (step.trill ? STEP_TRILL : 0));
    }
    return record;
}

// Reads a record; nothing when it is not a playable effect (no tag, no steps, too many steps, an
// unknown waveform, or no sounding tick at all).
inline std::optional<Effect> decode_effect(std::span<const std::uint8_t, EFFECT_RECORD_SIZE> in) {
    if (in[0] != 'F' || in[1] != 'X' || in[3] >= WAVEFORM_COUNT || in[4] == 0 ||
        in[4] > MAX_STEPS) {
        return std::nullopt;
    }
    Effect effect;
    effect.number = in[2];
    effect.waveform = static_cast<Waveform>(in[3]);
    effect.step_count = in[4];
    effect.repeat = in[5] == 0 ? 1 : in[5];
    effect.volume = in[6];
    effect.attack_ticks = in[7];
    effect.release_ticks = in[8];
    for (int i = 0; i < effect.step_count; ++i) {
        const std::uint8_t* step = in.data() + 16 + 6 * i;
        effect.steps[i].start_hz = static_cast<std::uint16_t>(step[0] | (step[1] << 8));
        effect.steps[i].end_hz = static_cast<std::uint16_t>(step[2] | (step[3] << 8));
        effect.steps[i].ticks = step[4];
        effect.steps[i].level = step[5] & 0x0F;
        effect.steps[i].trill = (step[5] & STEP_TRILL) != 0;
    }
    if (effect.total_ticks() == 0) {
        return std::nullopt;
    }
    return effect;
}

}  // namespace platform::driver
