// The shots a player can make on the billiards table: balls fed onto each flipper, from the
// inlanes and from between the slingshots, flipped at every frame of their approach. Every paid
// lane (the top lanes, the max lanes and the award shots up the orbits and past the bank) must be
// made by at least two consecutive flip frames of one feed, so that a player can learn the shot.
// The table has no ramp. With SHOT_MAP_REPORT=FILE.md the map is written there, with its picture
// beside it (FILE.png), as docs/billiards-shot-map.md and docs/billiards-shot-map.png hold them.

#include <gtest/gtest.h>

#include <string>

#include "billiards_play.h"
#include "playfield_harness.h"
#include "shot_tests.h"
#include "tables/billiards/art/billiards_colours.h"
#include "tables/billiards/config.h"
#include "tables/billiards/table_data.h"

namespace {

using playfield::Approach;

// The lanes the rules pay for or light something with: top lanes, max lanes, award shots.
constexpr const char* PAID_LANES[] = {
    "F0 roll_top_lane",   "F1 roll_top_lane",   "F2 roll_top_lane",   "F3 roll_top_lane",
    "F4 roll_max_lane",   "F5 roll_max_lane",   "F6 roll_max_lane",   "F7 collect_award_c",
    "F8 collect_award_b", "F9 collect_award_f", "FA collect_award_e", "FB collect_award_d",
};

shot_tests::Shots mapped_shots() {
    shot_tests::Shots shots;
    for (const char* lane : PAID_LANES) {
        shots.emplace_back(lane, false);
    }
    return shots;
}

playfield::ShotSetup billiards_shots() {
    return billiards_play::shot_setup();
}

TEST(BilliardsShots, EveryPaidLaneIsMakeable) {
    const playfield::ShotMap map = playfield::map_shots(
        tables::billiards::table_config(), tables::billiards::table_data(), billiards_shots());
    shot_tests::report_shot_map(
        "billiards",
        " The table has no ramp; its paid lanes are the top lanes, the max lanes and the award "
        "shots.",
        std::string(shot_tests::NINE_COLOURS) + ", light green, peach, light blue",
        tables::billiards::table_data(), map, mapped_shots());
    shot_tests::expect_makeable(map, mapped_shots());
}

// The map loses a shot whose way is walled off: award F's shot up the left orbit, blocked below
// its marks, is no longer made from the right flipper's cradle, which makes it on the intact
// table.
TEST(BilliardsShots, AWalledOffOrbitIsNotMakeable) {
    playfield::ShotSetup setup;
    setup.feeds = {{"cradled on the right flipper", false, 190, 336, Approach::Cradled}};
    const auto award_f = [&](const engine::TableData& data) {
        return playfield::map_shots(tables::billiards::table_config(), data, setup)
            .best_window("F9 collect_award_f", false)
            .length();
    };
    EXPECT_GE(award_f(tables::billiards::table_data()), 2);
    const shot_tests::WalledData broken(tables::billiards::table_data(), {{5, 182, 24, 190}},
                                        tables::billiards::art::WALL_DARK + 4);
    EXPECT_LT(award_f(broken.data()), 2);
}

}  // namespace
