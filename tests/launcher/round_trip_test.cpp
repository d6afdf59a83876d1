/*
 * Tests run_table_program from start to finish. Each test builds LaunchOptions, starts a real
 * executable through launch, and checks the returned code and the text written to the two captured
 * streams. Shell scripts written by ScriptFolder play the table program: some record the arguments
 * they were given into a file beside them, others exit in a chosen way. This lets the launcher's
 * argument building and its reading of exit status be checked without a game. When LAUNCHER_CHILD
 * is defined, a separate child program is also started, and the scores it leaves in the result
 * block are compared with the expected lines.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "launcher/launch_options.h"
#include "launcher/launcher.h"

namespace launcher {
namespace {

// Everything one launch reports: the launcher's return value and what it wrote to each stream,
// kept apart so each can be checked exactly.
struct Outcome {
    int code = 0;
    std::string out;
    std::string err;
};

// Runs the launcher with in-memory streams in place of the console, so a test can compare the
// exact text. program is the path of the executable to start.
Outcome launch(const LaunchOptions& options, const std::string& program) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = run_table_program(options, program, out, err);
    return {code, out.str(), err.str()};
}

// A folder for shell-script stand-ins of a table program, removed afterwards.
struct ScriptFolder {
    // mkdtemp replaces the trailing XXXXXX of the pattern in place and creates the folder, which
    // is why the pattern is a mutable string and its data() is passed.
    ScriptFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "branto-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    // Removes the folder together with every script and every file the scripts wrote into it.
    ~ScriptFolder() { std::filesystem::remove_all(path); }
    // Writes body as a shell script called name, with a shebang line first, and makes it
    // executable (mode 0755) so the launcher can start it directly. Returns the script's full
    // path.
    std::string script(const std::string& name, const std::string& body) const {
        const std::filesystem::path file = path / name;
        // The temporary ofstream is flushed and closed at the end of this statement, so the file
        // is complete before chmod and before any launch reads it.
        std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
        chmod(file.c_str(), 0755);
        return file.string();
    }
    std::filesystem::path path;
};

// A path with no file behind it fails before anything runs: a non-zero code, no output, and
// exactly one error line naming the path.
TEST(Launcher, AMissingTableProgramIsReportedAndNothingStarts) {
    const Outcome outcome = launch(LaunchOptions{}, "/nonexistent/bin/table_haunt");
    EXPECT_NE(outcome.code, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "branto: table program not found: /nonexistent/bin/table_haunt\n");
}

TEST(Launcher, StartsTheProgramWithTheBlockDriverPlatformOptionsAndTheTail) {
    ScriptFolder folder;
    // The script writes its whole argument list, space-separated, as one line into a file named
    // args in its own folder, so the test can read back what the launcher passed.
    const std::string program =
        folder.script("table_haunt", "echo \"$@\" > \"$(dirname \"$0\")/args\"");
    LaunchOptions options;
    options.players = 2;
    options.platform_args = {"--headless", "--frames", "10"};
    EXPECT_EQ(launch(options, program).code, 0);
    std::string args;
    std::getline(std::ifstream(folder.path / "args"), args);
    // --shared-block FD:SSSS:OOOO:SIZE; the descriptor number varies.
    const std::string tail =
        ":9000:0000:4096 --driver F000:0100 --headless --frames 10 -- "
        "2000100?000000090-----------~311";
    // Guards the substr below: with a shorter line, args.size() - tail.size() would wrap around
    // and substr would throw instead of failing the check.
    ASSERT_GT(args.size(), tail.size());
    EXPECT_TRUE(args.starts_with("--shared-block ")) << args;
    EXPECT_EQ(args.substr(args.size() - tail.size()), tail) << args;

    // With the driver switched off, the --driver option must be absent. After -- only a fragment
    // is searched for, one that differs from the tail checked above.
    options.driver = false;
    EXPECT_EQ(launch(options, program).code, 0);
    std::getline(std::ifstream(folder.path / "args"), args);
    EXPECT_EQ(args.find("--driver"), std::string::npos) << args;
    EXPECT_NE(args.find("-- 2xxxxxxxx00000090"), std::string::npos) << args;
}

// A program that ended normally without scores is said to have returned none; a failing one has
// said why itself, so its exit code is passed on with no line of the launcher's.
TEST(Launcher, WithoutAResultBlockItSaysSoAndPassesAFailedProgramsCodeOn) {
    ScriptFolder folder;
    // A clean exit with no result block written gives code 0, one line on standard output saying
    // no scores came back, and nothing on standard error.
    const Outcome clean = launch(LaunchOptions{}, folder.script("table_haunt", "exit 0"));
    EXPECT_EQ(clean.code, 0);
    EXPECT_EQ(clean.out, "no scores were returned\n");
    EXPECT_EQ(clean.err, "");
    // Stopped by its frame limit, the program has said so itself.
    LaunchOptions limited;
    limited.platform_args = {"--headless", "--frames", "30"};
    // The same clean exit, but with a frame limit among the platform arguments: here the launcher
    // adds no line of its own.
    const Outcome stopped = launch(limited, folder.script("table_sorcery", "exit 0"));
    EXPECT_EQ(stopped.code, 0);
    EXPECT_EQ(stopped.out, "");

    // Codes 1, 2 and 3 are each passed back unchanged, and the launcher writes nothing to either
    // stream.
    for (const int code : {1, 2, 3}) {
        SCOPED_TRACE(code);
        const Outcome failed =
            launch(LaunchOptions{}, folder.script("table_space", "exit " + std::to_string(code)));
        EXPECT_EQ(failed.code, code);
        EXPECT_EQ(failed.out, "");
        EXPECT_EQ(failed.err, "");
    }

    // kill -9 $$ ends the shell with SIGKILL. The launcher turns that into code 1 and names the
    // script by its file name only, not by its full path.
    const Outcome killed = launch(LaunchOptions{}, folder.script("table_myth", "kill -9 $$"));
    EXPECT_EQ(killed.code, 1);
    EXPECT_EQ(killed.out, "");
    EXPECT_EQ(killed.err, "branto: table_myth was ended by signal 9\n");

    // A path inside an existing folder where no file was written still gives code 1; only the
    // empty output is pinned down here.
    const Outcome missing = launch(LaunchOptions{}, (folder.path / "table_none").string());
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, "");
}

#ifdef LAUNCHER_CHILD

// The test child writes p x 100000 + balls x 10000 + slope x 1000 + option bits x 10 + driver.
TEST(Launcher, ReadsBackTheResultBlockTheChildWrote) {
    // One launch per case: its name for the trace, the options to launch with, and the exact score
    // lines expected on standard output.
    struct Case {
        const char* name;
        LaunchOptions options;
        std::string expected;
    };
    LaunchOptions two_players;
    two_players.players = 2;
    two_players.balls = 5;
    two_players.slope = 0;
    two_players.music = true;
    LaunchOptions demo_without_driver;
    demo_without_driver.demo = true;
    demo_without_driver.driver = false;
    demo_without_driver.slope = 2;
    LaunchOptions four_players_quiet;
    four_players_quiet.players = 4;
    four_players_quiet.sound_effects = false;
    four_players_quiet.palette_flippers = true;

    // Worked through the formula above: 150031 = 1 x 100000 + 5 balls x 10000 + slope 0 x 1000 + 3
    // x 10 + 1. The last digit 1 is the driver that started the effect. The demo case ends in 0
    // because its driver is off.
    const Case cases[] = {
        {"two players, driver played", two_players, "player 1: 150031\nplayer 2: 250031\n"},
        {"demo without driver", demo_without_driver, "player 1: 132010\n"},
        {"four players", four_players_quiet,
         "player 1: 131081\nplayer 2: 231081\nplayer 3: 331081\nplayer 4: 431081\n"},
    };
    // Each case is taken by value so platform_args can be set on the copy. The child then runs
    // headless with a frame limit of 1000.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        c.options.platform_args = {"--headless", "--frames", "1000"};
        const Outcome outcome = launch(c.options, LAUNCHER_CHILD);
        EXPECT_EQ(outcome.code, 0) << outcome.err;
        EXPECT_EQ(outcome.out, c.expected);
    }
}

#endif

}  // namespace
}  // namespace launcher
