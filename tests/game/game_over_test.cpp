// The game-over scores with keys pressed and released at chosen frames.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/game/game.h"
#include "engine/runtime/runtime.h"
#include "game_fixture.h"
#include "tables/sorcery/config.h"

namespace game_test {
namespace {

struct KeyAt {
    std::uint64_t frame;
    std::uint8_t byte;
};

// Feeds key bytes once the machine has reached their frames; switches the machine off at frame
// 3000, so a screen that waits for a key never reached fails instead of hanging.
class KeyScript : public platform::Frontend {
  public:
    explicit KeyScript(std::vector<KeyAt> keys) : keys_(std::move(keys)) {}
    void before_advance(platform::Pc& pc, platform::VirtualTime) override {
        if (pc.frame_number() > 3000) {
            throw platform::PowerOff{};
        }
        while (next_ < keys_.size() && pc.frame_number() >= keys_[next_].frame) {
            pc.press_key_byte(keys_[next_++].byte);
        }
    }
    void on_retrace(platform::Pc&, const platform::Frame&) override {}
    platform::VirtualTime next_deadline(const platform::Pc&) const override {
        return std::numeric_limits<platform::VirtualTime>::max();
    }

  private:
    std::vector<KeyAt> keys_;
    std::size_t next_ = 0;
};

constexpr std::uint8_t SPACE_DOWN = 0x39;
constexpr std::uint8_t SPACE_UP = 0xB9;

struct GameOver : GameFixture {
    KeyScript keys;
    explicit GameOver(std::vector<KeyAt> script) : keys(std::move(script)) {
        pc.set_frontend(&keys);
        pc.set_vector(0x09, [this] { engine::runtime::handle_key_event(table); });
        pc.sti();
    }
    // Runs the screen; returns the frame at which it returned, 0 when it never did.
    std::uint64_t run() {
        try {
            engine::game::show_game_over(table);
        } catch (const platform::PowerOff&) {
            return 0;
        }
        return pc.frame_number();
    }
};

TEST(GameOverScores, AnnouncementThenScoresUntilAKeyThenExplosion) {
    struct Case {
        const char* name;
        std::uint8_t code_at_start;
        std::vector<KeyAt> keys;
        std::uint64_t end_frame;  // the last key event's frame + 20 frames of explosion
    };
    // A press during the announcement ends it and the list then waits for the next press; a
    // press after it ends the list. So a press just before and just after frame 410 tells where
    // the announcement ended.
    const std::vector<Case> cases{
        {"a press at 405 ends the announcement",
         0x8C,
         {{405, SPACE_DOWN}, {406, SPACE_UP}, {700, SPACE_DOWN}, {701, SPACE_UP}},
         701 + 20},
        {"after 410 frames the list is shown and a press at 415 ends it",
         0x8C,
         {{415, SPACE_DOWN}, {416, SPACE_UP}},
         416 + 20},
        {"a key held from the game is released first, then the 410 frames count",
         SPACE_DOWN,
         {{50, SPACE_UP}, {455, SPACE_DOWN}, {456, SPACE_UP}, {700, SPACE_DOWN}, {701, SPACE_UP}},
         701 + 20},
        {"a press early in the announcement",
         0x8C,
         {{100, SPACE_DOWN}, {110, SPACE_UP}, {300, SPACE_DOWN}, {302, SPACE_UP}},
         302 + 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameOver f(c.keys);
        f.table.runtime.keys.last_scan_code = c.code_at_start;
        const std::uint64_t end = f.run();
        EXPECT_GE(end, c.end_frame);
        EXPECT_LE(end, c.end_frame + 2);
        EXPECT_EQ(f.table.video.message_dots.effect_kind, 1);
    }
}

TEST(GameOverScores, OneRowPerPlayerWithTheSavedScores) {
    for (std::uint8_t players : {1, 4}) {
        GameOver f({{500, SPACE_DOWN}, {501, SPACE_UP}});
        f.config.game = tables::sorcery::game_config();
        f.table.runtime.launch.player_count = players;
        for (std::uint8_t p = 0; p < 4; ++p) {
            f.table.game.player_slots[p].score = 1000u * (p + 1);
        }
        f.run();
        const std::string last_number(
            reinterpret_cast<const char*>(f.table.game.number_text.data()));
        EXPECT_EQ(last_number, std::string(7, ' ') + std::to_string(1000 * players));
    }
}

}  // namespace
}  // namespace game_test
