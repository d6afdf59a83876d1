#pragma once
// What a player meets on the billiards table, shared by its shot map and its playfield test: the
// feeds of the shot map, the award branches of the rules (each recognised by what it writes or
// pays) and the balls its rules put on the table.

#include <string>
#include <vector>

#include "billiards_sweep.h"
#include "play_checks.h"
#include "playfield_harness.h"
#include "tables/billiards/config.h"
#include "tables/billiards/names.h"

namespace billiards_play {

// Cradled at the base of each held flipper (the held flipper lies too flat to stop a ball coming
// down an inlane); falling down each inlane and from along the line between the slingshots onto
// each flipper.
inline playfield::ShotSetup shot_setup() {
    using playfield::Approach;
    playfield::ShotSetup setup;
    setup.feeds = {
        {"cradled on the left flipper", true, 96, 336, Approach::Cradled},
        {"left inlane, falling", true, 30, 325, Approach::Falling},
        {"cradled on the right flipper", false, 190, 336, Approach::Cradled},
        {"right inlane, falling", false, 252, 320, Approach::Falling},
    };
    playfield::add_dropped_feeds(setup, 92, 124, 286);
    setup.once_per_pass = billiards_sweep::once_per_pass();
    return setup;
}

// Awards A and B light the next ball of the ladder; with the whole ladder lit the collected
// award says so instead.
inline bool ladder_ball_lit(const playfield::Firing& f) {
    return f.wrote("award ladder ball") || f.wrote("award ladder full");
}

// Award A is collected by the shots F9h and FAh.
inline playfield::Outcome award_a_lit() {
    return [](const playfield::Firing& f) {
        return (f.key.rfind("F9", 0) == 0 || f.key.rfind("FA", 0) == 0) && ladder_ball_lit(f);
    };
}

// Awards C and D advance the bonus count; on a full count the advance lights shoot again
// instead, which is the same branch of the shot's handler.
inline playfield::Outcome bonus_advanced() {
    return [](const playfield::Firing& f) {
        return f.wrote("award bonus count") || f.wrote("award shoot again");
    };
}

// Every award branch of the rules. A player aims at a top lane, an outlane and each rotating
// award's shot with one shot; the banks, the ladder, the multiplier and the kickout hole's
// payments take several.
inline std::vector<playfield::AwardBranch> awards() {
    using playfield::wrote;
    return {
        {"top lane 300", "F", wrote("award top lane 300")},
        {"bonus multiplier raised", "F", wrote("award multiplier"), false},
        {"top lanes at 5X: 10,000", "F", wrote("award top lanes at 5X"), false},
        {"bumper value raised by the top lanes", "F", wrote("award bumper value"), false},
        {"max lanes light the ladder", "F", wrote("award ladder lit"), false},
        {"award A lights a ladder ball", "F", award_a_lit()},
        {"award B lights a ladder ball", "F8", ladder_ball_lit},
        {"award C advances the bonus count", "F7", bonus_advanced()},
        {"award D advances the bonus count", "FB", bonus_advanced()},
        {"award E 1,000", "FA", wrote("award E 1000")},
        {"award F 5,000", "F9", wrote("award F 5000")},
        {"outlane 1,000", "FC", wrote("award outlane 1000")},
        {"kickout hole pays a ladder ball", "FD", wrote("award kickout ball"), false},
        {"seven-target bank 5,000", "C", wrote("award seven-target bank"), false},
        {"multiball", "C", wrote("multiball"), false},
        {"target in multiball 1,000", "C", wrote("award target 1000"), false},
        {"four-target bank 1,000", "C", wrote("award four-target bank"), false},
        {"outlane gate opened", "C", wrote("award outlane gate"), false},
        {"two-target bank advances the bonus count", "C", wrote("award bonus count"), false},
        {"a full bonus count lights shoot again", "", wrote("award shoot again"), false},
    };
}

inline playfield::PlayChecks checks() {
    using tables::billiards::KICKOUT_THROW;
    using tables::billiards::MULTIBALL_LAUNCH;
    using tables::billiards::MULTIBALL_SECOND;
    playfield::PlayChecks checks;
    checks.awards = awards();
    checks.kick_outs = {
        {"kickout hole's throw",
         KICKOUT_THROW.x,
         KICKOUT_THROW.y,
         KICKOUT_THROW.vel_x,
         KICKOUT_THROW.vel_y,
         0,
         15,
         {}},
        {"multiball's ball from the shooter lane",
         MULTIBALL_LAUNCH.x,
         MULTIBALL_LAUNCH.y,
         MULTIBALL_LAUNCH.vel_x,
         MULTIBALL_LAUNCH.vel_y,
         0,
         15,
         {}},
        {"multiball's ball at the kickout hole",
         MULTIBALL_SECOND.x,
         MULTIBALL_SECOND.y,
         MULTIBALL_SECOND.vel_x,
         MULTIBALL_SECOND.vel_y,
         0,
         15,
         {}},
    };
    checks.holes = {"FD"};
    checks.once_per_pass = billiards_sweep::once_per_pass();
    return checks;
}

}  // namespace billiards_play
