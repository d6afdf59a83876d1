// The shots a player can make on the haunted table: balls fed onto each flipper, from the inlanes
// and from between the slingshots, flipped at every frame of their approach. Every ramp and every
// paid lane must be made by at least two consecutive flip frames of one feed, so that a player can
// learn the shot (the top lanes are mapped too). With SHOT_MAP_REPORT=FILE.md the map is written
// there, with its picture beside it (FILE.png), as docs/haunt-shot-map.md and
// docs/haunt-shot-map.png hold them.

#include <gtest/gtest.h>


#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/simulation/simulation.h"
#include "playfield_harness.h"
#include "tables/haunt/art/haunt_colours.h"
#include "tables/haunt/config.h"
#include "tables/haunt/table_data.h"

namespace {

using playfield::Approach;

struct PaidShot {
    const char* handler;
    bool raised;  // made only on the raised level: a ramp
};

// The shots the rules pay points for: the ramps and the ghost lanes.
constexpr PaidShot PAID_SHOTS[] = {
    {"F4 make_axe_ramp", true},          {"F5 make_bumper_ramp", true},
    {"F6 make_wisp_ramp", true},         {"F2 pass_left_ghost_lane", false},
    {"F3 pass_right_ghost_lane", false},
};
// The map also shows the top lanes, which arm awards but pay no points themselves.
std::vector<std::pair<std::string, bool>> mapped_shots() {
    std::vector<std::pair<std::string, bool>> shots;
    for (const PaidShot& shot : PAID_SHOTS) {
        shots.emplace_back(shot.handler, shot.raised);
    }
    for (const char* lane : {"CB", "CC", "CD", "CE"}) {
        shots.emplace_back(std::string(lane) + " roll_top_lane", false);
    }
    return shots;
}

playfield::ShotSetup haunt_shots() {
    playfield::ShotSetup setup;
    // Cradled from each inlane; falling down each inlane and from along the line between the
    // slingshots onto each flipper.
    setup.feeds = {
        {"left inlane, cradled", true, 59, 320, Approach::Cradled},
        {"left inlane, falling", true, 59, 320, Approach::Falling},
        {"right inlane, cradled", false, 221, 320, Approach::Cradled},
        {"right inlane, falling", false, 221, 320, Approach::Falling},
    };
    for (int x = 104; x <= 128; x += 4) {
        const std::string at = " at x " + std::to_string(x);
        setup.feeds.push_back(
            {"dropped onto the left flipper" + at, true, x, 318, Approach::Falling});
        const int mirrored = 280 - x;
        setup.feeds.push_back({"dropped onto the right flipper at x " + std::to_string(mirrored),
                               false, mirrored, 318, Approach::Falling});
    }
    return setup;
}

TEST(HauntShots, EveryRampAndPaidLaneIsMakeable) {
    const playfield::ShotMap map = playfield::map_shots(tables::haunt::table_config(),
                                                        tables::haunt::table_data(), haunt_shots());
    const auto shots = mapped_shots();
    const std::string table = map.markdown(shots);
    if (const char* path = std::getenv("SHOT_MAP_REPORT")) {
        const std::string md(path);
        const std::string png = md.substr(0, md.rfind('.')) + ".png";
        const std::string picture = png.substr(png.rfind('/') + 1);
        std::ofstream(md)
            << "# table_haunt shot map\n\nWritten by HauntShots.EveryRampAndPaidLaneIsMakeable "
               "(tests/tables/haunt_shots_test.cpp) with SHOT_MAP_REPORT=FILE.md set. Balls are "
               "fed onto each flipper, cradled on the held flipper or falling onto it at rest, "
               "and flipped at every frame of their approach; a shot is makeable when at least "
               "two consecutive flip frames of one feed make it. The picture ("
            << picture
            << ") draws, for each shot of the first table, the path of the middle shot of its "
               "best window, in the order red, orange, yellow, green, cyan, blue, violet, pink, "
               "white.\n\n"
            << table;
        playfield::write_shot_picture(png, tables::haunt::table_data(), map, shots);
    }
    std::printf("%s", table.c_str());
    for (const PaidShot& shot : PAID_SHOTS) {
        EXPECT_GE(map.best_window(shot.handler, shot.raised).length(), 2) << shot.handler;
    }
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
    engine::TableData broken = tables::haunt::table_data();
    std::vector<std::uint8_t> picture(broken.picture.begin(), broken.picture.end());
    for (int y = 118; y <= 126; ++y) {
        for (int x = 56; x <= 94; ++x) {
            picture[static_cast<std::size_t>(y * engine::simulation::PICTURE_WIDTH + x)] =
                tables::haunt::art::WALL_DARK + 4;
        }
    }
    broken.picture = picture;
    EXPECT_EQ(axe(broken), 0);
}

}  // namespace
