#pragma once
// The whole run state of one table program: one object, created by value, so a test builds a
// fresh program in a few lines. Every engine routine takes it as its first argument.

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/game/state.h"
#include "engine/runtime/state.h"
#include "engine/simulation/state.h"
#include "engine/table_config.h"
#include "engine/table_data.h"
#include "engine/video/state.h"
#include "platform/pc.h"

namespace engine {

// Room for a table's own variables that live outside the player record (kept for the game).
inline constexpr std::size_t TABLE_VARIABLES_BYTES = 1024;

struct TableProgram {
    TableProgram(platform::Pc& pc_, const TableConfig& config_, const TableData& data_)
        : pc(pc_), config(config_), data(data_) {}

    platform::Pc& pc;
    const TableConfig& config;
    const TableData& data;

    runtime::RuntimeState runtime;
    simulation::SimulationState simulation;
    video::VideoState video;
    game::GameState game;

    alignas(16) std::array<std::uint8_t, TABLE_VARIABLES_BYTES> table_variables{};

    // The table's own variables, as the table's type T. T must be trivially copyable and fit.
    template <class T>
    T& table_variables_as() {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= TABLE_VARIABLES_BYTES &&
                      alignof(T) <= 16);
        return *std::launder(reinterpret_cast<T*>(table_variables.data()));
    }
};

}  // namespace engine
