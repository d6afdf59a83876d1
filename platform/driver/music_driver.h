#pragma once
// The stand-in music driver: a resident synthesizer reached by far calls (driver_abi.h). The
// platform attaches it when the launcher names its entry point (--driver SSSS:OOOO); it writes its
// audio to the Pc's AudioOut and, when a trace is on, one trace line per call.

#include <memory>

#include "platform/pc.h"

namespace platform::driver {

class MusicDriver;

// Registers the driver's entry point with the Pc and returns the driver, which must outlive the
// program's run.
std::unique_ptr<MusicDriver> attach_music_driver(Pc& pc, FarPtr entry);

}  // namespace platform::driver
