// The shots a player can make on the space table: balls fed onto each flipper, cradled on the
// held flipper or falling onto it at rest (from between the slingshots, or from above the upper
// flipper), flipped at every frame of their approach. Both ramps (the rocket loop, made when its
// top pays, and the right ramp, made when its award pays), the right orbit (made when it carries
// the ball round its arch into the worm hole) and the paid lanes (the satellite lane and the rocket
// launch lane) must each be made by at least two consecutive flip frames of one feed, so that a
// player can learn the shot. With SHOT_MAP_REPORT=FILE.md the map is written there, with its
// picture beside it (FILE.png), as docs/space-shot-map.md and docs/space-shot-map.png hold them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playfield_harness.h"
#include "shot_tests.h"
#include "tables/space/art/space_layout.h"
#include "tables/space/config.h"
#include "tables/space/table_data.h"

namespace {

using playfield::Approach;

// The paid shots; the ramps are made only on the raised level.
shot_tests::Shots paid_shots() {
    return {
        {"F8 advance_rocket_level", true}, {"F7 collect_ramp_award", true},
        {"F2 enter_worm_hole", false},     {"FB enter_satellite_lane", false},
        {"FD launch_rocket_lane", false},
    };
}

// The map also shows the other marks a flipper shot reaches.
shot_tests::Shots mapped_shots() {
    shot_tests::Shots shots = paid_shots();
    for (const char* other :
         {"CB collect_invading_fleet", "FE enter_space_station", "F9 enter_asteroid_belt"}) {
        shots.emplace_back(other, false);
    }
    return shots;
}

playfield::ShotSetup space_shots() {
    playfield::ShotSetup setup;
    for (int x = 88; x <= 116; x += 4) {
        const int mirrored = 280 - x;
        setup.feeds.push_back({"cradled on the left flipper at x " + std::to_string(x), true, x,
                               330, Approach::Cradled});
        setup.feeds.push_back({"dropped onto the left flipper at x " + std::to_string(x), true, x,
                               318, Approach::Falling});
        setup.feeds.push_back({"cradled on the right flipper at x " + std::to_string(mirrored),
                               false, mirrored, 330, Approach::Cradled});
        setup.feeds.push_back({"dropped onto the right flipper at x " + std::to_string(mirrored),
                               false, mirrored, 318, Approach::Falling});
    }
    // The upper flipper, on the right button, shoots up under the orbit's arch.
    for (int x = 234; x <= 258; x += 4) {
        setup.feeds.push_back({"cradled on the upper flipper at x " + std::to_string(x), false, x,
                               84, Approach::Cradled});
        setup.feeds.push_back({"dropped onto the upper flipper at x " + std::to_string(x), false, x,
                               78, Approach::Falling});
    }
    return setup;
}

TEST(SpaceShots, EveryRampOrbitAndPaidLaneIsMakeable) {
    const playfield::ShotMap map = playfield::map_shots(tables::space::table_config(),
                                                        tables::space::table_data(), space_shots());
    shot_tests::report_shot_map(
        "space",
        " The rocket loop counts as made when its top (F8h) pays a raised ball, the right ramp "
        "when its award (F7h) does, the right orbit when it carries the ball round its arch into "
        "the worm hole (F2h).",
        shot_tests::NINE_COLOURS, tables::space::table_data(), map, mapped_shots());
    shot_tests::expect_makeable(map, paid_shots());
}

// The map loses a lane whose entrance is walled off: the satellite lane, blocked below its marks,
// is no longer made from the right flipper's cradle, which makes it on the intact table.
TEST(SpaceShots, AWalledOffLaneIsNotMakeable) {
    playfield::ShotSetup setup;
    setup.feeds = {{"cradled on the right flipper at x 192", false, 192, 330, Approach::Cradled}};
    const auto satellite_lane = [&](const engine::TableData& data) {
        return playfield::map_shots(tables::space::table_config(), data, setup)
            .best_window("FB enter_satellite_lane", false)
            .length();
    };
    EXPECT_GE(satellite_lane(tables::space::table_data()), 2);
    const shot_tests::WalledData broken(tables::space::table_data(), {{0, 240, 30, 248}},
                                        tables::space::art::WALL_DARK + 4);
    EXPECT_EQ(satellite_lane(broken.data()), 0);
}

}  // namespace
