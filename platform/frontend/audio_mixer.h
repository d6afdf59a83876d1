#pragma once
// Mixes the speaker and the music driver for the audio device. The machine thread adds
// time-stamped speaker events and driver frames; the audio thread plays them a short latency
// behind the machine's clock. One mutex guards everything both threads touch.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "platform/frontend/speaker_synth.h"
#include "platform/pc.h"

namespace platform::frontend {

// The output frame sounding at a virtual time, and the first virtual time of an output frame.
std::uint64_t sample_of(VirtualTime time);
VirtualTime time_of_sample(std::uint64_t sample);

class AudioMixer : public AudioOut {
  public:
    static constexpr std::uint64_t RING_FRAMES = 1 << 15;
    static constexpr std::uint64_t LATENCY_FRAMES = 2048;
    static constexpr std::uint64_t MAX_LAG_FRAMES = AUDIO_RATE / 4;

    // On the machine thread.
    void set_machine_time(VirtualTime now);
    void add_speaker_events(const std::vector<SpeakerEvent>& events);
    void write_frames(VirtualTime start, std::span<const std::int16_t> interleaved) override;

    // On the audio thread: fills `frames` interleaved stereo frames. When the device has run
    // ahead of the machine or fallen more than MAX_LAG_FRAMES behind, playing starts again
    // LATENCY_FRAMES behind the machine.
    void render(std::int16_t* out, int frames);

  private:
    std::mutex mutex_;
    std::atomic<std::uint64_t> machine_sample_{0};
    std::uint64_t play_sample_ = 0;
    std::vector<SpeakerEvent> speaker_events_;
    std::vector<std::int16_t> ring_ = std::vector<std::int16_t>(RING_FRAMES * 2, 0);
    SpeakerSynth speaker_{AUDIO_RATE};
};

}  // namespace platform::frontend
