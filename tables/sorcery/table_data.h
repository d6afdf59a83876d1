#pragma once
// table_sorcery's graphics and geometry, generated at build time from tables/sorcery/art/.

#include "engine/table_data.h"

namespace tables::sorcery {

const engine::TableData& table_data();

}  // namespace tables::sorcery
