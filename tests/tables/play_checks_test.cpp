// The harness's generic checks fail on copies of a table that have the fault each one looks for:
// a ball balanced on a short wall top with no nudge to free it, on the level and tilted table; a
// ramp entrance whose mark reaches over its lane's rail; an award a player aims at that real
// play never reaches (and one whose handler fires without its outcome); a placed ball whose next
// handler is a hole; a slow ball paid twice on one mark; plunges that never score.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "play_checks.h"
#include "playfield_harness.h"
#include "shot_tests.h"
#include "tables/haunt/art/haunt_colours.h"
#include "tables/haunt/config.h"
#include "tables/haunt/names.h"
#include "tables/haunt/table_data.h"
#include "tables/sorcery/config.h"
#include "tables/sorcery/names.h"
#include "tables/sorcery/table_data.h"

namespace {

namespace haunt = tables::haunt;
using engine::simulation::BALL_HEIGHT;
using engine::simulation::BALL_WIDTH;

constexpr int WALL = haunt::art::WALL_DARK + 4;

// A pillar of wall 6 pixels wide on the open floor above the haunted table's flippers, and the
// ball box corner that puts a ball at rest exactly on its top.
constexpr shot_tests::Rect PILLAR{146, 282, 151, 305};
constexpr int ON_PILLAR_X = 141;
constexpr int ON_PILLAR_Y = PILLAR.y0 - BALL_HEIGHT;

playfield::SweepSetup drop_on_the_pillar(bool tilted) {
    playfield::SweepSetup setup;
    setup.raise_colours = {haunt::RAMP_ENTRANCE};
    setup.lower_colours = {haunt::RAMP_EXIT};
    setup.grid_px = 1;
    setup.area_x0 = setup.area_x1 = ON_PILLAR_X;
    setup.area_y0 = setup.area_y1 = ON_PILLAR_Y;
    setup.start_velocities =
        tilted ? std::vector<playfield::Velocity>{} : std::vector<playfield::Velocity>{{0, 0}};
    setup.tilted_velocities =
        tilted ? std::vector<playfield::Velocity>{{0, 0}} : std::vector<playfield::Velocity>{};
    setup.crossings = false;
    setup.plunges = false;
    setup.drop_frames = 600;
    return setup;
}

// A ball left at rest on a wall's top is trapped, on the level table and on the tilted one:
// nothing nudges it off.
TEST(PlayChecks, BallAtRestOnAWallTopIsTrappedWithNoNudge) {
    const shot_tests::WalledData walled(haunt::table_data(), {PILLAR}, WALL);
    for (bool tilted : {false, true}) {
        const playfield::SweepReport report = playfield::sweep_traps(
            haunt::table_config(), walled.data(), drop_on_the_pillar(tilted));
        ASSERT_EQ(report.drops, 1) << report.summary();
        ASSERT_EQ(report.trapped.size(), 1u) << "tilted " << tilted << "\n" << report.summary();
        const playfield::Trapped& t = report.trapped[0];
        EXPECT_EQ(t.kind, playfield::TrapKind::AtRest) << report.summary();
        EXPECT_NEAR(t.end_x, ON_PILLAR_X, 2) << report.summary();
        EXPECT_NEAR(t.end_y, ON_PILLAR_Y, 2) << report.summary();
        EXPECT_EQ(t.drop.tilted, tilted);
    }
    // The intact table lets the same ball roll down to the flippers or the drain.
    for (bool tilted : {false, true}) {
        const playfield::SweepReport report = playfield::sweep_traps(
            haunt::table_config(), haunt::table_data(), drop_on_the_pillar(tilted));
        EXPECT_EQ(report.drops, 1);
        EXPECT_TRUE(report.trapped.empty()) << report.summary();
    }
}

// A copy of the haunted table whose axe-ramp lane has, over lines 104 to 130, a rail (x 58..64)
// with no playfield wall in front of it and the entrance's mark across the lane floor (x 65..84,
// line 117): a ball going up the lane's left edge touches the mark while its box overlaps the
// rail, is raised there and is pushed off the ramp.
class RailWithoutWall {
  public:
    RailWithoutWall() : picture_(intact_.picture.begin(), intact_.picture.end()), data_(intact_) {
        for (int y = 104; y <= 130; ++y) {
            for (int x = 58; x <= 84; ++x) {
                const int colour = x <= 64 ? RAIL : y == 117 ? haunt::RAMP_ENTRANCE : LANE_FLOOR;
                picture_[static_cast<std::size_t>(y * engine::simulation::PICTURE_WIDTH + x)] =
                    static_cast<std::uint8_t>(colour);
            }
        }
        data_.picture = picture_;
    }
    const engine::TableData& data() const { return data_; }

  private:
    static constexpr int RAIL = 0xC4;
    static constexpr int LANE_FLOOR = 0xC1;
    engine::TableData intact_ = haunt::table_data();
    std::vector<std::uint8_t> picture_;
    engine::TableData data_;
};

playfield::SweepSetup cross_the_axe_lane() {
    playfield::SweepSetup setup;
    setup.raise_colours = {haunt::RAMP_ENTRANCE};
    setup.lower_colours = {haunt::RAMP_EXIT};
    setup.grid = false;
    setup.plunges = false;
    setup.ramp_entrances = {{"axe ramp", 58, 117, 84, 117, 0, -1}};
    return setup;
}

// Balls sent up the lane through every pixel of the entrance's line find the spot: raised over
// the rail, they end off the ramp's track, where no exit lowers them.
TEST(PlayChecks, RampCrossingFindsABallRaisedOffTheTrack) {
    const RailWithoutWall broken;
    const playfield::SweepReport report =
        playfield::sweep_traps(haunt::table_config(), broken.data(), cross_the_axe_lane());
    EXPECT_GT(report.crossings, 200);
    const auto off_track = std::count_if(
        report.trapped.begin(), report.trapped.end(), [](const playfield::Trapped& t) {
            return t.kind == playfield::TrapKind::OffTrack && t.end_level == 1 &&
                   t.drop.entrance == 0 && t.drop.level == 0;
        });
    EXPECT_GT(off_track, 0) << report.summary();
    const std::string markdown = playfield::trap_sweep_markdown("haunt", report, "x.png", 0);
    EXPECT_NE(markdown.find("raised off every ramp's track"), std::string::npos) << markdown;
}

}  // namespace
