// The physics step against small hand-drawn collision pictures. Expected values are worked out
// by hand from the fixed-point rules.

#include <gtest/gtest.h>

#include "fixture.h"

namespace simulation_test {
namespace {

using engine::simulation::step_balls;

// One horizontal run: the ball starts at x 100 with the given fraction and velocity, takes the
// given number of steps and is checked against the expected pixel and fraction.
struct MotionCase {
    const char* name;
    Table table;
    std::int16_t frac_x;
    std::int16_t vel_x;
    int steps;
    std::int16_t pos_x;  // from 100
    std::int16_t expected_frac_x;
};

// The numbers show 128 fraction units per pixel. Velocity 200 after one step gives 200 = 128 + 72,
// so one pixel with 72 kept. A second step gives 72 + 200 = 272 = 2 × 128 + 16, so the ball ends
// at 103. At velocity 1000 the move is capped at four pixels, leaving 1000 − 512 = 488, and the
// backlog then builds up to 1488.
TEST(Motion, FractionCarriesAndCapsInBothSigns) {
    const MotionCase cases[] = {
        {"one pixel, rest kept", Table::Haunt, 0, 200, 1, 101, 72},
        {"carry adds a pixel", Table::Haunt, 0, 200, 2, 103, 16},
        {"leftwards", Table::Haunt, 0, -200, 1, 99, -72},
        {"leftwards carry", Table::Haunt, 0, -200, 2, 97, -16},
        {"capped at four", Table::Haunt, 0, 1000, 1, 104, 488},
        {"backlog settles at 1488", Table::Haunt, 0, 1000, 6, 124, 1488},
        {"space caps x at three", Table::Space, 0, 1000, 8, 124, 1616},
        {"leftwards backlog", Table::Haunt, 0, -1000, 6, 76, -1488},
        // 32000 + 1000 wraps to -32536: the ball turns left, with the backlog limited.
        {"fraction wraps", Table::Haunt, 32000, 1000, 1, 96, -1488},
    };
    // A fresh fixture is built for each case, so no state carries over from one case to the next.
    for (const MotionCase& c : cases) {
        Fixture f(c.table);
        f.place_ball(0, 100, 100, c.vel_x, 0);
        // The fraction is written after place_ball, so the case's value is the one the first step
        // starts from.
        f.slots().frac_x[0] = c.frac_x;
        for (int i = 0; i < c.steps; ++i) {
            step_balls(f.table());
        }
        EXPECT_EQ(f.slots().pos_x[0], c.pos_x) << c.name;
        EXPECT_EQ(f.slots().frac_x[0], c.expected_frac_x) << c.name;
        // No case changes velocity: the step alters only position and fraction.
        EXPECT_EQ(f.slots().vel_x[0], c.vel_x) << c.name;
    }
}

TEST(Motion, LeftEdgeAndTopEdge) {
    // Moving left from column 1 at −300 leaves the ball at column 1 on table_haunt, but at column
    // 0 on table_space.
    Fixture haunt(Table::Haunt);
    haunt.place_ball(0, 1, 100, -300, 0);
    step_balls(haunt.table());
    EXPECT_EQ(haunt.slots().pos_x[0], 1);

    Fixture space(Table::Space);
    space.place_ball(0, 1, 100, -300, 0);
    step_balls(space.table());
    EXPECT_EQ(space.slots().pos_x[0], 0);

    // Moving into line 0 or above puts the ball at line 3 and stops its vertical motion.
    for (const std::uint16_t start : {std::uint16_t{2}, std::uint16_t{4}}) {
        Fixture f;
        f.place_ball(0, 100, start, 0, -600);
        step_balls(f.table());
        EXPECT_EQ(f.slots().pos_y[0], 3) << start;
        EXPECT_EQ(f.slots().vel_y[0], 0) << start;
    }
    Fixture f;
    f.place_ball(0, 100, 5, 0, -600);
    step_balls(f.table());
    EXPECT_EQ(f.slots().pos_y[0], 1);
    EXPECT_EQ(f.slots().vel_y[0], -600);
}

// Slot 1 with active set to 2 stays put, and slot 3 stays put on table_myth without any change to
// active.
TEST(Motion, OnlyActiveSimulatedSlotsMove) {
    Fixture f;
    f.place_ball(1, 100, 100, 256, 0);
    f.slots().active[1] = 2;
    step_balls(f.table());
    EXPECT_EQ(f.slots().pos_x[1], 100);

    Fixture myth(Table::Myth);
    myth.place_ball(3, 100, 100, 256, 0);
    step_balls(myth.table());
    EXPECT_EQ(myth.slots().pos_x[3], 100);
}

// A ball at (100,100) moving right at 300 moves two pixels and meets a wall from column 116:
// probes 48..46 and 3..1 touch, direction 48 (normal (-61,-1)), pushed one pixel back left.
// m = 3904, m2 = 1, Q = 1171200: dx0 = -299; D = 32760: dy0 = -35; then 20/K of each.
struct WallCase {
    const char* name;
    Table table;
    std::uint8_t level;
    std::uint8_t wall;
    std::int16_t divisor;  // 0: the table's own
    // With vel_x and vel_y, this is the expected velocity after the single step against the wall.
    std::int16_t vel_x;
    std::int16_t vel_y;
};

// The change is each offset × 20 / K, truncated toward zero and added to the velocity. For K = 15:
// −299 × 20 / 15 = −398, so 300 − 398 = −98, and −35 × 20 / 15 = −46. The raised level uses 19:
// −299 × 20 / 19 = −314, which gives −14.
TEST(Reflection, SideWallPerDivisor) {
    const WallCase cases[] = {
        {"haunt 15", Table::Haunt, 0, WALL, 0, -98, -46},
        {"space 16", Table::Space, 0, WALL, 0, -73, -43},
        {"billiards 17", Table::Billiards, 0, WALL, 0, -51, -41},
        {"haunt raised 15+4", Table::Haunt, 1, 0xC4, 0, -14, -36},
        {"divisor 0 reflects nothing", Table::Haunt, 0, WALL, -1, 300, 0},
    };
    for (const WallCase& c : cases) {
        Fixture f(c.table);
        // A negative divisor in a case stands for zeroing both bounce divisors. The ball is still
        // pushed back to 101, but its velocity stays 300, 0.
        if (c.divisor < 0) {
            f.sim().physics_params.bounce_divisor_x = 0;
            f.sim().physics_params.bounce_divisor_y = 0;
        }
        f.fill(116, 50, 200, 200, c.wall);
        f.place_ball(0, 100, 100, 300, 0, c.level);
        step_balls(f.table());
        // The ball moved two pixels to 102 and was pushed one pixel back.
        EXPECT_EQ(f.slots().pos_x[0], 101) << c.name;
        EXPECT_EQ(f.slots().pos_y[0], 100) << c.name;
        EXPECT_EQ(f.slots().vel_x[0], c.vel_x) << c.name;
        EXPECT_EQ(f.slots().vel_y[0], c.vel_y) << c.name;
        EXPECT_EQ(f.sim().contact_dir, 48) << c.name;
        EXPECT_EQ(f.sim().opposite_dir, 23) << c.name;
    }
}

// A level-1 ball passes through the playfield wall colour and keeps the full two-pixel move and
// its velocity.
TEST(Reflection, WallsOfTheOtherLevelAreFree) {
    Fixture f;
    f.fill(116, 50, 200, 200, WALL);
    f.place_ball(0, 100, 100, 300, 0, 1);
    step_balls(f.table());
    EXPECT_EQ(f.slots().pos_x[0], 102);
    EXPECT_EQ(f.slots().vel_x[0], 300);
}

// Slot 0 reflects exactly as in the haunt 15 case. Slot 3, handled later in the same step, is
// moved back to 101 but keeps its velocity.
TEST(Reflection, SecondBallOfAStepIsOnlyPushedOut) {
    Fixture f;
    f.fill(116, 50, 200, 200, WALL);
    f.place_ball(0, 100, 60, 300, 0);
    f.place_ball(3, 100, 150, 300, 0);
    step_balls(f.table());
    EXPECT_EQ(f.slots().vel_x[0], -98);
    EXPECT_EQ(f.slots().pos_x[3], 101);
    EXPECT_EQ(f.slots().vel_x[3], 300);
    EXPECT_EQ(f.slots().vel_y[3], 0);
}

TEST(Probing, BallsLowInThePictureAreNotProbed) {
    Fixture f;
    f.fill(0, 370, 319, 399, WALL);
    f.place_ball(0, 100, 384, 0, 0);
    f.place_ball(1, 200, 383, 0, 0);
    step_balls(f.table());
    EXPECT_EQ(f.slots().pos_x[0], 100);
    EXPECT_EQ(f.slots().pos_y[0], 384);
    EXPECT_NE(f.slots().pos_x[1], 200);
}

// Every probe lands outside the picture and reads as free, so there is no push and no reflection.
TEST(Probing, ReadsOutsideThePictureAreFree) {
    Fixture f;
    f.fill(0, 0, 319, 399, WALL);
    // Linear offset 300 * 320 + 32000 is the first byte past the picture.
    f.place_ball(0, 32000, 300, 0, 0);
    step_balls(f.table());
    EXPECT_EQ(f.slots().pos_x[0], 32000);
    EXPECT_EQ(f.slots().vel_x[0], 0);
}

// The wall on the left covers column 100 and the one on the right starts at 114, so each pass
// finds a contact. The test checks only that the step returns and that the ball stays within one
// pixel.
TEST(Probing, WedgedBallDoesNotHangTheStep) {
    // Walls on both sides of the ball box: every pass pushes it one way or the other.
    Fixture f;
    f.fill(0, 0, 100, 399, WALL);
    f.fill(114, 0, 319, 399, WALL);
    f.place_ball(0, 100, 100, 0, 0);
    step_balls(f.table());
    EXPECT_GE(f.slots().pos_x[0], 99);
    EXPECT_LE(f.slots().pos_x[0], 101);
    EXPECT_EQ(f.slots().pos_y[0], 100);
}

// The bumper hook of these tests: kicks with strength 4, sets a cooldown of 3 frames and
// counts its calls in the table variables.
struct BumperLog {
    // Number of hook calls so far. The other fields hold the arguments of the latest call.
    int calls;
    std::uint8_t colour;
    std::int16_t x;
    std::uint16_t y;
    int slot;
};

// Hook for the tests: records the call in the table variables, arms a kick of 4 and sets whichever
// cooldown bumper_cooldown selects for the table's configuration.
void kick_bumper(engine::TableProgram& table, std::uint8_t colour, std::int16_t x, std::uint16_t y,
                 int slot) {
    // The table variables are read as a BumperLog. The tests expect calls to start at 0 in a fresh
    // fixture.
    auto& log = table.table_variables_as<BumperLog>();
    log = {log.calls + 1, colour, x, y, slot};
    table.simulation.kick_strength = 4;
    engine::simulation::bumper_cooldown(table.simulation, table.config.simulation) = 3;
}

// The kick is 4 × normal = (−244, −4), added to the incoming velocity (300, 0). kick_strength is
// used up back to 0. On table_haunt, bumper_cooldown resolves to own_bumper_cooldown.
TEST(Bumper, HookKicksAlongTheNormal) {
    Fixture f;
    f.config.hooks.handle_bumper_hit = kick_bumper;
    f.fill(116, 50, 200, 200, 0xD0);
    f.place_ball(2, 100, 100, 300, 0);
    step_balls(f.table());
    const auto& log = f.table().table_variables_as<BumperLog>();
    EXPECT_EQ(log.calls, 1);
    EXPECT_EQ(log.colour, 0xD0);
    EXPECT_EQ(log.x, 116);  // probe 48 at (14,7) of the box at (102,100)
    EXPECT_EQ(log.y, 107);
    EXPECT_EQ(log.slot, 2);
    // Kick 4 along (-61,-1) instead of a reflection.
    EXPECT_EQ(f.slots().vel_x[2], 300 - 244);
    EXPECT_EQ(f.slots().vel_y[2], -4);
    EXPECT_EQ(f.sim().kick_strength, 0);
    EXPECT_EQ(f.sim().own_bumper_cooldown, 3);
    EXPECT_EQ(f.sim().trigger_cooldown, 0);
}

// While own_bumper_cooldown is nonzero the hook is not called, and the bumper colour reflects like
// WALL, giving the same −98.
TEST(Bumper, CooldownMakesItAWall) {
    Fixture f;
    f.config.hooks.handle_bumper_hit = kick_bumper;
    f.sim().own_bumper_cooldown = 1;
    f.fill(116, 50, 200, 200, 0xD0);
    f.place_ball(0, 100, 100, 300, 0);
    step_balls(f.table());
    EXPECT_EQ(f.table().table_variables_as<BumperLog>().calls, 0);
    EXPECT_EQ(f.slots().vel_x[0], -98);
}

// On table_sorcery the hook's cooldown lands in trigger_cooldown instead.
TEST(Bumper, SharedCooldownStopsTriggers) {
    Fixture f(Table::Sorcery);
    f.config.hooks.handle_bumper_hit = kick_bumper;
    f.fill(116, 50, 200, 200, 0xD1);
    f.place_ball(0, 100, 100, 300, 0);
    step_balls(f.table());
    EXPECT_EQ(f.table().table_variables_as<BumperLog>().calls, 1);
    EXPECT_EQ(f.sim().trigger_cooldown, 3);
}

// The class depends on table, colour and level together. On table_myth, for example, 0xB8 is a
// bumper on level 0 but free on level 1.
TEST(Bumper, MythBumperColoursByLevel) {
    using engine::simulation::classify_probe;
    using engine::simulation::ProbeClass;
    const SimulationConfig myth = config_of(Table::Myth);
    EXPECT_EQ(classify_probe(myth, 0xB8, 0), ProbeClass::Bumper);
    EXPECT_EQ(classify_probe(myth, 0xD0, 0), ProbeClass::Free);
    EXPECT_EQ(classify_probe(myth, 0xD3, 0), ProbeClass::Solid);
    EXPECT_EQ(classify_probe(myth, 0xDF, 0), ProbeClass::Flipper);
    EXPECT_EQ(classify_probe(myth, 0xFF, 1), ProbeClass::Bumper);
    EXPECT_EQ(classify_probe(myth, 0xB8, 1), ProbeClass::Free);
    EXPECT_EQ(classify_probe(myth, 0xCB, 1), ProbeClass::Solid);
    EXPECT_EQ(classify_probe(myth, 0xD3, 1), ProbeClass::Free);

    const SimulationConfig space = config_of(Table::Space);
    EXPECT_EQ(classify_probe(space, 0xCF, 0), ProbeClass::Free);
    EXPECT_EQ(classify_probe(space, 0xD0, 0), ProbeClass::Bumper);
    EXPECT_EQ(classify_probe(space, 0xDF, 1), ProbeClass::Flipper);
    const SimulationConfig haunt = config_of(Table::Haunt);
    EXPECT_EQ(classify_probe(haunt, 0xDF, 1), ProbeClass::Free);
    EXPECT_EQ(classify_probe(haunt, 0xCF, 0), ProbeClass::Bumper);
    EXPECT_EQ(classify_probe(haunt, 0xD3, 0), ProbeClass::Solid);
    EXPECT_EQ(classify_probe(haunt, 0xF0, 0), ProbeClass::Free);
    EXPECT_EQ(classify_probe(haunt, 0xC6, 1), ProbeClass::Solid);
    EXPECT_EQ(classify_probe(haunt, 0xD0, 1), ProbeClass::Free);
}

// An upward ball meeting a ceiling with nine probes: the top edge (probes 16..9) and the pixel
// under probe 8. It moves 4 lines up from 100 to 96 first.
struct HardHitCase {
    const char* name;
    Table table;
    std::int16_t vel_y;
    bool ninth_probe;
    // Sound request left pending before the step. expected is the request after it.
    std::uint16_t pending;
    std::uint16_t expected;
};

// Sound 3 is posted only when all of these hold: nine contacts, no request waiting, vel_y at −600
// rather than −500, and table_haunt.
TEST(HardHit, PostsItsSoundOnlyUnderItsConditions) {
    constexpr std::uint16_t NONE = engine::game::NO_SOUND;
    const HardHitCase cases[] = {
        {"nine contacts", Table::Haunt, -600, true, NONE, 3},
        {"eight contacts", Table::Haunt, -600, false, NONE, NONE},
        {"request waiting", Table::Haunt, -600, true, 7, 7},
        {"not fast enough", Table::Haunt, -500, true, NONE, NONE},
        {"other tables", Table::Sorcery, -600, true, NONE, NONE},
    };
    for (const HardHitCase& c : cases) {
        Fixture f(c.table);
        // Ceiling row under probes 16..9. The optional pixel at (111, 97) becomes the ninth
        // contact.
        f.fill(104, 96, 110, 96, WALL);
        if (c.ninth_probe) {
            f.pixel(111, 97) = WALL;
        }
        f.place_ball(0, 100, 100, 0, c.vel_y);
        // Setting a pending request shows that an existing request is never overwritten.
        f.table().game.sound.sound_request = c.pending;
        step_balls(f.table());
        EXPECT_EQ(f.table().game.sound.sound_request, c.expected) << c.name;
        EXPECT_EQ(f.slots().pos_y[0], 97) << c.name;  // direction 12: one line down
    }
}

}  // namespace
}  // namespace simulation_test

namespace simulation_test {
namespace {

// A wall frame around a free area, with 8×8 blocks on staggered rows. Blocks where (x + y) % 3 ==
// 0 use bumper colour 0xD1 and the rest are WALL, so bumpers, walls and ball pairs all occur over
// 30 000 steps.
TEST(Soak, FiveBallsStayInsideAWalledBox) {
    Fixture f;
    f.fill(0, 0, 319, 399, WALL);
    f.fill(20, 20, 299, 359, FREE);
    for (int y = 60; y < 320; y += 40) {
        for (int x = 50 + (y / 40 % 2) * 20; x < 270; x += 40) {
            f.fill(x, y, x + 7, y + 7, (x + y) % 3 == 0 ? 0xD1 : WALL);
        }
    }
    // Every bumper hit sets own_bumper_cooldown to 3, and the loop clears it every third step so
    // that bumpers keep firing.
    f.config.hooks.handle_bumper_hit = kick_bumper;
    for (int slot = 0; slot < 5; ++slot) {
        f.place_ball(slot, static_cast<std::int16_t>(30 + 50 * slot),
                     static_cast<std::uint16_t>(30 + 40 * slot),
                     static_cast<std::int16_t>(400 - 150 * slot), 300);
    }
    for (int step = 0; step < 30'000; ++step) {
        step_balls(f.table());
        // Every third step adds 4 to each vel_y that is at or below 320, a rough downward pull
        // with a limit on speed.
        if (step % 3 == 2) {
            f.sim().own_bumper_cooldown = 0;
            for (std::size_t s = 0; s < 5; ++s) {
                if (f.slots().vel_y[s] <= 320) {
                    f.slots().vel_y[s] = static_cast<std::int16_t>(f.slots().vel_y[s] + 4);
                }
            }
        }
        for (std::size_t s = 0; s < 5; ++s) {
            // The limits sit 5 pixels outside the free area's left and top edges. Any ball
            // escaping the frame stops the test at the first step it happens.
            ASSERT_GE(f.slots().pos_x[s], 15) << "step " << step << " slot " << s;
            ASSERT_LE(f.slots().pos_x[s], 290) << "step " << step << " slot " << s;
            ASSERT_GE(f.slots().pos_y[s], 15) << "step " << step << " slot " << s;
            ASSERT_LE(f.slots().pos_y[s], 351) << "step " << step << " slot " << s;
        }
    }
}

}  // namespace
}  // namespace simulation_test
