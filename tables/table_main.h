#pragma once
// The thin main of every table program: the stand-in PC, then the engine with the table's
// configuration and data.

#include "engine/table_config.h"
#include "engine/table_data.h"

namespace tables {

int run_table_main(int argc, char** argv, const engine::TableConfig& config,
                   const engine::TableData& data);

}  // namespace tables
