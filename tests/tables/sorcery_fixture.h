#pragma once
// A fresh sorcery-table program on a stand-in PC with a tiny data set: blank fonts and digits,
// an empty picture, no animation pictures, and the trace collected as lines. Sound effects are
// on, so sounds played at once show in the trace.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game/state.h"
#include "engine/table_data.h"
#include "engine/table_program.h"
#include "platform/pc.h"
#include "tables/sorcery/config.h"
#include "tables/sorcery/names.h"
#include "tables/sorcery/rules.h"
#include "tables/sorcery/state.h"
#include "tables/tiny_data.h"

namespace sorcery_test {

using table_test::TinyData;

class SorceryTable : public ::testing::Test {
  protected:
    SorceryTable() {
        tiny.bind();
        pc.set_trace_sink(
            [this](std::uint64_t, std::string_view line) { trace.emplace_back(line); });
        table.runtime.launch.sound_fx_on = 1;
        table.simulation.physics_params = config.simulation.physics_params;
        reset_record();
        tables::sorcery::init_variables(table);
    }

    // The live record and the four saved ones back to the initial record.
    void reset_record() {
        table.game.player_record = tables::sorcery::initial_player_record();
        for (auto& saved : table.game.player_slots) {
            saved = table.game.player_record;
        }
    }

    tables::sorcery::SorceryTableState& state() { return tables::sorcery::table_state(table); }
    tables::sorcery::SorceryVariables& shared() { return tables::sorcery::variables(table); }
    engine::game::TimedModeState& mode() { return table.game.timed_mode; }
    engine::simulation::CurrentBall& ball() { return table.simulation.current_ball; }
    engine::simulation::BallSlots& slots() { return table.simulation.ball_slots; }
    std::uint8_t lamp(int n) const { return table.game.player_record.lamps[n]; }
    std::uint32_t score() const { return table.game.player_record.score; }
    std::uint8_t cooldown() const { return table.simulation.trigger_cooldown; }
    std::uint16_t sound() const { return table.game.sound.sound_request; }
    std::uint64_t frame() const { return pc.frame_number(); }

    // The ball composed when a handler runs: at (x, y) on the given level, standing still.
    void place_ball(std::uint16_t x, std::uint16_t y, std::uint8_t level = 0) {
        table.simulation.current_ball = {};
        ball().pos_x = x;
        ball().pos_y = y;
        ball().level = level;
    }

    // The texts of the messages shown since the last take.
    std::vector<std::string> take_messages() { return take("message "); }
    // The trace lines since the last take that start with `prefix`, without it; the trace is
    // cleared.
    std::vector<std::string> take(const std::string& prefix) {
        std::vector<std::string> lines;
        for (const std::string& line : trace) {
            if (line.rfind(prefix, 0) == 0) {
                lines.push_back(line.substr(prefix.size()));
            }
        }
        trace.clear();
        return lines;
    }
    bool traced(const std::string& line) const {
        return std::find(trace.begin(), trace.end(), line) != trace.end();
    }

    // A DAC entry's three 6-bit components, read through the card's ports.
    std::array<std::uint8_t, 3> dac(std::uint8_t index) {
        pc.out8(0x3C7, index);
        return {pc.in8(0x3C9), pc.in8(0x3C9), pc.in8(0x3C9)};
    }

    TinyData tiny;
    platform::Pc pc;
    engine::TableConfig config = tables::sorcery::table_config();
    engine::TableProgram table{pc, config, tiny.data};
    std::vector<std::string> trace;
};

using Grey = std::array<std::uint8_t, 3>;
inline Grey grey(std::uint8_t level) {
    return {level, level, level};
}

}  // namespace sorcery_test
