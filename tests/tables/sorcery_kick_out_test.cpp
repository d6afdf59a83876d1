// The crystal-ball hole sends its ball across the table: put at its exit spot with the hole's
// velocity, the ball crosses the table's middle line before it drains and fires no hole first,
// at every slope and whatever sub-pixel fraction the ball brings from before the jump. The lock
// release from the same spot, moving down-left, goes across the same way. The check fails on a copy
// of the table whose spell-book pocket is walled in on the left again, as it was when the exit's
// ball fell back into the spell book.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/simulation/simulation.h"
#include "play_checks.h"
#include "playfield_harness.h"
#include "shot_tests.h"
#include "sorcery_play.h"
#include "tables/sorcery/art/sorcery_colours.h"
#include "tables/sorcery/config.h"
#include "tables/sorcery/table_data.h"

namespace {

using engine::simulation::BALL_WIDTH;

// The table's middle line, between the flippers.
constexpr double MIDDLE_X = 147.5;
// Sub-pixel fractions (1/128 pixel) the ball may carry into the jump, on each axis.
constexpr int FRACTIONS[] = {-96, -32, 32, 96};
constexpr std::uint64_t FOLLOW_FRAMES = 900;

bool is_hole(const std::string& handler) {
    for (const std::string& hole : sorcery_play::holes()) {
        if (handler.starts_with(hole)) {
            return true;
        }
    }
    return false;
}

struct Exit {
    int slope = 0;
    std::string next;  // the first handler after the jump; empty if none
    // The ball's centre passed left of the table's middle line before it drained.
    bool crossed = false;
    // Where the ball's box first met the flipper zone (its corner's column); -1 if it never did.
    int flippers_x = -1;
};

// Every exit of `kick` at every slope and pair of fractions, each followed with no flipper
// touched until it drains, meets a hole or has played for 15 seconds.
std::vector<Exit> play_exits(const engine::TableData& data, const playfield::KickOut& kick) {
    std::vector<Exit> exits;
    for (std::uint8_t slope : {0, 1, 2}) {
        std::vector<std::pair<int, int>> fractions;
        for (int fx : FRACTIONS) {
            for (int fy : FRACTIONS) {
                fractions.emplace_back(fx, fy);
            }
        }
        std::size_t next = 0;
        bool active = false;
        bool at_flippers = false;
        std::uint64_t start = 0;
        const playfield::Box zone = playfield::flipper_zone(tables::sorcery::table_config(), data);
        Exit exit;
        playfield::Plan plan;
        plan.launch.slope = slope;
        plan.frame_limit = ~std::uint64_t{0};
        plan.name_handler = sorcery_play::name_handler;
        plan.on_trace = [&](engine::TableProgram& table, std::string_view line) {
            constexpr std::string_view TRIGGER = "trigger ";
            if (active && !at_flippers && exit.next.empty() && line.starts_with(TRIGGER)) {
                exit.next =
                    sorcery_play::name_handler(table, std::string(line.substr(TRIGGER.size())));
            }
        };
        plan.each_frame = [&](engine::TableProgram& table, std::uint64_t frame) {
            if (frame < playfield::FIRST_PLAY_FRAME) {
                return true;
            }
            table.game.ball_number = 1;
            auto& slots = table.simulation.ball_slots;
            if (active) {
                const int x = slots.pos_x[0];
                const int y = static_cast<std::int16_t>(slots.pos_y[0]);
                const bool drained = slots.active[0] == 0 || y >= playfield::DRAINING_Y;
                const bool holed = is_hole(exit.next);
                if (!at_flippers && slots.level[0] == 0 && zone.meets_ball(x, y)) {
                    at_flippers = true;
                    exit.flippers_x = x;
                }
                if (!drained && !holed && x + BALL_WIDTH / 2.0 < MIDDLE_X) {
                    exit.crossed = true;
                }
                if (!drained && !holed && frame - start < FOLLOW_FRAMES) {
                    return true;
                }
                exits.push_back(exit);
                active = false;
            }
            if (next == fractions.size()) {
                return false;
            }
            playfield::place_only_ball(slots, kick.x, kick.y, kick.vel_x, kick.vel_y, kick.level);
            slots.frac_x[0] = static_cast<std::int16_t>(fractions[next].first);
            slots.frac_y[0] = static_cast<std::int16_t>(fractions[next].second);
            table.simulation.trigger_cooldown = kick.cooldown;
            table.runtime.tilt.tilted = 0;
            exit = Exit{slope, "", false, -1};
            at_flippers = false;
            ++next;
            active = true;
            start = frame;
            return true;
        };
        playfield::run(tables::sorcery::table_config(), data, plan);
    }
    return exits;
}

// One line per slope: how many exits crossed the middle, where they met the flippers, and each
// next handler with its count.
std::string summary(const std::vector<Exit>& exits) {
    std::string out;
    for (int slope = 0; slope <= 2; ++slope) {
        int count = 0;
        int crossed = 0;
        int first_x = 1000;
        int last_x = -1;
        std::map<std::string, int> next;
        for (const Exit& e : exits) {
            if (e.slope == slope) {
                ++count;
                crossed += e.crossed ? 1 : 0;
                if (e.flippers_x >= 0) {
                    first_x = std::min(first_x, e.flippers_x);
                    last_x = std::max(last_x, e.flippers_x);
                }
                next[e.next.empty() ? "none" : e.next] += 1;
            }
        }
        out += "slope " + std::to_string(slope) + ": " + std::to_string(crossed) + " of " +
               std::to_string(count) + " crossed the middle";
        if (last_x >= 0) {
            out += ", met the flippers at x " + std::to_string(first_x) + ".." +
                   std::to_string(last_x);
        }
        out += "; next handler";
        for (const auto& [handler, n] : next) {
            out += " " + handler + " x" + std::to_string(n) + ";";
        }
        out += "\n";
    }
    return out;
}

TEST(SorceryKickOuts, TheCrystalBallExitCrossesTheTableAndFeedsNoHoleAtEverySlope) {
    const std::vector<Exit> exits =
        play_exits(tables::sorcery::table_data(), sorcery_play::crystal_ball_exit());
    std::printf("%s", summary(exits).c_str());
    ASSERT_EQ(exits.size(), 3 * std::size(FRACTIONS) * std::size(FRACTIONS));
    for (const Exit& e : exits) {
        EXPECT_FALSE(is_hole(e.next)) << "slope " << e.slope << ": " << e.next;
        EXPECT_TRUE(e.crossed) << "slope " << e.slope;
    }
}

TEST(SorceryKickOuts, TheLockReleaseCrossesTheTableAndFeedsNoHoleAtEverySlope) {
    const std::vector<Exit> exits =
        play_exits(tables::sorcery::table_data(), sorcery_play::lock_release());
    std::printf("%s", summary(exits).c_str());
    ASSERT_EQ(exits.size(), 3 * std::size(FRACTIONS) * std::size(FRACTIONS));
    for (const Exit& e : exits) {
        EXPECT_FALSE(is_hole(e.next)) << "slope " << e.slope << ": " << e.next;
        EXPECT_TRUE(e.crossed) << "slope " << e.slope;
    }
}

// With the spell-book pocket walled in on its left again, the exit's ball falls back into the
// spell book and never crosses the table.
TEST(SorceryKickOuts, AnExitIntoAWalledPocketFeedsTheSpellBook) {
    const shot_tests::WalledData walled(tables::sorcery::table_data(), {{258, 141, 266, 180}},
                                        tables::sorcery::art::WALL_DARK + 4);
    const std::vector<Exit> exits = play_exits(walled.data(), sorcery_play::crystal_ball_exit());
    std::printf("%s", summary(exits).c_str());
    int into_the_spell_book = 0;
    int crossed = 0;
    for (const Exit& e : exits) {
        into_the_spell_book += e.next.starts_with("FD") ? 1 : 0;
        crossed += e.crossed ? 1 : 0;
    }
    EXPECT_GT(into_the_spell_book, 0);
    EXPECT_LT(crossed, static_cast<int>(exits.size()));
}

}  // namespace
