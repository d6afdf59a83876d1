#pragma once
// The window frontend (SDL2): the picture at 4:3 with integer scaling, keys as set-1 scan codes,
// wall-clock pacing and the speaker and music driver on the audio device.

#include <memory>

#include "platform/frontend/options.h"
#include "platform/frontend/session.h"
#include "platform/pc.h"

namespace platform::frontend {

// Opens the window (and the audio device, when there is one). Returns null when no display is
// available; throws UsageError when the display cannot hold the window of the scale asked for.
std::unique_ptr<Frontend> open_window(const Options& options, Session& session, Pc& pc);

}  // namespace platform::frontend
