// The harness's generic checks fail on copies of a table that have the fault each one looks for:
// a ball balanced on a short wall top with no nudge to free it, on the level and tilted table; a
// ramp entrance whose mark reaches over its lane's rail; an award a player aims at that real
// play never reaches (and one whose handler fires without its outcome); a placed ball whose next
// handler is a hole; a slow ball paid twice on one mark; plunges that never score.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "play_checks.h"
#include "playfield_harness.h"
#include "playfield_sweeps.h"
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

// A copy of the haunted table whose axe-ramp lane has, over lines 104 to 133, a rail (x 58..64)
// with no playfield wall in front of it and the entrance's mark across the lane floor (x 65..84,
// line 117): a ball going up the lane's left edge touches the mark while its box overlaps the
// rail, is raised there and is pushed off the ramp.
class RailWithoutWall {
  public:
    RailWithoutWall() : picture_(intact_.picture.begin(), intact_.picture.end()), data_(intact_) {
        for (int y = 104; y <= 133; ++y) {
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

// ---- One pass, one payment ---------------------------------------------------------------------

// Puts one ball at (x, y) with the given velocity on the first frame of play, and runs until
// `frames` later.
playfield::Report roll_one_ball(const engine::TableData& data, int x, int y, int vel_y,
                                std::vector<std::uint8_t> once_per_pass, std::uint64_t frames) {
    playfield::Plan plan;
    plan.once_per_pass = std::move(once_per_pass);
    plan.frame_limit = playfield::FIRST_PLAY_FRAME + frames;
    plan.each_frame = [x, y, vel_y](engine::TableProgram& table, std::uint64_t frame) {
        if (frame == playfield::FIRST_PLAY_FRAME) {
            playfield::place_only_ball(table.simulation.ball_slots, x, y, 0, vel_y, 0);
            table.simulation.trigger_cooldown = 0;
        }
        return true;
    };
    return playfield::run(haunt::table_config(), data, plan);
}

// A lower-trigger mark painted tall on the open floor: a ball rolling off from rest on it stays
// on the mark for longer than the handler's cooldown and is paid again; a ball falling fast
// over a mark two lines thick is paid once.
TEST(PlayChecks, OnePassOnePaymentFindsASlowBallPaidTwice) {
    const shot_tests::WalledData tall(haunt::table_data(), {{120, 236, 176, 270}},
                                      haunt::LOWER_TRIGGER);
    const playfield::Report slow =
        roll_one_ball(tall.data(), 141, 232, 0, {haunt::LOWER_TRIGGER}, 240);
    EXPECT_GT(slow.fired("F9 hit_lower_trigger"), 1u) << slow.summary();
    EXPECT_FALSE(playfield::paid_twice(slow).empty()) << slow.summary();
    EXPECT_NE(playfield::paid_twice_markdown({{"one ball", &slow}}).find("paid twice"),
              std::string::npos);

    const shot_tests::WalledData thin(haunt::table_data(), {{120, 250, 176, 251}},
                                      haunt::LOWER_TRIGGER);
    const playfield::Report fast =
        roll_one_ball(thin.data(), 141, 200, 300, {haunt::LOWER_TRIGGER}, 240);
    EXPECT_EQ(fast.fired("F9 hit_lower_trigger"), 1u) << fast.summary();
    EXPECT_TRUE(playfield::paid_twice(fast).empty()) << fast.summary();
}

// ---- Kick-outs -------------------------------------------------------------------------------

// The sorcery table's crystal-ball exit with a spell-book mark painted in its ball's path: the
// next handler is that hole, which fails unless the kick-out's rule names it.
TEST(PlayChecks, KickOutIntoAnotherHoleFails) {
    namespace sorcery = tables::sorcery;
    const shot_tests::WalledData broken(sorcery::table_data(), {{254, 146, 262, 160}},
                                        sorcery::SPELLBOOK_HOLE);
    playfield::PlayChecks checks;
    checks.holes = {"F2", "FB", "FD", "FE"};
    checks.kick_outs = {{"crystal-ball exit",
                         sorcery::CRYSTAL_BALL_EXIT.x,
                         sorcery::CRYSTAL_BALL_EXIT.y,
                         -80,
                         -40,
                         0,
                         1,
                         {}}};
    const playfield::KickOutReport report =
        playfield::play_kick_outs(sorcery::table_config(), broken.data(), checks);
    ASSERT_EQ(report.runs.size(), 3u) << report.markdown();
    for (const playfield::KickOutRun& run : report.runs) {
        EXPECT_EQ(run.next.substr(0, 2), "FD") << report.markdown();
    }
    EXPECT_EQ(report.failures().size(), 3u) << report.markdown();
    EXPECT_NE(report.markdown().find("another hole"), std::string::npos);

    checks.kick_outs[0].may_follow = {"FD"};
    EXPECT_TRUE(playfield::play_kick_outs(sorcery::table_config(), broken.data(), checks)
                    .failures()
                    .empty());
}

// ---- Plunges ---------------------------------------------------------------------------------

// On a copy of the haunted table's rules where no handler and no bumper does anything, plunges
// that leave the shooter lane never score, and the check fails.
TEST(PlayChecks, PlungesThatNeverScoreFail) {
    engine::TableConfig config = haunt::table_config();
    config.hooks.trigger_handlers.fill(nullptr);
    config.hooks.handle_bumper_hit = nullptr;
    const playfield::PlungeReport report =
        playfield::play_plunges(config, haunt::table_data(), playfield::PlayChecks{});
    EXPECT_EQ(report.runs.size(), 59u);
    EXPECT_GT(report.left_lane(), 20) << report.markdown();
    EXPECT_EQ(report.scored(), 0) << report.markdown();
    EXPECT_FALSE(report.failure().empty());
}

// ---- Award coverage --------------------------------------------------------------------------

// A left ghost lane handler that fires and writes its line but pays nothing.
void hollow_left_ghost_lane(engine::TableProgram& table, std::uint8_t) {
    table.pc.trace("trigger F2 pass_left_ghost_lane");
}

// The ghost letter is reached by plunges on the intact table; where the lane's handler fires
// without its award, the branch counts as never reached although its handler ran, and the
// check names it.
TEST(PlayChecks, AwardReachedOnlyByItsOutcome) {
    const std::vector<playfield::AwardBranch> awards = {
        {"ghost letter", "F2", playfield::wrote("award ghost letter"), true}};
    const playfield::PlayChecks checks;
    const playfield::PlungeReport intact =
        playfield::play_plunges(haunt::table_config(), haunt::table_data(), checks);
    const playfield::Coverage reached =
        playfield::count_awards(awards, {{"plunges", &intact.play}});
    EXPECT_GT(reached.counts[0].reached(), 0u) << reached.markdown();
    EXPECT_TRUE(reached.unreached_aimed().empty());

    engine::TableConfig hollow = haunt::table_config();
    hollow.hooks.trigger_handlers[haunt::LEFT_GHOST_LANE - engine::FIRST_TRIGGER_COLOUR] =
        hollow_left_ghost_lane;
    const playfield::PlungeReport broken =
        playfield::play_plunges(hollow, haunt::table_data(), checks);
    const playfield::Coverage missed = playfield::count_awards(awards, {{"plunges", &broken.play}});
    EXPECT_GT(missed.counts[0].fired(), 0u) << missed.markdown();
    EXPECT_EQ(missed.counts[0].reached(), 0u) << missed.markdown();
    ASSERT_EQ(missed.unreached_aimed().size(), 1u);
    EXPECT_NE(missed.markdown().find("**never**"), std::string::npos) << missed.markdown();
}

// ---- Everything at once -------------------------------------------------------------------

// play_all gathers every check's failures: here the kick-out into the painted hole.
TEST(PlayChecks, PlayAllListsEveryCheckFailure) {
    namespace sorcery = tables::sorcery;
    const shot_tests::WalledData broken(sorcery::table_data(), {{254, 146, 262, 160}},
                                        sorcery::SPELLBOOK_HOLE);
    playfield::PlayChecks checks;
    checks.holes = {"FD"};
    checks.kick_outs = {{"crystal-ball exit",
                         sorcery::CRYSTAL_BALL_EXIT.x,
                         sorcery::CRYSTAL_BALL_EXIT.y,
                         -80,
                         -40,
                         0,
                         1,
                         {}}};
    checks.awards = {{"never written", "F2", playfield::wrote("award that no rule writes"), true}};
    const playfield::PlayRun run =
        playfield::play_all(sorcery::table_config(), broken.data(), checks, {}, 0);
    const auto failures = run.failures();
    const auto mentions = [&](const std::string& text) {
        return std::any_of(failures.begin(), failures.end(),
                           [&](const std::string& f) { return f.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("kick-out into another hole: crystal-ball exit")) << failures.size();
    EXPECT_TRUE(mentions("award never reached by real play: never written")) << failures.size();
    const std::string sections = run.sections();
    for (const char* heading : {"## Award coverage", "## Kick-outs", "## One pass, one payment",
                                "## Plunges", "## Try again"}) {
        EXPECT_NE(sections.find(heading), std::string::npos) << heading;
    }
}

// The report's sections go between their markers, and writing them again replaces them.
// A table's list of open faults lets exactly those through: any other trap or finding fails, and
// so does a listed fault the sweep no longer finds.
TEST(PlayChecks, OpenFaultsLetOnlyThemselvesThrough) {
    playfield::SweepReport report;
    playfield::Trapped trapped;
    trapped.end_x = 180;
    trapped.end_y = 10;
    report.trapped.push_back(trapped);
    report.findings.push_back({1, 0, 10, 125, 1, "paid twice: F4 make_axe_ramp fired again"});
    const std::vector<playfield::OpenFault> both{{"", 178, 12, 0}, {"paid twice: F4", 9, 122, 1}};
    EXPECT_TRUE(playfield::faults_beyond(report, both).empty());
    // The trap is on another level than the listed one; the finding is another mark's.
    const std::vector<playfield::OpenFault> others{{"", 178, 12, 1}, {"paid twice: F9", 9, 122, 1}};
    EXPECT_EQ(playfield::faults_beyond(report, others).size(), 4u);
    // A mended fault must leave the list.
    report.trapped.clear();
    const std::vector<std::string> mended = playfield::faults_beyond(report, both);
    ASSERT_EQ(mended.size(), 1u);
    EXPECT_EQ(mended[0],
              "open fault no longer found, take it off the list: trapped near (178,12) level 0");
}

TEST(PlayChecks, ReportSectionsKeepTheRestOfTheFile) {
    const std::string path = ::testing::TempDir() + "play_checks_report.md";
    std::ofstream(path) << "# A table\n\nWritten by hand.\n";
    playfield::write_report_sections(path, "first\n");
    playfield::write_report_sections(path, "second\n");
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Written by hand."), std::string::npos) << text;
    EXPECT_EQ(text.find("first"), std::string::npos) << text;
    EXPECT_NE(text.find("second"), std::string::npos) << text;
    EXPECT_EQ(text.find(playfield::PLAY_CHECKS_BEGIN), text.rfind(playfield::PLAY_CHECKS_BEGIN));
    std::remove(path.c_str());
}

}  // namespace
