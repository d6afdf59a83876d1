/*
 * Turns the argument words into Options in one pass. Anything not starting with '--', and
 * everything after a bare '--', is kept as a word for the DOS command tail. Each option either
 * sets a flag or takes the next argument as its value, through a lambda that advances the index.
 * Numbers go through a from_chars helper that requires the whole text to be used, and far
 * addresses are two hex fields of at most four digits each. The first bad option throws
 * UsageError.
 */
#include "platform/frontend/options.h"

#include <charconv>
#include <string_view>

namespace platform::frontend {
namespace {

// Refuses empty text, trailing characters and values out of range: '12x' and '' fail, and '70000'
// fails for uint16_t.
template <typename Number>
std::optional<Number> parse_number(std::string_view text, int base = 10) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Always returns at least one part and keeps empty ones: 'a,,b' gives 'a', '' and 'b', and ''
// gives one empty part, which parse_number later refuses.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// SSSS:OOOO in hexadecimal.
std::optional<FarPtr> parse_far(std::string_view segment, std::string_view offset) {
    const auto s = parse_number<std::uint16_t>(segment, 16);
    const auto o = parse_number<std::uint16_t>(offset, 16);
    // The length check stops leading zeros: '01234' parses to 1234h but is refused as five digits.
    if (!s || !o || segment.size() > 4 || offset.size() > 4) {
        return std::nullopt;
    }
    // FarPtr takes the offset first, then the segment.
    return FarPtr{*o, *s};
}

}  // namespace

Options parse_options(const std::vector<std::string>& args) {
    Options options;
    std::vector<std::string> words;
    bool options_ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A single '-' or an argument such as '-x' is kept as a word, not treated as an option.
        if (options_ended || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            words.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        // Takes the next argument whatever it looks like, so '--input --headless' reads a script
        // file named '--headless'.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw UsageError("option " + arg + " needs a value");
            }
            return args[++i];
        };
        auto bad_value = [&](const std::string& text) {
            return UsageError("bad value for " + arg + ": '" + text + "'");
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--help") {
            options.help = true;
        } else if (arg == "--input") {
            options.input_path = value();
        } else if (arg == "--trace") {
            options.trace_path = value();
        } else if (arg == "--capture-dir") {
            options.capture_dir = value();
        } else if (arg == "--frames") {
            const std::string& text = value();
            const auto frames = parse_number<std::uint64_t>(text);
            if (!frames) {
                throw bad_value(text);
            }
            options.frame_limit = *frames;
        } else if (arg == "--scale") {
            const std::string& text = value();
            const auto scale = parse_number<int>(text);
            if (!scale || *scale < 1 || *scale > 64) {
                throw bad_value(text);
            }
            options.scale = *scale;
        } else if (arg == "--capture") {
            const std::string& text = value();
            // Every comma-separated part must be a decimal number, so '10,,20' or a trailing comma
            // fails on the empty part. Duplicates and any order are kept as given.
            for (std::string_view part : split(text, ',')) {
                const auto frame = parse_number<std::uint64_t>(part);
                if (!frame) {
                    throw bad_value(text);
                }
                options.capture_frames.push_back(*frame);
            }
        } else if (arg == "--shared-block") {
            const std::string& text = value();
            // Expects FD:SSSS:OOOO:SIZE, for example '3:B800:0000:4096'; the descriptor must not
            // be negative and the size must not be zero.
            const auto parts = split(text, ':');
            if (parts.size() != 4) {
                throw bad_value(text);
            }
            const auto fd = parse_number<int>(parts[0]);
            const auto address = parse_far(parts[1], parts[2]);
            const auto size = parse_number<std::size_t>(parts[3]);
            if (!fd || *fd < 0 || !address || !size || *size == 0) {
                throw bad_value(text);
            }
            options.shared_block = SharedBlockOption{*fd, *address, *size};
        } else if (arg == "--driver") {
            const std::string& text = value();
            const auto parts = split(text, ':');
            const auto entry = parts.size() == 2 ? parse_far(parts[0], parts[1]) : std::nullopt;
            if (!entry) {
                throw bad_value(text);
            }
            options.driver_entry = *entry;
        } else {
            throw UsageError("unknown option " + arg);
        }
    }
    // Each word gets one leading space, so the words 'a' and 'b' give ' a b', and with no words
    // the tail stays empty.
    for (const std::string& word : words) {
        options.command_tail += ' ';
        options.command_tail += word;
    }
    return options;
}

const char* usage_text() {
    return "platform options:\n"
           "  --headless            run without a window or audio device\n"
           "  --input FILE          key script: lines 'FRAME down|up|tap KEY'\n"
           "  --frames N            end the run after N frames\n"
           "  --capture-dir DIR     where captures go, made when missing (default: the current\n"
           "                        directory)\n"
           "  --capture F1,F2,...   write the picture of these frames as DIR/frame_NNNNNN.png\n"
           "  --trace FILE          write the run's trace, one 'FRAME text' line each\n"
           "  --scale N             window size as a multiple of 320x240\n"
           "  --fullscreen          start in desktop fullscreen (Alt+Enter toggles)\n"
           "  --                    ends the options; the remaining words form the command tail\n";
}

}  // namespace platform::frontend
