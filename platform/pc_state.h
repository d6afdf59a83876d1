#pragma once
// The registers and memory of the stand-in PC, shared by the files that implement Pc.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/pc.h"

namespace platform {

inline constexpr std::size_t CONVENTIONAL_MEMORY_BYTES = 1 << 20;
inline constexpr std::size_t PLANE_BYTES = 1 << 16;

// The VGA registers the programs touch. Only write mode 0 without set/reset or bit mask is
// modelled, and the attribute palette registers do not remap 256-colour pixels.
struct VgaState {
    std::array<std::array<std::uint8_t, PLANE_BYTES>, 4> planes{};

    std::uint8_t sequencer_index = 0;
    std::array<std::uint8_t, 8> sequencer{};  // 02h map mask, 04h memory mode (bit 3 chain-4)
    std::uint8_t graphics_index = 0;
    std::array<std::uint8_t, 16> graphics{};  // 04h read map select
    std::uint8_t crtc_index = 0;
    std::array<std::uint8_t, 32> crtc{};  // 00h..18h; 11h bit 7 protects 00h..07h
    std::uint8_t misc_output = 0;

    // Attribute controller: one port (3C0h) for index and data, chosen by a flip-flop that a
    // read of input status 1 (3DAh) puts back into index state. Index bit 5 is palette enable:
    // while it is clear the card shows the overscan colour everywhere.
    bool attribute_data_next = false;
    std::uint8_t attribute_index = 0x20;
    std::array<std::uint8_t, 32> attribute{};  // 11h overscan colour

    // DAC: 256 entries of three 6-bit components; the write index (3C8h) and read index (3C7h)
    // step through red, green, blue and on to the next entry.
    std::array<std::uint8_t, 768> dac{};
    std::uint8_t dac_write_index = 0;
    std::uint8_t dac_write_component = 0;
    std::uint8_t dac_read_index = 0;
    std::uint8_t dac_read_component = 0;
    bool dac_reading = false;

    std::uint8_t bios_mode = 0x03;

    // Taken over from the CRTC at the start of each vertical retrace.
    std::uint16_t latched_start = 0;
    std::uint16_t latched_line_compare = 0x3FF;
};

// Programmable interval timer channel. A count is written low byte then high byte (access 3),
// or one byte alone (access 1 or 2); a complete count is loaded at once.
struct PitChannel {
    std::uint8_t access = 3;
    std::uint8_t mode = 3;
    bool expect_high = false;
    std::uint8_t low_byte = 0;
    std::uint32_t count = 65536;  // a written 0 means 65536
    bool counting = true;         // false from a control word until its count is written
};

struct Pc::State {
    std::uint8_t* memory = nullptr;  // CONVENTIONAL_MEMORY_BYTES, mapped so blocks can be shared
    std::vector<std::pair<std::uint32_t, std::size_t>> memory_blocks;  // linear start, size
    std::map<std::uint32_t, FarEntry> far_entries;                     // by linear address

    VgaState vga;

    VirtualTime now = 0;
    std::uint64_t frame_number = 0;

    PitChannel timer;    // channel 0, raises IRQ0
    PitChannel speaker;  // channel 2
    VirtualTime next_timer_interrupt = 0;

    // Interrupt controller, bit 0 = IRQ0 (timer), bit 1 = IRQ1 (keyboard).
    std::uint8_t requests = 0;
    std::uint8_t in_service = 0;
    std::uint8_t mask = 0;
    bool interrupt_flag = true;
    int handler_depth = 0;
    std::array<InterruptHandler, 256> vectors;
    std::uint32_t bios_ticks = 0;

    // Keyboard controller: bytes wait in the queue until the output buffer is empty; a read of
    // port 60h empties it and the next byte comes at the next wait.
    std::deque<std::uint8_t> key_queue;
    std::uint8_t key_data = 0;
    bool key_output_full = false;
    // Port 61h as last written: bit 0 speaker gate, bit 1 speaker data, bit 7 keyboard
    // acknowledge.
    std::uint8_t system_control = 0;
    std::vector<SpeakerEvent> speaker_events;

    std::function<void(std::string_view)> console;
    std::map<int, int> open_files;  // DOS handle -> file descriptor
    int next_handle = 5;            // 0..4 are the standard handles

    Frontend* frontend = nullptr;
    AudioOut* audio = nullptr;
    std::function<void(std::uint64_t, std::string_view)> trace_sink;
    bool close_requested = false;
    std::string program_name = "program";
    Frame frame;
};

// VGA timing and scan-out (vga.cpp).
void vga_reset_for_mode(VgaState& vga, std::uint8_t mode);
std::uint8_t vga_in(VgaState& vga, std::uint16_t port, VirtualTime now);
void vga_out(VgaState& vga, std::uint16_t port, std::uint8_t value);
// The next time after `now` at which bit 0 or bit 3 of input status 1 changes.
VirtualTime vga_next_edge(const VgaState& vga, VirtualTime now);
bool vga_retrace_starts_at(const VgaState& vga, VirtualTime time);
void vga_latch(VgaState& vga);
void vga_scan_out(const VgaState& vga, Frame& frame);

}  // namespace platform
