#include "tables/haunt/config.h"

namespace tables::haunt {

engine::simulation::SimulationConfig simulation_config() {
    return {};
}

}  // namespace tables::haunt
