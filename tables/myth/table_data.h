#pragma once
// table_myth's graphics and geometry, generated at build time from tables/myth/art/.

#include "engine/table_data.h"

namespace tables::myth {

const engine::TableData& table_data();

}  // namespace tables::myth
