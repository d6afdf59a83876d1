// A busy frame's drawing through the stand-in PC's ports: dot and background restore, lamps,
// flipper frames, five balls saved and drawn, and a long moving message. Goal: at most
// 30 microseconds a frame.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/game/state.h"
#include "tables/haunt/config.h"
#include "tests/video/fixture.h"

namespace {

using namespace engine::video;

void busy_frame(benchmark::State& state) {
    video_test::Fixture f(tables::haunt::video_config());
    // Glyphs of about 25 dots (FONT8) and 13 dots (FONT5), like real letters.
    for (std::size_t i = 0; i < f.font8.size(); ++i) {
        f.font8[i] = i % 8 == 7 ? 0 : (i % 2 ? 0x54 : 0xAA);
    }
    for (std::size_t i = 0; i < f.font5.size(); ++i) {
        f.font5[i] = i % 2 ? 0x50 : 0xA8;
    }
    f.start_pages();
    engine::TableProgram& table = f.t();
    const auto ball = video_test::sprite(15, 14, std::vector<std::uint8_t>(15 * 14, 0x85));

    std::vector<std::uint8_t> lamps(84, 0);
    lamps[0] = 1;
    lamps[83] = 0xFF;
    for (std::size_t n = 1; n <= 50; ++n) {
        lamps[n] = engine::game::LAMP_BLINK;
    }
    for (std::size_t n = 51; n <= 82; ++n) {
        lamps[n] = static_cast<std::uint8_t>(5 + 3 * (n - 51));
    }
    // A full-width FONT8 line and a FONT5 line under it, in the wave effect (it never ends).
    show_message(table, "EXTRA BALL IS LIT !!", 320 * 60, Font::Font8, 3);
    append_dot_text_medium(table, "SHOOT THE RAMP FOR 500,000", 320 * 80 + 4);

    std::uint64_t frame = 0;
    for (auto _ : state) {
        const std::uint16_t page =
            flip_pages(table, static_cast<std::uint16_t>(80 * (100 + frame % 60)));
        table.runtime.loop.drawn_page_base = page;
        table.runtime.loop.view_segment =
            static_cast<std::uint16_t>(page + table.video.scroll_offset);
        restore_message_dots(table);
        restore_backgrounds(table);
        if (frame % 4 == 0) {
            lamps[1 + frame % 50] = engine::game::LAMP_ON;
            lamps[1 + (frame + 17) % 50] = engine::game::LAMP_OFF;
            lamps[1 + (frame + 33) % 50] = engine::game::LAMP_ON;
        }
        update_lamps(table, lamps);
        draw_flipper_frame(table, static_cast<std::uint8_t>(frame % 4));
        draw_flipper_frame(table, static_cast<std::uint8_t>(4 + frame % 4));
        for (int b = 0; b < 5; ++b) {
            const auto x = static_cast<std::int16_t>(20 + 55 * b + frame % 7);
            const auto y = static_cast<std::uint16_t>(120 + 30 * b + frame % 11);
            save_background(table, x, y, 15, 14);
            draw_masked_image(table, x, y, ball);
        }
        animate_message_dots(table);
        ++frame;
    }
    state.counters["dots"] = static_cast<double>(table.video.message_dots.dot_count);
}
BENCHMARK(busy_frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
