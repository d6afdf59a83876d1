// Every ball comes back on the space table: a sample of the trap sweep (balls dropped all over
// the table, on the playfield and on the ramps, and plunged with every strength) finds no trap.
// Balls it finds balanced (on the rocket loop's crest, say) are listed in its report.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "playfield_harness.h"
#include "space_sweep.h"

namespace {

TEST(SpaceTraps, SampleOfTheSweepFindsNoTrap) {
    playfield::SweepSetup setup = space_sweep::setup();
    // Every 11th ball of the grid (bench_space_traps runs them all); every plunge.
    setup.sample_stride = 11;
    const playfield::SweepReport report =
        playfield::sweep_traps(tables::space::table_config(), tables::space::table_data(), setup);
    std::printf("%s", report.summary().c_str());
    if (const char* picture = std::getenv("SPACE_SWEEP_PNG")) {
        playfield::write_sweep_picture(picture, tables::space::table_config(),
                                       tables::space::table_data(), report);
    }
    EXPECT_GT(report.playfield_points, 1000);
    EXPECT_GT(report.raised_points, 50);
    // The plunger's limit (504) is reached after 42 frames of the space bar.
    EXPECT_GT(report.plunges, 40);
    EXPECT_TRUE(report.trapped.empty());
    EXPECT_TRUE(report.findings.empty());
}

}  // namespace
