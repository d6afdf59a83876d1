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
            return engine::runtime::launch_block_refused(pc, config.runtime.developer_entry);
        });
}

}  // namespace tables
