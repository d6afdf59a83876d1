// The generator's validation on a small hand-made table: a clean one passes, and each fault the
// build must stop on is reported.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/validate.h"

namespace {

using artgen::Canvas;
using artgen::TableChecks;

constexpr std::uint8_t WALL = 0xEA;
constexpr std::uint8_t FLOOR = 0x05;

// Solid wall with an open room (x 20..299, lines 20..359), a mark, a raised mark buried in a
// wall block, a flipper outline on flipper art, a gate band in C0h, a lamp, and a shooter lane
// whose resting ball stands on a wall.
struct Table {
    Canvas picture{320, 400, WALL};
    TableChecks checks;

    Table() {
        picture.fill_rect(20, 20, 299, 359, FLOOR);
        picture.set(100, 100, 0xF2);
        picture.fill_rect(150, 150, 170, 170, WALL);
        picture.set(160, 160, 0xF6);
        picture.fill_rect(100, 300, 104, 302, 0xD3);
        picture.fill_rect(240, 30, 243, 31, 0xC0);
        checks.marks = {{0xF2, {{100, 100, 100, 100}}}, {0xF6, {{160, 160, 160, 160}}}};
        checks.raised_marks = {0xF6};
        checks.flipper_outlines = {{{100, 300}, {101, 300}, {102, 300}}};
        checks.flipper_boxes = {{95, 295, 110, 310}};
        checks.gate_pixels = {{240, 30}, {241, 30}, {242, 31}, {243, 31}};
        checks.gate_shift = 0x28;
        checks.gate_area = {234, 3, 296, 81};
        checks.lamp_rects = {{40, 40, 47, 47}};
        checks.forbidden_lamp_rects = {{72, 358, 135, 395}};
        checks.free_ball_spots = {{60, 60}};
        checks.lane_rest = {250, 340};
        checks.lane_wall_line = 360;
        checks.lane_exit = {0, 0, 230, 60};
    }
};

bool any_finding_contains(const std::vector<std::string>& findings, const std::string& text) {
    for (const std::string& f : findings) {
        if (f.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(Validation, ACleanTablePasses) {
    Table t;
    const auto findings = artgen::validate_table(t.picture, {}, t.checks);
    for (const std::string& finding : findings) {
        ADD_FAILURE() << finding;
    }
}

TEST(Validation, EachFaultIsReported) {
    struct Case {
        const char* fault;
        std::function<void(Table&)> make;
        const char* reported;
    };
    const Case cases[] = {
        {"stray mark", [](Table& t) { t.picture.set(30, 30, 0xF2); }, "stray pixel"},
        {"missing mark", [](Table& t) { t.picture.set(100, 100, FLOOR); }, "missing"},
        {"message colour", [](Table& t) { t.picture.set(50, 50, 0xFF); }, "must not be painted"},
        {"unplaced trigger colour", [](Table& t) { t.picture.set(50, 50, 0xF9); },
         "must not be painted"},
        {"one-pixel wall", [](Table& t) { t.picture.fill_rect(60, 200, 60, 220, WALL); },
         "thinner than 4"},
        {"raised mark near floor", [](Table& t) { t.picture.fill_rect(162, 150, 170, 170, FLOOR); },
         "within 4 pixels"},
        {"outline on a wall", [](Table& t) { t.picture.set(101, 300, WALL); }, "lies on colour"},
        {"gate pixel of a wall colour", [](Table& t) { t.picture.set(240, 30, WALL); },
         "gate pixel"},
        {"misaligned lamp", [](Table& t) { t.checks.lamp_rects[0].x0 = 41; }, "aligned"},
        {"lamp over a flipper frame",
         [](Table& t) {
             t.checks.lamp_rects.push_back({80, 380, 87, 387});
         },
         "flipper frame"},
        {"ball spot in a wall",
         [](Table& t) {
             t.checks.free_ball_spots.push_back({10, 10});
         },
         "not free floor"},
        {"no wall under the lane ball",
         [](Table& t) { t.picture.fill_rect(250, 360, 264, 363, FLOOR); }, "no wall under"},
        {"lane shut off", [](Table& t) { t.picture.fill_rect(20, 300, 299, 305, WALL); },
         "does not lead"},
    };
    for (const Case& c : cases) {
        Table t;
        c.make(t);
        const auto findings = artgen::validate_table(t.picture, {}, t.checks);
        EXPECT_TRUE(any_finding_contains(findings, c.reported)) << c.fault;
    }
}

}  // namespace
