// Whole games of the space table played to game over under every launcher option that changes
// play: slopes 0..2, three and five balls, bitmap and palette flippers, with and without the
// music driver. The demo of this table never ends, so a scripted player plays them: it plunges
// each ball waiting in the shooter lane and taps the flippers on a fixed rhythm. A game that does
// not end, or a ball that lasts longer than BALL_FRAME_LIMIT, is a failure naming the options;
// the soak reports how many games and balls it played. The sanitizer build runs it too.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/simulation/simulation.h"
#include "playfield_harness.h"
#include "playfield_sweeps.h"
#include "tables/space/art/space_layout.h"
#include "tables/space/config.h"
#include "tables/space/table_data.h"

namespace {

constexpr std::uint64_t MINUTE = 3600;  // frames
// A ball that lasts longer than this has not come back.
constexpr std::uint64_t BALL_FRAME_LIMIT = 5 * MINUTE;

constexpr std::uint8_t SPACE = 0x39;
constexpr std::uint8_t LEFT_SHIFT = 0x2A;
constexpr std::uint8_t RIGHT_SHIFT = 0x36;
constexpr std::uint8_t RELEASED = 0x80;
// Frames between two taps of the left flipper and of the right one, and how long a tap lasts.
constexpr std::uint64_t LEFT_TAP_EVERY = 53;
constexpr std::uint64_t RIGHT_TAP_EVERY = 59;
constexpr std::uint64_t TAP_FRAMES = 8;
constexpr std::uint64_t FIRST_FRAME = 300;  // after the intro scroll

// The scripted player: each ball waiting in the lane is plunged after a short wait, with the
// space bar held a number of frames that changes from ball to ball; the flippers are tapped on
// their own rhythms.
class ScriptedPlayer {
  public:
    explicit ScriptedPlayer(std::uint64_t first_hold) : hold_(first_hold) {}

    bool step(engine::TableProgram& table, std::uint64_t frame) {
        if (frame < FIRST_FRAME) {
            return true;
        }
        tap(table, LEFT_SHIFT, (frame - FIRST_FRAME) % LEFT_TAP_EVERY < TAP_FRAMES, left_down_);
        tap(table, RIGHT_SHIFT, (frame - FIRST_FRAME) % RIGHT_TAP_EVERY < TAP_FRAMES, right_down_);
        const auto& slots = table.simulation.ball_slots;
        const bool waiting =
            slots.active[0] == 1 &&
            playfield::at_new_ball_spot(table.config, slots.pos_x[0], slots.pos_y[0]);
        if (space_down_) {
            if (frame - pressed_at_ >= hold_) {
                table.pc.press_key_byte(SPACE | RELEASED);
                space_down_ = false;
                hold_ = 20 + (hold_ * 7) % 23;  // 20..42 frames: a pull of 240 to the limit
            }
        } else if (waiting) {
            waited_ += 1;
            if (waited_ > 60) {
                table.pc.press_key_byte(SPACE);
                space_down_ = true;
                pressed_at_ = frame;
                waited_ = 0;
            }
        } else {
            waited_ = 0;
        }
        return true;
    }

  private:
    static void tap(engine::TableProgram& table, std::uint8_t key, bool down, bool& is_down) {
        if (down != is_down) {
            table.pc.press_key_byte(down ? key : static_cast<std::uint8_t>(key | RELEASED));
            is_down = down;
        }
    }

    std::uint64_t hold_;
    std::uint64_t waited_ = 0;
    std::uint64_t pressed_at_ = 0;
    bool space_down_ = false;
    bool left_down_ = false;
    bool right_down_ = false;
};

playfield::SoakResult soak_games(const engine::TableData& data,
                                 const std::vector<playfield::OptionSet>& sets) {
    playfield::SoakResult result;
    for (const playfield::OptionSet& set : sets) {
        ScriptedPlayer player(20 + static_cast<std::uint64_t>(result.games) % 23);
        playfield::Plan plan;
        plan.launch = {};
        plan.launch.table = "space";
        plan.launch.slope = set.slope;
        plan.launch.balls = set.balls;
        plan.launch.palette_flippers = set.palette_flippers;
        plan.launch.driver = set.driver;
        plan.ball_frame_limit = BALL_FRAME_LIMIT;
        plan.frame_limit = 4 * (set.balls + 1) * BALL_FRAME_LIMIT;
        plan.each_frame = [&](engine::TableProgram& table, std::uint64_t frame) {
            return player.step(table, frame);
        };
        const playfield::Report report = playfield::run(tables::space::table_config(), data, plan);
        result.games += 1;
        result.balls += report.balls_played;
        if (const std::string why = playfield::unfinished_game(report, set.balls); !why.empty()) {
            result.failures.push_back("game " + set.name() + ": " + why);
        } else if (!report.findings.empty()) {
            const playfield::Finding& first = report.findings[0];
            result.failures.push_back("game " + set.name() + ": " + first.what + " at (" +
                                      std::to_string(first.x) + "," + std::to_string(first.y) +
                                      ") level " + std::to_string(first.level) + ", frame " +
                                      std::to_string(first.frame));
        }
    }
    return result;
}

TEST(SpaceSoak, GamesEndUnderEveryOptionSet) {
    const playfield::SoakResult result =
        soak_games(tables::space::table_data(), playfield::every_option_set(true));
    std::printf("%d games, %d balls played\n", result.games, result.balls);
    for (const std::string& failure : result.failures) {
        ADD_FAILURE() << failure;
    }
    EXPECT_EQ(result.games, 24);
}

// The same soak on a copy of the table with a V of wall across the lower playfield, opening
// upwards, above the flippers: its ball comes to rest there and the game never ends.
TEST(SpaceSoak, FailsOnATableThatKeepsItsBall) {
    engine::TableData data = tables::space::table_data();
    std::vector<std::uint8_t> picture(data.picture.begin(), data.picture.end());
    playfield::draw_v_pocket(picture, 20, 280, 150, 290, tables::space::art::WALL_DARK + 4);
    data.picture = picture;
    const playfield::SoakResult result = soak_games(data, {{1, 3, false, false}});
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_NE(result.failures[0].find("--slope 1 --balls 3 --no-driver"), std::string::npos)
        << result.failures[0];
    EXPECT_NE(result.failures[0].find("not ended within"), std::string::npos) << result.failures[0];
}

}  // namespace
