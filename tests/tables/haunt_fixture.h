#pragma once
// A fresh haunted-table program on a stand-in PC with a tiny data set: blank fonts and digits,
// an empty picture, and the trace collected as lines.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game/state.h"
#include "engine/table_data.h"
#include "engine/table_program.h"
#include "platform/pc.h"
#include "tables/haunt/config.h"
#include "tables/haunt/rules.h"
#include "tables/haunt/state.h"
#include "tables/tiny_data.h"

namespace haunt_test {

using table_test::TinyData;

class HauntTable : public ::testing::Test {
  protected:
    HauntTable() {
        tiny.bind();
        pc.set_trace_sink(
            [this](std::uint64_t, std::string_view line) { trace.emplace_back(line); });
        table.game.player_record = tables::haunt::initial_player_record();
        for (auto& saved : table.game.player_slots) {
            saved = table.game.player_record;
        }
        tables::haunt::init_variables(table);
    }

    tables::haunt::HauntTableState& state() { return tables::haunt::table_state(table); }
    tables::haunt::HauntVariables& shared() { return tables::haunt::variables(table); }
    std::uint8_t lamp(int n) const { return table.game.player_record.lamps[n]; }
    std::uint32_t score() const { return table.game.player_record.score; }
    std::uint8_t cooldown() const { return table.simulation.trigger_cooldown; }
    std::uint16_t sound() const { return table.game.sound.sound_request; }

    // The ball composed when a handler runs: on the playfield level at (x, y).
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
        return messages;
    }

    TinyData tiny;
    platform::Pc pc;
    engine::TableConfig config = tables::haunt::table_config();
    engine::TableProgram table{pc, config, tiny.data};
    std::vector<std::string> trace;
};

}  // namespace haunt_test
