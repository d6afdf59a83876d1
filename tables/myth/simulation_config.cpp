#include "tables/myth/config.h"

namespace tables::myth {

engine::simulation::SimulationConfig simulation_config() {
    return {};
}

}  // namespace tables::myth
