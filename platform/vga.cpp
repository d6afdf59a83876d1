// The VGA card: its registers, its vertical timing and the scan-out of video memory.
//
// Timing: every frame is 525 scan lines of SCAN_LINE_UNITS, whatever the vertical total says.
// Within a frame the CRTC's vertical registers place the events:
// - vertical retrace (input status 1 bit 3) from the retrace start line (10h with overflow bits
//   07h bits 2 and 7) up to the first later line whose low four bits equal 11h bits 0..3;
// - display inactive (bit 0) from the line after the vertical display end (12h with overflow bits
//   07h bits 1 and 6) to the end of the frame, and during the retrace. Horizontal blanking is not
//   modelled, so bit 0 is steady within a displayed line.
// The display start (0Ch/0Dh) and the line compare (18h, 07h bit 4, 09h bit 6) are taken over at
// the start of the retrace.
//
// Scan-out gives 320x240 pixels: picture row r is scan line 2r. In the unchained mode a scan line
// shows 320 pixels from byte address a on: pixel x in plane x mod 4 at (a + x / 4) mod 10000h,
// with a = display start + row * bytes per row (offset register 13h x 2), each row repeated on
// (09h bits 0..4) + 1 scan lines. The scan lines after the line compare start again from address
// 0. Lines past the display end show the overscan colour. In chain-4 mode (mode 13h) the rows are
// 320 bytes of linear addresses; in a text mode the picture is black.

#include <algorithm>
#include <cstring>

#include "platform/pc_state.h"

namespace platform {
namespace {

constexpr std::uint8_t MAP_MASK = 0x02;
constexpr std::uint8_t MEMORY_MODE = 0x04;
constexpr std::uint8_t CHAIN_4 = 0x08;
constexpr std::uint8_t CRTC_OVERFLOW = 0x07;
constexpr std::uint8_t CRTC_MAX_SCAN_LINE = 0x09;
constexpr std::uint8_t CRTC_START_HIGH = 0x0C;
constexpr std::uint8_t CRTC_START_LOW = 0x0D;
constexpr std::uint8_t CRTC_RETRACE_START = 0x10;
constexpr std::uint8_t CRTC_RETRACE_END = 0x11;
constexpr std::uint8_t CRTC_DISPLAY_END = 0x12;
constexpr std::uint8_t CRTC_OFFSET = 0x13;
constexpr std::uint8_t CRTC_UNDERLINE = 0x14;
constexpr std::uint8_t CRTC_LINE_COMPARE = 0x18;
constexpr std::uint8_t CRTC_WRITE_PROTECT = 0x80;
constexpr std::uint8_t ATTRIBUTE_OVERSCAN = 0x11;
constexpr std::uint8_t PALETTE_ENABLE = 0x20;

constexpr std::uint8_t STATUS_DISPLAY_INACTIVE = 0x01;
constexpr std::uint8_t STATUS_RETRACE = 0x08;

// Register values the BIOS loads for the two modes it is asked for (standard VGA values).
constexpr std::array<std::uint8_t, 25> CRTC_MODE_13H = {
    0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x41, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x40, 0x96, 0xB9, 0xA3, 0xFF};
constexpr std::array<std::uint8_t, 25> CRTC_MODE_03H = {
    0x5F, 0x4F, 0x50, 0x82, 0x55, 0x81, 0xBF, 0x1F, 0x00, 0x4F, 0x0D, 0x0E, 0x00,
    0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x1F, 0x96, 0xB9, 0xA3, 0xFF};
constexpr std::array<std::uint8_t, 5> SEQUENCER_MODE_13H = {0x03, 0x01, 0x0F, 0x00, 0x0E};
constexpr std::array<std::uint8_t, 5> SEQUENCER_MODE_03H = {0x03, 0x00, 0x03, 0x00, 0x02};
constexpr std::array<std::uint8_t, 9> GRAPHICS_MODE_13H = {0x00, 0x00, 0x00, 0x00, 0x00,
                                                           0x40, 0x05, 0x0F, 0xFF};
constexpr std::array<std::uint8_t, 9> GRAPHICS_MODE_03H = {0x00, 0x00, 0x00, 0x00, 0x00,
                                                           0x10, 0x0E, 0x00, 0xFF};

struct VerticalTiming {
    int display_lines;  // lines 0 .. display_lines - 1 are displayed
    int retrace_start;  // first retrace line
    int retrace_lines;  // 1..16
    int scans_per_row;  // scan lines per picture row
    int line_compare;   // current (not latched) value
};

// Writes `bytes` into one plane from `address` on, going on at the plane's start after its end;
// where a run longer than the plane comes round again, the later bytes stay, as byte by byte.
void copy_wrapping(std::span<const std::uint8_t> bytes,
                   std::array<std::uint8_t, PLANE_BYTES>& plane, std::uint16_t address) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t to = (address + done) % PLANE_BYTES;
        const std::size_t run = std::min(bytes.size() - done, PLANE_BYTES - to);
        std::copy_n(bytes.data() + done, run, plane.data() + to);
        done += run;
    }
}

int crtc_bit(const VgaState& vga, std::uint8_t index, int bit) {
    return (vga.crtc[index] >> bit) & 1;
}

VerticalTiming vertical_timing(const VgaState& vga) {
    VerticalTiming t{};
    const int display_end = vga.crtc[CRTC_DISPLAY_END] | crtc_bit(vga, CRTC_OVERFLOW, 1) << 8 |
                            crtc_bit(vga, CRTC_OVERFLOW, 6) << 9;
    t.display_lines = std::min(display_end + 1, SCAN_LINES_PER_FRAME);
    const int retrace_start = vga.crtc[CRTC_RETRACE_START] | crtc_bit(vga, CRTC_OVERFLOW, 2) << 8 |
                              crtc_bit(vga, CRTC_OVERFLOW, 7) << 9;
    t.retrace_start = retrace_start % SCAN_LINES_PER_FRAME;
    const int length = ((vga.crtc[CRTC_RETRACE_END] & 0x0F) - (retrace_start & 0x0F)) & 0x0F;
    t.retrace_lines = length == 0 ? 16 : length;
    t.scans_per_row = (vga.crtc[CRTC_MAX_SCAN_LINE] & 0x1F) + 1;
    if (vga.crtc[CRTC_MAX_SCAN_LINE] & 0x80) {
        t.scans_per_row *= 2;
    }
    t.line_compare = vga.crtc[CRTC_LINE_COMPARE] | crtc_bit(vga, CRTC_OVERFLOW, 4) << 8 |
                     crtc_bit(vga, CRTC_MAX_SCAN_LINE, 6) << 9;
    return t;
}

int line_of(VirtualTime time) {
    return static_cast<int>((time % FRAME_UNITS) / SCAN_LINE_UNITS);
}

bool in_retrace(const VerticalTiming& t, int line) {
    return (line - t.retrace_start + SCAN_LINES_PER_FRAME) % SCAN_LINES_PER_FRAME < t.retrace_lines;
}

std::uint8_t input_status(const VgaState& vga, VirtualTime now) {
    const VerticalTiming t = vertical_timing(vga);
    const int line = line_of(now);
    std::uint8_t status = 0;
    if (in_retrace(t, line)) {
        status |= STATUS_RETRACE | STATUS_DISPLAY_INACTIVE;
    }
    if (line >= t.display_lines) {
        status |= STATUS_DISPLAY_INACTIVE;
    }
    return status;
}

bool text_mode(const VgaState& vga) {
    return vga.bios_mode != 0x13;
}

void write_crtc(VgaState& vga, std::uint8_t value) {
    const std::uint8_t index = vga.crtc_index;
    if (index >= vga.crtc.size()) {
        return;
    }
    const bool protect = (vga.crtc[CRTC_RETRACE_END] & CRTC_WRITE_PROTECT) != 0;
    if (protect && index <= 0x06) {
        return;
    }
    if (protect && index == CRTC_OVERFLOW) {
        // Only the line compare bit 8 stays writable under protection.
        vga.crtc[index] = static_cast<std::uint8_t>((vga.crtc[index] & ~0x10) | (value & 0x10));
        return;
    }
    vga.crtc[index] = value;
}

void write_attribute(VgaState& vga, std::uint8_t value) {
    if (!vga.attribute_data_next) {
        vga.attribute_index = value & 0x3F;
    } else if ((vga.attribute_index & 0x1F) < vga.attribute.size()) {
        vga.attribute[vga.attribute_index & 0x1F] = value;
    }
    vga.attribute_data_next = !vga.attribute_data_next;
}

void write_dac_data(VgaState& vga, std::uint8_t value) {
    vga.dac[vga.dac_write_index * 3 + vga.dac_write_component] = value & 0x3F;
    if (++vga.dac_write_component == 3) {
        vga.dac_write_component = 0;
        ++vga.dac_write_index;
    }
}

std::uint8_t read_dac_data(VgaState& vga) {
    const std::uint8_t value = vga.dac[vga.dac_read_index * 3 + vga.dac_read_component];
    if (++vga.dac_read_component == 3) {
        vga.dac_read_component = 0;
        ++vga.dac_read_index;
    }
    return value;
}

void fill_row(std::uint8_t* out, std::uint8_t colour) {
    std::memset(out, colour, SCREEN_WIDTH);
}

void scan_unchained_row(const VgaState& vga, std::uint16_t address, std::uint8_t* out) {
    if (std::size_t{address} + SCREEN_WIDTH / 4 <= PLANE_BYTES) {
        const std::uint8_t* p0 = vga.planes[0].data() + address;
        const std::uint8_t* p1 = vga.planes[1].data() + address;
        const std::uint8_t* p2 = vga.planes[2].data() + address;
        const std::uint8_t* p3 = vga.planes[3].data() + address;
        for (int i = 0; i < SCREEN_WIDTH / 4; ++i) {
            out[4 * i] = p0[i];
            out[4 * i + 1] = p1[i];
            out[4 * i + 2] = p2[i];
            out[4 * i + 3] = p3[i];
        }
        return;
    }
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        out[x] = vga.planes[x & 3][static_cast<std::uint16_t>(address + x / 4)];
    }
}

void scan_chained_row(const VgaState& vga, std::uint16_t address, std::uint8_t* out) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        const auto linear = static_cast<std::uint16_t>(address + x);
        out[x] = vga.planes[linear & 3][linear & 0xFFFCu];
    }
}

}  // namespace

void vga_reset_for_mode(VgaState& vga, std::uint8_t mode) {
    const bool graphics = mode == 0x13;
    vga.bios_mode = mode;
    vga.crtc.fill(0);
    const auto& crtc = graphics ? CRTC_MODE_13H : CRTC_MODE_03H;
    std::copy(crtc.begin(), crtc.end(), vga.crtc.begin());
    vga.sequencer.fill(0);
    const auto& sequencer = graphics ? SEQUENCER_MODE_13H : SEQUENCER_MODE_03H;
    std::copy(sequencer.begin(), sequencer.end(), vga.sequencer.begin());
    vga.graphics.fill(0);
    const auto& graphics_registers = graphics ? GRAPHICS_MODE_13H : GRAPHICS_MODE_03H;
    std::copy(graphics_registers.begin(), graphics_registers.end(), vga.graphics.begin());
    vga.misc_output = graphics ? 0x63 : 0x67;
    vga.attribute.fill(0);
    for (std::uint8_t i = 0; i < 16; ++i) {
        vga.attribute[i] = i;
    }
    vga.attribute[0x10] = graphics ? 0x41 : 0x0C;
    vga.attribute[0x12] = 0x0F;
    vga.attribute_index = PALETTE_ENABLE;
    vga.attribute_data_next = false;
    for (auto& plane : vga.planes) {
        plane.fill(0);
    }
    // Our own start palette: the sixteen text colours, then a grey ramp, then black.
    vga.dac.fill(0);
    for (int i = 0; i < 16; ++i) {
        const std::uint8_t bright = (i & 8) ? 0x15 : 0;
        vga.dac[i * 3] = static_cast<std::uint8_t>(((i & 4) ? 0x2A : 0) + bright);
        vga.dac[i * 3 + 1] = static_cast<std::uint8_t>(((i & 2) ? 0x2A : 0) + bright);
        vga.dac[i * 3 + 2] = static_cast<std::uint8_t>(((i & 1) ? 0x2A : 0) + bright);
        vga.dac[(16 + i) * 3] = vga.dac[(16 + i) * 3 + 1] = vga.dac[(16 + i) * 3 + 2] =
            static_cast<std::uint8_t>(i * 63 / 15);
    }
    vga.latched_start = 0;
    vga.latched_line_compare = 0x3FF;
}

std::uint8_t vga_in(VgaState& vga, std::uint16_t port, VirtualTime now) {
    switch (port) {
        case 0x3DA:
            vga.attribute_data_next = false;
            return input_status(vga, now);
        case 0x3C0:
            return vga.attribute_index;
        case 0x3C1:
            return vga.attribute[vga.attribute_index & 0x1F];
        case 0x3C4:
            return vga.sequencer_index;
        case 0x3C5:
            return vga.sequencer_index < vga.sequencer.size() ? vga.sequencer[vga.sequencer_index]
                                                              : 0xFF;
        case 0x3C7:
            return vga.dac_reading ? 0x03 : 0x00;
        case 0x3C8:
            return vga.dac_write_index;
        case 0x3C9:
            return read_dac_data(vga);
        case 0x3CC:
            return vga.misc_output;
        case 0x3CE:
            return vga.graphics_index;
        case 0x3CF:
            return vga.graphics_index < vga.graphics.size() ? vga.graphics[vga.graphics_index]
                                                            : 0xFF;
        case 0x3D4:
            return vga.crtc_index;
        case 0x3D5:
            return vga.crtc_index < vga.crtc.size() ? vga.crtc[vga.crtc_index] : 0xFF;
        default:
            return 0xFF;
    }
}

void vga_out(VgaState& vga, std::uint16_t port, std::uint8_t value) {
    switch (port) {
        case 0x3C0:
            write_attribute(vga, value);
            break;
        case 0x3C2:
            vga.misc_output = value;
            break;
        case 0x3C4:
            vga.sequencer_index = value;
            break;
        case 0x3C5:
            if (vga.sequencer_index < vga.sequencer.size()) {
                vga.sequencer[vga.sequencer_index] = value;
            }
            break;
        case 0x3C7:
            vga.dac_read_index = value;
            vga.dac_read_component = 0;
            vga.dac_reading = true;
            break;
        case 0x3C8:
            vga.dac_write_index = value;
            vga.dac_write_component = 0;
            vga.dac_reading = false;
            break;
        case 0x3C9:
            write_dac_data(vga, value);
            break;
        case 0x3CE:
            vga.graphics_index = value;
            break;
        case 0x3CF:
            if (vga.graphics_index < vga.graphics.size()) {
                vga.graphics[vga.graphics_index] = value;
            }
            break;
        case 0x3D4:
            vga.crtc_index = value;
            break;
        case 0x3D5:
            write_crtc(vga, value);
            break;
        default:
            break;
    }
}

VirtualTime vga_next_edge(const VgaState& vga, VirtualTime now) {
    const VerticalTiming t = vertical_timing(vga);
    const VirtualTime frame_start = now - now % FRAME_UNITS;
    const int lines[] = {0, t.display_lines, t.retrace_start,
                         (t.retrace_start + t.retrace_lines) % SCAN_LINES_PER_FRAME};
    VirtualTime next = frame_start + 2 * FRAME_UNITS;
    for (const int line : lines) {
        VirtualTime time = frame_start + static_cast<VirtualTime>(line) * SCAN_LINE_UNITS;
        if (time <= now) {
            time += FRAME_UNITS;
        }
        next = std::min(next, time);
    }
    return next;
}

bool vga_retrace_starts_at(const VgaState& vga, VirtualTime time) {
    return time % FRAME_UNITS ==
           static_cast<VirtualTime>(vertical_timing(vga).retrace_start) * SCAN_LINE_UNITS;
}

void vga_latch(VgaState& vga) {
    vga.latched_start =
        static_cast<std::uint16_t>(vga.crtc[CRTC_START_HIGH] << 8 | vga.crtc[CRTC_START_LOW]);
    vga.latched_line_compare = static_cast<std::uint16_t>(vertical_timing(vga).line_compare);
}

void vga_scan_out(const VgaState& vga, Frame& frame) {
    const std::uint8_t overscan = vga.attribute[ATTRIBUTE_OVERSCAN];
    frame.overscan = overscan;
    if (text_mode(vga)) {
        frame.pixels.fill(0);
        frame.dac.fill(0);
        frame.overscan = 0;
        return;
    }
    frame.dac = vga.dac;
    if (!(vga.attribute_index & PALETTE_ENABLE)) {
        frame.pixels.fill(overscan);
        return;
    }
    const VerticalTiming t = vertical_timing(vga);
    const bool chained = (vga.sequencer[MEMORY_MODE] & CHAIN_4) != 0;
    const bool double_word = (vga.crtc[CRTC_UNDERLINE] & 0x40) != 0;
    const int row_bytes = vga.crtc[CRTC_OFFSET] * 2 * (double_word ? 4 : 1);
    const int start = vga.latched_start * (double_word ? 4 : 1);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        std::uint8_t* out = frame.pixels.data() + y * SCREEN_WIDTH;
        const int scan_line = 2 * y;
        if (scan_line >= t.display_lines) {
            fill_row(out, overscan);
            continue;
        }
        int address;
        if (scan_line > vga.latched_line_compare) {
            address = (scan_line - vga.latched_line_compare - 1) / t.scans_per_row * row_bytes;
        } else {
            address = start + scan_line / t.scans_per_row * row_bytes;
        }
        const auto wrapped = static_cast<std::uint16_t>(address);
        if (chained) {
            scan_chained_row(vga, wrapped, out);
        } else {
            scan_unchained_row(vga, wrapped, out);
        }
    }
}

}  // namespace platform

namespace platform {

void Pc::video_write(std::uint16_t address, std::uint8_t value) {
    VgaState& vga = state_->vga;
    if (vga.sequencer[MEMORY_MODE] & CHAIN_4) {
        vga.planes[address & 3][address & 0xFFFCu] = value;
        return;
    }
    const std::uint8_t map_mask = vga.sequencer[MAP_MASK];
    for (int plane = 0; plane < 4; ++plane) {
        if (map_mask & (1 << plane)) {
            vga.planes[plane][address] = value;
        }
    }
}

std::uint8_t Pc::video_read(std::uint16_t address) {
    const VgaState& vga = state_->vga;
    if (vga.sequencer[MEMORY_MODE] & CHAIN_4) {
        return vga.planes[address & 3][address & 0xFFFCu];
    }
    return vga.planes[vga.graphics[0x04] & 3][address];
}

void Pc::video_write_row(std::uint16_t address, std::span<const std::uint8_t> bytes) {
    VgaState& vga = state_->vga;
    if (vga.sequencer[MEMORY_MODE] & CHAIN_4) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            video_write(static_cast<std::uint16_t>(address + i), bytes[i]);
        }
        return;
    }
    const std::uint8_t map_mask = vga.sequencer[MAP_MASK];
    for (int plane = 0; plane < 4; ++plane) {
        if (map_mask & (1 << plane)) {
            copy_wrapping(bytes, vga.planes[plane], address);
        }
    }
}

void Pc::video_read_row(std::uint16_t address, std::span<std::uint8_t> bytes) {
    const VgaState& vga = state_->vga;
    if (vga.sequencer[MEMORY_MODE] & CHAIN_4) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = video_read(static_cast<std::uint16_t>(address + i));
        }
        return;
    }
    const auto& plane = vga.planes[vga.graphics[0x04] & 3];
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t from = (address + done) % PLANE_BYTES;
        const std::size_t run = std::min(bytes.size() - done, PLANE_BYTES - from);
        std::copy_n(plane.data() + from, run, bytes.data() + done);
        done += run;
    }
}

std::uint8_t Pc::plane_byte(int plane, std::uint16_t address) const {
    return state_->vga.planes[plane & 3][address];
}

void Pc::set_plane_byte(int plane, std::uint16_t address, std::uint8_t value) {
    state_->vga.planes[plane & 3][address] = value;
}

std::uint8_t Pc::bios_get_video_mode() const {
    return state_->vga.bios_mode;
}

void Pc::bios_set_video_mode(std::uint8_t mode) {
    vga_reset_for_mode(state_->vga, mode);
}

void Pc::scan_out(Frame& frame) const {
    vga_scan_out(state_->vga, frame);
}

}  // namespace platform
