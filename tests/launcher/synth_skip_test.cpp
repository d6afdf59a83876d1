// Skipping output where nothing listens must keep the synthesizer's timing: the same effects end
// in the same order at the same samples, and the tune goes on from the same point.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/driver/effect_record.h"
#include "platform/driver/synth.h"

namespace platform::driver {
namespace {

Effect tone(int ticks) {
    Effect effect;
    effect.waveform = Waveform::square;
    effect.volume = 200;
    effect.step_count = 1;
    effect.steps[0] = {440, 880, static_cast<std::uint8_t>(ticks), 15, false};
    return effect;
}

std::vector<std::int16_t> render(Synth& synth, std::uint64_t frames) {
    std::vector<std::int16_t> samples(2 * frames);
    synth.render(samples);
    return samples;
}

TEST(SynthSkip, EndsTheSameEffectsInTheSameOrderAsRendering) {
    // Voice 0 outlasts voice 1, and voices 2 and 3 end on the same sample: within one chunk the
    // ends come in order of time, and voice order on a tie.
    const int ticks[EFFECT_VOICES] = {9, 3, 5, 5};
    // Chunks that end just before, on and after an effect's last sample, and one long span.
    const std::uint64_t chunks[] = {1, 3 * TICK_SAMPLES - 2, 1, 1, 2 * TICK_SAMPLES, 100'000};
    Synth rendered;
    Synth skipped;
    for (int t : ticks) {
        ASSERT_EQ(rendered.start_effect(tone(t)), skipped.start_effect(tone(t)));
    }
    rendered.music_on();
    skipped.music_on();
    for (std::uint64_t frames : chunks) {
        render(rendered, frames);
        skipped.skip(frames);
        EXPECT_EQ(skipped.take_ended(), rendered.take_ended()) << "after a chunk of " << frames;
        EXPECT_EQ(skipped.active_effects(), rendered.active_effects());
        // A voice freed by an end takes the next effect alike.
        EXPECT_EQ(skipped.start_effect(tone(1)), rendered.start_effect(tone(1)));
    }
}

TEST(SynthSkip, TheTuneGoesOnFromWhereRenderingWouldBe) {
    // Into a note, across note ends, across the rest that ends the loop, past a whole loop.
    for (std::uint64_t frames : {1ull, 4'999ull, 5'000ull, 312'345ull, 1'000'017ull}) {
        Synth rendered;
        Synth skipped;
        rendered.music_on();
        skipped.music_on();
        render(rendered, frames);
        skipped.skip(frames);
        EXPECT_EQ(render(skipped, 12'000), render(rendered, 12'000)) << "after " << frames;
    }
}

TEST(SynthSkip, SilenceIsRenderedAsZeros) {
    Synth synth;
    std::vector<std::int16_t> samples(64, 123);
    synth.render(samples);
    EXPECT_EQ(samples, std::vector<std::int16_t>(64, 0));
    synth.skip(1000);
    EXPECT_TRUE(synth.take_ended().empty());
}

}  // namespace
}  // namespace platform::driver
