#pragma once
// A fresh billiards-table program on a stand-in PC with the tiny data set, the trace collected
// as lines with the frame each was written in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game/state.h"
#include "engine/table_data.h"
#include "engine/table_program.h"
#include "platform/pc.h"
#include "tables/billiards/config.h"
#include "tables/billiards/rules.h"
#include "tables/billiards/state.h"
#include "tables/tiny_data.h"

namespace billiards_test {

using table_test::TinyData;

struct TraceLine {
    std::uint64_t frame;
    std::string text;
};

class BilliardsTable : public ::testing::Test {
  protected:
    BilliardsTable() {
        tiny.bind();
        pc.set_trace_sink([this](std::uint64_t frame, std::string_view line) {
            trace.push_back({frame, std::string(line)});
        });
        table.game.player_record = tables::billiards::initial_player_record();
        for (auto& saved : table.game.player_slots) {
            saved = table.game.player_record;
        }
        tables::billiards::init_variables(table);
        table.simulation.physics_params = config.simulation.physics_params;
    }

    tables::billiards::BilliardsTableState& state() {
        return tables::billiards::table_state(table);
    }
    tables::billiards::BilliardsVariables& shared() { return tables::billiards::variables(table); }
    std::uint8_t lamp(int n) const { return table.game.player_record.lamps[n]; }
    std::uint32_t score() const { return table.game.player_record.score; }
    std::uint8_t cooldown() const { return table.simulation.trigger_cooldown; }
    std::uint16_t sound() const { return table.game.sound.sound_request; }

    // Clears what a handler leaves behind, so the next call starts from nothing.
    void settle() {
        table.simulation.trigger_cooldown = 0;
        table.game.sound.sound_request = engine::game::NO_SOUND;
    }

    // The ball composed when a handler runs: the ball of `slot`, at (x, y) with a velocity.
    void place_ball(std::uint16_t x, std::uint16_t y, std::int16_t vel_x = 0,
                    std::int16_t vel_y = 0) {
        table.simulation.current_ball = {};
        table.simulation.current_ball.pos_x = x;
        table.simulation.current_ball.pos_y = y;
        table.simulation.current_ball.vel_x = vel_x;
        table.simulation.current_ball.vel_y = vel_y;
    }

    // Marks exactly the given ball slots active.
    void set_active_slots(std::initializer_list<int> slots) {
        table.simulation.ball_slots.active.fill(0);
        for (int slot : slots) {
            table.simulation.ball_slots.active[slot] = 1;
        }
    }

    bool traced(const std::string& text) const {
        return std::any_of(trace.begin(), trace.end(),
                           [&](const TraceLine& line) { return line.text == text; });
    }
    // The frame of the first trace line with this text, or -1.
    std::int64_t frame_of(const std::string& text) const {
        for (const TraceLine& line : trace) {
            if (line.text == text) {
                return static_cast<std::int64_t>(line.frame);
            }
        }
        return -1;
    }

    TinyData tiny;
    platform::Pc pc;
    engine::TableConfig config = tables::billiards::table_config();
    engine::TableProgram table{pc, config, tiny.data};
    std::vector<TraceLine> trace;
};

}  // namespace billiards_test
