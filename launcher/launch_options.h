#pragma once
// The command line of the stand-in launcher: which table, the game options that go into the
// launch block, and the platform options passed on to the table program.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace launcher {

inline constexpr std::string_view TABLE_NAMES[] = {"haunt", "space", "myth", "billiards",
                                                   "sorcery"};

struct LaunchOptions {
    std::string table = "haunt";
    std::uint8_t players = 1;  // 1..4
    bool demo = false;
    std::uint8_t balls = 3;  // 3 or 5
    std::uint8_t slope = 1;  // 0..2
    bool sound_effects = true;
    bool music = false;
    bool no_timer = false;
    bool palette_flippers = false;
    bool driver = true;
    // Platform options in the order given, each followed by its value when it takes one.
    std::vector<std::string> platform_args;
};

struct ShowHelp {};
struct UsageError {
    std::string message;  // one line, without the program name
};

using ParseResult = std::variant<LaunchOptions, ShowHelp, UsageError>;

// Reads the words after the program name.
ParseResult parse_launch_options(const std::vector<std::string>& words);

// The text of --help, naming the program as the user started it.
std::string usage_text(std::string_view program = "branto");

}  // namespace launcher
