// The ramp level, the worm hole and the satellite lane.

#include "engine/game/game.h"
#include "engine/simulation/simulation.h"
#include "space_fixture.h"

namespace space_test {
namespace {

using namespace tables::space;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_ON;
using engine::game::NO_SOUND;

using SpaceRamps = SpaceTable;

TEST_F(SpaceRamps, AnEntranceRaisesTheBall) {
    place_ball(130, 40);
    enter_ramp(table, RAMP_ENTRANCE);
    EXPECT_EQ(ball().level, 1);
    EXPECT_EQ(ball().moved, 0);
    // The ball is raised to level 1 where it stands, with a one-frame cooldown.
    EXPECT_EQ(cooldown(), 1);
}

TEST_F(SpaceRamps, ARampBallRollsOnInsideTheBoxAndStopsDeadOutsideIt) {
    struct Case {
        const char* name;
        std::uint16_t x, y;
        std::uint8_t level;
        bool stopped;
        std::uint8_t cooldown;
    };
    // Every case lowers the ball to level 0. A raised ball keeps its velocity and gets no cooldown
    // only inside a box with x from 70 to 260 inclusive and y up to 200. Anywhere outside, it
    // stops dead, is marked moved and gets cooldown 1. A playfield ball at the same point as the
    // first case keeps its velocity but still gets the cooldown.
    const Case cases[] = {
        {"left ramp's exit (19,116)", 5, 103, 1, true, 1},
        {"top right exit (297,37)", 283, 24, 1, true, 1},
        {"lower right exit (255,321)", 241, 308, 1, true, 1},
        {"box left edge", 70, 100, 1, false, 0},
        {"box right edge", 260, 200, 1, false, 0},
        {"left of the box", 69, 100, 1, true, 1},
        {"right of the box", 261, 100, 1, true, 1},
        {"below the box", 150, 201, 1, true, 1},
        {"playfield ball", 5, 103, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        place_ball(c.x, c.y, c.level);
        // The speed is set after placing, to nonzero values, so a kept (90,-120) is easy to tell
        // from a stop at (0,0).
        table.simulation.current_ball.vel_x = 90;
        table.simulation.current_ball.vel_y = -120;
        leave_ramp(table, RAMP_EXIT);
        EXPECT_EQ(ball().level, 0);
        EXPECT_EQ(ball().vel_x, c.stopped ? 0 : 90);
        EXPECT_EQ(ball().vel_y, c.stopped ? 0 : -120);
        EXPECT_EQ(ball().moved, c.stopped ? 1 : 0);
        // A stop only zeroes the speed; the ball's x is never changed.
        EXPECT_EQ(ball().pos_x, c.x);
        EXPECT_EQ(cooldown(), c.cooldown);
    }
}

using SpaceWormHole = SpaceTable;

TEST_F(SpaceWormHole, RaisesTheJackpotAndSendsTheBallDownTheLeftSide) {
    place_ball(195, 10);
    enter_worm_hole(table, WORM_HOLE);
    // With 51,000,000 expected after one pass and 98,000,000 after 48, each pass adds 1,000,000 to
    // a 50,000,000 start. The number text shows the jackpot right-aligned in 11 characters.
    EXPECT_EQ(state().jackpot_value, 51'000'000u);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"1 MIL ADDED TO JACKPOT"});
    const std::string number(table.game.number_text.begin(), table.game.number_text.begin() + 11);
    EXPECT_EQ(number, "   51000000");
    EXPECT_EQ(ball().pos_x, 26);
    EXPECT_EQ(ball().pos_y, 140);
    EXPECT_EQ(ball().vel_x, 20);
    EXPECT_EQ(ball().vel_y, 30);
    EXPECT_EQ(ball().moved, 1);
    EXPECT_EQ(cooldown(), 20);
    EXPECT_EQ(sound(), 12);
    EXPECT_EQ(counters().worm_count, 1);
    EXPECT_EQ(shared().cycle_max, 3);
    EXPECT_EQ(score(), 0u);
}

TEST_F(SpaceWormHole, TheRunningLightStopsGrowingAtFifty) {
    for (int hole = 0; hole < 48; ++hole) {
        enter_worm_hole(table, WORM_HOLE);
    }
    // cycle_max reads 3 after one pass and 50 after 48, so it grows by one a pass until it stops
    // at 50. The jackpot keeps rising to 100,000,000.
    EXPECT_EQ(shared().cycle_max, 50);
    EXPECT_EQ(state().jackpot_value, 98'000'000u);
    enter_worm_hole(table, WORM_HOLE);
    enter_worm_hole(table, WORM_HOLE);
    EXPECT_EQ(shared().cycle_max, 50);
    EXPECT_EQ(state().jackpot_value, 100'000'000u);
}

// Kept as built: at the maximum jackpot the worm hole leaves the ball where it is with cooldown
// 1, so composing the ball over the mark counts it once every frame.
TEST_F(SpaceWormHole, AtTheMaximumJackpotItCountsEveryFrameTheBallCoversIt) {
    state().jackpot_value = JACKPOT_MAX;
    // The picture is 320 wide, so this writes the mark at row 17, column 201, where drawing the
    // ball placed at (195,10) covers it.
    table.simulation.collision_picture[17 * 320 + 201] = WORM_HOLE;
    place_ball(195, 10);
    // Each iteration copies one frame of the main loop: cooldown countdown, cleared moved flag,
    // then draw_ball. The count rises by exactly one a frame, and the ball stays put with no
    // message.
    for (int frame = 1; frame <= 4; ++frame) {
        if (table.simulation.trigger_cooldown != 0) {
            table.simulation.trigger_cooldown -= 1;  // the main loop's countdown
        }
        table.simulation.current_ball.moved = 0;
        engine::simulation::draw_ball(table);
        EXPECT_EQ(counters().worm_count, frame);
    }
    EXPECT_EQ(ball().pos_x, 195);
    EXPECT_EQ(ball().moved, 0);
    EXPECT_EQ(state().jackpot_value, JACKPOT_MAX);
    EXPECT_TRUE(take_messages().empty());
    EXPECT_EQ(sound(), 12);
}

using SpaceSatelliteLane = SpaceTable;

TEST_F(SpaceSatelliteLane, SpendsTheBankedPassesOnPointsTheCannonOrTheSatelliteBonus) {
    struct Case {
        const char* name;
        std::uint16_t passes;
        std::uint8_t cannon_on;
        std::uint32_t points;
        std::vector<std::string> messages;
        std::uint8_t cannon_after;
        std::uint32_t satellite_bonus_after;
        std::uint8_t lamp_21, lamp_23, lamp_30;
    };
    // No banked pass pays 500,000. One pass turns the cannon on, even when it is already on. Two
    // passes pay the satellite bonus and reset it to 5,000,000. Every case clears the passes.
    const Case cases[] = {
        {"no pass", 0, 0, 500'000, {"500,000"}, 0, 7'300'000, 0, LAMP_BLINK, LAMP_ON},
        {"one pass", 1, 0, 0, {"CANNON IS NOW ON"}, 1, 7'300'000, LAMP_BLINK, LAMP_ON, LAMP_BLINK},
        {"one pass, cannon already on",
         1,
         1,
         0,
         {"CANNON IS NOW ON"},
         1,
         7'300'000,
         LAMP_BLINK,
         LAMP_ON,
         LAMP_BLINK},
        {"two passes",
         2,
         0,
         7'300'000,
         {"COLLECT SATELLITE BONUS"},
         0,
         5'000'000,
         0,
         LAMP_ON,
         LAMP_BLINK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        state().right_ramp_passes = c.passes;
        state().cannon_on = c.cannon_on;
        state().satellite_bonus = 7'300'000;
        // The lamps start from known values, so each case's lamp expectations show exactly what
        // the lane changed.
        set_lamp(table, LAMP_CANNON, 0);
        set_lamp(table, LAMP_RAMP_PASS_1, LAMP_BLINK);
        set_lamp(table, LAMP_SATELLITE_LANE, LAMP_ON);
        place_ball(10, 210);
        enter_satellite_lane(table, SATELLITE_LANE);
        EXPECT_EQ(score(), c.points);
        EXPECT_EQ(take_messages(), c.messages);
        EXPECT_EQ(state().cannon_on, c.cannon_after);
        EXPECT_EQ(state().satellite_bonus, c.satellite_bonus_after);
        EXPECT_EQ(state().right_ramp_passes, 0);
        EXPECT_EQ(lamp(LAMP_CANNON), c.lamp_21);
        EXPECT_EQ(lamp(LAMP_RAMP_PASS_1), c.lamp_23);
        EXPECT_EQ(lamp(LAMP_SATELLITE_LANE), c.lamp_30);
        EXPECT_EQ(cooldown(), 20);
        EXPECT_EQ(counters().satellite_lane_count, 1);
        // Always the top kick.
        EXPECT_EQ(ball().pos_x, 201);
        EXPECT_EQ(ball().pos_y, 20);
        EXPECT_EQ(ball().vel_x, 40);
        EXPECT_EQ(ball().vel_y, 0);
        EXPECT_EQ(ball().moved, 1);
        EXPECT_EQ(sound(), NO_SOUND);
    }
}

TEST_F(SpaceSatelliteLane, TheCollectedBonusIsShownAsItsNumber) {
    state().right_ramp_passes = 2;
    state().satellite_bonus = 6'200'000;
    enter_satellite_lane(table, SATELLITE_LANE);
    const std::string number(table.game.number_text.begin(), table.game.number_text.begin() + 11);
    // The collected 6,200,000 appears right-aligned in the first 11 characters of the number text.
    EXPECT_EQ(number, "    6200000");
}

}  // namespace
}  // namespace space_test
