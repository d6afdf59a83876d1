// The physics step looks probed colours up in tables built from the configuration: they must
// give what classify_probe gives, for every table, colour and level.
#include <gtest/gtest.h>

#include "fixture.h"

namespace simulation_test {
namespace {

using engine::simulation::classify_probe;
using engine::simulation::step_balls;

TEST(ProbeClasses, TablesAgreeWithClassifyProbeEverywhere) {
    for (Table table :
         {Table::Haunt, Table::Space, Table::Myth, Table::Billiards, Table::Sorcery}) {
        Fixture f(table);
        ASSERT_FALSE(f.sim().probe_classes.built);
        step_balls(f.table());
        ASSERT_TRUE(f.sim().probe_classes.built);
        const auto& classes = f.sim().probe_classes.classes;
        for (int colour = 0; colour < 256; ++colour) {
            const auto c = static_cast<std::uint8_t>(colour);
            EXPECT_EQ(classes[0][c], classify_probe(f.config.simulation, c, 0)) << colour;
            EXPECT_EQ(classes[1][c], classify_probe(f.config.simulation, c, 1)) << colour;
        }
    }
}

}  // namespace
}  // namespace simulation_test
