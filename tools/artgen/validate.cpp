/*
 * Runs a table's layout checks on its painted picture, and each check appends readable findings to
 * one shared list. validate_table first builds a collision view: flipper art becomes floor and the
 * pixels of absolute and swap gates take their open colour. The flipper, lane and wall-thickness
 * checks read that view, while the mark, colour, gate, ball-spot and bumper checks read the
 * painted picture. Apart from this, the file computes sRGB contrast ratios, and
 * check_panel_colours applies them to the panel's text colours in a palette.
 */
#include "tools/artgen/validate.h"

#include "tools/artgen/shared_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <queue>
#include <set>
#include <sstream>

namespace artgen {
namespace {

// Two upper-case hex digits and an `h`, so 42 gives "2Ah".
std::string hex(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02Xh", value);
    return text;
}

// Formats a point as "(x,y)", so 3, 7 gives "(3,7)".
std::string at(int x, int y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

bool in_list(const std::vector<std::uint8_t>& list, std::uint8_t c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// The ball's box in pixels; check_lane repeats 15 and 14 as literals.
constexpr int BALL_WIDTH = 15;
constexpr int BALL_HEIGHT = 14;

// True when any placement, in any area, uses colour c.
bool mark_at(const std::vector<MarkPlacement>& marks, std::uint8_t c) {
    return std::any_of(marks.begin(), marks.end(),
                       [&](const MarkPlacement& m) { return m.colour == c; });
}

// The picture as the physics sees it once the program runs: flipper art becomes floor.
Canvas collision_view(const Canvas& p) {
    // Copies the picture, then overwrites each flipper-art pixel with COLLISION_FLOOR.
    Canvas view = p;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            if (ColourClasses::flipper_art(p.at(x, y))) {
                view.set(x, y, COLLISION_FLOOR);
            }
        }
    }
    return view;
}

// For each mark, counts its pixels per area; a pixel inside two overlapping areas counts for both.
// A pixel in no area yields one finding per pixel, so a large stray blob can give many findings.
void check_marks(const Canvas& p, const TableChecks& checks, std::vector<std::string>& out) {
    for (const MarkPlacement& mark : checks.marks) {
        std::vector<int> found(mark.areas.size(), 0);
        for (int y = 0; y < p.height(); ++y) {
            for (int x = 0; x < p.width(); ++x) {
                if (p.at(x, y) != mark.colour) {
                    continue;
                }
                bool placed = false;
                for (std::size_t i = 0; i < mark.areas.size(); ++i) {
                    if (mark.areas[i].contains(x, y)) {
                        ++found[i];
                        placed = true;
                    }
                }
                if (!placed) {
                    out.push_back("stray pixel of trigger colour " + hex(mark.colour) + " at " +
                                  at(x, y));
                }
            }
        }
        for (std::size_t i = 0; i < mark.areas.size(); ++i) {
            if (found[i] == 0) {
                out.push_back("trigger colour " + hex(mark.colour) + " missing at " +
                              at(mark.areas[i].x0, mark.areas[i].y0));
            }
        }
        // A mark the composition never reports on its level is a mark the rules never see.
        const bool raised = in_list(checks.raised_marks, mark.colour);
        // A colour at or below the level's limit is never reported by the composition. With a
        // limit of 0xC0, a mark colour of 0xB8 fails and 0xC8 passes.
        const std::uint8_t last_ignored =
            raised ? checks.classes.raised_ball_max : checks.classes.ball_overlay_max;
        if (mark.colour <= last_ignored) {
            out.push_back("trigger colour " + hex(mark.colour) + " is not a trigger candidate on " +
                          (raised ? "the raised level" : "the playfield level"));
        }
    }
    // Only rule colours need a placement; a placed colour missing from rule_colours is not
    // reported here.
    for (std::uint8_t colour : checks.rule_colours) {
        if (!mark_at(checks.marks, colour)) {
            out.push_back("trigger colour " + hex(colour) + " has no placement");
        }
    }
}

void check_unlisted_colours(const Canvas& p, const TableChecks& checks,
                            std::vector<std::string>& out) {
    // Holds colours already reported, so each bad colour gives one finding, at its first pixel in
    // row order.
    std::set<int> reported;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const std::uint8_t c = p.at(x, y);
            const bool unplaced_rule_colour =
                in_list(checks.rule_colours, c) && !mark_at(checks.marks, c);
            if ((checks.classes.is_forbidden(c) || unplaced_rule_colour) &&
                reported.insert(c).second) {
                out.push_back("colour " + hex(c) + " must not be painted, found at " + at(x, y));
            }
        }
    }
}

// Every pixel of the (2d+1)-wide square around a raised-mark pixel must be playfield solid or
// another raised mark; with d = 4 that is a 9x9 square. Neighbours past the edge are skipped.
void check_raised_marks(const Canvas& p, const TableChecks& checks, std::vector<std::string>& out) {
    const ColourClasses& classes = checks.classes;
    const int d = checks.raised_mark_depth;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            if (!in_list(checks.raised_marks, p.at(x, y))) {
                continue;
            }
            for (int dy = -d; dy <= d; ++dy) {
                for (int dx = -d; dx <= d; ++dx) {
                    if (!p.inside(x + dx, y + dy)) {
                        continue;
                    }
                    const std::uint8_t c = p.at(x + dx, y + dy);
                    if (!classes.playfield_solid(c) && !in_list(checks.raised_marks, c)) {
                        out.push_back("raised-level mark " + hex(p.at(x, y)) + " at " + at(x, y) +
                                      " is within " + std::to_string(d) +
                                      " pixels of playfield floor at " + at(x + dx, y + dy));
                        // Pushing dy past d and breaking leaves both loops, so each mark pixel
                        // gives at most one finding.
                        dy = d + 1;
                        break;
                    }
                }
            }
        }
    }
}

// Outline pixels are tested in the collision view, so flipper art under an outline counts as
// floor, but any other colour fails, including other floor colours.
void check_flippers(const Canvas& p, const Canvas& view, const TableChecks& checks,
                    std::vector<std::string>& out) {
    auto boxed = [&](int x, int y) {
        return std::any_of(checks.flipper_boxes.begin(), checks.flipper_boxes.end(),
                           [&](const Rect& r) { return r.contains(x, y); });
    };
    for (std::size_t f = 0; f < checks.flipper_outlines.size(); ++f) {
        for (const PixelXY& px : checks.flipper_outlines[f]) {
            if (!view.inside(px.x, px.y)) {
                out.push_back("outline " + std::to_string(f) + " pixel " + at(px.x, px.y) +
                              " lies outside the picture");
                continue;
            }
            const std::uint8_t c = view.at(px.x, px.y);
            if (c != COLLISION_FLOOR) {
                out.push_back("outline " + std::to_string(f) + " pixel " + at(px.x, px.y) +
                              " lies on colour " + hex(c));
            }
            if (!boxed(px.x, px.y)) {
                out.push_back("outline pixel " + at(px.x, px.y) + " outside the flipper boxes");
            }
        }
    }
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const std::uint8_t c = p.at(x, y);
            if (ColourClasses::flipper_art(c) && !boxed(x, y)) {
                out.push_back("flipper art colour " + hex(c) + " outside the flipper boxes at " +
                              at(x, y));
                // Returns at the first stray flipper-art pixel, so at most one such finding is
                // ever given.
                return;
            }
        }
    }
}

// The checks every gate pixel shares: inside its area, not under a flipper outline, not on a
// mark (the gate would overwrite it) and written once.
void check_gate_places(const Canvas& p, const TableChecks& checks, const GateList& list,
                       int pixels_per_entry, const std::string& name,
                       std::set<std::pair<int, int>>& written, std::vector<std::string>& out) {
    // A count mismatch is reported, but the listed pixels are still checked.
    if (std::ssize(list.entries) != list.expected_entries) {
        out.push_back(name + " has " + std::to_string(list.entries.size()) + " entries, not " +
                      std::to_string(list.expected_entries));
    }
    // The set of all flipper outline pixels is rebuilt on each call.
    std::set<std::pair<int, int>> outline_pixels;
    for (const auto& outline : checks.flipper_outlines) {
        for (const PixelXY& px : outline) {
            outline_pixels.insert({px.x, px.y});
        }
    }
    for (const PixelXY& px : gate_pixels(list, pixels_per_entry)) {
        // A pixel outside its area or the picture skips every later test, so it is never added to
        // `written`.
        if (!list.area.contains(px.x, px.y) || !p.inside(px.x, px.y)) {
            out.push_back(name + " pixel " + at(px.x, px.y) + " outside its area");
            continue;
        }
        // `written` is shared by a Swap gate's two lists, so a pixel in both lists is reported; it
        // is not shared between gates.
        if (!written.insert({px.x, px.y}).second) {
            out.push_back(name + " pixel " + at(px.x, px.y) + " is written twice");
        }
        if (outline_pixels.contains({px.x, px.y})) {
            out.push_back(name + " pixel " + at(px.x, px.y) + " under a flipper outline");
        }
        if (in_list(checks.rule_colours, p.at(px.x, px.y))) {
            out.push_back(name + " pixel " + at(px.x, px.y) + " lies on the mark " +
                          hex(p.at(px.x, px.y)));
        }
    }
}

// Place checks run for every kind, None included; the switch then checks only colours.
void check_gate(const Canvas& p, const TableChecks& checks, const GateCheck& gate,
                std::vector<std::string>& out) {
    const ColourClasses& classes = checks.classes;
    std::set<std::pair<int, int>> written;
    check_gate_places(p, checks, gate.list, gate.pixels_per_entry, "gate", written, out);
    if (gate.kind == GateKind::Swap) {
        check_gate_places(p, checks, gate.other, gate.pixels_per_entry, "gate's second list",
                          written, out);
    }
    // Only the first list; the Swap case adds the second below.
    const std::vector<PixelXY> pixels = gate_pixels(gate.list, gate.pixels_per_entry);
    switch (gate.kind) {
        case GateKind::None:
            return;
        case GateKind::Shift: {
            // Open the picture's colour is floor; closed it is a wall, a raised wall or another
            // colour the rules ignore; some pixel must close into a wall.
            bool closes = false;
            for (const PixelXY& px : pixels) {
                if (!p.inside(px.x, px.y)) {
                    continue;
                }
                const std::uint8_t open = p.at(px.x, px.y);
                // The sum wraps modulo 256: an open colour of 0xF0 with a shift of 0x20 closes
                // into 0x10.
                const auto closed = static_cast<std::uint8_t>(open + gate.shift);
                // One pixel closing into a wall is enough for the whole gate.
                closes = closes || classes.playfield_solid(closed);
                // The closed colour is only tested when the open colour is free, so a pixel gives
                // at most one finding.
                if (classes.playfield_solid(open) || ColourClasses::flipper_art(open)) {
                    out.push_back("gate pixel " + at(px.x, px.y) + " colour " + hex(open) +
                                  " is not free while the gate is open");
                } else if (in_list(checks.rule_colours, closed) || classes.is_forbidden(closed) ||
                           ColourClasses::flipper_art(closed)) {
                    out.push_back("gate pixel " + at(px.x, px.y) + " colour " + hex(open) +
                                  " closes into " + hex(closed) + ", which the program reads");
                }
            }
            // An empty list gives no "never closes" finding.
            if (!pixels.empty() && !closes) {
                out.push_back("the gate never closes: no pixel turns into a wall");
            }
            return;
        }
        case GateKind::Absolute:
        case GateKind::Swap: {
            // The closed colour must be playfield solid and the open colour must not be.
            if (!classes.playfield_solid(gate.closed_colour) ||
                classes.playfield_solid(gate.open_colour)) {
                out.push_back("gate colours " + hex(gate.closed_colour) + "/" +
                              hex(gate.open_colour) + " are not a wall and a floor");
            }
            // The picture shows the open gate (Absolute) or one of the two states (Swap).
            std::vector<PixelXY> all = pixels;
            if (gate.kind == GateKind::Swap) {
                const auto more = gate_pixels(gate.other, gate.pixels_per_entry);
                all.insert(all.end(), more.begin(), more.end());
            }
            for (const PixelXY& px : all) {
                if (!p.inside(px.x, px.y)) {
                    continue;
                }
                const std::uint8_t c = p.at(px.x, px.y);
                // Absolute pixels must show the open colour; Swap pixels may show either colour.
                const bool shown = c == gate.open_colour ||
                                   (gate.kind == GateKind::Swap && c == gate.closed_colour);
                if (!shown) {
                    out.push_back("gate pixel " + at(px.x, px.y) + " has colour " + hex(c) +
                                  ", not the gate's own");
                }
            }
            return;
        }
    }
}

void check_bumpers(const Canvas& p, const TableChecks& checks, std::vector<std::string>& out) {
    for (const BumperCheck& bumper : checks.bumpers) {
        const Point c = bumper.centre;
        // The scan covers a square of side 2 * reach + 1 around the truncated centre. With radius
        // 10, reach is 11 and pixels between 6 and 8.5 pixels out are tested.
        const int reach = static_cast<int>(bumper.radius) + 1;
        for (int y = int(c.y) - reach; y <= int(c.y) + reach; ++y) {
            for (int x = int(c.x) - reach; x <= int(c.x) + reach; ++x) {
                const double d = std::hypot(x - c.x, y - c.y);
                if (d < bumper.radius - 4 || d > bumper.radius - 1.5) {
                    continue;
                }
                // A ring pixel past the picture's edge is reported as well.
                if (!p.inside(x, y) || p.at(x, y) != bumper.colour) {
                    out.push_back(bumper.name + ": " + at(x, y) + " of its ring is not " +
                                  hex(bumper.colour));
                }
            }
        }
    }
}

// Reads only the check data, not the picture: each point must lie within half the track width plus
// the rail width of some track. A negative distance never counts as on the track.
void check_ramps(const TableChecks& checks, std::vector<std::string>& out) {
    for (const RampCheck& ramp : checks.ramps) {
        for (const PixelXY& px : ramp.on_ramp) {
            const bool on =
                std::any_of(ramp.tracks.begin(), ramp.tracks.end(), [&](const RampTrack& t) {
                    const double d = track_distance(t, {double(px.x), double(px.y)});
                    return d >= 0 && d <= t.width / 2 + t.rail_width;
                });
            if (!on) {
                out.push_back(ramp.name + ": " + at(px.x, px.y) + " lies off the ramp");
            }
        }
    }
}

void check_lamps(const TableChecks& checks, std::vector<std::string>& out) {
    for (std::size_t i = 0; i < checks.lamps.size(); ++i) {
        const LampCheck& lamp = checks.lamps[i];
        const Rect& r = lamp.image;
        const std::string name = "lamp " + std::to_string(lamp.number);
        if (r.x0 != lamp.listed.x0 || r.y0 != lamp.listed.y0) {
            out.push_back(name + " image is not at its listed place " +
                          at(lamp.listed.x0, lamp.listed.y0));
        }
        if (r.width() > lamp.listed.width() || r.height() > lamp.listed.height() ||
            r.width() <= 0 || r.height() <= 0) {
            out.push_back(name + " image is not within its listed size");
        }
        // x0 and width must be multiples of four: x0 12 with width 20 passes, and x0 14 fails.
        if (r.x0 % 4 != 0 || r.width() % 4 != 0) {
            out.push_back(name + " is not aligned to groups of four pixels");
        }
        // Both ends are inclusive: y0 5 and y1 398 pass.
        if (r.y0 < 5 || r.y1 > 398) {
            out.push_back(name + " lies outside rows 5..398");
        }
        // Only later lamps are compared, so each overlapping pair is reported once, under the
        // lower index.
        for (std::size_t j = i + 1; j < checks.lamps.size(); ++j) {
            if (r.overlaps(checks.lamps[j].image)) {
                out.push_back(name + " overlaps lamp " + std::to_string(checks.lamps[j].number));
            }
        }
        for (const Rect& f : checks.forbidden_lamp_rects) {
            if (r.overlaps(f)) {
                out.push_back(name + " overlaps a flipper frame or the plunger strip");
            }
        }
    }
}

void check_ball_spots(const Canvas& p, const TableChecks& checks, std::vector<std::string>& out) {
    for (const BallSpot& spot : checks.ball_spots) {
        const std::string name = "the ball spot " + at(spot.at.x, spot.at.y);
        if (!ball_box_free(p, checks.classes, spot.at.x, spot.at.y)) {
            out.push_back(name + " is not free floor");
        }
        // A spot that lists covered marks must give a non-empty reason.
        if (!spot.marks_covered.empty() && spot.reason.empty()) {
            out.push_back(name + " covers marks without saying why");
        }
        // Each unlisted mark colour under the box is reported once, at its first pixel in row
        // order.
        std::set<int> reported;
        for (int dy = 0; dy < BALL_HEIGHT; ++dy) {
            for (int dx = 0; dx < BALL_WIDTH; ++dx) {
                const int x = spot.at.x + dx;
                const int y = spot.at.y + dy;
                if (!p.inside(x, y)) {
                    continue;
                }
                const std::uint8_t c = p.at(x, y);
                if (in_list(checks.rule_colours, c) && !in_list(spot.marks_covered, c) &&
                    reported.insert(c).second) {
                    out.push_back(name + " covers the mark " + hex(c) + " at " + at(x, y));
                }
            }
        }
    }
}

void check_lane(const Canvas& p, const ColourClasses& classes, const TableChecks& checks,
                std::vector<std::string>& out) {
    const PixelXY rest = checks.lane_rest;
    if (!ball_box_free(p, classes, rest.x, rest.y)) {
        out.push_back("the resting ball in the shooter lane is not on free floor");
    }
    for (int x = rest.x; x < rest.x + 15; ++x) {
        // This reads without a bounds test, so rest.x + 14 and lane_wall_line must lie inside the
        // picture.
        if (!classes.playfield_solid(p.at(x, checks.lane_wall_line))) {
            out.push_back("no wall under the resting ball at " + at(x, checks.lane_wall_line));
            break;
        }
    }
    // The ball, moving in whole pixels, reaches the exit box from the rest position. Boxes are
    // tested against a summed table of solid pixels.
    const int w = p.width();
    const int h = p.height();
    std::vector<int> sums(static_cast<std::size_t>((w + 1) * (h + 1)), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Summed-area table: entry (x + 1, y + 1) counts the solid pixels in columns 0..x and
            // rows 0..y. It is built from the left, upper and upper-left entries minus their
            // shared overlap.
            sums[static_cast<std::size_t>((y + 1) * (w + 1) + x + 1)] =
                (classes.playfield_solid(p.at(x, y)) ? 1 : 0) +
                sums[static_cast<std::size_t>(y * (w + 1) + x + 1)] +
                sums[static_cast<std::size_t>((y + 1) * (w + 1) + x)] -
                sums[static_cast<std::size_t>(y * (w + 1) + x)];
        }
    }
    auto box_free = [&](int x, int y) {
        // A box partly outside the picture is never free.
        if (x < 0 || y < 0 || x + 15 > w || y + 14 > h) {
            return false;
        }
        auto at_sum = [&](int sx, int sy) {
            return sums[static_cast<std::size_t>(sy * (w + 1) + sx)];
        };
        // The four corner lookups count the solid pixels in columns x..x+14 and rows y..y+13 in
        // constant time; free means the count is zero.
        return at_sum(x + 15, y + 14) - at_sum(x, y + 14) - at_sum(x + 15, y) + at_sum(x, y) == 0;
    };
    std::vector<bool> seen(static_cast<std::size_t>(w * h), false);
    auto index = [w](int x, int y) { return static_cast<std::size_t>(y * w + x); };
    std::queue<std::pair<int, int>> open;
    // A rest position outside the picture leaves the queue empty, so the lane is reported as not
    // leading to its exit.
    if (rest.x >= 0 && rest.y >= 0 && rest.x < w && rest.y < h) {
        seen[index(rest.x, rest.y)] = true;
        open.push({rest.x, rest.y});
    }
    bool reached = false;
    // A breadth-first search over box top-left corners. The search stops after the position that
    // reached the exit has pushed its neighbours.
    while (!open.empty() && !reached) {
        const auto [x, y] = open.front();
        open.pop();
        if (checks.lane_exit.contains(x, y)) {
            reached = true;
        }
        const int moves[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& m : moves) {
            const int nx = x + m[0];
            const int ny = y + m[1];
            // The ball may never move below its rest row. box_free is tested before `seen` is
            // indexed, and it rejects any corner whose index would fall out of range.
            if (ny > rest.y || !box_free(nx, ny) || seen[index(nx, ny)]) {
                continue;
            }
            seen[index(nx, ny)] = true;
            open.push({nx, ny});
        }
    }
    if (!reached) {
        out.push_back("the shooter lane does not lead from its rest position to its exit");
    }
}

void check_wall_thickness(const Canvas& p, const TableChecks& checks,
                          std::vector<std::string>& out) {
    const ColourClasses& classes = checks.classes;
    const int thickness = checks.min_wall_thickness;
    // Beyond the picture counts as solid for the playfield walls.
    auto wall = [&](int x, int y) {
        return !p.inside(x, y) || classes.playfield_solid(p.at(x, y));
    };
    auto raised = [&](int x, int y) { return p.inside(x, y) && classes.raised_solid(p.at(x, y)); };
    const std::function<bool(int, int)> classes_to_check[] = {wall, raised};
    int reported = 0;
    const int w = p.width();
    const int h = p.height();
    for (const auto& solid : classes_to_check) {
        // Mark every pixel that some all-solid square of thickness x thickness holds.
        std::vector<bool> covered(static_cast<std::size_t>(w * h), false);
        // Origins start at 1 - thickness, so squares reaching past the edge are tried too; with
        // thickness 4, ox runs from -3. Each origin tests its full square, which costs about w * h
        // * thickness^2 steps.
        for (int oy = 1 - thickness; oy < h; ++oy) {
            for (int ox = 1 - thickness; ox < w; ++ox) {
                bool all = true;
                for (int dy = 0; dy < thickness && all; ++dy) {
                    for (int dx = 0; dx < thickness && all; ++dx) {
                        all = solid(ox + dx, oy + dy);
                    }
                }
                if (!all) {
                    continue;
                }
                for (int dy = 0; dy < thickness; ++dy) {
                    for (int dx = 0; dx < thickness; ++dx) {
                        // Only pixels inside the picture are marked as covered.
                        if (p.inside(ox + dx, oy + dy)) {
                            covered[static_cast<std::size_t>((oy + dy) * w + ox + dx)] = true;
                        }
                    }
                }
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // A trigger mark whose colour lies in a solid range is a target, not a wall:
                // it is as thin as its listed pixels.
                if (solid(x, y) && !covered[static_cast<std::size_t>(y * w + x)] &&
                    !mark_at(checks.marks, p.at(x, y)) && reported++ < 400) {
                    out.push_back("wall thinner than " + std::to_string(thickness) + " at " +
                                  at(x, y) + " (" + hex(p.at(x, y)) + ")");
                }
            }
        }
    }
}

}  // namespace

// A box that reaches past the picture's edge is never free.
bool ball_box_free(const Canvas& picture, const ColourClasses& classes, int x, int y) {
    for (int dy = 0; dy < BALL_HEIGHT; ++dy) {
        for (int dx = 0; dx < BALL_WIDTH; ++dx) {
            if (!picture.inside(x + dx, y + dy) ||
                classes.playfield_solid(picture.at(x + dx, y + dy))) {
                return false;
            }
        }
    }
    return true;
}

bool ColourClasses::playfield_solid(std::uint8_t c) const {
    // Flipper art inside the solid range is floor. The extra colours count as solid even outside
    // the range.
    return (c >= solid_min && c <= solid_max && !flipper_art(c)) || in_list(extra_solid, c);
}

bool ColourClasses::raised_solid(std::uint8_t c) const {
    return (c >= raised_solid_min && c <= raised_solid_max) || in_list(extra_raised_solid, c);
}

bool ColourClasses::is_forbidden(std::uint8_t c) const {
    return in_list(forbidden, c);
}

// Each entry expands rightward: (10,5) with three pixels per entry gives (10,5), (11,5) and
// (12,5). Zero or fewer pixels per entry gives none.
std::vector<PixelXY> gate_pixels(const GateList& list, int pixels_per_entry) {
    std::vector<PixelXY> pixels;
    for (const PixelXY& entry : list.entries) {
        for (int i = 0; i < pixels_per_entry; ++i) {
            pixels.push_back({entry.x + i, entry.y});
        }
    }
    return pixels;
}

std::vector<std::string> validate_table(const Canvas& picture, const TableChecks& checks) {
    std::vector<std::string> out;
    Canvas view = collision_view(picture);
    // Pixels the absolute gates rewrite take their free colour here: the engine writes them
    // whole at run time, so their thickness in the painted picture does not matter.
    for (const GateCheck& gate : checks.gates) {
        if (gate.kind == GateKind::Absolute || gate.kind == GateKind::Swap) {
            // Both lists are painted with the open colour, whatever the gate's kind, so the
            // thickness check never sees these pixels as walls.
            for (const GateList* list : {&gate.list, &gate.other}) {
                for (const PixelXY& px : gate_pixels(*list, gate.pixels_per_entry)) {
                    if (view.inside(px.x, px.y)) {
                        view.set(px.x, px.y, gate.open_colour);
                    }
                }
            }
        }
    }
    // Findings appear in the order of these calls.
    check_marks(picture, checks, out);
    check_unlisted_colours(picture, checks, out);
    check_raised_marks(picture, checks, out);
    check_flippers(picture, view, checks, out);
    for (const GateCheck& gate : checks.gates) {
        check_gate(picture, checks, gate, out);
    }
    check_lamps(checks, out);
    check_ball_spots(picture, checks, out);
    check_bumpers(picture, checks, out);
    check_ramps(checks, out);
    // Lane and wall checks read the view, so flipper art and gate pixels count as free there.
    check_lane(view, checks.classes, checks, out);
    check_wall_thickness(view, checks, out);
    return out;
}

namespace {

double linear(std::uint8_t component) {
    const double c = component / 255.0;
    // Undoes the sRGB transfer curve: the linear segment applies up to 0.04045, the 2.4 power
    // above it.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const std::uint8_t* rgb) {
    // Weights the three linear components for green, red and blue in decreasing order.
    return 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]);
}

}  // namespace

double contrast_ratio(const std::uint8_t* first, const std::uint8_t* second) {
    const double a = luminance(first) + 0.05;
    const double b = luminance(second) + 0.05;
    // Ordering by max and min makes the ratio independent of argument order: black against white
    // gives 1.05 / 0.05 = 21.
    return std::max(a, b) / std::min(a, b);
}

std::vector<std::string> check_panel_colours(const Palette& palette) {
    struct PanelText {
        std::uint8_t text;
        std::uint8_t behind;
        const char* what;
    };
    static constexpr PanelText TEXTS[] = {
        {STATUS_BALL_TEXT, PANEL_BACKGROUND, "the status line's ball text"},
        {STATUS_PLAYER_TEXT, PANEL_BACKGROUND, "the status line's player text"},
        {LED_LIT, PANEL_BACKGROUND, "the score digits' lit segments"},
        {LED_LIT, LED_DIM, "the score digits' lit segments against the unlit ones"},
        {BANNER_TEXT, BANNER_FILL, "the pause banner's text"},
    };
    std::vector<std::string> findings;
    for (const PanelText& t : TEXTS) {
        // The palette holds three bytes per colour, so colour n starts at byte 3n.
        const double ratio = contrast_ratio(&palette[t.text * 3], &palette[t.behind * 3]);
        if (ratio < PANEL_TEXT_CONTRAST) {
            std::ostringstream line;
            // Fixed with two decimals, so 3.456 prints as 3.46 and the limit prints as 4.50.
            line.precision(2);
            line << std::fixed << t.what << " (colour " << hex(t.text) << ") has a contrast of "
                 << ratio << ":1 with colour " << hex(t.behind) << " behind it, below "
                 << PANEL_TEXT_CONTRAST << ":1";
            findings.push_back(line.str());
        }
    }
    return findings;
}

}  // namespace artgen
