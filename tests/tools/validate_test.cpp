// The generator's validation on small hand-made tables: a clean one passes, and each fault the
// build must stop on is reported, for every gate kind and every table's colour classes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/simulation/config.h"
#include "tables/billiards/table_data.h"
#include "tables/haunt/table_data.h"
#include "tables/myth/table_data.h"
#include "tables/sorcery/table_data.h"
#include "tables/space/table_data.h"
#include "tools/artgen/from_config.h"
#include "tools/artgen/shared_art.h"
#include "tools/artgen/validate.h"

namespace {

using artgen::Canvas;
using artgen::ColourClasses;
using artgen::GateCheck;
using artgen::GateKind;
using artgen::PixelXY;
using artgen::TableChecks;

// WALL (EAh) lies inside the solid range CFh..EFh that plain_classes sets, and FLOOR (05h) lies
// below every class, so walls and floor are told apart by those bounds alone.
constexpr std::uint8_t WALL = 0xEA;
constexpr std::uint8_t FLOOR = 0x05;
// Both marks lie above the solid range (EFh), so they count neither as wall nor as floor.
constexpr std::uint8_t LANE_MARK = 0xF2;
constexpr std::uint8_t RAMP_MARK = 0xF6;

// The colour classes of the common tables: walls CFh..EFh, raised walls C3h..C6h, the overlay
// band up to C5h, FFh never painted.
ColourClasses plain_classes() {
    ColourClasses classes;
    classes.solid_min = 0xCF;
    classes.solid_max = 0xEF;
    classes.raised_solid_min = 0xC3;
    classes.raised_solid_max = 0xC6;
    // Colours up to C5h form the overlay band; the "mark in the overlay band" case paints a B5h
    // mark, which lies below this bound, and expects it to be refused as a trigger candidate.
    classes.ball_overlay_max = 0xC5;
    classes.raised_ball_max = 0xC2;
    // FFh is the only forbidden colour here; the colour-class cases replace the whole set of
    // classes with each table's own.
    classes.forbidden = {0xFF};
    return classes;
}

// Solid wall with an open room (x 20..299, lines 20..359), a mark, a raised mark buried in a
// wall block, a flipper outline on flipper art, a lamp, and a shooter lane whose resting ball
// stands on a wall. Gates are added by the cases.
struct Table {
    Canvas picture{320, 400, WALL};
    // A case can edit the declarations, the picture or both; a case that changes only one side
    // makes the mismatch it expects to see reported.
    TableChecks checks;

    Table() {
        picture.fill_rect(20, 20, 299, 359, FLOOR);
        picture.set(100, 100, LANE_MARK);
        // A 21x21 wall block has the raised mark at its centre, so floor is 10 pixels away on
        // every side; the "raised mark near floor" case opens floor from x 162, 2 pixels from the
        // mark, and expects "within 4 pixels".
        picture.fill_rect(150, 150, 170, 170, WALL);
        picture.set(160, 160, RAMP_MARK);
        picture.fill_rect(100, 300, 104, 302, 0xD3);
        checks.classes = plain_classes();
        // Each mark colour lists the rectangles it may occupy, here single pixels matching the
        // set() calls above; a pixel outside them is reported as "stray pixel", and a listed place
        // left unpainted is reported as "missing".
        checks.marks = {{LANE_MARK, {{100, 100, 100, 100}}}, {RAMP_MARK, {{160, 160, 160, 160}}}};
        // Every rule colour has a placement, so the clean table passes; pushing F3h without one
        // gives "has no placement".
        checks.rule_colours = {LANE_MARK, RAMP_MARK, 0xF9};
        // The F9h mark at (200,100) is the target of the absolute gate's "over a mark" case and of
        // the ball spot at (190,95).
        checks.marks.push_back({0xF9, {{200, 100, 200, 100}}});
        picture.set(200, 100, 0xF9);
        checks.raised_marks = {RAMP_MARK};
        checks.flipper_outlines = {{{100, 300}, {101, 300}, {102, 300}}};
        checks.flipper_boxes = {{95, 295, 110, 310}};
        // Lamp 1 has two rectangles, both 40..47 by 40..47; the cases change lamps[0].image to
        // move, widen, narrow or misalign it against the listed one.
        checks.lamps = {{1, {40, 40, 47, 47}, {40, 40, 47, 47}}};
        // The "lamp over a flipper frame" case places lamp 2 at 80..87 by 380..387, inside this
        // rectangle, and expects "flipper frame".
        checks.forbidden_lamp_rects = {{72, 358, 135, 395}};
        // A ball at (60,60) sits on open floor with nothing excused; the later cases add spots
        // with excused mark colours and a reason string.
        checks.ball_spots = {{{60, 60}, {}, {}}};
        checks.lane_rest = {250, 340};
        checks.lane_wall_line = 360;
        checks.lane_exit = {0, 0, 230, 60};
    }

    // A shifted gate: two-pixel entries of C0h that close into walls E8h.
    void add_shift_gate() {
        GateCheck gate;
        gate.kind = GateKind::Shift;
        gate.pixels_per_entry = 2;
        // Closing adds 28h to each pixel, so C0h + 28h = E8h, inside CFh..EFh, and the closed gate
        // is wall; the "never closes" case sets the shift to 01h, which gives C1h, below both
        // solid ranges.
        gate.shift = 0x28;
        gate.list = {{{240, 30}, {242, 31}}, 2, {234, 3, 296, 81}};
        for (const PixelXY& px : artgen::gate_pixels(gate.list, 2)) {
            // C0h lies below solid_min and raised_solid_min, so the open gate reads as free; the
            // "wall colour under the open gate" case puts E8h there instead.
            picture.set(px.x, px.y, 0xC0);
        }
        checks.gates.push_back(gate);
    }

    // An absolute gate of 26 single pixels, painted open (01h), closed ECh.
    void add_absolute_gate() {
        GateCheck gate;
        gate.kind = GateKind::Absolute;
        gate.pixels_per_entry = 1;
        // ECh is inside CFh..EFh and 01h is floor; the picture must show the open colour, since
        // painting ECh at an entry gives "not the gate's own".
        gate.closed_colour = 0xEC;
        gate.open_colour = 0x01;
        gate.list.expected_entries = 26;
        gate.list.area = {250, 280, 290, 300};
        for (int i = 0; i < 26; ++i) {
            gate.list.entries.push_back({260 + i % 13, 290 + i / 13});
            picture.set(260 + i % 13, 290 + i / 13, 0x01);
        }
        checks.gates.push_back(gate);
    }

    // An outlane diverter: a diagonal of 16 two-pixel entries painted as the wall EDh and a post
    // of 25 entries painted free 01h.
    void add_swap_gate() {
        GateCheck gate;
        gate.kind = GateKind::Swap;
        gate.pixels_per_entry = 2;
        gate.closed_colour = 0xED;
        gate.open_colour = 0x01;
        gate.list = {{}, 16, {200, 250, 230, 270}};
        gate.other = {{}, 25, {240, 240, 245, 270}};
        for (int i = 0; i < 16; ++i) {
            // Each diagonal step paints two pixels of EDh one line lower, so the wall line is only
            // two pixels wide, yet the "passes" case expects no finding at all.
            gate.list.entries.push_back({205 + i, 252 + i});
            picture.fill_rect(205 + i, 252 + i, 206 + i, 252 + i, 0xED);
        }
        for (int i = 0; i < 25; ++i) {
            gate.other.entries.push_back({242, 242 + i});
            picture.fill_rect(242, 242 + i, 243, 242 + i, 0x01);
        }
        checks.gates.push_back(gate);
    }
};

// A case names only a fragment of the message it expects, so a substring match is enough, and any
// other findings the table produces are ignored.
bool any_finding_contains(const std::vector<std::string>& findings, const std::string& text) {
    for (const std::string& f : findings) {
        if (f.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Each finding goes on its own indented line, so a failed expectation shows everything the
// validator reported.
std::string joined(const std::vector<std::string>& findings) {
    std::string text;
    for (const std::string& f : findings) {
        text += "\n  " + f;
    }
    return text;
}

struct Case {
    const char* fault;
    std::function<void(Table&)> make;
    const char* reported;  // nullptr: the table passes
};

// Each case builds a fresh Table, so one case's edits never reach the next; a nullptr case
// requires an empty result, while any other case only needs its fragment to appear.
void run_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        Table t;
        c.make(t);
        const auto findings = artgen::validate_table(t.picture, t.checks);
        if (c.reported == nullptr) {
            EXPECT_TRUE(findings.empty()) << c.fault << joined(findings);
        } else {
            EXPECT_TRUE(any_finding_contains(findings, c.reported))
                << c.fault << ": expected \"" << c.reported << "\" in" << joined(findings);
        }
    }
}

TEST(Validation, CommonFaultsAreReported) {
    // Apart from the clean table, each case breaks exactly one rule, so the fragment it names is
    // the one the validator must produce.
    run_cases({
        {"the clean table", [](Table&) {}, nullptr},
        {"stray mark", [](Table& t) { t.picture.set(30, 30, LANE_MARK); }, "stray pixel"},
        {"missing mark", [](Table& t) { t.picture.set(100, 100, FLOOR); }, "missing"},
        {"rule colour without a place", [](Table& t) { t.checks.rule_colours.push_back(0xF3); },
         "has no placement"},
        {"unplaced rule colour painted",
         [](Table& t) {
             // F3h is a rule colour with no placement, so painting it anywhere is reported with
             // "must not be painted".
             t.checks.rule_colours.push_back(0xF3);
             t.picture.set(50, 50, 0xF3);
         },
         "must not be painted"},
        {"mark in the overlay band",
         [](Table& t) {
             // B5h is at or below ball_overlay_max C5h, so this listed and painted mark is
             // reported as no trigger candidate.
             t.checks.marks.push_back({0xB5, {{210, 100, 210, 100}}});
             t.picture.set(210, 100, 0xB5);
         },
         "not a trigger candidate on the playfield"},
        {"one-pixel wall", [](Table& t) { t.picture.fill_rect(60, 200, 60, 220, WALL); },
         "thinner than 4"},
        {"a target mark in the raised wall colours is not a wall",
         [](Table& t) {
             t.checks.classes.ball_overlay_max = 0xBF;  // C0h and up are trigger candidates
             // C4h lies in the raised wall range C3h..C6h, but as a listed single-pixel mark above
             // the lowered band it must not be reported as a thin wall; the next case paints an
             // unlisted C4h line and expects "thinner than 4".
             t.checks.marks.push_back({0xC4, {{60, 200, 60, 200}}});
             t.picture.set(60, 200, 0xC4);
         },
         nullptr},
        {"a thin raised wall that is no mark",
         [](Table& t) { t.picture.fill_rect(60, 200, 60, 220, 0xC4); }, "thinner than 4"},
        {"raised mark near floor", [](Table& t) { t.picture.fill_rect(162, 150, 170, 170, FLOOR); },
         "within 4 pixels"},
        {"outline on a wall", [](Table& t) { t.picture.set(101, 300, WALL); }, "lies on colour"},
        {"outline outside its box", [](Table& t) { t.checks.flipper_boxes[0].x1 = 100; },
         "outside the flipper boxes"},
        {"flipper art outside the boxes", [](Table& t) { t.picture.set(30, 200, 0xDD); },
         "flipper art colour DDh"},
        {"no wall under the lane ball",
         [](Table& t) { t.picture.fill_rect(250, 360, 264, 363, FLOOR); }, "no wall under"},
        {"lane shut off", [](Table& t) { t.picture.fill_rect(20, 300, 299, 305, WALL); },
         "does not lead"},
    });
}

TEST(Validation, ShiftedGate) {
    run_cases({
        {"passes", [](Table& t) { t.add_shift_gate(); }, nullptr},
        {"a wall colour under the open gate",
         [](Table& t) {
             t.add_shift_gate();
             // (240,30) is the first entry's pixel, and E8h is solid, so the open gate would be
             // blocked.
             t.picture.set(240, 30, 0xE8);
         },
         "is not free while the gate is open"},
        {"closes into a mark",
         [](Table& t) {
             t.add_shift_gate();
             // The pixel is F2h − 28h = CAh, so the closing shift turns it into the lane mark
             // colour F2h.
             t.picture.set(241, 30, LANE_MARK - 0x28);
         },
         "closes into F2h"},
        {"never closes",
         [](Table& t) {
             t.add_shift_gate();
             t.checks.gates[0].shift = 0x01;
         },
         "never closes"},
        {"outside its area",
         [](Table& t) {
             t.add_shift_gate();
             // With x1 lowered to 240, the pixels at x 241..243 fall outside the area.
             t.checks.gates[0].list.area = {234, 3, 240, 81};
         },
         "outside its area"},
        {"wrong number of entries",
         [](Table& t) {
             t.add_shift_gate();
             // The list still holds only its two entries, so the message gives both counts.
             t.checks.gates[0].list.expected_entries = 138;
         },
         "has 2 entries, not 138"},
        {"under a flipper outline",
         [](Table& t) {
             t.add_shift_gate();
             // (241,30) is the right-hand pixel of the first gate entry, so the outline and the
             // gate share it.
             t.checks.flipper_outlines[0].push_back({241, 30});
         },
         "under a flipper outline"},
    });
}

TEST(Validation, AbsoluteGate) {
    run_cases({
        {"passes", [](Table& t) { t.add_absolute_gate(); }, nullptr},
        {"painted closed",
         [](Table& t) {
             t.add_absolute_gate();
             // The first entry (260,290) now shows the closed colour instead of the open 01h.
             t.picture.set(260, 290, 0xEC);
         },
         "not the gate's own"},
        {"closed colour not a wall",
         [](Table& t) {
             t.add_absolute_gate();
             // 30h is below solid_min CFh, so the gate's two colours are not a wall and a floor.
             t.checks.gates[0].closed_colour = 0x30;
         },
         "are not a wall and a floor"},
        {"25 pixels",
         [](Table& t) {
             t.add_absolute_gate();
             // Dropping the last entry (272,291) leaves 25 against the 26 expected.
             t.checks.gates[0].list.entries.pop_back();
         },
         "has 25 entries, not 26"},
        {"pixel listed twice",
         [](Table& t) {
             t.add_absolute_gate();
             t.checks.gates[0].list.entries.back() = t.checks.gates[0].list.entries.front();
         },
         "written twice"},
        {"over a mark",
         [](Table& t) {
             t.add_absolute_gate();
             // The area is widened to the whole picture along with the move, so that only the mark
             // fault is reported and not "outside its area" as well.
             t.checks.gates[0].list.entries.back() = {200, 100};
             t.checks.gates[0].list.area = {0, 0, 319, 399};
         },
         "lies on the mark F9h"},
    });
}

TEST(Validation, OutlaneDiverter) {
    run_cases({
        {"passes, thin diagonal and post included", [](Table& t) { t.add_swap_gate(); }, nullptr},
        {"the two lists share a pixel",
         [](Table& t) {
             t.add_swap_gate();
             // As with the absolute gate, the widened area keeps the shared pixel (205,252) from
             // also being reported as out of area.
             t.checks.gates[0].other.entries.back() = t.checks.gates[0].list.entries.front();
             t.checks.gates[0].other.area = {0, 0, 319, 399};
         },
         "written twice"},
        {"a post pixel of another colour",
         [](Table& t) {
             t.add_swap_gate();
             // (242,250) is post entry 8, and it is repainted FLOOR 05h instead of the gate's open
             // colour 01h.
             t.picture.set(242, 250, FLOOR);
         },
         "not the gate's own"},
        {"a short diagonal",
         [](Table& t) {
             t.add_swap_gate();
             t.checks.gates[0].list.entries.pop_back();
         },
         "has 15 entries, not 16"},
        {"post outside its area",
         [](Table& t) {
             t.add_swap_gate();
             // With y1 at 250, post rows 251..266 fall outside its area.
             t.checks.gates[0].other.area.y1 = 250;
         },
         "second list pixel"},
    });
}

TEST(Validation, BallSpotsAndLamps) {
    run_cases({
        {"ball spot in a wall",
         [](Table& t) {
             // (10,10) lies in the wall border left by the room at 20..299.
             t.checks.ball_spots.push_back({{10, 10}, {}, {}});
         },
         "not free floor"},
        {"ball spot over a mark",
         [](Table& t) {
             // A ball placed at (95,95) covers the F2h mark at (100,100).
             t.checks.ball_spots.push_back({{95, 95}, {}, {}});
         },
         "covers the mark F2h"},
        {"declared overlap with its reason",
         [](Table& t) {
             t.checks.ball_spots.push_back({{95, 95}, {LANE_MARK}, "the hole holds the ball"});
         },
         nullptr},
        {"declared overlap without a reason",
         [](Table& t) {
             t.checks.ball_spots.push_back({{95, 95}, {LANE_MARK}, ""});
         },
         "without saying why"},
        {"declaring one mark does not excuse another",
         [](Table& t) {
             // From (190,95) the ball reaches the F9h mark at (200,100), which the declaration
             // does not name.
             t.checks.ball_spots.push_back({{190, 95}, {LANE_MARK}, "the hole holds the ball"});
         },
         "covers the mark F9h"},
        {"narrower lamp image at its place",
         [](Table& t) {
             // The image keeps the listed top-left corner and shrinks to 4 pixels wide, which is
             // allowed.
             t.checks.lamps[0].image = {40, 40, 43, 47};
         },
         nullptr},
        {"lamp image moved off its place",
         [](Table& t) {
             // The image keeps its size but starts 4 pixels right of the listed place.
             t.checks.lamps[0].image = {44, 40, 47, 47};
         },
         "not at its listed place"},
        {"lamp image wider than listed",
         [](Table& t) {
             // The right edge at 51 passes the listed 47.
             t.checks.lamps[0].image = {40, 40, 51, 47};
         },
         "within its listed size"},
        {"misaligned lamp", [](Table& t) { t.checks.lamps[0].image.x1 = 45; }, "aligned"},
        {"narrowed lamps clear of each other",
         [](Table& t) {
             // Once narrowed, lamp 1 ends at x 43 and lamp 2 starts at x 44, so the two do not
             // touch.
             t.checks.lamps[0].image = {40, 40, 43, 47};
             t.checks.lamps.push_back({2, {44, 40, 51, 47}, {44, 40, 51, 47}});
         },
         nullptr},
        {"lamps overlapping",
         [](Table& t) {
             // At full width, lamp 1 (40..47) and lamp 2 (44..51) share x 44..47.
             t.checks.lamps.push_back({2, {44, 40, 51, 47}, {44, 40, 51, 47}});
         },
         "lamp 1 overlaps lamp 2"},
        {"lamp over a flipper frame",
         [](Table& t) {
             // Lamp 2 lies wholly inside the forbidden rectangle 72..135 by 358..395.
             t.checks.lamps.push_back({2, {80, 380, 87, 387}, {80, 380, 87, 387}});
         },
         "flipper frame"},
    });
}

TEST(Validation, BumpersAndRamps) {
    // CFh is solid_min, so the bumper is a wall colour.
    constexpr std::uint8_t BUMPER = 0xCF;
    auto add_bumper = [](Table& t, artgen::Point listed) {
        t.picture.disc({60, 200}, 11.5, BUMPER);  // no single-pixel tips
        t.checks.bumpers.push_back({"bumper 1", BUMPER, listed, 12});
    };
    // A track up from its open start at line 250 to line 200; its rails reach 15 pixels out.
    auto add_ramp = [](Table& t, PixelXY mark, bool closed_end) {
        t.checks.ramps.push_back(
            {"axe ramp", {{{{200, 250}, {200, 200}}, 20, 5, closed_end}}, {mark}});
    };
    run_cases({
        {"bumper ring in its colour",
         [&](Table& t) {
             add_bumper(t, {60, 200});
         },
         nullptr},
        {"bumper ring painted over",
         [&](Table& t) {
             add_bumper(t, {60, 200});
             // The patch covers the disc's left edge; the first ring pixel reported there is
             // (50,198).
             t.picture.fill_rect(49, 198, 52, 202, WALL);
         },
         "bumper 1: (50,198) of its ring is not CFh"},
        {"bumper listed away from its disc",
         [&](Table& t) {
             // Listed 4 pixels right of the painted disc, the ring being checked leaves the disc
             // and meets floor.
             add_bumper(t, {64, 200});
         },
         "of its ring is not CFh"},
        {"mark on the track",
         [&](Table& t) {
             // (205,230) is 5 pixels to the side of the track line x = 200, halfway between its
             // ends.
             add_ramp(t, {205, 230}, false);
         },
         nullptr},
        {"mark under a rail",
         [&](Table& t) {
             // At 14 pixels out, the mark is still within the 15 pixels the rails reach.
             add_ramp(t, {214, 230}, false);
         },
         nullptr},
        {"mark beside the ramp",
         [&](Table& t) {
             // At 16 pixels out, the mark is one pixel beyond the rails.
             add_ramp(t, {216, 230}, false);
         },
         "axe ramp: (216,230) lies off the ramp"},
        {"mark below the open start",
         [&](Table& t) {
             add_ramp(t, {200, 252}, false);
         },
         "lies off the ramp"},
        {"mark beyond an open end",
         [&](Table& t) {
             add_ramp(t, {200, 195}, false);
         },
         "lies off the ramp"},
        {"mark against a closed end",
         [&](Table& t) {
             // The same point passes once the end is closed.
             add_ramp(t, {200, 195}, true);
         },
         nullptr},
    });
}

// The engine's colour classes of each table, as its configuration states them, and how the
// validator sorts colours with them.
engine::simulation::SimulationConfig configured(const char* table) {
    // Haunt and sorcery keep the default configuration; each other table changes only the fields
    // shown.
    engine::simulation::SimulationConfig config;
    const std::string name = table;
    if (name == "space") {
        config.solid_min = 0xD0;
        config.ball_ignore_max = 0xBF;
        config.flipper_solid_raised = true;
    } else if (name == "myth") {
        config.solid_min = 0xD3;
        config.bumper_colour = 0xB8;
        config.raised_solid_min = 0xCB;
        config.raised_solid_max = 0xD2;
        config.raised_bumper_colour = 0xFF;
        config.ball_overlay_max = 0xD2;
        config.raised_ball_max = 0xD4;
    } else if (name == "billiards") {
        config.ball_overlay_max = 0xBF;
    }
    return config;
}

TEST(Validation, ColourClassesOfEachTable) {
    struct Row {
        const char* table;
        std::uint8_t colour;
        bool playfield_solid;
        bool raised_solid;
    };
    // For example, space raises solid_min to D0h, so CFh stops being solid while D0h is, and
    // myth's bumper B8h is solid on the playfield while its raised bumper FFh is solid on the
    // raised level.
    const Row rows[] = {
        {"haunt", 0xCF, true, false},  {"haunt", 0xC3, false, true},
        {"haunt", 0xDF, false, false}, {"haunt", 0xB8, false, false},
        {"space", 0xCF, false, false}, {"space", 0xD0, true, false},
        {"space", 0xDF, false, true},  {"myth", 0xB8, true, false},
        {"myth", 0xFF, false, true},   {"myth", 0xCB, false, true},
        {"myth", 0xD2, false, true},   {"myth", 0xC6, false, false},
        {"myth", 0xE7, true, false},   {"billiards", 0xCF, true, false},
    };
    for (const Row& row : rows) {
        // No forbidden colours are passed, since only the two predicates are checked.
        const ColourClasses classes = artgen::colour_classes(configured(row.table), {});
        // int{} prints the colour as a number rather than as a character.
        EXPECT_EQ(classes.playfield_solid(row.colour), row.playfield_solid)
            << row.table << " " << int{row.colour};
        EXPECT_EQ(classes.raised_solid(row.colour), row.raised_solid)
            << row.table << " " << int{row.colour};
    }
}

TEST(Validation, ColourClassesDecideWhatTheChecksSee) {
    auto with = [](const char* table, std::vector<std::uint8_t> forbidden) {
        return [=](Table& t) {
            // The table's own classes replace plain_classes completely, so each case checks the
            // same picture under different rules.
            t.checks.classes = artgen::colour_classes(configured(table), forbidden);
        };
    };
    auto then = [](std::function<void(Table&)> first, std::function<void(Table&)> second) {
        return [=](Table& t) {
            first(t);
            second(t);
        };
    };
    // A thin B8h line: a wall where B8h is a bumper colour, plain floor elsewhere.
    auto thin_b8 = [](Table& t) { t.picture.fill_rect(60, 200, 60, 220, 0xB8); };
    // (50,250) is open floor in the room, away from every mark and gate.
    auto paint = [](std::uint8_t c) { return [c](Table& t) { t.picture.set(50, 250, c); }; };
    run_cases({
        {"myth: B8h is a playfield bumper", then(with("myth", {0xFF}), thin_b8), "thinner than 4"},
        {"haunt: B8h is floor", then(with("haunt", {0xFF}), thin_b8), nullptr},
        {"myth: a thin raised wall in the overlay band",
         then(with("myth", {0xFF}), [](Table& t) { t.picture.fill_rect(60, 200, 60, 220, 0xCD); }),
         "thinner than 4 at (60,200) (CDh)"},
        {"myth: a raised mark of the overlay band",
         then(with("myth", {0xFF}),
              [](Table& t) {
                  t.checks.marks.push_back({0xD4, {{150, 152, 150, 152}}});
                  t.checks.raised_marks.push_back(0xD4);
                  t.picture.set(150, 152, 0xD4);
              }),
         "not a trigger candidate on the raised level"},
        {"myth: FFh is forbidden", then(with("myth", {0xFF}), paint(0xFF)), "FFh must not be"},
        {"billiards: CFh is forbidden", then(with("billiards", {0xCF}), paint(0xCF)),
         "CFh must not be"},
        {"sorcery: 00h is forbidden",
         then(with("sorcery", {0x00, 0xFF, 0xCC, 0xCD, 0xCE, 0xCF, 0xFA, 0xFC}), paint(0x00)),
         "00h must not be"},
        {"sorcery: FCh is forbidden",
         then(with("sorcery", {0x00, 0xFF, 0xCC, 0xCD, 0xCE, 0xCF, 0xFA, 0xFC}), paint(0xFC)),
         "FCh must not be"},
        {"sorcery: the rest of its picture passes",
         with("sorcery", {0x00, 0xFF, 0xCC, 0xCD, 0xCE, 0xCF, 0xFA, 0xFC}), nullptr},
    });
}

// Every table's palette as built shows the panel's texts clearly; a copy with one text colour
// made black, or with unlit score segments as bright as lit ones, is reported, naming the text.
TEST(Validation, PanelTextsStandOutFromThePanelInEveryTable) {
    // This local struct hides the file-level Table within this test only.
    struct Table {
        const char* name;
        const engine::TableData& data;
    };
    const Table tables[] = {
        {"haunt", tables::haunt::table_data()},     {"space", tables::space::table_data()},
        {"myth", tables::myth::table_data()},       {"billiards", tables::billiards::table_data()},
        {"sorcery", tables::sorcery::table_data()},
    };
    struct Fault {
        std::uint8_t colour;
        std::array<std::uint8_t, 3> rgb;
        const char* named;
    };
    const Fault faults[] = {
        {artgen::STATUS_BALL_TEXT, {0, 0, 0}, "the status line's ball text (colour 35h)"},
        {artgen::STATUS_PLAYER_TEXT, {0, 0, 0}, "the status line's player text (colour 33h)"},
        {artgen::LED_LIT, {0, 0, 0}, "the score digits' lit segments (colour 68h)"},
        {artgen::LED_DIM, {255, 84, 24}, "against the unlit ones"},
        {artgen::BANNER_TEXT, {44, 8, 64}, "the pause banner's text (colour 6Ch)"},
    };
    for (const Table& table : tables) {
        SCOPED_TRACE(table.name);
        // 768 bytes are 256 entries of three bytes each, which is the size of the artgen::Palette
        // filled next.
        ASSERT_EQ(table.data.palette.size(), 768u);
        artgen::Palette palette{};
        std::copy(table.data.palette.begin(), table.data.palette.end(), palette.begin());
        const std::vector<std::string> clean = artgen::check_panel_colours(palette);
        // gtest evaluates the streamed message only on failure, so front() is reached only when
        // clean is not empty.
        EXPECT_TRUE(clean.empty()) << clean.front();
        for (const Fault& fault : faults) {
            artgen::Palette copy = palette;
            // Entry n occupies bytes 3n..3n+2, so only the faulty colour is overwritten in the
            // copy.
            std::copy(fault.rgb.begin(), fault.rgb.end(), copy.begin() + fault.colour * 3);
            const std::vector<std::string> findings = artgen::check_panel_colours(copy);
            EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [&](const std::string& f) {
                return f.find(fault.named) != std::string::npos;
            })) << fault.named;
        }
    }
    // The panel's dark background (20,12,32) against black: 1.13:1, far below the threshold.
    const std::uint8_t black[3] = {0, 0, 0};
    const std::uint8_t white[3] = {255, 255, 255};
    const std::uint8_t panel[3] = {20, 12, 32};
    // Both argument orders give 21:1, so the ratio does not depend on which colour comes first.
    EXPECT_NEAR(artgen::contrast_ratio(black, white), 21.0, 1e-9);
    EXPECT_NEAR(artgen::contrast_ratio(white, black), 21.0, 1e-9);
    EXPECT_LT(artgen::contrast_ratio(black, panel), 1.2);
}

}  // namespace
