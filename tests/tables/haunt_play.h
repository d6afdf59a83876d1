#pragma once
// What a player meets on the haunted table, shared by its shot map, its playfield test and its
// playfield report: the feeds of the shot map and the award branches of the rules, each
// recognised by what it writes, shows or pays.

#include <string>
#include <vector>

#include "haunt_sweep.h"
#include "play_checks.h"
#include "playfield_harness.h"
#include "tables/haunt/config.h"

namespace haunt_play {

// The left lower trigger lies left of x 140, the right one right of it.
inline std::string name_handler(const engine::TableProgram& table, const std::string& key) {
    if (key.rfind("F9 ", 0) == 0) {
        return key + (table.simulation.current_ball.pos_x <= 140 ? " left" : " right");
    }
    return key;
}

// Balls fed onto each flipper: cradled from each inlane; falling down each inlane and from along
// the line between the slingshots onto each flipper.
inline playfield::ShotSetup shot_setup() {
    using playfield::Approach;
    playfield::ShotSetup setup;
    setup.feeds = {
        {"left inlane, cradled", true, 59, 320, Approach::Cradled},
        {"left inlane, falling", true, 59, 320, Approach::Falling},
        {"right inlane, cradled", false, 221, 320, Approach::Cradled},
        {"right inlane, falling", false, 221, 320, Approach::Falling},
    };
    playfield::add_dropped_feeds(setup, 104, 128, 280);
    setup.name_handler = name_handler;
    setup.once_per_pass = haunt_sweep::once_per_pass();
    return setup;
}

// A message whose text contains `part` (the ladders write their count into the text).
inline playfield::Outcome message_with(std::string part) {
    return [part = std::move(part)](const playfield::Firing& f) {
        for (const std::string& line : f.lines) {
            if (line.rfind("message ", 0) == 0 && line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
}

// Every award branch of the rules. A player aims at the ramps, the ghost lanes and the targets
// with one shot each; the rest are progressions of several shots, listed with their counts.
inline std::vector<playfield::AwardBranch> awards() {
    using playfield::message;
    using playfield::scored;
    using playfield::wrote;
    return {
        {"an axe counted", "F4", message_with("OF 8 AXES FOR EXTRA BALL")},
        {"extra ball", "F4", wrote("award extra ball"), false},
        {"axe ramp 500,000 while an extra ball is lit", "F4", wrote("award axe 500000"), false},
        {"spider lit", "F4", wrote("award spider 1000000"), false},
        {"bumper value raised", "F5", message("BUMPER VALUE IS NOW")},
        {"hit any ramp for 10,000,000", "F5", message("HIT ANY RAMP FOR 10 MIL"), false},
        {"any ramp pays 10,000,000", "F", wrote("award any ramp 10000000"), false},
        {"a wisp counted", "F6", message_with("OF 5 WISPS TO LIGHT GHOST")},
        {"right ghost path lit", "F6", wrote("award right ghost path lit"), false},
        {"wisp ramp 500,000", "F6", wrote("award wisp 500000"), false},
        {"poison 750,000", "F6", wrote("award poison 750000"), false},
        {"target bank 10,000,000 lit", "F6", wrote("award vexor targets lit"), false},
        {"left ghost lane arms the right one", "F2", message("RIGHT GHOST LANE LITES LETTER")},
        {"right ghost lane arms the left one", "F3", message("LEFT GHOST LANE LITES LETTER")},
        {"a ghost letter", "F", wrote("award ghost letter"), false},
        {"ghost bonus", "F", wrote("award ghost bonus"), false},
        {"10,000,000 added to the jackpot", "F2", wrote("award jackpot raised to"), false},
        {"slime 10,000,000", "F2", wrote("award slime 10000000"), false},
        {"ghost millions", "F2", wrote("award ghost millions"), false},
        {"jackpot", "F3", message("JACKPOT!!!"), false},
        {"right ghost 5,000,000", "F3", wrote("award right ghost 5000000"), false},
        {"top lanes arm a lower award", "C", wrote("award top lanes arm"), false},
        {"left award stepped", "F7", wrote("award left award"), false},
        {"poison readied", "F8", wrote("award poison ready"), false},
        {"target bank 10,000,000 readied", "F8", wrote("award vexor ready"), false},
        {"slime readied", "F9", wrote("award slime ready"), false},
        {"spider readied", "F9", wrote("award spider ready"), false},
        {"target 1 (10,000)", "FA", scored(10'000)},
        {"target 2 (10,000)", "FB", scored(10'000)},
        {"target 3 (10,000)", "FC", scored(10'000)},
        {"target 4 (10,000)", "FD", scored(10'000)},
        {"target 5 (10,000)", "FE", scored(10'000)},
        {"target bank 1,000,000", "F", wrote("award target bank 1000000"), false},
        {"target bank 10,000,000", "F", wrote("award target bank 10000000"), false},
        {"ramp combo arms a lower trigger", "F", wrote("award ramp combo arms"), false},
    };
}

inline playfield::PlayChecks checks() {
    playfield::PlayChecks checks;
    checks.awards = awards();
    checks.once_per_pass = haunt_sweep::once_per_pass();
    checks.name_handler = name_handler;
    return checks;
}

}  // namespace haunt_play
