#pragma once
// The PC speaker as the audio device hears it: a band-limited square wave at 1,193,182 / divisor
// Hz while port 61h has both the timer gate (bit 0) and the speaker data (bit 1) on, silence
// otherwise. Frequencies at or above half the sample rate are inaudible and left out.

#include <cstdint>

#include "platform/pc.h"

namespace platform::frontend {

class SpeakerSynth {
  public:
    explicit SpeakerSynth(int sample_rate) : sample_rate_(sample_rate) {}
    void apply(const SpeakerEvent& event);
    // The next sample, in -1..1.
    float next_sample();

  private:
    int sample_rate_;
    double phase_ = 0.0;      // 0..1, the wave is high in the first half
    double increment_ = 0.0;  // frequency / sample rate; 0 when silent
};

}  // namespace platform::frontend
