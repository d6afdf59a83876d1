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
    // The usage and the commands shown name the program as the user started it (./play starts
    // the launcher under its own name), so that they run as printed.
    const std::string command = argc > 0 && argv[0][0] != '\0' ? argv[0] : "branto";
    const std::string name = "branto";
    const std::vector<std::string> words(argv + 1, argv + argc);
    const launcher::ParseResult parsed = launcher::parse_launch_options(words);
    if (std::holds_alternative<launcher::ShowHelp>(parsed)) {
        std::cout << launcher::usage_text(command);
        return 0;
    }
    if (const auto* error = std::get_if<launcher::UsageError>(&parsed)) {
        std::cerr << name << ": " << error->message << "\n";
        return 2;
    }
    const auto& options = std::get<launcher::LaunchOptions>(parsed);
    if (!has_display(options)) {
        std::cerr << name
                  << ": no display available; without a window a headless run plays a key script "
                     "or the demo, as in: "
                  << command << " " << options.table << " --demo --headless --frames 6000\n";
        return 1;
    }
    return launcher::run_table_program(options, launcher::table_program_path(options.table),
                                       std::cout, std::cerr);
}
