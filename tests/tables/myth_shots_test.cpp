// The shots a player can make on the Greek-myth table: balls fed onto each flipper, from the
// inlanes and from between the slingshots, flipped at every frame of their approach. Both ramps
// and the lock lane must each be made by at least two consecutive flip frames of one feed, so
// that a player can learn the shot (the holes and drop targets are mapped too). With
// SHOT_MAP_REPORT=FILE.md the map is written there, with its picture beside it (FILE.png), as
// docs/myth-shot-map.md and docs/myth-shot-map.png hold them.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/simulation/simulation.h"
#include "myth_handler_names.h"
#include "playfield_harness.h"
#include "tables/myth/art/myth_colours.h"
#include "tables/myth/config.h"
#include "tables/myth/table_data.h"

namespace {

using playfield::Approach;

struct PaidShot {
    const char* handler;
    bool raised;  // made only on the raised level: a ramp
};

// The shots the rules pay for as shots: the two ramps and the lock lane.
constexpr PaidShot PAID_SHOTS[] = {
    {"F3 complete_ramp ship", true},
    {"F3 complete_ramp pegasus", true},
    {"F4 pass_lock_lane", false},
};

// The map also shows the holes and the drop targets.
std::vector<std::pair<std::string, bool>> mapped_shots() {
    std::vector<std::pair<std::string, bool>> shots;
    for (const PaidShot& shot : PAID_SHOTS) {
        shots.emplace_back(shot.handler, shot.raised);
    }
    for (const char* other :
         {"F4 handle_minotaur_hole", "F5 handle_sword_hole", "F8 handle_symbol_hole",
          "F9 hit_drop_target", "FA hit_drop_target", "FB hit_drop_target", "FC hit_drop_target"}) {
        shots.emplace_back(other, false);
    }
    return shots;
}

playfield::ShotSetup myth_shots() {
    playfield::ShotSetup setup;
    setup.name_handler = myth_handler_names::name;
    // Cradled from each inlane; falling down each inlane and from along the line between the
    // slingshots onto each lower flipper.
    setup.feeds = {
        {"left inlane, cradled", true, 50, 316, Approach::Cradled},
        {"left inlane, falling", true, 50, 316, Approach::Falling},
        {"right inlane, cradled", false, 230, 316, Approach::Cradled},
        {"right inlane, falling", false, 230, 316, Approach::Falling},
    };
    for (int x = 104; x <= 128; x += 4) {
        const std::string at = " at x " + std::to_string(x);
        setup.feeds.push_back(
            {"dropped onto the left flipper" + at, true, x, 318, Approach::Falling});
        const int mirrored = 280 - x;
        setup.feeds.push_back({"dropped onto the right flipper at x " + std::to_string(mirrored),
                               false, mirrored, 318, Approach::Falling});
    }
    // The third flipper turns with the right flipper: cradled on it and falling onto it down the
    // right channel.
    setup.feeds.push_back({"third flipper, cradled", false, 252, 192, Approach::Cradled});
    for (int x = 246; x <= 257; x += 4) {
        setup.feeds.push_back({"dropped onto the third flipper at x " + std::to_string(x), false, x,
                               190, Approach::Falling});
    }
    return setup;
}

TEST(MythShots, BothRampsAndTheLockLaneAreMakeable) {
    const playfield::ShotMap map = playfield::map_shots(tables::myth::table_config(),
                                                        tables::myth::table_data(), myth_shots());
    const auto shots = mapped_shots();
    const std::string table = map.markdown(shots);
    if (const char* path = std::getenv("SHOT_MAP_REPORT")) {
        const std::string md(path);
        const std::string png = md.substr(0, md.rfind('.')) + ".png";
        const std::string picture = png.substr(png.rfind('/') + 1);
        std::ofstream(md)
            << "# table_myth shot map\n\nWritten by MythShots.BothRampsAndTheLockLaneAreMakeable "
               "(tests/tables/myth_shots_test.cpp) with SHOT_MAP_REPORT=FILE.md set. Balls are "
               "fed onto each flipper, cradled on the held flipper or falling onto it at rest, "
               "and flipped at every frame of their approach; a shot is makeable when at least "
               "two consecutive flip frames of one feed make it. The picture ("
            << picture
            << ") draws, for each shot of the first table, the path of the middle shot of its "
               "best window, in the order red, orange, yellow, green, cyan, blue, violet, pink, "
               "white.\n\n"
            << table;
        playfield::write_shot_picture(png, tables::myth::table_data(), map, shots);
    }
    std::printf("%s", table.c_str());
    for (const PaidShot& shot : PAID_SHOTS) {
        EXPECT_GE(map.best_window(shot.handler, shot.raised).length(), 2) << shot.handler;
    }
}

// The map loses a ramp whose entrance is walled off: with a wall across the Pegasus lane below
// its funnel, no feed makes the Pegasus ramp, which the intact table's map makes.
TEST(MythShots, AWalledOffRampIsNotMakeable) {
    const auto pegasus = [](const engine::TableData& data) {
        return playfield::map_shots(tables::myth::table_config(), data, myth_shots())
            .best_window("F3 complete_ramp pegasus", true)
            .length();
    };
    EXPECT_GE(pegasus(tables::myth::table_data()), 1);
    engine::TableData broken = tables::myth::table_data();
    std::vector<std::uint8_t> picture(broken.picture.begin(), broken.picture.end());
    for (int y = 146; y <= 152; ++y) {
        for (int x = 180; x <= 232; ++x) {
            picture[static_cast<std::size_t>(y * engine::simulation::PICTURE_WIDTH + x)] =
                tables::myth::art::WALL_DARK + 4;
        }
    }
    broken.picture = picture;
    EXPECT_EQ(pegasus(broken), 0);
}

}  // namespace
