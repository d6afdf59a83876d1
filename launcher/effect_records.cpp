#include "launcher/effect_records.h"

#include <algorithm>
#include <initializer_list>

namespace launcher {

namespace {

using platform::driver::Effect;
using platform::driver::EffectStep;
using platform::driver::Waveform;

// The pitch of a speaker divisor (1,193,182 / d Hz), kept below 16 kHz: the speaker's highest
// tones were clicks rather than pitches, and anything higher would only alias.
constexpr std::uint16_t hz(int divisor) {
    return static_cast<std::uint16_t>(std::min(1'193'182 / divisor, 16'000));
}

EffectStep glide(int from_divisor, int to_divisor, int ticks, int level = 15) {
    return {hz(from_divisor), hz(to_divisor), static_cast<std::uint8_t>(ticks),
            static_cast<std::uint8_t>(level), false};
}
EffectStep tone(int divisor, int ticks, int level = 15) {
    return glide(divisor, divisor, ticks, level);
}
EffectStep trill(int first_divisor, int second_divisor, int ticks, int level = 15) {
    return {hz(first_divisor), hz(second_divisor), static_cast<std::uint8_t>(ticks),
            static_cast<std::uint8_t>(level), true};
}

Effect effect(int number, Waveform waveform, int repeat, int release_ticks,
              std::initializer_list<EffectStep> steps) {
    Effect out;
    out.number = static_cast<std::uint8_t>(number);
    out.waveform = waveform;
    out.repeat = static_cast<std::uint8_t>(repeat);
    out.volume = 200;
    out.attack_ticks = 0;
    out.release_ticks = static_cast<std::uint8_t>(release_ticks);
    for (const EffectStep& step : steps) {
        out.steps[out.step_count++] = step;
    }
    return out;
}

// The falling runs of the new-ball sound, each shorter than the one before (divisors 1000 up to
// 1600, 1400, 1300, 1200, 1100): 21 ticks. The hard hit puts a short drop in front of them.
Effect new_ball_runs(int number, bool with_hard_hit) {
    Effect out = effect(number, Waveform::square, 1, 1,
                        {glide(1000, 1600, 7), glide(1000, 1400, 5), glide(1000, 1300, 4),
                         glide(1000, 1200, 3), glide(1000, 1100, 2)});
    if (with_hard_hit) {
        std::copy_backward(out.steps.begin(), out.steps.begin() + out.step_count,
                           out.steps.begin() + out.step_count + 1);
        out.steps[0] = glide(100, 255, 3);
        ++out.step_count;
    }
    return out;
}

// Rising, falling back, then climbing high: 12 ticks.
Effect rising_wobble(int number) {
    return effect(
        number, Waveform::sawtooth, 1, 2,
        {glide(4000, 2000, 3), glide(3000, 4000, 2), glide(3000, 1000, 3), glide(900, 600, 4)});
}

}  // namespace

std::array<platform::driver::EffectRecord, EFFECT_COUNT> make_effect_records() {
    const Effect effects[EFFECT_COUNT] = {
        // A bounce that settles on one pitch: 10 ticks.
        effect(0, Waveform::square, 1, 3,
               {glide(5000, 5500, 1), glide(5500, 5000, 1), glide(5000, 4305, 8)}),
        // A short falling chirp: 5 ticks.
        effect(1, Waveform::triangle, 1, 1, {glide(120, 200, 5)}),
        // A rattle: hiss against a low buzz, eleven times: 66 ticks.
        effect(2, Waveform::noise, 11, 2, {tone(60, 3, 9), trill(1000, 3000, 3, 15)}),
        new_ball_runs(3, true),
        // The flipper's thump: 4 ticks.
        effect(4, Waveform::square, 1, 2, {trill(8000, 9000, 4)}),
        new_ball_runs(5, false),
        rising_wobble(6),
        // A quiet click, then a long falling whistle: 64 ticks.
        effect(7, Waveform::triangle, 1, 4,
               {tone(60, 7, 3), glide(70, 200, 14), glide(200, 430, 23), glide(430, 620, 20)}),
        // Three held tones, then two warbles: 84 ticks.
        effect(8, Waveform::square, 1, 3,
               {tone(200, 14), tone(100, 14, 10), tone(700, 15), trill(70, 700, 13),
                trill(900, 50, 14), trill(500, 60, 14)}),
        // A rising sweep, four times: 44 ticks.
        effect(9, Waveform::sawtooth, 4, 1, {glide(5000, 4000, 11)}),
        rising_wobble(10),
        // Sparkle: a rising chirp into a falling hiss: 33 ticks.
        effect(11, Waveform::noise, 1, 6, {glide(500, 100, 6), glide(130, 400, 27, 12)}),
        // A rising tone trilled against a high one that falls and climbs back: 28 ticks.
        effect(12, Waveform::square, 1, 2,
               {trill(1000, 100, 4), trill(950, 300, 4), trill(900, 500, 4), trill(850, 700, 4),
                trill(800, 700, 4), trill(750, 500, 4), trill(700, 300, 4)}),
        new_ball_runs(13, false),
        // A high buzz, then a long fall: 28 ticks.
        effect(14, Waveform::triangle, 1, 3,
               {tone(100, 6, 6), glide(200, 700, 6), glide(750, 950, 5), glide(975, 1200, 11)}),
        // A climb, a shake at the top, two last notes: 26 ticks.
        effect(15, Waveform::sawtooth, 1, 1,
               {glide(700, 275, 18), trill(300, 275, 6), tone(250, 1), tone(300, 1)}),
    };

    std::array<platform::driver::EffectRecord, EFFECT_COUNT> records{};
    for (int n = 0; n < EFFECT_COUNT; ++n) {
        records[n] = platform::driver::encode_effect(effects[n]);
    }
    return records;
}

}  // namespace launcher
