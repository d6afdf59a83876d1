#pragma once
// Key scripts of headless runs: one event a line, `FRAME down|up|tap KEY`, where FRAME counts
// retraces since the program started and KEY is a key name or a raw byte 0xNN; `#` starts a
// comment. A tap is a press at FRAME and a release at FRAME + 1, so the program sees the key held
// for one frame.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace platform::frontend {

// A malformed script; what() names the line.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The bytes the keyboard sends at one frame, in script order.
struct KeyEvent {
    std::uint64_t frame = 0;
    std::vector<std::uint8_t> bytes;
};

// Set-1 make code of a named key; `extended` keys are sent behind an E0h prefix.
struct KeyCode {
    std::uint8_t code = 0;
    bool extended = false;
};
std::optional<KeyCode> find_key(std::string_view name);
std::vector<std::uint8_t> make_bytes(KeyCode key);
std::vector<std::uint8_t> break_bytes(KeyCode key);

// Events sorted by frame, events of one frame in script order. Throws ScriptError.
std::vector<KeyEvent> parse_key_script(std::string_view text);

}  // namespace platform::frontend
