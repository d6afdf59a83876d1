// The shots a player can make on the Greek-myth table: balls fed onto each flipper, from the
// inlanes and from between the slingshots, flipped at every frame of their approach. Both ramps
// and the lock lane must each be made by at least two consecutive flip frames of one feed, so
// that a player can learn the shot (the holes and drop targets are mapped too). With
// SHOT_MAP_REPORT=FILE.md the map is written there, with its picture beside it (FILE.png), as
// docs/myth-shot-map.md and docs/myth-shot-map.png hold them.

#include <gtest/gtest.h>

#include <string>

#include "myth_play.h"
#include "playfield_harness.h"
#include "shot_tests.h"
#include "tables/myth/art/myth_colours.h"
#include "tables/myth/config.h"
#include "tables/myth/table_data.h"

namespace {

// The shots the rules pay for as shots: the two ramps (made only on the raised level) and the
// lock lane.
shot_tests::Shots paid_shots() {
    return {
        {"F3 complete_ramp ship", true},
        {"F3 complete_ramp pegasus", true},
        {"F4 pass_lock_lane", false},
    };
}

// The map also shows the holes and the drop targets.
shot_tests::Shots mapped_shots() {
    shot_tests::Shots shots = paid_shots();
    for (const char* other :
         {"F4 handle_minotaur_hole", "F5 handle_sword_hole", "F8 handle_symbol_hole",
          "F9 hit_drop_target", "FA hit_drop_target", "FB hit_drop_target", "FC hit_drop_target"}) {
        shots.emplace_back(other, false);
    }
    return shots;
}

TEST(MythShots, BothRampsAndTheLockLaneAreMakeable) {
    const playfield::ShotMap map = playfield::map_shots(
        tables::myth::table_config(), tables::myth::table_data(), myth_play::shot_setup());
    shot_tests::report_shot_map("myth", "", shot_tests::NINE_COLOURS, tables::myth::table_data(),
                                map, mapped_shots());
    shot_tests::expect_makeable(map, paid_shots());
}

// The map loses a ramp whose entrance is walled off: with a wall across the Pegasus lane below
// its funnel, no feed makes the Pegasus ramp, which the intact table's map makes.
TEST(MythShots, AWalledOffRampIsNotMakeable) {
    const auto pegasus = [](const engine::TableData& data) {
        return playfield::map_shots(tables::myth::table_config(), data, myth_play::shot_setup())
            .best_window("F3 complete_ramp pegasus", true)
            .length();
    };
    EXPECT_GE(pegasus(tables::myth::table_data()), 1);
    const shot_tests::WalledData broken(tables::myth::table_data(), {{180, 146, 232, 152}},
                                        tables::myth::art::WALL_DARK + 4);
    EXPECT_EQ(pegasus(broken.data()), 0);
}

}  // namespace
