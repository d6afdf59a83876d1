// The table's main-loop steps: the colour animation every other frame, the shooter-lane gate
// with its lamp, the three timers and the skill-shot timer.

#include "engine/simulation/config.h"
#include "space_fixture.h"

namespace space_test {
namespace {

using namespace tables::space;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;
using Rgb = std::array<std::uint8_t, 3>;

using SpaceColours = SpaceTable;

TEST_F(SpaceColours, TheColoursChangeOnTheFirstAndEveryOtherFrame) {
    std::vector<int> phases;
    for (int frame = 1; frame <= 5; ++frame) {
        step_colour_animation(table);
        phases.push_back(shared().light_phase);
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 1, 2, 2, 3}));
}

TEST_F(SpaceColours, PulseARunsOneToTwelveAndBackToZero) {
    std::vector<int> written;
    for (int step = 0; step < 26; ++step) {
        animate_table_colours(table);
        written.push_back(dac(PULSE_A_COLOUR)[0]);
        EXPECT_EQ(dac(PULSE_A_COLOUR)[1], 0);
    }
    EXPECT_EQ(written, (std::vector<int>{1,  2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 11,
                                         10, 9, 8, 7, 6, 5, 4, 3, 2, 1,  0,  1,  2}));
}

// An off pulse (100) is skipped whole: it never steps past 100 into levels the DAC cannot take,
// and colour 29h keeps the palette's value until the first right-ramp pass.
TEST_F(SpaceColours, PulseBStaysOffUntilTheFirstRightRampPass) {
    pc.out8(0x3C8, PULSE_B_COLOUR);
    for (std::uint8_t component : {20, 30, 40}) {
        pc.out8(0x3C9, component);
    }
    for (int step = 0; step < 300; ++step) {
        animate_table_colours(table);
    }
    EXPECT_EQ(shared().pulse_b, 100);
    EXPECT_EQ(dac(PULSE_B_COLOUR), (Rgb{20, 30, 40}));

    collect_ramp_award(table, RIGHT_RAMP_TOP);
    std::vector<int> written;
    for (int step = 0; step < 10; ++step) {
        animate_table_colours(table);
        written.push_back(dac(PULSE_B_COLOUR)[0]);
    }
    EXPECT_EQ(written, (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12, 11, 10}));
}

TEST_F(SpaceColours, TheRunningLightIsARampThatMovesOneEntryEachTime) {
    animate_table_colours(table);  // phase 0, base levels 1
    EXPECT_EQ(dac(0xB0), (Rgb{1, 1, 1}));
    EXPECT_EQ(dac(0xB7), (Rgb{8, 8, 8}));
    EXPECT_EQ(dac(0xB8), (Rgb{9, 9, 9}));
    EXPECT_EQ(dac(0xBF), (Rgb{2, 2, 2}));
    animate_table_colours(table);  // phase 1, red 2
    EXPECT_EQ(dac(0xB1), (Rgb{2, 1, 1}));
    EXPECT_EQ(dac(0xB0), (Rgb{3, 2, 2}));
    EXPECT_EQ(dac(0xB9), (Rgb{10, 9, 9}));
}

TEST_F(SpaceColours, TheBaseLevelsCountLikeAnOdometerWithinZeroToCycleMaxPlusOne) {
    std::vector<Rgb> levels;
    for (int step = 0; step < 10; ++step) {
        levels.push_back(
            {shared().light_level[0], shared().light_level[1], shared().light_level[2]});
        animate_table_colours(table);
    }
    // cycle_max 2: red turns at 3 and at 0, and every turn moves green once; green out of range
    // at 3 turns and moves blue, and comes back only at red's next turn.
    const std::vector<Rgb> expected{{1, 1, 1}, {2, 1, 1}, {3, 2, 1}, {2, 2, 1}, {1, 2, 1},
                                    {0, 3, 2}, {1, 3, 2}, {2, 3, 2}, {3, 2, 2}, {2, 2, 2}};
    EXPECT_EQ(levels, expected);

    shared().cycle_max = 50;
    int highest = 0;
    for (int step = 0; step < 20'000; ++step) {
        animate_table_colours(table);
        for (int entry = 0; entry < 16; ++entry) {
            for (std::uint8_t component : dac(static_cast<std::uint8_t>(0xB0 + entry))) {
                highest = std::max<int>(highest, component);
            }
        }
    }
    EXPECT_EQ(highest, 59);
}

using SpaceShooterGate = SpaceTable;

TEST_F(SpaceShooterGate, ClosesWithItsLampWhenSlotZeroLeavesTheLaneAndOpensAtTheEndOfTheBall) {
    tiny.gate_pixels = {291 * 320 + 300 - 64'000};
    tiny.bind();
    auto& picture = table.simulation.collision_picture;
    picture[291 * 320 + 300] = 0x01;
    table.simulation.ball_slots.active[0] = 0;  // tested whether in play or not
    table.simulation.ball_slots.pos_x[0] = 291;
    close_shooter_gate_when_ball_leaves(table);
    EXPECT_EQ(table.simulation.shooter_gate_closed, 0);
    EXPECT_EQ(lamp(LAMP_SHOOTER_GATE), 0);

    table.simulation.ball_slots.pos_x[0] = 290;
    close_shooter_gate_when_ball_leaves(table);
    EXPECT_EQ(table.simulation.shooter_gate_closed, 1);
    EXPECT_EQ(lamp(LAMP_SHOOTER_GATE), LAMP_OFF);
    EXPECT_EQ(picture[291 * 320 + 300], 0xEC);

    open_shooter_gate(table);
    EXPECT_EQ(table.simulation.shooter_gate_closed, 0);
    EXPECT_EQ(lamp(LAMP_SHOOTER_GATE), LAMP_ON);
    EXPECT_EQ(picture[291 * 320 + 300], 0x01);
}

using SpaceTimers = SpaceTable;

TEST_F(SpaceTimers, TheThreeTimersCountDownToZeroAndStay) {
    counters().loop_timer = 2;
    counters().skill_shot_timer = 1;
    counters().ramp_award_guard = 0;
    count_down_timers(table);
    EXPECT_EQ(counters().loop_timer, 1);
    EXPECT_EQ(counters().skill_shot_timer, 0);
    EXPECT_EQ(counters().ramp_award_guard, 0);
    count_down_timers(table);
    count_down_timers(table);
    EXPECT_EQ(counters().loop_timer, 0);
    start_skill_shot_timer(table);
    EXPECT_EQ(counters().skill_shot_timer, 250);
}

}  // namespace
}  // namespace space_test
