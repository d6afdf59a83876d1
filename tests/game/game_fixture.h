#pragma once
// A fresh table program on a stand-in PC, with a configuration the test may change before use.

#include "engine/table_config.h"
#include "engine/table_data.h"
#include "engine/table_program.h"
#include "platform/pc.h"

namespace game_test {

struct GameFixture {
    platform::Pc pc;
    engine::TableConfig config{};
    engine::TableData data{};
    engine::TableProgram table{pc, config, data};
};

}  // namespace game_test
