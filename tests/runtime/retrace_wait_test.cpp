// The frame wait of table animations.

#include <gtest/gtest.h>

#include "engine/runtime/loop.h"
#include "fixture.h"

namespace runtime_test {
namespace {

// Ten frames after FIRST_PASS_FRAME; play_four_waits does nothing on earlier frames.
constexpr std::uint64_t PLAYING = FIRST_PASS_FRAME + 10;

// True while the input status port has the retrace bit set.
bool in_retrace(platform::Pc& pc) {
    return (pc.in8(engine::runtime::PORT_INPUT_STATUS) & engine::runtime::RETRACE_BIT) != 0;
}

// The first two waits come back to back inside one retrace, and the third starts outside a retrace
// with a stale frame flag. Each wait must end inside a retrace with frame_flag cleared, one frame
// after the wait before it.
TEST_F(RuntimeTable, EachRetraceWaitEndsAtTheStartOfARetraceOfItsOwn) {
    auto& sync = table->runtime.frame_sync;
    // A known value, so the last check can show that waiting leaves the message dots' counter
    // alone.
    table->video.message_dots.frame_counter = 5;
    std::vector<std::uint64_t> frames;
    for (int call = 0; call < 3; ++call) {
        if (call == 2) {
            // Out of the retrace, a frame event that came before the call.
            while (in_retrace(pc)) {
                pc.idle();
            }
            sync.frame_flag = 1;
        }
        engine::runtime::wait_next_retrace(*table);
        EXPECT_TRUE(in_retrace(pc)) << call;
        EXPECT_EQ(sync.frame_flag, 0) << call;
        frames.push_back(pc.frame_number());
    }
    EXPECT_EQ(frames[1], frames[0] + 1) << "a second call in the same retrace waits a frame";
    EXPECT_EQ(frames[2], frames[1] + 1) << "an earlier frame event does not end the wait";
    EXPECT_EQ(sync.simple_timing, 1);
    EXPECT_EQ(table->video.message_dots.frame_counter, 5) << "the message dots do not move";
}

// Frame numbers and physics steps seen by an animation of four waits run inside a pass.
struct Animation {
    // Entry 0 is taken before any wait, and entries 1 to 4 after each of the four waits.
    std::array<std::uint64_t, 5> frames{};
    std::array<std::uint32_t, 5> physics_steps{};
    // Set once the hook has run, so later passes return at once.
    std::uint8_t done = 0;
};

// An after_mode_timer hook. From frame PLAYING on, it runs once and records the frame number and
// physics step count, first before any wait and then after each of four wait_next_retrace calls.
void play_four_waits(engine::TableProgram& table) {
    // Kept in the table variables, so the record lasts across hook calls and the test can read it
    // after run.
    auto& seen = table.table_variables_as<Animation>();
    if (table.pc.frame_number() < PLAYING || seen.done == 1) {
        return;
    }
    seen.done = 1;
    for (std::size_t call = 0; call < seen.frames.size(); ++call) {
        if (call != 0) {
            engine::runtime::wait_next_retrace(table);
        }
        seen.frames[call] = table.pc.frame_number();
        seen.physics_steps[call] = table.runtime.physics_steps;
    }
}

// Every wait made inside a pass must move on exactly one frame while physics_steps stays at its
// first value, so no physics step runs during the wait.
TEST_F(RuntimeTable, RetraceWaitsInsideAPassTakeAFrameEachWithTheBallsStill) {
    config.hooks.after_mode_timer = play_four_waits;
    EXPECT_EQ(run(launch_tail('1'), PLAYING + 20), -1);
    const auto& seen = table->table_variables_as<Animation>();
    ASSERT_EQ(seen.done, 1);
    for (std::size_t call = 1; call < seen.frames.size(); ++call) {
        EXPECT_EQ(seen.frames[call], seen.frames[call - 1] + 1) << call;
        EXPECT_EQ(seen.physics_steps[call], seen.physics_steps[0]) << call;
    }
}

}  // namespace
}  // namespace runtime_test
