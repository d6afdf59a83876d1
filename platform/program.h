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
//
// Frames are counted in retraces since power-on. A key script line `F tap KEY` presses at frame
// F and releases at F + 1; its bytes reach the program at the retrace that starts frame F. A
// capture of frame F is DIR/frame_%06d.png (DIR defaults to the current directory); a trace
// line is "F text". The input script, captures, trace and frame limit work in the window too.
//
// Exit codes: the program's return or ProgramExit code; 0 on PowerOff (window closed, frame
// limit); 2 for a bad command line, input script, capture folder or trace file, or a --scale
// whose window the display cannot hold; 1 when there is no display, the memory block cannot be
// mapped or a capture or the trace cannot be written. Each failure prints one line on stderr.

#include <functional>

#include "platform/pc.h"

namespace platform {

using Program = std::function<int(Pc&)>;
// Whether the program, given the Pc with its command tail in place, will only print a refusal
// and end without using the screen. Such a run gets no window, with or without a display.
using RefusesToStart = std::function<bool(Pc&)>;

int run_program(int argc, char** argv, const Program& program,
                const RefusesToStart& refuses_to_start = {});

}  // namespace platform
