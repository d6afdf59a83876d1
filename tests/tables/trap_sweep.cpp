// The trap sweep of the playfield harness: balls dropped all over a table and plunged with every
// strength, each watched until it comes back to the flippers, the drain or the shooter lane.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <unordered_map>

#include "engine/runtime/loop.h"
#include "engine/simulation/simulation.h"
#include "playfield_harness.h"
#include "tools/artgen/png.h"

namespace playfield {

namespace {

using engine::simulation::BALL_HEIGHT;
using engine::simulation::BALL_WIDTH;
using engine::simulation::PICTURE_HEIGHT;
using engine::simulation::PICTURE_WIDTH;

// Ball box corners that keep the whole box inside the picture.
constexpr int POSITIONS_X = PICTURE_WIDTH - BALL_WIDTH + 1;
// A box w pixels wide fits at corners 0 through P - w in a picture P pixels wide, which gives P -
// w + 1 columns. The same holds for rows. Every grid below is indexed as y * POSITIONS_X + x.
constexpr int POSITIONS_Y = PICTURE_HEIGHT - BALL_HEIGHT + 1;
// A trapped ball that has not moved for this long is at rest; otherwise it wanders.
constexpr std::uint64_t REST_FRAMES = 120;
// Trapped drops whose end points lie this close (on both axes) belong to one cluster.
constexpr int CLUSTER_PX = 16;
// A ball back at the new-ball spot this long after the plunger's release has come back.
constexpr std::uint64_t PLUNGE_SETTLE_FRAMES = 30;
// A crossing ball starts this far back from the entrance's line, centre to line, in pixels: its
// box clear of a mark a few pixels thick.
constexpr double CROSSING_RUN_UP = 14.0;
// Used only to turn the setup's crossing angles from degrees into radians.
constexpr double PI = 3.14159265358979323846;
// The physics probes a ring inside the ball's box, so a raised ball may press its box's corners
// a few pixels into a rail: its track is the raised space an entrance reaches, widened by this.
constexpr int TRACK_MARGIN_PX = 4;
// The key byte for a space press. The release byte is the same byte with KEY_RELEASED's bit set.
constexpr std::uint8_t SPACE_DOWN = 0x39;
constexpr std::uint8_t KEY_RELEASED = 0x80;

// Counts of pixels of one class over the picture, as a summed-area table, so that the ball box
// at any position is tested in four reads.
class BoxCounts {
  public:
    // sums_ is one row and one column larger than the picture, with its first row and column left
    // at zero, so at(x + 1, y + 1) holds the count over columns 0..x and rows 0..y. For a 2x2
    // picture with every pixel covered: at(1,1) = 1, at(2,1) = at(1,2) = 2, and at(2,2) = 1 + 2 +
    // 2 - 1 = 4.
    template <class Predicate>
    BoxCounts(const std::array<std::uint8_t, engine::simulation::PICTURE_BYTES>& picture,
              Predicate covered)
        : sums_((PICTURE_WIDTH + 1) * (PICTURE_HEIGHT + 1), 0) {
        for (int y = 0; y < PICTURE_HEIGHT; ++y) {
            for (int x = 0; x < PICTURE_WIDTH; ++x) {
                const int here =
                    covered(picture[static_cast<std::size_t>(y * PICTURE_WIDTH + x)]) ? 1 : 0;
                // Inclusion-exclusion: the cell left and the cell above both include the rectangle
                // above-left, so it is subtracted once.
                at(x + 1, y + 1) = here + at(x, y + 1) + at(x + 1, y) - at(x, y);
            }
        }
    }

    // Pixels of the class under the ball box with its corner at (x, y).
    int under_ball(int x, int y) const {
        // The count over columns x..x+BALL_WIDTH-1 and rows y..y+BALL_HEIGHT-1. x and y must lie
        // within POSITIONS_X and POSITIONS_Y, or the reads leave sums_.
        return at(x + BALL_WIDTH, y + BALL_HEIGHT) - at(x, y + BALL_HEIGHT) -
               at(x + BALL_WIDTH, y) + at(x, y);
    }

  private:
    // The writable accessor is used only while the constructor fills the table.
    int& at(int x, int y) { return sums_[static_cast<std::size_t>(y * (PICTURE_WIDTH + 1) + x)]; }
    int at(int x, int y) const {
        return sums_[static_cast<std::size_t>(y * (PICTURE_WIDTH + 1) + x)];
    }
    std::vector<int> sums_;
};

// True when colour appears in colours. An empty list never matches.
bool listed(const std::vector<std::uint8_t>& colours, std::uint8_t colour) {
    return std::find(colours.begin(), colours.end(), colour) != colours.end();
}

// Every ball position of one level reachable from the seeds by single-pixel moves through free
// space, not moving on from a position that covers a `stop` colour or is draining.
std::vector<std::uint8_t> flood_positions(const BoxCounts& solid, const BoxCounts& stop,
                                          const std::vector<std::pair<int, int>>& seeds) {
    // One byte per ball corner position. A 1 means reached.
    std::vector<std::uint8_t> reached(POSITIONS_X * POSITIONS_Y, 0);
    // Used as a stack, so the fill runs depth first. The set it reaches is the same in any order.
    std::vector<std::pair<int, int>> queue;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= POSITIONS_X || y >= POSITIONS_Y) {
            return;
        }
        std::uint8_t& seen = reached[static_cast<std::size_t>(y * POSITIONS_X + x)];
        // A position is marked when it is queued, so each one is queued at most once. A position
        // whose box covers anything solid for the level is never marked, so reached holds only
        // free positions.
        if (seen != 0 || solid.under_ball(x, y) != 0) {
            return;
        }
        seen = 1;
        queue.emplace_back(x, y);
    };
    for (const auto& [x, y] : seeds) {
        visit(x, y);
    }
    while (!queue.empty()) {
        const auto [x, y] = queue.back();
        queue.pop_back();
        // Stop and draining positions are kept as reached but are not spread from. For the
        // playfield, this means a ramp entrance is reached but the fill does not climb past it on
        // this level.
        if (stop.under_ball(x, y) != 0 || y >= DRAINING_Y) {
            continue;
        }
        visit(x + 1, y);
        visit(x - 1, y);
        visit(x, y + 1);
        visit(x, y - 1);
    }
    return reached;
}

// The positions within `margin` pixels (on both axes) of a position in `reached`.
std::vector<std::uint8_t> widen(const std::vector<std::uint8_t>& reached, int margin) {
    // The widening is a separable dilation: first along each row into rows, then along each column
    // into wide. With margin 4, one reached position becomes a 9x9 square, clipped at the grid's
    // edges.
    std::vector<std::uint8_t> rows(reached.size(), 0);
    std::vector<std::uint8_t> wide(reached.size(), 0);
    auto at = [](int x, int y) { return static_cast<std::size_t>(y * POSITIONS_X + x); };
    for (int y = 0; y < POSITIONS_Y; ++y) {
        for (int x = 0; x < POSITIONS_X; ++x) {
            if (reached[at(x, y)] != 0) {
                for (int n = std::max(0, x - margin); n <= std::min(POSITIONS_X - 1, x + margin);
                     ++n) {
                    rows[at(n, y)] = 1;
                }
            }
        }
    }
    for (int y = 0; y < POSITIONS_Y; ++y) {
        for (int x = 0; x < POSITIONS_X; ++x) {
            if (rows[at(x, y)] != 0) {
                for (int n = std::max(0, y - margin); n <= std::min(POSITIONS_Y - 1, y + margin);
                     ++n) {
                    wide[at(x, n)] = 1;
                }
            }
        }
    }
    return wide;
}

// The whole state of ball slot 0 that the physics carries from frame to frame.
struct BallState {
    // These are all the fields watch compares. The defaulted == and the hash below must cover the
    // same fields, or equal states could land in different buckets.
    std::int16_t pos_x, frac_x, vel_x, frac_y, vel_y;
    std::uint16_t pos_y;
    std::uint8_t level;
    bool operator==(const BallState&) const = default;
};

struct BallStateHash {
    std::size_t operator()(const BallState& s) const {
        // Every field goes through uint16 first, so a negative value hashes by its 16-bit pattern
        // and not by a sign-extended one. Each field is folded in as h * 1,000,003 xor field.
        std::size_t h = static_cast<std::uint16_t>(s.pos_x);
        for (std::uint32_t v :
             {std::uint32_t(std::uint16_t(s.frac_x)), std::uint32_t(std::uint16_t(s.vel_x)),
              std::uint32_t(std::uint16_t(s.frac_y)), std::uint32_t(std::uint16_t(s.vel_y)),
              std::uint32_t(s.pos_y), std::uint32_t(s.level)}) {
            h = h * 1'000'003u ^ v;
        }
        return h;
    }
};

const char* kind_name(TrapKind kind) {
    switch (kind) {
        case TrapKind::AtRest:
            return "at rest";
        case TrapKind::Looping:
            return "looping";
        case TrapKind::Wandering:
            return "moving";
        case TrapKind::OffTrack:
            return "raised off every ramp's track";
    }
    // Reached only for a value outside the four named kinds.
    return "";
}

// A drop is described in one of three forms: a crossing (with the entrance's name and direction),
// a plunge (with its frames held) or a plain drop (with position, level and velocity). Tilted
// drops get a suffix.
std::string describe(const Drop& drop, const std::vector<RampEntrance>& entrances) {
    std::ostringstream out;
    if (drop.entrance >= 0) {
        out << "crossing " << entrances[static_cast<std::size_t>(drop.entrance)].name << " "
            << (drop.level == 0 ? "up" : "down") << " from (" << drop.x << "," << drop.y << ") v("
            << drop.velocity.x << "," << drop.velocity.y << ")";
    } else if (drop.plunge_frames != 0) {
        out << "plunge of " << drop.plunge_frames << " frames";
    } else {
        out << "(" << drop.x << "," << drop.y << ") level " << drop.level << " v("
            << drop.velocity.x << "," << drop.velocity.y << ")";
    }
    if (drop.tilted) {
        out << " tilted";
    }
    return out.str();
}

// Driven once per frame through sweep_traps' each_frame. At the first play frame it builds every
// drop. It then runs one drop at a time: it places the ball, watches it until it comes back or is
// recorded as trapped, and starts the next drop in the same frame. After the listed drops come
// plunges with one more frame of space bar each time.
class Sweeper {
  public:
    Sweeper(const SweepSetup& setup, SweepReport& report) : setup_(setup), report_(report) {}

    bool done() const { return finished_; }

    // The sweep is idle before FIRST_PLAY_FRAME and after the last drop. The first call after that
    // runs prepare once.
    void step(engine::TableProgram& table, std::uint64_t frame) {
        if (frame < FIRST_PLAY_FRAME || finished_) {
            return;
        }
        if (!prepared_) {
            prepare(table);
        }
        // The game never reaches its last ball: every drop ends before its ball drains.
        table.game.ball_number = 1;
        // The tilt flag is written every frame from the running drop, so the game cannot leave a
        // tilted table for an untilted drop or clear it during a tilted one.
        table.runtime.tilt.tilted = active_ && current_.tilted ? 1 : 0;
        // watch returns true when the running drop has ended. Only then does start_next run, in
        // the same frame. On the first frame no drop is active, so the first drop starts at once.
        if (active_ && !watch(table, frame)) {
            return;
        }
        start_next(table, frame);
    }

  private:
    // Measures where a ball can be on each level. Free positions reachable from the new-ball spot
    // make up the playfield, and those reachable from any ramp entrance make up the raised level.
    // prepare then lays out the drops over both, adds the entrance crossings and keeps the widened
    // raised reach as the track.
    void prepare(engine::TableProgram& table) {
        prepared_ = true;
        const auto& sim_config = table.config.simulation;
        auto& sim = table.simulation;
        zone_ = flipper_zone(table.config, table.data);
        // The shooter lane is open while the playfield's reach is measured from it.
        set_gate(table, 0);
        const auto& picture = sim.collision_picture;
        // Builds a pixel test for one level: any colour that classify_probe does not call Free
        // blocks the ball at that level.
        auto solid_for = [&](std::uint8_t level) {
            return [&sim_config, level](std::uint8_t colour) {
                return engine::simulation::classify_probe(sim_config, colour, level) !=
                       engine::simulation::ProbeClass::Free;
            };
        };
        const BoxCounts playfield_solid(picture, solid_for(0));
        const BoxCounts raised_solid(picture, solid_for(1));
        const BoxCounts raising(picture,
                                [&](std::uint8_t c) { return listed(setup_.raise_colours, c); });
        const BoxCounts lowering(picture,
                                 [&](std::uint8_t c) { return listed(setup_.lower_colours, c); });

        // The playfield is flooded from the new-ball spot. The fill stops at raising colours,
        // since crossing them moves the ball to the other level.
        const auto playfield =
            flood_positions(playfield_solid, raising,
                            {{table.config.runtime.new_ball_x, table.config.runtime.new_ball_y}});
        // The raised level is seeded at every position whose box covers a raising colour, whether
        // or not the playfield fill got there.
        std::vector<std::pair<int, int>> entrances;
        for (int y = 0; y < POSITIONS_Y; ++y) {
            for (int x = 0; x < POSITIONS_X; ++x) {
                if (raising.under_ball(x, y) != 0) {
                    entrances.emplace_back(x, y);
                }
            }
        }
        // The raised fill stops where the box meets a lowering colour.
        const auto raised = flood_positions(raised_solid, lowering, entrances);
        // Balls are dropped with the lane closed, as it is in play: none inside the gate.
        set_gate(table, 1);
        // Closing the gate changes the collision picture, so the counts are taken again.
        // playfield_solid, built with the lane open, would not see the gate's pixels.
        const BoxCounts closed_solid(picture, solid_for(0));

        // Ramps are narrow: their grid is twice as fine.
        std::vector<Drop> grid;
        // A ball may be dropped at (x, y) on the level: reached, above the drain, and on the
        // playfield outside the flipper zone and the closed lane's gate, within the area.
        auto droppable = [&](const std::vector<std::uint8_t>& reached, int level, int x, int y) {
            // A position is droppable when it is reached and not draining. On the playfield it
            // must also lie outside the flipper zone, where a ball counts as back at once, and its
            // box must be clear of everything solid with the gate closed.
            if (reached[static_cast<std::size_t>(y * POSITIONS_X + x)] == 0 || y >= DRAINING_Y ||
                (level == 0 && (zone_.meets_ball(x, y) || closed_solid.under_ball(x, y) != 0))) {
                return false;
            }
            // An area with x1 below x0 means no area was set, and every position passes. Otherwise
            // the corner must lie inside the area, edges included.
            return setup_.area_x1 < setup_.area_x0 || (x >= setup_.area_x0 && x <= setup_.area_x1 &&
                                                       y >= setup_.area_y0 && y <= setup_.area_y1);
        };
        // Each position gets one drop per start velocity, using the setup's tilt, and one
        // always-tilted drop per tilted velocity. The fields are x, y, level, velocity, zero
        // plunge frames, then tilt.
        auto add_drops = [&](int x, int y, int level, const std::vector<Velocity>& velocities,
                             const std::vector<Velocity>& tilted_velocities) {
            for (const Velocity& v : velocities) {
                grid.push_back({x, y, level, v, 0, setup_.tilted});
            }
            for (const Velocity& v : tilted_velocities) {
                grid.push_back({x, y, level, v, 0, true});
            }
        };
        // points counts positions, not drops. A position with three start velocities adds 1 to
        // points and 3 drops.
        auto add_grid = [&](const std::vector<std::uint8_t>& reached, int level, int step,
                            int& points) {
            for (int y = 0; y < POSITIONS_Y; y += step) {
                for (int x = 0; x < POSITIONS_X; x += step) {
                    if (droppable(reached, level, x, y)) {
                        points += 1;
                        add_drops(x, y, level, setup_.start_velocities, setup_.tilted_velocities);
                    }
                }
            }
        };
        // Every position where the ball's box lies on something solid of its level: the only
        // places a ball can come to rest.
        // (Points of the grid already have their drops.)
        auto add_surfaces = [&](const std::vector<std::uint8_t>& reached, int level, int step,
                                const BoxCounts& solid) {
            // The loop stops a row short, so the probe one pixel lower stays in the grid. A box
            // that would touch solid one pixel lower is lying on a surface. Grid points are
            // skipped because add_grid has already given them their drops.
            for (int y = 0; y + 1 < POSITIONS_Y; ++y) {
                for (int x = 0; x < POSITIONS_X; ++x) {
                    const bool on_grid = x % step == 0 && y % step == 0;
                    if (!on_grid && solid.under_ball(x, y + 1) != 0 &&
                        droppable(reached, level, x, y)) {
                        report_.surface_points += 1;
                        add_drops(x, y, level, setup_.surface_velocities,
                                  setup_.tilted_velocities.empty() ? std::vector<Velocity>{}
                                                                   : setup_.surface_velocities);
                    }
                }
            }
        };
        add_grid(playfield, 0, setup_.grid_px, report_.playfield_points);
        // The raised level uses half the step, never less than 1: a grid_px of 5 gives 2, and a
        // grid_px of 1 gives 1.
        add_grid(raised, 1, std::max(1, setup_.grid_px / 2), report_.raised_points);
        if (setup_.surfaces) {
            add_surfaces(playfield, 0, setup_.grid_px, closed_solid);
            add_surfaces(raised, 1, std::max(1, setup_.grid_px / 2), raised_solid);
        }
        if (setup_.grid) {
            // The sample takes every stride-th drop of the whole list, not every stride-th
            // position. With stride 11 it takes drops 0, 11, 22 and so on, so one position's
            // velocities may be split. A stride of 0 or less counts as 1. tilted_drops counts only
            // the drops that are kept.
            for (std::size_t i = 0; i < grid.size();
                 i += static_cast<std::size_t>(std::max(1, setup_.sample_stride))) {
                drops_.push_back(grid[i]);
                report_.tilted_drops += grid[i].tilted ? 1 : 0;
            }
        }
        // The track is the raised reach widened by TRACK_MARGIN_PX. watch uses it to tell when a
        // raised ball has left every ramp.
        track_ = widen(raised, TRACK_MARGIN_PX);
        if (setup_.crossings) {
            const auto crossings = crossing_drops(closed_solid, raised_solid, raised);
            for (std::size_t i = 0; i < crossings.size();
                 i += static_cast<std::size_t>(std::max(1, setup_.crossing_stride))) {
                drops_.push_back(crossings[i]);
                report_.crossings += 1;
            }
        }
    }

    // Balls aimed through every pixel of each entrance's line, up the lane on the playfield and
    // down it on the raised level, at each angle and speed; a start whose ball box would lie in
    // a wall of its level, or off the ramp's track for a raised ball, is left out.
    std::vector<Drop> crossing_drops(const BoxCounts& playfield_solid,
                                     const BoxCounts& raised_solid,
                                     const std::vector<std::uint8_t>& track) const {
        // Each entrance line is walked by its longer axis, so every pixel along it is used once.
        // For the line from (126,66) to (146,66), steps is 20, which gives 21 points.
        std::vector<Drop> drops;
        for (std::size_t e = 0; e < setup_.ramp_entrances.size(); ++e) {
            const RampEntrance& entrance = setup_.ramp_entrances[e];
            // An entrance whose up vector has zero length has no direction, so it gives no
            // crossings.
            const double length = std::hypot(entrance.up_x, entrance.up_y);
            if (length == 0) {
                continue;
            }
            const double ux = entrance.up_x / length;
            const double uy = entrance.up_y / length;
            const int steps =
                std::max(std::abs(entrance.x1 - entrance.x0), std::abs(entrance.y1 - entrance.y0));
            for (int i = 0; i <= steps; ++i) {
                const double px =
                    entrance.x0 +
                    (steps == 0 ? 0.0 : double(entrance.x1 - entrance.x0) * i / steps);
                const double py =
                    entrance.y0 +
                    (steps == 0 ? 0.0 : double(entrance.y1 - entrance.y0) * i / steps);
                for (int level : {0, 1}) {
                    // A playfield ball travels up the lane. A raised ball travels the opposite
                    // way, back down it.
                    const double sign = level == 0 ? 1.0 : -1.0;
                    for (int angle : setup_.crossing_angles) {
                        const double a = angle * PI / 180.0;
                        // This rotates the unit up vector by the angle. With up (0,-1) and angle
                        // 0, the direction is (0,-1) on the playfield and (0,1) on the raised
                        // level.
                        const double dx = sign * (ux * std::cos(a) - uy * std::sin(a));
                        const double dy = sign * (ux * std::sin(a) + uy * std::cos(a));
                        // The ball's centre is set CROSSING_RUN_UP pixels behind the line point,
                        // against the direction of travel, and half the box is subtracted to get
                        // the corner. For point (126,66) going up at angle 0, the centre is at y
                        // 80 and the corner at 80 - BALL_HEIGHT / 2.
                        const int x = static_cast<int>(
                            std::lround(px - dx * CROSSING_RUN_UP - BALL_WIDTH / 2));
                        const int y = static_cast<int>(
                            std::lround(py - dy * CROSSING_RUN_UP - BALL_HEIGHT / 2));
                        // A start whose box would leave the picture is skipped before any count is
                        // read.
                        if (x < 0 || y < 0 || x >= POSITIONS_X || y >= POSITIONS_Y) {
                            continue;
                        }
                        // A raised start must also lie on the raised reach. A start on a wall of
                        // its level is left out.
                        const bool clear =
                            level == 0
                                ? playfield_solid.under_ball(x, y) == 0
                                : raised_solid.under_ball(x, y) == 0 &&
                                      track[static_cast<std::size_t>(y * POSITIONS_X + x)] != 0;
                        if (!clear) {
                            continue;
                        }
                        for (int speed : setup_.crossing_speeds) {
                            Drop drop;
                            drop.x = x;
                            drop.y = y;
                            drop.level = level;
                            // Velocity is the direction scaled by the speed and rounded. The
                            // speeds are in the ball's own velocity units.
                            drop.velocity = {static_cast<std::int16_t>(std::lround(dx * speed)),
                                             static_cast<std::int16_t>(std::lround(dy * speed))};
                            drop.tilted = setup_.tilted;
                            drop.entrance = static_cast<int>(e);
                            drops.push_back(drop);
                        }
                    }
                }
            }
        }
        return drops;
    }

    // The gate routine is called only when the state actually changes, so repeated calls cost
    // nothing.
    static void set_gate(engine::TableProgram& table, std::uint8_t closed) {
        if (table.simulation.shooter_gate_closed != closed) {
            table.simulation.shooter_gate_closed = closed;
            engine::simulation::set_shooter_lane_gate(table);
        }
    }

    // The key byte is sent only when the wanted state differs from the last one sent. space_down_
    // records that last state.
    void press_space(engine::TableProgram& table, bool down) {
        if (down != space_down_) {
            table.pc.press_key_byte(down ? SPACE_DOWN : SPACE_DOWN | KEY_RELEASED);
            space_down_ = down;
        }
    }

    // Watches the running drop; returns true when it has ended.
    bool watch(engine::TableProgram& table, std::uint64_t frame) {
        const auto& slots = table.simulation.ball_slots;
        const std::uint64_t t = frame - start_frame_;
        const int x = slots.pos_x[0];
        // pos_y is read through a signed 16-bit value, so a ball above the top row shows a
        // negative y.
        const int y = static_cast<std::int16_t>(slots.pos_y[0]);
        const int level = slots.level[0];
        // TRAP_SWEEP_TRACE names one drop by its running count, which starts at 1, and prints that
        // drop's ball every frame.
        if (const char* traced = std::getenv("TRAP_SWEEP_TRACE");
            traced != nullptr && std::atoi(traced) == report_.drops) {
            std::fprintf(stderr, "  frame %llu ball %d,%d v %d,%d level %d\n",
                         static_cast<unsigned long long>(t), x, y, slots.vel_x[0], slots.vel_y[0],
                         level);
        }
        // A plunge counts as launched once the ball leaves the new-ball spot or the hold time has
        // run out. Until then, the space bar is held.
        if (current_.plunge_frames != 0) {
            const bool launched_before = launched_;
            launched_ = launched_ || !at_new_ball_spot(table.config, x, y) ||
                        t >= static_cast<std::uint64_t>(current_.plunge_frames);
            press_space(table,
                        !launched_ && t < static_cast<std::uint64_t>(current_.plunge_frames));
            // A ball that leaves while the space bar is still held went at the launch limit.
            if (launched_ && !launched_before &&
                t < static_cast<std::uint64_t>(current_.plunge_frames)) {
                plunged_at_limit_ = true;
            }
            // A ball still at the spot within the hold time is only recorded as trapped if
            // drop_frames runs out first.
            if (!launched_) {
                if (t >= setup_.drop_frames) {
                    trap(x, y, level, TrapKind::AtRest, 0);
                    return true;
                }
                return false;
            }
        }
        // A weak plunge may leave the ball where it was, or bring it back down the lane.
        const bool settled_in_lane =
            level == 0 && at_new_ball_spot(table.config, x, y) &&
            (current_.plunge_frames == 0 ||
             t >= static_cast<std::uint64_t>(current_.plunge_frames) + PLUNGE_SETTLE_FRAMES);
        // Dead flippers at rest do not bring a tilted ball back: only the drain does, or the
        // shooter lane's foot, where the plunger still launches it.
        const bool at_flippers = !current_.tilted && level == 0 && zone_.meets_ball(x, y);
        // A drop has ended when its ball has left play, is draining, has reached the flippers
        // untilted, or has settled back at the lane's foot.
        if (slots.active[0] == 0 || y >= DRAINING_Y || at_flippers || settled_in_lane) {
            return true;
        }
        // Playfield balls are always on track. A raised ball must be at a position inside the grid
        // and on track_. The count is of frames in a row, and it restarts at zero whenever the
        // ball is back on track.
        const bool on_track =
            level == 0 || (x >= 0 && y >= 0 && x < POSITIONS_X && y < POSITIONS_Y &&
                           track_[static_cast<std::size_t>(y * POSITIONS_X + x)] != 0);
        off_track_frames_ = on_track ? 0 : off_track_frames_ + 1;
        if (off_track_frames_ >= OFF_TRACK_FRAMES) {
            trap(x, y, level, TrapKind::OffTrack, 0);
            return true;
        }
        // Loops and movement are tracked only with simple_timing off. With it on, last_move_ stays
        // 0, so a drop that times out counts as at rest whenever drop_frames is at least
        // REST_FRAMES.
        if (table.runtime.frame_sync.simple_timing == 0) {
            const BallState state{slots.pos_x[0], slots.frac_x[0], slots.vel_x[0], slots.frac_y[0],
                                  slots.vel_y[0], slots.pos_y[0],  slots.level[0]};
            // try_emplace keeps the first index seen, and that index equals this frame's slot in
            // path_. So path_ from that index onward is the stretch since the state first
            // occurred.
            const auto [seen, fresh] = states_.try_emplace(state, path_.size());
            path_.push_back({x, y});
            if (!fresh) {
                const std::size_t first = seen->second;
                // A repeat counts as a loop only if the ball moved in between. A still ball
                // repeating its state is left to the rest timeout. The period is the number of
                // frames between the two occurrences.
                const bool moves =
                    std::any_of(path_.begin() + static_cast<std::ptrdiff_t>(first), path_.end(),
                                [&](const auto& p) { return p != path_[first]; });
                if (moves) {
                    trap(x, y, level, TrapKind::Looping, path_.size() - 1 - first);
                    return true;
                }
            }
            if (x != last_x_ || y != last_y_) {
                last_move_ = t;
                last_x_ = x;
                last_y_ = y;
            }
        }
        // A drop that runs out of time is at rest if its position has not changed for REST_FRAMES.
        // Otherwise it is wandering.
        if (t >= setup_.drop_frames) {
            trap(x, y, level,
                 t - last_move_ >= REST_FRAMES ? TrapKind::AtRest : TrapKind::Wandering, 0);
            return true;
        }
        return false;
    }

    // Records the drop as it started, together with where and how it ended.
    void trap(int x, int y, int level, TrapKind kind, std::uint64_t period) {
        report_.trapped.push_back({current_, x, y, level, kind, period});
    }

    // Ends the previous drop and starts the next: first the listed drops, then plunges. Plunges
    // stop once one has left while the space bar was still held, since holding it longer cannot
    // add strength. With nothing left, the sweep is finished.
    void start_next(engine::TableProgram& table, std::uint64_t frame) {
        if (std::getenv("TRAP_SWEEP_VERBOSE") != nullptr && active_) {
            std::fprintf(stderr, "ball %d from frame %llu %s: %llu frames\n", report_.drops,
                         static_cast<unsigned long long>(start_frame_),
                         describe(current_, setup_.ramp_entrances).c_str(),
                         static_cast<unsigned long long>(frame - start_frame_));
        }
        // Releases the space bar so that a plunge's key state does not carry into the next drop.
        press_space(table, false);
        active_ = false;
        if (next_ < drops_.size()) {
            current_ = drops_[next_++];
        } else if (setup_.plunges && !plunged_at_limit_) {
            // Each plunge starts at the new-ball spot at rest, on the playfield, and holds the
            // space bar one frame longer than the last: 1, 2, 3 and so on.
            current_ = Drop{table.config.runtime.new_ball_x,
                            static_cast<int>(table.config.runtime.new_ball_y),
                            0,
                            {},
                            ++plunge_,
                            setup_.tilted};
            report_.plunges += 1;
        } else {
            finished_ = true;
            return;
        }
        report_.drops += 1;
        // The drop's ball is placed as the only ball, in slot 0, which is the slot watch reads.
        place_only_ball(table.simulation.ball_slots, current_.x, current_.y, current_.velocity.x,
                        current_.velocity.y, current_.level);
        // A fresh ball: no cooldown left from the last one keeps its triggers from acting.
        table.simulation.trigger_cooldown = 0;
        table.runtime.tilt.tilted = current_.tilted ? 1 : 0;
        // Plunges start with the lane open, as a new ball does; dropped balls find it closed,
        // as it is in play.
        set_gate(table, current_.plunge_frames != 0 ? 0 : 1);
        // Clears the watch state from the last drop. Stale states would otherwise match the new
        // ball and report a false loop.
        launched_ = false;
        states_.clear();
        path_.clear();
        last_move_ = 0;
        off_track_frames_ = 0;
        last_x_ = current_.x;
        last_y_ = current_.y;
        start_frame_ = frame;
        active_ = true;
    }

    // setup_ and report_ are references. sweep_traps keeps both alive for the whole run.
    const SweepSetup& setup_;
    SweepReport& report_;
    bool prepared_ = false;
    bool finished_ = false;
    bool active_ = false;
    bool space_down_ = false;
    bool launched_ = false;
    bool plunged_at_limit_ = false;
    // Frames held in the latest plunge.
    int plunge_ = 0;
    Box zone_;
    std::vector<Drop> drops_;
    // Index of the next entry of drops_ to run.
    std::size_t next_ = 0;
    Drop current_;
    std::uint64_t start_frame_ = 0;
    std::uint64_t last_move_ = 0;
    int last_x_ = 0;
    int last_y_ = 0;
    // Frames in a row that a raised ball has spent off track_.
    std::uint64_t off_track_frames_ = 0;
    std::vector<std::uint8_t> track_;
    // Maps each ball state seen in the running drop to the index in path_ where it first appeared.
    std::unordered_map<BallState, std::size_t, BallStateHash> states_;
    std::vector<std::pair<int, int>> path_;
};

}  // namespace

// Drops are grouped by union-find without ranks. A pair on the same end level and within
// CLUSTER_PX on both axes is joined, and chains join too. Ends at x 0, 16 and 32 on one row form
// one cluster, even though the outer two are 32 apart.
std::vector<TrapCluster> SweepReport::clusters() const {
    // Single linkage: a trapped drop joins every cluster with an end point near its own.
    std::vector<int> cluster_of(trapped.size());
    for (std::size_t i = 0; i < trapped.size(); ++i) {
        cluster_of[i] = static_cast<int>(i);
    }
    auto root = [&](int i) {
        while (cluster_of[static_cast<std::size_t>(i)] != i) {
            i = cluster_of[static_cast<std::size_t>(i)];
        }
        return i;
    };
    for (std::size_t i = 0; i < trapped.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            const Trapped& a = trapped[i];
            const Trapped& b = trapped[j];
            if (a.end_level == b.end_level && std::abs(a.end_x - b.end_x) <= CLUSTER_PX &&
                std::abs(a.end_y - b.end_y) <= CLUSTER_PX) {
                // Both roots are looked up fresh, so i's whole group joins j's. Pairs already in
                // one group only rewrite a root to itself.
                cluster_of[static_cast<std::size_t>(root(static_cast<int>(i)))] =
                    root(static_cast<int>(j));
            }
        }
    }
    // Grouping by root in a std::map gives a fixed order by root index before the sort.
    std::map<int, std::vector<const Trapped*>> members;
    for (std::size_t i = 0; i < trapped.size(); ++i) {
        members[root(static_cast<int>(i))].push_back(&trapped[i]);
    }
    std::vector<TrapCluster> clusters;
    for (const auto& [id, list] : members) {
        TrapCluster cluster;
        std::map<TrapKind, int> kinds;
        long sum_x = 0;
        long sum_y = 0;
        for (const Trapped* t : list) {
            cluster.starts.push_back(t->drop);
            kinds[t->kind] += 1;
            sum_x += t->end_x;
            sum_y += t->end_y;
        }
        // Each group has at least one member, so n is never zero. The mean end point is cut to
        // whole pixels.
        const auto n = static_cast<long>(list.size());
        cluster.x = static_cast<int>(sum_x / n);
        cluster.y = static_cast<int>(sum_y / n);
        // Links only join drops that end on the same level, so the first member's level is every
        // member's level.
        cluster.level = list.front()->end_level;
        // The cluster takes its most common kind. On a tie, max_element returns the first kind in
        // the map's order.
        cluster.kind = std::max_element(kinds.begin(), kinds.end(), [](auto& a, auto& b) {
                           return a.second < b.second;
                       })->first;
        clusters.push_back(std::move(cluster));
    }
    // Clusters are sorted largest first. std::sort is not stable, so clusters of equal size may
    // come in any order.
    std::sort(clusters.begin(), clusters.end(),
              [](const auto& a, const auto& b) { return a.starts.size() > b.starts.size(); });
    return clusters;
}

std::vector<Trapped> SweepReport::trapped_tilted(bool tilted_drops) const {
    std::vector<Trapped> list;
    std::copy_if(trapped.begin(), trapped.end(), std::back_inserter(list),
                 [&](const Trapped& t) { return t.drop.tilted == tilted_drops; });
    return list;
}

std::string SweepReport::summary() const {
    std::ostringstream out;
    out << (tilted ? "tilted table: " : "") << playfield_points << " playfield points, "
        << raised_points << " raised points and " << surface_points << " points on a surface, "
        << plunges << " plunges: " << drops << " balls";
    // Tilted drops are counted apart only when the table as a whole is not tilted. Otherwise every
    // drop is tilted.
    if (tilted_drops != 0 && !tilted) {
        out << " (" << tilted_drops << " dropped on the tilted table)";
    }
    if (crossings != 0) {
        out << " (" << crossings << " crossing " << ramp_entrances.size() << " ramp entrances)";
    }
    out << ", " << frames << " frames\n";
    const auto list = clusters();
    out << trapped.size() << " trapped balls in " << list.size() << " clusters\n";
    for (const TrapCluster& c : list) {
        out << "- " << kind_name(c.kind) << " near (" << c.x << "," << c.y << ") level " << c.level
            << ": " << c.starts.size() << " starts, e.g.";
        // At most three starts are shown as examples for each cluster.
        for (std::size_t i = 0; i < std::min<std::size_t>(3, c.starts.size()); ++i) {
            out << (i == 0 ? " " : "; ") << describe(c.starts[i], ramp_entrances);
        }
        out << '\n';
    }
    for (const Finding& f : findings) {
        out << "frame " << f.frame << " slot " << f.slot << " at (" << f.x << "," << f.y
            << ") level " << f.level << ": " << f.what << '\n';
    }
    return out.str();
}

namespace {

// The clusters of the trapped balls that `pick` keeps, in markdown, or `none` when there are no
// such balls.
std::string cluster_list(const SweepReport& report, bool (*pick)(const Trapped&),
                         const std::string& none) {
    // The report is copied and its trapped list cut down to what pick keeps, so clusters() groups
    // only those balls. The caller's report is left as it was.
    SweepReport part = report;
    std::erase_if(part.trapped, [&](const Trapped& t) { return !pick(t); });
    if (part.trapped.empty()) {
        return none + "\n";
    }
    std::ostringstream out;
    out << part.trapped.size() << " trapped balls:\n\n";
    for (const TrapCluster& c : part.clusters()) {
        out << "- " << kind_name(c.kind) << " near (" << c.x << "," << c.y << ") level " << c.level
            << ": " << c.starts.size() << " starts, e.g.";
        for (std::size_t i = 0; i < std::min<std::size_t>(3, c.starts.size()); ++i) {
            out << (i == 0 ? " " : "; ") << describe(c.starts[i], report.ramp_entrances);
        }
        out << '\n';
    }
    return out.str();
}

}  // namespace

std::string trap_sweep_markdown(const std::string& table, const SweepReport& report,
                                const std::string& picture, int kept) {
    std::ostringstream out;
    out << "Where a ball dropped, plunged or sent through a ramp entrance on table_" << table
        << " never comes back to the flippers, the drain or the shooter lane's foot. No ball is "
           "nudged: a ball at rest anywhere else when its time is up is trapped, and so is a "
           "raised ball that stays off every ramp's track. The picture ("
        << picture
        << ") outlines the flipper zone in green, each trapped cluster's end in red (at rest) or "
           "magenta (moving), the start points that lead there in yellow and the ramp entrances' "
           "lines in blue.\n\n```\n"
        << report.summary() << "```\n\n";
    // This section keeps untilted balls that were dropped or plunged. Any ball with an entrance of
    // 0 or more goes to the crossings section.
    out << "## Dropped and plunged balls\n\n"
        << cluster_list(
               report, [](const Trapped& t) { return !t.drop.tilted && t.drop.entrance < 0; },
               "No trap: every ball dropped on the grid with every start velocity, and every "
               "plunge, came back.");
    // When no tilted drop was made, this section says so instead of claiming there was no trap.
    out << "\n## Tilted drops\n\n"
        << cluster_list(
               report, [](const Trapped& t) { return t.drop.tilted && t.drop.entrance < 0; },
               report.tilted_drops == 0 && !report.tilted
                   ? std::string("No ball was dropped on the tilted table.")
                   : "No trap: every ball dropped on the tilted table drained or reached the "
                     "shooter lane's foot.");
    out << "\n## Ramp entrances crossed\n\n";
    for (const RampEntrance& e : report.ramp_entrances) {
        out << "- " << e.name << ": line (" << e.x0 << "," << e.y0 << ")-(" << e.x1 << "," << e.y1
            << "), up the lane (" << e.up_x << "," << e.up_y << ")\n";
    }
    out << (report.ramp_entrances.empty() ? "" : "\n")
        << cluster_list(
               report, [](const Trapped& t) { return t.drop.entrance >= 0; },
               report.crossings == 0 ? std::string("No ramp entrance was crossed.")
                                     : "No trap: every ball sent up or down a ramp's lane "
                                       "through its entrance came back, none left raised "
                                       "off a track.");
    // kept is the caller's count of trapped balls accepted by design. It appears only when
    // positive.
    if (kept > 0) {
        out << "\n"
            << kept
            << " trapped balls end where the table keeps a ball by design, so the sweep counts "
               "no trap for them.\n";
    }
    return out.str();
}

// Runs one table through the shared loop with the sweeper hooked into every frame. Once the
// sweeper is done, each_frame returns false, and the run's frames and remaining findings go into
// the report.
SweepReport sweep_traps(const engine::TableConfig& config, const engine::TableData& data,
                        const SweepSetup& setup) {
    SweepReport report;
    report.tilted = setup.tilted;
    report.ramp_entrances = setup.ramp_entrances;
    // The Sweeper is held in a shared_ptr, so every copy of the each_frame lambda drives the same
    // sweeper.
    auto sweeper = std::make_shared<Sweeper>(setup, report);
    Plan plan;
    // The frame limit is set to its largest value, so only the sweeper's finish ends the run.
    plan.frame_limit = ~std::uint64_t{0};
    plan.once_per_pass = setup.once_per_pass;
    plan.launch.slope = setup.slope;
    plan.each_frame = [sweeper](engine::TableProgram& table, std::uint64_t frame) {
        sweeper->step(table, frame);
        return !sweeper->done();
    };
    const Report run_report = run(config, data, plan);
    report.frames = run_report.frames;
    // A trapped ball at rest is also reported stuck by the watcher: keep the other findings.
    for (const Finding& f : run_report.findings) {
        // A raised ball stuck in place is already found by the sweep's own checks as a trap, so
        // the watcher's raised finding is dropped with its stuck findings.
        if (f.what != "stuck" && f.what != "raised for 10 seconds") {
            report.findings.push_back(f);
        }
    }
    return report;
}

// The table is drawn in grey with its marks on top: the flipper zone, each cluster's start points
// and end box, and the entrance lines.
void write_sweep_picture(const std::string& path, const engine::TableConfig& config,
                         const engine::TableData& data, const SweepReport& report) {
    // Palette entries 250 to 254 are overwritten with the mark colours. Any grey at those indices
    // takes on the mark's colour.
    constexpr std::uint8_t ZONE = 250;
    constexpr std::uint8_t START = 251;
    constexpr std::uint8_t END_AT_REST = 252;
    constexpr std::uint8_t END_MOVING = 253;
    constexpr std::uint8_t ENTRANCE = 254;
    artgen::Palette palette = grey_palette();
    auto rgb = [&](std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        palette[index * 3u] = r;
        palette[index * 3u + 1] = g;
        palette[index * 3u + 2] = b;
    };
    rgb(ZONE, 40, 200, 60);
    rgb(START, 255, 220, 0);
    rgb(END_AT_REST, 255, 40, 40);
    rgb(END_MOVING, 255, 60, 255);
    rgb(ENTRANCE, 80, 160, 255);
    artgen::Canvas canvas = grey_picture(data);
    auto outline = [&](int x0, int y0, int x1, int y1, std::uint8_t colour) {
        for (int x = x0; x <= x1; ++x) {
            canvas.set(x, y0, colour);
            canvas.set(x, y1, colour);
        }
        for (int y = y0; y <= y1; ++y) {
            canvas.set(x0, y, colour);
            canvas.set(x1, y, colour);
        }
    };
    const Box zone = flipper_zone(config, data);
    outline(zone.x0, zone.y0, zone.x1, zone.y1, ZONE);
    for (const TrapCluster& c : report.clusters()) {
        for (const Drop& d : c.starts) {
            // Each start is marked as a 2x2 dot at its ball box's centre.
            canvas.fill_rect(d.x + BALL_WIDTH / 2, d.y + BALL_HEIGHT / 2, d.x + BALL_WIDTH / 2 + 1,
                             d.y + BALL_HEIGHT / 2 + 1, START);
        }
        const std::uint8_t colour = c.kind == TrapKind::AtRest ? END_AT_REST : END_MOVING;
        outline(c.x, c.y, c.x + BALL_WIDTH - 1, c.y + BALL_HEIGHT - 1, colour);
        // Each cluster's end gets two outlines, the box itself and a ring 2 pixels outside it, so
        // it stands out against the table.
        outline(c.x - 2, c.y - 2, c.x + BALL_WIDTH + 1, c.y + BALL_HEIGHT + 1, colour);
    }
    for (const RampEntrance& e : report.ramp_entrances) {
        // steps is at least 1, so a line made of a single point draws once instead of dividing by
        // zero. Points are placed by integer interpolation.
        const int steps = std::max({std::abs(e.x1 - e.x0), std::abs(e.y1 - e.y0), 1});
        for (int i = 0; i <= steps; ++i) {
            canvas.set(e.x0 + (e.x1 - e.x0) * i / steps, e.y0 + (e.y1 - e.y0) * i / steps,
                       ENTRANCE);
        }
    }
    artgen::write_png(path, canvas, palette, 2);
}

}  // namespace playfield
