// Every ball comes back on the haunted table: a sample of the trap sweep (balls dropped all over
// the table and plunged with every strength) finds no trap but the open faults it lists, and demo
// games end by themselves
// under every launcher option that changes play. Both checks are also run on broken copies of the
// table, where they must fail.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/simulation/config.h"
#include "haunt_sweep.h"
#include "playfield_harness.h"
#include "playfield_sweeps.h"
#include "tables/haunt/art/haunt_colours.h"
#include "tables/haunt/config.h"
#include "tables/haunt/names.h"
#include "tables/haunt/table_data.h"

namespace {

namespace art = tables::haunt::art;
using engine::simulation::PICTURE_WIDTH;

// A copy of the table's data whose picture a test may draw into.
struct BrokenTable {
    engine::TableData data = tables::haunt::table_data();
    std::vector<std::uint8_t> picture;

    BrokenTable() : picture(data.picture.begin(), data.picture.end()) { data.picture = picture; }

    void set(int x, int y, std::uint8_t colour) {
        picture[static_cast<std::size_t>(y * PICTURE_WIDTH + x)] = colour;
    }
    // A V of wall across the lower playfield, opening upwards, its point at (148,300).
    void draw_v_pocket() {
        playfield::draw_v_pocket(picture, 28, 268, 148, 300, art::WALL_DARK + 4);
    }
    // A bumper at the point of the V, so that a ball there is kicked up and falls back.
    void draw_bumper_in_v() {
        for (int y = 280; y <= 304; ++y) {
            for (int x = 136; x <= 160; ++x) {
                if ((x - 148) * (x - 148) + (y - 296) * (y - 296) <= 100) {
                    set(x, y, tables::haunt::BUMPER_1);
                }
            }
        }
    }
};

// Faults the layout still has, each found by the sample: a ball that lands slowly on the crest of
// guide 3/4 or of the right outlane divider stays balanced there, and a raised ball that stalls on
// the axe loop's near-upright side stays on the ramp-made mark longer than its cooldown.
const std::vector<playfield::OpenFault> OPEN_FAULTS{
    {"", 180, 10, 0},
    {"", 240, 252, 0},
    {"paid twice: F4 make_axe_ramp", 10, 122, 1},
};

TEST(HauntTraps, SampleOfTheSweepFindsOnlyTheOpenFaults) {
    const playfield::SweepReport report =
        playfield::sample_trap_sweep(tables::haunt::table_config(), tables::haunt::table_data(),
                                     haunt_sweep::setup(), haunt_sweep::kept_by_design);
    EXPECT_GT(report.playfield_points, 1000);
    EXPECT_GT(report.raised_points, 50);
    EXPECT_GT(report.plunges, 50);
    for (const std::string& fault : playfield::faults_beyond(report, OPEN_FAULTS)) {
        ADD_FAILURE() << fault;
    }
}

// The sweep fails where a ball cannot come back: it rests in a V pocket, or a bumper in the
// pocket kicks it about for ever.
TEST(HauntTraps, SweepFindsPocketsOfABrokenTable) {
    struct Case {
        const char* name;
        bool bumper;
    };
    for (const Case& c : {Case{"V pocket", false}, Case{"V pocket with a bumper", true}}) {
        BrokenTable broken;
        broken.draw_v_pocket();
        if (c.bumper) {
            broken.draw_bumper_in_v();
        }
        playfield::SweepSetup setup = haunt_sweep::setup();
        setup.sample_stride = 97;
        setup.start_velocities = {{0, 0}};
        setup.drop_frames = 900;
        setup.plunges = false;
        const playfield::SweepReport report =
            playfield::sweep_traps(tables::haunt::table_config(), broken.data, setup);
        // Without the bumper a cluster rests at the point of the V; with it, balls are kicked
        // about above the V for as long as they are watched.
        bool found = false;
        for (const playfield::TrapCluster& cluster : report.clusters()) {
            const bool at_point =
                std::abs(cluster.x + 7 - 148) <= 24 && std::abs(cluster.y + 7 - 290) <= 30;
            found = found || (c.bumper ? cluster.kind != playfield::TrapKind::AtRest
                                       : at_point && cluster.kind == playfield::TrapKind::AtRest);
        }
        EXPECT_TRUE(found) << c.name << "\n" << report.summary();
    }
}

TEST(HauntSoak, DemoGamesEndUnderEveryOptionSet) {
    const playfield::SoakResult result =
        playfield::soak_demo_games(tables::haunt::table_config(), tables::haunt::table_data(),
                                   playfield::every_option_set(true));
    std::printf("%d demo games, %d balls played\n", result.games, result.balls);
    for (const std::string& failure : result.failures) {
        ADD_FAILURE() << failure;
    }
    EXPECT_EQ(result.games, 24);
}

TEST(HauntSoak, FailsOnATableThatKeepsItsBall) {
    BrokenTable broken;
    broken.draw_v_pocket();
    const playfield::SoakResult result = playfield::soak_demo_games(
        tables::haunt::table_config(), broken.data, {{1, 3, false, false}});
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_NE(result.failures[0].find("--slope 1 --balls 3 --no-driver"), std::string::npos)
        << result.failures[0];
    EXPECT_NE(result.failures[0].find("not ended within"), std::string::npos) << result.failures[0];
}

// A bumper that kicks every ball from a standstill with one strength, so that a ball it kicks
// up falls back onto the same point and is kicked the same way again.
void kick_from_standstill(engine::TableProgram& table, std::uint8_t, std::int16_t, std::uint16_t,
                          int slot) {
    auto& slots = table.simulation.ball_slots;
    const auto s = static_cast<std::size_t>(slot);
    slots.vel_x[s] = 0;
    slots.vel_y[s] = 0;
    slots.frac_x[s] = 0;
    slots.frac_y[s] = 0;
    table.simulation.kick_strength = 6;
    engine::simulation::bumper_cooldown(table.simulation, table.config.simulation) = 3;
}

// Such a bumper at the point of the V repeats the ball's whole state: the sweep names the loop
// as soon as the state comes round again, without waiting out the drop's time.
TEST(HauntTraps, SweepNamesAnEndlessLoopAtItsFirstRepeat) {
    BrokenTable broken;
    broken.draw_v_pocket();
    broken.draw_bumper_in_v();
    engine::TableConfig config = tables::haunt::table_config();
    config.hooks.handle_bumper_hit = kick_from_standstill;
    playfield::SweepSetup setup = haunt_sweep::setup();
    setup.sample_stride = 97;
    setup.start_velocities = {{0, 0}};
    setup.drop_frames = 900;
    setup.plunges = false;
    const playfield::SweepReport report = playfield::sweep_traps(config, broken.data, setup);
    bool looped_at_point = false;
    for (const playfield::Trapped& t : report.trapped) {
        const bool at_point =
            std::abs(t.end_x + 7 - 148) <= 24 && std::abs(t.end_y + 7 - 290) <= 30;
        looped_at_point =
            looped_at_point || (at_point && t.kind == playfield::TrapKind::Looping &&
                                t.period_frames > 0 && t.period_frames < setup.drop_frames);
    }
    EXPECT_TRUE(looped_at_point) << report.summary();
}

}  // namespace
