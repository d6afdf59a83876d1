/*
 * Runs the music driver attached to a Pc at the launcher's driver address. The launcher's sixteen
 * 64-byte effect records sit in memory at the memory block. Tests make far calls with registers
 * set per the driver ABI, then check the returned registers, the trace lines and the audio.
 * RecordingAudio keeps every chunk the driver writes, so the tests can check that the audio
 * follows the virtual clock with no gaps. A fresh Pc in a lambda shows the output depends only on
 * the calls and the clock.
 */
#include "platform/driver/music_driver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "launcher/effect_records.h"
#include "launcher/launcher.h"
#include "platform/driver_abi.h"

namespace platform::driver {
namespace {

namespace abi = driver_abi;

// Keeps every chunk the driver writes, with its start time.
class RecordingAudio : public AudioOut {
  public:
    struct Chunk {
        VirtualTime start;
        std::size_t frames;
    };
    void write_frames(VirtualTime start, std::span<const std::int16_t> interleaved) override {
        // Each stereo frame is two interleaved samples, so the frame count is half the sample
        // count.
        chunks.push_back({start, interleaved.size() / 2});
        samples.insert(samples.end(), interleaved.begin(), interleaved.end());
    }
    std::vector<Chunk> chunks;
    std::vector<std::int16_t> samples;
};

// A Pc with the launcher's effect records at 9000:0000 and the driver attached at F000:0100.
struct DriverFixture : ::testing::Test {
    DriverFixture() {
        const auto records = launcher::make_effect_records();
        for (std::size_t n = 0; n < records.size(); ++n) {
            // Record n goes 64 bytes after record n-1 in the block.
            std::memcpy(pc.at(effect_address(static_cast<int>(n))), records[n].data(),
                        records[n].size());
        }
        // Audio and trace outputs are set before attach_music_driver is called.
        pc.set_audio_out(&audio);
        pc.set_trace_sink(
            [this](std::uint64_t, std::string_view line) { trace.emplace_back(line); });
        driver = attach_music_driver(pc, launcher::DRIVER_ENTRY_ADDRESS);
    }

    static FarPtr effect_address(int effect) {
        // For example, effect 4 lands at offset 100h and effect 20 at 500h, both in the block's
        // segment, as the expected trace lines show.
        return {static_cast<std::uint16_t>(launcher::MEMORY_BLOCK_ADDRESS.offset + 64 * effect),
                launcher::MEMORY_BLOCK_ADDRESS.segment};
    }

    Registers call(Registers registers) {
        // The call must reach a handler; the registers come back as the driver left them.
        EXPECT_TRUE(pc.far_call(launcher::DRIVER_ENTRY_ADDRESS, registers));
        return registers;
    }
    std::uint8_t start(int effect) {
        const FarPtr address = effect_address(effect);
        Registers registers{.ax = abi::SERVICE_EFFECTS,
                            .bx = abi::EFFECT_START,
                            .di = address.offset,
                            .es = address.segment};
        // The handle comes back in AL, the low byte of AX.
        return static_cast<std::uint8_t>(call(registers).ax & 0xFF);
    }
    void advance_frames(int frames) {
        // Idles the Pc until the frame counter has advanced by the requested number of frames.
        const std::uint64_t target = pc.frame_number() + frames;
        while (pc.frame_number() < target) {
            pc.idle();
        }
    }

    Pc pc;
    RecordingAudio audio;
    std::vector<std::string> trace;
    std::unique_ptr<MusicDriver> driver;
};

TEST_F(DriverFixture, EffectStartReturnsAHandleInAlAndLeavesEveryOtherRegister) {
    const FarPtr address = effect_address(5);
    const Registers before{.ax = abi::SERVICE_EFFECTS,
                           .bx = abi::EFFECT_START,
                           .cx = 0x1234,
                           .dx = 0x5678,
                           .si = 0x9ABC,
                           .di = address.offset,
                           .ds = 0x4321,
                           .es = address.segment};
    const Registers after = call(before);
    // A handle has its top bit clear. AH and every other register must come back unchanged.
    EXPECT_LT(after.ax & 0xFF, 0x80);
    EXPECT_EQ(after.ax >> 8, before.ax >> 8);
    EXPECT_EQ(after.bx, before.bx);
    EXPECT_EQ(after.cx, before.cx);
    EXPECT_EQ(after.dx, before.dx);
    EXPECT_EQ(after.si, before.si);
    EXPECT_EQ(after.di, before.di);
    EXPECT_EQ(after.ds, before.ds);
    EXPECT_EQ(after.es, before.es);
    EXPECT_EQ(driver->synth().active_effects(), 1);
}

TEST_F(DriverFixture, OtherCallsLeaveEveryRegister) {
    const std::uint8_t handle = start(4);
    const Registers calls[] = {
        {.ax = abi::SERVICE_MUSIC, .bx = abi::MUSIC_ON, .cx = 7, .dx = 9, .di = 11, .es = 13},
        {.ax = abi::SERVICE_POLL, .bx = 0x55, .cx = 1, .dx = 2},
        {.ax = abi::SERVICE_EFFECTS, .bx = abi::EFFECT_PAN, .cx = handle, .dx = 0xE0},
        {.ax = abi::SERVICE_EFFECTS, .bx = abi::EFFECT_STOP, .cx = handle, .si = 3},
        {.ax = abi::SERVICE_EFFECTS, .bx = abi::EFFECT_STOP, .cx = 0xFF},
        {.ax = abi::SERVICE_MUSIC, .bx = abi::MUSIC_OFF},
        {.ax = abi::SERVICE_MUSIC, .bx = abi::MUSIC_FINISH},
        {.ax = 9, .bx = 9},
    };
    for (const Registers& before : calls) {
        const Registers after = call(before);
        // memcmp compares the whole Registers struct, including the unknown service 9 and a stop
        // of handle FFh.
        EXPECT_EQ(std::memcmp(&after, &before, sizeof before), 0)
            << "service " << before.ax << " operation " << before.bx;
    }
}

TEST_F(DriverFixture, UnusedRecordsAndAFullDriverRefuseWithFF) {
    // Offset 16 × 64 is past the records, so it reads as an unused record.
    EXPECT_EQ(start(16), abi::HANDLE_REFUSED) << "beyond the sixteen records the block is empty";
    for (int i = 0; i < EFFECT_VOICES; ++i) {
        // Every voice accepts the same record until all EFFECT_VOICES are busy; one more start is
        // refused.
        EXPECT_NE(start(8), abi::HANDLE_REFUSED);
    }
    EXPECT_EQ(start(8), abi::HANDLE_REFUSED);
}

TEST_F(DriverFixture, TheRecordIsCopiedWhenTheEffectStarts) {
    start(8);
    // The result block overwrites record 0, and anything may change the others meanwhile.
    std::memset(pc.at(effect_address(8)), 0, 64);
    advance_frames(10);
    call({.ax = abi::SERVICE_POLL});
    EXPECT_EQ(driver->synth().active_effects(), 1);
}

TEST_F(DriverFixture, TracesOneLinePerCallAndTheEndOfAnEffect) {
    call({.ax = abi::SERVICE_MUSIC, .bx = abi::MUSIC_ON});
    const std::uint8_t handle = start(4);
    call({.ax = abi::SERVICE_EFFECTS, .bx = abi::EFFECT_PAN, .cx = handle, .dx = 0xE0});
    // Handle 7Fh was never given out, so the stop is traced as "(none)".
    call({.ax = abi::SERVICE_EFFECTS, .bx = abi::EFFECT_STOP, .cx = 0x7F});
    call({.ax = abi::SERVICE_POLL});
    // After these frames the next poll traces the effect's end.
    advance_frames(3);  // effect 4 lasts 4 ticks, about 20 ms
    call({.ax = abi::SERVICE_POLL});
    start(20);
    call({.ax = abi::SERVICE_MUSIC, .bx = abi::MUSIC_FINISH});

    const std::string h = std::to_string(handle);
    const std::vector<std::string> expected = {
        "driver music on",
        "driver effect start 9000:0100 effect 4 -> handle " + h,
        "driver effect pan handle " + h + " E0h",
        "driver effect stop handle 127 (none)",
        "driver effect end handle " + h,
        "driver effect start 9000:0500 -> refused",
        "driver music finish",
    };
    EXPECT_EQ(trace, expected);
}

TEST_F(DriverFixture, AudioFollowsTheVirtualClockInOrderWithoutGaps) {
    call({.ax = abi::SERVICE_MUSIC, .bx = abi::MUSIC_ON});
    for (int frame = 0; frame < 30; ++frame) {
        if (frame % 7 == 0) {
            // This starts effects 0, 7, 14, 5 and 12, at frames 0, 7, 14, 21 and 28.
            start(frame % 16);
        }
        advance_frames(1);
        call({.ax = abi::SERVICE_POLL});
    }
    ASSERT_FALSE(audio.chunks.empty());
    std::uint64_t expected_frame = frame_at(audio.chunks.front().start);
    for (const auto& chunk : audio.chunks) {
        // Each chunk must start at the frame where the one before it ended.
        EXPECT_EQ(frame_at(chunk.start), expected_frame);
        EXPECT_EQ(time_of_frame(frame_at(chunk.start)), chunk.start);
        expected_frame += chunk.frames;
    }
    // The chunks together cover every frame up to the Pc's current time, and match the driver's
    // own count.
    EXPECT_EQ(expected_frame, frame_at(pc.now()));
    EXPECT_EQ(driver->rendered_frames(), frame_at(pc.now()));
}

TEST(MusicDriver, OutputIsAFunctionOfTheCallsAndTheClock) {
    auto run = [] {
        Pc pc;
        const auto records = launcher::make_effect_records();
        // All records are copied in one go, in the same 64-byte layout as the fixture uses.
        std::memcpy(pc.at(launcher::MEMORY_BLOCK_ADDRESS), records.data(), sizeof records);
        RecordingAudio audio;
        pc.set_audio_out(&audio);
        auto driver = attach_music_driver(pc, launcher::DRIVER_ENTRY_ADDRESS);
        for (int frame = 0; frame < 40; ++frame) {
            Registers registers{.ax = abi::SERVICE_POLL};
            if (frame == 2) {
                registers = {.ax = abi::SERVICE_MUSIC, .bx = abi::MUSIC_ON};
            } else if (frame % 5 == 0) {
                registers = {.ax = abi::SERVICE_EFFECTS,
                             .bx = abi::EFFECT_START,
                             .di = static_cast<std::uint16_t>(64 * (frame % 16)),
                             .es = launcher::MEMORY_BLOCK_ADDRESS.segment};
            }
            pc.far_call(launcher::DRIVER_ENTRY_ADDRESS, registers);
            const std::uint64_t next = pc.frame_number() + 1;
            while (pc.frame_number() < next) {
                pc.idle();
            }
        }
        return audio.samples;
    };
    const std::vector<std::int16_t> first = run();
    // This means at least 700 stereo frames for each machine frame that passed.
    EXPECT_GT(first.size(), 40u * 700 * 2);
    // A second run on a fresh Pc must give the same samples, sample for sample.
    EXPECT_EQ(run(), first);
}

TEST(MusicDriver, FrameAndTimeConversionsAgree) {
    for (std::uint64_t frame : {0ull, 1ull, 44'099ull, 44'100ull, 123'456'789ull}) {
        EXPECT_EQ(frame_at(time_of_frame(frame)), frame);
    }
    EXPECT_EQ(frame_at(UNITS_PER_SECOND), static_cast<std::uint64_t>(AUDIO_RATE));
    // One unit short of a second gives one frame less, so frame_at rounds down.
    EXPECT_EQ(frame_at(UNITS_PER_SECOND - 1), static_cast<std::uint64_t>(AUDIO_RATE - 1));
}

}  // namespace
}  // namespace platform::driver
