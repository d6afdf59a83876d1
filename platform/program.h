#pragma once
// Entry of every program that runs on the stand-in PC (the five tables and test programs).
//
// run_program parses the platform options, builds the Pc and the frontend (window or headless),
// turns the remaining words into the DOS command tail (joined by single spaces behind one leading
// space, so `table_haunt 1xsw` has "1" at 82h), maps a lent memory block and attaches the music
// driver when the launcher asked for them, then calls `program` and returns the process exit code.
//
// Platform options: --headless, --input FILE, --frames N, --capture-dir DIR, --capture F1,F2,...,
// --trace FILE, --scale N, --fullscreen, --help; and from the launcher only:
// --shared-block FD:SSSS:OOOO:SIZE (hex segment and offset, decimal size) and
// --driver SSSS:OOOO (the music driver's entry point, hex).

#include <functional>

#include "platform/pc.h"

namespace platform {

using Program = std::function<int(Pc&)>;

int run_program(int argc, char** argv, const Program& program);

}  // namespace platform
