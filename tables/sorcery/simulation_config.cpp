#include "tables/sorcery/config.h"

namespace tables::sorcery {

engine::simulation::SimulationConfig simulation_config() {
    return {};
}

}  // namespace tables::sorcery
