// Whole-game replays: the launcher starts table_haunt headless with a launch block (data/NAME.args)
// and a key script (data/NAME.keys); the plain-text trace of the run must equal data/NAME.expected
// line for line. With REPLAY_UPDATE=1 in the environment the runs write the expected traces
// instead; read every changed trace against the rules before committing it. A change of the
// table's layout or physics changes the traces: rebuild the game scripts first
// (regenerate_game_scripts.py).

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ReplayCase {
    const char* name;
    bool writes_screenshot;
};

const ReplayCase CASES[] = {
    {"one_player_game", false}, {"two_player_game", false}, {"tilt", false},
    {"quit_prompt_yes", false}, {"screenshot", true},       {"demo_key", false},
};

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class Replay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(Replay, TraceMatchesTheExpectedTrace) {
    const ReplayCase& replay = GetParam();
    const fs::path data = TEST_DATA_DIR;
    const fs::path run_dir =
        fs::temp_directory_path() /
        ("haunt_replay_" + std::string(replay.name) + "_" + std::to_string(::getpid()));
    fs::remove_all(run_dir);
    fs::create_directories(run_dir);
    std::string args = read_text(data / (std::string(replay.name) + ".args"));
    while (!args.empty() && (args.back() == '\n' || args.back() == '\r')) {
        args.pop_back();
    }
    const fs::path trace = run_dir / "trace.txt";
    const std::string command = "cd '" + run_dir.string() + "' && '" + BIN_DIR + "/branto' haunt " +
                                args + " --headless --input '" +
                                (data / (std::string(replay.name) + ".keys")).string() +
                                "' --trace '" + trace.string() + "' > launcher.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::string actual = read_text(trace);
    const fs::path expected_path = data / (std::string(replay.name) + ".expected");
    if (std::getenv("REPLAY_UPDATE") != nullptr) {
        std::ofstream(expected_path, std::ios::binary) << actual;
    }
    const std::vector<std::string> got = lines_of(actual);
    const std::vector<std::string> want = lines_of(read_text(expected_path));
    ASSERT_FALSE(want.empty()) << "no expected trace: " << expected_path;
    for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
        ASSERT_EQ(got[i], want[i]) << "first difference at line " << i + 1;
    }
    EXPECT_EQ(got.size(), want.size());
    if (replay.writes_screenshot) {
        EXPECT_GT(fs::file_size(run_dir / "screen.pcx"), 128u + 768u);
    }
    fs::remove_all(run_dir);
}

INSTANTIATE_TEST_SUITE_P(Haunt, Replay, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<ReplayCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
