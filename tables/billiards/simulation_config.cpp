#include "tables/billiards/config.h"

namespace tables::billiards {

engine::simulation::SimulationConfig simulation_config() {
    return {};
}

}  // namespace tables::billiards
