// The kickout hole's hold, payments and throw, and the one-way deflector.

#include "billiards_fixture.h"
#include "engine/video/state.h"

namespace billiards_test {
namespace {

using namespace tables::billiards;
using engine::game::COLOUR_LAMP_DARK;
using engine::game::COLOUR_LAMP_LIT;
using engine::game::NO_SOUND;

// A payment seen during a hold: the held frame on which the score rose and by how much. The
// defaulted == lets whole vectors of payments be compared in one EXPECT_EQ.
struct Payment {
    int held_frame;
    std::uint32_t points;
    bool operator==(const Payment&) const = default;
};

class BilliardsKickout : public BilliardsTable {
  protected:
    // Lights `count` ladder balls one at a time, then settles so that the lighting's cooldown and
    // sound do not reach the kickout assertions.
    void light_balls(std::uint16_t count) {
        for (std::uint16_t n = 0; n < count; ++n) {
            light_next_ball(table);
        }
        settle();
    }
    // One frame of a ball lying on the hole's mark.
    void compose_on_mark() {
        settle();
        // The ball arrives moving, at (52, 218). While held, the handler must put it at (49, 222)
        // and zero its velocity.
        place_ball(52, 218, 7, 12);
        hold_kickout_ball(table, 0xFD);
    }
    // Holds a ball until the throw and returns the payments and the held frame of the throw.
    std::vector<Payment> hold_until_thrown(int& throw_frame) {
        std::vector<Payment> payments;
        // The first frame on the mark only takes the ball: it is not moved and the cooldown is 1.
        // Holding and counting start with the next call.
        compose_on_mark();  // taken; not yet held
        EXPECT_EQ(table.simulation.current_ball.moved, 0);
        EXPECT_EQ(cooldown(), 1);
        // The 400-frame bound ends a hold that never throws; throw_frame is then -1.
        for (int frame = 1; frame <= 400; ++frame) {
            const std::uint32_t before = score();
            compose_on_mark();
            const auto& ball = table.simulation.current_ball;
            EXPECT_EQ(ball.moved, 1);
            EXPECT_EQ(ball.pos_x, 49);
            EXPECT_EQ(ball.pos_y, 222);
            // A payment is recognised only by a rise in the score, so the amount is the difference
            // over this one frame.
            if (score() != before) {
                payments.push_back({frame, score() - before});
                EXPECT_EQ(sound(), SOUND_KICKOUT_PAY);
            }
            // The timer reaching zero marks the throw: the ball leaves at (-80, 90) with the long
            // cooldown of 15.
            if (shared().kickout_timer == 0) {
                EXPECT_EQ(ball.vel_x, -80);
                EXPECT_EQ(ball.vel_y, 90);
                EXPECT_EQ(cooldown(), 15);
                throw_frame = frame;
                return payments;
            }
            EXPECT_EQ(ball.vel_x, 0);
            EXPECT_EQ(ball.vel_y, 0);
            EXPECT_EQ(cooldown(), 1);
        }
        throw_frame = -1;
        return payments;
    }
};

TEST_F(BilliardsKickout, TheHolePaysTheLitBallsFromTheHighestDownThenThrowsTheBallOut) {
    struct Case {
        std::uint16_t lit;
        std::vector<Payment> payments;
        int throw_frame;
    };
    // With nothing lit the ball is thrown at frame 49. Each lit ball adds 32 frames and one
    // payment, the first at frame 5, each 1,000 less than the last. For 3 lit: 3000 at 5, 2000 at
    // 37, 1000 at 69, and the throw at 49 + 3 × 32 = 145.
    const Case cases[] = {
        {0, {}, 49},
        {1, {{5, 1000}}, 81},
        {3, {{5, 3000}, {37, 2000}, {69, 1000}}, 145},
        {7,
         {{5, 7000}, {37, 6000}, {69, 5000}, {101, 4000}, {133, 3000}, {165, 2000}, {197, 1000}},
         273},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lit);
        // Each case starts from a fresh record, so the score and the ladder lamps left by the
        // previous case do not carry over.
        table.game.player_record = initial_player_record();
        light_balls(c.lit);
        int throw_frame = 0;
        EXPECT_EQ(hold_until_thrown(throw_frame), c.payments);
        EXPECT_EQ(throw_frame, c.throw_frame);
        EXPECT_EQ(state().lit_ball_count, 0);
        for (int n = 51; n <= 57; ++n) {
            EXPECT_EQ(lamp(n), COLOUR_LAMP_DARK) << n;
        }
    }
}

TEST_F(BilliardsKickout, BallsLitDuringAHoldAreNotPaidInItAndStayLit) {
    light_balls(1);
    compose_on_mark();
    for (int frame = 1; frame <= 10; ++frame) {
        compose_on_mark();
    }
    EXPECT_EQ(score(), 1000u);
    // The 1,000 was paid at frame 5. The two balls lit after the hold started are neither paid nor
    // added to its length: the throw comes at 81, as for one lit ball.
    light_balls(2);  // another ball of the multiball lights two
    int throw_frame = 0;
    std::vector<Payment> payments;
    for (int frame = 11; frame <= 200 && shared().kickout_timer != 0; ++frame) {
        const std::uint32_t before = score();
        compose_on_mark();
        if (score() != before) {
            payments.push_back({frame, score() - before});
        }
        throw_frame = frame;
    }
    EXPECT_TRUE(payments.empty());
    EXPECT_EQ(throw_frame, 81);
    EXPECT_EQ(state().lit_ball_count, 2);
    EXPECT_EQ(lamp(51), COLOUR_LAMP_LIT);
    EXPECT_EQ(lamp(52), COLOUR_LAMP_LIT);
}

TEST_F(BilliardsKickout, ABallLeavingBeforeTheThrowLeavesTheCountForTheNextBall) {
    compose_on_mark();
    for (int frame = 1; frame <= 20; ++frame) {
        compose_on_mark();
    }
    // The hold's count is not cleared when the held ball leaves the mark.
    EXPECT_EQ(shared().kickout_timer, 30);
    // The next ball on the mark is held at once and thrown after the 29 frames left.
    compose_on_mark();
    EXPECT_EQ(table.simulation.current_ball.moved, 1);
    for (int frame = 2; frame <= 29; ++frame) {
        compose_on_mark();
    }
    EXPECT_EQ(shared().kickout_timer, 0);
    EXPECT_EQ(table.simulation.current_ball.vel_x, -80);
}

TEST_F(BilliardsKickout, TheHeldBallIsDrawnInBothPagesInEveryHeldFrame) {
    // An 8-byte header and a 14 × 14 body, all 0x77. The 14s in the header match the size of the
    // body.
    std::vector<std::uint8_t> image{0, 0, 0, 0, 14, 0, 14, 0};
    image.resize(8 + 14 * 14, 0x77);
    tiny.data.held_ball_image = image;
    // Planar addressing with 80 bytes per row: plane x & 3, offset page + y × 80 + x / 4. For (49,
    // 222) that is plane 1 at page + 17772.
    const auto pixel = [&](std::uint16_t page, std::uint16_t x, std::uint16_t y) {
        return pc.plane_byte(x & 3, static_cast<std::uint16_t>(page + y * 80 + x / 4));
    };
    const auto blank = [&](std::uint16_t page, std::uint16_t x, std::uint16_t y) {
        pc.set_plane_byte(x & 3, static_cast<std::uint16_t>(page + y * 80 + x / 4), 0);
    };
    using engine::video::PAGE0_BASE;
    using engine::video::PAGE1_BASE;
    compose_on_mark();  // taken: nothing drawn
    EXPECT_EQ(pixel(PAGE0_BASE, 49, 222), 0);
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        for (std::uint16_t page : {PAGE0_BASE, PAGE1_BASE}) {
            // Both corners of the image are cleared in both pages, so each frame has to draw them
            // again.
            blank(page, 49, 222);
            blank(page, 62, 235);
        }
        // The work page alternates, yet both pages are checked below, so the held ball must be
        // drawn into both pages.
        table.video.work_page = frame % 2 == 1 ? PAGE0_BASE : PAGE1_BASE;
        compose_on_mark();
        for (std::uint16_t page : {PAGE0_BASE, PAGE1_BASE}) {
            EXPECT_EQ(pixel(page, 49, 222), 0x77);
            EXPECT_EQ(pixel(page, 62, 235), 0x77);
            // The image covers x 49–62 and y 222–235, so (63, 236) lies just outside it and stays
            // blank.
            EXPECT_EQ(pixel(page, 63, 236), 0);
        }
    }
}

TEST_F(BilliardsKickout, TheDeflectorThrowsBackABallThatIsNotMovingLeft) {
    struct Case {
        std::int16_t vel_x;
        std::uint8_t moved;
        std::int16_t vel_x_after;
        std::uint16_t pos_x_after;
    };
    // A ball moving right, or not moving sideways, has its x velocity negated and is moved two
    // pixels left (250 → 248). Zero stays zero but still counts as moved. A ball already moving
    // left is left alone. Every case sets cooldown 2 and pays nothing.
    const Case cases[] = {{45, 1, -45, 248}, {0, 1, 0, 248}, {-45, 0, -45, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vel_x);
        settle();
        place_ball(250, 50, c.vel_x, -70);
        deflect_one_way(table, 0xFE);
        const auto& ball = table.simulation.current_ball;
        EXPECT_EQ(ball.moved, c.moved);
        EXPECT_EQ(ball.vel_x, c.vel_x_after);
        EXPECT_EQ(ball.pos_x, c.pos_x_after);
        EXPECT_EQ(ball.vel_y, -70);
        EXPECT_EQ(ball.pos_y, 50);
        EXPECT_EQ(cooldown(), 2);
        EXPECT_EQ(sound(), NO_SOUND);
        EXPECT_EQ(score(), 0u);
    }
}

}  // namespace
}  // namespace billiards_test
