#include "tables/space/config.h"

namespace tables::space {

engine::simulation::SimulationConfig simulation_config() {
    return {};
}

}  // namespace tables::space
