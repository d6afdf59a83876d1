/*
 * Checks the emulated PC through the same port writes, BIOS and DOS calls a program would make,
 * then reads the result back from plane bytes, scanned-out frames, the speaker log and host files.
 * The helpers near the top set up the unchained 320x240 mode, the split line and the display
 * start, wait for a retrace, and fill video memory with values that identify each row. Time is
 * virtual and moves only through idle(). Many tests therefore compare exact times and scan-line
 * positions, and interrupt handlers installed with set_vector run inside those idle calls.
 */
#include "platform/pc.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace platform {
namespace {

// 0x0640 is 1600, which is 20 rows of 80 bytes. Row-based expectations such as PAGE0_BASE / 80
// therefore come out whole.
constexpr std::uint16_t PAGE0_BASE = 0x0640;
// 0x8340 is 33600, which is 420 rows of 80 bytes. Taken & 0xFF, the row byte is 164.
constexpr std::uint16_t PAGE1_BASE = 0x8340;

// Sets the unchained 320x240 mode through the ports, as a table program does.
void set_unchained_mode(Pc& pc) {
    // Starts from mode 13h and then reprograms sequencer and CRTC registers on top of it.
    pc.bios_set_video_mode(0x13);
    pc.out16(0x3C4, 0x0604);  // chain-4 off
    pc.out16(0x3C4, 0x0100);
    pc.out8(0x3C2, 0xE3);
    pc.out16(0x3C4, 0x0300);
    pc.out8(0x3D4, 0x11);
    // Clears bit 7 of CRTC 11h before the loop. Pairs 06h and 07h fall in the first eight
    // registers, which stay write-protected while that bit is set (see the protection test below).
    pc.out8(0x3D5, pc.in8(0x3D5) & 0x7F);
    for (std::uint16_t pair :
         {0x0D06, 0x3E07, 0x4109, 0xEA10, 0xAC11, 0xDF12, 0x0014, 0xE715, 0x0616, 0xE317}) {
        // Each word carries the register index in its low byte and the value in its high byte, the
        // layout out16 to 3D4h uses throughout this file.
        pc.out16(0x3D4, pair);
    }
}

// Spreads the 10-bit line compare value over three registers: bits 0-7 go to 18h, bit 8 to bit 4
// of 07h, and bit 9 to bit 6 of 09h. For 441 (1B9h), 18h gets B9h, (441 >> 4) & 0x10 = 0x10 sets
// bit 4, and (441 >> 3) & 0x40 = 0 clears bit 6.
void set_split_line(Pc& pc, int line) {
    pc.out16(0x3D4, static_cast<std::uint16_t>((line & 0xFF) << 8 | 0x18));
    pc.out8(0x3D4, 0x07);
    // Read-modify-write keeps the other overflow bits of 07h as the mode set them.
    pc.out8(0x3D5, static_cast<std::uint8_t>((pc.in8(0x3D5) & ~0x10) | ((line >> 4) & 0x10)));
    pc.out8(0x3D4, 0x09);
    pc.out8(0x3D5, static_cast<std::uint8_t>((pc.in8(0x3D5) & ~0x40) | ((line >> 3) & 0x40)));
}

void set_display_start(Pc& pc, std::uint16_t start) {
    // The high byte goes to 0Ch and the low byte to 0Dh. Both are written as index/value pairs in
    // one out16 each.
    pc.out16(0x3D4, static_cast<std::uint16_t>((start & 0xFF00) | 0x0C));
    pc.out16(0x3D4, static_cast<std::uint16_t>((start & 0x00FF) << 8 | 0x0D));
}

// Returns at the start of a vertical retrace, never partway through one. The first loop lets any
// retrace already under way finish, and the second waits for bit 3 of 3DAh to rise.
void wait_retrace_start(Pc& pc) {
    while (pc.in8(0x3DA) & 0x08) {
        pc.idle();
    }
    while (!(pc.in8(0x3DA) & 0x08)) {
        pc.idle();
    }
}

// Marks every byte of video memory with a value derived from its address, so a pixel of the
// scan-out tells where it came from: plane p, address a holds (a / 80 + p) & 0xFF, that is the
// row number counted from address 0.
void fill_rows(Pc& pc) {
    for (int plane = 0; plane < 4; ++plane) {
        for (int address = 0; address < 0x10000; ++address) {
            pc.set_plane_byte(plane, static_cast<std::uint16_t>(address),
                              static_cast<std::uint8_t>(address / 80));
        }
    }
}

TEST(PcVideoMemory, WritesFollowMapMaskAndReadsFollowReadMap) {
    Pc pc;
    set_unchained_mode(pc);
    // Map mask 05h selects planes 0 and 2. One video_write therefore stores into both and leaves
    // planes 1 and 3 at zero.
    pc.out16(0x3C4, 0x0502);  // planes 0 and 2
    pc.video_write(0x1234, 0xAB);
    pc.out16(0x3C4, 0x0F02);
    pc.video_write(0xFFFF, 0x11);
    for (int plane = 0; plane < 4; ++plane) {
        SCOPED_TRACE(plane);
        EXPECT_EQ(pc.plane_byte(plane, 0x1234), plane % 2 == 0 ? 0xAB : 0x00);
        EXPECT_EQ(pc.plane_byte(plane, 0xFFFF), 0x11);
        // Graphics controller register 04h (read map select) picks the plane that video_read
        // returns. Each pass checks one plane through the CPU read path.
        pc.out16(0x3CE, static_cast<std::uint16_t>(plane << 8 | 0x04));
        EXPECT_EQ(pc.video_read(0x1234), plane % 2 == 0 ? 0xAB : 0x00);
    }
}

TEST(PcVideoMemory, ChainFourSpreadsConsecutiveAddressesOverThePlanes) {
    Pc pc;
    pc.bios_set_video_mode(0x13);
    for (std::uint16_t a = 0; a < 8; ++a) {
        pc.video_write(a, static_cast<std::uint8_t>(10 + a));
    }
    for (std::uint16_t a = 0; a < 8; ++a) {
        EXPECT_EQ(pc.video_read(a), 10 + a);
        // In chain-4, address a lands in plane a & 3 at offset a with the low two bits cleared.
        // For example a = 5 goes to plane 1, offset 4.
        EXPECT_EQ(pc.plane_byte(a & 3, a & 0xFFFC), 10 + a);
    }
}

TEST(PcScanOut, DisplayStartAndSplitAtPanelLine) {
    Pc pc;
    set_unchained_mode(pc);
    fill_rows(pc);
    set_split_line(pc, 441);
    // 33600 + 800 = 34400, which is row 430 of the fill pattern.
    const std::uint16_t start = PAGE1_BASE + 80 * 10;
    set_display_start(pc, start);
    wait_retrace_start(pc);
    Frame frame;
    pc.scan_out(frame);
    auto pixel = [&](int x, int y) { return frame.pixels[y * SCREEN_WIDTH + x]; };
    // Rows 0..220 show the window from the display start, rows 221..239 panel rows 0..18.
    for (int y : {0, 100, 220}) {
        // In unchained mode pixel x comes from offset x / 4, so pixel 319 reads the row's 80th
        // byte at address + 79. fill_rows writes the same value to all four planes, so the plane
        // doesn't affect the expected value.
        const int address = (start + 80 * y) & 0xFFFF;
        EXPECT_EQ(pixel(0, y), static_cast<std::uint8_t>(address / 80)) << "row " << y;
        EXPECT_EQ(pixel(319, y), static_cast<std::uint8_t>((address + 79) / 80)) << "row " << y;
    }
    for (int y = 221; y < 240; ++y) {
        // The panel starts at address 0, so its row k holds fill value k.
        EXPECT_EQ(pixel(5, y), y - 221) << "row " << y;
    }
}

TEST(PcScanOut, SplitAt480HidesThePanelAndTheWindowWrapsAt64K) {
    Pc pc;
    set_unchained_mode(pc);
    // 480 lies past the last of the 480 scan lines, so the panel never appears and all 240 rows
    // come from the display start.
    set_split_line(pc, 480);
    // Page 1's last row wraps from FFFFh to 0000h.
    const std::uint16_t start = PAGE1_BASE + 80 * 160;
    set_display_start(pc, start);
    const int last_row_address = start + 80 * 239;
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        // The cast to uint16 does the wrap. last_row_address is an int and can exceed FFFFh.
        const auto address = static_cast<std::uint16_t>(last_row_address + x / 4);
        // x & 3 picks the plane that holds pixel x in unchained mode.
        pc.set_plane_byte(x & 3, address, static_cast<std::uint8_t>(x & 0x7F));
    }
    wait_retrace_start(pc);
    Frame frame;
    pc.scan_out(frame);
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        ASSERT_EQ(frame.pixels[239 * SCREEN_WIDTH + x], x & 0x7F) << "x " << x;
    }
}

TEST(PcScanOut, DisplayStartTakesEffectAtTheNextRetrace) {
    Pc pc;
    set_unchained_mode(pc);
    set_split_line(pc, 480);
    fill_rows(pc);
    set_display_start(pc, PAGE0_BASE);
    wait_retrace_start(pc);
    // Written after the retrace began, so the frame scanned now still uses PAGE0_BASE. The new
    // start takes effect only once the next retrace is reached.
    set_display_start(pc, PAGE1_BASE);
    Frame frame;
    pc.scan_out(frame);
    EXPECT_EQ(frame.pixels[0], (PAGE0_BASE / 80) & 0xFF);
    wait_retrace_start(pc);
    pc.scan_out(frame);
    EXPECT_EQ(frame.pixels[0], (PAGE1_BASE / 80) & 0xFF);
}

TEST(PcScanOut, TextModeIsBlack) {
    Pc pc;
    // A fresh Pc is not in mode 13h. Even with plane data present, scan_out must report pixel and
    // palette zero.
    pc.set_plane_byte(0, 0, 7);
    Frame frame;
    pc.scan_out(frame);
    EXPECT_EQ(frame.pixels[0], 0);
    EXPECT_EQ(frame.dac[0], 0);
}

TEST(PcDac, SixBitComponentsAndTheirExpansion) {
    Pc pc;
    pc.bios_set_video_mode(0x13);
    // Sets write index 255. The six data writes fill entry 255 and then wrap to entry 0.
    pc.out8(0x3C8, 255);
    for (std::uint8_t value : {0x3F, 0x40, 0xFF, 1, 2, 3}) {
        pc.out8(0x3C9, value);
    }
    pc.out8(0x3C7, 255);
    // Components keep only their low six bits: 40h reads back as 0 and FFh as 3Fh.
    EXPECT_EQ(pc.in8(0x3C9), 0x3F);
    EXPECT_EQ(pc.in8(0x3C9), 0x00);
    EXPECT_EQ(pc.in8(0x3C9), 0x3F);
    // The index wrapped from 255 to 0.
    EXPECT_EQ(pc.in8(0x3C9), 1);
    struct Case {
        std::uint8_t component, expanded;
    };
    for (const Case c : {Case{0, 0}, Case{1, 4}, Case{62, 251}, Case{63, 255}}) {
        // The cases match (c << 2) | (c >> 4). For example 62 gives 248 | 3 = 251, and 63 gives
        // 255.
        EXPECT_EQ(Frame::expand(c.component), c.expanded) << int{c.component};
    }
}

TEST(PcVga, InputStatusFollowsTheModeTable) {
    Pc pc;
    set_unchained_mode(pc);
    pc.out8(0x43, 0x34);  // a control word without its count stops the timer: only VGA edges
    const VirtualTime frame_start = (pc.now() / FRAME_UNITS + 1) * FRAME_UNITS;
    while (pc.now() < frame_start) {
        pc.idle();
    }
    struct Edge {
        int line;
        int status;
        bool operator==(const Edge&) const = default;
    };
    std::vector<Edge> edges;
    while (pc.now() < frame_start + FRAME_UNITS) {
        // With the timer stopped, each idle stops exactly on a scan-line boundary where bit 0 or 3
        // of 3DAh changes. Only changes are recorded, one entry per stop.
        ASSERT_EQ((pc.now() - frame_start) % SCAN_LINE_UNITS, 0u);
        edges.push_back(
            {static_cast<int>((pc.now() - frame_start) / SCAN_LINE_UNITS), pc.in8(0x3DA) & 0x09});
        pc.idle();
    }
    // Display inactive from line 480, retrace on lines 490 and 491.
    EXPECT_EQ(edges, (std::vector<Edge>{{0, 0}, {480, 1}, {490, 9}, {492, 1}}));
}

TEST(PcVga, AttributeOverscanAndFlipFlop) {
    Pc pc;
    set_unchained_mode(pc);
    pc.out8(0x3C0, 0x31);  // flip-flop in an unknown state: this may be taken as data
    // Reading 3DAh resets the attribute flip-flop, so the next 3C0h write is taken as an index.
    pc.in8(0x3DA);
    // Index 31h selects register 11h, whose value scan_out reports as frame.overscan.
    pc.out8(0x3C0, 0x31);
    pc.out8(0x3C0, 0x2A);
    Frame frame;
    pc.scan_out(frame);
    EXPECT_EQ(frame.overscan, 0x2A);
}

TEST(PcVga, CrtcWriteProtectionGuardsTheFirstEightRegisters) {
    Pc pc;
    pc.bios_set_video_mode(0x13);  // leaves 11h bit 7 set
    pc.out16(0x3D4, 0x0D06);
    pc.out16(0x3D4, 0x0007);
    pc.out8(0x3D4, 0x06);
    // Writes to 06h are ignored while protected, so the mode 13h value stays.
    EXPECT_EQ(pc.in8(0x3D5), 0xBF);
    pc.out8(0x3D4, 0x07);
    // Register 07h goes from 1Fh to 0Fh. Only bit 4 is writable under protection, which is what
    // lets set_split_line work after mode 13h.
    EXPECT_EQ(pc.in8(0x3D5), 0x0F);  // only the line compare bit 8 changed
}

// Counts IRQ0 deliveries; the handler acknowledges as the table's handler does.
struct TimerCounter {
    Pc& pc;
    int ticks = 0;
    // The handler captures this, so the counter must stay where it is and outlive every IRQ0
    // delivery on pc.
    explicit TimerCounter(Pc& p) : pc(p) {
        pc.set_vector(0x08, [this] {
            ++ticks;
            // The end-of-interrupt to port 20h is required. Without it, IRQ0 stays in service and
            // blocks further ticks (see the interrupt tests).
            pc.out8(0x20, 0x20);
        });
    }
    // Writes the control word, then the count low byte first and high byte second, which is the
    // access order control word 34h selects.
    void program(std::uint8_t control, std::uint16_t count) {
        pc.out8(0x43, control);
        pc.out8(0x40, static_cast<std::uint8_t>(count & 0xFF));
        pc.out8(0x40, static_cast<std::uint8_t>(count >> 8));
    }
    void run_until(VirtualTime time) {
        while (pc.now() < time) {
            pc.idle();
        }
    }
};

TEST(PcTimer, InterruptRateFollowsTheCount) {
    for (const std::uint16_t count : {6300, 19440}) {
        Pc pc;
        TimerCounter timer(pc);
        timer.program(0x34, count);
        const VirtualTime programmed = pc.now();
        const VirtualTime span = 600 * FRAME_UNITS;
        timer.run_until(programmed + span);
        const VirtualTime period = VirtualTime{count} * PIT_CLOCK_UNITS;
        // Only whole periods count. For count 6300 the expected value is span / (6300 *
        // PIT_CLOCK_UNITS), rounded down.
        EXPECT_EQ(timer.ticks, static_cast<int>(span / period)) << "count " << count;
    }
}

TEST(PcTimer, WrittenCountRestartsTheCountdown) {
    Pc pc;
    TimerCounter timer(pc);
    timer.program(0x34, 19440);
    const VirtualTime period = 19440 * PIT_CLOCK_UNITS;
    // Stops at half the old period, before the first tick.
    timer.run_until(period / 2);
    const VirtualTime restart = pc.now();
    timer.program(0x34, 6400);
    timer.run_until(period);
    EXPECT_EQ(timer.ticks, 0);  // the old count would have fired at `period`
    timer.run_until(restart + 6400 * PIT_CLOCK_UNITS);
    EXPECT_EQ(timer.ticks, 1);
    // idle stops exactly at the interrupt time and never overshoots it.
    EXPECT_EQ(pc.now(), restart + 6400 * PIT_CLOCK_UNITS);
}

// A handler that waits for the retrace and then restarts the count, as a frame-paced program
// does, receives exactly one interrupt a frame, each starting the countdown at a retrace.
TEST(PcTimer, HandlerRealignsTheTimerToTheRetrace) {
    Pc pc;
    set_unchained_mode(pc);
    std::vector<VirtualTime> restarts;
    pc.set_vector(0x08, [&] {
        // Loads the maximum count first, so no second IRQ0 arrives while the handler waits for the
        // retrace.
        pc.out8(0x43, 0x34);
        pc.out8(0x40, 0xFF);
        pc.out8(0x40, 0xFF);
        while (!(pc.in8(0x3DA) & 0x08)) {
            pc.idle();
        }
        pc.out8(0x43, 0x34);
        pc.out8(0x40, 19440 & 0xFF);
        pc.out8(0x40, 19440 >> 8);
        restarts.push_back(pc.now());
        pc.out8(0x20, 0x20);
    });
    pc.out8(0x43, 0x34);
    pc.out8(0x40, 19440 & 0xFF);
    pc.out8(0x40, 19440 >> 8);
    while (pc.frame_number() < 100) {
        pc.idle();
    }
    // The first frames can pass without a restart because the first tick follows the initial
    // programming rather than a retrace. The check therefore needs only most of the 100 frames.
    ASSERT_GE(restarts.size(), 98u);
    for (std::size_t i = 1; i < restarts.size(); ++i) {
        EXPECT_EQ(restarts[i] - restarts[i - 1], FRAME_UNITS) << i;
        EXPECT_EQ(restarts[i] % FRAME_UNITS, 490 * SCAN_LINE_UNITS) << i;
    }
}

TEST(PcTimer, BiosStandInCountsTicksAtTheStartRate) {
    Pc pc;
    const VirtualTime period = 65536 * PIT_CLOCK_UNITS;
    // Without programming, the timer runs at count 65536 and the default IRQ0 handler updates
    // bios_tick_count once each period.
    while (pc.now() < 3 * period) {
        pc.idle();
    }
    EXPECT_EQ(pc.bios_tick_count(), 3u);
}

TEST(PcInterrupts, HeldWhileDisabledAndUntilEndOfInterrupt) {
    Pc pc;
    int ticks = 0;
    bool acknowledge = false;
    pc.set_vector(0x08, [&] {
        ++ticks;
        if (acknowledge) {
            pc.out8(0x20, 0x20);
        }
    });
    pc.out8(0x43, 0x34);
    pc.out8(0x40, 0x9C);
    pc.out8(0x40, 0x18);  // 6300
    const VirtualTime period = 6300 * PIT_CLOCK_UNITS;
    pc.cli();
    // Five periods pass with interrupts disabled, but only one request is kept pending.
    while (pc.now() < 5 * period) {
        pc.idle();
    }
    EXPECT_EQ(ticks, 0);
    pc.sti();
    pc.idle();  // the one request that was kept is delivered at once, without time passing
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(pc.now(), 5 * period);
    // Without end-of-interrupt the line stays in service and blocks further ticks and keys.
    pc.press_key_byte(0x1E);
    while (pc.now() < 8 * period) {
        pc.idle();
    }
    EXPECT_EQ(ticks, 1);
    // Port 60h holds the pressed byte even though IRQ1 is blocked behind the unacknowledged IRQ0.
    EXPECT_EQ(pc.in8(0x60), 0x1E);  // the byte waits in the controller, undelivered
    acknowledge = true;
    pc.out8(0x20, 0x20);
    while (pc.now() < 9 * period) {
        pc.idle();
    }
    // The request kept while IRQ0 was in service is delivered at this end-of-interrupt, and the
    // tick at 9 * period makes three.
    EXPECT_EQ(ticks, 3);
}

TEST(PcInterrupts, HandlerWaitsLetTimePassWithoutNesting) {
    Pc pc;
    int depth = 0, max_depth = 0, keys = 0;
    pc.set_vector(0x09, [&] {
        ++keys;
        pc.in8(0x60);
        pc.out8(0x20, 0x20);
    });
    pc.set_vector(0x08, [&] {
        max_depth = std::max(max_depth, ++depth);
        // Each timer handler run queues one key byte, so keys reaching 2 needs at least two timer
        // deliveries.
        pc.press_key_byte(0x02);
        const VirtualTime until = pc.now() + 3 * FRAME_UNITS;
        // Time advances inside the handler, but with IRQ0 in service neither the timer nor the
        // keyboard interrupt is delivered until the out8 below. max_depth stays 1.
        while (pc.now() < until) {
            pc.idle();
        }
        pc.out8(0x20, 0x20);
        --depth;
    });
    const VirtualTime start = pc.now();
    while (keys < 2) {
        pc.idle();
    }
    EXPECT_EQ(max_depth, 1);
    EXPECT_GT(pc.now(), start + 3 * FRAME_UNITS);
}

TEST(PcKeyboard, EachByteRaisesItsOwnInterrupt) {
    Pc pc;
    std::vector<std::uint8_t> received;
    pc.set_vector(0x09, [&] {
        received.push_back(pc.in8(0x60));
        const std::uint8_t control = pc.in8(0x61);
        // Pulsing bit 7 of port 61h acknowledges the byte to the keyboard, and the original value
        // is then restored.
        pc.out8(0x61, control | 0x80);
        pc.out8(0x61, control);
        pc.out8(0x20, 0x20);
    });
    for (std::uint8_t byte : {0xE0, 0x4B, 0xE0, 0xCB, 0x01}) {
        pc.press_key_byte(byte);
    }
    const VirtualTime start = pc.now();
    while (received.size() < 5) {
        pc.idle();
    }
    EXPECT_EQ(received, (std::vector<std::uint8_t>{0xE0, 0x4B, 0xE0, 0xCB, 0x01}));
    // All five deliveries happen within idle calls that leave the time unchanged.
    EXPECT_EQ(pc.now(), start);  // key bytes arrive without waiting for a clock event
    // Port 60h keeps the last byte delivered.
    EXPECT_EQ(pc.in8(0x60), 0x01);
    // The writes to 61h change only bit 7, which is not logged as a speaker event.
    EXPECT_TRUE(pc.speaker_events().empty());  // the acknowledge does not touch the speaker
}

TEST(PcSpeaker, ChannelTwoAndPort61AreLoggedWithTheirTime) {
    Pc pc;
    // B6h selects channel 2, low byte then high byte, mode 3.
    pc.out8(0x43, 0xB6);
    pc.out8(0x42, 0xA9);
    pc.out8(0x42, 0x04);  // 04A9h = 1193
    while (pc.now() < FRAME_UNITS) {
        pc.idle();
    }
    const VirtualTime on = pc.now();
    pc.out8(0x61, pc.in8(0x61) | 0x03);
    pc.out8(0x61, pc.in8(0x61) | 0x80);  // no speaker change
    pc.idle();
    const VirtualTime off = pc.now();
    pc.out8(0x61, pc.in8(0x61) & ~0x03);
    const auto& events = pc.speaker_events();
    ASSERT_EQ(events.size(), 3u);
    // Writing the count logs an event at once, at time 0 with the gate still off.
    EXPECT_EQ(events[0].time, 0u);
    EXPECT_EQ(events[0].divisor, 1193);
    EXPECT_FALSE(events[0].gate);
    EXPECT_EQ(events[1].time, on);
    // Setting bits 0 and 1 of port 61h turns on both the gate and the data flag. The bit 7 write
    // after it changes neither, so it adds no event.
    EXPECT_TRUE(events[1].gate && events[1].data);
    EXPECT_EQ(events[2].time, off);
    EXPECT_FALSE(events[2].gate || events[2].data);
    pc.clear_speaker_events();
    EXPECT_TRUE(pc.speaker_events().empty());
}

TEST(PcDos, CommandTailPrintAndFiles) {
    Pc pc;
    pc.set_command_tail(" 1xsw");
    // FarPtr is written offset first and segment second. The pointer stays valid across later
    // set_command_tail calls because they rewrite the same bytes.
    const std::uint8_t* psp = pc.at({0, pc.psp_segment()});
    // 80h holds the length, the text starts at 81h, and a carriage return follows it. " 1xsw"
    // gives length 5 and CR at 86h.
    EXPECT_EQ(psp[0x80], 5);
    EXPECT_EQ(psp[0x82], '1');
    EXPECT_EQ(psp[0x84], 's');
    EXPECT_EQ(psp[0x86], '\r');
    pc.set_command_tail(std::string(300, 'a'));
    // A tail of 300 characters is cut to 126, leaving room for the CR at 81h + 126.
    EXPECT_EQ(psp[0x80], 126);
    EXPECT_EQ(psp[0x81 + 126], '\r');

    std::string printed;
    pc.set_console([&](std::string_view text) { printed += text; });
    // Printing stops at the first '$', which is not printed.
    pc.dos_print("This can only be run$ not this");
    EXPECT_EQ(printed, "This can only be run");

    const std::string name = testing::TempDir() + "pc_dos_file.bin";
    for (int round = 0; round < 2; ++round) {  // the second create replaces the file
        const int handle = pc.dos_create(name);
        ASSERT_GE(handle, 0);
        const std::uint8_t bytes[] = {0x0A, 0x05, static_cast<std::uint8_t>(round)};
        EXPECT_EQ(pc.dos_write(handle, bytes), 3);
        pc.dos_close(handle);
        // A handle is no longer usable after close.
        EXPECT_EQ(pc.dos_write(handle, bytes), -1);
    }
    std::ifstream in(name, std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), {}};
    // The content holds only the second round's bytes, so dos_create truncates an existing file.
    EXPECT_EQ(content, std::string("\x0A\x05\x01", 3));
    std::remove(name.c_str());
    EXPECT_EQ(pc.dos_create("/nonexistent-dir/x"), -1);
    try {
        // dos_exit does not return. It throws ProgramExit carrying the code.
        pc.dos_exit(3);
        FAIL();
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, 3);
    }
}

TEST(PcMemory, SharedBlockFarCallsAndBlocks) {
    Pc pc;
    const int fd = memfd_create("block", 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 8192), 0);
    const FarPtr block{0x0000, 0x2000};
    // Offset 10h in segment 2000h is linear 20010h, which is not on a page boundary, so the
    // mapping is refused.
    EXPECT_FALSE(pc.map_shared_block(fd, {0x0010, 0x2000}, 8192));  // not page aligned
    ASSERT_TRUE(pc.map_shared_block(fd, block, 8192));
    pc.at(block)[100] = 0x5A;
    std::uint8_t byte = 0;
    // Reading back through the file shows that pc.at writes into the shared mapping itself.
    ASSERT_EQ(pread(fd, &byte, 1, 100), 1);
    EXPECT_EQ(byte, 0x5A);
    close(fd);

    pc.register_memory_block(block, 8192);
    EXPECT_TRUE(pc.is_memory_block({0x0100, 0x2000}, 100));
    // 1F00h + 512 = 2100h runs past the 8192-byte (2000h) block, so the check fails.
    EXPECT_FALSE(pc.is_memory_block({0x1F00, 0x2000}, 512));
    // Segment 1000h, offset 0 is linear 10000h, which is below the block at 20000h.
    EXPECT_FALSE(pc.is_memory_block({0x0000, 0x1000}, 1));

    Registers registers;
    EXPECT_FALSE(pc.far_call({0x0010, 0x3000}, registers));
    pc.register_far_entry({0x0010, 0x3000}, [](Registers& r) { r.ax = 0x00FF; });
    // Entries are matched by linear address. 3001h:0000 and 3000h:0010 both give 30010h.
    EXPECT_TRUE(pc.has_far_entry({0x0000, 0x3001}));  // same linear address
    EXPECT_TRUE(pc.far_call({0x0010, 0x3000}, registers));
    EXPECT_EQ(registers.ax, 0x00FF);
}

}  // namespace
}  // namespace platform
