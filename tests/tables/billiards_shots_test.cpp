// The shots a player can make on the billiards table: balls fed onto each flipper, from the
// inlanes and from between the slingshots, flipped at every frame of their approach. Every paid
// lane (the top lanes, the max lanes and the award shots up the orbits and past the bank) must be
// made by at least two consecutive flip frames of one feed, so that a player can learn the shot.
// The table has no ramp. With SHOT_MAP_REPORT=FILE.md the map is written there, with its picture
// beside it (FILE.png), as docs/billiards-shot-map.md and docs/billiards-shot-map.png hold them.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/simulation/simulation.h"
#include "playfield_harness.h"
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

std::vector<std::pair<std::string, bool>> mapped_shots() {
    std::vector<std::pair<std::string, bool>> shots;
    for (const char* lane : PAID_LANES) {
        shots.emplace_back(lane, false);
    }
    return shots;
}

playfield::ShotSetup billiards_shots() {
    playfield::ShotSetup setup;
    // Cradled at the base of each held flipper (the held flipper lies too flat to stop a ball
    // coming down an inlane); falling down each inlane and from along the line between the
    // slingshots onto each flipper.
    setup.feeds = {
        {"cradled on the left flipper", true, 96, 336, Approach::Cradled},
        {"left inlane, falling", true, 30, 325, Approach::Falling},
        {"cradled on the right flipper", false, 190, 336, Approach::Cradled},
        {"right inlane, falling", false, 252, 320, Approach::Falling},
    };
    for (int x = 92; x <= 124; x += 4) {
        setup.feeds.push_back({"dropped onto the left flipper at x " + std::to_string(x), true, x,
                               318, Approach::Falling});
        const int mirrored = 286 - x;
        setup.feeds.push_back({"dropped onto the right flipper at x " + std::to_string(mirrored),
                               false, mirrored, 318, Approach::Falling});
    }
    return setup;
}

TEST(BilliardsShots, EveryPaidLaneIsMakeable) {
    const playfield::ShotMap map = playfield::map_shots(
        tables::billiards::table_config(), tables::billiards::table_data(), billiards_shots());
    const auto shots = mapped_shots();
    const std::string table = map.markdown(shots);
    if (const char* path = std::getenv("SHOT_MAP_REPORT")) {
        const std::string md(path);
        const std::string png = md.substr(0, md.rfind('.')) + ".png";
        const std::string picture = png.substr(png.rfind('/') + 1);
        std::ofstream(md)
            << "# table_billiards shot map\n\nWritten by BilliardsShots.EveryPaidLaneIsMakeable "
               "(tests/tables/billiards_shots_test.cpp) with SHOT_MAP_REPORT=FILE.md set. Balls "
               "are fed onto each flipper, cradled on the held flipper or falling onto it at rest, "
               "and flipped at every frame of their approach; a shot is makeable when at least "
               "two consecutive flip frames of one feed make it. The table has no ramp; its paid "
               "lanes are the top lanes, the max lanes and the award shots. The picture ("
            << picture
            << ") draws, for each shot of the first table, the path of the middle shot of its "
               "best window, in the order red, orange, yellow, green, cyan, blue, violet, pink, "
               "white, light green, peach, light blue.\n\n"
            << table;
        playfield::write_shot_picture(png, tables::billiards::table_data(), map, shots);
    }
    std::printf("%s", table.c_str());
    for (const char* lane : PAID_LANES) {
        EXPECT_GE(map.best_window(lane, false).length(), 2) << lane;
    }
}

}  // namespace

namespace {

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
    engine::TableData broken = tables::billiards::table_data();
    std::vector<std::uint8_t> picture(broken.picture.begin(), broken.picture.end());
    for (int y = 182; y <= 190; ++y) {
        for (int x = 5; x <= 24; ++x) {
            picture[static_cast<std::size_t>(y * engine::simulation::PICTURE_WIDTH + x)] =
                tables::billiards::art::WALL_DARK + 4;
        }
    }
    broken.picture = picture;
    EXPECT_LT(award_f(broken), 2);
}

}  // namespace
