#pragma once
// The shot lab: a table's collision picture on the engine's physics step, three steps a frame
// with the table's gravity, balls placed or plunged and the flippers scripted. Of the table's
// rules it keeps only what moves the ball: its bumper hook (the kicks and the cooldown) and its
// gates. It applies the ramp level marks itself (a raise colour lifts a playfield ball, a lower
// colour sets a raised one down) and records every trigger colour a ball covers, so it checks
// the layout without the rest of the rules. SHOT_LAB_TRACE=1 prints the ball's path frame by
// frame.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/simulation/simulation.h"
#include "engine/table_config.h"
#include "engine/table_data.h"
#include "engine/table_hooks.h"
#include "engine/table_program.h"
#include "platform/pc.h"

namespace shot_lab {

using engine::simulation::BALL_HEIGHT;
using engine::simulation::BALL_WIDTH;
using engine::simulation::PICTURE_HEIGHT;
using engine::simulation::PICTURE_WIDTH;

// The line from which the physics lets a ball fall into the drain.
inline constexpr int DRAIN_Y = engine::simulation::LOWEST_PROBED_LINE;

// One table as the lab runs it.
struct LabTable {
    const engine::TableConfig* config = nullptr;
    const engine::TableData* data = nullptr;
    // Trigger colours whose handler raises a playfield ball, and lowers a raised one.
    std::vector<std::uint8_t> raise_colours;
    std::vector<std::uint8_t> lower_colours;
};

struct Shot {
    std::set<std::uint8_t> triggers;         // every trigger colour covered, at any level
    std::set<std::uint8_t> raised_triggers;  // covered while on the raised level
    int min_x = PICTURE_WIDTH;               // the leftmost pos_x the ball reached
    int end_x = 0;
    int end_y = 0;
    int end_level = 0;
    bool drained = false;
};

// The flipper held during a run: frames [from, to) of the run, left or right.
struct Flip {
    int from = -1;
    int to = -1;
    bool left = false;
};

// Called after every frame of a run with the frame's number and the trigger colours under the
// ball.
using FrameWatch = std::function<void(int frame, const std::set<std::uint8_t>& covered)>;

class ShotLab {
  public:
    // `slope`: the launch block's slope, 0..2; 1 keeps the table's own gravity.
    explicit ShotLab(const LabTable& table, int slope = 1) : table_(table) {
        const engine::TableConfig& own = *table.config;
        config_ = own;
        config_.hooks = {};
        config_.hooks.handle_bumper_hit = own.hooks.handle_bumper_hit;
        config_.hooks.set_shooter_lane_gate = own.hooks.set_shooter_lane_gate;
        config_.hooks.set_outlane_gate = own.hooks.set_outlane_gate;
        gravity_ = own.simulation.physics_params.gravity + slope - 1;
        program_ = std::make_unique<engine::TableProgram>(pc_, config_, *table.data);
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

    // The shooter-lane gate through the table's own gate routine.
    void set_shooter_gate(bool closed) {
        program_->simulation.shooter_gate_closed = closed ? 1 : 0;
        engine::simulation::set_shooter_lane_gate(*program_);
    }
    void set_outlane_gate(bool open) {
        program_->simulation.outlane_gate_open = open ? 1 : 0;
        engine::simulation::set_outlane_gate(*program_);
    }

    // One frame: the bumper cooldown counted down, gravity, three physics steps, then the marks
    // under the ball (unless it drains). Returns false when the ball drained.
    bool frame(Shot& shot, std::set<std::uint8_t>& covered) {
        auto& s = program_->simulation.ball_slots;
        auto& cooldown =
            engine::simulation::bumper_cooldown(program_->simulation, config_.simulation);
        if (cooldown > 0) {
            --cooldown;
        }
        s.vel_y[0] = static_cast<std::int16_t>(s.vel_y[0] + gravity_);
        for (int step = 0; step < 3; ++step) {
            engine::simulation::step_balls(*program_);
        }
        if (s.pos_y[0] >= DRAIN_Y) {
            shot.drained = true;
            return false;
        }
        shot.min_x = std::min<int>(shot.min_x, s.pos_x[0]);
        covered = compose(shot);
        shot.triggers.insert(covered.begin(), covered.end());
        return true;
    }

    // Runs up to `frames` frames with the flipper held as `flip` says.
    Shot run(int frames, Flip flip = {}, const FrameWatch& watch = {}) {
        Shot shot;
        auto& s = program_->simulation.ball_slots;
        auto& keys = program_->runtime.keys;
        std::set<std::uint8_t> covered;
        for (int n = 0; n < frames && s.active[0] == 1; ++n) {
            const bool held = n >= flip.from && n < flip.to;
            keys.left_flipper_key = held && flip.left ? 1 : 0;
            keys.right_flipper_key = held && !flip.left ? 1 : 0;
            if (!frame(shot, covered)) {
                break;
            }
            if (watch) {
                watch(n, covered);
            }
            if (std::getenv("SHOT_LAB_TRACE")) {
                std::printf("  frame %d ball %d,%d v %d,%d level %d flippers %d %d\n", n,
                            s.pos_x[0], s.pos_y[0], s.vel_x[0], s.vel_y[0], s.level[0],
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
    int gravity() const { return gravity_; }

    // A trigger colour: one the composition hands to the rules (above the overlay band of the
    // ball's level), that is not solid on the playfield; FFh, the message colour, is no mark.
    bool is_trigger(std::uint8_t c) const {
        const auto& sim = config_.simulation;
        return c >= engine::FIRST_TRIGGER_COLOUR && c > sim.ball_overlay_max && c != 0xFF &&
               !(c >= sim.solid_min && c <= sim.solid_max) && c != sim.bumper_colour;
    }

    // Whether the ball's centre lies in a pixel that is solid on its level.
    bool centre_in_solid() const {
        const auto& s = program_->simulation.ball_slots;
        const auto& sim = config_.simulation;
        const std::uint8_t c = program_->simulation.collision_picture[static_cast<std::size_t>(
            (s.pos_y[0] + BALL_HEIGHT / 2) * PICTURE_WIDTH + s.pos_x[0] + BALL_WIDTH / 2)];
        return s.level[0] == 0 ? (c >= sim.solid_min && c <= sim.solid_max)
                               : (c >= sim.raised_solid_min && c <= sim.raised_solid_max);
    }

  private:
    static bool listed(const std::vector<std::uint8_t>& colours, std::uint8_t c) {
        for (const std::uint8_t listed_colour : colours) {
            if (listed_colour == c) {
                return true;
            }
        }
        return false;
    }

    // The trigger colours under the ball's box, with the level marks applied as the rules would;
    // those covered while raised also go into the shot's raised_triggers.
    std::set<std::uint8_t> compose(Shot& shot) {
        auto& s = program_->simulation.ball_slots;
        const auto& picture = program_->simulation.collision_picture;
        std::set<std::uint8_t> covered;
        for (int dy = 0; dy < BALL_HEIGHT; ++dy) {
            for (int dx = 0; dx < BALL_WIDTH; ++dx) {
                const int x = s.pos_x[0] + dx;
                const int y = s.pos_y[0] + dy;
                if (x < 0 || x >= PICTURE_WIDTH || y < 0 || y >= PICTURE_HEIGHT) {
                    continue;
                }
                const std::uint8_t c = picture[static_cast<std::size_t>(y * PICTURE_WIDTH + x)];
                if (!is_trigger(c)) {
                    continue;
                }
                covered.insert(c);
                if (s.level[0] == 1) {
                    shot.raised_triggers.insert(c);
                }
                if (s.level[0] == 0 && listed(table_.raise_colours, c)) {
                    s.level[0] = 1;
                } else if (s.level[0] == 1 && listed(table_.lower_colours, c)) {
                    s.level[0] = 0;
                }
            }
        }
        return covered;
    }

    LabTable table_;
    int gravity_ = 0;
    platform::Pc pc_;
    engine::TableConfig config_;
    std::unique_ptr<engine::TableProgram> program_;
};

}  // namespace shot_lab
