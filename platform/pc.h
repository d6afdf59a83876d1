#pragma once
// The stand-in PC: the few parts of a VGA-equipped DOS machine that a table program touches,
// modelled at the level of ports, memory and interrupt vectors.
//
// Who calls what:
// - Table programs (engine/) call the port, memory, vector, BIOS and DOS functions below exactly
//   where the original program used the instruction or service of the same name.
// - The frontends (platform/frontend/) own the Pc, feed keys into it, show its scan-out and
//   decide how virtual time meets wall-clock time (see Frontend).
//
// Time: one deterministic virtual clock in integer units (VirtualTime). Program code runs at zero
// virtual time. Time advances only in idle(): the stand-in of a busy-wait on a port or on a flag
// that an interrupt handler writes. Interrupts are delivered by idle() on the caller's thread,
// at their due time, and never while interrupts are disabled (cli) or a handler is running.
// So the same inputs always give the same frames, sounds and scores.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One unit is 1 / (1,193,182 x 31,469) seconds, so that both the timer chip's input clock and the
// VGA's horizontal scan rate are whole numbers of units.
using VirtualTime = std::uint64_t;
inline constexpr VirtualTime PIT_CLOCK_UNITS = 31'469;     // one timer-chip input clock
inline constexpr VirtualTime SCAN_LINE_UNITS = 1'193'182;  // one scan line at 31.469 kHz
inline constexpr int SCAN_LINES_PER_FRAME = 525;
inline constexpr VirtualTime FRAME_UNITS = SCAN_LINE_UNITS * SCAN_LINES_PER_FRAME;
inline constexpr VirtualTime UNITS_PER_SECOND = PIT_CLOCK_UNITS * 1'193'182;

inline constexpr int SCREEN_WIDTH = 320;
inline constexpr int SCREEN_HEIGHT = 240;

// A real-mode far address, as it sits in memory: offset first, then segment.
struct FarPtr {
    std::uint16_t offset = 0;
    std::uint16_t segment = 0;
    std::uint32_t linear() const { return (std::uint32_t{segment} << 4) + offset; }
    bool operator==(const FarPtr&) const = default;
};

// The registers a far call passes; see driver_abi.h for the music driver's use of them.
struct Registers {
    std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, ds = 0, es = 0;
};

using InterruptHandler = std::function<void()>;
using FarEntry = std::function<void(Registers&)>;

// Thrown by dos_exit(): unwinds the table program to its main (or a test) with the return code.
struct ProgramExit {
    int code = 0;
};

// Thrown from idle() when the machine is switched off: a headless run reached its frame limit, or
// a closed window's program did not end by itself. Nothing further is written; the process ends
// with code 0.
struct PowerOff {};

// One scanned-out picture: 320x240 colour indices plus the DAC as it was at the retrace.
struct Frame {
    std::array<std::uint8_t, SCREEN_WIDTH * SCREEN_HEIGHT> pixels{};
    std::array<std::uint8_t, 768> dac{};  // 6-bit components, red, green, blue per colour
    std::uint8_t overscan = 0;
    // 8-bit RGB of a 6-bit component, the one rule used everywhere.
    static std::uint8_t expand(std::uint8_t component) {
        return static_cast<std::uint8_t>((component * 255 + 31) / 63);
    }
};

// A sound source that produces samples for the audio device (the music driver). Frames are
// interleaved stereo at AUDIO_RATE, covering the virtual time from `start` on, written on the
// machine thread in time order.
inline constexpr int AUDIO_RATE = 44'100;
class AudioOut {
  public:
    virtual ~AudioOut() = default;
    virtual void write_frames(VirtualTime start, std::span<const std::int16_t> interleaved) = 0;
};

class Pc;

// How virtual time meets the outside world. The Pc calls these on its own thread.
class Frontend {
  public:
    virtual ~Frontend() = default;
    // Before idle() moves the clock from pc.now() to `target`: a window frontend sleeps until the
    // wall clock catches up and turns pending input into key bytes (Pc::press_key_byte); a
    // headless frontend feeds its key script. May throw PowerOff.
    virtual void before_advance(Pc& pc, VirtualTime target) = 0;
    // At the start of every vertical retrace, with the picture the card has just shown.
    virtual void on_retrace(Pc& pc, const Frame& frame) = 0;
    // The earliest time at which the frontend wants control again (for example the next scripted
    // key); idle() never steps over it. A deadline at or before pc.now() is ignored.
    virtual VirtualTime next_deadline(const Pc& pc) const = 0;
    // Whether the next on_retrace needs the picture. Scan-out is skipped when this says no (a
    // headless run scans out only the frames it captures); on_retrace then receives the last
    // picture scanned out, which is stale.
    virtual bool wants_picture(const Pc& /*pc*/) const { return true; }
};

struct SpeakerEvent {
    VirtualTime time = 0;
    std::uint16_t divisor = 0;  // channel 2 count (0 means 65536)
    bool gate = false;          // port 61h bit 0
    bool data = false;          // port 61h bit 1
};

class Pc {
  public:
    Pc();
    ~Pc();
    Pc(const Pc&) = delete;
    Pc& operator=(const Pc&) = delete;

    // --- Ports -----------------------------------------------------------------------------
    // Modelled: interrupt controller 20h/21h; timer 40h, 42h, 43h (channels 0 and 2, counts
    // written low then high byte; a complete count restarts the countdown); keyboard 60h;
    // system control 61h; VGA 3C0h-3C9h, 3CCh, 3CEh/3CFh, 3D4h/3D5h, 3DAh. Every frame is 525
    // scan lines; input status 1 (3DAh) gives bit 3 during the vertical retrace that the CRTC
    // registers place, and bit 0 from the end of the displayed lines to the end of the frame
    // (horizontal blanking is not modelled). Other ports read FFh and ignore writes.
    std::uint8_t in8(std::uint16_t port);
    void out8(std::uint16_t port, std::uint8_t value);
    // A word write: low byte to `port`, high byte to `port` + 1 (as OUT DX, AX does).
    void out16(std::uint16_t port, std::uint16_t value);

    // --- Video memory: the 64 KiB window at A000h -----------------------------------------
    // Writes go to the planes enabled in the sequencer map mask; reads come from the plane
    // selected by the graphics controller read map (unchained mode) or, in mode 13h chain-4,
    // from plane (address & 3).
    void video_write(std::uint16_t address, std::uint8_t value);
    std::uint8_t video_read(std::uint16_t address);
    // Byte runs: the same as video_write / video_read of each byte in turn at address, address +
    // 1, ... (wrapping at 64 KiB), in one call.
    void video_write_row(std::uint16_t address, std::span<const std::uint8_t> bytes);
    void video_read_row(std::uint16_t address, std::span<std::uint8_t> bytes);
    // Direct plane access for scan-out, tests and tools; not for table programs.
    std::uint8_t plane_byte(int plane, std::uint16_t address) const;
    void set_plane_byte(int plane, std::uint16_t address, std::uint8_t value);

    // --- Conventional memory: 1 MiB addressed by segment:offset ----------------------------
    std::uint8_t* memory();  // 1,048,576 bytes
    std::uint8_t* at(FarPtr address) { return memory() + (address.linear() & 0xFFFFF); }
    // The program segment prefix of the running program (256 bytes at PSP_SEGMENT:0000h; a lent
    // memory block must lie elsewhere); the command tail starts at 80h.
    static constexpr std::uint16_t PSP_SEGMENT = 0x0100;
    std::uint16_t psp_segment() const;
    // Writes the DOS command tail: length byte at 80h, text from 81h, CR after it. A tail longer
    // than 126 characters is cut to 126, as DOS would.
    void set_command_tail(std::string_view tail);
    // Maps a shared memory file descriptor over conventional memory at `address` (page
    // aligned), so writes by the program land in the other process's block. Returns false when
    // the mapping is impossible.
    bool map_shared_block(int fd, FarPtr address, std::size_t size);
    // Blocks lent by a launcher; the table program writes its result only into such a block.
    void register_memory_block(FarPtr address, std::size_t size);
    bool is_memory_block(FarPtr address, std::size_t size) const;

    // --- Interrupts -------------------------------------------------------------------------
    // The vector table. Vector 08h starts as the BIOS timer stand-in, which counts BIOS ticks
    // and acknowledges the interrupt controller; vector 09h as the BIOS keyboard stand-in, which
    // reads port 60h and acknowledges.
    //
    // The interrupt controller has one request flag per line (IRQ0 timer -> vector 08h, IRQ1
    // keyboard -> vector 09h; the timer has the higher priority), a mask (port 21h) and an
    // in-service flag per line. A delivered line stays in service until end-of-interrupt (20h to
    // port 20h) and, while it does, holds back itself and every lower-priority line: a handler
    // must send end-of-interrupt or chain to one that does. A request raised while its flag is
    // already set is lost, as on the real chip.
    InterruptHandler get_vector(std::uint8_t number) const;
    void set_vector(std::uint8_t number, InterruptHandler handler);
    void cli();
    void sti();
    bool interrupts_enabled() const;
    std::uint32_t bios_tick_count() const;

    // --- Time -------------------------------------------------------------------------------
    VirtualTime now() const;
    // Advances the clock to the next event (a timer interrupt falling due, a retrace or
    // display-enable edge, a key byte, a frontend deadline) and, when interrupts are enabled and
    // no handler runs, delivers every interrupt that is due. Callers loop:
    //   while (!(pc.in8(0x3DA) & 0x08) && !frame_flag) pc.idle();
    void idle();
    // Retraces started since power-on; the frame number of key scripts and captures.
    std::uint64_t frame_number() const;

    // --- Keyboard ---------------------------------------------------------------------------
    // Queues one set-1 scan-code byte from the keyboard at the current time; each byte raises
    // its own interrupt 09h and is read from port 60h.
    void press_key_byte(std::uint8_t byte);

    // --- BIOS and DOS services --------------------------------------------------------------
    std::uint8_t bios_get_video_mode() const;
    void bios_set_video_mode(std::uint8_t mode);
    // DOS function 09h: prints up to the first '$'.
    void dos_print(std::string_view dollar_terminated);
    // DOS functions 3Ch, 40h, 3Eh. Create returns -1 on failure; write returns the number of
    // bytes written, or -1.
    int dos_create(const std::string& name);
    int dos_write(int handle, std::span<const std::uint8_t> bytes);
    void dos_close(int handle);
    // DOS function 56h: renames a file; the stand-in replaces an existing `to` (as one step, so
    // a reader sees either the old or the new file). Returns false on failure.
    bool dos_rename(const std::string& from, const std::string& to);
    // DOS function 41h: deletes a file. Returns false on failure.
    bool dos_delete(const std::string& name);
    // DOS function 4Ch: ends the program by throwing ProgramExit.
    [[noreturn]] void dos_exit(int code);
    // Where dos_print writes (stdout unless a test captures it).
    void set_console(std::function<void(std::string_view)> console);

    // --- Far calls to resident software -----------------------------------------------------
    void register_far_entry(FarPtr address, FarEntry entry);
    bool has_far_entry(FarPtr address) const;
    // Calls the routine registered at `address`; returns false (and calls nothing) when none is.
    bool far_call(FarPtr address, Registers& registers);

    // --- Output for frontends, tests and traces ---------------------------------------------
    void set_frontend(Frontend* frontend);
    // Null when nothing listens (headless): a sound source then renders nothing.
    void set_audio_out(AudioOut* out);
    AudioOut* audio_out() const;
    // Scans out video memory with the CRTC state latched at the last retrace start.
    void scan_out(Frame& frame) const;
    // Every change of the speaker (a complete channel 2 count, or a change of port 61h bits 0-1)
    // since the last clear, in time order. A frontend drains it; tests read it.
    const std::vector<SpeakerEvent>& speaker_events() const;
    void clear_speaker_events();
    // A line for the plain-text trace of a headless run, prefixed with the frame number.
    void trace(std::string_view line);
    void set_trace_sink(std::function<void(std::uint64_t frame, std::string_view line)> sink);
    // The user closed the window: the program is asked to end as its own way out does, handing
    // back what it has (a table program's scores). Set by the frontend, read by the program.
    void request_close();
    bool close_requested() const;
    // The name of the running program ("table_haunt"), which starts each of its error lines;
    // "program" until run_program sets it.
    void set_program_name(std::string name);
    const std::string& program_name() const;

    struct State;  // the model's registers and memory, defined in the implementation

  private:
    std::unique_ptr<State> state_;
};

}  // namespace platform
