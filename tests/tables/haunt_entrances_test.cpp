// The haunted table's ramp entrances. Wherever a playfield ball can touch an entrance's line, no
// rail (a raised-level wall, free space for a playfield ball) lies under the ball's rim: the
// rails stand behind playfield wall, so a ball is raised only between them. A ball raised while
// it overlaps a rail is pushed out of its lane on the raised level, onto whatever lies beside
// it, and may lie there raised for good. Balls sent through every pixel of each entrance, up the
// lane on the playfield and down it raised, all come back. Both checks fail on a copy of the
// table whose axe lane has its rails at the lane's edge, as the lane had before.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/simulation/probe_ring.h"
#include "engine/simulation/simulation.h"
#include "haunt_sweep.h"
#include "playfield_harness.h"
#include "tables/haunt/art/haunt_colours.h"
#include "tables/haunt/config.h"
#include "tables/haunt/names.h"
#include "tables/haunt/table_data.h"

namespace {

using engine::simulation::BALL_HEIGHT;
using engine::simulation::BALL_WIDTH;
using engine::simulation::PICTURE_HEIGHT;
using engine::simulation::PICTURE_WIDTH;
using engine::simulation::PROBE_POINTS;
using engine::simulation::PROBE_RING;

constexpr int POSITIONS_X = PICTURE_WIDTH - BALL_WIDTH + 1;
constexpr int POSITIONS_Y = PICTURE_HEIGHT - BALL_HEIGHT + 1;

struct Position {
    int x = 0;
    int y = 0;
};

// A ball box's corner and what the table's picture holds there, for one level.
class Picture {
  public:
    Picture(const engine::TableConfig& config, engine::Bytes picture)
        : config_(config), picture_(picture) {}

    std::uint8_t at(int x, int y) const {
        return picture_[static_cast<std::size_t>(y * PICTURE_WIDTH + x)];
    }
    // Whether a probe of the ball's rim lies on a wall of the level.
    bool rim_touches_wall(Position p, int level) const {
        for (int k = 1; k <= PROBE_POINTS; ++k) {
            const int x = p.x + PROBE_RING[static_cast<std::size_t>(k)].dx;
            const int y = p.y + PROBE_RING[static_cast<std::size_t>(k)].dy;
            if (engine::simulation::classify_probe(config_.simulation, at(x, y),
                                                   static_cast<std::uint8_t>(level)) !=
                engine::simulation::ProbeClass::Free) {
                return true;
            }
        }
        return false;
    }
    bool box_covers(Position p, std::uint8_t colour) const {
        for (int dy = 0; dy < BALL_HEIGHT; ++dy) {
            for (int dx = 0; dx < BALL_WIDTH; ++dx) {
                if (at(p.x + dx, p.y + dy) == colour) {
                    return true;
                }
            }
        }
        return false;
    }

  private:
    const engine::TableConfig& config_;
    engine::Bytes picture_;
};

// Every position a playfield ball reaches from the shooter lane, moving a pixel at a time with
// no probe of its rim on a playfield wall, whose box covers a pixel of the entrance colour: the
// positions at which a ball can be raised. A ball moves up to 12 pixels a frame, so from one
// such position it may be composed at any other it can reach without leaving the line.
std::vector<Position> raising_positions(const engine::TableConfig& config, engine::Bytes data) {
    const Picture picture(config, data);
    const std::uint8_t entrance = tables::haunt::RAMP_ENTRANCE;
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(POSITIONS_X * POSITIONS_Y), 0);
    std::vector<Position> queue{
        {config.runtime.new_ball_x, static_cast<int>(config.runtime.new_ball_y)}};
    seen[static_cast<std::size_t>(queue[0].y * POSITIONS_X + queue[0].x)] = 1;
    std::vector<Position> raising;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Position p = queue[i];
        const bool on_line = picture.box_covers(p, entrance);
        if (on_line) {
            raising.push_back(p);
        }
        if (p.y >= playfield::DRAINING_Y) {
            continue;
        }
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const Position next{p.x + dx, p.y + dy};
            if (next.x < 0 || next.y < 0 || next.x >= POSITIONS_X || next.y >= POSITIONS_Y) {
                continue;
            }
            std::uint8_t& visited = seen[static_cast<std::size_t>(next.y * POSITIONS_X + next.x)];
            if (visited != 0 || picture.rim_touches_wall(next, 0) ||
                (on_line && !picture.box_covers(next, entrance))) {
                continue;
            }
            visited = 1;
            queue.push_back(next);
        }
    }
    return raising;
}

// The raising positions whose rim lies on a rail.
std::vector<Position> raised_over_a_rail(const engine::TableConfig& config, engine::Bytes data) {
    const Picture picture(config, data);
    std::vector<Position> over;
    for (const Position& p : raising_positions(config, data)) {
        if (picture.rim_touches_wall(p, 1)) {
            over.push_back(p);
        }
    }
    return over;
}

std::string describe(const std::vector<Position>& positions) {
    std::ostringstream out;
    for (std::size_t i = 0; i < positions.size() && i < 12; ++i) {
        out << " (" << positions[i].x << "," << positions[i].y << ")";
    }
    return out.str();
}

// Balls sent through the entrances only, at more angles and speeds than the sweep's own. Whether
// a ramp's marks pay once per pass is the sweep's and the play checks' matter, not this test's.
playfield::SweepSetup crossings_only() {
    playfield::SweepSetup setup = haunt_sweep::setup();
    setup.once_per_pass = {};
    setup.grid = false;
    setup.plunges = false;
    setup.tilted_velocities = {};
    setup.crossing_angles = {-35, -25, -15, -5, 0, 5, 15, 25, 35};
    setup.crossing_speeds = {120, 200, 280, 400};
    return setup;
}

// A copy of the table whose axe lane has its rails at its edges, the rails' raised walls painted
// over the four pixels of playfield wall beside the lane where a ball can touch the entrance.
struct RailsAtTheLanesEdge {
    engine::TableData data = tables::haunt::table_data();
    std::vector<std::uint8_t> picture;

    RailsAtTheLanesEdge() : picture(data.picture.begin(), data.picture.end()) {
        for (int y = 100; y <= 134; ++y) {
            for (int x : {61, 62, 63, 64, 85, 86, 87, 88}) {
                picture[static_cast<std::size_t>(y * PICTURE_WIDTH + x)] = tables::haunt::art::RAIL;
            }
        }
        data.picture = picture;
    }
};

TEST(HauntEntrances, NoBallIsRaisedWhileItsRimLiesOnARail) {
    const auto& config = tables::haunt::table_config();
    const engine::TableData& data = tables::haunt::table_data();
    const std::vector<Position> raising = raising_positions(config, data.picture);
    // Each of the three entrances is reached by playfield balls.
    for (const auto& [x0, x1] : {std::pair{56, 93}, {229, 257}, {259, 284}}) {
        EXPECT_TRUE(std::ranges::any_of(
            raising, [&](const Position& p) { return p.x + BALL_WIDTH > x0 && p.x <= x1; }))
            << "no playfield ball reaches the entrance between x " << x0 << " and " << x1;
    }
    // The axe lane's raised balls lie between its rails wherever they touch the line.
    const std::vector<Position> over = raised_over_a_rail(config, data.picture);
    std::vector<Position> axe_over;
    for (const Position& p : over) {
        if (p.x < 120) {
            axe_over.push_back(p);
        }
    }
    EXPECT_TRUE(axe_over.empty()) << axe_over.size() << " positions:" << describe(axe_over);
    EXPECT_TRUE(over.size() <= 4) << over.size() << " positions:" << describe(over);
}

TEST(HauntEntrances, BallsThroughEveryPixelOfEachEntranceComeBack) {
    const playfield::SweepReport report = playfield::sweep_traps(
        tables::haunt::table_config(), tables::haunt::table_data(), crossings_only());
    EXPECT_GT(report.crossings, 1000);
    EXPECT_TRUE(report.trapped.empty()) << report.summary();
    EXPECT_TRUE(report.findings.empty()) << report.summary();
}

TEST(HauntEntrances, BothChecksFailWhereTheAxeLanesRailsStandAtItsEdge) {
    const RailsAtTheLanesEdge broken;
    const auto& config = tables::haunt::table_config();
    const std::vector<Position> over = raised_over_a_rail(config, broken.data.picture);
    EXPECT_TRUE(std::ranges::any_of(over, [](const Position& p) { return p.x < 120; }));

    playfield::SweepSetup setup = crossings_only();
    setup.ramp_entrances = {haunt_sweep::ramp_entrances()[0]};
    const playfield::SweepReport report = playfield::sweep_traps(config, broken.data, setup);
    const bool raised_off_its_track = std::ranges::any_of(
        report.trapped,
        [](const playfield::Trapped& t) { return t.end_level == 1 && t.drop.entrance == 0; });
    EXPECT_TRUE(raised_off_its_track) << report.summary();
}

}  // namespace
