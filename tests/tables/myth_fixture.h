#pragma once
// A fresh Greek-myth table program on a stand-in PC with a tiny data set, its trace collected as
// lines, and a ball that lies on a trigger mark for a number of main-loop frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game/state.h"
#include "engine/table_data.h"
#include "engine/table_program.h"
#include "platform/pc.h"
#include "tables/myth/config.h"
#include "tables/myth/rules.h"
#include "tables/myth/state.h"
#include "tables/tiny_data.h"

namespace myth_test {

using table_test::TinyData;
using Lines = std::vector<std::string>;

class MythTable : public ::testing::Test {
  protected:
    MythTable() {
        tiny.bind();
        table.simulation.physics_params = config.simulation.physics_params;
        pc.set_trace_sink([this](std::uint64_t pc_frame, std::string_view line) {
            trace.emplace_back(line);
            trace_pc_frames.push_back(pc_frame);
            trace_loop_frames.push_back(frame);
        });
        table.game.player_record = tables::myth::initial_player_record();
        for (auto& saved : table.game.player_slots) {
            saved = table.game.player_record;
        }
        tables::myth::init_variables(table);
    }

    tables::myth::MythTableState& state() { return tables::myth::table_state(table); }
    tables::myth::MythVariables& shared() { return tables::myth::variables(table); }
    std::uint8_t lamp(int n) const { return table.game.player_record.lamps[n]; }
    std::uint32_t score() const { return table.game.player_record.score; }
    std::uint8_t cooldown() const { return table.simulation.trigger_cooldown; }
    std::uint16_t sound() const { return table.game.sound.sound_request; }
    const engine::simulation::CurrentBall& ball() const { return table.simulation.current_ball; }
    engine::game::TimedModeState& mode() { return table.game.timed_mode; }

    // The ball composed when a handler runs, at (x, y) on the given level.
    void place_ball(std::uint16_t x, std::uint16_t y, std::uint8_t level = 0) {
        table.simulation.current_ball = {};
        table.simulation.current_ball.pos_x = x;
        table.simulation.current_ball.pos_y = y;
        table.simulation.current_ball.level = level;
    }
    // A ball slot in play at (x, y).
    void put_slot(int slot, std::int16_t x, std::uint16_t y) {
        auto& slots = table.simulation.ball_slots;
        slots.active[slot] = 1;
        slots.pos_x[slot] = x;
        slots.pos_y[slot] = y;
    }
    void dispatch(std::uint8_t colour, std::uint16_t x, std::uint16_t y, std::uint8_t level = 0) {
        place_ball(x, y, level);
        tables::myth::dispatch_trigger(table, colour);
    }

    // Main-loop frames for a ball lying at (x, y) on a mark of `colour`, held there by its
    // pocket: each frame counts the wheel counter, lowers the cooldown, then dispatches the mark
    // when the cooldown has reached 0. Stops after the frame that moves the ball somewhere else (or
    // lets it go unheld) and returns that frame's number, counted from 1; 0 if none did.
    int run_frames_on_mark(std::uint8_t colour, std::uint16_t x, std::uint16_t y, int frames) {
        for (int n = 1; n <= frames; ++n) {
            frame += 1;
            tables::myth::count_wheel_random(table);
            if (table.simulation.trigger_cooldown != 0) {
                table.simulation.trigger_cooldown -= 1;
            }
            if (table.simulation.trigger_cooldown != 0) {
                continue;
            }
            dispatch(colour, x, y);
            const auto& b = ball();
            const bool held = b.moved == 1 && b.pos_x == x && b.pos_y == y;
            if (!held) {
                return n;
            }
        }
        return 0;
    }

    // The message and appended-line traces since the last call, with their font, effect and
    // position: "message JACKPOT [FONT5 effect 5 at 6400]", "append 30,000,000 [FONT8 at 7D50]".
    Lines take_messages() {
        Lines messages;
        for (const std::string& line : trace) {
            if (line.rfind("message ", 0) == 0 || line.rfind("append ", 0) == 0) {
                messages.push_back(line);
            }
        }
        trace.clear();
        trace_pc_frames.clear();
        trace_loop_frames.clear();
        return messages;
    }
    bool traced(const std::string& line) const {
        return std::find(trace.begin(), trace.end(), line) != trace.end();
    }

    TinyData tiny;
    platform::Pc pc;
    engine::TableConfig config = tables::myth::table_config();
    engine::TableProgram table{pc, config, tiny.data};
    Lines trace;
    // The stand-in PC's frame of each trace line (frames waited by modal sequences), and the
    // frame of run_frames_on_mark it was written in.
    std::vector<std::uint64_t> trace_pc_frames;
    std::vector<int> trace_loop_frames;
    int frame = 0;
};

}  // namespace myth_test
