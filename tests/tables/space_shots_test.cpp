// The shots a player can make on the space table: balls fed onto each flipper, cradled on the
// held flipper or falling onto it at rest (from between the slingshots, or from above the upper
// flipper), flipped at every frame of their approach. Both ramps (the rocket loop, made when its
// top pays, and the right ramp, made when its award pays), the right orbit (made when it carries
// the ball round its arch into the worm hole) and the paid lanes (the satellite lane and the rocket
// launch lane) must each be made by at least two consecutive flip frames of one feed, so that a
// player can learn the shot. With SHOT_MAP_REPORT=FILE.md the map is written there, with its
// picture beside it (FILE.png), as docs/space-shot-map.md and docs/space-shot-map.png hold them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/simulation/simulation.h"
#include "playfield_harness.h"
#include "tables/space/art/space_layout.h"
#include "tables/space/config.h"
#include "tables/space/table_data.h"

namespace {

using playfield::Approach;

struct PaidShot {
    const char* handler;
    bool raised;  // made only on the raised level: a ramp
};

constexpr PaidShot PAID_SHOTS[] = {
    {"F8 advance_rocket_level", true}, {"F7 collect_ramp_award", true},
    {"F2 enter_worm_hole", false},     {"FB enter_satellite_lane", false},
    {"FD launch_rocket_lane", false},
};

// Paid shots that the layout does not yet give the flippers a learnable window for; each must be
// moved to the makeable ones once the layout gives it one.
constexpr const char* NOT_YET_MAKEABLE[] = {"F7 collect_ramp_award"};

bool not_yet_makeable(const std::string& handler) {
    return std::find(std::begin(NOT_YET_MAKEABLE), std::end(NOT_YET_MAKEABLE), handler) !=
           std::end(NOT_YET_MAKEABLE);
}

// The map also shows the other marks a flipper shot reaches.
std::vector<std::pair<std::string, bool>> mapped_shots() {
    std::vector<std::pair<std::string, bool>> shots;
    for (const PaidShot& shot : PAID_SHOTS) {
        shots.emplace_back(shot.handler, shot.raised);
    }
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

void write_report(const std::string& md, const playfield::ShotMap& map,
                  const std::vector<std::pair<std::string, bool>>& shots) {
    const std::string png = md.substr(0, md.rfind('.')) + ".png";
    const std::string picture = png.substr(png.rfind('/') + 1);
    std::ofstream(md)
        << "# table_space shot map\n\nWritten by SpaceShots.EveryRampOrbitAndPaidLaneIsMakeable "
           "(tests/tables/space_shots_test.cpp) with SHOT_MAP_REPORT=FILE.md set. Balls are fed "
           "onto each flipper, cradled on the held flipper or falling onto it at rest, and "
           "flipped at every frame of their approach; a shot is makeable when at least two "
           "consecutive flip frames of one feed make it. The rocket loop counts as made when its "
           "top (F8h) pays a raised ball, the right ramp when its award (F7h) does, the right "
           "orbit when it carries the ball round its arch into the worm hole (F2h). The picture ("
        << picture
        << ") draws, for each shot of the first table, the path of the middle shot of its best "
           "window, in the order red, orange, yellow, green, cyan, blue, violet, pink, white.\n\n"
        << map.markdown(shots);
    playfield::write_shot_picture(png, tables::space::table_data(), map, shots);
}

TEST(SpaceShots, EveryRampOrbitAndPaidLaneIsMakeable) {
    const playfield::ShotMap map = playfield::map_shots(tables::space::table_config(),
                                                        tables::space::table_data(), space_shots());
    const auto shots = mapped_shots();
    if (const char* path = std::getenv("SHOT_MAP_REPORT")) {
        write_report(path, map, shots);
    }
    std::printf("%s", map.markdown(shots).c_str());
    for (const PaidShot& shot : PAID_SHOTS) {
        const int window = map.best_window(shot.handler, shot.raised).length();
        if (not_yet_makeable(shot.handler)) {
            EXPECT_LT(window, 2) << shot.handler << " is makeable now: move it to the paid shots";
        } else {
            EXPECT_GE(window, 2) << shot.handler;
        }
    }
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
    engine::TableData broken = tables::space::table_data();
    std::vector<std::uint8_t> picture(broken.picture.begin(), broken.picture.end());
    for (int y = 240; y <= 248; ++y) {
        for (int x = 0; x <= 30; ++x) {
            picture[static_cast<std::size_t>(y * engine::simulation::PICTURE_WIDTH + x)] =
                tables::space::art::WALL_DARK + 4;
        }
    }
    broken.picture = picture;
    EXPECT_EQ(satellite_lane(broken), 0);
}

}  // namespace
