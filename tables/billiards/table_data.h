#pragma once
// table_billiards' graphics and geometry, generated at build time from tables/billiards/art/.

#include "engine/table_data.h"

namespace tables::billiards {

const engine::TableData& table_data();

}  // namespace tables::billiards
