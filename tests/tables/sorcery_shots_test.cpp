// The shots a player can make on the sorcery table: balls fed onto each flipper, from the inlanes
// and from between the slingshots, flipped at every frame of their approach. The ramp (entered
// and made over the top to its far end) and the orbit up the dragon-gold lane must each be made
// by at least two consecutive flip frames of one feed, so that a player can learn the shot; the
// holes and the targets are mapped too. With SHOT_MAP_REPORT=FILE.md the map is written there,
// with its picture beside it (FILE.png), as docs/sorcery-shot-map.md and docs/sorcery-shot-map.png
// hold them.

#include <gtest/gtest.h>

#include <string>

#include "engine/simulation/simulation.h"
#include "playfield_harness.h"
#include "shot_tests.h"
#include "sorcery_play.h"
#include "tables/sorcery/art/sorcery_colours.h"
#include "tables/sorcery/config.h"
#include "tables/sorcery/table_data.h"

namespace {

using playfield::Approach;

const std::string RAMP_MADE = "F1 leave_ramp at its far end";

// The shots the rules pay for: the ramp's entrance, the whole ramp (made only on the raised
// level: over the ramp) and the orbit.
shot_tests::Shots paid_shots() {
    return {
        {"F0 enter_ramp", false},
        {RAMP_MADE, true},
        {"C7 hit_dragon_gold_lane", false},
    };
}

// The map also shows the holes and the multiplier targets, shots the rules pay for but that
// are not lanes.
shot_tests::Shots mapped_shots() {
    shot_tests::Shots shots = paid_shots();
    for (const char* other :
         {"F2 hit_crystal_ball_hole", "FD hit_spellbook_hole", "FE hit_sword_hole",
          "FB hit_bonepile_hole", "F3 hit_multiplier_target", "F4 hit_multiplier_target",
          "F5 hit_multiplier_target", "F6 hit_multiplier_target", "F7 hit_multiplier_target",
          "F8 hit_multiplier_target", "F9 hit_multiplier_target"}) {
        shots.emplace_back(other, false);
    }
    return shots;
}

TEST(SorceryShots, EveryRampOrbitAndPaidLaneIsMakeable) {
    const playfield::ShotMap map = playfield::map_shots(
        tables::sorcery::table_config(), tables::sorcery::table_data(), sorcery_play::shot_setup());
    shot_tests::report_shot_map(
        "sorcery", " The ramp is made when the ball leaves it at its far end, over the sword hole.",
        std::string(shot_tests::NINE_COLOURS) + ", light green, peach, light blue, then red again",
        tables::sorcery::table_data(), map, mapped_shots());
    shot_tests::expect_makeable(map, paid_shots());
}

// The map loses the orbit when the dragon-gold lane is walled off above and beside its mark: the
// shot from the right flipper that comes across the top of the table into the lane on the intact
// table no longer makes it.
TEST(SorceryShots, AWalledOffOrbitIsNotMakeable) {
    playfield::ShotSetup setup;
    setup.name_handler = sorcery_play::name_handler;
    setup.feeds = {{"dropped onto the right flipper at x 181", false, 181, 318, Approach::Falling}};
    const auto orbit = [&](const engine::TableData& data) {
        return playfield::map_shots(tables::sorcery::table_config(), data, setup)
            .best_window("C7 hit_dragon_gold_lane", false)
            .length();
    };
    EXPECT_GE(orbit(tables::sorcery::table_data()), 2);
    // A wall along the top of the lane and one down beside its mark.
    const shot_tests::WalledData broken(tables::sorcery::table_data(),
                                        {{22, 20, 52, 26}, {46, 20, 52, 62}},
                                        tables::sorcery::art::WALL_DARK + 4);
    EXPECT_LT(orbit(broken.data()), 2);
}

}  // namespace
