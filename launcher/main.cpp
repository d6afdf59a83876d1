// branto: the stand-in launcher of the table programs.

#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "launcher/launch_options.h"
#include "launcher/launcher.h"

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
    return launcher::run_table_program(options, launcher::table_program_path(options.table),
                                       std::cout, std::cerr);
}
