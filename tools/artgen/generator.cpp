/*
 * Parses a generator's command line into GeneratorOptions and runs the table's generate function.
 * A missing required option, or an exception that escapes generate, is turned into an exit code
 * and a message on stderr.
 */
#include "tools/artgen/generator.h"

#include <cstdio>
#include <exception>

namespace artgen {

int run_generator(int argc, char** argv, std::string_view program,
                  int (*generate)(const GeneratorOptions&)) {
    GeneratorOptions options;
    // Arguments are read as key–value pairs. An unknown key is skipped along with its value, a
    // trailing key without a value is ignored, and a repeated key keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view key = argv[i];
        if (key == "--art-dir") {
            options.art_dir = argv[i + 1];
        } else if (key == "--out") {
            options.out = argv[i + 1];
        } else if (key == "--findings-png") {
            options.findings_png = argv[i + 1];
        } else if (key == "--docs") {
            options.docs = argv[i + 1];
        }
    }
    if (options.art_dir.empty() || options.out.empty()) {
        std::fprintf(stderr,
                     "usage: %s --art-dir DIR --out FILE.cpp [--docs DIR] [--findings-png FILE]\n",
                     argv[0]);
        return 2;
    }
    // Only std::exception is caught; its message is printed after the program name.
    try {
        return generate(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%.*s data: %s\n", static_cast<int>(program.size()), program.data(),
                     error.what());
        return 1;
    }
}

}  // namespace artgen
