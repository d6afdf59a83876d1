/*
 * Turns the words after the program name into launch options, a help request or a one-line usage
 * error, stopping at the first problem. Game options set their fields directly. Any other word
 * starting with '-' must be a listed platform option. Its value is checked by its kind, and the
 * option and its value are copied in order into platform_args for the table program. Any remaining
 * word names the table. Rules that join several options are checked only after every word has been
 * read.
 */
#include "launcher/launch_options.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace launcher {

namespace {

// How the word after a platform option is checked: text takes any non-empty word; count, scale and
// frame_list take numbers.
enum class Value : std::uint8_t { none, text, count, scale, frame_list };

struct PlatformOption {
    std::string_view name;
    Value value;
};

// The platform options of the stand-in PC that a user may give, checked as the table program
// will check them; the launcher's own --shared-block and --driver are not among them.
constexpr PlatformOption PLATFORM_OPTIONS[] = {
    {"--headless", Value::none}, {"--fullscreen", Value::none},  {"--input", Value::text},
    {"--frames", Value::count},  {"--capture-dir", Value::text}, {"--capture", Value::frame_list},
    {"--trace", Value::text},    {"--scale", Value::scale},
};

// Accepts only a whole decimal number that fills the text. "12" gives 12. "12x", "+3" and "" give
// nothing, because from_chars stops early or reads no '+'. A number too large for long long also
// gives nothing.
std::optional<long long> parse_int(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

bool valid_value(Value kind, std::string_view text) {
    switch (kind) {
        case Value::none:
        case Value::text:
            return !text.empty();
        // Counts start at zero, so "--frames 0" passes here.
        case Value::count: {
            const auto count = parse_int(text);
            return count && *count >= 0;
        }
        // "64" passes, while "0" and "65" do not.
        case Value::scale: {
            const auto scale = parse_int(text);
            return scale && *scale >= 1 && *scale <= 64;
        }
        case Value::frame_list:
            // Splits on commas, and each piece must be a number of zero or more. With "5,10" it
            // checks 5, then 10, and ends with start at 5. A trailing comma, as in "5,", leaves an
            // empty last piece that fails, and an empty text fails the same way.
            for (std::size_t start = 0; start <= text.size();) {
                const std::size_t comma = std::min(text.find(',', start), text.size());
                const auto frame = parse_int(text.substr(start, comma - start));
                if (!frame || *frame < 0) {
                    return false;
                }
                start = comma + 1;
            }
            return true;
    }
    return false;
}

// Only the kinds with a numeric check get their own wording; text shares the general one.
std::string value_wanted(Value kind) {
    switch (kind) {
        case Value::count:
            return "takes a whole number";
        case Value::scale:
            return "takes a scale from 1 to 64";
        case Value::frame_list:
            return "takes frame numbers separated by commas";
        default:
            return "takes a value";
    }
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
            // Moving i here uses up the value word, so the loop never reads it as an option:
            // "--input --demo" takes "--demo" as a file name.
            return words[++i];
        };

        if (word == "--help" || word == "-h") {
            return ShowHelp{};
        }
        if (word == "--players") {
            const std::optional<std::string> text = value();
            // A missing word, a non-number and a number outside 1..4 all give the same message.
            const std::optional<long long> count = text ? parse_int(*text) : std::nullopt;
            if (!count || *count < 1 || *count > 4) {
                return UsageError{"--players takes a player count from 1 to 4"};
            }
            options.players = static_cast<std::uint8_t>(*count);
            players_given = true;
        } else if (word == "--demo") {
            options.demo = true;
        } else if (word == "--balls") {
            const std::optional<std::string> text = value();
            // Only the exact words "3" and "5" pass, so the count can be read from the first
            // character.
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
            // The option goes in before its value is read, so each value in platform_args follows
            // its own option.
            options.platform_args.push_back(word);
            if (known->value != Value::none) {
                const std::optional<std::string> text = value();
                if (!text || !valid_value(known->value, *text)) {
                    return UsageError{word + " " + value_wanted(known->value)};
                }
                options.platform_args.push_back(*text);
            }
        } else {
            // A second table word is refused, even one that repeats the first.
            if (table_given) {
                return UsageError{"more than one table given: " + options.table + " and " + word};
            }
            // Names are compared exactly, so "Haunt" is an unknown table.
            if (std::find(std::begin(TABLE_NAMES), std::end(TABLE_NAMES), word) ==
                std::end(TABLE_NAMES)) {
                return UsageError{"unknown table " + word +
                                  " (tables: haunt, space, myth, billiards, sorcery)"};
            }
            options.table = word;
            table_given = true;
        }
    }
    // This is checked after the loop, so the order of the two options does not matter, and even
    // "--players 1" with --demo is refused.
    if (options.demo && players_given) {
        return UsageError{"--demo and --players cannot be combined"};
    }
    const auto given = [&](std::string_view name) {
        return std::find(options.platform_args.begin(), options.platform_args.end(), name) !=
               options.platform_args.end();
    };
    if (given("--headless") && !given("--frames") && !given("--input") && !options.demo) {
        // Nothing would ever press a key or end the run. A demo plays by itself; the table program
        // refuses one whose balls never end.
        return UsageError{
            "a headless run needs an end: add --frames N (60 frames a second) or a key script "
            "with --input FILE"};
    }
    // A demo keeps players at 1, since --players cannot have been given with it.
    return options;
}

// The program name goes in as given; the defaults listed in this text match the starting values of
// LaunchOptions.
std::string usage_text(std::string_view program) {
    return "usage: " + std::string(program) +
           " [TABLE] [options] [platform options]\n"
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
           "  --palette-flippers   show the flippers by switching palette colours of flipper\n"
           "                       art painted in all its positions, instead of drawing flipper\n"
           "                       images\n"
           "  --no-driver          no music driver: effects play on the PC speaker\n"
           "  --help               this text\n"
           "\n"
           "Platform options, passed on to the table program:\n"
           "  --headless           no window or audio device; needs --frames or --input\n"
           "  --input FILE         scripted keys: lines 'FRAME down|up|tap KEY'\n"
           "  --frames N           stop after N frames (60 a second)\n"
           "  --capture-dir DIR    where frame captures go (default: the current folder)\n"
           "  --capture F1,F2,...  frames to capture as DIR/frame_NNNNNN.png\n"
           "  --trace FILE         write a plain-text trace of the run\n"
           "  --scale N            window scale\n"
           "  --fullscreen         desktop fullscreen window\n";
}

}  // namespace launcher
