/*
 * Carries sound from the machine thread to the audio thread by absolute output-frame number.
 * write_frames stores driver frames in the ring slot given by frame number modulo RING_FRAMES, and
 * add_speaker_events queues speaker changes. render then walks play_sample_ forward, applying
 * speaker events that are due, adding the speaker to the stored stereo pair and zeroing the slot
 * so it reads as silence on its next lap. set_machine_time publishes the machine's position
 * atomically, so render can resync without taking a frame from the machine first.
 */
#include "platform/frontend/audio_mixer.h"

#include <algorithm>

namespace platform::frontend {

std::uint64_t sample_of(VirtualTime time) {
    return static_cast<std::uint64_t>(static_cast<unsigned __int128>(time) * AUDIO_RATE /
                                      UNITS_PER_SECOND);
}

// Rounds the division up, so the result is the first virtual time not before the frame's start
// rather than a moment earlier.
VirtualTime time_of_sample(std::uint64_t sample) {
    return static_cast<VirtualTime>(
        (static_cast<unsigned __int128>(sample) * UNITS_PER_SECOND + AUDIO_RATE - 1) / AUDIO_RATE);
}

void AudioMixer::set_machine_time(VirtualTime now) {
    machine_sample_.store(sample_of(now), std::memory_order_relaxed);
}

void AudioMixer::add_speaker_events(const std::vector<SpeakerEvent>& events) {
    if (events.empty()) {
        return;
    }
    std::lock_guard lock(mutex_);
    speaker_events_.insert(speaker_events_.end(), events.begin(), events.end());
}

void AudioMixer::write_frames(VirtualTime start, std::span<const std::int16_t> interleaved) {
    std::lock_guard lock(mutex_);
    const std::uint64_t first = sample_of(start);
    for (std::size_t i = 0; i + 1 < interleaved.size(); i += 2) {
        const std::uint64_t sample = first + i / 2;
        // Frames before play_sample_ are dropped, and frames RING_FRAMES or more ahead would
        // overwrite a slot not yet played; with play_sample_ at 100, frames 100 to 32867 are kept.
        if (sample < play_sample_ || sample >= play_sample_ + RING_FRAMES) {
            continue;  // already played, or too far ahead of the device
        }
        const std::size_t slot = (sample % RING_FRAMES) * 2;
        ring_[slot] = interleaved[i];
        ring_[slot + 1] = interleaved[i + 1];
    }
}

void AudioMixer::render(std::int16_t* out, int frames) {
    std::lock_guard lock(mutex_);
    const std::uint64_t machine = machine_sample_.load(std::memory_order_relaxed);
    // Example: machine at 5000 and playing at 6000 restarts at 2952, and a machine below 2048
    // restarts at 0. The ring is cleared because its slots belong to frames that are no longer in
    // reach.
    if (play_sample_ > machine || play_sample_ + MAX_LAG_FRAMES < machine) {
        play_sample_ = machine > LATENCY_FRAMES ? machine - LATENCY_FRAMES : 0;
        std::fill(ring_.begin(), ring_.end(), 0);
    }
    std::size_t applied = 0;
    for (int i = 0; i < frames; ++i, ++play_sample_) {
        const VirtualTime time = time_of_sample(play_sample_);
        while (applied < speaker_events_.size() && speaker_events_[applied].time <= time) {
            speaker_.apply(speaker_events_[applied++]);
        }
        const float speaker = speaker_.next_sample() * 32767.0f;
        const std::size_t slot = (play_sample_ % RING_FRAMES) * 2;
        for (int channel = 0; channel < 2; ++channel) {
            const float mixed = speaker + ring_[slot + channel];
            out[2 * i + channel] =
                static_cast<std::int16_t>(std::clamp(mixed, -32768.0f, 32767.0f));
            ring_[slot + channel] = 0;
        }
    }
    // Only applied events are removed; later ones wait for a following call.
    speaker_events_.erase(speaker_events_.begin(),
                          speaker_events_.begin() + static_cast<std::ptrdiff_t>(applied));
}

}  // namespace platform::frontend
