// The speaker player inside the table's own timer interrupt: one divisor per interrupt, at the
// game-timing rate and, during modal screens, once a frame.

#include <gtest/gtest.h>

#include <vector>

#include "engine/game/game.h"
#include "engine/runtime/runtime.h"
#include "game_fixture.h"

namespace game_test {
namespace {

constexpr std::uint16_t GAME_TIMER_COUNT = 6300;

struct TimedSpeaker : GameFixture {
    TimedSpeaker() {
        table.runtime.launch.sound_fx_on = 1;
        table.runtime.frame_sync.old_timer_vector = pc.get_vector(0x08);
        pc.set_vector(0x08, [this] { engine::runtime::handle_timer_tick(table); });
        pc.out8(0x43, 0x34);
        pc.out8(0x40, GAME_TIMER_COUNT & 0xFF);
        pc.out8(0x40, GAME_TIMER_COUNT >> 8);
        pc.sti();
    }
    // The times at which channel 2 was loaded, until the speaker goes off.
    std::vector<platform::VirtualTime> play(std::uint16_t effect) {
        pc.clear_speaker_events();
        engine::game::play_sound(table, effect);
        for (int i = 0;
             i < 100000 && (pc.speaker_events().empty() || pc.speaker_events().back().gate); ++i) {
            pc.idle();
        }
        std::vector<platform::VirtualTime> loads;
        bool gate = false;
        for (const platform::SpeakerEvent& e : pc.speaker_events()) {
            // A load is an event that leaves the gate as it was; the first load precedes the gate.
            if (e.gate == gate) {
                loads.push_back(e.time);
            }
            gate = e.gate;
        }
        return loads;
    }
};

TEST(SpeakerTiming, OneDivisorPerInterruptInGameTiming) {
    TimedSpeaker f;
    const auto loads = f.play(4);
    ASSERT_EQ(loads.size(), 4u);
    for (std::size_t i = 1; i < loads.size(); ++i) {
        EXPECT_EQ(loads[i] - loads[i - 1], GAME_TIMER_COUNT * platform::PIT_CLOCK_UNITS);
    }
}

TEST(SpeakerTiming, OneDivisorPerFrameInSimpleTiming) {
    TimedSpeaker f;
    f.table.runtime.frame_sync.simple_timing = 1;
    const auto loads = f.play(4);
    ASSERT_EQ(loads.size(), 4u);
    for (std::size_t i = 1; i < loads.size(); ++i) {
        EXPECT_EQ(loads[i] - loads[i - 1], platform::FRAME_UNITS);
    }
}

}  // namespace
}  // namespace game_test
