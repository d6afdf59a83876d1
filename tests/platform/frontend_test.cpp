/*
 * Tests the platform frontend: command lines parsed into Options, key scripts turned into timed
 * scan-code bytes, the PC-speaker synthesizer, and run_program. run_program starts a program
 * function on a Pc, in a window or headless, and ends the run by frame limit, key script, close
 * request or signal. Most RunProgram tests pass a lambda as the program through run_with, capture
 * standard error or output, and compare one-line messages and exit codes exactly. The VgaDemo
 * tests start the built vga_demo binary through the shell and compare its captured PNG with a
 * stored picture pixel for pixel.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/frontend/key_script.h"
#include "platform/frontend/options.h"
#include "platform/frontend/png.h"
#include "platform/frontend/speaker_synth.h"
#include "platform/program.h"

namespace platform::frontend {
namespace {

// Words that are not options go into command_tail, each preceded by one space. Option values such
// as the 5 after --frames are consumed. After --, every word is tail, even one starting with
// dashes, and a single-dash word like -x is tail even before --.
TEST(Options, WordsBecomeTheCommandTail) {
    struct Case {
        std::vector<std::string> args;
        std::string tail;
    };
    const Case cases[] = {
        {{}, ""},
        {{"1xsw"}, " 1xsw"},
        {{"--headless", "a", "--frames", "5", "b"}, " a b"},
        {{"--headless", "--", "--frames", "x"}, " --frames x"},
        {{"-x", "--", "~1"}, " -x ~1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_options(c.args).command_tail, c.tail) << testing::PrintToString(c.args);
    }
}

TEST(Options, ValuesAreParsed) {
    // In --shared-block the descriptor and the size are decimal, while the address fields are hex.
    // The checks below show 2000:0010 stored offset first as FarPtr{0x0010, 0x2000}; --driver's
    // SEGMENT:OFFSET is stored the same way.
    const Options options = parse_options({"--headless",
                                           "--frames",
                                           "120",
                                           "--capture",
                                           "3,60,7",
                                           "--capture-dir",
                                           "out",
                                           "--input",
                                           "keys.txt",
                                           "--trace",
                                           "t.txt",
                                           "--scale",
                                           "3",
                                           "--fullscreen",
                                           "--shared-block",
                                           "7:2000:0010:4096",
                                           "--driver",
                                           "1F00:0000",
                                           "--",
                                           "~1"});
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.fullscreen);
    EXPECT_EQ(options.frame_limit, 120u);
    EXPECT_EQ(options.capture_frames, (std::vector<std::uint64_t>{3, 60, 7}));
    EXPECT_EQ(options.capture_dir, "out");
    EXPECT_EQ(options.input_path, "keys.txt");
    EXPECT_EQ(options.trace_path, "t.txt");
    EXPECT_EQ(options.scale, 3);
    ASSERT_TRUE(options.shared_block);
    EXPECT_EQ(options.shared_block->fd, 7);
    EXPECT_EQ(options.shared_block->address, (FarPtr{0x0010, 0x2000}));
    EXPECT_EQ(options.shared_block->size, 4096u);
    EXPECT_EQ(options.driver_entry, (FarPtr{0x0000, 0x1F00}));
}

TEST(Options, BadCommandLinesAreRefused) {
    // One case for each refusal: an unknown option, a missing value, a negative number, one with
    // trailing junk, an empty capture entry, scale 0, a driver address without an offset or with a
    // five-digit segment, and a shared block without a size or with size 0.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "1x"},
        {"--capture", "1,,2"},
        {"--scale", "0"},
        {"--driver", "1F00"},
        {"--driver", "12345:0"},
        {"--shared-block", "3:2000:0000"},
        {"--shared-block", "3:2000:0000:0"},
    };
    for (const auto& args : bad) {
        EXPECT_THROW(parse_options(args), UsageError) << testing::PrintToString(args);
    }
}

TEST(KeyScript, EventsAndTheirBytes) {
    // Events come out sorted by frame, in script order among equal frames, as the two frame-5
    // lines show. tap gives a press at its frame and a release one frame later. Extended keys get
    // a 0xE0 prefix byte, releases set bit 0x80 (0x2A down, 0xAA up), key names ignore case, and
    // 0x2a names a raw code.
    const auto events = parse_key_script(
        "# flippers\n"
        "10 down lshift\n"
        "  12 up LSHIFT   # released\n"
        "5 tap left\n"
        "5 down 0x2a\n"
        "\n"
        "20 tap esc");
    struct Expected {
        std::uint64_t frame;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Expected> expected = {
        {5, {0xE0, 0x4B}}, {5, {0x2A}},  {6, {0xE0, 0xCB}}, {10, {0x2A}},
        {12, {0xAA}},      {20, {0x01}}, {21, {0x81}},
    };
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].frame, expected[i].frame) << i;
        EXPECT_EQ(events[i].bytes, expected[i].bytes) << i;
    }
}

// Names, single characters and f-keys map to codes. A two-digit hex like 0xE0 is taken as a raw,
// non-extended code, while 0x1 with one digit and f13 are unknown.
TEST(KeyScript, NamedKeysMapToSetOneCodes) {
    struct Case {
        const char* name;
        std::uint8_t code;
        bool extended;
    };
    const Case cases[] = {{"space", 0x39, false}, {"rshift", 0x36, false}, {"z", 0x2C, false},
                          {"x", 0x2D, false},     {"comma", 0x33, false},  {"period", 0x34, false},
                          {"slash", 0x35, false}, {"enter", 0x1C, false},  {"y", 0x15, false},
                          {"n", 0x31, false},     {"a", 0x1E, false},      {"0", 0x0B, false},
                          {"1", 0x02, false},     {"f1", 0x3B, false},     {"f10", 0x44, false},
                          {"f12", 0x58, false},   {"up", 0x48, true},      {"down", 0x50, true},
                          {"right", 0x4D, true},  {"0xE0", 0xE0, false}};
    for (const Case& c : cases) {
        const auto key = find_key(c.name);
        ASSERT_TRUE(key) << c.name;
        EXPECT_EQ(key->code, c.code) << c.name;
        EXPECT_EQ(key->extended, c.extended) << c.name;
    }
    EXPECT_FALSE(find_key("0x1"));
    EXPECT_FALSE(find_key("f13"));
}

TEST(KeyScript, MalformedLinesNameTheLine) {
    // Each message must start with its line number counted from 1, blank lines included;
    // rfind(line, 0) == 0 is a prefix test. The cases cover a bad frame, a bad action, an unknown
    // key, a missing key, an extra word and a negative frame.
    const std::pair<const char*, const char*> cases[] = {
        {"1 down space\nx down space\n", "line 2"},
        {"\n\n1 hold space\n", "line 3"},
        {"1 down spacebar\n", "line 1"},
        {"1 down\n", "line 1"},
        {"1 down space extra\n", "line 1"},
        {"-1 down space\n", "line 1"},
    };
    for (const auto& [text, line] : cases) {
        try {
            parse_key_script(text);
            ADD_FAILURE() << text;
        } catch (const ScriptError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(line, 0), 0u) << error.what();
        }
    }
}

TEST(SpeakerSynth, SquareWaveAtTheChannelTwoFrequency) {
    SpeakerSynth synth(AUDIO_RATE);
    // Counts sign changes between consecutive samples. A square wave of f Hz changes sign 2f times
    // a second, so one second at 1000 Hz gives about 2000.
    auto crossings = [&](int samples) {
        int count = 0;
        float last = synth.next_sample();
        for (int i = 1; i < samples; ++i) {
            const float sample = synth.next_sample();
            if ((last < 0) != (sample < 0)) {
                ++count;
            }
            last = sample;
        }
        return count;
    };
    synth.apply({0, 1193, true, true});  // 1000 Hz: two crossings a period
    EXPECT_NEAR(crossings(AUDIO_RATE), 2000, 2);
    // With the fourth field cleared the speaker is silent: no crossing in 1000 samples.
    synth.apply({0, 1193, true, false});
    EXPECT_EQ(crossings(1000), 0);
    synth.apply({0, 20, true, true});  // 59 kHz is above the band
    EXPECT_EQ(crossings(1000), 0);
    synth.apply({0, 1193, true, true});
    // Once the tone is back, its peak stays within magnitude 1 and is clearly above zero.
    float peak = 0;
    for (int i = 0; i < 1000; ++i) {
        peak = std::max(peak, std::abs(synth.next_sample()));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.1f);
}

// Runs a program through run_program with the given arguments.
int run_with(std::vector<std::string> args, const Program& program,
             const StartCheck& start_check = {}) {
    // argv[0] is test_program, which is why every expected message begins with test_program:. The
    // array ends with a null pointer like a real argv, and its pointers stay valid because args is
    // not changed after they are taken.
    args.insert(args.begin(), "test_program");
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    return run_program(static_cast<int>(args.size()), argv.data(), program, start_check);
}

// The process id in the name keeps test processes running in parallel from sharing files.
std::string temp_path(const std::string& name) {
    return testing::TempDir() + "frontend_test_" + std::to_string(getpid()) + "_" + name;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes. A missing file gives an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Waits for retraces and records the key bytes it receives, by frame.
int key_recorder(Pc& pc, std::vector<std::string>& log) {
    // The handler for vector 9 logs the frame and the byte read from port 0x60, then writes 0x20
    // to port 0x20 to acknowledge the interrupt. It is installed before the first idle, so no byte
    // is missed.
    pc.set_vector(0x09, [&] {
        char line[32];
        std::snprintf(line, sizeof line, "%llu %02X",
                      static_cast<unsigned long long>(pc.frame_number()), pc.in8(0x60));
        log.push_back(line);
        pc.out8(0x20, 0x20);
    });
    // Never returns by itself; the run has to end it from outside.
    for (;;) {
        pc.idle();
    }
}

TEST(RunProgram, HeadlessRunFeedsTheScriptAndStopsAtTheFrameLimit) {
    const std::string script = temp_path("keys.txt");
    std::ofstream(script) << "0 down space\n3 tap left\n50 down esc\n";
    std::vector<std::string> log;
    std::uint64_t last_frame = 0;
    std::string tail;
    const int code =
        run_with({"--headless", "--input", script, "--frames", "10", "1xsw"}, [&](Pc& pc) {
            const std::uint8_t* psp = pc.at({0, pc.psp_segment()});
            // The PSP's byte 0x80 holds the tail length, and the tail text starts at 0x81.
            tail.assign(psp + 0x81, psp + 0x81 + psp[0x80]);
            struct Last {
                Pc& pc;
                std::uint64_t& frame;
                ~Last() { frame = pc.frame_number(); }
            } last{pc, last_frame};
            return key_recorder(pc, log);
        });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(tail, " 1xsw");
    EXPECT_EQ(last_frame, 10u);
    // The key at frame 50 lies beyond the 10-frame limit and never arrives. tap left gives E0 4B
    // at frame 3 and E0 CB at frame 4, one log entry per byte.
    EXPECT_EQ(log, (std::vector<std::string>{"0 39", "3 E0", "3 4B", "4 E0", "4 CB"}));
    std::remove(script.c_str());
}

TEST(RunProgram, ExitCodesAndTrace) {
    const std::string trace = temp_path("trace.txt");
    // The program's return value becomes the run's exit code, and dos_exit(7) ends the run with 7
    // from inside the program. Each trace line is the frame number, then the text.
    EXPECT_EQ(run_with({"--headless", "--frames", "100"}, [](Pc&) { return 4; }), 4);
    EXPECT_EQ(run_with({"--headless", "--frames", "100", "--trace", trace},
                       [](Pc& pc) -> int {
                           pc.trace("start");
                           while (pc.frame_number() < 2) {
                               pc.idle();
                           }
                           pc.trace("two frames");
                           pc.dos_exit(7);
                       }),
              7);
    EXPECT_EQ(read_file(trace), "0 start\n2 two frames\n");
    std::remove(trace.c_str());
}

TEST(RunProgram, BadInputEndsWithOneLineAndNonZeroExit) {
    const std::string bad_script = temp_path("bad.txt");
    std::ofstream(bad_script) << "# fine\n1 down space\n2 push space\n";
    const std::string binary_script = temp_path("binary.txt");
    std::ofstream(binary_script) << "\x01\x02\xff\x80\x7f";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each case fails before the program starts: ran stays false, the code is non-zero, and
    // exactly one message goes to standard error. Unprintable bytes of a script line are shown as
    // '?'.
    const Case cases[] = {
        {{"--headless", "--bogus"}, "test_program: unknown option --bogus\n"},
        {{"--headless", "--input", temp_path("missing.txt")},
         "test_program: cannot read the input script " + temp_path("missing.txt") + "\n"},
        {{"--headless", "--input", testing::TempDir()},
         "test_program: cannot read the input script " + testing::TempDir() + "\n"},
        {{"--headless", "--input", binary_script},
         "test_program: " + binary_script + ": line 1: expected FRAME down|up|tap KEY: '" +
             std::string(5, '?') + "'\n"},
        {{"--headless", "--input", bad_script},
         "test_program: " + bad_script + ": line 3: expected down, up or tap: '2 push space'\n"},
        // A path that cannot be a folder: a file, or a folder inside one.
        {{"--headless", "--frames", "9", "--capture", "1", "--capture-dir", bad_script},
         "test_program: cannot write captures into " + bad_script + ": Not a directory\n"},
        {{"--headless", "--frames", "9", "--capture", "1", "--capture-dir", bad_script + "/shots"},
         "test_program: cannot write captures into " + bad_script + "/shots: Not a directory\n"},
        {{"--headless", "--frames", "9", "--trace", bad_script + "/t"},
         "test_program: cannot write the trace file " + bad_script + "/t\n"},
    };
    for (const Case& c : cases) {
        bool ran = false;
        testing::internal::CaptureStderr();
        const int code = run_with(c.args, [&](Pc&) {
            ran = true;
            return 0;
        });
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_NE(code, 0);
        EXPECT_FALSE(ran);
    }
    std::remove(bad_script.c_str());
    std::remove(binary_script.c_str());
}

TEST(RunProgram, KeyScriptsComeFromPipesAndDevNull) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string script = "2 tap space\n";
    // The script is written and the write end closed before the run, so reading /dev/fd/N reaches
    // end of file instead of waiting for more.
    ASSERT_EQ(write(ends[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
    close(ends[1]);
    std::vector<std::string> log;
    EXPECT_EQ(
        run_with({"--headless", "--frames", "5", "--input", "/dev/fd/" + std::to_string(ends[0])},
                 [&](Pc& pc) { return key_recorder(pc, log); }),
        0);
    close(ends[0]);
    // tap space at frame 2 gives the press 39 there and the release B9 at frame 3.
    EXPECT_EQ(log, (std::vector<std::string>{"2 39", "3 B9"}));

    log.clear();
    // /dev/null is an empty script: no keys arrive, and the frame limit still ends the run with 0.
    EXPECT_EQ(run_with({"--headless", "--frames", "5", "--input", "/dev/null"},
                       [&](Pc& pc) { return key_recorder(pc, log); }),
              0);
    EXPECT_TRUE(log.empty());
}

TEST(RunProgram, AMissingCaptureFolderIsMade) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(temp_path("made")) / "shots";
    EXPECT_EQ(
        run_with({"--headless", "--frames", "3", "--capture", "1", "--capture-dir", dir.string()},
                 [](Pc& pc) -> int {
                     for (;;) {
                         pc.idle();
                     }
                 }),
        0);
    // Both the capture folder and its missing parent are created. Frame 1 is saved as
    // frame_000001.png, padded to six digits.
    EXPECT_TRUE(fs::is_regular_file(dir / "frame_000001.png"));
    fs::remove_all(dir.parent_path());
}

// A trace that cannot be written is reported at the end of the run like a failed capture,
// whatever the program returned.
TEST(RunProgram, ATraceThatCannotBeWrittenFailsTheRun) {
    testing::internal::CaptureStderr();
    // Writing to /dev/full always fails for lack of space, so the trace cannot be saved. The run
    // ends with code 1 although the program returned 0.
    const int code =
        run_with({"--headless", "--frames", "100", "--trace", "/dev/full"}, [](Pc& pc) {
            pc.trace("one line");
            return 0;
        });
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "test_program: cannot write the trace file /dev/full\n");
    EXPECT_EQ(code, 1);
}

// Nothing would end a headless run without a key script or a frame limit: it is refused with one
// line that says what to add, unless the program will only print its refusal or plays a demo to
// its end.
TEST(RunProgram, AHeadlessRunWithoutAnEndIsRefused) {
    bool ran = false;
    const auto program = [&](Pc&) {
        ran = true;
        return 0;
    };
    const std::string trace = temp_path("never.txt");
    testing::internal::CaptureStderr();
    // Refused with code 2 before the program runs; not even the trace file is created.
    EXPECT_EQ(run_with({"--headless", "--trace", trace, "1xsw"}, program), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "test_program: a headless run needs an end: add --frames N (60 frames a second) or "
              "a key script with --input FILE\n");
    EXPECT_FALSE(ran);
    EXPECT_FALSE(std::filesystem::exists(trace)) << "a refused run writes nothing";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--frames", "10"},
          std::vector<std::string>{"--headless", "--input", "/dev/null"}}) {
        ran = false;
        EXPECT_EQ(run_with(args, program), 0);
        EXPECT_TRUE(ran);
    }
    // When the start check reports a program that only prints its refusal or ends by itself, a
    // headless run with no end at all goes ahead and returns the program's 0.
    for (const StartKind kind : {StartKind::PrintsRefusal, StartKind::EndsByItself}) {
        ran = false;
        EXPECT_EQ(run_with({"--headless"}, program, [kind](Pc&) { return kind; }), 0);
        EXPECT_TRUE(ran) << "a program that ends by itself needs no end";
    }
}

// Idles until the frame limit or a close request; returns 5 after a close request.
int idle_until_closed(Pc& pc) {
    while (!pc.close_requested()) {
        pc.idle();
    }
    return 5;
}

// A run cut off by its frame limit says so on one line of its own, after any text the program
// left without a line end; a program that ends by itself says nothing of the kind.
TEST(RunProgram, ARunStoppedByItsFrameLimitSaysWhere) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(run_with({"--headless", "--frames", "30"},
                       [](Pc& pc) {
                           pc.dos_print("BALL 1$");
                           return idle_until_closed(pc);
                       }),
              0);
    // BALL 1 had no line end, so a newline comes before the stop line.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "BALL 1\nstopped at frame 30, before the game ended\n");

    testing::internal::CaptureStdout();
    // The program returned before the limit, so no stop line is printed.
    EXPECT_EQ(run_with({"--headless", "--frames", "30"}, [](Pc&) { return 0; }), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// A headless key script without --frames cannot leave a game waiting for a key for ever: the run
// stops ten minutes of game time after the script's last key, and says so.
TEST(RunProgram, AHeadlessKeyScriptWithoutAFrameLimitEndsAfterItsLastKey) {
    const std::string script = temp_path("short.keys");
    std::ofstream(script) << "90 down space\n100 up space\n";
    for (const auto& [path, last_key] : {std::pair<std::string, std::uint64_t>{script, 100},
                                         std::pair<std::string, std::uint64_t>{"/dev/null", 0}}) {
        SCOPED_TRACE(path);
        testing::internal::CaptureStdout();
        EXPECT_EQ(run_with({"--headless", "--input", path}, idle_until_closed), 0);
        // 36000 frames is ten minutes at 60 frames a second, counted from the last key: 100 +
        // 36000 = 36100 for the script, and 0 + 36000 for the empty /dev/null script.
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "stopped at frame " + std::to_string(last_key + 36'000) +
                      ", ten minutes after the key script's last key, before the game ended\n");
    }
    // A frame limit given on the command line is kept.
    testing::internal::CaptureStdout();
    // The 50000 given on the command line replaces the 36100 the script would give.
    EXPECT_EQ(run_with({"--headless", "--input", script, "--frames", "50000"}, idle_until_closed),
              0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "stopped at frame 50000, before the game ended\n");
}

// A capture frame that the run never reaches is reported on one line, and the run fails; the
// captures it did reach are written.
TEST(RunProgram, ACaptureFrameTheRunNeverReachesFailsTheRun) {
    namespace fs = std::filesystem;
    const fs::path dir = temp_path("unreached");
    struct Case {
        std::vector<std::string> args;
        std::function<int(Pc&)> program;
        std::string message;
    };
    // In the third case the program returns at frame 4: frame 2 is captured on the way, and 50 is
    // never reached.
    const Case cases[] = {
        {{"--frames", "10", "--capture", "20"},
         idle_until_closed,
         "test_program: capture frame 20 not reached: the run ended at frame 10\n"},
        {{"--frames", "10", "--capture", "2,12,40"},
         idle_until_closed,
         "test_program: capture frames 12,40 not reached: the run ended at frame 10\n"},
        {{"--frames", "100", "--capture", "2,50"},
         [](Pc& pc) {
             while (pc.frame_number() < 4) {
                 pc.idle();
             }
             return 0;
         },
         "test_program: capture frame 50 not reached: the run ended at frame 4\n"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        std::vector<std::string> args = {"--headless", "--capture-dir", dir.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(run_with(args, c.program), 1);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        // c.args[3] is the capture list. Frame 2 is written exactly in the cases whose list starts
        // with 2, even though each of these runs fails.
        EXPECT_EQ(fs::is_regular_file(dir / "frame_000002.png"), c.args[3].starts_with("2,"));
    }
    fs::remove_all(dir);
}

// A capture that cannot be written whole (here: files are limited to 200 bytes) leaves no file
// behind, neither under its name nor under the temporary one, and the PNG library's reason is
// part of the program's one line.
TEST(RunProgram, AFailedCaptureIsRemovedAndReportedOnOneLine) {
    namespace fs = std::filesystem;
    const fs::path dir = temp_path("full");
    fs::remove_all(dir);
    fs::create_directories(dir);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Flushing before fork keeps buffered output from being written twice, once by each process.
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ends[0]);
        dup2(ends[1], STDERR_FILENO);
        // With SIGXFSZ ignored, passing the 200-byte file size limit makes the write fail with an
        // error instead of killing the child.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{200, 200};
        setrlimit(RLIMIT_FSIZE, &limit);
        const int code = run_with(
            {"--headless", "--frames", "5", "--capture", "1,3", "--capture-dir", dir.string()},
            idle_until_closed);
        // _exit ends the child without running atexit handlers or flushing stdio buffers copied
        // from the parent.
        _exit(code);
    }
    close(ends[1]);
    std::string errors;
    char buffer[256];
    // Reads until end of file, which comes once the child has exited and its copy of the write end
    // is closed.
    for (ssize_t got = 0; (got = read(ends[0], buffer, sizeof buffer)) > 0;) {
        errors.append(buffer, static_cast<std::size_t>(got));
    }
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string line =
        "test_program: cannot write the capture " + (dir / "frame_000001.png").string() + ": ";
    EXPECT_TRUE(errors.starts_with(line)) << errors;
    // The reason taken from the library is part of the line. There is exactly one line although
    // two captures were asked for, and the folder is left empty.
    EXPECT_NE(errors.find("Write Error"), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_TRUE(fs::is_empty(dir)) << "a broken capture was left behind";
    fs::remove_all(dir);
}

// SIGINT and SIGTERM in a headless run end it as closing the window does: the program is asked
// to close and ends its own way (here with code 5); before and after the run the process keeps
// its own handling of the signals.
TEST(RunProgram, AnInterruptAsksAHeadlessProgramToClose) {
    for (const int signal_number : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal_number));
        std::uint64_t asked_at = 0;
        std::uint64_t closed_at = 0;
        // The signal is raised inside the program at frame 10. The run must report close_requested
        // within two frames, and the 5 from idle_until_closed becomes the exit code.
        const int code = run_with({"--headless", "--frames", "100000"}, [&](Pc& pc) {
            while (pc.frame_number() < 10) {
                pc.idle();
            }
            asked_at = pc.frame_number();
            raise(signal_number);
            const int result = idle_until_closed(pc);
            closed_at = pc.frame_number();
            return result;
        });
        EXPECT_EQ(code, 5);
        EXPECT_LE(closed_at, asked_at + 2);
        // Once run_program has returned, the signal's disposition is the default again, so the
        // run's handler does not outlive the run.
        struct sigaction now {};
        sigaction(signal_number, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL);
    }
}

// A program that will only print its refusal runs without a window, so it refuses the same way
// with no display, with a display that cannot be reached, and with a working one.
TEST(RunProgram, ARefusingProgramNeverAsksForAWindow) {
    // DISPLAY is saved and put back after the loop, so later tests see the environment unchanged.
    const char* saved = std::getenv("DISPLAY");
    const std::string saved_display = saved != nullptr ? saved : "";
    // An empty DISPLAY and one naming display :12345. In both cases the program runs, nothing is
    // written to standard error, and the code is 0.
    for (const char* display : {"", ":12345"}) {
        SCOPED_TRACE(std::string("DISPLAY=") + display);
        setenv("DISPLAY", display, 1);
        testing::internal::CaptureStderr();
        bool ran = false;
        const int code = run_with(
            {"refused"},
            [&](Pc&) {
                ran = true;
                return 0;
            },
            [](Pc&) { return StartKind::PrintsRefusal; });
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(ran);
    }
    if (saved != nullptr) {
        setenv("DISPLAY", saved_display.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

TEST(RunProgram, WithoutADisplayTheWindowRunNamesTheHeadlessCommand) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Only meaningful without any display: DISPLAY or WAYLAND_DISPLAY set and non-empty, or
    // SDL_VIDEODRIVER set at all, skips the test.
    if ((display && *display) || (wayland && *wayland) || std::getenv("SDL_VIDEODRIVER")) {
        GTEST_SKIP() << "a display is available";
    }
    testing::internal::CaptureStderr();
    // The message suggests a headless command with --frames 6000, followed by the same tail words.
    const int code = run_with({"1xsw"}, [](Pc&) { return 0; });
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "test_program: no display available; to run without a window use: test_program "
              "--headless --frames 6000 1xsw\n");
    EXPECT_NE(code, 0);
}

int run_command(const std::string& command) {
    const int status = std::system(command.c_str());
    // -1 when the shell did not exit normally, for example when a signal ended it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void expect_expected_picture(const std::string& path) {
    RgbImage actual, expected;
    ASSERT_TRUE(read_png(path, actual));
    ASSERT_TRUE(read_png(std::string(TEST_DATA_DIR) + "/vga_demo_frame_000030.png", expected));
    ASSERT_EQ(actual.width, SCREEN_WIDTH);
    ASSERT_EQ(actual.height, SCREEN_HEIGHT);
    ASSERT_EQ(actual.rgb.size(), expected.rgb.size());
    std::size_t differing = 0;
    // Counts the differing RGB bytes, so every pixel must match the stored picture exactly.
    for (std::size_t i = 0; i < actual.rgb.size(); ++i) {
        differing += actual.rgb[i] != expected.rgb[i];
    }
    EXPECT_EQ(differing, 0u);
}

TEST(VgaDemo, HeadlessCaptureMatchesTheExpectedPictureAndEscQuits) {
    namespace fs = std::filesystem;
    const fs::path dir = temp_path("demo");
    fs::create_directories(dir);
    const std::string script = (dir / "keys.txt").string();
    // Esc at frame 100 makes vga_demo trace quit at that frame and exit with 0, long before the
    // 1000-frame limit. Frame 30 is captured on the way.
    std::ofstream(script) << "100 tap esc\n";
    const std::string command = std::string(BIN_DIR) + "/vga_demo --headless --input " + script +
                                " --frames 1000 --capture-dir " + dir.string() +
                                " --capture 30 --trace " + (dir / "trace.txt").string();
    ASSERT_EQ(run_command(command), 0);
    EXPECT_EQ(read_file((dir / "trace.txt").string()), "100 quit\n");
    expect_expected_picture((dir / "frame_000030.png").string());
    fs::remove_all(dir);
}

// The window frontend on SDL's offscreen display shows the same frames, paced to the wall clock
// (a second or so). Leak checking is off for it: the system's display libraries keep memory.
TEST(VgaDemo, WindowRunShowsTheSamePicture) {
#ifndef PLATFORM_WINDOW_FRONTEND
    GTEST_SKIP() << "built without the window frontend";
#endif
    namespace fs = std::filesystem;
    const fs::path dir = temp_path("demo_window");
    fs::create_directories(dir);
    // The offscreen video and dummy audio drivers let the window frontend run without a screen or
    // a sound device. --frames 31 ends the run right after frame 30 has been captured.
    const std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
        std::string(BIN_DIR) + "/vga_demo --frames 31 --capture-dir " + dir.string() +
        " --capture 30";
    ASSERT_EQ(run_command(command), 0);
    expect_expected_picture((dir / "frame_000030.png").string());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace platform::frontend
