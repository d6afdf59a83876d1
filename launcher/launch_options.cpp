#include "launcher/launch_options.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace launcher {

namespace {

struct PlatformOption {
    std::string_view name;
    bool takes_value;
    bool numeric;  // the value must be a whole number
};

// The platform options of the stand-in PC that a user may give; the launcher's own
// --shared-block and --driver are not among them.
constexpr PlatformOption PLATFORM_OPTIONS[] = {
    {"--headless", false, false}, {"--fullscreen", false, false}, {"--input", true, false},
    {"--frames", true, true},     {"--capture-dir", true, false}, {"--capture", true, false},
    {"--trace", true, false},     {"--scale", true, true},
};

std::optional<int> parse_int(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

ParseResult parse_launch_options(const std::vector<std::string>& words) {
    LaunchOptions options;
    bool table_given = false;
    bool players_given = false;

    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // The value of an option that takes one: the next word.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= words.size()) {
                return std::nullopt;
            }
            return words[++i];
        };

        if (word == "--help" || word == "-h") {
            return ShowHelp{};
        }
        if (word == "--players") {
            const std::optional<std::string> text = value();
            const std::optional<int> count = text ? parse_int(*text) : std::nullopt;
            if (!count || *count < 1 || *count > 4) {
                return UsageError{"--players takes a player count from 1 to 4"};
            }
            options.players = static_cast<std::uint8_t>(*count);
            players_given = true;
        } else if (word == "--demo") {
            options.demo = true;
        } else if (word == "--balls") {
            const std::optional<std::string> text = value();
            if (!text || (*text != "3" && *text != "5")) {
                return UsageError{"--balls takes 3 or 5"};
            }
            options.balls = static_cast<std::uint8_t>((*text)[0] - '0');
        } else if (word == "--slope") {
            const std::optional<std::string> text = value();
            if (!text || (*text != "0" && *text != "1" && *text != "2")) {
                return UsageError{"--slope takes 0, 1 or 2"};
            }
            options.slope = static_cast<std::uint8_t>((*text)[0] - '0');
        } else if (word == "--no-sound") {
            options.sound_effects = false;
        } else if (word == "--music") {
            options.music = true;
        } else if (word == "--no-timer") {
            options.no_timer = true;
        } else if (word == "--palette-flippers") {
            options.palette_flippers = true;
        } else if (word == "--no-driver") {
            options.driver = false;
        } else if (word.starts_with("-")) {
            const auto known =
                std::find_if(std::begin(PLATFORM_OPTIONS), std::end(PLATFORM_OPTIONS),
                             [&](const PlatformOption& o) { return o.name == word; });
            if (known == std::end(PLATFORM_OPTIONS)) {
                return UsageError{"unknown option " + word + " (see --help)"};
            }
            options.platform_args.push_back(word);
            if (known->takes_value) {
                const std::optional<std::string> text = value();
                if (!text || (known->numeric && (!parse_int(*text) || *parse_int(*text) < 0))) {
                    return UsageError{
                        word + (known->numeric ? " takes a whole number" : " takes a value")};
                }
                options.platform_args.push_back(*text);
            }
        } else {
            if (table_given) {
                return UsageError{"more than one table given: " + options.table + " and " + word};
            }
            if (std::find(std::begin(TABLE_NAMES), std::end(TABLE_NAMES), word) ==
                std::end(TABLE_NAMES)) {
                return UsageError{"unknown table " + word +
                                  " (tables: haunt, space, myth, billiards, sorcery)"};
            }
            options.table = word;
            table_given = true;
        }
    }
    if (options.demo && players_given) {
        return UsageError{"--demo and --players cannot be combined"};
    }
    return options;
}

std::string usage_text() {
    return "usage: branto [TABLE] [options] [platform options]\n"
           "Starts a table program with a launch block, lends it the effect records and the\n"
           "music driver, and prints the scores of the game when it ends.\n"
           "\n"
           "TABLE: haunt (default), space, myth, billiards or sorcery\n"
           "\n"
           "Game options:\n"
           "  --players N          1 to 4 players (default 1)\n"
           "  --demo               a demo instead of a game\n"
           "  --balls 3|5          balls per game (default 3)\n"
           "  --slope 0|1|2        table slope: 0 flatter, 1 normal (default), 2 steeper\n"
           "  --no-sound           sound effects off (on by default)\n"
           "  --music              background music on\n"
           "  --no-timer           run without the table's own timer handler\n"
           "  --palette-flippers   palette flippers option\n"
           "  --no-driver          no music driver: effects play on the PC speaker\n"
           "  --help               this text\n"
           "\n"
           "Platform options, passed on to the table program:\n"
           "  --headless           no window or audio device\n"
           "  --input FILE         scripted keys\n"
           "  --frames N           stop after N frames\n"
           "  --capture-dir DIR    where frame captures go\n"
           "  --capture F1,F2,...  frames to capture as PNG\n"
           "  --trace FILE         write a plain-text trace of the run\n"
           "  --scale N            window scale\n"
           "  --fullscreen         desktop fullscreen window\n";
}

}  // namespace launcher
