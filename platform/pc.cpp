// The stand-in PC: clock, interrupt controller, timer, keyboard, memory and DOS services. The
// VGA lives in vga.cpp.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <new>

#include "platform/pc_state.h"

namespace platform {
namespace {

// Each IRQ constant is a bit in the requests, mask and in_service bytes. deliverable_line checks
// the timer bit first, so the timer outranks the keyboard.
constexpr std::uint8_t IRQ_TIMER = 0x01;
constexpr std::uint8_t IRQ_KEYBOARD = 0x02;
constexpr std::uint8_t VECTOR_TIMER = 0x08;
constexpr std::uint8_t VECTOR_KEYBOARD = 0x09;
constexpr std::uint8_t END_OF_INTERRUPT = 0x20;
constexpr std::uint8_t SPEAKER_BITS = 0x03;
constexpr std::size_t PAGE_BYTES = 4096;
// Used as the timer target while the timer is not counting, so std::min in idle falls back to the
// VGA edge or the frontend deadline.
constexpr VirtualTime NEVER = std::numeric_limits<VirtualTime>::max();

// The period is the count in PIT clock units. For example, count 0x1000 gives 4096 *
// PIT_CLOCK_UNITS, and a written 0 (stored as 65536) gives the longest period.
VirtualTime timer_period(const PitChannel& channel) {
    return static_cast<VirtualTime>(channel.count) * PIT_CLOCK_UNITS;
}

// Feeds one data byte into a channel; returns true when it completed a count.
bool write_count_byte(PitChannel& channel, std::uint8_t value) {
    // Access 1 takes only the low byte and access 2 only the high byte. Access 3 takes low then
    // high, so bytes 0x34 then 0x12 give count 0x1234, and the first call returns false.
    switch (channel.access) {
        case 1:
            channel.count = value;
            break;
        case 2:
            channel.count = static_cast<std::uint32_t>(value) << 8;
            break;
        default:
            if (!channel.expect_high) {
                channel.low_byte = value;
                channel.expect_high = true;
                return false;
            }
            channel.expect_high = false;
            channel.count = static_cast<std::uint32_t>(value) << 8 | channel.low_byte;
            break;
    }
    // A zero count means 65536. This keeps timer_period above zero, so next_timer_interrupt always
    // moves past now.
    if (channel.count == 0) {
        channel.count = 65536;
    }
    channel.counting = true;
    return true;
}

// Restores the interrupt flag and handler depth however a handler leaves (it may throw
// ProgramExit or PowerOff).
class HandlerScope {
  public:
    // Raising handler_depth blocks deliverable_line for the whole handler, even if the handler
    // calls sti. The destructor sets the flag back to true, which matches delivery only happening
    // while the flag was set.
    explicit HandlerScope(Pc::State& state) : state_(state) {
        state_.interrupt_flag = false;
        ++state_.handler_depth;
    }
    ~HandlerScope() {
        --state_.handler_depth;
        state_.interrupt_flag = true;
    }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

  private:
    Pc::State& state_;
};

}  // namespace

// Conventional memory is a private anonymous mapping, so map_shared_block can later lay a file
// over page-aligned parts of it. Each default vector ends with end-of-interrupt so later lines can
// be delivered.
Pc::Pc() : state_(std::make_unique<State>()) {
    void* memory = mmap(nullptr, CONVENTIONAL_MEMORY_BYTES, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        throw std::bad_alloc();
    }
    state_->memory = static_cast<std::uint8_t*>(memory);
    vga_reset_for_mode(state_->vga, 0x03);
    state_->next_timer_interrupt = timer_period(state_->timer);
    state_->vectors[VECTOR_TIMER] = [this] {
        ++state_->bios_ticks;
        out8(0x20, END_OF_INTERRUPT);
    };
    // Reading port 0x60 clears key_output_full. Without that, load_key_byte never loads the next
    // queued byte.
    state_->vectors[VECTOR_KEYBOARD] = [this] {
        in8(0x60);
        out8(0x20, END_OF_INTERRUPT);
    };
    state_->console = [](std::string_view text) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    };
}

// Closes every DOS handle still open, then unmaps memory, including any file pages mapped into
// that range.
Pc::~Pc() {
    for (const auto& [handle, fd] : state_->open_files) {
        ::close(fd);
    }
    munmap(state_->memory, CONVENTIONAL_MEMORY_BYTES);
}

// Port 0x20 returns pending request bits and 0x21 the mask. Reading 0x60 also empties the key
// byte. Ports outside these and the VGA range read as 0xFF.
std::uint8_t Pc::in8(std::uint16_t port) {
    State& s = *state_;
    switch (port) {
        case 0x20:
            return s.requests;
        case 0x21:
            return s.mask;
        case 0x60:
            s.key_output_full = false;
            return s.key_data;
        case 0x61:
            return s.system_control;
        default:
            if (port >= 0x3C0 && port <= 0x3DF) {
                return vga_in(s.vga, port, s.now);
            }
            return 0xFF;
    }
}

void Pc::out8(std::uint16_t port, std::uint8_t value) {
    State& s = *state_;
    switch (port) {
        case 0x20:
            // in_service & (in_service - 1) clears the lowest set bit. For example, 0x03 becomes
            // 0x02, ending the timer before the keyboard.
            if (value == END_OF_INTERRUPT && s.in_service != 0) {
                // Non-specific end-of-interrupt: the highest-priority line in service.
                s.in_service &= static_cast<std::uint8_t>(s.in_service - 1);
            }
            break;
        case 0x21:
            s.mask = value;
            break;
        case 0x40:
            // A completed timer count restarts the period from the current time, not from the old
            // schedule.
            if (write_count_byte(s.timer, value)) {
                s.next_timer_interrupt = s.now + timer_period(s.timer);
            }
            break;
        case 0x42:
            // A completed speaker count is logged with the current time, the count, and bits 0 and
            // 1 of system_control.
            if (write_count_byte(s.speaker, value)) {
                s.speaker_events.push_back({s.now, static_cast<std::uint16_t>(s.speaker.count),
                                            (s.system_control & 1) != 0,
                                            (s.system_control & 2) != 0});
            }
            break;
        case 0x43: {
            // The control word holds the channel in bits 7–6, access in 5–4 and mode in 3–1. For
            // example, 0x36 selects channel 0, access 3, mode 3. Reprogramming the timer stops it
            // until a full count arrives, so idle raises no timer requests meanwhile.
            const int channel = value >> 6;
            PitChannel* target = channel == 0 ? &s.timer : channel == 2 ? &s.speaker : nullptr;
            const std::uint8_t access = (value >> 4) & 3;
            if (target == nullptr || access == 0) {
                break;  // channel 1, read-back and counter latch are not modelled
            }
            target->access = access;
            target->mode = (value >> 1) & 7;
            target->expect_high = false;
            if (target == &s.timer) {
                target->counting = false;
            }
            break;
        }
        case 0x61: {
            // Only a change in bits 0–1 of port 0x61 logs a speaker event. Other bits are stored
            // silently.
            const bool speaker_changed = ((value ^ s.system_control) & SPEAKER_BITS) != 0;
            s.system_control = value;
            if (speaker_changed) {
                s.speaker_events.push_back({s.now, static_cast<std::uint16_t>(s.speaker.count),
                                            (value & 1) != 0, (value & 2) != 0});
            }
            break;
        }
        default:
            if (port >= 0x3C0 && port <= 0x3DF) {
                vga_out(s.vga, port, value);
            }
            break;
    }
}

// Writes the low byte to port and the high byte to port + 1, as two separate out8 calls.
void Pc::out16(std::uint16_t port, std::uint16_t value) {
    out8(port, static_cast<std::uint8_t>(value & 0xFF));
    out8(static_cast<std::uint16_t>(port + 1), static_cast<std::uint8_t>(value >> 8));
}

std::uint8_t* Pc::memory() {
    return state_->memory;
}

std::uint16_t Pc::psp_segment() const {
    return PSP_SEGMENT;
}

// The tail is capped at 126 bytes so the closing CR lands at offset 0xFF at most. For example,
// "abc" gives length 3 at 0x80, the text at 0x81–0x83 and CR at 0x84.
void Pc::set_command_tail(std::string_view tail) {
    const std::size_t length = std::min<std::size_t>(tail.size(), 126);
    std::uint8_t* psp = at({0, PSP_SEGMENT});
    psp[0x80] = static_cast<std::uint8_t>(length);
    std::copy_n(tail.begin(), length, psp + 0x81);
    psp[0x81 + length] = '\r';
}

// The block needs a nonzero size, a page-aligned start inside conventional memory, and a file at
// least size bytes long. The length is rounded up to whole pages, e.g. 5000 becomes 8192.
// MAP_FIXED replaces those pages of memory, so writes there reach the file.
bool Pc::map_shared_block(int fd, FarPtr address, std::size_t size) {
    const std::uint32_t start = address.linear();
    if (size == 0 || start % PAGE_BYTES != 0 || start + size > CONVENTIONAL_MEMORY_BYTES) {
        return false;
    }
    struct stat file {};
    if (fstat(fd, &file) != 0 || file.st_size < 0 ||
        static_cast<std::size_t>(file.st_size) < size) {
        return false;
    }
    const std::size_t length = (size + PAGE_BYTES - 1) / PAGE_BYTES * PAGE_BYTES;
    void* mapped =
        mmap(state_->memory + start, length, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, fd, 0);
    return mapped != MAP_FAILED;
}

// Blocks are only appended, and duplicates are kept.
void Pc::register_memory_block(FarPtr address, std::size_t size) {
    state_->memory_blocks.emplace_back(address.linear(), size);
}

// True when [start, start + size) fits inside one registered block. The sums are done in 64 bits
// so a large size cannot wrap.
bool Pc::is_memory_block(FarPtr address, std::size_t size) const {
    const std::uint64_t start = address.linear();
    return std::any_of(state_->memory_blocks.begin(), state_->memory_blocks.end(),
                       [&](const auto& block) {
                           return start >= block.first &&
                                  start + size <= std::uint64_t{block.first} + block.second;
                       });
}

InterruptHandler Pc::get_vector(std::uint8_t number) const {
    return state_->vectors[number];
}

void Pc::set_vector(std::uint8_t number, InterruptHandler handler) {
    state_->vectors[number] = std::move(handler);
}

// cli and sti only set the flag; deliverable_line reads it at the next idle.
void Pc::cli() {
    state_->interrupt_flag = false;
}
void Pc::sti() {
    state_->interrupt_flag = true;
}
bool Pc::interrupts_enabled() const {
    return state_->interrupt_flag;
}
std::uint32_t Pc::bios_tick_count() const {
    return state_->bios_ticks;
}

VirtualTime Pc::now() const {
    return state_->now;
}
std::uint64_t Pc::frame_number() const {
    return state_->frame_number;
}

namespace {

// The line the controller would deliver now (0 for none), honouring mask and priority.
std::uint8_t deliverable_line(const Pc::State& s) {
    // Returns 0 while the flag is clear or a handler is running. With requests 0x03, mask 0 and
    // in_service 0, it returns the timer. With in_service 0x01, it returns 0 even though the
    // keyboard waits. With in_service 0x02, a timer request is still delivered.
    if (!s.interrupt_flag || s.handler_depth > 0) {
        return 0;
    }
    const std::uint8_t waiting = s.requests & static_cast<std::uint8_t>(~s.mask);
    for (std::uint8_t line : {IRQ_TIMER, IRQ_KEYBOARD}) {
        if (s.in_service & line) {
            return 0;  // this line, and every lower one, waits for end-of-interrupt
        }
        if (waiting & line) {
            return line;
        }
    }
    return 0;
}

// Loads at most one byte, and only once the previous byte has been read from port 0x60. Loading it
// raises the keyboard request.
void load_key_byte(Pc::State& s) {
    if (!s.key_output_full && !s.key_queue.empty()) {
        s.key_data = s.key_queue.front();
        s.key_queue.pop_front();
        s.key_output_full = true;
        s.requests |= IRQ_KEYBOARD;
    }
}

}  // namespace

// Delivering pending interrupts returns without moving time. Otherwise time jumps to the earliest
// of the VGA edge, the timer and a frontend deadline; deadlines not after now are ignored.
void Pc::idle() {
    State& s = *state_;
    auto deliver_due = [&] {
        bool delivered = false;
        // Keeps delivering until nothing is deliverable. For example, timer and keyboard requests
        // together, both with handlers that send end-of-interrupt, are handled in one call: timer
        // first.
        while (const std::uint8_t line = deliverable_line(s)) {
            s.requests &= static_cast<std::uint8_t>(~line);
            s.in_service |= line;
            const InterruptHandler handler =
                s.vectors[line == IRQ_TIMER ? VECTOR_TIMER : VECTOR_KEYBOARD];
            HandlerScope scope(s);
            if (handler) {
                handler();
            }
            delivered = true;
        }
        return delivered;
    };
    if (deliver_due()) {
        return;
    }

    VirtualTime target =
        std::min(vga_next_edge(s.vga, s.now), s.timer.counting ? s.next_timer_interrupt : NEVER);
    if (s.frontend != nullptr) {
        const VirtualTime deadline = s.frontend->next_deadline(*this);
        if (deadline > s.now) {
            target = std::min(target, deadline);
        }
        s.frontend->before_advance(*this, target);
    }
    // Runs after before_advance, so a byte queued by then is delivered before time moves.
    load_key_byte(s);
    if (deliver_due()) {
        return;
    }

    s.now = target;
    // The next timer interrupt is scheduled from the new time, so a late wake-up shifts every
    // later tick.
    if (s.timer.counting && s.next_timer_interrupt <= s.now) {
        s.requests |= IRQ_TIMER;
        s.next_timer_interrupt = s.now + timer_period(s.timer);
    }
    // At the start of each retrace, the VGA state is latched and the frame counted. The picture is
    // scanned out only when the frontend wants it, and on_retrace runs whenever a frontend is set.
    if (vga_retrace_starts_at(s.vga, s.now)) {
        vga_latch(s.vga);
        ++s.frame_number;
        if (s.frontend != nullptr) {
            if (s.frontend->wants_picture(*this)) {
                vga_scan_out(s.vga, s.frame);
            }
            s.frontend->on_retrace(*this, s.frame);
        }
    }
    load_key_byte(s);
    deliver_due();
}

// Queued bytes reach the program one at a time, and only through idle.
void Pc::press_key_byte(std::uint8_t byte) {
    state_->key_queue.push_back(byte);
}

// With no '$', find returns npos and the whole text is printed.
void Pc::dos_print(std::string_view dollar_terminated) {
    const std::size_t end = dollar_terminated.find('$');
    state_->console(dollar_terminated.substr(0, end));
}

// Handles count up from next_handle and are never reused. The file is truncated, and failure
// returns -1 without using a handle.
int Pc::dos_create(const std::string& name) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return -1;
    }
    const int handle = state_->next_handle++;
    state_->open_files[handle] = fd;
    return handle;
}

// Partial writes are retried. If nothing is written the result is -1; otherwise it is the count
// written before any failure.
int Pc::dos_write(int handle, std::span<const std::uint8_t> bytes) {
    const auto file = state_->open_files.find(handle);
    if (file == state_->open_files.end()) {
        return -1;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(file->second, bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            return written == 0 ? -1 : static_cast<int>(written);
        }
        written += static_cast<std::size_t>(n);
    }
    return static_cast<int>(written);
}

// An unknown handle is ignored.
void Pc::dos_close(int handle) {
    const auto file = state_->open_files.find(handle);
    if (file != state_->open_files.end()) {
        ::close(file->second);
        state_->open_files.erase(file);
    }
}

// DOS function 56h: rename(2) replaces an existing target in one step.
bool Pc::dos_rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool Pc::dos_delete(const std::string& name) {
    return ::unlink(name.c_str()) == 0;
}

// If thrown inside an interrupt handler, HandlerScope still restores the flag and depth.
void Pc::dos_exit(int code) {
    throw ProgramExit{code};
}

void Pc::set_console(std::function<void(std::string_view)> console) {
    state_->console = std::move(console);
}

// Entries are keyed by linear address, so different segment:offset pairs for one address share a
// single entry. Registering again replaces it.
void Pc::register_far_entry(FarPtr address, FarEntry entry) {
    state_->far_entries[address.linear()] = std::move(entry);
}

bool Pc::has_far_entry(FarPtr address) const {
    return state_->far_entries.count(address.linear()) != 0;
}

// Returns false for an unknown address or an empty entry; otherwise the entry may change registers
// in place.
bool Pc::far_call(FarPtr address, Registers& registers) {
    const auto entry = state_->far_entries.find(address.linear());
    if (entry == state_->far_entries.end() || !entry->second) {
        return false;
    }
    entry->second(registers);
    return true;
}

void Pc::set_frontend(Frontend* frontend) {
    state_->frontend = frontend;
}
void Pc::set_audio_out(AudioOut* out) {
    state_->audio = out;
}
AudioOut* Pc::audio_out() const {
    return state_->audio;
}

const std::vector<SpeakerEvent>& Pc::speaker_events() const {
    return state_->speaker_events;
}
void Pc::clear_speaker_events() {
    state_->speaker_events.clear();
}

// Lines are tagged with the current frame number and dropped when no sink is set.
void Pc::trace(std::string_view line) {
    if (state_->trace_sink) {
        state_->trace_sink(state_->frame_number, line);
    }
}

void Pc::set_trace_sink(std::function<void(std::uint64_t frame, std::string_view line)> sink) {
    state_->trace_sink = std::move(sink);
}

void Pc::request_close() {
    state_->close_requested = true;
}

bool Pc::close_requested() const {
    return state_->close_requested;
}

void Pc::set_program_name(std::string name) {
    state_->program_name = std::move(name);
}

const std::string& Pc::program_name() const {
    return state_->program_name;
}

}  // namespace platform
