#include "tools/artgen/validate.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <queue>
#include <set>

namespace artgen {
namespace {

std::string hex(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02Xh", value);
    return text;
}

std::string at(int x, int y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

bool in_list(const std::vector<std::uint8_t>& list, std::uint8_t c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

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
    }
    for (std::uint8_t colour : checks.trigger_colours) {
        const bool placed = std::any_of(checks.marks.begin(), checks.marks.end(),
                                        [&](const MarkPlacement& m) { return m.colour == colour; });
        if (!placed) {
            out.push_back("trigger colour " + hex(colour) + " has no placement");
        }
    }
}

void check_unlisted_colours(const Canvas& p, const ColourClasses& classes,
                            const TableChecks& checks, std::vector<std::string>& out) {
    std::set<int> reported;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const std::uint8_t c = p.at(x, y);
            const bool trigger_range = c >= 0xF0 || (c >= 0xCB && c <= 0xCE);
            const bool placed = std::any_of(checks.marks.begin(), checks.marks.end(),
                                            [&](const MarkPlacement& m) { return m.colour == c; });
            if ((c == classes.message_colour || (trigger_range && !placed)) &&
                reported.insert(c).second) {
                out.push_back("colour " + hex(c) + " must not be painted, found at " + at(x, y));
            }
        }
    }
}

void check_raised_marks(const Canvas& p, const ColourClasses& classes, const TableChecks& checks,
                        std::vector<std::string>& out) {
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
                        dy = d + 1;
                        break;
                    }
                }
            }
        }
    }
}

void check_flippers(const Canvas& p, const ColourClasses& classes, const TableChecks& checks,
                    std::vector<std::string>& out) {
    for (std::size_t f = 0; f < checks.flipper_outlines.size(); ++f) {
        for (const PixelXY& px : checks.flipper_outlines[f]) {
            const std::uint8_t c = p.at(px.x, px.y);
            const bool floor = c == classes.floor ||
                               (c >= classes.flipper_art_min && c <= classes.flipper_art_max);
            if (!floor) {
                out.push_back("outline " + std::to_string(f) + " pixel " + at(px.x, px.y) +
                              " lies on colour " + hex(c));
            }
            const bool boxed = std::any_of(checks.flipper_boxes.begin(), checks.flipper_boxes.end(),
                                           [&](const Rect& r) { return r.contains(px.x, px.y); });
            if (!boxed) {
                out.push_back("outline pixel " + at(px.x, px.y) + " outside the flipper boxes");
            }
        }
    }
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const std::uint8_t c = p.at(x, y);
            if (c < classes.flipper_art_min || c > classes.flipper_art_max) {
                continue;
            }
            const bool boxed = std::any_of(checks.flipper_boxes.begin(), checks.flipper_boxes.end(),
                                           [&](const Rect& r) { return r.contains(x, y); });
            if (!boxed) {
                out.push_back("flipper art colour " + hex(c) + " outside the flipper boxes at " +
                              at(x, y));
                return;
            }
        }
    }
}

bool gate_colour(std::uint8_t c) {
    return (c >= 0x1B && c <= 0x29) || c == 0x9B || c == 0x9D || (c >= 0xC0 && c <= 0xC6);
}

void check_gate(const Canvas& p, const ColourClasses& classes, const TableChecks& checks,
                std::vector<std::string>& out) {
    std::set<std::pair<int, int>> outline_pixels;
    for (const auto& outline : checks.flipper_outlines) {
        for (const PixelXY& px : outline) {
            outline_pixels.insert({px.x, px.y});
        }
    }
    for (const PixelXY& px : checks.gate_pixels) {
        if (!checks.gate_area.contains(px.x, px.y)) {
            out.push_back("gate pixel " + at(px.x, px.y) + " outside the gate area");
            continue;
        }
        const std::uint8_t c = p.at(px.x, px.y);
        if (!gate_colour(c)) {
            out.push_back("gate pixel " + at(px.x, px.y) + " has colour " + hex(c));
            continue;
        }
        const auto closed = static_cast<std::uint8_t>(c + checks.gate_shift);
        const auto reopened = static_cast<std::uint8_t>(closed - checks.gate_shift);
        const bool open_free = !classes.playfield_solid(c);
        const bool free_colour = c >= 0x1B && c <= 0x29;
        if (reopened != c || (!free_colour && !classes.playfield_solid(closed)) ||
            (free_colour && (classes.playfield_solid(closed) || classes.raised_solid(closed))) ||
            !open_free) {
            out.push_back("gate pixel " + at(px.x, px.y) + " colour " + hex(c) +
                          " does not open free and close as intended (" + hex(closed) + ")");
        }
        if (outline_pixels.contains({px.x, px.y})) {
            out.push_back("gate pixel " + at(px.x, px.y) + " under a flipper outline");
        }
    }
}

void check_lamps(const TableChecks& checks, std::vector<std::string>& out) {
    for (std::size_t i = 0; i < checks.lamp_rects.size(); ++i) {
        const Rect& r = checks.lamp_rects[i];
        const std::string name = "lamp " + std::to_string(i + 1);
        if (r.x0 % 4 != 0 || (r.x1 - r.x0 + 1) % 4 != 0) {
            out.push_back(name + " is not aligned to groups of four pixels");
        }
        if (r.y0 < 5 || r.y1 > 398) {
            out.push_back(name + " lies outside rows 5..398");
        }
        for (std::size_t j = i + 1; j < checks.lamp_rects.size(); ++j) {
            if (r.overlaps(checks.lamp_rects[j])) {
                out.push_back(name + " overlaps lamp " + std::to_string(j + 1));
            }
        }
        for (const Rect& f : checks.forbidden_lamp_rects) {
            if (r.overlaps(f)) {
                out.push_back(name + " overlaps a flipper frame or the plunger strip");
            }
        }
    }
}

bool box_has_mark(const Canvas& p, int x, int y) {
    for (int dy = 0; dy < 14; ++dy) {
        for (int dx = 0; dx < 15; ++dx) {
            if (p.inside(x + dx, y + dy) && p.at(x + dx, y + dy) >= 0xC6 &&
                p.at(x + dx, y + dy) != 0xFF) {
                return true;
            }
        }
    }
    return false;
}

void check_lane(const Canvas& p, const ColourClasses& classes, const TableChecks& checks,
                std::vector<std::string>& out) {
    const PixelXY rest = checks.lane_rest;
    if (!ball_box_free(p, classes, rest.x, rest.y)) {
        out.push_back("the resting ball in the shooter lane is not on free floor");
    }
    for (int x = rest.x; x < rest.x + 15; ++x) {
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
            sums[static_cast<std::size_t>((y + 1) * (w + 1) + x + 1)] =
                (classes.playfield_solid(p.at(x, y)) ? 1 : 0) +
                sums[static_cast<std::size_t>(y * (w + 1) + x + 1)] +
                sums[static_cast<std::size_t>((y + 1) * (w + 1) + x)] -
                sums[static_cast<std::size_t>(y * (w + 1) + x)];
        }
    }
    auto box_free = [&](int x, int y) {
        if (x < 0 || y < 0 || x + 15 > w || y + 14 > h) {
            return false;
        }
        auto at_sum = [&](int sx, int sy) {
            return sums[static_cast<std::size_t>(sy * (w + 1) + sx)];
        };
        return at_sum(x + 15, y + 14) - at_sum(x, y + 14) - at_sum(x + 15, y) + at_sum(x, y) == 0;
    };
    std::vector<bool> seen(static_cast<std::size_t>(w * h), false);
    auto index = [w](int x, int y) { return static_cast<std::size_t>(y * w + x); };
    std::queue<std::pair<int, int>> open;
    if (rest.x >= 0 && rest.y >= 0 && rest.x < w && rest.y < h) {
        seen[index(rest.x, rest.y)] = true;
        open.push({rest.x, rest.y});
    }
    bool reached = false;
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

void check_wall_thickness(const Canvas& p, const ColourClasses& classes, int thickness,
                          std::vector<std::string>& out) {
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
                        if (p.inside(ox + dx, oy + dy)) {
                            covered[static_cast<std::size_t>((oy + dy) * w + ox + dx)] = true;
                        }
                    }
                }
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (solid(x, y) && !covered[static_cast<std::size_t>(y * w + x)] &&
                    reported++ < 400) {
                    out.push_back("wall thinner than " + std::to_string(thickness) + " at " +
                                  at(x, y) + " (" + hex(p.at(x, y)) + ")");
                }
            }
        }
    }
}

}  // namespace

bool ball_box_free(const Canvas& picture, const ColourClasses& classes, int x, int y) {
    for (int dy = 0; dy < 14; ++dy) {
        for (int dx = 0; dx < 15; ++dx) {
            if (!picture.inside(x + dx, y + dy) ||
                classes.playfield_solid(picture.at(x + dx, y + dy))) {
                return false;
            }
        }
    }
    return true;
}

std::vector<std::string> validate_table(const Canvas& picture, const ColourClasses& classes,
                                        const TableChecks& checks) {
    std::vector<std::string> out;
    check_marks(picture, checks, out);
    check_unlisted_colours(picture, classes, checks, out);
    check_raised_marks(picture, classes, checks, out);
    check_flippers(picture, classes, checks, out);
    check_gate(picture, classes, checks, out);
    check_lamps(checks, out);
    for (const PixelXY& spot : checks.free_ball_spots) {
        if (!ball_box_free(picture, classes, spot.x, spot.y) ||
            box_has_mark(picture, spot.x, spot.y)) {
            out.push_back("the ball spot " + at(spot.x, spot.y) + " is not free floor");
        }
    }
    check_lane(picture, classes, checks, out);
    check_wall_thickness(picture, classes, checks.min_wall_thickness, out);
    return out;
}

}  // namespace artgen
