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

// How the program will run, told from the Pc with its command tail in place.
enum class StartKind {
    // Waits for keys (a game, an attract screen): a headless run needs a key script or a frame
    // limit to end.
    NeedsKeys,
    // Plays by itself to its own end (a demo that ends with its game).
    EndsByItself,
    // Only prints a refusal and ends without using the screen: no window, with or without a
    // display.
    PrintsRefusal,
};
using StartCheck = std::function<StartKind(Pc&)>;

// Without `start_check` the program is taken to need keys.
int run_program(int argc, char** argv, const Program& program, const StartCheck& start_check = {});

}  // namespace platform
