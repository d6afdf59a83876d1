/*
 * Tests AudioMixer, which places timed speaker events and driver sample frames into output frames
 * played LATENCY_FRAMES behind the machine time given to set_machine_time. Times are converted to
 * and from sample numbers with time_of_sample and sample_of. The tests check that conversion,
 * where sound lands in the output, and what is dropped once rendering has run ahead of the
 * machine.
 */
#include "platform/frontend/audio_mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::frontend {
namespace {

TEST(AudioMixer, SampleTimesRoundTrip) {
    for (std::uint64_t sample : {0ull, 1ull, 44'099ull, 44'100ull, 123'456'789ull}) {
        EXPECT_EQ(sample_of(time_of_sample(sample)), sample);
        // Every time from the start of a sample up to one unit before the next maps back to that
        // sample, so the conversion never shifts a sample in either direction.
        EXPECT_EQ(sample_of(time_of_sample(sample + 1) - 1), sample);
    }
}

TEST(AudioMixer, PlaysSpeakerAndDriverAtTheirTimesALatencyBehindTheMachine) {
    AudioMixer mixer;
    const std::uint64_t machine = 10 * AUDIO_RATE;
    mixer.set_machine_time(time_of_sample(machine));
    const std::uint64_t first = machine - AudioMixer::LATENCY_FRAMES;
    // The first render starts a latency behind the machine; prime it with one frame.
    std::vector<std::int16_t> out(2);
    mixer.render(out.data(), 1);

    const std::uint64_t speaker_on = first + 101;
    mixer.add_speaker_events({{time_of_sample(speaker_on), 1193, true, true}});
    const std::vector<std::int16_t> driver = {1000, -1000, 1000, -1000};
    // Two stereo driver frames starting at first + 11 fill frames 11 and 12; frame 13 is silent
    // again.
    mixer.write_frames(time_of_sample(first + 11), driver);

    out.assign(2 * 200, 0);
    mixer.render(out.data(), 200);  // frames first + 1 .. first + 200
    auto frame = [&](std::uint64_t sample, int channel) {
        return out[2 * (sample - first - 1) + channel];
    };
    EXPECT_EQ(frame(first + 10, 0), 0);
    EXPECT_EQ(frame(first + 11, 0), 1000);
    EXPECT_EQ(frame(first + 11, 1), -1000);
    EXPECT_EQ(frame(first + 12, 1), -1000);
    EXPECT_EQ(frame(first + 13, 0), 0);
    EXPECT_EQ(frame(first + 100, 0), 0);
    // Frame 100 is still silent. By first + 102, the frame after the speaker event at first + 101,
    // the speaker sounds, identically on both channels.
    EXPECT_NE(frame(first + 102, 0), 0);
    EXPECT_EQ(frame(first + 102, 0), frame(first + 102, 1));
}

TEST(AudioMixer, StartsAgainWhenTheDeviceRunsAheadOfTheMachine) {
    AudioMixer mixer;
    mixer.set_machine_time(time_of_sample(AUDIO_RATE));
    std::vector<std::int16_t> out(2 * 4096);
    mixer.render(out.data(), 4096);  // now ahead of the machine
    const std::uint64_t resumed = AUDIO_RATE - AudioMixer::LATENCY_FRAMES;
    const std::vector<std::int16_t> driver = {500, 500};
    mixer.write_frames(time_of_sample(resumed), driver);  // played before: dropped
    mixer.render(out.data(), 1);
    EXPECT_EQ(out[0], 0);
    // 4096 rendered frames have passed the frame at resumed, so data written there is never heard.
    // Data at resumed + 1 is still ahead and plays as written.
    mixer.write_frames(time_of_sample(resumed + 1), driver);
    mixer.render(out.data(), 1);
    EXPECT_EQ(out[0], 500);
}

}  // namespace
}  // namespace platform::frontend
