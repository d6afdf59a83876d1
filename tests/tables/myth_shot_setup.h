#pragma once
// The Greek-myth table's shot-map feeds, shared by its shot map and its playfield report: balls
// fed onto each flipper, from the inlanes and from between the slingshots, and onto the third
// flipper.

#include <string>

#include "myth_handler_names.h"
#include "playfield_harness.h"

namespace myth_shot_setup {

using playfield::Approach;

inline playfield::ShotSetup shots() {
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
    for (int x = 104; x <= 128; x += 4) {
        const std::string at = " at x " + std::to_string(x);
        setup.feeds.push_back(
            {"dropped onto the left flipper" + at, true, x, 318, Approach::Falling});
        const int mirrored = 280 - x;
        setup.feeds.push_back({"dropped onto the right flipper at x " + std::to_string(mirrored),
                               false, mirrored, 318, Approach::Falling});
    }
    // The third flipper turns with the right flipper: cradled on it and falling onto it down the
    // right channel.
    setup.feeds.push_back({"third flipper, cradled", false, 252, 192, Approach::Cradled});
    for (int x = 246; x <= 257; x += 4) {
        setup.feeds.push_back({"dropped onto the third flipper at x " + std::to_string(x), false, x,
                               190, Approach::Falling});
    }
    return setup;
}

}  // namespace myth_shot_setup
