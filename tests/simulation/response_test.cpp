// The contact response and the ball-ball collision, fed with contact lists directly.

#include <gtest/gtest.h>

#include "fixture.h"

namespace simulation_test {
namespace {

using engine::simulation::collide_balls;
using engine::simulation::contact_direction;
using engine::simulation::ContactList;
using engine::simulation::resolve_contact;
using engine::simulation::step_balls;

TEST(ContactDirection, FromTheRecordedIndices) {
    struct Case {
        std::vector<std::uint8_t> entries;
        int direction;
    };
    const Case cases[] = {
        {{48, 47, 2, 1}, 48},           // around the right-hand point, physics order
        {{14, 13, 12, 11, 10}, 12},     // top edge
        {{35, 5}, 44},                  // a span over 24: the other side of the ring
        {{25, 1}, 13},                  // a span of exactly 24
        {{26, 1}, 37},                  // 1 + 12 + 24
        {{24}, 24},                     // a single contact
        {{2, 47, 1, 48}, 1},            // wrap with another first and last: 48 + 1, wrapped
        {{1, 48}, 48},                  // f = 1, l = 48
        {{40, 39, 38, 37, 36, 33}, 36}  // bottom edge
    };
    for (const Case& c : cases) {
        ContactList list;
        for (const std::uint8_t k : c.entries) {
            list.entries[list.count++] = k;
        }
        EXPECT_EQ(contact_direction(list), c.direction) << int{c.entries.front()};
    }
}

// A ball at (100,350) touching a rising flipper with a single contact.
struct FlipperCase {
    const char* name;
    Table table;
    std::uint16_t pos_y;
    std::uint8_t direction;
    std::uint8_t flipper;  // 1 left, 2 right
    std::uint8_t latch;
    std::int16_t vel_y;
    std::int16_t expected_x;  // pos_x from 100
    std::uint16_t expected_y;
    std::int16_t expected_vel_x;
    std::int16_t expected_vel_y;
};

TEST(FlipperResponse, SidePushAndKick) {
    const FlipperCase cases[] = {
        // Side push row 42 (35,-32) x (2,5); vel_y at or above 30 is dropped first.
        {"right side", Table::Haunt, 350, 48, 1, 0, 100, 100, 349, -70, -160},
        {"right side, slow", Table::Haunt, 350, 1, 1, 0, 29, 100, 349, -70, -131},
        {"upper right", Table::Haunt, 350, 42, 1, 0, 0, 100, 349, -70, -160},
        // Side push row 32 (-28,-35).
        {"top and left", Table::Haunt, 350, 6, 1, 0, 100, 100, 349, 56, -175},
        {"lower left", Table::Haunt, 350, 32, 1, 0, 100, 100, 349, 56, -175},
        {"side push ignores the latch", Table::Haunt, 350, 48, 1, 1, 0, 100, 349, -70, -160},
        // Bottom edge: kick at position 5, (2, 49) x (4, 6).
        {"left kick", Table::Haunt, 350, 36, 1, 0, 100, 100, 349, 8, -294},
        {"left kick, direction 41", Table::Haunt, 350, 41, 1, 0, 39, 100, 349, 8, 39 - 294},
        {"right kick", Table::Haunt, 350, 36, 2, 0, 100, 100, 349, -8, -294},
        {"latched: lift only", Table::Haunt, 350, 36, 1, 1, 100, 100, 349, 0, 100},
        // The upper flipper's region of table_space.
        {"space upper push", Table::Space, 200, 48, 2, 0, 0, 100, 199, -105, -32},
        {"space upper right kick", Table::Space, 200, 36, 2, 0, 0, 100, 199, -4, -98},
        {"space upper left kick", Table::Space, 200, 36, 1, 0, 0, 100, 199, 6, -294},
        {"space lower right kick", Table::Space, 350, 36, 2, 0, 0, 100, 349, -6, -294},
        // table_myth: above line 300 a wall push-out, then the third flipper's kick at the
        // right flipper's position 5 (368, 216) below line 310.
        {"myth above 300", Table::Myth, 250, 48, 2, 0, 100, 98, 251, -368, -216},
        {"myth above 300, latched", Table::Myth, 250, 36, 1, 1, 100, 100, 249, 0, 100},
        {"myth 300..309", Table::Myth, 305, 36, 2, 0, -50, 99, 305, -368, -266},
        {"myth lower left kick", Table::Myth, 350, 36, 1, 0, 100, 100, 349, 8, -245},
    };
    for (const FlipperCase& c : cases) {
        Fixture f(c.table);
        f.place_ball(0, 100, c.pos_y, 0, c.vel_y);
        f.sim().left_flipper.position = 5;
        f.sim().right_flipper.position = 5;
        f.sim().flipper_contact = c.flipper;
        f.sim().velocity_latch = c.latch;
        f.set_contacts({c.direction});
        resolve_contact(f.table(), 0);
        EXPECT_EQ(f.slots().pos_x[0], c.expected_x) << c.name;
        EXPECT_EQ(f.slots().pos_y[0], c.expected_y) << c.name;
        EXPECT_EQ(f.slots().vel_x[0], c.expected_vel_x) << c.name;
        EXPECT_EQ(f.slots().vel_y[0], c.expected_vel_y) << c.name;
    }
}

TEST(FlipperResponse, OnlyARisingFlipperKicks) {
    // The left flipper's outline under the ball's bottom edge (probes 33..40).
    for (const std::uint8_t rising : {0, 1}) {
        Fixture f;
        f.fill(104, 363, 110, 363, engine::simulation::COLOUR_FLIPPER);
        f.place_ball(0, 100, 350, 0, 20);
        f.sim().left_flipper.position = 5;
        f.sim().left_flipper.rising = rising;
        f.table().runtime.keys.left_flipper_key = rising;
        step_balls(f.table());
        if (rising) {
            EXPECT_EQ(f.slots().pos_y[0], 349);
            EXPECT_EQ(f.slots().vel_x[0], 8);
            EXPECT_EQ(f.slots().vel_y[0], 20 - 294);
        } else {
            // A wall: direction 36, pushed one line up, reflected off (-2,-40): Q = 1280,
            // D = 64, dy0 = -20, dvy = -26.
            EXPECT_EQ(f.slots().pos_y[0], 349);
            EXPECT_EQ(f.slots().vel_x[0], 0);
            EXPECT_EQ(f.slots().vel_y[0], -6);
        }
    }
}

TEST(Response, KickReplacesReflectionAndNudge) {
    Fixture f;
    f.place_ball(0, 100, 100, 0, 0);
    f.sim().kick_strength = 4;
    f.table().runtime.tilt.nudge_timer = 9;
    f.set_contacts({12});
    resolve_contact(f.table(), 0);
    EXPECT_EQ(f.slots().pos_y[0], 101);
    EXPECT_EQ(f.slots().vel_x[0], -8);
    EXPECT_EQ(f.slots().vel_y[0], 160);
}

TEST(Response, NudgeTermAfterAReflection) {
    struct Case {
        const char* name;
        Table table;
        std::uint8_t direction;
        std::uint8_t nudge_timer;
        std::uint8_t from_left, left_flipper, from_right;
        std::int16_t vel_x, vel_y;
    };
    const Case cases[] = {
        {"nudge from left", Table::Haunt, 24, 9, 1, 0, 0, 7, -72},
        {"left flipper key", Table::Haunt, 24, 9, 0, 1, 0, 7, -72},
        {"left wins over right", Table::Haunt, 24, 9, 1, 0, 1, 7, -72},
        {"nudge from right", Table::Haunt, 24, 9, 0, 0, 1, -7, -72},
        {"no key", Table::Haunt, 24, 9, 0, 0, 0, 0, -72},
        {"other tables kick 20", Table::Sorcery, 24, 9, 1, 0, 0, 20, -72},
        {"timer below 2", Table::Haunt, 24, 1, 1, 0, 0, 0, 0},
        {"direction 3", Table::Haunt, 3, 9, 1, 0, 0, 0, 0},
        {"direction 4", Table::Haunt, 4, 2, 1, 0, 0, 7, -16},
        {"direction 42", Table::Haunt, 42, 2, 1, 0, 0, 7, -16},
        {"direction 43", Table::Haunt, 43, 2, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Fixture f(c.table);
        f.place_ball(0, 100, 100, 0, 0);
        auto& runtime = f.table().runtime;
        runtime.tilt.nudge_timer = c.nudge_timer;
        runtime.keys.nudge_from_left_key = c.from_left;
        runtime.keys.left_flipper_key = c.left_flipper;
        runtime.keys.nudge_from_right_key = c.from_right;
        f.set_contacts({c.direction});
        resolve_contact(f.table(), 0);
        EXPECT_EQ(f.slots().vel_x[0], c.vel_x) << c.name;
        EXPECT_EQ(f.slots().vel_y[0], c.vel_y) << c.name;
    }
}

TEST(Response, ExtremeVelocitiesSaturate) {
    Fixture f;
    // Q = 3968 x -32768; Q / 3905 = -33296 does not fit 16 bits and saturates to 32767, and so
    // does 32767 x 20 / 15. Q / 32760 = -3968 gives 3968 x 20 / 15 = 5290.
    f.place_ball(0, 100, 100, -32768, -32768);
    f.set_contacts({48});
    resolve_contact(f.table(), 0);
    EXPECT_EQ(f.sim().reflection_dvx, 32767);
    EXPECT_EQ(f.sim().reflection_dvy, 5290);
    EXPECT_EQ(f.slots().vel_x[0], -1);
    EXPECT_EQ(f.slots().vel_y[0], -32768 + 5290);
}

// Slot 0 at (100,100) and slot 1 at (114,100), on the same line: slot 1 is A. Their rings meet
// where A's left edge (22..27) lies on B's right edge: direction 24 for A, 47 for B.
// A: m = 1952, m2 = 2, D = 14948; B: m = 539, m2 = 7, D = 1200; both over 35 (39 raised).
struct PairCase {
    const char* name;
    std::uint8_t level;
    std::int16_t a_vel_x, a_vel_y, b_vel_x, b_vel_y;
};

TEST(BallPair, ExchangesTheDifferenceOfTheReflections) {
    const PairCase cases[] = {
        {"playfield, 35", 0, 12, 32, -12, -32},
        {"raised, 39", 1, 0, 28, 0, -28},
    };
    for (const PairCase& c : cases) {
        Fixture f;
        f.place_ball(0, 100, 100, 100, 0, c.level);
        f.place_ball(1, 114, 100, -100, 0, c.level);
        collide_balls(f.table(), 0, 1);
        EXPECT_EQ(f.slots().pos_x[1], 115) << c.name;
        EXPECT_EQ(f.slots().pos_x[0], 99) << c.name;
        EXPECT_EQ(f.slots().vel_x[1], c.a_vel_x) << c.name;
        EXPECT_EQ(f.slots().vel_y[1], c.a_vel_y) << c.name;
        EXPECT_EQ(f.slots().vel_x[0], c.b_vel_x) << c.name;
        EXPECT_EQ(f.slots().vel_y[0], c.b_vel_y) << c.name;
        EXPECT_EQ(f.sim().physics_params.bounce_divisor_x, 15) << c.name;
        EXPECT_EQ(f.sim().physics_params.bounce_divisor_y, 15) << c.name;
    }
}

TEST(BallPair, ResultIgnoresTheNudgeTerm) {
    Fixture f;
    f.table().runtime.tilt.nudge_timer = 9;
    f.table().runtime.keys.nudge_from_left_key = 1;
    f.place_ball(0, 100, 100, 100, 0);
    f.place_ball(1, 114, 100, -100, 0);
    collide_balls(f.table(), 0, 1);
    EXPECT_EQ(f.slots().vel_x[1], 12);
    EXPECT_EQ(f.slots().vel_y[1], 32);
}

TEST(BallPair, UpperBallRestingOnAnother) {
    Fixture f;
    f.place_ball(2, 100, 100);
    f.place_ball(0, 100, 87);
    collide_balls(f.table(), 0, 2);
    EXPECT_EQ(f.sim().contact_list.count, 1);  // replaced by the opposite direction for B
    EXPECT_EQ(f.slots().pos_y[0], 86);
    EXPECT_EQ(f.slots().pos_y[2], 101);
    EXPECT_EQ(f.sim().contact_dir, 11);
}

struct PairTestCase {
    const char* name;
    int slot_a, slot_b;
    std::int16_t bx;
    std::uint16_t by;
    std::uint8_t level_b;
    std::uint16_t active_a;
    bool collides;
};

TEST(BallPair, WhichPairsTheStepTests) {
    const PairTestCase cases[] = {
        {"0 and 1 side by side", 0, 1, 114, 100, 0, 1, true},
        {"1 and 2", 1, 2, 114, 100, 0, 1, true},
        {"different levels", 0, 1, 114, 100, 1, 1, false},
        {"drained slot 0", 0, 2, 114, 100, 0, 0, false},
        {"slots 3 and 4 never", 3, 4, 114, 100, 0, 1, false},
        {"slot 0 and 3 never", 0, 3, 114, 100, 0, 1, false},
        // The boxes overlap, but the rings have gaps at the corners.
        {"corners only", 0, 1, 113, 87, 0, 1, false},
    };
    for (const PairTestCase& c : cases) {
        Fixture f;
        f.place_ball(c.slot_a, 100, 100);
        f.place_ball(c.slot_b, c.bx, c.by, 0, 0, c.level_b);
        f.slots().active[static_cast<std::size_t>(c.slot_a)] = c.active_a;
        step_balls(f.table());
        const bool moved = f.slots().pos_x[static_cast<std::size_t>(c.slot_a)] != 100 ||
                           f.slots().pos_y[static_cast<std::size_t>(c.slot_a)] != 100;
        EXPECT_EQ(moved, c.collides) << c.name;
    }
}

}  // namespace
}  // namespace simulation_test
