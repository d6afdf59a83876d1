#pragma once
// The platform options of a program's command line (see platform/program.h) and the DOS command
// tail made of the remaining words.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/pc.h"

namespace platform::frontend {

// A command line that cannot be run; what() is one line for stderr.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SharedBlockOption {
    int fd = -1;
    FarPtr address;
    std::size_t size = 0;
};

struct Options {
    bool headless = false;
    bool fullscreen = false;
    bool help = false;
    int scale = 0;  // 0: the largest that fits the desktop
    std::string input_path;
    std::optional<std::uint64_t> frame_limit;
    std::string capture_dir = ".";
    std::vector<std::uint64_t> capture_frames;
    std::string trace_path;
    std::optional<SharedBlockOption> shared_block;
    std::optional<FarPtr> driver_entry;
    // The DOS command tail: the remaining words joined by single spaces behind one leading
    // space; empty without words.
    std::string command_tail;
};

// Options come before, between or after the words; `--` ends them. Throws UsageError.
Options parse_options(const std::vector<std::string>& args);

const char* usage_text();

}  // namespace platform::frontend
