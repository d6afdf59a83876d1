// Video mode, the page roles, the display start, the split line and the picture copy.

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/table_program.h"
#include "engine/video/vga.h"
#include "engine/video/video.h"

namespace engine::video {

namespace {

struct CrtcPair {
    std::uint8_t index;
    std::uint8_t value;
};

// 320x240 at two scan lines a row, 480 scan lines, byte addressing; the same in every table.
constexpr std::array<CrtcPair, 10> CRTC_MODE_TABLE{{
    {0x06, 0x0D},  // vertical total
    {0x07, 0x3E},  // overflow
    {0x09, 0x41},  // maximum scan line
    {0x10, 0xEA},  // vertical retrace start
    {0x11, 0xAC},  // vertical retrace end (bit 7 protects indices 00h..07h again)
    {0x12, 0xDF},  // vertical display end
    {0x14, 0x00},  // underline location: double-word addressing off
    {0x15, 0xE7},  // start vertical blanking
    {0x16, 0x06},  // end vertical blanking
    {0x17, 0xE3},  // mode control: byte addressing
}};

constexpr std::uint8_t CRTC_START_HIGH = 0x0C;
constexpr std::uint8_t CRTC_START_LOW = 0x0D;
constexpr std::uint8_t CRTC_OVERFLOW = 0x07;
constexpr std::uint8_t CRTC_MAX_SCAN_LINE = 0x09;
constexpr std::uint8_t CRTC_RETRACE_END = 0x11;
constexpr std::uint8_t CRTC_LINE_COMPARE = 0x18;

void unprotect_crtc(platform::Pc& pc) {
    const std::uint8_t value = vga::read_crtc(pc, CRTC_RETRACE_END);
    vga::write_crtc(pc, CRTC_RETRACE_END, static_cast<std::uint8_t>(value & 0x7F));
}

void send_mode_table(platform::Pc& pc) {
    for (const CrtcPair& pair : CRTC_MODE_TABLE) {
        vga::write_crtc(pc, pair.index, pair.value);
    }
}

void set_crtc_bit(platform::Pc& pc, std::uint8_t index, std::uint8_t bit, bool on) {
    std::uint8_t value = vga::read_crtc(pc, index);
    value = static_cast<std::uint8_t>(on ? value | bit : value & ~bit);
    vga::write_crtc(pc, index, value);
}

void program_line_compare(platform::Pc& pc, std::uint16_t line) {
    vga::write_crtc(pc, CRTC_LINE_COMPARE, static_cast<std::uint8_t>(line & 0xFF));
    set_crtc_bit(pc, CRTC_OVERFLOW, 0x10, (line & 0x100) != 0);
    set_crtc_bit(pc, CRTC_MAX_SCAN_LINE, 0x40, (line & 0x200) != 0);
}

// The two halves of the start address are written with interrupts off between them; the
// interrupt flag is then as it was.
void set_display_start(platform::Pc& pc, std::uint16_t start) {
    const bool enabled = pc.interrupts_enabled();
    pc.cli();
    vga::write_crtc(pc, CRTC_START_HIGH, static_cast<std::uint8_t>(start >> 8));
    vga::write_crtc(pc, CRTC_START_LOW, static_cast<std::uint8_t>(start & 0xFF));
    if (enabled) {
        pc.sti();
    }
}

void clear_window(platform::Pc& pc) {
    const std::array<std::uint8_t, 0x1000> zeros{};
    for (std::uint32_t address = 0; address < 0x10000; address += zeros.size()) {
        pc.video_write_row(static_cast<std::uint16_t>(address), zeros);
    }
}

}  // namespace

void init_video(TableProgram& table) {
    platform::Pc& pc = table.pc;
    VideoState& video = table.video;
    video.row_offsets = make_row_offsets();
    video.bit_reverse = make_bit_reverse();
    clear_window(pc);
    pc.bios_set_video_mode(0x13);
    for (unsigned index = 0; index < 256; ++index) {
        set_dac_entry(table, static_cast<std::uint8_t>(index), 0, 0, 0);
    }
    pc.out16(vga::SEQUENCER, 0x0604);  // memory mode: chain-4 off, odd/even off
    pc.out16(vga::SEQUENCER, 0x0100);  // synchronous reset
    pc.out8(vga::MISC_OUTPUT, 0xE3);
    pc.out16(vga::SEQUENCER, 0x0300);  // end of reset
    unprotect_crtc(pc);
    send_mode_table(pc);
    program_line_compare(pc, PANEL_SPLIT_LINE);
    vga::set_map_mask(pc, vga::ALL_PLANES);
    clear_window(pc);
}

std::uint16_t flip_pages(TableProgram& table, std::uint16_t scroll_offset) {
    VideoState& video = table.video;
    video.scroll_offset = scroll_offset;
    if (video.shown_page >= PAGE1_BASE) {
        video.shown_page = static_cast<std::uint16_t>(video.shown_page - PAGE_BYTES);
        video.work_page = static_cast<std::uint16_t>(video.work_page + PAGE_BYTES);
    } else {
        video.shown_page = static_cast<std::uint16_t>(video.shown_page + PAGE_BYTES);
        video.work_page = static_cast<std::uint16_t>(video.work_page - PAGE_BYTES);
    }
    set_display_start(table.pc, static_cast<std::uint16_t>(video.work_page + video.scroll_offset));
    return video.work_page;
}

void select_work_page(TableProgram& table, int which) {
    platform::Pc& pc = table.pc;
    VideoState& video = table.video;
    video.work_page = which == 0 ? PAGE0_BASE : PAGE1_BASE;
    video.shown_page = which == 0 ? PAGE1_BASE : PAGE0_BASE;
    while (pc.in8(vga::INPUT_STATUS_1) & vga::STATUS_DISPLAY_INACTIVE) {
        pc.idle();
    }
    set_display_start(pc, static_cast<std::uint16_t>(video.shown_page + video.scroll_offset));
    while (!(pc.in8(vga::INPUT_STATUS_1) & vga::STATUS_VERTICAL_RETRACE)) {
        pc.idle();
    }
}

void set_split_line(TableProgram& table, std::uint16_t line) {
    platform::Pc& pc = table.pc;
    unprotect_crtc(pc);
    send_mode_table(pc);
    program_line_compare(pc, line < PANEL_SPLIT_LINE ? PANEL_SPLIT_LINE : line);
}

void copy_picture_to_page(TableProgram& table, Bytes picture) {
    platform::Pc& pc = table.pc;
    const VideoState& video = table.video;
    const std::size_t rows = std::min<std::size_t>(PICTURE_ROWS, picture.size() / PICTURE_WIDTH);
    for (std::size_t y = 0; y < rows; ++y) {
        const std::uint16_t row = static_cast<std::uint16_t>(video.work_page + y * ROW_BYTES);
        // Plane by plane: the same bytes land as with a map-mask change per pixel.
        for (unsigned plane = 0; plane < 4; ++plane) {
            std::array<std::uint8_t, PICTURE_WIDTH / 4> plane_row;
            for (unsigned b = 0; b < plane_row.size(); ++b) {
                plane_row[b] = picture[y * PICTURE_WIDTH + 4 * b + plane];
            }
            vga::set_map_mask(pc, static_cast<std::uint8_t>(1U << plane));
            pc.video_write_row(row, plane_row);
        }
    }
    vga::set_map_mask(pc, vga::ALL_PLANES);
}

void set_dac_entry(TableProgram& table, std::uint8_t index, std::uint8_t red, std::uint8_t green,
                   std::uint8_t blue) {
    platform::Pc& pc = table.pc;
    pc.out8(vga::DAC_WRITE_INDEX, index);
    pc.out8(vga::DAC_DATA, red);
    pc.out8(vga::DAC_DATA, green);
    pc.out8(vga::DAC_DATA, blue);
}

Bytes get_picture_segment(const TableProgram& table) {
    return table.data.picture;
}

}  // namespace engine::video
