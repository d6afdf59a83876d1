/*
 * Turns a key-script text into keyboard bytes per frame. Each line is cut at '#', split into words
 * and checked as FRAME, action and key. The key is found by name or as a raw 0xNN byte, and its
 * make and break bytes are then built. The first bad line throws a ScriptError naming it; the good
 * events are finally ordered by frame.
 */
#include "platform/frontend/key_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>

namespace platform::frontend {
namespace {

// Names are stored in lowercase because find_key lowers the wanted name before comparing.
struct NamedKey {
    std::string_view name;
    KeyCode key;
};

// Only the four arrow keys are marked extended, so only they get the E0h prefix. More initialisers
// than the declared size fail to compile.
constexpr std::array<NamedKey, 60> KEY_NAMES = {{
    {"space", {0x39, false}}, {"lshift", {0x2A, false}}, {"rshift", {0x36, false}},
    {"left", {0x4B, true}},   {"right", {0x4D, true}},   {"up", {0x48, true}},
    {"down", {0x50, true}},   {"comma", {0x33, false}},  {"period", {0x34, false}},
    {"slash", {0x35, false}}, {"esc", {0x01, false}},    {"enter", {0x1C, false}},
    {"a", {0x1E, false}},     {"b", {0x30, false}},      {"c", {0x2E, false}},
    {"d", {0x20, false}},     {"e", {0x12, false}},      {"f", {0x21, false}},
    {"g", {0x22, false}},     {"h", {0x23, false}},      {"i", {0x17, false}},
    {"j", {0x24, false}},     {"k", {0x25, false}},      {"l", {0x26, false}},
    {"m", {0x32, false}},     {"n", {0x31, false}},      {"o", {0x18, false}},
    {"p", {0x19, false}},     {"q", {0x10, false}},      {"r", {0x13, false}},
    {"s", {0x1F, false}},     {"t", {0x14, false}},      {"u", {0x16, false}},
    {"v", {0x2F, false}},     {"w", {0x11, false}},      {"x", {0x2D, false}},
    {"y", {0x15, false}},     {"z", {0x2C, false}},      {"0", {0x0B, false}},
    {"1", {0x02, false}},     {"2", {0x03, false}},      {"3", {0x04, false}},
    {"4", {0x05, false}},     {"5", {0x06, false}},      {"6", {0x07, false}},
    {"7", {0x08, false}},     {"8", {0x09, false}},      {"9", {0x0A, false}},
    {"f1", {0x3B, false}},    {"f2", {0x3C, false}},     {"f3", {0x3D, false}},
    {"f4", {0x3E, false}},    {"f5", {0x3F, false}},     {"f6", {0x40, false}},
    {"f7", {0x41, false}},    {"f8", {0x42, false}},     {"f9", {0x43, false}},
    {"f10", {0x44, false}},   {"f11", {0x57, false}},    {"f12", {0x58, false}},
}};

// Splits on any run of whitespace, including the '\r' of CRLF line ends, and never yields an empty
// word, so '  5   tap  a ' gives three words.
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// The unsigned char parameter keeps std::tolower's argument in range for bytes above 7Fh.
std::string lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// The line as an error message may show it: at most 60 characters, control and non-ASCII bytes
// as '?', so a binary file gives one readable line.
std::string printable(std::string_view line) {
    constexpr std::size_t LIMIT = 60;
    std::string result;
    for (const char c : line.substr(0, LIMIT)) {
        const auto byte = static_cast<unsigned char>(c);
        result += byte >= 0x20 && byte < 0x7F ? c : '?';
    }
    // A 70-character line shows as its first 60 characters followed by '...'.
    if (line.size() > LIMIT) {
        result += "...";
    }
    return result;
}

}  // namespace

std::optional<KeyCode> find_key(std::string_view name) {
    // Names match without regard to case: 'Space' and 'SPACE' both find the space entry.
    const std::string wanted = lower(name);
    for (const NamedKey& named : KEY_NAMES) {
        if (named.name == wanted) {
            return named.key;
        }
    }
    // After lowering, a raw byte must be exactly '0x' and two hex digits. So '0X1C' is taken as
    // 1Ch, while '0x1' and '0x100' are refused; raw bytes are never extended.
    if (wanted.size() == 4 && wanted.compare(0, 2, "0x") == 0) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(wanted.data() + 2, wanted.data() + 4, value, 16);
        if (error == std::errc{} && end == wanted.data() + 4) {
            return KeyCode{static_cast<std::uint8_t>(value), false};
        }
    }
    return std::nullopt;
}

std::vector<std::uint8_t> make_bytes(KeyCode key) {
    if (key.extended) {
        return {0xE0, key.code};
    }
    return {key.code};
}

std::vector<std::uint8_t> break_bytes(KeyCode key) {
    // A break code is the make code with bit 7 set; for the extended left key 4Bh this gives E0h
    // CBh.
    const auto code = static_cast<std::uint8_t>(key.code | 0x80);
    if (key.extended) {
        return {0xE0, code};
    }
    return {code};
}

std::vector<KeyEvent> parse_key_script(std::string_view text) {
    std::vector<KeyEvent> events;
    int line_number = 0;
    std::size_t start = 0;
    // Using <= also reads a last line with no '\n'. A text ending in '\n' yields one extra empty
    // line, which is skipped because it has no words.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the file.
        ++line_number;
        // Everything from the first '#' on is dropped, so no key can be written with '#', and the
        // error text shows the line without its comment.
        line = line.substr(0, line.find('#'));
        const auto words = words_of(line);
        if (words.empty()) {
            continue;
        }
        auto fail = [&](const std::string& why) {
            return ScriptError("line " + std::to_string(line_number) + ": " + why + ": '" +
                               printable(line) + "'");
        };
        if (words.size() != 3) {
            throw fail("expected FRAME down|up|tap KEY");
        }
        std::uint64_t frame = 0;
        // The frame is decimal with no sign, and the whole word must be digits; a value beyond the
        // uint64 range is also reported as a bad frame number.
        const auto [frame_end, error] =
            std::from_chars(words[0].data(), words[0].data() + words[0].size(), frame);
        if (error != std::errc{} || frame_end != words[0].data() + words[0].size()) {
            throw fail("bad frame number");
        }
        const auto key = find_key(words[2]);
        if (!key) {
            throw fail("unknown key");
        }
        if (words[1] == "down") {
            events.push_back({frame, make_bytes(*key)});
        } else if (words[1] == "up") {
            events.push_back({frame, break_bytes(*key)});
        } else if (words[1] == "tap") {
            events.push_back({frame, make_bytes(*key)});
            // The release goes to frame + 1 and may land behind the events of later lines until
            // the sort below.
            events.push_back({frame + 1, break_bytes(*key)});
        } else {
            throw fail("expected down, up or tap");
        }
    }
    // The stable sort keeps script order within a frame: '5 up a' followed by '3 tap a' gives a
    // press at 3, a release at 4 and a release at 5.
    std::stable_sort(events.begin(), events.end(),
                     [](const KeyEvent& a, const KeyEvent& b) { return a.frame < b.frame; });
    return events;
}

}  // namespace platform::frontend
