#pragma once
// The stand-in music driver: a resident synthesizer reached by far calls (driver_abi.h). The
// platform attaches it when the launcher names its entry point (--driver SSSS:OOOO); it writes its
// audio to the Pc's AudioOut and, when a trace is on, one trace line per call (but the poll).
//
// Time: before it acts on a call the driver renders its output up to pc.now(), so its audio is a
// function of the calls and the virtual clock alone. The once-per-frame poll does nothing else
// and is left out of the trace, which would otherwise carry a line per frame; an effect that has
// played to its end is traced at the first call after its end.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/driver/synth.h"
#include "platform/pc.h"

namespace platform::driver {

class MusicDriver {
  public:
    // Registers the entry point with the Pc; the driver must outlive the program's run.
    MusicDriver(Pc& pc, FarPtr entry);
    MusicDriver(const MusicDriver&) = delete;
    MusicDriver& operator=(const MusicDriver&) = delete;

    // One far call: the service in ax, the rest per driver_abi.h. Only effect start writes a
    // register (its handle in al); every other register comes back as the caller passed it.
    void call(Registers& registers);

    const Synth& synth() const { return synth_; }
    // Samples rendered so far, counted from virtual time 0.
    std::uint64_t rendered_frames() const { return rendered_frames_; }

  private:
    void render_until(VirtualTime time);
    void trace_ended();

    Pc& pc_;
    Synth synth_;
    std::uint64_t rendered_frames_ = 0;
    std::vector<std::int16_t> buffer_;
};

// The output frame sounding at a virtual time, and the virtual time at which an output frame
// starts: the first time whose frame it is.
std::uint64_t frame_at(VirtualTime time);
VirtualTime time_of_frame(std::uint64_t frame);

// Registers the driver's entry point with the Pc and returns the driver, which must outlive the
// program's run.
std::unique_ptr<MusicDriver> attach_music_driver(Pc& pc, FarPtr entry);

}  // namespace platform::driver
