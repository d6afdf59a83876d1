/*
 * Builds and runs one table through platform::run_program, passing two callbacks that share the
 * table's configuration and data by reference. The first creates the engine's TableProgram on the
 * given PC and runs it through the runtime. The second only classifies the start as a StartKind,
 * using the launch path and the configuration.
 */
#include "tables/table_main.h"

#include <memory>

#include "engine/runtime/launch_block.h"
#include "engine/runtime/runtime.h"
#include "engine/table_program.h"
#include "platform/program.h"

namespace tables {

int run_table_main(int argc, char** argv, const engine::TableConfig& config,
                   const engine::TableData& data) {
    return platform::run_program(
        argc, argv,
        [&](platform::Pc& pc) {
            auto table = std::make_unique<engine::TableProgram>(pc, config, data);
            return engine::runtime::run_table(*table);
        },
        [&](platform::Pc& pc) {
            switch (engine::runtime::launch_path(pc, config.runtime.developer_entry)) {
                case engine::runtime::LaunchPath::Refused:
                    return platform::StartKind::PrintsRefusal;
                case engine::runtime::LaunchPath::Demo:
                    // A demo ends with its game, unless its balls never end.
                    return config.game.demo_skips_end_of_ball ? platform::StartKind::NeedsKeys
                                                              : platform::StartKind::EndsByItself;
                case engine::runtime::LaunchPath::Game:
                case engine::runtime::LaunchPath::Developer:
                    break;
            }
            // Game and developer launches, and any path the switch doesn't list, need keys to end.
            return platform::StartKind::NeedsKeys;
        });
}

}  // namespace tables
