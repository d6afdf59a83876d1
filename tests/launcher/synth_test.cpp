/*
 * Tests the driver's effect records and the Synth that plays them. EffectRecord round trips go
 * through encode_effect and decode_effect, and the records from make_effect_records are checked
 * against their tick counts. The Synth tests start, stop and pan effects using the one-byte
 * handles that start_effect returns, render interleaved stereo frames, and measure each channel
 * with energy. The tune is checked separately: it sounds only after music_on, stops on music_off
 * or finish, and a second music_on does not restart it.
 */
#include "platform/driver/synth.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "launcher/effect_records.h"
#include "platform/driver/effect_record.h"
#include "platform/driver_abi.h"

namespace platform::driver {
namespace {

// A one-step square tone at full volume that holds hz from start to end for the given number of
// ticks. ticks is narrowed to a byte, so callers keep it within 0 to 255.
Effect steady_tone(std::uint16_t hz, int ticks) {
    Effect effect;
    effect.waveform = Waveform::square;
    effect.volume = 255;
    effect.step_count = 1;
    effect.steps[0] = {hz, hz, static_cast<std::uint8_t>(ticks), 15, false};
    return effect;
}

// Renders the given number of stereo frames. Samples are interleaved, left at even indices and
// right at odd ones, hence twice as many values as frames.
std::vector<std::int16_t> render(Synth& synth, int frames) {
    std::vector<std::int16_t> samples(2 * frames);
    synth.render(samples);
    return samples;
}

// The sum of absolute sample values on one channel (0 left, 1 right). Zero means that channel
// stayed silent for the whole render.
long energy(const std::vector<std::int16_t>& samples, int channel) {
    long sum = 0;
    for (std::size_t i = channel; i < samples.size(); i += 2) {
        sum += std::abs(samples[i]);
    }
    return sum;
}

TEST(EffectRecord, RoundTripsAndRejectsWhatIsNotAnEffect) {
    Effect effect = steady_tone(440, 3);
    effect.number = 7;
    effect.waveform = Waveform::noise;
    effect.repeat = 2;
    effect.steps[1] = {100, 900, 5, 9, true};
    effect.step_count = 2;
    const auto decoded = decode_effect(encode_effect(effect));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->number, 7);
    EXPECT_EQ(decoded->waveform, Waveform::noise);
    // 16 is the steps' 3 + 5 = 8 ticks, doubled with repeat set to 2.
    EXPECT_EQ(decoded->total_ticks(), 16);
    EXPECT_EQ(decoded->steps[1].end_hz, 900);
    EXPECT_EQ(decoded->steps[1].level, 9);
    EXPECT_TRUE(decoded->steps[1].trill);

    EXPECT_FALSE(decode_effect(EffectRecord{}).has_value()) << "an unused, all-zero record";
    // Each bad record changes one byte of a valid encoding, so the refusal comes from that field
    // alone: byte 3 is set to WAVEFORM_COUNT, one past the last waveform, and byte 4 to one more
    // than MAX_STEPS.
    EffectRecord bad = encode_effect(effect);
    bad[3] = WAVEFORM_COUNT;
    EXPECT_FALSE(decode_effect(bad).has_value());
    bad = encode_effect(effect);
    bad[4] = MAX_STEPS + 1;
    EXPECT_FALSE(decode_effect(bad).has_value());
    bad = encode_effect(steady_tone(440, 0));
    EXPECT_FALSE(decode_effect(bad).has_value()) << "no sounding tick";
}

TEST(EffectRecords, EachLastsAsManyTicksAsItsSpeakerToneList) {
    // The number of tones of each PC-speaker list, one per timer interrupt.
    const int speaker_tones[16] = {10, 5, 66, 24, 4, 21, 12, 64, 84, 44, 12, 33, 28, 21, 28, 26};
    // Only the first 16 records are checked. Each must decode and carry its own index as its
    // number.
    const auto records = launcher::make_effect_records();
    for (int n = 0; n < 16; ++n) {
        const auto effect = decode_effect(records[n]);
        ASSERT_TRUE(effect.has_value()) << "effect " << n;
        EXPECT_EQ(effect->number, n);
        EXPECT_EQ(effect->total_ticks(), speaker_tones[n]) << "effect " << n;
    }
}

TEST(Synth, RefusesAStartWhenEveryVoiceIsBusy) {
    Synth synth;
    for (int i = 0; i < EFFECT_VOICES; ++i) {
        // Accepted handles are below 0x80. After EFFECT_VOICES starts every voice is taken, so the
        // next start is refused and the count stays at the voice count.
        EXPECT_LT(synth.start_effect(steady_tone(440, 50)), 0x80);
    }
    EXPECT_EQ(synth.start_effect(steady_tone(440, 50)), driver_abi::HANDLE_REFUSED);
    EXPECT_EQ(synth.active_effects(), EFFECT_VOICES);
}

TEST(Synth, RefusesAnEffectWithoutASoundingTick) {
    Synth synth;
    // An empty Effect and a zero-tick tone both lack a sounding tick, so neither takes a voice.
    EXPECT_EQ(synth.start_effect(Effect{}), driver_abi::HANDLE_REFUSED);
    EXPECT_EQ(synth.start_effect(steady_tone(440, 0)), driver_abi::HANDLE_REFUSED);
    EXPECT_EQ(synth.active_effects(), 0);
}

TEST(Synth, StopOfAnUnknownHandleChangesNothing) {
    Synth synth;
    const std::uint8_t playing = synth.start_effect(steady_tone(440, 50));
    // 0xFF and 0x80 lie in the refused range, playing ^ 0x04 flips one bit of the real handle, and
    // playing + 1 is its neighbour. None of them may stop or pan the running effect.
    for (std::uint8_t unknown :
         {std::uint8_t{0xFF}, std::uint8_t{0x80}, static_cast<std::uint8_t>(playing ^ 0x04),
          static_cast<std::uint8_t>(playing + 1)}) {
        EXPECT_FALSE(synth.stop_effect(unknown));
        EXPECT_FALSE(synth.pan_effect(unknown, PAN_LEFT));
    }
    EXPECT_EQ(synth.active_effects(), 1);
    EXPECT_TRUE(synth.stop_effect(playing));
    EXPECT_EQ(synth.active_effects(), 0);
    EXPECT_FALSE(synth.stop_effect(playing)) << "a second stop of the same handle";
}

TEST(Synth, AnEffectPlaysToItsEndAndItsStaleHandleCannotStopTheNextOne) {
    Synth synth;
    const std::uint8_t first = synth.start_effect(steady_tone(440, 2));
    // A 2-tick effect ends on its last sample. One frame short of 2 x TICK_SAMPLES it is still
    // active; the next frame ends it, and take_ended reports its handle.
    render(synth, 2 * TICK_SAMPLES - 1);
    EXPECT_EQ(synth.active_effects(), 1);
    render(synth, 1);
    EXPECT_EQ(synth.active_effects(), 0);
    EXPECT_EQ(synth.take_ended(), std::vector<std::uint8_t>{first});

    // The only voice was freed and is used again, yet the handle differs, so the stale one stops
    // nothing.
    const std::uint8_t second = synth.start_effect(steady_tone(440, 50));
    EXPECT_NE(second, first) << "the same voice hands out a new handle";
    EXPECT_FALSE(synth.stop_effect(first));
    EXPECT_EQ(synth.active_effects(), 1);
}

TEST(Synth, PanPlacesAVoiceAndTwoVoicesMix) {
    const Effect low = steady_tone(300, 40);
    const Effect high = steady_tone(1100, 40);
    // 20 ticks of frames, half the 40-tick length of both tones, so every voice sounds throughout
    // the render.
    const int frames = 20 * TICK_SAMPLES;

    Synth alone_left;
    alone_left.pan_effect(alone_left.start_effect(low), PAN_LEFT);
    const auto left_only = render(alone_left, frames);
    EXPECT_GT(energy(left_only, 0), 0);
    EXPECT_EQ(energy(left_only, 1), 0) << "hard left is silent on the right";

    Synth alone_right;
    alone_right.pan_effect(alone_right.start_effect(high), PAN_RIGHT);
    const auto right_only = render(alone_right, frames);
    EXPECT_EQ(energy(right_only, 0), 0);

    // Both voices in one synthesizer: each channel carries exactly its own voice.
    Synth both;
    both.pan_effect(both.start_effect(low), PAN_LEFT);
    both.pan_effect(both.start_effect(high), PAN_RIGHT);
    const auto mixed = render(both, frames);
    // Frame by frame, the mixed left side equals the left-only render and the mixed right side
    // equals the right-only render, so neither hard-panned voice leaks into the other side.
    for (int i = 0; i < frames; ++i) {
        ASSERT_EQ(mixed[2 * i], left_only[2 * i]) << "frame " << i;
        ASSERT_EQ(mixed[2 * i + 1], right_only[2 * i + 1]) << "frame " << i;
    }

    // At the centre both voices sound on both sides, added together.
    Synth centre;
    const std::uint8_t a = centre.start_effect(low);
    const std::uint8_t b = centre.start_effect(high);
    centre.pan_effect(a, PAN_CENTRE);
    centre.pan_effect(b, PAN_CENTRE);
    const auto summed = render(centre, frames);
    for (int i = 0; i < frames; ++i) {
        // Each side is exactly the left-only sample plus the right-only sample, and both sides are
        // equal.
        ASSERT_EQ(summed[2 * i], left_only[2 * i] + right_only[2 * i + 1]) << "frame " << i;
        ASSERT_EQ(summed[2 * i], summed[2 * i + 1]);
    }
}

TEST(Synth, PanGainsFollowThePanSteps) {
    // Pan values come in steps of 0x10 from 0x00 (hard left) to 0xE0 (hard right). Left gain stays
    // 256 up to the centre 0x70, and right gain is 256 from the centre on. Off centre, 0x30 gives
    // the right side 256 x 3 / 7 = 109 in integer division, and 0xB0 mirrors that on the left.
    EXPECT_EQ(pan_gains(0x00).left, 256);
    EXPECT_EQ(pan_gains(0x00).right, 0);
    EXPECT_EQ(pan_gains(0x70).left, 256);
    EXPECT_EQ(pan_gains(0x70).right, 256);
    EXPECT_EQ(pan_gains(0xE0).left, 0);
    EXPECT_EQ(pan_gains(0x30).right, 256 * 3 / 7);
    EXPECT_EQ(pan_gains(0xB0).left, 256 * 3 / 7);
    EXPECT_EQ(pan_gains(0xFF).left, 0) << "beyond E0h counts as hard right";
}

TEST(Synth, TheTunePlaysOnlyBetweenMusicOnAndOffOrFinish) {
    Synth synth;
    // A fresh Synth renders zeros until music_on.
    EXPECT_EQ(energy(render(synth, 10'000), 0), 0) << "silent before music on";
    synth.music_on();
    EXPECT_GT(energy(render(synth, 10'000), 0), 0);
    synth.music_off();
    EXPECT_EQ(energy(render(synth, 10'000), 0), 0);

    synth.music_on();
    synth.start_effect(steady_tone(440, 100));
    render(synth, 1000);
    // finish stops the tune and the running effect at once, although the effect still had most of
    // its 100 ticks left.
    synth.finish();
    EXPECT_FALSE(synth.music_playing());
    EXPECT_EQ(synth.active_effects(), 0);
    EXPECT_EQ(energy(render(synth, 1000), 0), 0);
}

TEST(Synth, MusicOnWhilePlayingDoesNotRestartTheTune) {
    Synth once;
    once.music_on();
    render(once, 7000);
    // The reference plays one tune for 7000 + 3000 frames. The second Synth calls music_on again
    // at frame 7000 and must render the same next 3000 frames.
    const auto continued = render(once, 3000);

    Synth twice;
    twice.music_on();
    render(twice, 7000);
    twice.music_on();
    EXPECT_EQ(render(twice, 3000), continued);
}

}  // namespace
}  // namespace platform::driver
