#pragma once
// The command line every table's data generator shares: where the shared text art is, the C++
// source to write, the folder for the previews and an optional picture of the findings.

#include <string>
#include <string_view>

namespace artgen {

struct GeneratorOptions {
    std::string art_dir;
    std::string out;
    std::string docs;          // empty: no previews
    std::string findings_png;  // empty: no findings picture
};

// Reads `--art-dir DIR --out FILE.cpp [--docs DIR] [--findings-png FILE]` and runs the table's
// generator. Returns its exit code; 2 with a usage line when a required option is missing, 1
// with "<program> data: <error>" when the generator throws.
int run_generator(int argc, char** argv, std::string_view program,
                  int (*generate)(const GeneratorOptions&));

}  // namespace artgen
