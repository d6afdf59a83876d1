// The invading fleet, its two targets and the warp holes.

#include "engine/game/game.h"
#include "space_fixture.h"

namespace space_test {
namespace {

using namespace tables::space;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;
using engine::game::NO_SOUND;

using SpaceFleet = SpaceTable;

// One row per side, so the same test body runs for the left and right fleet targets. The member
// pointers choose which armed flags of SpaceTableState the checks read. other_target_armed points
// at the opposite side's target, so the checks can show that a warp leaves the other side alone.
struct SideCase {
    const char* name;
    std::uint8_t target_colour;
    std::uint8_t warp_colour;
    std::uint8_t SpaceTableState::*target_armed;
    std::uint8_t SpaceTableState::*warp_armed;
    std::uint8_t SpaceTableState::*other_target_armed;
    int target_lamp;
    int warp_lamp;
};
const SideCase SIDES[] = {
    {"left", LEFT_FLEET_TARGET, LEFT_WARP_HOLE, &SpaceTableState::left_target_armed,
     &SpaceTableState::left_warp_armed, &SpaceTableState::right_target_armed, 25, 27},
    {"right", RIGHT_FLEET_TARGET, RIGHT_WARP_HOLE, &SpaceTableState::right_target_armed,
     &SpaceTableState::right_warp_armed, &SpaceTableState::left_target_armed, 26, 28},
};

TEST_F(SpaceFleet, ATargetArmsItsWarpHoleAndTheWarpHoleSendsTheBallUpAndReArmsIt) {
    for (const SideCase& side : SIDES) {
        SCOPED_TRACE(side.name);
        // Each side starts from a fresh table, so the right row does not inherit the flags and
        // lamps the left row changed.
        reset();
        // The warp hole is not armed yet: the ball drains untouched.
        table.game.sound.sound_request = NO_SOUND;
        // The ball is placed before each warp call so the later position and velocity checks show
        // whether the handler moved it.
        place_ball(40, 375);
        (side.warp_colour == LEFT_WARP_HOLE ? warp_left_outlane : warp_right_outlane)(
            table, side.warp_colour);
        EXPECT_EQ(ball().moved, 0);
        EXPECT_EQ(cooldown(), 0);
        EXPECT_EQ(sound(), NO_SOUND);

        (side.target_colour == LEFT_FLEET_TARGET ? hit_left_fleet_target : hit_right_fleet_target)(
            table, side.target_colour);
        // A hit on an armed target disarms it, arms its warp hole and requests sound 8. It pays
        // nothing, starts no cooldown and does not light the fleet bonus when only one target has
        // been hit.
        EXPECT_EQ(sound(), 8);
        EXPECT_EQ(state().*side.target_armed, 0);
        EXPECT_EQ(state().*side.warp_armed, 1);
        EXPECT_EQ(lamp(side.target_lamp), LAMP_ON);
        EXPECT_EQ(lamp(side.warp_lamp), LAMP_OFF);
        EXPECT_EQ(state().fleet_bonus_lit, 0);
        EXPECT_EQ(score(), 0u);
        EXPECT_EQ(cooldown(), 0);

        // The unarmed target ignores the rest of the pass.
        table.game.sound.sound_request = NO_SOUND;
        (side.target_colour == LEFT_FLEET_TARGET ? hit_left_fleet_target : hit_right_fleet_target)(
            table, side.target_colour);
        EXPECT_EQ(sound(), NO_SOUND);

        // Now the armed warp requests sound 7, disarms itself and re-arms its target. It kicks the
        // ball to (201,20) at velocity (40,0) with a cooldown of 20.
        place_ball(40, 375);
        (side.warp_colour == LEFT_WARP_HOLE ? warp_left_outlane : warp_right_outlane)(
            table, side.warp_colour);
        EXPECT_EQ(sound(), 7);
        EXPECT_EQ(state().*side.warp_armed, 0);
        EXPECT_EQ(state().*side.target_armed, 1);
        EXPECT_EQ(lamp(side.warp_lamp), LAMP_ON);
        EXPECT_EQ(lamp(side.target_lamp), LAMP_BLINK);
        EXPECT_EQ(ball().pos_x, 201);
        EXPECT_EQ(ball().pos_y, 20);
        EXPECT_EQ(ball().vel_x, 40);
        EXPECT_EQ(ball().vel_y, 0);
        EXPECT_EQ(ball().moved, 1);
        EXPECT_EQ(cooldown(), 20);
        // The opposite target was never hit since reset, so it is still armed.
        EXPECT_EQ(state().*side.other_target_armed, 1);
    }
}

// Hitting both targets lights the fleet bonus and blinks lamps 22, 29, 32, 33 and 34. Collecting
// pays 3,000,000 once, then clears the flag and those lamps.
TEST_F(SpaceFleet, BothTargetsLightTheFleetBonusThatTheFleetMarkCollects) {
    hit_left_fleet_target(table, LEFT_FLEET_TARGET);
    hit_right_fleet_target(table, RIGHT_FLEET_TARGET);
    EXPECT_EQ(state().fleet_bonus_lit, 1);
    for (int n : {22, 29, 32, 33, 34}) {
        EXPECT_EQ(lamp(n), LAMP_BLINK) << n;
    }
    // This drains the messages the target hits queued, so the next comparison sees only the
    // collect's message.
    take_messages();
    collect_invading_fleet(table, INVADING_FLEET);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"INVADING FLEET BONUS - 3MIL"});
    EXPECT_EQ(score(), 3'000'000u);
    EXPECT_EQ(state().fleet_bonus_lit, 0);
    for (int n : {22, 29, 32, 33, 34}) {
        EXPECT_EQ(lamp(n), LAMP_OFF) << n;
    }
    EXPECT_EQ(sound(), 14);
    EXPECT_EQ(cooldown(), 15);
    EXPECT_EQ(counters().fleet_count, 1);
    // Collecting does not re-arm the targets.
    EXPECT_EQ(state().left_target_armed, 0);
    EXPECT_EQ(state().right_target_armed, 0);

    // Unlit, the pass still counts and sounds.
    table.game.sound.sound_request = NO_SOUND;
    // The first collect left a cooldown of 15. Zeroing it lets the check below show that the
    // second pass set 15 again.
    set_cooldown(table, 0);
    collect_invading_fleet(table, INVADING_FLEET);
    EXPECT_TRUE(take_messages().empty());
    EXPECT_EQ(score(), 3'000'000u);
    EXPECT_EQ(sound(), 14);
    EXPECT_EQ(cooldown(), 15);
    EXPECT_EQ(counters().fleet_count, 2);
}

// After both hits the right warp re-arms the right target. Hitting that target again while the
// bonus is lit leaves the bonus lit and lamp 22 blinking.
TEST_F(SpaceFleet, TheSecondTargetAgainWhileTheBonusIsLitLightsItAgain) {
    hit_left_fleet_target(table, LEFT_FLEET_TARGET);
    hit_right_fleet_target(table, RIGHT_FLEET_TARGET);
    place_ball(40, 375);
    warp_right_outlane(table, RIGHT_WARP_HOLE);
    hit_right_fleet_target(table, RIGHT_FLEET_TARGET);
    EXPECT_EQ(state().fleet_bonus_lit, 1);
    EXPECT_EQ(lamp(22), LAMP_BLINK);
}

}  // namespace
}  // namespace space_test
