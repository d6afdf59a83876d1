// Cost of turning video memory into one 320x240 picture, with the window wrapping at 64 KiB and
// the panel split, as the tables' mode shows it.
#include <benchmark/benchmark.h>

#include "platform/pc.h"

namespace {

void set_unchained_mode(platform::Pc& pc) {
    pc.bios_set_video_mode(0x13);
    pc.out16(0x3C4, 0x0604);
    pc.out8(0x3D4, 0x11);
    pc.out8(0x3D5, pc.in8(0x3D5) & 0x7F);
    for (std::uint16_t pair :
         {0x0D06, 0x3E07, 0x4109, 0xEA10, 0xAC11, 0xDF12, 0x0014, 0xE715, 0x0616, 0xE317, 0xB918}) {
        pc.out16(0x3D4, pair);
    }
    pc.out8(0x3D4, 0x09);
    pc.out8(0x3D5, pc.in8(0x3D5) & ~0x40);
}

void scan_out_frame(benchmark::State& state) {
    platform::Pc pc;
    set_unchained_mode(pc);
    for (int plane = 0; plane < 4; ++plane) {
        for (int address = 0; address < 0x10000; ++address) {
            pc.set_plane_byte(plane, static_cast<std::uint16_t>(address),
                              static_cast<std::uint8_t>(address * 7 + plane));
        }
    }
    const std::uint16_t start = 0x8340 + 80 * 160;  // page 1, its last rows wrapping to 0000h
    pc.out16(0x3D4, static_cast<std::uint16_t>((start & 0xFF00) | 0x0C));
    pc.out16(0x3D4, static_cast<std::uint16_t>((start & 0x00FF) << 8 | 0x0D));
    while (!(pc.in8(0x3DA) & 0x08)) {
        pc.idle();
    }
    platform::Frame frame;
    for (auto _ : state) {
        pc.scan_out(frame);
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(scan_out_frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
