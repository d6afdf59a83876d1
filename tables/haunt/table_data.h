#pragma once
// table_haunt's graphics and geometry, generated at build time from tables/haunt/art/.

#include "engine/table_data.h"

namespace tables::haunt {

const engine::TableData& table_data();

}  // namespace tables::haunt
