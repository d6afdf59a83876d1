// The launcher and table_haunt as built, started the way a user starts them.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A scratch folder removed afterwards.
struct Scratch {
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "as-a-user-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Scratch() { fs::remove_all(path); }
    fs::path path;
};

// Runs a shell command line in `folder` with its two output streams kept apart.
Outcome run(const std::string& command, const fs::path& folder) {
    const std::string line =
        "cd '" + folder.string() + "' && " + command + " >out.txt 2>err.txt </dev/null";
    const int status = std::system(line.c_str());
    Outcome outcome;
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = read_text(folder / "out.txt");
    outcome.err = read_text(folder / "err.txt");
    return outcome;
}

const std::string BRANTO = std::string("'") + BIN_DIR + "/branto'";
const std::string TABLE = std::string("'") + BIN_DIR + "/table_haunt'";

TEST(AsAUser, ATableProgramStartedByItselfRefusesWithOrWithoutADisplay) {
    Scratch scratch;
    // The second display does not exist: a program that asked for a window would fail on it.
    for (const char* display : {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:12345"}) {
        SCOPED_TRACE(display);
        const Outcome outcome = run(std::string(display) + " " + TABLE, scratch.path);
        EXPECT_EQ(outcome.out, "This can only be run through BRANTO.EXE\n");
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.code, 0);
    }
}

// A run that never started shows only the table program's own line and passes its exit code on.
TEST(AsAUser, BadPlatformOptionsThroughTheLauncherShowOnlyTheTablesLine) {
    Scratch scratch;
    std::ofstream(scratch.path / "file") << "not a folder";
    struct Case {
        std::string options;
        std::string message;
        int code;
    };
    const Case cases[] = {
        {"--input missing.keys", "table_haunt: cannot read the input script missing.keys\n", 2},
        {"--frames 10 --capture 5 --capture-dir file/shots",
         "table_haunt: cannot write captures into file/shots: Not a directory\n", 2},
        {"--frames 10 --trace file/trace.txt",
         "table_haunt: cannot write the trace file file/trace.txt\n", 2},
        {"--frames 400 --trace /dev/full", "table_haunt: cannot write the trace file /dev/full\n",
         1},
    };
    // The last run did run, up to its frame limit.
    const std::string stopped = "stopped at frame 400, before the game ended\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const Outcome outcome = run(BRANTO + " haunt --demo --headless " + c.options, scratch.path);
        EXPECT_EQ(outcome.err, c.message);
        EXPECT_EQ(outcome.out, c.code == 1 ? stopped : "");
        EXPECT_EQ(outcome.code, c.code);
    }
}

// A headless demo needs no frame limit when its game ends by itself; the space demo plays until a
// key, so without a limit it is refused by the table program with the line that says what to add.
TEST(AsAUser, AHeadlessDemoRunsToItsEndOrIsRefusedWhenItNeverEnds) {
    Scratch scratch;
    const Outcome ends = run(BRANTO + " haunt --demo --headless", scratch.path);
    EXPECT_EQ(ends.err, "");
    EXPECT_EQ(ends.out.rfind("player 1: ", 0), 0u) << ends.out;
    EXPECT_EQ(ends.code, 0);
    const Outcome endless = run(BRANTO + " space --demo --headless", scratch.path);
    EXPECT_EQ(endless.err,
              "table_space: a headless run needs an end: add --frames N (60 frames a second) or a "
              "key script with --input FILE\n");
    EXPECT_EQ(endless.out, "");
    EXPECT_EQ(endless.code, 2);
}

// On a virtual 800x600 display: scale 2 (640x480) fits, scale 3 (960x720) does not.
TEST(AsAUser, AScaleTheDisplayCannotHoldIsRefusedWithTheScaleThatFits) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    Scratch scratch;
    const std::string display =
        "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "
        "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 800x600x24' ";
    const Outcome fits = run(display + BRANTO + " haunt --demo --frames 1 --scale 2", scratch.path);
    if (fits.err.find("no display available") != std::string::npos) {
        GTEST_SKIP() << "built without the window frontend";
    }
    EXPECT_EQ(fits.code, 0) << fits.err;
    const Outcome refused =
        run(display + BRANTO + " haunt --demo --frames 1 --scale 3", scratch.path);
    EXPECT_EQ(refused.err,
              "table_haunt: --scale 3 makes a 960x720 window, larger than the display (800x600); "
              "the largest scale that fits is 2\n");
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.code, 2);
}

// The pids of a process's children.
std::vector<pid_t> children_of(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<pid_t> children;
    for (pid_t child = 0; in >> child;) {
        children.push_back(child);
    }
    return children;
}

// Whether a process is gone (or a zombie that nobody has reaped yet).
bool has_ended(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) {
        return true;
    }
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

// Whether a process runs table_haunt and has a handler of its own for the signal (the SigCgt mask
// of its status). Before its exec the launcher's forked copy, which has handlers too, does not
// count.
bool table_catches(pid_t pid, int signal_number) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    if (!std::getline(comm, name) || name != "table_haunt") {
        return false;
    }
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("SigCgt:", 0) == 0) {
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            return ((mask >> (signal_number - 1)) & 1) != 0;
        }
    }
    return false;
}

// A game that nobody plays, started through the launcher as a user would (headless, with a frame
// limit far away): each signal a terminal sends, sent to the launcher or to the table program.
// Its outcome: which processes end, what the launcher prints and its exit code. An interrupt
// ends the game with its scores wherever it is sent; a quit, a plain kill or a hangup sent to
// the launcher ends both quietly with 128 + the signal; sent to the table program, the plain kill
// ends the game with its scores (as closing the window does), while a quit or a hangup ends it at
// once and the launcher says so.
TEST(AsAUser, EachTerminalSignalToEitherProcessEndsBoth) {
    struct Case {
        int signal_number;
        bool to_launcher;
        int code;
        std::string out;
        std::string err;
    };
    const std::string scores = "player 1: 0\n";
    const Case cases[] = {
        {SIGINT, true, 0, scores, ""},
        {SIGINT, false, 0, scores, ""},
        {SIGQUIT, true, 128 + SIGQUIT, "", ""},
        {SIGQUIT, false, 1, "", "branto: table_haunt was ended by signal 3\n"},
        {SIGTERM, true, 128 + SIGTERM, "", ""},
        {SIGTERM, false, 0, scores, ""},
        {SIGHUP, true, 128 + SIGHUP, "", ""},
        {SIGHUP, false, 1, "", "branto: table_haunt was ended by signal 1\n"},
        {SIGKILL, true, -1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal_number)) +
                     (c.to_launcher ? " to the launcher" : " to the table program"));
        Scratch scratch;
        std::fflush(stdout);
        const pid_t launcher = fork();
        ASSERT_GE(launcher, 0);
        if (launcher == 0) {
            freopen((scratch.path / "out.txt").c_str(), "w", stdout);
            freopen((scratch.path / "err.txt").c_str(), "w", stderr);
            const rlimit no_core{0, 0};
            setrlimit(RLIMIT_CORE, &no_core);
            const std::string path = std::string(BIN_DIR) + "/branto";
            execl(path.c_str(), path.c_str(), "haunt", "--headless", "--frames", "100000000",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        pid_t table = 0;
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (table == 0 && std::chrono::steady_clock::now() < give_up) {
            const std::vector<pid_t> children = children_of(launcher);
            if (!children.empty()) {
                table = children.front();
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        ASSERT_NE(table, 0) << "the table program did not start";
        // Past the table program's exec and start-up, so that the signal meets the game: its
        // interrupt handler is in place (however slowly a loaded machine starts it).
        while (!table_catches(table, SIGINT) && std::chrono::steady_clock::now() < give_up) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(table_catches(table, SIGINT)) << "the table program did not reach its game";

        kill(c.to_launcher ? launcher : table, c.signal_number);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        pid_t waited = 0;
        while ((waited = waitpid(launcher, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        while (!has_ended(table) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const bool ended = has_ended(table);
        if (!ended) {
            kill(table, SIGKILL);
        }
        if (waited == 0) {
            kill(launcher, SIGKILL);
            waitpid(launcher, &status, 0);
        }
        EXPECT_TRUE(ended) << "table_haunt still runs";
        ASSERT_EQ(waited, launcher) << "the launcher did not end";
        if (c.code < 0) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number);
        } else {
            EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
            EXPECT_EQ(WEXITSTATUS(status), c.code);
        }
        EXPECT_EQ(read_text(scratch.path / "out.txt"), c.out);
        EXPECT_EQ(read_text(scratch.path / "err.txt"), c.err);
    }
}

}  // namespace
