#pragma once
// What the sorcery table's play checks look for: its award branches, the balls its rules put on
// the table, the holes no kick-out may feed, and the marks paid once per pass. Shared by the
// playfield test and the kick-out test.

#include <string>
#include <vector>

#include "engine/simulation/simulation.h"

#include "play_checks.h"
#include "playfield_harness.h"
#include "tables/sorcery/config.h"
#include "tables/sorcery/names.h"
#include "tables/sorcery/table_data.h"

namespace sorcery_play {

// The ramp has exit marks under its entrance, where a ball that rolls back comes down, and one
// at its far end over the sword hole: the checks tell them apart by the ball's column, as the
// shot map does.
inline std::string name_handler(const engine::TableProgram& table, const std::string& key) {
    constexpr int RAMP_FAR_END_MAX_X = 100;
    if (key == "F1 leave_ramp") {
        return table.simulation.current_ball.pos_x <= RAMP_FAR_END_MAX_X
                   ? "F1 leave_ramp at its far end"
                   : "F1 leave_ramp under its entrance";
    }
    return key;
}

// The crystal-ball hole's exit and the lock release: one spot, two velocities.
inline playfield::KickOut crystal_ball_exit() {
    return {"crystal-ball hole's exit",
            tables::sorcery::CRYSTAL_BALL_EXIT.x,
            tables::sorcery::CRYSTAL_BALL_EXIT.y,
            -80,
            -40,
            0,
            15,
            {}};
}

inline playfield::KickOut lock_release() {
    return {"lock release",
            tables::sorcery::CRYSTAL_BALL_EXIT.x,
            tables::sorcery::CRYSTAL_BALL_EXIT.y,
            -40,
            20,
            0,
            25,
            {}};
}

// The handlers that take a ball in: the three holes of the rounds and the bone pile (the
// sword-hole colour is also the one-way gate, which is no hole).
inline std::vector<std::string> holes() {
    return {"F2", "FB", "FD", "FE hit_sword_hole"};
}

inline playfield::PlayChecks checks() {
    using playfield::both;
    using playfield::message;
    using playfield::mode_started;
    using playfield::wrote;
    namespace s = tables::sorcery;
    playfield::PlayChecks c;
    c.name_handler = name_handler;
    c.holes = holes();
    // Every ball a rule moves, from its Part's spot and velocity with the rule's cooldown. The
    // spell-book and sword holes kick the ball from where it lies in the hole, drawn at these
    // spots.
    c.kick_outs = {
        crystal_ball_exit(),
        lock_release(),
        {"bone pile's exit", s::BONEPILE_EXIT.x, s::BONEPILE_EXIT.y, -100, 100, 0, 15, {}},
        {"spell-book kick", s::SPELLBOOK_BALL.x, s::SPELLBOOK_BALL.y, -70, 50, 0, 15, {}},
        {"sword-hole kick", s::SWORD_HOLE_BALL.x, s::SWORD_HOLE_BALL.y, 40, 120, 0, 15, {}},
        {"left kicker", s::LEFT_KICKER_SPOT.x, s::LEFT_KICKER_SPOT.y, 0, -300, 0, 15, {}},
        {"right kicker", s::RIGHT_KICKER_SPOT.x, s::RIGHT_KICKER_SPOT.y, 0, -300, 0, 15, {}},
    };
    // One shot each: a lane, a target, a hole's first award. The crystal-ball ladder, the
    // spell-book ladder past its first visit, the jackpot and the kickers need earlier shots.
    // An outlane's handler writes its line only when its kicker is armed and fires, so there its
    // firing is the outcome.
    const playfield::Outcome kicker_fired = [](const playfield::Firing&) { return true; };
    c.awards = {
        {"dragon-gold coin", "C7", wrote("award dragon gold"), true},
        {"warrior jackpot", "C7", wrote("award warrior jackpot"), false},
        {"left kicker fires", "C8", kicker_fired, false},
        {"right kicker fires", "CA", kicker_fired, false},
        {"extra ball collected", "F0", message("EXTRA BALL!"), false},
        {"crystal ball unlit", "F2", message("HIT RAMP TO LITE CRYSTALBALL"), true},
        {"crystal ball: warrior jackpot started", "F2",
         both(wrote("crystal ball level 2"), mode_started(s::MODE_WARRIOR_JACKPOT)), false},
        {"crystal ball: 4 million", "F2", wrote("crystal ball level 3"), false},
        {"crystal ball: 8 million", "F2", wrote("crystal ball level 4"), false},
        {"crystal ball: extra ball lit", "F2", wrote("crystal ball level 5"), false},
        {"crystal ball: kickers on", "F2", wrote("crystal ball level 6"), false},
        {"crystal ball: jackpot lit", "F2", wrote("crystal ball level 7"), false},
        {"crystal ball: jackpot to max", "F2", wrote("crystal ball level 8"), false},
        {"crystal ball: 5 million", "F2", message("5,000,000"), false},
        {"charm award", "", wrote("award charm"), false},
        {"spell book: charm started", "FD",
         both(wrote("spell book visit 1"), mode_started(s::MODE_CHARM)), true},
        {"spell book: ball locked", "FD", wrote("ball locked"), false},
        {"spell book: fireball started", "FD", mode_started(s::MODE_FIREBALL), false},
        {"spell book: lightning started", "FD", mode_started(s::MODE_LIGHTNING), false},
        {"spell book: 5 million", "FD", wrote("spell book visit 5"), false},
        {"spell book: 9 million", "FD", wrote("spell book visit 6"), false},
        {"sword bonus", "FE hit_sword_hole", wrote("award sword bonus"), true},
        {"jackpot", "FE hit_sword_hole", wrote("award jackpot"), false},
        {"bone pile", "FB", wrote("award bone pile"), true},
        {"multiplier target F3", "F3", wrote("award target"), true},
        {"multiplier target F4", "F4", wrote("award target"), true},
        {"multiplier target F5", "F5", wrote("award target"), true},
        {"multiplier target F6", "F6", wrote("award target"), true},
        {"multiplier target F7", "F7", wrote("award target"), true},
        {"multiplier target F8", "F8", wrote("award target"), true},
        {"multiplier target F9", "F9", wrote("award target"), true},
        {"target set", "F", wrote("award target set"), false},
        {"hole round", "", wrote("award hole round"), false},
    };
    // Lanes and the ramp's entrance pay once as a ball passes; the holes move their ball (a
    // charm visit, which leaves it, pays again by rule), and a target already down only sets a
    // cooldown.
    c.once_per_pass = {s::DRAGON_GOLD_LANE, s::LEFT_INLANE, s::RIGHT_INLANE, s::RAMP_ENTRANCE};
    return c;
}

// A ball box corner on the left and its mirror about the table's middle line (x 147.5).
constexpr int mirrored(int x) {
    return 2 * 147 + 1 - x - (engine::simulation::BALL_WIDTH - 1);
}

// The shot map's feeds: balls fed onto each flipper, from the inlanes and from between the
// slingshots.
inline playfield::ShotSetup shot_setup() {
    using playfield::Approach;
    playfield::ShotSetup setup;
    setup.name_handler = name_handler;
    setup.once_per_pass = checks().once_per_pass;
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
    playfield::add_dropped_feeds(setup, 96, 124, mirrored(0));
    return setup;
}

}  // namespace sorcery_play
