// The audio a player hears is centred on zero: every voice of the music driver on its own, and the
// mixer's output with the tune, the effects and the speaker playing together.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "launcher/effect_records.h"
#include "platform/driver/effect_record.h"
#include "platform/driver/synth.h"
#include "platform/driver_abi.h"
#include "platform/frontend/audio_mixer.h"

namespace platform::driver {
namespace {

// 0.2% of full scale.
constexpr double MEAN_LIMIT = 0.002 * 32768;

// Over a second at low, middle and high pitches.
TEST(Mix, EveryWaveformIsCentredOnZero) {
    for (std::uint8_t w = 0; w < WAVEFORM_COUNT; ++w) {
        SCOPED_TRACE(static_cast<int>(w));
        for (const std::uint32_t centi_hz : {5500u, 44000u, 123456u}) {
            Oscillator oscillator;
            double sum = 0;
            const int samples = AUDIO_RATE;
            for (int i = 0; i < samples; ++i) {
                sum += oscillator.next(static_cast<Waveform>(w), centi_hz);
            }
            EXPECT_LT(std::abs(sum / samples), MEAN_LIMIT) << centi_hz << " centi-Hz";
        }
    }
}

// One second as the audio device gets it: the tune, every effect record of the launcher started
// in turn at the centre, and a speaker tone, written and rendered frame by frame.
TEST(Mix, TheMixersOutputIsCentredOverASecondOfMusicAndEffects) {
    const auto records = launcher::make_effect_records();
    std::vector<Effect> effects;
    for (const EffectRecord& record : records) {
        if (const auto effect = decode_effect(record)) {
            effects.push_back(*effect);
        }
    }
    ASSERT_FALSE(effects.empty());

    frontend::AudioMixer mixer;
    const std::uint64_t start = 10 * AUDIO_RATE;
    mixer.set_machine_time(frontend::time_of_sample(start));
    std::vector<std::int16_t> out(2);
    mixer.render(out.data(), 1);  // playing starts a latency behind the machine
    const std::uint64_t first = start - frontend::AudioMixer::LATENCY_FRAMES + 1;

    Synth synth;
    synth.music_on();
    mixer.add_speaker_events({{frontend::time_of_sample(first + 2000), 2000, true, true},
                              {frontend::time_of_sample(first + 30000), 2000, true, false}});
    const int frame_samples = AUDIO_RATE / 60;
    std::size_t next_effect = 0;
    std::vector<std::int16_t> chunk(2 * frame_samples);
    std::vector<std::int16_t> heard;
    for (std::uint64_t at = first; at < first + AUDIO_RATE; at += frame_samples) {
        if (synth.start_effect(effects[next_effect % effects.size()]) !=
            driver_abi::HANDLE_REFUSED) {
            ++next_effect;
        }
        synth.render(chunk);
        mixer.write_frames(frontend::time_of_sample(at), chunk);
        mixer.set_machine_time(frontend::time_of_sample(at + frontend::AudioMixer::LATENCY_FRAMES));
        out.assign(2 * frame_samples, 0);
        mixer.render(out.data(), frame_samples);
        heard.insert(heard.end(), out.begin(), out.end());
    }
    EXPECT_GE(next_effect, effects.size()) << "every effect was played";
    for (int channel = 0; channel < 2; ++channel) {
        double sum = 0;
        double energy = 0;
        for (std::size_t i = channel; i < heard.size(); i += 2) {
            sum += heard[i];
            energy += std::abs(heard[i]);
        }
        const double samples = static_cast<double>(heard.size() / 2);
        EXPECT_GT(energy / samples, 1000) << "the second is not silent";
        EXPECT_LT(std::abs(sum / samples), MEAN_LIMIT) << "channel " << channel;
    }
}

}  // namespace
}  // namespace platform::driver
