// The release of a locked ball at the next drain, in place of the end of ball.

#include "engine/runtime/loop.h"
#include "sorcery_fixture.h"

namespace sorcery_test {
namespace {

using namespace tables::sorcery;

// A drained ball: the new ball waits in the shooter lane and the drain countdown has reached 4,
// so this frame's shooter-lane branch counts it to 3. The space bar is held.
class SorceryLockRelease : public SorceryTable {
  protected:
    SorceryLockRelease() {
        table.runtime.launch.palette_flippers = 1;
        slots().pos_x[0] = 297;
        slots().pos_y[0] = 346;
        slots().vel_x[0] = 2;
        slots().level[0] = 1;  // it drained raised
        slots().active[0] = 1;
        table.runtime.loop.drain_countdown = 4;
        table.runtime.keys.space_key = 1;
    }
};

TEST_F(SorceryLockRelease, GivesTheLockedBallBackInPlaceOfTheEndOfBall) {
    struct Case {
        const char* name;
        std::uint8_t demo;
        std::uint8_t tilted;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"game", 0, 0, {"BALL UNLOCKED"}},
        {"demo", 1, 0, {}},
        {"tilted", 0, 1, {"BALL UNLOCKED"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state().ball_locked = 1;
        slots().pos_x[0] = 297;
        slots().pos_y[0] = 346;
        slots().vel_x[0] = 2;
        slots().level[0] = 1;
        table.runtime.loop.drain_countdown = 4;
        table.runtime.loop.plunger_pull = 0;
        table.runtime.launch.demo_mode = c.demo;
        table.runtime.tilt.tilted = c.tilted;
        trace.clear();
        const std::uint64_t start = frame();
        engine::runtime::serve_shooter_lane(table);
        EXPECT_EQ(frame() - start, 181u);
        EXPECT_EQ(take_messages(), c.messages);
        EXPECT_EQ(state().ball_locked, 0);
        EXPECT_EQ(cooldown(), 25);
        EXPECT_EQ(slots().pos_x[0], 267);
        EXPECT_EQ(slots().pos_y[0], 153);
        EXPECT_EQ(slots().vel_x[0], -40);
        EXPECT_EQ(slots().vel_y[0], 20);
        EXPECT_EQ(slots().active[0], 1);
        EXPECT_EQ(slots().level[0], 0);
        EXPECT_EQ(table.runtime.loop.drain_countdown, 0);
        // The frame leaves the shooter-lane branch: the held space bar pulls no plunger.
        EXPECT_EQ(table.runtime.loop.plunger_pull, 0);
        EXPECT_EQ(table.video.message_dots.frame_counter, 0);
        EXPECT_EQ(table.runtime.tilt.tilted, c.tilted);
    }
}

TEST_F(SorceryLockRelease, WithoutALockedBallTheCountdownGoesOnToTheEndOfBall) {
    const std::uint64_t start = frame();
    engine::runtime::serve_shooter_lane(table);
    EXPECT_EQ(frame() - start, 0u);
    EXPECT_EQ(table.runtime.loop.drain_countdown, 3);
    EXPECT_EQ(slots().pos_x[0], 297);
    EXPECT_GT(table.runtime.loop.plunger_pull, 0);
}

}  // namespace
}  // namespace sorcery_test
