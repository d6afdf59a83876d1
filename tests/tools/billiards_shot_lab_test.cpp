// The billiards table's shot lab (tests/tools/shot_lab.h), under each slope's gravity: the
// kickout hole's throw, the outlane gate both ways and the plunges.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "shot_lab.h"
#include "tables/billiards/config.h"
#include "tables/billiards/names.h"
#include "tables/billiards/table_data.h"

namespace tables::billiards {
namespace {

using shot_lab::Shot;
using shot_lab::ShotLab;

// The table has no raised level.
shot_lab::LabTable billiards_lab() {
    return {&table_config(), &table_data(), {}, {}};
}

// A ball this far left of the new-ball spot has left the shooter lane.
constexpr int OUT_OF_LANE_X = NEW_BALL.x - 8;

// A lab with the outlane gate closed, as a ball in play finds it, under a slope's gravity.
struct BilliardsLab : ShotLab {
    explicit BilliardsLab(int slope) : ShotLab(billiards_lab(), slope) { set_outlane_gate(false); }
};

// The launch block's slopes.
constexpr int SLOPES[] = {0, 1, 2};

// The kickout hole throws its ball down-left towards the left outlane: the guide under it turns
// the ball into the left inlane, and the bounce never carries it back into the hole (a ball that
// came back would be held and thrown again, for ever in a demo).
TEST(BilliardsShotLab, KickoutThrowReachesTheInlaneAndNeverReturns) {
    for (const int slope : SLOPES) {
        BilliardsLab lab(slope);
        const int gravity = lab.gravity();
        lab.place(KICKOUT_THROW.x, KICKOUT_THROW.y, KICKOUT_THROW.vel_x, KICKOUT_THROW.vel_y);
        // Frames covering the hole's mark after the first 5.
        int frames_in_hole = 0;
        const Shot shot = lab.run(300, {}, [&](int frame, const std::set<std::uint8_t>& covered) {
            frames_in_hole += frame >= 5 && covered.contains(KICKOUT_HOLE) ? 1 : 0;
        });
        EXPECT_EQ(frames_in_hole, 0) << "gravity " << gravity;
        EXPECT_FALSE(shot.triggers.contains(OUTLANES)) << "gravity " << gravity;
        EXPECT_GT(shot.end_y, 300)
            << "gravity " << gravity << " ended at " << shot.end_x << "," << shot.end_y;
    }
}

// A ball coming down the right outlane: with the gate open the slope sends it into the shooter
// lane, where it comes to rest on the plunger; closed, the post keeps it out and it drains over
// the outlane's rollover.
TEST(BilliardsShotLab, OutlaneGateSendsTheBallIntoTheShooterLaneOnlyWhenOpen) {
    for (const int slope : SLOPES) {
        for (const int x : {276, 280}) {
            BilliardsLab open(slope);
            const int gravity = open.gravity();
            open.set_outlane_gate(true);
            open.place(x, 268, 0, 100);
            const Shot diverted = open.run(400);
            EXPECT_FALSE(diverted.drained) << "gravity " << gravity << " x " << x;
            EXPECT_GE(diverted.end_x, OUT_OF_LANE_X) << "gravity " << gravity << " x " << x;
            EXPECT_GE(diverted.end_y, 340) << "gravity " << gravity << " x " << x;
            EXPECT_FALSE(diverted.triggers.contains(OUTLANES));

            BilliardsLab closed(slope);
            closed.place(x, 268, 0, 100);
            const Shot drained = closed.run(400);
            EXPECT_TRUE(drained.drained) << "gravity " << gravity << " x " << x;
            EXPECT_TRUE(drained.triggers.contains(OUTLANES)) << "gravity " << gravity;
        }
    }
}

// Every firm pull of the plunger gets the ball out of the shooter lane, and the full pull takes
// it past the deflector at the top.
TEST(BilliardsShotLab, PlungesLeaveTheShooterLane) {
    for (const int slope : SLOPES) {
        for (const int pull : {550, 630, 708}) {
            BilliardsLab lab(slope);
            const int gravity = lab.gravity();
            lab.place(NEW_BALL.x, NEW_BALL.y, 2, -pull);
            const Shot shot = lab.run(400);
            EXPECT_LT(shot.min_x, OUT_OF_LANE_X) << "gravity " << gravity << " pull " << pull;
            if (pull == 708) {
                EXPECT_TRUE(shot.triggers.contains(DEFLECTOR)) << "gravity " << gravity;
            }
        }
    }
}

// Multiball launches its ball from the foot of the shooter lane with the outlane gate just closed:
// the ball passes the post and leaves the lane by itself, without the plunger.
TEST(BilliardsShotLab, MultiballLaunchLeavesTheShooterLane) {
    for (const int slope : SLOPES) {
        BilliardsLab lab(slope);
        lab.place(MULTIBALL_LAUNCH.x, MULTIBALL_LAUNCH.y, MULTIBALL_LAUNCH.vel_x,
                  MULTIBALL_LAUNCH.vel_y);
        const Shot shot = lab.run(400);
        EXPECT_LT(shot.min_x, OUT_OF_LANE_X)
            << "gravity " << lab.gravity() << " ended at " << shot.end_x << "," << shot.end_y;
    }
}

}  // namespace
}  // namespace tables::billiards
