// The shots a player can make on the haunted table: balls fed onto each flipper, from the inlanes
// and from between the slingshots, flipped at every frame of their approach. Every ramp and every
// paid lane must be made by at least two consecutive flip frames of one feed, so that a player can
// learn the shot (the top lanes are mapped too). With SHOT_MAP_REPORT=FILE.md the map is written
// there, with its picture beside it (FILE.png), as docs/haunt-shot-map.md and
// docs/haunt-shot-map.png hold them.

#include <gtest/gtest.h>

#include <string>

#include "haunt_play.h"
#include "playfield_harness.h"
#include "shot_tests.h"
#include "tables/haunt/art/haunt_colours.h"
#include "tables/haunt/config.h"
#include "tables/haunt/table_data.h"

namespace {

using playfield::Approach;

// The shots the rules pay points for: the ramps (made only on the raised level) and the ghost
// lanes.
shot_tests::Shots paid_shots() {
    return {
        {"F4 make_axe_ramp", true},          {"F5 make_bumper_ramp", true},
        {"F6 make_wisp_ramp", true},         {"F2 pass_left_ghost_lane", false},
        {"F3 pass_right_ghost_lane", false},
    };
}
// The map also shows the top lanes, which arm awards but pay no points themselves.
shot_tests::Shots mapped_shots() {
    shot_tests::Shots shots = paid_shots();
    for (const char* lane : {"CB", "CC", "CD", "CE"}) {
        shots.emplace_back(std::string(lane) + " roll_top_lane", false);
    }
    return shots;
}

playfield::ShotSetup haunt_shots() {
    return haunt_play::shot_setup();
}

TEST(HauntShots, EveryRampAndPaidLaneIsMakeable) {
    const playfield::ShotMap map = playfield::map_shots(tables::haunt::table_config(),
                                                        tables::haunt::table_data(), haunt_shots());
    shot_tests::report_shot_map("haunt", "", shot_tests::NINE_COLOURS, tables::haunt::table_data(),
                                map, mapped_shots());
    shot_tests::expect_makeable(map, paid_shots());
}

// The map loses a ramp whose entrance is walled off: the axe lane, blocked below its entrance,
// is no longer made from the right inlane's cradle, which makes it on the intact table.
TEST(HauntShots, AWalledOffRampIsNotMakeable) {
    playfield::ShotSetup setup;
    setup.feeds = {{"right inlane, cradled", false, 221, 320, Approach::Cradled}};
    const auto axe = [&](const engine::TableData& data) {
        return playfield::map_shots(tables::haunt::table_config(), data, setup)
            .best_window("F4 make_axe_ramp", true)
            .length();
    };
    EXPECT_GE(axe(tables::haunt::table_data()), 2);
    const shot_tests::WalledData broken(tables::haunt::table_data(), {{56, 118, 94, 126}},
                                        tables::haunt::art::WALL_DARK + 4);
    EXPECT_EQ(axe(broken.data()), 0);
}

}  // namespace
