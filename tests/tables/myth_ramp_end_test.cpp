// The ramps' common descent and landing on the real engine and physics: a raised ball that
// leaves either ramp, from the slowest crawl over its crest to a fast ride, under every slope, is
// paid once by the ramp-made mark (it is off the mark before the mark's cooldown runs out), is
// lowered at the landing, and shows over the playfield's art from the frame it is lowered until
// it has rolled out of the landing's corner. MYTH_RIDE_VERBOSE=1 prints every ride.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/simulation/simulation.h"
#include "myth_handler_names.h"
#include "playfield_harness.h"
#include "tables/myth/config.h"
#include "tables/myth/names.h"
#include "tables/myth/state.h"
#include "tables/myth/table_data.h"

namespace {

using engine::simulation::BALL_HEIGHT;
using engine::simulation::BALL_WIDTH;
using engine::simulation::PICTURE_WIDTH;

// Where a raised ball is put, with its speed along (dir_x, dir_y): just past each ramp's crest,
// where the slowest ball that makes the ramp crawls on, and where each ramp's own track meets
// the common descent, which the slowest ball reaches with more speed than a ball put there at
// rest.
struct Start {
    const char* name;
    std::uint8_t ramp_entered;
    int x;
    int y;
    int dir_x;
    int dir_y;
};
constexpr Start STARTS[] = {
    {"ship crest", tables::myth::SHIP_RAMP, 49, 23, 1, 0},
    {"Pegasus crest", tables::myth::PEGASUS_RAMP, 185, 100, -1, 0},
    {"ship column", tables::myth::SHIP_RAMP, 77, 45, 0, 1},
    {"Pegasus junction", tables::myth::PEGASUS_RAMP, 84, 112, -1, 0},
};
constexpr int SPEEDS[] = {0, 8, 16, 32, 64, 96, 128, 192, 256, 384};

constexpr std::uint64_t WATCH_FRAMES = 400;
// After it is lowered the ball is watched this long, or until it has left the landing's corner.
constexpr std::uint64_t SHOWN_FRAMES = 60;
constexpr int LANDING_CORNER_MAX_Y = 235;

struct Ride {
    int payments = 0;
    // Frames from the payment to the last frame the raised ball still covered the mark.
    int frames_on_mark = 0;
    std::vector<std::uint64_t> paid_frames;  // from the frame the ball was put on the ramp
    std::uint64_t lowered_frame = 0;         // 0: never lowered
    int lowered_x = 0;
    int lowered_y = 0;
    // The least share of the ball's image drawn over the playfield's art (not under the ramps'
    // overlay) in a frame after the ball was lowered.
    double least_shown = 1.0;
    int end_x = 0;
    int end_y = 0;
    int end_level = 0;
};

// Whether the ball box at (x, y) covers a pixel of the ramp-made mark.
bool covers_ramp_made(int x, int y) {
    for (const tables::myth::MarkBox& mark : tables::myth::MARKS) {
        if (mark.colour == tables::myth::RAMP_MADE && x <= mark.x_max &&
            x + BALL_WIDTH > mark.x_min && y <= mark.y_max && y + BALL_HEIGHT > mark.y_min) {
            return true;
        }
    }
    return false;
}

// The share of the ball's opaque pixels that no overlay pixel of the picture covers.
double shown_share(const engine::TableProgram& table, int x, int y) {
    const auto& sprite = table.data.ball_sprite;
    const auto& config = table.config.simulation;
    const auto& picture = table.simulation.collision_picture;
    int opaque = 0;
    int covered = 0;
    for (int row = 0; row < BALL_HEIGHT; ++row) {
        for (int column = 0; column < BALL_WIDTH; ++column) {
            const std::size_t at = static_cast<std::size_t>(4 + row * BALL_WIDTH + column);
            if (at >= sprite.size() || sprite[at] == 0) {
                continue;
            }
            ++opaque;
            const std::uint8_t colour =
                picture[static_cast<std::size_t>((y + row) * PICTURE_WIDTH + x + column)];
            if (colour > config.ball_ignore_max && colour <= config.ball_overlay_max) {
                ++covered;
            }
        }
    }
    return opaque == 0 ? 1.0 : 1.0 - double(covered) / opaque;
}

std::string ride_name(const Start& start, int slope, int speed) {
    return std::string(start.name) + ", slope " + std::to_string(slope) + ", speed " +
           std::to_string(speed);
}

// MYTH_RIDE_TRACE="<ride name>" (as the failures name it) prints that ride frame by frame.
Ride ride_down(const Start& start, int slope, int speed) {
    Ride ride;
    const char* traced = std::getenv("MYTH_RIDE_TRACE");
    const bool trace = traced != nullptr && ride_name(start, slope, speed) == traced;
    playfield::Plan plan;
    plan.launch.slope = static_cast<std::uint8_t>(slope);
    plan.frame_limit = playfield::FIRST_PLAY_FRAME + WATCH_FRAMES;
    plan.name_handler = [&](const engine::TableProgram& table, const std::string& key) {
        const std::string name = myth_handler_names::name(table, key);
        if (name.rfind("F3 ", 0) == 0) {
            ride.paid_frames.push_back(table.pc.frame_number() - playfield::FIRST_PLAY_FRAME);
        }
        return name;
    };
    plan.each_frame = [&](engine::TableProgram& table, std::uint64_t frame) {
        auto& slots = table.simulation.ball_slots;
        if (frame < playfield::FIRST_PLAY_FRAME) {
            return true;
        }
        if (frame == playfield::FIRST_PLAY_FRAME) {
            playfield::place_only_ball(slots, start.x, start.y, start.dir_x * speed,
                                       start.dir_y * speed, 1);
            tables::myth::variables(table).ramp_entered = start.ramp_entered;
            table.simulation.trigger_cooldown = 0;
            return true;
        }
        const int x = slots.pos_x[0];
        const int y = static_cast<std::int16_t>(slots.pos_y[0]);
        if (trace) {
            std::printf("%d: (%d,%d) v(%d,%d) level %d cooldown %d shown %.2f\n",
                        int(frame - playfield::FIRST_PLAY_FRAME), x, y, slots.vel_x[0],
                        slots.vel_y[0], slots.level[0], table.simulation.trigger_cooldown,
                        shown_share(table, x, y));
        }
        if (!ride.paid_frames.empty() && slots.level[0] == 1 && covers_ramp_made(x, y)) {
            ride.frames_on_mark = static_cast<int>(frame - playfield::FIRST_PLAY_FRAME -
                                                   ride.paid_frames.front() + 1);
        }
        ride.end_x = x;
        ride.end_y = y;
        ride.end_level = slots.level[0];
        if (ride.lowered_frame == 0 && slots.level[0] == 0) {
            ride.lowered_frame = frame;
            ride.lowered_x = x;
            ride.lowered_y = y;
        }
        if (ride.lowered_frame != 0) {
            if (frame - ride.lowered_frame > SHOWN_FRAMES || y > LANDING_CORNER_MAX_Y) {
                return false;
            }
            const double shown = shown_share(table, x, y);
            ride.least_shown = std::min(ride.least_shown, shown);
        }
        return true;
    };
    const playfield::Report report =
        playfield::run(tables::myth::table_config(), tables::myth::table_data(), plan);
    ride.payments = static_cast<int>(report.fired("F3 complete_ramp ship") +
                                     report.fired("F3 complete_ramp pegasus"));
    return ride;
}

TEST(MythRampEnd, EveryRideDownEitherRampIsPaidOnceAndLandsInSight) {
    const bool verbose = std::getenv("MYTH_RIDE_VERBOSE") != nullptr;
    for (const Start& start : STARTS) {
        for (int slope = 0; slope <= 2; ++slope) {
            for (int speed : SPEEDS) {
                const Ride ride = ride_down(start, slope, speed);
                const std::string name = ride_name(start, slope, speed);
                if (verbose) {
                    std::printf(
                        "%-34s paid %d, %d frames on the mark, lowered at (%d,%d), "
                        "least shown %.2f, ends at (%d,%d) level %d\n",
                        name.c_str(), ride.payments, ride.frames_on_mark, ride.lowered_x,
                        ride.lowered_y, ride.least_shown, ride.end_x, ride.end_y, ride.end_level);
                }
                EXPECT_EQ(ride.payments, 1) << name;
                EXPECT_LT(ride.frames_on_mark, tables::myth::COOLDOWN_RAMP_MADE) << name;
                EXPECT_NE(ride.lowered_frame, 0u) << name;
                EXPECT_EQ(ride.end_level, 0) << name;
                // A lowered ball is never hidden under the ramps' art: at most a rail's edge
                // crosses it.
                EXPECT_GE(ride.least_shown, 0.6) << name;
            }
        }
    }
}

}  // namespace
