// Whole-game replays: for every case data/TABLE/NAME.args the launcher starts table_TABLE headless
// with that launch block and the key script data/TABLE/NAME.keys; the plain-text trace of the run
// must equal data/TABLE/NAME.expected line for line. With REPLAY_UPDATE=1 in the environment the
// runs write the expected traces instead (an empty REPLAY_UPDATE counts as not set); read every
// changed trace against the rules before committing it. A change of a table's layout or physics
// changes its traces: rebuild its game scripts first (regenerate_game_scripts.py).

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ReplayCase {
    std::string table;
    std::string name;
};

void PrintTo(const ReplayCase& replay, std::ostream* out) {
    *out << replay.table << "/" << replay.name;
}

// Every TABLE/NAME.args under the data folder, in a fixed order.
std::vector<ReplayCase> find_cases() {
    std::vector<ReplayCase> cases;
    const fs::path data = TEST_DATA_DIR;
    for (const fs::directory_entry& table : fs::directory_iterator(data)) {
        if (!table.is_directory()) {
            continue;
        }
        for (const fs::directory_entry& file : fs::directory_iterator(table.path())) {
            if (file.path().extension() == ".args") {
                cases.push_back({table.path().filename().string(), file.path().stem().string()});
            }
        }
    }
    std::sort(cases.begin(), cases.end(), [](const ReplayCase& a, const ReplayCase& b) {
        return std::tie(a.table, a.name) < std::tie(b.table, b.name);
    });
    return cases;
}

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

// Whether REPLAY_UPDATE asks for the expected traces to be rewritten: set and not empty, so that
// `REPLAY_UPDATE= ctest ...` or an exported empty variable leaves them alone.
bool update_requested() {
    const char* value = std::getenv("REPLAY_UPDATE");
    return value != nullptr && *value != '\0';
}

TEST(ReplayUpdate, OnlyANonEmptyValueRewritesTheTraces) {
    const char* saved = std::getenv("REPLAY_UPDATE");
    const std::string kept = saved != nullptr ? saved : "";
    struct Case {
        const char* value;  // nullptr: not in the environment
        bool update;
    };
    for (const Case& c :
         {Case{nullptr, false}, Case{"", false}, Case{"1", true}, Case{"0", true}}) {
        if (c.value == nullptr) {
            ::unsetenv("REPLAY_UPDATE");
        } else {
            ::setenv("REPLAY_UPDATE", c.value, 1);
        }
        EXPECT_EQ(update_requested(), c.update) << (c.value != nullptr ? c.value : "(unset)");
    }
    if (saved != nullptr) {
        ::setenv("REPLAY_UPDATE", kept.c_str(), 1);
    } else {
        ::unsetenv("REPLAY_UPDATE");
    }
}

class Replay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(Replay, TraceMatchesTheExpectedTrace) {
    const ReplayCase& replay = GetParam();
    const fs::path data = fs::path(TEST_DATA_DIR) / replay.table;
    const fs::path run_dir = fs::temp_directory_path() / (replay.table + "_replay_" + replay.name +
                                                          "_" + std::to_string(::getpid()));
    fs::remove_all(run_dir);
    fs::create_directories(run_dir);
    std::string args = read_text(data / (replay.name + ".args"));
    while (!args.empty() && (args.back() == '\n' || args.back() == '\r')) {
        args.pop_back();
    }
    const fs::path trace = run_dir / "trace.txt";
    const std::string command = "cd '" + run_dir.string() + "' && '" + BIN_DIR + "/branto' " +
                                replay.table + " " + args + " --headless --input '" +
                                (data / (replay.name + ".keys")).string() + "' --trace '" +
                                trace.string() + "' > launcher.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::string actual = read_text(trace);
    const fs::path expected_path = data / (replay.name + ".expected");
    if (update_requested()) {
        std::ofstream(expected_path, std::ios::binary) << actual;
    }
    const std::vector<std::string> got = lines_of(actual);
    const std::vector<std::string> want = lines_of(read_text(expected_path));
    ASSERT_FALSE(want.empty()) << "no expected trace: " << expected_path;
    for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
        ASSERT_EQ(got[i], want[i]) << "first difference at line " << i + 1;
    }
    EXPECT_EQ(got.size(), want.size());
    // A run that traces its screenshot exit must have written the file.
    if (std::any_of(want.begin(), want.end(),
                    [](const std::string& line) { return line.ends_with(" screenshot"); })) {
        ASSERT_TRUE(fs::exists(run_dir / "screen.pcx"));
        EXPECT_GT(fs::file_size(run_dir / "screen.pcx"), 128u + 768u);
    }
    fs::remove_all(run_dir);
}

INSTANTIATE_TEST_SUITE_P(Tables, Replay, ::testing::ValuesIn(find_cases()),
                         [](const ::testing::TestParamInfo<ReplayCase>& info) {
                             return info.param.table + "_" + info.param.name;
                         });

}  // namespace
