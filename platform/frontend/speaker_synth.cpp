/*
 * Turns speaker events into audio samples: apply sets the square wave's phase step per sample from
 * the timer divisor, or silences it, and next_sample steps the phase and smooths each edge with a
 * polynomial correction. Both work on phase_ and increment_.
 */
#include "platform/frontend/speaker_synth.h"

#include <cmath>

namespace platform::frontend {
namespace {

constexpr double PIT_HZ = 1'193'182.0;
constexpr float AMPLITUDE = 0.2f;

// The polynomial band-limited step correction around a discontinuity at phase 0.
double band_limited_step(double phase, double increment) {
    // Just after the edge, t runs from 0 to 1 and 2t - t² - 1 runs from -1 to 0.
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    // Just before the edge, t runs from -1 to 0 and t² + 2t + 1 runs from 0 to 1.
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

void SpeakerSynth::apply(const SpeakerEvent& event) {
    // A divisor of 0 counts as 65536; divisor 1193 at 44,100 Hz gives about 1000 Hz, an increment
    // of about 0.0227.
    const double divisor = event.divisor == 0 ? 65536.0 : event.divisor;
    const double increment = PIT_HZ / divisor / sample_rate_;
    if (!event.gate || !event.data || increment >= 0.5) {
        increment_ = 0.0;
        return;
    }
    // The phase restarts only when sound starts from silence; a pitch change keeps the phase, so
    // the wave has no jump.
    if (increment_ == 0.0) {
        phase_ = 0.0;
    }
    increment_ = increment;
}

float SpeakerSynth::next_sample() {
    if (increment_ == 0.0) {
        return 0.0f;
    }
    double value = phase_ < 0.5 ? 1.0 : -1.0;
    value += band_limited_step(phase_, increment_);
    // Shifting the phase by half a period puts the falling edge at 0, where the same correction
    // applies with its sign reversed.
    value -= band_limited_step(std::fmod(phase_ + 0.5, 1.0), increment_);
    phase_ += increment_;
    if (phase_ >= 1.0) {
        phase_ -= 1.0;
    }
    return static_cast<float>(value) * AMPLITUDE;
}

}  // namespace platform::frontend
