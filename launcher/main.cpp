// branto: the stand-in launcher of the table programs.

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "launcher/launch_options.h"
#include "launcher/launcher.h"

namespace {

// A windowed run needs an X11 or Wayland display; say so before starting the table.
bool has_display(const launcher::LaunchOptions& options) {
    const auto& args = options.platform_args;
    if (std::find(args.begin(), args.end(), "--headless") != args.end()) {
        return true;
    }
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    const launcher::ParseResult parsed = launcher::parse_launch_options(words);
    if (std::holds_alternative<launcher::ShowHelp>(parsed)) {
        std::cout << launcher::usage_text();
        return 0;
    }
    if (const auto* error = std::get_if<launcher::UsageError>(&parsed)) {
        std::cerr << "branto: " << error->message << "\n";
        return 2;
    }
    const auto& options = std::get<launcher::LaunchOptions>(parsed);
    if (!has_display(options)) {
        std::cerr << "branto: no display available; to play without a window use: branto "
                  << options.table << " --headless --input KEYS --frames N (branto --help)\n";
        return 1;
    }
    return launcher::run_table_program(options, launcher::table_program_path(options.table),
                                       std::cout, std::cerr);
}
