// Sound requests with their hold-off, the two music-driver voices with pan, and the PC-speaker
// player's divisors on timer channel 2 and port 61h.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game/game.h"
#include "game_fixture.h"
#include "platform/driver_abi.h"

namespace game_test {
namespace {

using engine::game::NO_SOUND;
using engine::game::sound_request;

// The driver fixture registers its handler at this far address and stores it as the launch block's
// driver entry, so every far call that play_sound makes to the driver lands in that handler.
constexpr platform::FarPtr DRIVER_ENTRY{0x0010, 0x9000};
// Start calls pass ES:DI, and the handler reports it as an offset from this block; in these tests
// the offset grows by 64 per effect number, so effect 2 reports 128 and effect 7 reports 448.
constexpr platform::FarPtr LAUNCHER_BLOCK{0x0000, 0x8000};

// Base for every test here: effects switched on, interrupts masked around play_sound, and a
// launcher block set; the driver fixture below derives from it to add a driver.
struct SoundFixture : GameFixture {
    SoundFixture() {
        config.game.play_sound_masks_interrupts = true;
        table.runtime.launch.sound_fx_on = 1;
        table.runtime.launch.launcher_block = LAUNCHER_BLOCK;
    }
};

// Frames of a main loop that serves the request once per frame; `posts[f]` are posted in frame f
// before the loop's step. Returns the effects started by frame, as "frame:effect".
std::string run_frames(SoundFixture& f, const std::vector<std::vector<std::uint16_t>>& posts,
                       int frames) {
    // Started effects are joined with spaces, e.g. "0:1 5:2" when effect 1 starts in frame 0 and
    // effect 2 in frame 5.
    std::string started;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame < static_cast<int>(posts.size())) {
            for (std::uint16_t request : posts[frame]) {
                engine::game::post_sound(f.table, request);
            }
        }
        engine::game::serve_sound_request(f.table);
        // A reference, so that clearing it below acts like the speaker taking the effect; without
        // the clear, a request still in the slot would hide whether the next serve started
        // anything.
        std::uint16_t& waiting = f.table.game.sound.speaker_request;
        if (waiting != NO_SOUND) {
            if (!started.empty()) {
                started += ' ';
            }
            started += std::to_string(frame) + ":" + std::to_string(waiting);
            waiting = NO_SOUND;
        }
    }
    return started;
}

TEST(SoundRequest, HoldOffBetweenStarts) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::uint16_t>> posts;
        std::string started;
    };
    // Traced from the expected strings: after a start, a posted request is served only after it
    // has waited four frames, counted from its post and not from the start, so a post in frame 2
    // starts in 6 and one in frame 10 starts in 14; a post while one waits replaces it without
    // restarting the wait, since 3 posted in frame 2 still starts in 5.
    const std::vector<Case> cases{
        {"a request after a start waits four frames and starts in the fifth",
         {{1}, {2}},
         "0:1 5:2"},
        {"two posts in one frame: only the second", {{1, 2}}, "0:2"},
        {"a newer post replaces one that waits", {{1}, {2}, {3}}, "0:1 5:3"},
        {"the hold-off counts only while a request waits",
         {{1}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {2}},
         "0:1 14:2"},
        {"a quiet frame in between", {{1}, {}, {2}}, "0:1 6:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundFixture f;
        // Twenty frames cover the latest expected start, 14, with room to catch any extra one.
        EXPECT_EQ(run_frames(f, c.posts, 20), c.started);
    }
}

TEST(SoundRequest, StartedSoundsAreTraced) {
    SoundFixture f;
    std::vector<std::string> lines;
    f.pc.set_trace_sink([&](std::uint64_t, std::string_view line) { lines.emplace_back(line); });
    // Slot 0 at x 297 sets the automatic pan for effect 5, traced as F0; effect 4 carries its own
    // hard-left pan, traced as 10, and effect 6, played with effects off, leaves no trace line.
    f.table.simulation.ball_slots.pos_x[0] = 297;
    engine::game::play_sound(f.table, 5);
    engine::game::play_sound(f.table, sound_request(4, engine::game::PAN_HARD_LEFT));
    f.table.runtime.launch.sound_fx_on = 0;
    engine::game::play_sound(f.table, 6);
    EXPECT_EQ(lines, (std::vector<std::string>{"sound 5 pan F0", "sound 4 pan 10"}));
}

TEST(SoundRequest, AFlipperStartsAtTheNextFrameRegardlessOfTheHoldOff) {
    SoundFixture f;
    engine::game::post_sound(f.table, 1);
    engine::game::serve_sound_request(f.table);
    // Cleared as run_frames does, so the check below sees only what the second serve starts.
    f.table.game.sound.speaker_request = NO_SOUND;
    // As the flipper step does it: effect 4 hard left, and the hold-off cleared.
    engine::game::post_sound(f.table, sound_request(4, engine::game::PAN_HARD_LEFT));
    // Without this step the flipper's request would wait out the four-frame hold-off that the
    // start of effect 1 set.
    f.table.game.sound.sound_holdoff = 0;
    engine::game::serve_sound_request(f.table);
    EXPECT_EQ(f.table.game.sound.speaker_request, 4);
}

TEST(SoundRequest, WithSoundEffectsOffRequestsAreTakenButNothingPlays) {
    SoundFixture f;
    // Posts are still taken, so sound_request ends empty, yet no serve puts anything into
    // speaker_request.
    f.table.runtime.launch.sound_fx_on = 0;
    EXPECT_EQ(run_frames(f, {{1}, {2}}, 10), "");
    EXPECT_EQ(f.table.game.sound.sound_request, NO_SOUND);
}

// A stand-in driver that hands out handles 1, 2, 3, ... (or refuses) and logs every call.
struct DriverFixture : SoundFixture {
    // Each effects-service call in order, as "start <offset>", "stop <handle>" or "pan <handle>
    // <hex pan>".
    std::vector<std::string> calls;
    // Interrupt state at each call of any service, read before the service check.
    std::vector<bool> interrupts_during_calls;
    bool refuse = false;
    // Advanced only by an accepted start, because the conditional evaluates just one branch; a
    // refused start thus leaves the next handle unchanged.
    std::uint8_t next_handle = 1;

    DriverFixture() {
        namespace abi = platform::driver_abi;
        table.runtime.launch.driver_present = 1;
        table.runtime.launch.driver_entry = DRIVER_ENTRY;
        pc.register_far_entry(DRIVER_ENTRY, [this](platform::Registers& r) {
            interrupts_during_calls.push_back(pc.interrupts_enabled());
            if (r.ax != abi::SERVICE_EFFECTS) {
                return;
            }
            if (r.bx == abi::EFFECT_START) {
                // Reporting ES:DI relative to the launcher block keeps the expected strings
                // independent of the block's segment.
                const std::uint32_t offset =
                    platform::FarPtr{r.di, r.es}.linear() - LAUNCHER_BLOCK.linear();
                calls.push_back("start " + std::to_string(offset));
                r.ax = refuse ? abi::HANDLE_REFUSED : next_handle++;
            } else if (r.bx == abi::EFFECT_STOP) {
                calls.push_back("stop " + std::to_string(r.cx));
            } else if (r.bx == abi::EFFECT_PAN) {
                char pan[24];
                std::snprintf(pan, sizeof pan, "pan %u %02X", r.cx, r.dx);
                calls.push_back(pan);
            }
        });
    }
    // Joins the logged calls with ", " and empties the log, so each expectation sees only the
    // calls since the previous take.
    std::string take_calls() {
        std::string text;
        for (const std::string& call : calls) {
            text += (text.empty() ? "" : ", ") + call;
        }
        calls.clear();
        return text;
    }
};

// The two voices are used in turn; once both hold a handle, each start first stops the handle its
// voice got two effects earlier, so effect 4 stops handle 1 and effect 5 stops handle 2. Slot 0 at
// x 100 gives pan 00.
TEST(DriverEffects, ATwoVoiceRotationWhereEachNewEffectStopsTheOlder) {
    DriverFixture f;
    f.table.simulation.ball_slots.pos_x[0] = 100;
    engine::game::play_sound(f.table, 2);
    EXPECT_EQ(f.take_calls(), "start 128, pan 1 00");
    engine::game::play_sound(f.table, 3);
    EXPECT_EQ(f.take_calls(), "start 192, pan 2 00");
    engine::game::play_sound(f.table, 4);
    EXPECT_EQ(f.take_calls(), "stop 1, start 256, pan 3 00");
    engine::game::play_sound(f.table, 5);
    EXPECT_EQ(f.take_calls(), "stop 2, start 320, pan 4 00");
}

TEST(DriverEffects, ARefusedStartLeavesTheVoiceWithoutAHandle) {
    DriverFixture f;
    engine::game::play_sound(f.table, 1);  // voice 1, handle 1
    engine::game::play_sound(f.table, 1);  // voice 0, handle 2
    f.refuse = true;
    engine::game::play_sound(f.table, 1);  // voice 1: stops handle 1, refused
    f.refuse = false;
    f.take_calls();
    // 0xFF marks a voice without a handle.
    EXPECT_EQ(f.table.game.sound.voice_handles[1], 0xFF);
    engine::game::play_sound(f.table, 1);  // voice 0: stops handle 2, gets handle 3
    engine::game::play_sound(f.table, 1);  // voice 1: nothing of ours left to stop
    // The refused start did not use up handle 3, so the two accepted starts get 3 and 4; voice 1
    // holds 0xFF and so sends no stop.
    EXPECT_EQ(f.take_calls(), "stop 2, start 64, pan 3 E0, start 64, pan 4 E0");
}

TEST(DriverEffects, PanFromTheRequestOrFromBallSlotZero) {
    struct Case {
        std::uint8_t request_pan;
        std::int16_t slot0_x;
        const char* driver_pan;
    };
    // Request pan 0 means automatic pan from slot 0: x up to 145, and negative x, give 00, while x
    // 146 gives E0. A nonzero request pan wins over x, and in these cases the driver gets it less
    // 0x10, so 0x70 becomes 60 and 0x10 becomes 00.
    const std::vector<Case> cases{
        {0x00, 145, "00"}, {0x00, 146, "E0"}, {0x00, -5, "00"},
        {0x10, 300, "00"}, {0x70, 0, "60"},   {0xF0, 0, "E0"},
    };
    for (const Case& c : cases) {
        DriverFixture f;
        f.table.simulation.ball_slots.pos_x[0] = c.slot0_x;
        f.table.simulation.ball_slots.active[0] = 0;  // automatic pan ignores whether it plays
        engine::game::play_sound(f.table, sound_request(7, c.request_pan));
        EXPECT_EQ(f.take_calls(), "start 448, pan 1 " + std::string(c.driver_pan))
            << "pan " << int{c.request_pan} << ", x " << c.slot0_x;
    }
}

TEST(DriverEffects, NothingWithoutLauncherBlockOrWithSoundOff) {
    DriverFixture no_block;
    // With the launcher block cleared, play_sound makes no driver call at all.
    no_block.table.runtime.launch.launcher_block = {};
    engine::game::play_sound(no_block.table, 1);
    EXPECT_EQ(no_block.take_calls(), "");

    DriverFixture off;
    off.table.runtime.launch.sound_fx_on = 0;
    engine::game::play_sound(off.table, 1);
    // Effects off also keeps the speaker path quiet: no request is placed and no port event
    // occurs.
    engine::game::step_speaker(off.table);
    EXPECT_EQ(off.take_calls(), "");
    EXPECT_EQ(off.table.game.sound.speaker_request, NO_SOUND);
    EXPECT_TRUE(off.pc.speaker_events().empty());
}

TEST(DriverEffects, DriverCallsRunWithInterruptsMaskedUnlessTheTableSaysNot) {
    for (bool masks : {true, false}) {
        DriverFixture f;
        f.config.game.play_sound_masks_interrupts = masks;
        // Interrupts are enabled first so that the masked case must disable them and then restore
        // them, which the last check confirms.
        f.pc.sti();
        engine::game::play_sound(f.table, 1);
        // One start and one pan call per effect, both seen with interrupts off exactly when
        // masking is on.
        ASSERT_EQ(f.interrupts_during_calls.size(), 2u);
        EXPECT_EQ(f.interrupts_during_calls[0], !masks);
        EXPECT_EQ(f.interrupts_during_calls[1], !masks);
        EXPECT_TRUE(f.pc.interrupts_enabled());
    }
}

// Runs the speaker player once per call and returns the divisors it loaded into channel 2, with
// "off" where it switched the speaker off.
std::string speaker_output(SoundFixture& f, int interrupts) {
    std::string out;
    for (int i = 0; i < interrupts; ++i) {
        const std::size_t before = f.pc.speaker_events().size();
        engine::game::step_speaker(f.table);
        const auto& events = f.pc.speaker_events();
        // A call that touched no speaker state adds nothing, so trailing idle calls leave the
        // string unchanged.
        if (events.size() == before) {
            continue;
        }
        // Only the final event of a call counts, as the state the speaker is left in.
        const platform::SpeakerEvent& last = events.back();
        if (!out.empty()) {
            out += ' ';
        }
        // The speaker sounds only with both the timer gate and the data bit set; any other final
        // state reads as "off".
        out += last.gate && last.data ? std::to_string(last.divisor) : "off";
    }
    return out;
}

TEST(Speaker, EveryEffectsDivisorsReachChannelTwoOnePerInterrupt) {
    // Each effect's list ends in SPEAKER_END, which appears as "off"; three spare calls after the
    // list show that nothing more is loaded once it ends.
    for (std::size_t effect = 0; effect < engine::game::SPEAKER_EFFECT_COUNT; ++effect) {
        SCOPED_TRACE("effect " + std::to_string(effect));
        SoundFixture f;
        engine::game::play_sound(f.table, static_cast<std::uint16_t>(effect));
        const auto divisors = engine::game::speaker_effect_divisors(effect);
        std::string expected;
        for (std::uint16_t d : divisors) {
            if (!expected.empty()) {
                expected += ' ';
            }
            expected += d == engine::game::SPEAKER_END ? "off" : std::to_string(d);
        }
        EXPECT_EQ(speaker_output(f, static_cast<int>(divisors.size()) + 3), expected);
        // Both low bits of port 61h, gate and data, are clear and the player is idle at the end.
        EXPECT_EQ(f.pc.in8(0x61) & 3, 0);
        EXPECT_EQ(f.table.game.sound.speaker_busy, 0);
    }
}

TEST(Speaker, EffectTableAsGiven) {
    const auto divisors = [](std::size_t effect) {
        const auto d = engine::game::speaker_effect_divisors(effect);
        // Drops the last element, the SPEAKER_END that ends each list, so sizes and values below
        // are the divisors alone.
        return std::vector<std::uint16_t>(d.begin(), d.end() - 1);
    };
    using V = std::vector<std::uint16_t>;
    EXPECT_EQ(divisors(1), (V{120, 140, 160, 180, 200}));
    EXPECT_EQ(divisors(4), (V{8000, 9000, 8000, 9000}));
    EXPECT_EQ(divisors(6), (V{4000, 3000, 2000, 3000, 4000, 3000, 2000, 1000, 900, 800, 700, 600}));
    EXPECT_EQ(divisors(10), divisors(6));
    EXPECT_EQ(divisors(13), divisors(5));
    // Effect 3 is 100, 255, 255 followed by all of effect 5, which is why its count, 24, is 3 more
    // than effect 5's 21.
    V three{100, 255, 255};
    for (std::uint16_t d : divisors(5)) {
        three.push_back(d);
    }
    EXPECT_EQ(divisors(3), three);
    EXPECT_EQ(divisors(5).back(), 1100);
    EXPECT_EQ(divisors(7)[6], 60);
    EXPECT_EQ(divisors(7)[43], 430);
    EXPECT_EQ(divisors(7)[44], 430);
    EXPECT_EQ(divisors(7).back(), 620);
    EXPECT_EQ(divisors(8)[43], 70);
    EXPECT_EQ(divisors(8)[55], 70);
    EXPECT_EQ(divisors(8).back(), 60);
    EXPECT_EQ(divisors(9)[10], 4000);
    EXPECT_EQ(divisors(9)[11], 5000);
    EXPECT_EQ(divisors(14)[26], 1200);
    EXPECT_EQ(divisors(14)[27], 1200);
    EXPECT_EQ(divisors(15)[17], 275);
    EXPECT_EQ(divisors(15).back(), 300);
    // Counts without the end marker for effects 0 to 15; effect 16 is past the table and yields an
    // empty list.
    const std::array<std::size_t, 16> counts{10, 5,  66, 24, 4,  21, 12, 64,
                                             84, 44, 12, 33, 28, 21, 28, 26};
    for (std::size_t e = 0; e < counts.size(); ++e) {
        EXPECT_EQ(divisors(e).size(), counts[e]);
    }
    EXPECT_TRUE(engine::game::speaker_effect_divisors(16).empty());
}

TEST(Speaker, ARequestWaitsForThePlayingEffectAndANewerOneReplacesIt) {
    SoundFixture f;
    engine::game::play_sound(f.table, 4);
    EXPECT_EQ(speaker_output(f, 1), "8000");
    // Effect 4 is playing, so request 1 waits; request 0 then replaces it. The expected string
    // shows effect 4's last three divisors and its off, then effect 0's ten divisors and its off,
    // and no divisor of effect 1.
    engine::game::play_sound(f.table, 1);
    engine::game::play_sound(f.table, sound_request(0, 0x30));
    EXPECT_EQ(speaker_output(f, 15),
              "9000 8000 9000 off 5000 5500 5000 4700 4500 4400 4350 4325 4310 4305 off");
}

TEST(Speaker, EffectNumbersOutsideTheTablePlayNothing) {
    SoundFixture f;
    engine::game::play_sound(f.table, 16);
    EXPECT_EQ(speaker_output(f, 3), "");
    // Neither 16 nor 0xFF reaches speaker_request, and the player stays usable, as effect 4 then
    // starts at once.
    EXPECT_EQ(f.table.game.sound.speaker_request, NO_SOUND);
    engine::game::play_sound(f.table, 0xFF);
    EXPECT_EQ(speaker_output(f, 3), "");
    engine::game::play_sound(f.table, 4);
    EXPECT_EQ(speaker_output(f, 1), "8000");
}

TEST(Speaker, SilentWhileADriverPlaysTheEffects) {
    SoundFixture f;
    // A request already placed for the speaker is left untouched while a driver is present, and no
    // divisor is loaded.
    f.table.game.sound.speaker_request = 4;
    f.table.runtime.launch.driver_present = 1;
    EXPECT_EQ(speaker_output(f, 5), "");
    EXPECT_EQ(f.table.game.sound.speaker_request, 4);
}

}  // namespace
}  // namespace game_test
