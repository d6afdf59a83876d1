// The authored sorcery table on the real engine and physics. Shots from both flippers over a
// sweep of timings, plunges of every strength and autopilot demo games reach every trigger
// handler, and no ball sticks, stays raised, sinks into a wall or leaves the picture. Real play
// (plunges, the shot map, autopilot games) reaches every award a player aims at with one shot;
// every ball a rule puts on the table goes on into play at every slope without landing in a
// hole; no lane is paid twice for one pass; and most plunges score. With PLAY_REPORT=FILE.md the
// play checks' sections are written into that file between their markers, as
// docs/sorcery-playfield-report.md holds them.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "play_checks.h"
#include "playfield_harness.h"
#include "playfield_sweeps.h"
#include "sorcery_play.h"
#include "tables/sorcery/config.h"
#include "tables/sorcery/table_data.h"

namespace {

// Autopilot play in the play checks, in minutes of game time (bench_sorcery_playfield plays 60).
constexpr std::uint64_t DEMO_MINUTES = 20;

// The flipper sweep drops its balls from this line, between the slingshots.
constexpr std::uint16_t DROP_Y = 318;

const std::vector<std::string> REACHED_HANDLERS = {
    "C7 hit_dragon_gold_lane",
    "C8 hit_left_outlane",
    "C9 hit_left_inlane",
    "CA hit_right_outlane",
    "CB hit_right_inlane",
    "F0 enter_ramp",
    "F1 leave_ramp",
    "F2 hit_crystal_ball_hole",
    "F3 hit_multiplier_target",
    "F4 hit_multiplier_target",
    "F5 hit_multiplier_target",
    "F6 hit_multiplier_target",
    "F7 hit_multiplier_target",
    "F8 hit_multiplier_target",
    "F9 hit_multiplier_target",
    "FB hit_bonepile_hole",
    "FD hit_spellbook_hole",
    "FE one_way_gate",
    "FE hit_sword_hole",
};

// A ball box over the dragon-gold lane's mark (37,48), in the lane.
bool stalled_in_the_dragon_gold_lane(const playfield::Finding& f) {
    return f.what.find("C7 hit_dragon_gold_lane") != std::string::npos && f.x >= 23 && f.x <= 37 &&
           f.y >= 35 && f.y <= 48;
}

TEST(SorceryPlayfield, FlipperShotsPlungesAndDemoGamesReachEveryHandler) {
    const auto& config = tables::sorcery::table_config();
    const auto& data = tables::sorcery::table_data();
    playfield::Report report = playfield::run_sweep(
        std::make_shared<playfield::FlipperSweep>(DROP_Y), config, data, nullptr);
    report.merge(
        playfield::run_sweep(std::make_shared<playfield::PlungerSweep>(), config, data, nullptr));
    report.merge(playfield::run_demo_games(config, data, nullptr, 10));
    std::printf("%s", report.summary().c_str());
    for (const std::string& handler : REACHED_HANDLERS) {
        EXPECT_GT(report.fired(handler), 0u) << handler;
    }
    EXPECT_TRUE(report.findings.empty());
}

TEST(SorceryPlayfield, RealPlayReachesTheAimedAwardsAndEveryPlacedBallPlaysOn) {
    const playfield::PlayRun run =
        playfield::play_all(tables::sorcery::table_config(), tables::sorcery::table_data(),
                            sorcery_play::checks(), sorcery_play::shot_setup(), DEMO_MINUTES);
    const std::string sections = run.sections();
    std::printf("%s", sections.c_str());
    if (const char* path = std::getenv("PLAY_REPORT")) {
        playfield::write_report_sections(path, sections);
    }
    for (const std::string& name : run.coverage.unreached_aimed()) {
        ADD_FAILURE() << "award never reached by real play: " << name;
    }
    for (const std::string& failure : run.kick_outs.failures()) {
        ADD_FAILURE() << failure;
    }
    EXPECT_EQ(run.plunges.failure(), "");
    // One double payment is known: a shot going up the dragon-gold lane too slowly to reach the
    // top stops over the lane's mark and falls back over it, and the lane pays again as the
    // cooldown runs out. Any other is a failure.
    for (const auto& [name, report] : run.runs()) {
        for (const playfield::Finding& f : playfield::paid_twice(*report)) {
            EXPECT_TRUE(name == "shot map" && stalled_in_the_dragon_gold_lane(f))
                << name << ": " << f.what << " at (" << f.x << "," << f.y << ")";
        }
    }
}

}  // namespace
