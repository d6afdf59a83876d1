// The billiards table's shot lab: its collision picture on the real physics step, with balls
// placed or plunged, under each slope's gravity. The lab records the trigger colours a ball
// covers without running the rules, so it checks the layout: the kickout hole's throw, the
// outlane gate both ways and the plunges.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

#include "engine/simulation/simulation.h"
#include "engine/table_program.h"
#include "platform/pc.h"
#include "tables/billiards/config.h"
#include "tables/billiards/names.h"
#include "tables/billiards/table_data.h"

namespace tables::billiards {
namespace {

struct Shot {
    std::set<std::uint8_t> triggers;  // every trigger colour covered
    int frames_in_hole = 0;           // frames covering a kickout mark after the first 5
    int end_x = 0;
    int end_y = 0;
    bool drained = false;
    bool left_shooter_lane = false;  // pos_x < 290 at some frame
};

// The physics of the table's bumper hook: a kick of 9, 6 on the slingshots, and the shared
// cooldown of 2 frames. Scores and lamps are the rules' and are left out.
void kick_like_the_table(engine::TableProgram& table, std::uint8_t, std::int16_t, std::uint16_t,
                         int slot) {
    auto& sim = table.simulation;
    const bool slingshot = sim.ball_slots.pos_y[static_cast<std::size_t>(slot)] > 200;
    sim.kick_strength = static_cast<std::uint8_t>(slingshot ? 6 : sim.physics_params.bumper_kick);
    engine::simulation::bumper_cooldown(sim, table.config.simulation) = 2;
}

class BilliardsLab {
  public:
    explicit BilliardsLab(int gravity) : gravity_(gravity) {
        config_.simulation = simulation_config();
        config_.hooks.handle_bumper_hit = kick_like_the_table;
        program_ = std::make_unique<engine::TableProgram>(pc_, config_, table_data());
        auto& sim = program_->simulation;
        sim.physics_params = config_.simulation.physics_params;
        engine::simulation::make_collision_picture(*program_);
        sim.ball_slots = {};
        sim.ball_slots.active.fill(0);
        for (auto* flipper : {&sim.left_flipper, &sim.right_flipper}) {
            flipper->position = 8;
            flipper->drawn_position = 8;
        }
        engine::simulation::step_flippers(*program_);
        set_gate(false);
    }

    void set_gate(bool open) {
        program_->simulation.outlane_gate_open = open ? 1 : 0;
        engine::simulation::set_outlane_gate(*program_);
    }

    void place(int x, int y, int vel_x, int vel_y) {
        auto& s = program_->simulation.ball_slots;
        s.active[0] = 1;
        s.pos_x[0] = static_cast<std::int16_t>(x);
        s.pos_y[0] = static_cast<std::uint16_t>(y);
        s.vel_x[0] = static_cast<std::int16_t>(vel_x);
        s.vel_y[0] = static_cast<std::int16_t>(vel_y);
        s.frac_x[0] = 0;
        s.frac_y[0] = 0;
        s.level[0] = 0;
    }

    // Runs frames: gravity, three physics steps, then the marks under the ball.
    Shot run(int frames) {
        Shot shot;
        auto& s = program_->simulation.ball_slots;
        for (int frame = 0; frame < frames; ++frame) {
            auto& cooldown =
                engine::simulation::bumper_cooldown(program_->simulation, config_.simulation);
            if (cooldown > 0) {
                --cooldown;
            }
            s.vel_y[0] = static_cast<std::int16_t>(s.vel_y[0] + gravity_);
            for (int step = 0; step < 3; ++step) {
                engine::simulation::step_balls(*program_);
            }
            if (s.pos_y[0] >= 384) {
                shot.drained = true;
                break;
            }
            shot.left_shooter_lane = shot.left_shooter_lane || s.pos_x[0] < 290;
            const std::set<std::uint8_t> covered = covered_marks();
            shot.triggers.insert(covered.begin(), covered.end());
            if (frame >= 5 && covered.contains(KICKOUT_HOLE)) {
                ++shot.frames_in_hole;
            }
            if (std::getenv("SHOT_LAB_TRACE")) {
                std::printf("  frame %d ball %d,%d v %d,%d\n", frame, s.pos_x[0], s.pos_y[0],
                            s.vel_x[0], s.vel_y[0]);
            }
        }
        shot.end_x = s.pos_x[0];
        shot.end_y = s.pos_y[0];
        return shot;
    }

  private:
    std::set<std::uint8_t> covered_marks() const {
        const auto& s = program_->simulation.ball_slots;
        const auto& picture = program_->simulation.collision_picture;
        std::set<std::uint8_t> covered;
        for (int dy = 0; dy < 14; ++dy) {
            for (int dx = 0; dx < 15; ++dx) {
                const int x = s.pos_x[0] + dx;
                const int y = s.pos_y[0] + dy;
                if (x >= 0 && x < 320 && y >= 0 && y < 400) {
                    const std::uint8_t c = picture[static_cast<std::size_t>(y * 320 + x)];
                    if (c >= 0xC0 && c != 0xFF && !(c >= 0xCF && c <= 0xEF)) {
                        covered.insert(c);
                    }
                }
            }
        }
        return covered;
    }

    int gravity_;
    platform::Pc pc_;
    engine::TableConfig config_;
    std::unique_ptr<engine::TableProgram> program_;
};

// The table's gravity under the launch block's slopes 0, 1 and 2.
constexpr int GRAVITIES[] = {2, 3, 4};

// The kickout hole throws its ball down-left towards the left outlane: the guide under it turns
// the ball into the left inlane, and the bounce never carries it back into the hole (a ball that
// came back would be held and thrown again, for ever in a demo).
TEST(BilliardsShotLab, KickoutThrowReachesTheInlaneAndNeverReturns) {
    for (const int gravity : GRAVITIES) {
        BilliardsLab lab(gravity);
        lab.place(KICKOUT_THROW.x, KICKOUT_THROW.y, KICKOUT_THROW.vel_x, KICKOUT_THROW.vel_y);
        const Shot shot = lab.run(300);
        EXPECT_EQ(shot.frames_in_hole, 0) << "gravity " << gravity;
        EXPECT_FALSE(shot.triggers.contains(OUTLANES)) << "gravity " << gravity;
        EXPECT_GT(shot.end_y, 300)
            << "gravity " << gravity << " ended at " << shot.end_x << "," << shot.end_y;
    }
}

// A ball coming down the right outlane: with the gate open the slope sends it into the shooter
// lane, where it comes to rest on the plunger; closed, the post keeps it out and it drains over
// the outlane's rollover.
TEST(BilliardsShotLab, OutlaneGateSendsTheBallIntoTheShooterLaneOnlyWhenOpen) {
    for (const int gravity : GRAVITIES) {
        for (const int x : {276, 280}) {
            BilliardsLab open(gravity);
            open.set_gate(true);
            open.place(x, 268, 0, 100);
            const Shot diverted = open.run(400);
            EXPECT_FALSE(diverted.drained) << "gravity " << gravity << " x " << x;
            EXPECT_GE(diverted.end_x, 290) << "gravity " << gravity << " x " << x;
            EXPECT_GE(diverted.end_y, 340) << "gravity " << gravity << " x " << x;
            EXPECT_FALSE(diverted.triggers.contains(OUTLANES));

            BilliardsLab closed(gravity);
            closed.place(x, 268, 0, 100);
            const Shot drained = closed.run(400);
            EXPECT_TRUE(drained.drained) << "gravity " << gravity << " x " << x;
            EXPECT_TRUE(drained.triggers.contains(OUTLANES)) << "gravity " << gravity;
        }
    }
}

// Every firm pull of the plunger gets the ball out of the shooter lane, and the full pull takes
// it past the deflector at the top.
TEST(BilliardsShotLab, PlungesLeaveTheShooterLane) {
    for (const int gravity : GRAVITIES) {
        for (const int pull : {550, 630, 708}) {
            BilliardsLab lab(gravity);
            lab.place(NEW_BALL.x, NEW_BALL.y, 2, -pull);
            const Shot shot = lab.run(400);
            EXPECT_TRUE(shot.left_shooter_lane) << "gravity " << gravity << " pull " << pull;
            if (pull == 708) {
                EXPECT_TRUE(shot.triggers.contains(DEFLECTOR)) << "gravity " << gravity;
            }
        }
    }
}

}  // namespace
}  // namespace tables::billiards
