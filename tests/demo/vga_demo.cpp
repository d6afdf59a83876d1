/*
 * Drives the VGA registers of the platform's PC directly. run installs a keyboard handler that
 * only watches for Esc, sets the mode and palette, and draws two picture pages and the panel once.
 * It then loops once per retrace, alternating the displayed page and moving the display start one
 * row, until esc_pressed is set. put_pixel and set_display_start rely on set_mode having run
 * first.
 */
#include "tests/demo/vga_demo.h"

#include <cstdint>

namespace demo {
namespace {

constexpr std::uint16_t PORT_SEQUENCER = 0x3C4;
constexpr std::uint16_t PORT_MISC_OUTPUT = 0x3C2;
constexpr std::uint16_t PORT_CRTC = 0x3D4;
constexpr std::uint16_t PORT_DAC_WRITE = 0x3C8;
constexpr std::uint16_t PORT_DAC_DATA = 0x3C9;
constexpr std::uint16_t PORT_INPUT_STATUS = 0x3DA;
constexpr std::uint8_t RETRACE = 0x08;

// 1600 bytes, exactly PANEL_ROWS × 80, so page 0 starts just after the panel at address 0; each
// page holds 400 rows × 80 = 32000 bytes.
constexpr std::uint16_t PAGE0_BASE = 0x0640;
constexpr std::uint16_t PAGE_BYTES = 0x7D00;
constexpr int PICTURE_ROWS = 400;
constexpr int VIEW_ROWS = 221;
constexpr int PANEL_ROWS = 20;
constexpr int SPLIT_LINE = 441;
constexpr int ESC_MAKE = 0x01;

constexpr std::uint16_t MODE_TABLE[] = {0x0D06, 0x3E07, 0x4109, 0xEA10, 0xAC11,
                                        0xDF12, 0x0014, 0xE715, 0x0616, 0xE317};

struct Demo {
    platform::Pc& pc;
    bool esc_pressed = false;

    void set_mode() {
        pc.bios_set_video_mode(0x13);
        // Each out16 carries the register index in its low byte and the value in its high byte.
        pc.out16(PORT_SEQUENCER, 0x0604);
        pc.out16(PORT_SEQUENCER, 0x0100);
        pc.out8(PORT_MISC_OUTPUT, 0xE3);
        pc.out16(PORT_SEQUENCER, 0x0300);
        pc.out8(PORT_CRTC, 0x11);
        pc.out8(PORT_CRTC + 1, pc.in8(PORT_CRTC + 1) & 0x7F);
        for (const std::uint16_t pair : MODE_TABLE) {
            pc.out16(PORT_CRTC, pair);
        }
        // Only the low byte of SPLIT_LINE goes here: 441 & 0xFF = 0xB9; its bit 8 is not written
        // by this line.
        pc.out16(PORT_CRTC, static_cast<std::uint16_t>((SPLIT_LINE & 0xFF) << 8 | 0x18));
        pc.out8(PORT_CRTC, 0x09);
        pc.out8(PORT_CRTC + 1, pc.in8(PORT_CRTC + 1) & ~0x40);  // line compare bit 9 off
    }

    // Colours: 0..63 a red ramp, 64..127 green, 128..191 blue, 192..255 grey.
    void set_palette() {
        pc.out8(PORT_DAC_WRITE, 0);
        // The DAC index advances after each triple, so i = 70 gives ramp 1, level 6, colour (0, 6,
        // 0).
        for (int i = 0; i < 256; ++i) {
            const auto level = static_cast<std::uint8_t>(i & 63);
            const int ramp = i >> 6;
            pc.out8(PORT_DAC_DATA, ramp == 0 || ramp == 3 ? level : 0);
            pc.out8(PORT_DAC_DATA, ramp == 1 || ramp == 3 ? level : 0);
            pc.out8(PORT_DAC_DATA, ramp == 2 || ramp == 3 ? level : 0);
        }
    }

    void put_pixel(std::uint16_t base, int x, int y, std::uint8_t colour) {
        // Plane x & 3 holds the pixel, at byte x / 4 of an 80-byte row: x = 5, y = 2 on page 0
        // gives mask 0x02 and address 0x640 + 160 + 1.
        pc.out16(PORT_SEQUENCER, static_cast<std::uint16_t>((1 << (x & 3)) << 8 | 0x02));
        pc.video_write(static_cast<std::uint16_t>(base + 80 * y + x / 4), colour);
    }

    // Diagonal colour bands with a white grid every 40 pixels, and a page mark in the corner so
    // a wrong page shows.
    void draw_page(std::uint16_t base, int page) {
        for (int y = 0; y < PICTURE_ROWS; ++y) {
            for (int x = 0; x < platform::SCREEN_WIDTH; ++x) {
                std::uint8_t colour = static_cast<std::uint8_t>(((x + y) / 5) & 0xFF);
                if (x % 40 == 0 || y % 40 == 0) {
                    colour = 255;
                }
                // The mark repeats in every 40-row band, 16 pixels further right on page 1, so it
                // shows wherever the window scrolls.
                if (x >= 8 + 16 * page && x < 16 + 16 * page && y % 40 >= 8 && y % 40 < 16) {
                    colour = 63;
                }
                put_pixel(base, x, y, colour);
            }
        }
    }

    void draw_panel() {
        for (int y = 0; y < PANEL_ROWS; ++y) {
            for (int x = 0; x < platform::SCREEN_WIDTH; ++x) {
                put_pixel(0, x, y, static_cast<std::uint8_t>(192 + (x / 10 + y) % 64));
            }
        }
    }

    void set_display_start(std::uint16_t start) {
        // Interrupts are off so the keyboard handler can't run between the high and low halves of
        // the start address.
        pc.cli();
        pc.out16(PORT_CRTC, static_cast<std::uint16_t>((start & 0xFF00) | 0x0C));
        pc.out16(PORT_CRTC, static_cast<std::uint16_t>((start & 0x00FF) << 8 | 0x0D));
        pc.sti();
    }

    void wait_retrace_start() {
        // Waiting out a retrace already under way makes each pass start at a fresh retrace; only
        // the second wait also ends on Esc.
        while (pc.in8(PORT_INPUT_STATUS) & RETRACE) {
            pc.idle();
        }
        while (!(pc.in8(PORT_INPUT_STATUS) & RETRACE) && !esc_pressed) {
            pc.idle();
        }
    }

    int run() {
        pc.set_vector(0x09, [this] {
            const std::uint8_t byte = pc.in8(0x60);
            const std::uint8_t control = pc.in8(0x61);
            pc.out8(0x61, control | 0x80);
            pc.out8(0x61, control);
            pc.out8(0x20, 0x20);
            if (byte == ESC_MAKE) {
                esc_pressed = true;
            }
        });
        set_mode();
        set_palette();
        draw_page(PAGE0_BASE, 0);
        draw_page(PAGE0_BASE + PAGE_BYTES, 1);
        draw_panel();
        int page = 0;
        int view_line = 0;
        int step = 1;
        while (!esc_pressed) {
            wait_retrace_start();
            page ^= 1;
            set_display_start(
                static_cast<std::uint16_t>(PAGE0_BASE + page * PAGE_BYTES + view_line * 80));
            view_line += step;
            // The check comes after the step, so view_line runs 0..179 (400 − 221) and back, and
            // step flips at each end.
            if (view_line == 0 || view_line == PICTURE_ROWS - VIEW_ROWS) {
                step = -step;
            }
        }
        pc.trace("quit");
        pc.bios_set_video_mode(0x03);
        pc.dos_exit(0);
    }
};

}  // namespace

int run_vga_demo(platform::Pc& pc) {
    Demo demo{pc};
    return demo.run();
}

}  // namespace demo
