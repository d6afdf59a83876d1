// The haunted table's shot lab (tests/tools/shot_lab.h): plunges, ramp shots and flipper shots on
// its collision picture, and a long autopilot soak. The ramp entrance raises a ball and the ramp
// exit lowers it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "shot_lab.h"
#include "tables/haunt/config.h"
#include "tables/haunt/names.h"
#include "tables/haunt/table_data.h"

namespace tables::haunt {
namespace {

using shot_lab::Flip;
using shot_lab::Shot;
using shot_lab::ShotLab;

shot_lab::LabTable haunt_lab() {
    return {&table_config(), &table_data(), {RAMP_ENTRANCE}, {RAMP_EXIT}};
}

// A ball this far left of the new-ball spot has left the shooter lane.
constexpr int OUT_OF_LANE_X = NEW_BALL.x - 7;

// Every pull of the plunger gets the ball out of the shooter lane; strong pulls (the demo
// launches at 708) take it round the top, past LANE_LEFT_MAX_X where the gate closes behind it,
// while weak ones fall back down the right orbit (a pull too weak to clear the lane drops back onto
// the plunger for another go).
TEST(HauntShotLab, PlungesLeaveTheShooterLane) {
    for (const int pull : {360, 480, 600, 708}) {
        ShotLab lab(haunt_lab());
        lab.place(NEW_BALL.x, NEW_BALL.y - 1, 0, -pull);
        const Shot shot = lab.run(400);
        if (std::getenv("SHOT_LAB_VERBOSE")) {
            std::printf("pull %d: end %d,%d hits", pull, shot.end_x, shot.end_y);
            for (const std::uint8_t t : shot.triggers) {
                std::printf(" %02X", t);
            }
            std::printf("\n");
        }
        EXPECT_LT(shot.min_x, OUT_OF_LANE_X) << "pull " << pull;
        if (pull >= 600) {
            EXPECT_LE(shot.min_x, LANE_LEFT_MAX_X)
                << "pull " << pull << " ended at " << shot.end_x << "," << shot.end_y;
        }
    }
}

struct RampShot {
    const char* name;
    int x, y, vel_x, vel_y;
    std::uint8_t ramp_trigger;
};

// A ball sent up each ramp's approach fast enough reaches the ramp's trigger on the raised level
// and comes back down to the playfield level.
TEST(HauntShotLab, RampsCompleteAndLowerTheBall) {
    const RampShot shots[] = {
        {"axe", 68, 160, -40, -520, AXE_RAMP},
        {"bumper", 266, 178, 0, -560, BUMPER_RAMP},
        {"wisp", 226, 100, 220, -560, WISP_RAMP},
    };
    for (const RampShot& r : shots) {
        bool made = false;
        std::string tried;
        for (int scale = 80; scale <= 140 && !made; scale += 10) {
            ShotLab lab(haunt_lab());
            lab.place(r.x, r.y, r.vel_x * scale / 100, r.vel_y * scale / 100);
            const Shot shot = lab.run(600);
            made = shot.raised_triggers.contains(r.ramp_trigger) && shot.end_level == 0;
            tried += " " + std::to_string(scale) + "%: end " + std::to_string(shot.end_x) + "," +
                     std::to_string(shot.end_y) + " level " + std::to_string(shot.end_level) +
                     (shot.raised_triggers.contains(r.ramp_trigger) ? " made" : "");
        }
        EXPECT_TRUE(made) << r.name << tried;
    }
}

// Balls dropped onto each flipper from above and flipped after a delay: every ramp, both ghost
// lanes and the target banks can be made from the flippers.
TEST(HauntShotLab, FlipperShotsReachTheRampsLanesAndTargets) {
    std::set<std::uint8_t> reached;
    std::set<std::uint8_t> raised;
    // Feeds: down each inlane onto its flipper, and dropped between the slingshots.
    struct Feed {
        int x, y;
        bool left;
    };
    std::vector<Feed> feeds = {{59, 320, true}, {221, 320, false}};
    for (int x = 110; x <= 124; x += 2) {
        feeds.push_back({x, 318, true});
        feeds.push_back({280 - x, 318, false});
    }
    for (const Feed& feed : feeds) {
        for (int delay = 6; delay <= 70; ++delay) {
            ShotLab lab(haunt_lab());
            lab.set_shooter_gate(true);  // closed, as it is once the plunged ball has left the lane
            lab.place(feed.x, feed.y, 0, 0);
            const Shot shot = lab.run(500, Flip{delay, delay + 25, feed.left});
            reached.insert(shot.triggers.begin(), shot.triggers.end());
            raised.insert(shot.raised_triggers.begin(), shot.raised_triggers.end());
            if (std::getenv("SHOT_LAB_VERBOSE")) {
                std::printf("%d,%d delay %d: end %d,%d level %d drained %d hits", feed.x, feed.y,
                            delay, shot.end_x, shot.end_y, shot.end_level, shot.drained);
                for (const std::uint8_t t : shot.triggers) {
                    std::printf(" %02X", t);
                }
                std::printf("\n");
            }
        }
    }
    for (const std::uint8_t ramp : RAISED_ONLY_MARKS) {
        EXPECT_TRUE(raised.contains(ramp)) << std::hex << "ramp trigger " << int(ramp);
    }
    for (int mark = LEFT_GHOST_LANE; mark <= RIGHT_GHOST_LANE; ++mark) {
        EXPECT_TRUE(reached.contains(static_cast<std::uint8_t>(mark)))
            << std::hex << "mark " << mark;
    }
    for (int mark = VEXOR_TARGET_1; mark <= VEXOR_TARGET_5; ++mark) {
        EXPECT_TRUE(reached.contains(static_cast<std::uint8_t>(mark)))
            << std::hex << "mark " << mark;
    }
}

// A long game on the demo autopilot (flip for balls low over either flipper, plunge at full pull,
// the gate closing behind the ball once it is past LANE_LEFT_MAX_X): no ball stops moving for ten
// seconds, none stays raised for ten seconds, and none sits inside solid.
TEST(HauntShotLab, AutopilotSoakFindsNoStuckBalls) {
    ShotLab lab(haunt_lab());
    auto& table = lab.program();
    auto& s = table.simulation.ball_slots;
    auto& keys = table.runtime.keys;
    Shot shot;
    std::set<std::uint8_t> covered;
    bool gate_closed = false;
    int still_frames = 0;
    int raised_frames = 0;
    int last_x = 0;
    int last_y = 0;
    int balls = 0;
    for (int frame = 0; frame < 60000; ++frame) {
        const bool resting_in_lane = s.pos_x[0] >= OUT_OF_LANE_X && s.pos_y[0] >= NEW_BALL.y - 6 &&
                                     std::abs(s.vel_y[0]) < 40 && still_frames > 60;
        if (s.active[0] == 0 || s.pos_y[0] >= shot_lab::DRAIN_Y || resting_in_lane) {
            if (gate_closed) {
                lab.set_shooter_gate(false);
                gate_closed = false;
            }
            lab.place(NEW_BALL.x, NEW_BALL.y - 1, 0, -708 + (frame % 7) * 12);
            ++balls;
            still_frames = 0;
            raised_frames = 0;
        }
        const int x = s.pos_x[0];
        const int y = s.pos_y[0];
        keys.left_flipper_key = y >= 350 && x >= 88 && x <= 138;
        keys.right_flipper_key = y >= 350 && x >= 148 && x <= 193;
        if (!lab.frame(shot, covered)) {
            continue;
        }
        if (!gate_closed && s.pos_x[0] <= LANE_LEFT_MAX_X) {
            lab.set_shooter_gate(true);
            gate_closed = true;
        }
        if (std::abs(s.pos_x[0] - last_x) <= 1 && std::abs(s.pos_y[0] - last_y) <= 1) {
            ++still_frames;
        } else {
            still_frames = 0;
            last_x = s.pos_x[0];
            last_y = s.pos_y[0];
        }
        raised_frames = s.level[0] == 1 ? raised_frames + 1 : 0;
        ASSERT_FALSE(lab.centre_in_solid()) << "frame " << frame << " ball " << s.pos_x[0] << ","
                                            << s.pos_y[0] << " level " << int(s.level[0]);
        ASSERT_LT(still_frames, 600) << "stuck at " << s.pos_x[0] << "," << s.pos_y[0];
        ASSERT_LT(raised_frames, 600) << "raised at " << s.pos_x[0] << "," << s.pos_y[0];
    }
    EXPECT_GT(balls, 10) << "the last ball is at " << s.pos_x[0] << "," << s.pos_y[0];
    if (std::getenv("SHOT_LAB_VERBOSE")) {
        std::printf("%d balls, triggers seen:", balls);
        for (const std::uint8_t t : shot.triggers) {
            std::printf(" %02X", t);
        }
        std::printf("\n");
    }
}

}  // namespace
}  // namespace tables::haunt
