#pragma once
// table_space's graphics and geometry, generated at build time from tables/space/art/.

#include "engine/table_data.h"

namespace tables::space {

const engine::TableData& table_data();

}  // namespace tables::space
