// The shot lab: table_haunt's collision picture on the real physics step, with balls placed or
// plunged and the flippers scripted. The lab applies the ramp marks itself (F0h raises a
// playfield ball, F1h lowers a raised one) and records every trigger colour a ball covers, so it
// checks the layout without the table's rules.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/simulation/simulation.h"
#include "engine/table_program.h"
#include "platform/pc.h"
#include "tables/haunt/table_data.h"

namespace tables::haunt {
engine::simulation::SimulationConfig simulation_config();
}

namespace {

constexpr int GRAVITY = 4;

struct Shot {
    std::set<std::uint8_t> triggers;         // every trigger colour covered, at any level
    std::set<std::uint8_t> raised_triggers;  // covered while on the raised level
    bool left_lane = false;                  // pos_x <= 230 at some frame
    bool left_shooter_lane = false;          // pos_x < 290 at some frame
    int end_x = 0;
    int end_y = 0;
    int end_level = 0;
    bool drained = false;
};

// The physics of the table's bumper hook: a kick and three frames of cooldown; slingshots
// (below line 200) kick harder. Scores, lamps and sounds are the rules' and are left out.
void kick_like_the_table(engine::TableProgram& table, std::uint8_t, std::int16_t, std::uint16_t,
                         int slot) {
    auto& sim = table.simulation;
    const bool slingshot = sim.ball_slots.pos_y[static_cast<std::size_t>(slot)] > 200;
    sim.kick_strength = static_cast<std::uint8_t>(slingshot ? 9 : sim.physics_params.bumper_kick);
    engine::simulation::bumper_cooldown(sim, table.config.simulation) = 3;
}

class ShotLab {
  public:
    ShotLab() {
        config_.simulation = tables::haunt::simulation_config();
        config_.hooks.handle_bumper_hit = kick_like_the_table;
        program_ =
            std::make_unique<engine::TableProgram>(pc_, config_, tables::haunt::table_data());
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
    }

    void place(int x, int y, int vel_x, int vel_y, int level = 0) {
        auto& s = program_->simulation.ball_slots;
        s.active[0] = 1;
        s.pos_x[0] = static_cast<std::int16_t>(x);
        s.pos_y[0] = static_cast<std::uint16_t>(y);
        s.vel_x[0] = static_cast<std::int16_t>(vel_x);
        s.vel_y[0] = static_cast<std::int16_t>(vel_y);
        s.frac_x[0] = 0;
        s.frac_y[0] = 0;
        s.level[0] = static_cast<std::uint8_t>(level);
    }

    // Runs frames: gravity, three physics steps, then the marks under the ball.
    Shot run(int frames, int flip_from = -1, int flip_to = -1, bool left_flipper = false) {
        Shot shot;
        auto& s = program_->simulation.ball_slots;
        auto& keys = program_->runtime.keys;
        for (int frame = 0; frame < frames && s.active[0] == 1; ++frame) {
            const bool flip = frame >= flip_from && frame < flip_to;
            keys.left_flipper_key = flip && left_flipper ? 1 : 0;
            keys.right_flipper_key = flip && !left_flipper ? 1 : 0;
            count_down_bumper();
            s.vel_y[0] = static_cast<std::int16_t>(s.vel_y[0] + GRAVITY);
            for (int step = 0; step < 3; ++step) {
                engine::simulation::step_balls(*program_);
            }
            if (s.pos_y[0] >= 384) {
                shot.drained = true;
                break;
            }
            if (s.pos_x[0] <= 230) {
                shot.left_lane = true;
            }
            if (s.pos_x[0] < 290) {
                shot.left_shooter_lane = true;
            }
            compose(shot);
            if (std::getenv("SHOT_LAB_TRACE")) {
                std::printf("  frame %d ball %d,%d v %d,%d flippers %d %d\n", frame, s.pos_x[0],
                            s.pos_y[0], s.vel_x[0], s.vel_y[0],
                            program_->simulation.left_flipper.position,
                            program_->simulation.right_flipper.position);
            }
        }
        shot.end_x = s.pos_x[0];
        shot.end_y = s.pos_y[0];
        shot.end_level = s.level[0];
        return shot;
    }

    engine::TableProgram& program() { return *program_; }

    // The main loop counts the bumper cooldown down once a frame.
    void count_down_bumper() {
        auto& cooldown =
            engine::simulation::bumper_cooldown(program_->simulation, config_.simulation);
        if (cooldown > 0) {
            --cooldown;
        }
    }

    // The shooter gate as the table's gate routine writes it: +28h closes, -28h opens.
    void shift_gate(int shift) {
        auto& picture = program_->simulation.collision_picture;
        for (const std::uint16_t offset : tables::haunt::table_data().shooter_gate_pixels) {
            for (int k = 0; k < 2; ++k) {
                auto& c = picture[static_cast<std::size_t>(offset + k)];
                c = static_cast<std::uint8_t>(c + shift);
            }
        }
    }

    void compose_ball(Shot& shot) { compose(shot); }

  private:
    void compose(Shot& shot) {
        auto& s = program_->simulation.ball_slots;
        const auto& picture = program_->simulation.collision_picture;
        for (int dy = 0; dy < 14; ++dy) {
            for (int dx = 0; dx < 15; ++dx) {
                const int x = s.pos_x[0] + dx;
                const int y = s.pos_y[0] + dy;
                if (x < 0 || x >= 320 || y < 0 || y >= 400) {
                    continue;
                }
                const std::uint8_t c = picture[static_cast<std::size_t>(y * 320 + x)];
                const bool trigger = (c >= 0xCB && c <= 0xCE) || (c >= 0xF0 && c <= 0xFE);
                if (!trigger) {
                    continue;
                }
                shot.triggers.insert(c);
                if (s.level[0] == 1) {
                    shot.raised_triggers.insert(c);
                }
                if (c == 0xF0 && s.level[0] == 0) {
                    s.level[0] = 1;
                } else if (c == 0xF1 && s.level[0] == 1) {
                    s.level[0] = 0;
                }
            }
        }
    }

    platform::Pc pc_;
    engine::TableConfig config_;
    std::unique_ptr<engine::TableProgram> program_;
};

// Every pull of the plunger gets the ball out of the shooter lane; strong pulls (the demo
// launches at 708) take it round the top, past x 230 where the gate closes behind it, while weak
// ones fall back down the right orbit (a pull too weak to clear the lane drops back onto the
// plunger for another go).
TEST(ShotLab, PlungesLeaveTheShooterLane) {
    for (const int pull : {360, 480, 600, 708}) {
        ShotLab lab;
        lab.place(297, 345, 0, -pull);
        const Shot shot = lab.run(400);
        if (std::getenv("SHOT_LAB_VERBOSE")) {
            std::printf("pull %d: end %d,%d hits", pull, shot.end_x, shot.end_y);
            for (const std::uint8_t t : shot.triggers) {
                std::printf(" %02X", t);
            }
            std::printf("\n");
        }
        EXPECT_TRUE(shot.left_shooter_lane) << "pull " << pull;
        if (pull >= 600) {
            EXPECT_TRUE(shot.left_lane)
                << "pull " << pull << " ended at " << shot.end_x << "," << shot.end_y;
        }
    }
}

struct RampShot {
    const char* name;
    int x, y, vel_x, vel_y;
    std::uint8_t ramp_trigger;
};

// A ball sent up each ramp's approach fast enough reaches the ramp's trigger on the raised level
// and comes back down to the playfield level.
TEST(ShotLab, RampsCompleteAndLowerTheBall) {
    const RampShot shots[] = {
        {"axe", 68, 160, -40, -520, 0xF4},
        {"bumper", 266, 178, 0, -560, 0xF5},
        {"wisp", 226, 100, 220, -560, 0xF6},
    };
    for (const RampShot& r : shots) {
        bool made = false;
        std::string tried;
        for (int scale = 80; scale <= 140 && !made; scale += 10) {
            ShotLab lab;
            lab.place(r.x, r.y, r.vel_x * scale / 100, r.vel_y * scale / 100);
            const Shot shot = lab.run(600);
            made = shot.raised_triggers.contains(r.ramp_trigger) && shot.end_level == 0;
            tried += " " + std::to_string(scale) + "%: end " + std::to_string(shot.end_x) + "," +
                     std::to_string(shot.end_y) + " level " + std::to_string(shot.end_level) +
                     (shot.raised_triggers.contains(r.ramp_trigger) ? " made" : "");
        }
        EXPECT_TRUE(made) << r.name << tried;
    }
}

}  // namespace

namespace {

// Balls dropped onto each flipper from above and flipped after a delay: every ramp, both ghost
// lanes and the target banks can be made from the flippers.
TEST(ShotLab, FlipperShotsReachTheRampsLanesAndTargets) {
    std::set<std::uint8_t> reached;
    std::set<std::uint8_t> raised;
    // Feeds: down each inlane onto its flipper, and dropped between the slingshots.
    struct Feed {
        int x, y;
        bool left;
    };
    std::vector<Feed> feeds = {{59, 320, true}, {221, 320, false}};
    for (int x = 110; x <= 124; x += 2) {
        feeds.push_back({x, 318, true});
        feeds.push_back({280 - x, 318, false});
    }
    for (const Feed& feed : feeds) {
        for (int delay = 6; delay <= 70; ++delay) {
            ShotLab lab;
            lab.shift_gate(0x28);  // closed, as it is once the plunged ball has left the lane
            lab.place(feed.x, feed.y, 0, 0);
            const Shot shot = lab.run(500, delay, delay + 25, feed.left);
            reached.insert(shot.triggers.begin(), shot.triggers.end());
            raised.insert(shot.raised_triggers.begin(), shot.raised_triggers.end());
            if (std::getenv("SHOT_LAB_VERBOSE")) {
                std::printf("%d,%d delay %d: end %d,%d level %d drained %d hits", feed.x, feed.y,
                            delay, shot.end_x, shot.end_y, shot.end_level, shot.drained);
                for (const std::uint8_t t : shot.triggers) {
                    std::printf(" %02X", t);
                }
                std::printf("\n");
            }
        }
    }
    for (const std::uint8_t ramp : {0xF4, 0xF5, 0xF6}) {
        EXPECT_TRUE(raised.contains(ramp)) << std::hex << "ramp trigger " << int(ramp);
    }
    for (const std::uint8_t mark : {0xF2, 0xF3, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE}) {
        EXPECT_TRUE(reached.contains(mark)) << std::hex << "mark " << int(mark);
    }
}

}  // namespace

namespace {

// A long game on the demo autopilot (flip for balls low over either flipper, plunge at full pull,
// the gate closing behind the ball once it is past x 230): no ball stops moving for ten seconds,
// none stays raised for ten seconds, and none sits inside solid.
TEST(ShotLab, AutopilotSoakFindsNoStuckBalls) {
    ShotLab lab;
    auto& table = lab.program();
    auto& s = table.simulation.ball_slots;
    auto& keys = table.runtime.keys;
    const auto& picture = table.simulation.collision_picture;
    Shot shot;
    bool gate_closed = false;
    int still_frames = 0;
    int raised_frames = 0;
    int last_x = 0;
    int last_y = 0;
    int balls = 0;
    std::set<std::uint8_t> seen;
    for (int frame = 0; frame < 60000; ++frame) {
        const bool resting_in_lane = s.pos_x[0] >= 290 && s.pos_y[0] >= 340 &&
                                     std::abs(s.vel_y[0]) < 40 && still_frames > 60;
        if (s.active[0] == 0 || s.pos_y[0] >= 384 || resting_in_lane) {
            if (gate_closed) {
                lab.shift_gate(-0x28);
                gate_closed = false;
            }
            lab.place(297, 345, 0, -708 + (frame % 7) * 12);
            ++balls;
            still_frames = 0;
            raised_frames = 0;
        }
        const int x = s.pos_x[0];
        const int y = s.pos_y[0];
        keys.left_flipper_key = y >= 350 && x >= 88 && x <= 138;
        keys.right_flipper_key = y >= 350 && x >= 148 && x <= 193;
        lab.count_down_bumper();
        s.vel_y[0] = static_cast<std::int16_t>(s.vel_y[0] + GRAVITY);
        for (int step = 0; step < 3; ++step) {
            engine::simulation::step_balls(table);
        }
        if (s.pos_y[0] >= 384) {
            continue;
        }
        if (!gate_closed && s.pos_x[0] <= 230) {
            lab.shift_gate(0x28);
            gate_closed = true;
        }
        shot.triggers.clear();
        lab.compose_ball(shot);
        seen.insert(shot.triggers.begin(), shot.triggers.end());
        if (std::abs(s.pos_x[0] - last_x) <= 1 && std::abs(s.pos_y[0] - last_y) <= 1) {
            ++still_frames;
        } else {
            still_frames = 0;
            last_x = s.pos_x[0];
            last_y = s.pos_y[0];
        }
        raised_frames = s.level[0] == 1 ? raised_frames + 1 : 0;
        const std::uint8_t centre =
            picture[static_cast<std::size_t>((s.pos_y[0] + 7) * 320 + s.pos_x[0] + 7)];
        const bool inside_solid = s.level[0] == 0 ? (centre >= 0xCF && centre <= 0xEF)
                                                  : (centre >= 0xC3 && centre <= 0xC6);
        ASSERT_FALSE(inside_solid) << "frame " << frame << " ball " << s.pos_x[0] << ","
                                   << s.pos_y[0] << " level " << int(s.level[0]);
        ASSERT_LT(still_frames, 600) << "stuck at " << s.pos_x[0] << "," << s.pos_y[0];
        ASSERT_LT(raised_frames, 600) << "raised at " << s.pos_x[0] << "," << s.pos_y[0];
    }
    EXPECT_GT(balls, 10) << "the last ball is at " << s.pos_x[0] << "," << s.pos_y[0];
    if (std::getenv("SHOT_LAB_VERBOSE")) {
        std::printf("%d balls, triggers seen:", balls);
        for (const std::uint8_t t : seen) {
            std::printf(" %02X", t);
        }
        std::printf("\n");
    }
}

}  // namespace
