#include <gtest/gtest.h>

#include <algorithm>

#include "fixture.h"

namespace runtime_test {
namespace {

TEST_F(RuntimeTable, RefusesWithoutALaunchBlockAndChangesNothing) {
    EXPECT_EQ(run("", 100), 0);
    EXPECT_EQ(console, "This can only be run through BRANTO.EXE");
    EXPECT_EQ(pc.frame_number(), 0u);
    EXPECT_EQ(pc.bios_get_video_mode(), 3);
}

TEST_F(RuntimeTable, FramePacing) {
    std::vector<std::uint32_t> steps;  // physics steps run when each frame's retrace started
    std::vector<std::uint32_t> bios_ticks;
    on_frame = [&](std::uint64_t) {
        steps.push_back(table->runtime.physics_steps);
        bios_ticks.push_back(pc.bios_tick_count());
    };
    EXPECT_EQ(run(launch_tail('1'), 900), -1);
    ASSERT_EQ(steps.size(), 900u);
    EXPECT_TRUE(console.empty());
    EXPECT_EQ(table->runtime.launch.intro_frames, 177);

    // The main loop's first frame is the first with physics; the modal screens before it (the
    // fade-in, the intro scroll) run one interrupt a frame, and a third of those reach the BIOS.
    std::size_t first = 0;
    while (first < steps.size() && steps[first] == 0) {
        ++first;
    }
    ASSERT_GE(first, 17u + 177u);
    ASSERT_LT(first + 610, steps.size());
    EXPECT_NEAR(bios_ticks[first - 1] - bios_ticks[first - 151], 50, 1);

    // The first frame after the modal screens catches up once (its retrace came before any game
    // tick); from then on exactly three steps a frame. A frame's third step runs just after its
    // retrace, so the step count seen at retrace k includes the catch-up and two ticks.
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [](const std::string& line) { return line.ends_with("catch up"); }),
              1);
    EXPECT_EQ(trace.front(), std::to_string(first) + " catch up");
    EXPECT_EQ(steps[first], 3u);
    for (std::size_t f = first + 1; f < first + 601; ++f) {
        ASSERT_EQ(steps[f] - steps[f - 1], 3u) << "frame " << f;
    }
    // In game timing every third flagged tick, one a frame, still reaches the BIOS.
    EXPECT_NEAR(bios_ticks[first + 600] - bios_ticks[first + 300], 100, 1);
}

TEST_F(RuntimeTable, StartTextStandsOnItsViewLine) {
    // One dot at the top-left of every FONT5 glyph: the message's first dot is its first
    // character's top-left corner.
    for (std::size_t glyph = 0; glyph < 64; ++glyph) {
        tiny.font5[glyph * 5] = 0x80;
    }
    EXPECT_EQ(run(launch_tail('1'), 240), -1);
    const auto& message = table->video.message_dots;
    ASSERT_GT(message.dot_count, 0);
    // "PRESS SPACE TO BEGIN" in FONT5 is 220 pixels wide, centred from x 51 on view line 160.
    EXPECT_EQ(message.dots[0] / 320, 160);
    EXPECT_EQ(message.dots[0] % 320, 51);
}

}  // namespace
}  // namespace runtime_test
