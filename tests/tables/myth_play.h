#pragma once
// The Greek-myth table's play checks, shared by its playfield test and bench_myth_playfield: the
// award branches the rules pay, the balls the rules place, the holes, the mark paid once per
// pass, and the shot map's feeds (balls fed onto each flipper, from the inlanes and from between
// the slingshots, and onto the third flipper).

#include <string>
#include <vector>

#include "myth_handler_names.h"
#include "play_checks.h"
#include "playfield_harness.h"
#include "tables/myth/config.h"
#include "tables/myth/names.h"
#include "tables/myth/state.h"
#include "tables/myth/table_data.h"

namespace myth_play {

using playfield::Approach;
using tables::myth::MINOTAUR_HOLE_EXIT;
using tables::myth::SHOOTER_LANE_LAUNCH;
using tables::myth::SYMBOL_HOLE_EXIT;

// The award branches of the rules that show in a handler's own firing: a player aims at each of
// the first with one shot; the others come after a progression (a stage, a lit lamp, a lock) and
// are listed with their counts. The holes' later decisions (the Minotaur hole's value or lock,
// the wheel, the god symbols) come frames after their capture and are not told apart here.
inline std::vector<playfield::AwardBranch> award_branches() {
    using playfield::message;
    using playfield::mode_started;
    using playfield::scored;
    return {
        {"ship ramp: a quest stage", "F3 complete_ramp ship", scored(1'020'000)},
        {"Pegasus ramp: PEGASUS-1,000,000", "F3 complete_ramp pegasus",
         message("PEGASUS-1,000,000")},
        {"symbol hole: capture", "F8 handle_symbol_hole", scored(20'000)},
        {"sword hole: capture", "F5 handle_sword_hole", scored(20'000)},
        {"single drop target", "F9 hit_drop_target", scored(10'000)},
        {"bank drop target", "FA hit_drop_target", scored(10'000)},
        {"bank drop target", "FB hit_drop_target", scored(10'000)},
        {"bank drop target", "FC hit_drop_target", scored(10'000)},
        {"left kickback", "FD fire_kickback left", scored(20'000)},
        {"right kickback", "FD fire_kickback right", scored(20'000)},
        {"bank completed: lock 1 lit", "F", message("BALL 1 LOCK IS LIT"), false},
        {"outlane: a god symbol lit", "F6 pass_outlane", message("A GREEK GOD SYMBOL IS LIT"),
         false},
        {"ship ramp: jackpot", "F3 complete_ramp ship", scored(30'020'000), false},
        {"ship ramp: PEGASUS = SUPER JACKPOT", "F3 complete_ramp ship",
         message("PEGASUS = SUPER JACKPOT"), false},
        {"Pegasus ramp: Cyclops mode", "F3 complete_ramp pegasus",
         mode_started(tables::myth::MODE_CYCLOPS), false},
        {"Pegasus ramp: jackpot", "F3 complete_ramp pegasus", scored(30'020'000), false},
        {"Pegasus ramp: super jackpot", "F3 complete_ramp pegasus", scored(60'020'000), false},
        {"Pegasus ramp: balls unlocked", "F3 complete_ramp pegasus", message("BALLS UNLOCKED"),
         false},
        {"landing: Furies mode", "F1 leave_ramp", mode_started(tables::myth::MODE_FURIES), false},
    };
}

inline playfield::PlayChecks checks() {
    playfield::PlayChecks checks;
    checks.awards = award_branches();
    // The holes' exits (the sword hole leaves by the Minotaur hole's), the release's second
    // ball, and the dual ball's launch.
    checks.kick_outs = {
        {"Minotaur-hole exit",
         MINOTAUR_HOLE_EXIT.pos_x,
         MINOTAUR_HOLE_EXIT.pos_y,
         MINOTAUR_HOLE_EXIT.vel_x,
         MINOTAUR_HOLE_EXIT.vel_y,
         0,
         tables::myth::COOLDOWN_RULE,
         {}},
        {"symbol-hole exit",
         SYMBOL_HOLE_EXIT.pos_x,
         SYMBOL_HOLE_EXIT.pos_y,
         SYMBOL_HOLE_EXIT.vel_x,
         SYMBOL_HOLE_EXIT.vel_y,
         0,
         tables::myth::COOLDOWN_RULE,
         {}},
        // A launch up the shooter lane plays as a full plunge, whose ball often ends in the
        // Minotaur hole at the end of its way round the top (see the plunges below).
        {"dual-ball launch",
         SHOOTER_LANE_LAUNCH.pos_x,
         SHOOTER_LANE_LAUNCH.pos_y,
         SHOOTER_LANE_LAUNCH.vel_x,
         SHOOTER_LANE_LAUNCH.vel_y,
         0,
         0,
         {"F4 handle_minotaur_hole"}},
    };
    checks.holes = {"F4 handle_minotaur_hole", "F5 handle_sword_hole", "F8 handle_symbol_hole"};
    // The ramp-made mark pays at every firing; the other marks a ball can linger on pay nothing
    // the second time (an outlane's LITE SYMBOL lamp and a kickback are used up by the first).
    // The trap sweep leaves it out: its balls put at rest on the mark are no ball a player meets,
    // and the ramp rides of myth_ramp_end_test.cpp hold every slow ball down the ramps.
    checks.once_per_pass = {tables::myth::RAMP_MADE};
    checks.name_handler = myth_handler_names::name;
    return checks;
}

inline playfield::ShotSetup shot_setup() {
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
    playfield::add_dropped_feeds(setup, 104, 128, 280);
    // The third flipper turns with the right flipper: cradled on it and falling onto it down the
    // right channel.
    setup.feeds.push_back({"third flipper, cradled", false, 252, 192, Approach::Cradled});
    for (int x = 246; x <= 257; x += 4) {
        setup.feeds.push_back({"dropped onto the third flipper at x " + std::to_string(x), false, x,
                               190, Approach::Falling});
    }
    return setup;
}

}  // namespace myth_play
