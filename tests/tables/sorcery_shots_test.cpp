// The shots a player can make on the sorcery table: balls fed onto each flipper, from the inlanes
// and from between the slingshots, flipped at every frame of their approach. The ramp (entered
// and made over the top to its far end) and the orbit up the dragon-gold lane must each be made
// by at least two consecutive flip frames of one feed, so that a player can learn the shot; the
// holes and the targets are mapped too. With SHOT_MAP_REPORT=FILE.md the map is written there,
// with its picture beside it (FILE.png), as docs/sorcery-shot-map.md and docs/sorcery-shot-map.png
// hold them.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/simulation/simulation.h"
#include "playfield_harness.h"
#include "tables/sorcery/art/sorcery_colours.h"
#include "tables/sorcery/config.h"
#include "tables/sorcery/table_data.h"

namespace {

using playfield::Approach;

// The ramp has exit marks under its entrance, where a ball that rolls back comes down, and one
// at its far end over the sword hole: the map tells them apart by the ball's column.
constexpr int RAMP_FAR_END_MAX_X = 100;
const std::string RAMP_MADE = "F1 leave_ramp at its far end";

std::string name_sorcery_handler(const engine::TableProgram& table, const std::string& key) {
    if (key == "F1 leave_ramp") {
        return table.simulation.current_ball.pos_x <= RAMP_FAR_END_MAX_X
                   ? RAMP_MADE
                   : "F1 leave_ramp under its entrance";
    }
    return key;
}

struct PaidShot {
    std::string handler;
    bool raised;  // made only on the raised level: over the ramp
};

// The shots the rules pay for: the ramp's entrance, the whole ramp and the orbit.
const std::vector<PaidShot> PAID_SHOTS = {
    {"F0 enter_ramp", false},
    {RAMP_MADE, true},
    {"C7 hit_dragon_gold_lane", false},
};

// The map also shows the holes and the multiplier targets, shots the rules pay for but that
// are not lanes.
std::vector<std::pair<std::string, bool>> mapped_shots() {
    std::vector<std::pair<std::string, bool>> shots;
    for (const PaidShot& shot : PAID_SHOTS) {
        shots.emplace_back(shot.handler, shot.raised);
    }
    for (const char* other :
         {"F2 hit_crystal_ball_hole", "FD hit_spellbook_hole", "FE hit_sword_hole",
          "FB hit_bonepile_hole", "F3 hit_multiplier_target", "F4 hit_multiplier_target",
          "F5 hit_multiplier_target", "F6 hit_multiplier_target", "F7 hit_multiplier_target",
          "F8 hit_multiplier_target", "F9 hit_multiplier_target"}) {
        shots.emplace_back(other, false);
    }
    return shots;
}

// A ball box corner on the left and its mirror about the table's middle line (x 147.5).
constexpr int mirrored(int x) {
    return 2 * 147 + 1 - x - (engine::simulation::BALL_WIDTH - 1);
}

playfield::ShotSetup sorcery_shots() {
    playfield::ShotSetup setup;
    setup.name_handler = name_sorcery_handler;
    // A ball rolling off an inlane flies over the held flipper, so a cradled ball is placed on
    // the held flipper by its pivot.
    constexpr int INLANE_X = 34;
    constexpr int INLANE_Y = 296;
    constexpr int CRADLE_X = 96;
    constexpr int CRADLE_Y = 344;
    setup.feeds = {
        {"left flipper, cradled", true, CRADLE_X, CRADLE_Y, Approach::Cradled},
        {"left inlane, falling", true, INLANE_X, INLANE_Y, Approach::Falling},
        {"right flipper, cradled", false, mirrored(CRADLE_X), CRADLE_Y, Approach::Cradled},
        {"right inlane, falling", false, mirrored(INLANE_X), INLANE_Y, Approach::Falling},
    };
    for (int x = 96; x <= 124; x += 4) {
        setup.feeds.push_back({"dropped onto the left flipper at x " + std::to_string(x), true, x,
                               318, Approach::Falling});
        setup.feeds.push_back({"dropped onto the right flipper at x " + std::to_string(mirrored(x)),
                               false, mirrored(x), 318, Approach::Falling});
    }
    return setup;
}

TEST(SorceryShots, EveryRampOrbitAndPaidLaneIsMakeable) {
    const playfield::ShotMap map = playfield::map_shots(
        tables::sorcery::table_config(), tables::sorcery::table_data(), sorcery_shots());
    const auto shots = mapped_shots();
    const std::string table = map.markdown(shots);
    if (const char* path = std::getenv("SHOT_MAP_REPORT")) {
        const std::string md(path);
        const std::string png = md.substr(0, md.rfind('.')) + ".png";
        const std::string picture = png.substr(png.rfind('/') + 1);
        std::ofstream(md)
            << "# table_sorcery shot map\n\nWritten by "
               "SorceryShots.EveryRampOrbitAndPaidLaneIsMakeable "
               "(tests/tables/sorcery_shots_test.cpp) with SHOT_MAP_REPORT=FILE.md set. Balls are "
               "fed onto each flipper, cradled on the held flipper or falling onto it at rest, "
               "and flipped at every frame of their approach; a shot is makeable when at least "
               "two consecutive flip frames of one feed make it. The ramp is made when the ball "
               "leaves it at its far end, over the sword hole. The picture ("
            << picture
            << ") draws, for each shot of the first table, the path of the middle shot of its "
               "best window, in the order red, orange, yellow, green, cyan, blue, violet, pink, "
               "white, light green, peach, light blue, then red again.\n\n"
            << table;
        playfield::write_shot_picture(png, tables::sorcery::table_data(), map, shots);
    }
    std::printf("%s", table.c_str());
    for (const PaidShot& shot : PAID_SHOTS) {
        EXPECT_GE(map.best_window(shot.handler, shot.raised).length(), 2) << shot.handler;
    }
}

// The map loses the orbit when the dragon-gold lane is walled off above and beside its mark: the
// shot from the right flipper that comes across the top of the table into the lane on the intact
// table no longer makes it.
TEST(SorceryShots, AWalledOffOrbitIsNotMakeable) {
    playfield::ShotSetup setup;
    setup.name_handler = name_sorcery_handler;
    setup.feeds = {{"dropped onto the right flipper at x 181", false, 181, 318, Approach::Falling}};
    const auto orbit = [&](const engine::TableData& data) {
        return playfield::map_shots(tables::sorcery::table_config(), data, setup)
            .best_window("C7 hit_dragon_gold_lane", false)
            .length();
    };
    EXPECT_GE(orbit(tables::sorcery::table_data()), 2);
    engine::TableData broken = tables::sorcery::table_data();
    std::vector<std::uint8_t> picture(broken.picture.begin(), broken.picture.end());
    for (int y = 20; y <= 62; ++y) {
        for (int x = 22; x <= 52; ++x) {
            if (y <= 26 || x >= 46) {
                picture[static_cast<std::size_t>(y * engine::simulation::PICTURE_WIDTH + x)] =
                    tables::sorcery::art::WALL_DARK + 4;
            }
        }
    }
    broken.picture = picture;
    EXPECT_LT(orbit(broken), 2);
}

}  // namespace
