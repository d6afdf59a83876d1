/*
 * Carries a run's options through the machine's run: the constructor reads and parses the key
 * script, prepares the capture folder and opens the trace, throwing UsageError when any of them
 * fails. attach sends the machine's trace lines to the file, and before_advance enforces the frame
 * limit, turns an interrupt noted by the signal handler into a close request and presses the
 * scripted keys due. on_retrace writes captures, and finish reports trace write failures and
 * captures never reached. The interrupted flag is shared by the handler, InterruptHandlers and
 * before_advance, while HeadlessFrontend forwards to the Session and sets no wall-clock deadline.
 */
#include "platform/frontend/session.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/frontend/png.h"

namespace platform::frontend {

std::string capture_file_name(std::uint64_t frame) {
    char name[32];
    // Zero-pads to six digits, so frame 42 gives frame_000042.png; larger numbers simply grow, and
    // even the largest 64-bit value fits in the 32-byte buffer.
    std::snprintf(name, sizeof name, "frame_%06llu.png", static_cast<unsigned long long>(frame));
    return name;
}

namespace {

// Creates and removes a file there: permissions alone do not tell (a read-only file system, or
// a directory that exists only in name).
bool can_create_files_in(const std::string& directory) {
    std::string probe = directory + "/.capture-XXXXXX";
    // mkstemp replaces the XXXXXX with a unique suffix in place and creates the file exclusively,
    // so no existing file is touched.
    const int fd = mkstemp(probe.data());
    if (fd < 0) {
        return false;
    }
    close(fd);
    // The probe is removed at once; only whether it could be created is kept.
    unlink(probe.c_str());
    return true;
}

// Written by the signal handler and read by the main loop, hence volatile sig_atomic_t.
volatile sig_atomic_t interrupted = 0;

void note_interrupt(int /*signal_number*/) {
    // Only sets the flag; before_advance does the work outside the handler.
    interrupted = 1;
}

}  // namespace

Session::InterruptHandlers::InterruptHandlers() {
    // Clears any interrupt left from an earlier run before the handlers go in.
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = note_interrupt;
    sigemptyset(&action.sa_mask);
    // SA_RESTART keeps system calls interrupted by the signal from failing with EINTR.
    action.sa_flags = SA_RESTART;
    // The previous handlers are kept in saved_ and put back by the destructor.
    sigaction(SIGINT, &action, &saved_[0]);
    sigaction(SIGTERM, &action, &saved_[1]);
}

Session::InterruptHandlers::~InterruptHandlers() {
    sigaction(SIGINT, &saved_[0], nullptr);
    sigaction(SIGTERM, &saved_[1], nullptr);
    // Cleared after the handlers are restored, so a later run starts uninterrupted.
    interrupted = 0;
}

Session::Session(const Options& options)
    : frame_limit_(options.frame_limit),
      capture_dir_(options.capture_dir),
      capture_frames_(options.capture_frames.begin(), options.capture_frames.end()),
      trace_path_(options.trace_path) {
    if (!options.input_path.empty()) {
        // Any file that can be read from start to end will do: a pipe (`--input <(...)`) and
        // /dev/null included; only a folder is not a script.
        std::error_code error;
        std::ifstream in(options.input_path, std::ios::binary);
        std::stringstream text;
        // The read counts when the buffer copy inserted something or the file is empty, because
        // copying zero characters marks text as failed and peek at end-of-file accepts it instead;
        // a directory, a failed open or a read error is refused.
        if (std::filesystem::is_directory(options.input_path, error) || !in ||
            !(text << in.rdbuf() || in.peek() == std::char_traits<char>::eof()) || in.bad()) {
            throw UsageError("cannot read the input script " + options.input_path);
        }
        try {
            events_ = parse_key_script(text.str());
        } catch (const ScriptError& script_error) {
            // Prefixes the parse error with the script's path, keeping the message on one line.
            throw UsageError(options.input_path + ": " + script_error.what());
        }
        if (options.headless && !frame_limit_) {
            // An empty script leaves last_event at 0, so the limit is AFTER_SCRIPT_FRAMES; with
            // events at frames 100 and 250 it is 36,250.
            std::uint64_t last_event = 0;
            for (const KeyEvent& event : events_) {
                last_event = std::max(last_event, event.frame);
            }
            frame_limit_ = last_event + AFTER_SCRIPT_FRAMES;
            limit_after_script_ = true;
        }
    }
    if (!capture_frames_.empty()) {
        // A missing folder is made, parents included, as other tools that write files do.
        std::error_code error;
        // error is reused: is_directory overwrites it, so the message reports whichever call
        // failed.
        std::filesystem::create_directories(capture_dir_, error);
        if (error || !std::filesystem::is_directory(capture_dir_, error)) {
            throw UsageError("cannot write captures into " + capture_dir_ + ": " +
                             (error ? error.message() : "not a folder"));
        }
        // A folder may exist yet refuse new files, which only trying tells.
        if (!can_create_files_in(capture_dir_)) {
            throw UsageError("cannot write captures into " + capture_dir_);
        }
    }
    if (!options.trace_path.empty()) {
        trace_ = std::fopen(options.trace_path.c_str(), "w");
        if (trace_ == nullptr) {
            throw UsageError("cannot write the trace file " + options.trace_path);
        }
    }
}

Session::~Session() {
    // Closes the trace when finish did not run, for example when the run ended by an exception.
    if (trace_ != nullptr) {
        std::fclose(trace_);
    }
}

void Session::attach(Pc& pc) {
    if (trace_ != nullptr) {
        // The sink keeps this, so the Session must outlive the Pc's use of it; each line is the
        // frame number, a space and the text, and %.*s is needed because the view need not end in
        // a nul.
        pc.set_trace_sink([this](std::uint64_t frame, std::string_view line) {
            std::fprintf(trace_, "%llu %.*s\n", static_cast<unsigned long long>(frame),
                         static_cast<int>(line.size()), line.data());
        });
    }
}

void Session::before_advance(Pc& pc) {
    // The limit is checked first, so it wins over an interrupt and over key events due at that
    // frame; the trace is flushed so what was written reaches the file before PowerOff unwinds.
    if (frame_limit_ && pc.frame_number() >= *frame_limit_) {
        if (trace_ != nullptr) {
            std::fflush(trace_);
        }
        stopped_at_ = *frame_limit_;
        throw PowerOff{};
    }
    if (interrupted != 0 && !closing_since_) {
        // Recorded once: later interrupts do not restart the CLOSING_FRAMES countdown.
        closing_since_ = pc.frame_number();
        pc.request_close();
    }
    if (closing_since_ && pc.frame_number() >= *closing_since_ + CLOSING_FRAMES) {
        throw PowerOff{};
    }
    // Presses every event due by now in list order, stopping at the first one not yet due; an
    // event's bytes all go in together.
    while (next_event_ < events_.size() && events_[next_event_].frame <= pc.frame_number()) {
        for (const std::uint8_t byte : events_[next_event_].bytes) {
            pc.press_key_byte(byte);
        }
        ++next_event_;
    }
}

void Session::finish(const Pc& pc) {
    if (trace_ != nullptr) {
        // A failed final flush and any earlier error on the stream both count; the file is closed
        // either way, and trace_ cleared so the destructor does not close it again.
        const bool failed = std::fflush(trace_) != 0 || std::ferror(trace_) != 0;
        std::fclose(trace_);
        trace_ = nullptr;
        if (failed) {
            throw RunError("cannot write the trace file " + trace_path_);
        }
    }
    if (!capture_frames_.empty()) {
        std::string frames;
        for (const std::uint64_t frame : capture_frames_) {
            // The set is ordered, so frames are listed ascending: "capture frames 100,200 not
            // reached: the run ended at frame 150".
            frames += (frames.empty() ? "" : ",") + std::to_string(frame);
        }
        throw RunError(
            std::string(capture_frames_.size() == 1 ? "capture frame " : "capture frames ") +
            frames + " not reached: the run ended at frame " + std::to_string(pc.frame_number()));
    }
}

void Session::on_retrace(Pc& pc, const Frame& frame) {
    // Checked on every retrace, so a trace that cannot be written stops the run then rather than
    // at finish.
    if (trace_ != nullptr && std::ferror(trace_) != 0) {
        throw RunError("cannot write the trace file " + trace_path_);
    }
    if (capture_frames_.count(pc.frame_number()) != 0) {
        const std::string path = capture_dir_ + "/" + capture_file_name(pc.frame_number());
        std::string error;
        if (!write_png(path, frame, &error)) {
            throw RunError("cannot write the capture " + path + ": " + error);
        }
        // Erased once written, so finish reports only the frames never reached.
        capture_frames_.erase(pc.frame_number());
    }
}

bool Session::wants_picture(const Pc& pc) const {
    return capture_frames_.count(pc.frame_number()) != 0;
}

void HeadlessFrontend::before_advance(Pc& pc, VirtualTime /*target*/) {
    session_.before_advance(pc);
}

void HeadlessFrontend::on_retrace(Pc& pc, const Frame& frame) {
    session_.on_retrace(pc, frame);
    pc.clear_speaker_events();  // nothing plays them
}

VirtualTime HeadlessFrontend::next_deadline(const Pc& /*pc*/) const {
    // The largest time gives a headless run no wall-clock deadline, so nothing paces it.
    return std::numeric_limits<VirtualTime>::max();
}

bool HeadlessFrontend::wants_picture(const Pc& pc) const {
    return session_.wants_picture(pc);
}

}  // namespace platform::frontend
