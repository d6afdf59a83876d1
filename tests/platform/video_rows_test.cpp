// Byte runs into and out of video memory land exactly where the same bytes written or read one
// at a time would.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/pc.h"

namespace platform {
namespace {

// With chain_4 false the planes are unchained; map_mask picks the planes a write reaches, read_map
// the plane a read comes from, and length may exceed the 64 KiB address space.
struct RunCase {
    const char* name;
    bool chain_4;
    std::uint8_t map_mask;
    std::uint8_t read_map;
    std::uint16_t address;
    std::size_t length;
};

void set_mode(Pc& pc, const RunCase& c) {
    pc.bios_set_video_mode(0x13);
    if (!c.chain_4) {
        // Value 0x06 in sequencer register 4, memory mode, turns chain-4 off so each plane is
        // addressed on its own.
        pc.out16(0x3C4, 0x0604);
    }
    // Sequencer register 2, the map mask; the index goes in the low byte and the value in the high
    // byte.
    pc.out16(0x3C4, static_cast<std::uint16_t>(c.map_mask << 8 | 0x02));
    // Graphics controller register 4, read map select.
    pc.out16(0x3CE, static_cast<std::uint16_t>(c.read_map << 8 | 0x04));
}

// Every plane byte differs, so a read from the wrong place shows.
void fill_planes(Pc& pc) {
    for (int plane = 0; plane < 4; ++plane) {
        for (int address = 0; address < 0x10000; ++address) {
            pc.set_plane_byte(plane, static_cast<std::uint16_t>(address),
                              static_cast<std::uint8_t>(address * 7 + plane * 61 + address / 256));
        }
    }
}

bool same_planes(const Pc& a, const Pc& b) {
    for (int plane = 0; plane < 4; ++plane) {
        for (int address = 0; address < 0x10000; ++address) {
            if (a.plane_byte(plane, static_cast<std::uint16_t>(address)) !=
                b.plane_byte(plane, static_cast<std::uint16_t>(address))) {
                return false;
            }
        }
    }
    return true;
}

TEST(PcVideoRows, RunsMatchByteByByteAccess) {
    const RunCase cases[] = {
        {"one plane", false, 0x04, 2, 0x1230, 80},
        {"two planes", false, 0x0A, 1, 0x8340, 17},
        {"no plane", false, 0x00, 0, 0x0100, 40},
        {"all planes, across the end of the window", false, 0x0F, 3, 0xFFF0, 40},
        {"longer than the window: later bytes win", false, 0x03, 0, 0xFFFE, 0x10005},
        {"empty", false, 0x0F, 0, 0x4000, 0},
        {"chain-4", true, 0x0F, 0, 0xFFF9, 23},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes(c.length);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<std::uint8_t>(i * 13 + 5);
        }
        Pc by_byte;
        Pc by_run;
        for (Pc* pc : {&by_byte, &by_run}) {
            set_mode(*pc, c);
            fill_planes(*pc);
        }

        std::vector<std::uint8_t> read_by_byte(c.length);
        for (std::size_t i = 0; i < c.length; ++i) {
            // The 16-bit cast wraps addresses past 0xFFFF back to 0, so a run over the end
            // restarts at 0 and the longest case writes some addresses twice, keeping the later
            // byte.
            read_by_byte[i] = by_byte.video_read(static_cast<std::uint16_t>(c.address + i));
        }
        // Pre-filled with 0xEE so a byte the run leaves unread shows as a mismatch.
        std::vector<std::uint8_t> read_by_run(c.length, 0xEE);
        by_run.video_read_row(c.address, read_by_run);
        EXPECT_EQ(read_by_run, read_by_byte);

        for (std::size_t i = 0; i < c.length; ++i) {
            by_byte.video_write(static_cast<std::uint16_t>(c.address + i), bytes[i]);
        }
        by_run.video_write_row(c.address, bytes);
        EXPECT_TRUE(same_planes(by_run, by_byte));
    }
}

}  // namespace
}  // namespace platform
