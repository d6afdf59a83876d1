/*
 * Whole-run tests of how the program ends: Y at the quit prompt, a window closed wherever the
 * program waits, launcher addresses that were never registered, and the F10 screenshot exit with
 * its failures. It also tests the driver-effect calls and the prompt keys F1, F9, B and J. An exit
 * through the prompt returns 0, while a run still going at its frame limit returns -1. The result
 * block at BLOCK is checked byte by byte: "SC", the first player's score as 32 bits, then zero
 * bytes up to offset 18.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "fixture.h"
#include "pcx_decode.h"

namespace runtime_test {
namespace {

constexpr std::uint8_t ESC = 0x01, Y = 0x15, N = 0x31, J = 0x24, B = 0x30, F1 = 0x3B, F9 = 0x43,
                       F10 = 0x44;
constexpr std::uint8_t DIGIT_1 = 0x02, DIGIT_2 = 0x03, DIGIT_5 = 0x06, DIGIT_7 = 0x08,
                       DIGIT_0 = 0x0B;
constexpr std::uint64_t PLAYING = FIRST_PASS_FRAME + 10;

// The score is set and the speaker left on at PLAYING, so the exit must hand the score over and
// switch the speaker off. Esc opens the prompt at PLAYING + 5 and Y answers it at PLAYING + 15.
TEST_F(RuntimeTable, YesAtThePromptShutsDownAndHandsTheScoresToTheLauncher) {
    on_frame = [&](std::uint64_t frame) {
        if (frame == PLAYING) {
            table->game.player_record.score = 123'456;
            pc.out8(0x61, pc.in8(0x61) | 0x03);  // an effect left the speaker on
        }
    };
    tap(PLAYING + 5, ESC);
    tap(PLAYING + 15, Y);
    frontend.last_frame = 100'000;
    EXPECT_EQ(run(launch_tail('2'), 1000), 0);
    EXPECT_TRUE(traced("quit prompt"));
    EXPECT_TRUE(traced("result SC 123456 0 0 0"));

    // pc.at gives a host pointer into the machine's memory at that far address.
    const std::uint8_t* block = pc.at(BLOCK);
    EXPECT_EQ(block[0], 'S');
    EXPECT_EQ(block[1], 'C');
    std::uint32_t first = 0;
    // Read through memcpy because block + 2 need not be aligned for a 32-bit load.
    std::memcpy(&first, block + 2, 4);
    EXPECT_EQ(first, 123'456u);
    EXPECT_TRUE(std::all_of(block + 6, block + 18, [](std::uint8_t b) { return b == 0; }));

    // The machine as found: text mode, speaker off, music finished last.
    EXPECT_EQ(pc.bios_get_video_mode(), 3);
    EXPECT_EQ(pc.in8(0x61) & 0x03, 0);
    // The last two driver calls must be service 2, operation 3, then service 2, operation 4.
    ASSERT_GE(driver_calls.size(), 2u);
    EXPECT_EQ(driver_calls[driver_calls.size() - 2],
              (std::pair<std::uint16_t, std::uint16_t>{2, 3}));
    EXPECT_EQ(driver_calls.back(), (std::pair<std::uint16_t, std::uint16_t>{2, 4}));

    // No handler of the program is left: time goes on at the BIOS rate without physics.
    const std::uint32_t steps = table->runtime.physics_steps;
    const std::uint32_t ticks = pc.bios_tick_count();
    frontend.last_frame = pc.frame_number() + 120;
    // The machine runs on after the program has returned, until before_advance throws PowerOff at
    // the new frame limit 120 frames later.
    EXPECT_THROW(for (;;) pc.idle(), platform::PowerOff);
    // The physics step count must not move, so the program's per-frame work is no longer hooked
    // in.
    EXPECT_EQ(table->runtime.physics_steps, steps);
    EXPECT_NEAR(pc.bios_tick_count() - ticks, 36, 1);  // 2 s at 18.2 Hz
}

// Closing the window ends the run as Y at the quit prompt does, wherever the program waits.
struct ClosedWindow {
    // Also the suffix of the generated test name.
    const char* name;
    char players;             // '1' or 'D'
    // Tapped at PLAYING + 5, well before the close request at PLAYING + 30.
    std::uint8_t key_before;  // a key that brings the program to where it waits; 0: none
};

// Runs the fixture once per ClosedWindow value.
class WindowClosed : public RuntimeTable, public ::testing::WithParamInterface<ClosedWindow> {};

// The window is closed at PLAYING + 30 in every case. The run must still return 0 within 400
// frames, trace "window closed", write 4321 as the first score and leave text mode.
TEST_P(WindowClosed, HandsTheScoresToTheLauncher) {
    const ClosedWindow& c = GetParam();
    on_frame = [&](std::uint64_t frame) {
        if (frame == PLAYING) {
            table->game.player_record.score = 4'321;
        }
        if (frame == PLAYING + 30) {
            pc.request_close();
        }
    };
    if (c.key_before != 0) {
        tap(PLAYING + 5, c.key_before);
    }
    EXPECT_EQ(run(launch_tail(c.players), PLAYING + 400), 0);
    EXPECT_TRUE(traced("window closed"));
    const std::uint8_t* block = pc.at(BLOCK);
    EXPECT_EQ(block[0], 'S');
    EXPECT_EQ(block[1], 'C');
    std::uint32_t first = 0;
    std::memcpy(&first, block + 2, 4);
    EXPECT_EQ(first, 4'321u);
    EXPECT_EQ(pc.bios_get_video_mode(), 3);
}

// The pause case gives the P scan code as a number because this file defines no P constant.
INSTANTIATE_TEST_SUITE_P(Places, WindowClosed,
                         ::testing::Values(ClosedWindow{"InPlay", '1', 0},
                                           ClosedWindow{"AtTheQuitPrompt", '1', ESC},
                                           ClosedWindow{"InThePause", '1', 0x19 /* P */},
                                           ClosedWindow{"InADemo", 'D', 0}),
                         [](const ::testing::TestParamInfo<ClosedWindow>& info) {
                             return info.param.name;
                         });

// The 16 pointer characters from tail[2] are replaced with driver offset 20h (not DRIVER's 10h)
// and block segment 5000h. The parse accepts them, so driver_present is 1, yet there is no driver
// call, neither block gets a byte and no result line is traced. Option '3' is sound and music.
TEST_F(RuntimeTable, NoDriverCallAndNoResultBlockWhereTheAddressesAreNotTheLaunchers) {
    // A well-formed block whose two addresses the launcher never registered.
    std::string tail = launch_tail('1', '3');
    tail.replace(
        2, 16,
        nibbles({.offset = 0x20, .segment = 0x9ABC}) + nibbles({.offset = 0, .segment = 0x5000}));
    tap(PLAYING, ESC);
    tap(PLAYING + 10, Y);
    EXPECT_EQ(run(tail, 1000), 0);
    EXPECT_EQ(table->runtime.launch.driver_present, 1);
    EXPECT_TRUE(driver_calls.empty());
    EXPECT_EQ(pc.at({0, 0x5000})[0], 0);
    EXPECT_EQ(pc.at(BLOCK)[0], 0);
    EXPECT_FALSE(std::any_of(trace.begin(), trace.end(), [](const std::string& line) {
        return line.find("result SC") != std::string::npos;
    })) << "no result line without a result block";
}

// Calls the effect functions directly, without a run. With driver_present still 0, the start call
// returns FFh. Once the driver is present, the start call passes ax 3, bx 1 and the record in
// es:di, and returns the low byte of the ax the driver hands back (1207h gives 07h). The pan call
// passes bx 4 and its two arguments in cx and dx. An entry with no far handler registered gives
// FFh again.
TEST_F(RuntimeTable, DriverEffectCallsPassTheirRegistersAndReadTheHandle) {
    auto& launch = table->runtime.launch;
    launch.driver_entry = DRIVER;
    const platform::FarPtr record{.offset = 64 * 3, .segment = BLOCK.segment};
    EXPECT_EQ(engine::runtime::driver_effect_start(*table, record), 0xFF) << "driver absent";
    launch.driver_present = 1;
    platform::Registers seen;
    pc.register_far_entry(DRIVER, [&](platform::Registers& r) {
        seen = r;
        r.ax = 0x1207;
    });
    EXPECT_EQ(engine::runtime::driver_effect_start(*table, record), 0x07);
    EXPECT_EQ(seen.ax, 3);
    EXPECT_EQ(seen.bx, 1);
    EXPECT_EQ(seen.es, BLOCK.segment);
    EXPECT_EQ(seen.di, 64 * 3);
    engine::runtime::driver_effect_pan(*table, 7, 0xE0);
    EXPECT_EQ(seen.bx, 4);
    EXPECT_EQ(seen.cx, 7);
    EXPECT_EQ(seen.dx, 0xE0);
    launch.driver_entry = {.offset = 0x30, .segment = 0x9ABC};
    EXPECT_EQ(engine::runtime::driver_effect_start(*table, record), 0xFF) << "unknown entry";
}

// With timing_bars_key off, F9 at the prompt leaves timing_bars at 0, and N at PLAYING + 12 closes
// the prompt.
TEST_F(RuntimeTable, F9DoesNothingWhereTheTableHasNoTimingBars) {
    config.runtime.timing_bars_key = false;
    tap(PLAYING, ESC);
    tap(PLAYING + 6, F9);
    tap(PLAYING + 12, N);
    EXPECT_EQ(run(launch_tail('1'), PLAYING + 30), -1);
    EXPECT_EQ(table->runtime.timing_bars, 0);
    EXPECT_TRUE(plays_on_from(PLAYING + 16)) << "N closed the prompt";
}

// F1 at the prompt starts parameter entry. Each word takes a tens digit and then a units digit,
// and the value goes into the word's low byte. "00" is refused, so bounce_divisor_x keeps its
// stored value. "07" sets bounce_divisor_y to 7 and "12" sets bumper_kick to 12. After the 5, Esc
// leaves flipper_kick_x unchanged.
TEST_F(RuntimeTable, ParameterEntrySetsLowBytesAndRefusesZeroDivisors) {
    tap(PLAYING, ESC);
    tap(PLAYING + 10, F1);
    // Word 0: "0", "0" is refused; word 1: "0", "7"; word 2: "1", "2"; then Esc after a tens
    // digit leaves word 3 as it was.
    const std::uint8_t keys[] = {DIGIT_0, DIGIT_0, DIGIT_0, DIGIT_7, DIGIT_1, DIGIT_2, DIGIT_5};
    std::uint64_t frame = PLAYING + 20;
    // The taps are six frames apart and each is held two frames, so each press is released before
    // the next one.
    for (const std::uint8_t key : keys) {
        tap(frame, key);
        frame += 6;
    }
    tap(frame, ESC);
    tap(frame + 10, N);
    EXPECT_EQ(run(launch_tail('1'), frame + 40), -1);
    EXPECT_TRUE(plays_on_from(frame + 16)) << "Esc ended the entry and N closed the prompt";
    const auto& params = table->simulation.physics_params;
    const auto& stored = config.simulation.physics_params;
    EXPECT_EQ(params.bounce_divisor_x, stored.bounce_divisor_x);
    EXPECT_EQ(params.bounce_divisor_y, 7);
    EXPECT_EQ(params.bumper_kick, 12);
    EXPECT_EQ(params.flipper_kick_x, stored.flipper_kick_x);
    EXPECT_EQ(params.gravity, stored.gravity);
}

// F9 at the prompt turns the timing bars on, and B is held for five frames before J returns to
// play. By PLAYING + 30, simple_timing is back at 0. Afterwards slot 1 is active and steer_lock is
// 0, and the left arrow at PLAYING + 40 moves ball 1 below x 100.
TEST_F(RuntimeTable, PromptKeysBF9AndJ) {
    tap(PLAYING, ESC);
    tap(PLAYING + 6, F9);
    tap(PLAYING + 10, B, 5);
    tap(PLAYING + 20, J);
    bool prompt_returned = false;
    on_frame = [&](std::uint64_t frame) {
        if (frame == PLAYING + 30) {
            prompt_returned = table->runtime.frame_sync.simple_timing == 0;
        }
    };
    tap(PLAYING + 40, 0x4B, 3);  // Left arrow: steers balls 0-2 now
    EXPECT_EQ(run(launch_tail('1'), PLAYING + 60), -1);
    EXPECT_TRUE(prompt_returned);
    EXPECT_EQ(table->runtime.timing_bars, 1);
    EXPECT_EQ(table->runtime.loop.steer_lock, 0);
    const auto& slots = table->simulation.ball_slots;
    EXPECT_EQ(slots.active[1], 1);
    EXPECT_LT(slots.pos_x[1], 100);  // the extra ball moves left in play
}

TEST_F(RuntimeTable, ScreenshotWritesTheViewAndPanelWithTheStoredPalette) {
    const auto old_dir = std::filesystem::current_path();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("runtime_screenshot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    std::ofstream("screen.pcx") << "old file";

    tap(PLAYING, ESC);
    tap(PLAYING + 10, F10);
    const int code = run(launch_tail('1'), 1000);

    std::ifstream in("screen.pcx", std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    const bool temporary_left = std::filesystem::exists("screen.tmp");
    // The working directory is restored and the directory removed before any check, so a failing
    // ASSERT cannot leave the process inside it.
    std::filesystem::current_path(old_dir);
    std::filesystem::remove_all(dir);

    EXPECT_EQ(code, 0);
    EXPECT_FALSE(temporary_left);
    EXPECT_EQ(pc.at(BLOCK)[0], 0) << "the screenshot exit writes no result block";
    EXPECT_EQ(pc.bios_get_video_mode(), 3);
    const auto decoded = decode_pcx(file);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, 320);
    EXPECT_EQ(decoded->height, 200);
    EXPECT_TRUE(std::equal(tiny.palette.begin(), tiny.palette.end(), decoded->palette.begin()));
    // The view: 181 picture rows from the view line, each marked with its row number.
    const std::uint16_t view_line = table->runtime.loop.view_line;
    // Column 0 of each view row carries TinyData's marker, (row & 0x7F), so each screenshot row
    // can be traced back to the picture row it came from.
    for (int k = 0; k < 181; ++k) {
        // ASSERT stops at the first wrong row instead of reporting all 181.
        ASSERT_EQ(decoded->pixels[static_cast<std::size_t>(k * 320)], (view_line + k) & 0x7F)
            << "view row " << k;
    }
    // The panel: its rule row, then its background.
    EXPECT_EQ(decoded->pixels[181 * 320 + 300], 0x23);
    EXPECT_EQ(decoded->pixels[190 * 320 + 300], 0x2F);
}

// A directory where the screenshot wants a file makes that step fail.
struct ScreenshotFailure {
    const char* name;
    // A directory with this name is made where the screenshot wants a file; the "inside"
    // subdirectory keeps it non-empty, so it cannot simply be removed to make room.
    const char* directory;
    // nullptr when no screen.pcx is written beforehand.
    const char* old_file;  // what "screen.pcx" holds before, and keeps
};

class ScreenshotThatCannotBeWritten : public RuntimeTable,
                                      public ::testing::WithParamInterface<ScreenshotFailure> {};

TEST_P(ScreenshotThatCannotBeWritten, KeepsTheOldFileLeavesNoTemporaryAndExitsZero) {
    const ScreenshotFailure& c = GetParam();
    const auto old_dir = std::filesystem::current_path();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("runtime_screenshot_fail_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / c.directory / "inside");
    std::filesystem::current_path(dir);
    if (c.old_file != nullptr) {
        std::ofstream("screen.pcx") << c.old_file;
    }

    tap(PLAYING, ESC);
    tap(PLAYING + 10, F10);
    // Sets the prefix that the error line checked below must start with.
    pc.set_program_name("table_test");
    ::testing::internal::CaptureStderr();
    const int code = run(launch_tail('1'), 1000);
    const std::string errors = ::testing::internal::GetCapturedStderr();

    std::string kept;
    if (c.old_file != nullptr) {
        std::ifstream in("screen.pcx");
        kept.assign(std::istreambuf_iterator<char>(in), {});
    }
    // is_regular_file and not exists, because in the CreateFails case screen.tmp exists as the
    // test's own directory.
    const bool temporary_file_left = std::filesystem::is_regular_file("screen.tmp");
    std::filesystem::current_path(old_dir);
    std::filesystem::remove_all(dir);

    EXPECT_EQ(code, 0);
    if (c.old_file != nullptr) {
        EXPECT_EQ(kept, c.old_file);
    }
    EXPECT_FALSE(temporary_file_left);
    // One line, named like every other error line of the program.
    EXPECT_TRUE(errors.starts_with("table_test: screenshot not saved: ")) << errors;
    // Exactly one newline means exactly one error line.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

// Each case's name becomes its test name suffix.
INSTANTIATE_TEST_SUITE_P(
    Failures, ScreenshotThatCannotBeWritten,
    ::testing::Values(ScreenshotFailure{"CreateFails", "screen.tmp", "old file"},
                      ScreenshotFailure{"RenameFails", "screen.pcx", nullptr}),
    [](const ::testing::TestParamInfo<ScreenshotFailure>& info) { return info.param.name; });

}  // namespace
}  // namespace runtime_test
