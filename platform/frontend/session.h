#pragma once
// What both frontends do with a run's options: feed the key script, stop at the frame limit,
// write captures and the trace.

#include <signal.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/frontend/key_script.h"
#include "platform/frontend/options.h"
#include "platform/pc.h"

namespace platform::frontend {

// A failure of the run's own output (a capture or the trace that cannot be written); what() is
// one line.
struct RunError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Session {
  public:
    // Reads the key script, makes and checks the capture folder and opens the trace. Throws
    // UsageError (with a one-line message) when any of them is unusable.
    explicit Session(const Options& options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void attach(Pc& pc);
    // Presses the scripted keys due by the current frame; throws PowerOff past the frame limit.
    // After an interrupt (interrupt_handlers) it asks the program to close, as closing the
    // window does, and switches the machine off when the program has not ended CLOSING_FRAMES
    // later.
    void before_advance(Pc& pc);
    void on_retrace(Pc& pc, const Frame& frame);
    bool wants_picture(const Pc& pc) const;
    // At the end of the run: writes the rest of the trace; throws RunError when any of it could
    // not be written, or when a capture frame was never reached.
    void finish(const Pc& pc);
    // The frame limit at which the run was switched off, when it was.
    std::optional<std::uint64_t> stopped_at() const { return stopped_at_; }
    // Whether that limit was the one a headless key script without --frames gets: nothing
    // presses a key after the script's last event, so a game still waiting for one would never
    // end.
    bool stopped_after_script() const { return limit_after_script_; }
    // Game time a headless run with a key script and no frame limit goes on after the script's
    // last event: ten minutes.
    static constexpr std::uint64_t AFTER_SCRIPT_FRAMES = 36'000;

    // While one lives, SIGINT and SIGTERM (Ctrl+C, a plain kill) end the game through the
    // program's close request, as they do in a window; made for a headless run.
    class InterruptHandlers {
      public:
        InterruptHandlers();
        ~InterruptHandlers();
        InterruptHandlers(const InterruptHandlers&) = delete;
        InterruptHandlers& operator=(const InterruptHandlers&) = delete;

      private:
        struct sigaction saved_[2];
    };

  private:
    std::vector<KeyEvent> events_;
    std::size_t next_event_ = 0;
    std::optional<std::uint64_t> frame_limit_;
    bool limit_after_script_ = false;
    std::string capture_dir_;
    std::set<std::uint64_t> capture_frames_;  // the captures not written yet
    std::optional<std::uint64_t> stopped_at_;
    std::optional<std::uint64_t> closing_since_;  // the frame of the close request
    std::string trace_path_;
    std::FILE* trace_ = nullptr;
};

// Runs as fast as the machine allows; needs no display or audio device.
class HeadlessFrontend : public Frontend {
  public:
    explicit HeadlessFrontend(Session& session) : session_(session) {}
    void before_advance(Pc& pc, VirtualTime target) override;
    void on_retrace(Pc& pc, const Frame& frame) override;
    VirtualTime next_deadline(const Pc& pc) const override;
    bool wants_picture(const Pc& pc) const override;

  private:
    Session& session_;
};

std::string capture_file_name(std::uint64_t frame);

// After a close request (a closed window, an interrupt) the program runs on unseen and unpaced
// while it ends the game (its fade-out, the scores); one that has not ended after this many
// frames is switched off.
inline constexpr std::uint64_t CLOSING_FRAMES = 1800;

}  // namespace platform::frontend
