#pragma once
// Plunges of every strength on the space table, with no flipper touched: for each hold of the
// space bar, where the ball goes, what it scores first, and whether it reaches the rocket launch
// lane while the skill-shot timer runs (the skill shot).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/simulation/simulation.h"
#include "playfield_harness.h"
#include "playfield_sweeps.h"
#include "tables/space/config.h"
#include "tables/space/rules.h"
#include "tables/space/state.h"
#include "tables/space/table_data.h"

namespace space_plunges {

// What happened on the ball's way, in order: a trigger handler or a bumper that paid.
struct Event {
    std::uint64_t frame = 0;  // frames since the plunger released the ball
    std::string what;
    std::uint32_t points = 0;  // what the score rose by in that frame (0: nothing)
};

enum class End { Drained, BackInLane, InPlay };

struct Plunge {
    int hold = 0;
    bool left_lane = false;  // the ball passed the gate's line and closed it
    std::vector<Event> events;
    int skill_shot_frame = -1;  // frames from the release to the paid skill shot; -1: none
    End end = End::InPlay;
    std::uint64_t frames = 0;  // from the release to the end

    const Event* first_scoring() const {
        for (const Event& e : events) {
            if (e.points != 0) {
                return &e;
            }
        }
        return nullptr;
    }
};

// How long a plunged ball is watched when it neither drains nor rolls back.
inline constexpr std::uint64_t WATCH_FRAMES = 1'200;
inline constexpr std::uint64_t LONGEST_HOLD = 59;
inline constexpr std::uint8_t SPACE_DOWN = 0x39;
inline constexpr std::uint16_t LOST_Y = 386;
// The ball has left the shooter lane once its box is left of this column.
inline constexpr int LANE_LEFT_X = 290;

struct Sweeper {
    std::vector<Plunge> plunges;
    int hold = 0;
    std::uint64_t start = 0;  // the frame the space bar went down
    std::uint64_t release = 0;
    bool space_down = false;
    std::uint32_t score = 0;
    std::string pending;          // triggers fired since the last frame
    std::uint8_t last_flash = 0;  // the lamp flash a bumper hit started
    engine::TableProgram* table = nullptr;
    // SPACE_PLUNGE_TRACE=N prints the path of hold N frame by frame.
    int trace_hold =
        std::getenv("SPACE_PLUNGE_TRACE") ? std::atoi(std::getenv("SPACE_PLUNGE_TRACE")) : 0;

    bool done() const { return hold > static_cast<int>(LONGEST_HOLD); }

    static std::uint32_t score_of(const engine::TableProgram& program) {
        return program.game.player_record.score;
    }

    void next(engine::TableProgram& program, std::uint64_t frame) {
        hold += 1;
        if (done()) {
            return;
        }
        plunges.emplace_back();
        plunges.back().hold = hold;
        auto& slots = program.simulation.ball_slots;
        playfield::place_only_ball(slots, program.config.runtime.new_ball_x,
                                   program.config.runtime.new_ball_y, 0, 0, 0);
        if (program.simulation.shooter_gate_closed == 1) {
            program.simulation.shooter_gate_closed = 0;
            engine::simulation::set_shooter_lane_gate(program);
        }
        tables::space::counters(program).skill_shot_timer = 0;
        tables::space::counters(program).loop_timer = 0;
        program.game.timed_mode = {};
        start = frame;
        release = 0;
        score = score_of(program);
        pending.clear();
    }

    void step(engine::TableProgram& program, std::uint64_t frame) {
        table = &program;
        if (frame < playfield::FIRST_PLAY_FRAME || done()) {
            return;
        }
        program.game.ball_number = 1;
        if (hold == 0) {
            next(program, frame);
            return;
        }
        Plunge& p = plunges.back();
        const bool down = frame - start < static_cast<std::uint64_t>(hold);
        if (down != space_down) {
            program.pc.press_key_byte(down ? SPACE_DOWN : SPACE_DOWN | playfield::RELEASED);
            space_down = down;
        }
        if (down) {
            return;
        }
        if (release == 0) {
            release = frame;
        }
        const std::uint64_t t = frame - release;
        const auto& slots = program.simulation.ball_slots;
        const std::uint32_t now = score_of(program);
        const std::uint8_t flash = tables::space::variables(program).flash_lamp;
        const bool bumper = flash != 0 && flash != last_flash && !(flash > 16 && flash <= 21);
        last_flash = flash;
        if (now != score || !pending.empty() || bumper) {
            p.events.push_back({t, pending.empty() ? bumper_name(program) : pending, now - score});
        }
        score = now;
        pending.clear();
        if (trace_hold == hold) {
            std::printf("hold %d frame %d: (%d,%d) v (%d,%d) level %d\n", hold, static_cast<int>(t),
                        slots.pos_x[0], static_cast<int>(slots.pos_y[0]), slots.vel_x[0],
                        slots.vel_y[0], slots.level[0]);
        }
        if (slots.pos_x[0] <= LANE_LEFT_X) {
            p.left_lane = true;
        }
        const bool lost = slots.active[0] == 0 || slots.pos_y[0] >= LOST_Y;
        const bool back =
            t > 30 && playfield::at_new_ball_spot(program.config, slots.pos_x[0], slots.pos_y[0]) &&
            slots.vel_y[0] == 0;
        if (lost || back || t >= WATCH_FRAMES) {
            p.end = lost ? End::Drained : back ? End::BackInLane : End::InPlay;
            p.frames = t;
            next(program, frame);
        }
    }

    static std::string bumper_name(engine::TableProgram& program) {
        const int lamp = tables::space::variables(program).flash_lamp;
        if (lamp >= 1 && lamp <= 3) {
            return "satellite " + std::to_string(lamp);
        }
        if (lamp >= 16 && lamp <= 21) {
            return "cannon";
        }
        if (lamp == 37 || lamp == 38) {
            return "slingshot";
        }
        return "bumper";
    }

    // Called for every trigger handler as it fires.
    void fired(const std::string& key) {
        if (plunges.empty() || release == 0 || table == nullptr) {
            return;
        }
        const auto& counters = tables::space::counters(*table);
        std::string name = key;
        if (key.rfind("FD", 0) == 0 && table->simulation.current_ball.level == 0 &&
            counters.loop_timer == 0 && counters.skill_shot_timer != 0) {
            name += " (skill shot)";
            Plunge& p = plunges.back();
            if (p.skill_shot_frame < 0) {
                p.skill_shot_frame = static_cast<int>(table->pc.frame_number() - release);
            }
        }
        if (!pending.empty()) {
            pending += ", ";
        }
        pending += name;
    }
};

// Every hold from 1 to 59 frames, each from the new-ball spot with the gate open.
inline std::vector<Plunge> plunge_every_hold(const engine::TableData& data) {
    auto sweeper = std::make_shared<Sweeper>();
    playfield::Plan plan;
    plan.frame_limit = 400'000;
    plan.each_frame = [sweeper](engine::TableProgram& table, std::uint64_t frame) {
        sweeper->step(table, frame);
        return !sweeper->done();
    };
    plan.name_handler = [sweeper](const engine::TableProgram&, const std::string& key) {
        sweeper->fired(key);
        return key;
    };
    playfield::run(tables::space::table_config(), data, plan);
    return sweeper->plunges;
}

// The longest run of consecutive holds that pay the skill shot.
struct HoldWindow {
    int first = 0;
    int last = -1;
    int length() const { return last - first + 1; }
};

inline HoldWindow skill_shot_window(const std::vector<Plunge>& plunges) {
    HoldWindow best;
    HoldWindow run;
    for (const Plunge& p : plunges) {
        if (p.skill_shot_frame < 0) {
            run = {};
            continue;
        }
        if (run.length() <= 0) {
            run.first = p.hold;
        }
        run.last = p.hold;
        if (run.length() > best.length()) {
            best = run;
        }
    }
    return best;
}

// A markdown table: one row a hold.
inline std::string plunge_table(const std::vector<Plunge>& plunges) {
    std::ostringstream out;
    out << "| hold | leaves the lane | where the ball goes (first triggers and bumpers) | first "
           "scoring trigger | end |\n";
    out << "|---|---|---|---|---|\n";
    for (const Plunge& p : plunges) {
        std::string path;
        int shown = 0;
        for (const Event& e : p.events) {
            if (shown == 4) {
                path += ", ...";
                break;
            }
            path += (shown == 0 ? "" : ", ") + e.what + " (" + std::to_string(e.frame) + ")";
            ++shown;
        }
        const Event* first = p.first_scoring();
        out << "| " << p.hold << " | " << (p.left_lane ? "yes" : "no") << " | "
            << (path.empty() ? "-" : path) << " | "
            << (first ? first->what + " +" + std::to_string(first->points) + " at frame " +
                            std::to_string(first->frame)
                      : std::string("none"))
            << " | "
            << (p.end == End::Drained      ? "drained"
                : p.end == End::BackInLane ? "back in the lane"
                                           : "in play")
            << " after " << p.frames << " |\n";
    }
    return out.str();
}

}  // namespace space_plunges
