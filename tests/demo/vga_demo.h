#pragma once
// The demonstration program: shows a test pattern in the unchained 320x240 mode with the panel
// split, scrolls the window over the 320x400 pages one row a frame, back and forth, and ends
// with return code 0 when Esc is pressed, tracing "quit" first.

#include "platform/pc.h"

namespace demo {

int run_vga_demo(platform::Pc& pc);

}  // namespace demo
