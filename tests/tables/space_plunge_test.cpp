// Plunges that play on the space table: with no flipper touched, a window of at least three
// consecutive holds of the space bar carries the ball round the top of the table into the rocket
// launch lane while the skill-shot timer runs (the skill shot, aimed with the plunger), and at
// least three in four of the holds that leave the shooter lane score before the ball ends. With
// PLUNGE_REPORT=FILE.md the plunge table is written there, for docs/space-playfield-report.md.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "shot_tests.h"
#include "space_plunges.h"
#include "tables/space/art/space_layout.h"

namespace {

constexpr int SKILL_SHOT_WINDOW_MIN = 3;

TEST(SpacePlunges, TheSkillShotHasAWindowOfHoldsAndMostPlungesScore) {
    const auto plunges = space_plunges::plunge_every_hold(tables::space::table_data());
    const std::string table = space_plunges::plunge_table(plunges);
    std::printf("%s", table.c_str());
    const space_plunges::HoldWindow window = space_plunges::skill_shot_window(plunges);
    int leaving = 0;
    int scoring = 0;
    for (const auto& p : plunges) {
        if (p.left_lane) {
            leaving += 1;
            scoring += p.first_scoring() != nullptr ? 1 : 0;
        }
        if (p.skill_shot_frame >= 0) {
            EXPECT_LT(p.skill_shot_frame, tables::space::SKILL_SHOT_FRAMES) << "hold " << p.hold;
        }
    }
    std::printf("skill shot window: holds %d..%d; %d of %d holds that leave the lane score\n",
                window.first, window.last, scoring, leaving);
    if (const char* path = std::getenv("PLUNGE_REPORT")) {
        std::ofstream(path) << table << "\nSkill shot window: holds " << window.first << " to "
                            << window.last << " (" << window.length() << " frames). " << scoring
                            << " of " << leaving
                            << " holds that leave the shooter lane score before the ball ends.\n";
    }
    EXPECT_GE(window.length(), SKILL_SHOT_WINDOW_MIN);
    EXPECT_GT(leaving, 30);
    EXPECT_GE(4 * scoring, 3 * leaving);
}

}  // namespace
