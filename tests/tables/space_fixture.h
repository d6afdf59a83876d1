#pragma once
// A fresh space-table program on a stand-in PC with the tiny data set, and the trace collected
// as lines with the frame each was written in.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game/state.h"
#include "engine/table_data.h"
#include "engine/table_program.h"
#include "platform/pc.h"
#include "tables/space/config.h"
#include "tables/space/rules.h"
#include "tables/space/state.h"
#include "tables/tiny_data.h"

namespace space_test {

using table_test::TinyData;

class SpaceTable : public ::testing::Test {
  protected:
    SpaceTable() {
        tiny.bind();
        pc.set_trace_sink([this](std::uint64_t frame, std::string_view line) {
            trace.emplace_back(line);
            trace_frames.push_back(frame);
        });
        reset();
    }

    // Every player at the start of a game, the run variables at their stored values.
    void reset() {
        table.game.player_record = tables::space::initial_player_record();
        for (auto& saved : table.game.player_slots) {
            saved = table.game.player_record;
        }
        tables::space::init_variables(table);
        table.simulation.physics_params = table.config.simulation.physics_params;
        table.game.timed_mode = {};
        table.game.sound.sound_request = engine::game::NO_SOUND;
        table.simulation.trigger_cooldown = 0;
        table.runtime.tilt.tilted = 0;
        table.game.shoot_again = 0;
        trace.clear();
        trace_frames.clear();
    }

    tables::space::SpaceTableState& state() { return tables::space::table_state(table); }
    tables::space::SpaceVariables& shared() { return tables::space::variables(table); }
    tables::space::SpaceTableCounters& counters() { return tables::space::counters(table); }
    std::uint8_t lamp(int n) const { return table.game.player_record.lamps[n]; }
    std::uint32_t score() const { return table.game.player_record.score; }
    std::uint8_t cooldown() const { return table.simulation.trigger_cooldown; }
    std::uint16_t sound() const { return table.game.sound.sound_request; }
    const engine::game::TimedModeState& mode() const { return table.game.timed_mode; }
    const engine::simulation::CurrentBall& ball() const { return table.simulation.current_ball; }

    // The ball composed when a handler runs, at (x, y) on the given level.
    void place_ball(std::uint16_t x, std::uint16_t y, std::uint8_t level = 0) {
        table.simulation.current_ball = {};
        table.simulation.current_ball.pos_x = x;
        table.simulation.current_ball.pos_y = y;
        table.simulation.current_ball.level = level;
    }

    // The texts of the messages shown since the last call.
    std::vector<std::string> take_messages() {
        std::vector<std::string> messages;
        for (const std::string& line : trace) {
            if (line.rfind("message ", 0) == 0) {
                messages.push_back(line.substr(8));
            }
        }
        trace.clear();
        trace_frames.clear();
        return messages;
    }

    // The 6-bit DAC entry as the card holds it.
    std::array<std::uint8_t, 3> dac(std::uint8_t index) {
        pc.out8(0x3C7, index);
        return {pc.in8(0x3C9), pc.in8(0x3C9), pc.in8(0x3C9)};
    }

    TinyData tiny;
    platform::Pc pc;
    engine::TableConfig config = tables::space::table_config();
    engine::TableProgram table{pc, config, tiny.data};
    std::vector<std::string> trace;
    std::vector<std::uint64_t> trace_frames;
};

}  // namespace space_test
