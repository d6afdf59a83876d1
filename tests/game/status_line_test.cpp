// The status line, the timed-mode countdown, scores and the number and item texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game/game.h"
#include "engine/video/video.h"
#include "game_fixture.h"
#include "tables/haunt/config.h"
#include "tables/myth/config.h"
#include "tables/sorcery/config.h"
#include "tables/space/config.h"

namespace game_test {
namespace {

using engine::TableProgram;

// Reads up to the first zero byte, so the bytes passed must contain one.
std::string text_of(const std::uint8_t* bytes) {
    return reinterpret_cast<const char*>(bytes);
}

// A fingerprint of the status panel's video memory.
std::uint32_t panel_sum(platform::Pc& pc) {
    // Hashes the first 0x640 bytes of each of the four planes with a base-31 polynomial; tests
    // compare sums before and after a draw rather than specific pixels.
    std::uint32_t sum = 0;
    for (int plane = 0; plane < 4; ++plane) {
        for (std::uint16_t a = 0; a < 0x0640; ++a) {
            sum = sum * 31 + pc.plane_byte(plane, a);
        }
    }
    return sum;
}

std::string score_text(TableProgram& table) {
    // The ten characters after the first byte of score_text; a score of 256 is right-aligned, so
    // characters 7 to 9 read "256".
    return std::string(table.video.score_text.begin() + 1, table.video.score_text.begin() + 11);
}

TEST(StatusLine, PanelTexts) {
    struct Case {
        std::uint8_t ball;
        const char* text;
    };
    for (const Case& c :
         {Case{1, "BALL 1  "}, Case{8, "BALL 8  "}, Case{9, "BALL 9  "}, Case{12, "BALL 9  "}}) {
        const auto text = engine::game::ball_panel_text(c.ball);
        EXPECT_EQ(text[0], 0x35);
        EXPECT_EQ(text_of(text.data() + 1), c.text) << "ball " << int{c.ball};
    }
    const auto player = engine::game::player_panel_text(3);
    EXPECT_EQ(player[0], 0x33);
    EXPECT_EQ(text_of(player.data() + 1), "PLAYER 3     ");
}

TEST(StatusLine, DrawsTheRowAndScoreUnlessTiltedOrInTheDemo) {
    struct Case {
        const char* name;
        std::uint8_t tilted;
        std::uint8_t demo;
        bool panel_drawn;
        bool message;
        std::uint16_t mode_after;
    };
    // A tilted table draws nothing and clears the timed mode, here from 2 to 0; the demo draws
    // neither panel nor score but starts a message (frame counter 1, effect kind 0) and keeps the
    // mode.
    const std::vector<Case> cases{
        {"playing", 0, 0, true, false, 2},
        {"tilted", 1, 0, false, false, 0},
        {"demo", 0, 1, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture f;
        f.config.game = tables::haunt::game_config();
        f.table.runtime.tilt.tilted = c.tilted;
        f.table.runtime.launch.demo_mode = c.demo;
        f.table.game.timed_mode.timed_mode = 2;
        f.table.game.player_record.score = 4711;
        const std::uint32_t panel_before = panel_sum(f.pc);
        const std::string score_before = score_text(f.table);
        engine::game::draw_status_line(f.table);
        EXPECT_EQ(panel_sum(f.pc) != panel_before, c.panel_drawn);
        EXPECT_EQ(score_text(f.table) != score_before, c.panel_drawn);
        EXPECT_EQ(f.table.video.message_dots.frame_counter == 1, c.message);
        if (c.message) {
            EXPECT_EQ(f.table.video.message_dots.effect_kind, 0);
        }
        EXPECT_EQ(f.table.game.timed_mode.timed_mode, c.mode_after);
    }
}

TEST(StatusLine, OnlySorceryClearsTheMessageAreaFirst) {
    // A byte of the panel's message area (row 1) that the status row itself never draws.
    constexpr std::uint16_t MESSAGE_AREA_BYTE = 80;
    struct Case {
        engine::game::GameConfig (*game_config)();
        bool cleared;
    };
    for (const Case& c :
         {Case{tables::sorcery::game_config, true}, Case{tables::haunt::game_config, false}}) {
        GameFixture f;
        f.config.game = c.game_config();
        // A marker written before drawing; only a table that clears the message area changes it.
        f.pc.set_plane_byte(0, MESSAGE_AREA_BYTE, 0x77);
        engine::game::draw_status_line(f.table);
        EXPECT_EQ(f.pc.plane_byte(0, MESSAGE_AREA_BYTE) != 0x77, c.cleared);
    }
}

// The expiry hook stores the timed mode it sees in table variable 0 and counts its calls in table
// variable 1, so run can tell an expiry from a shown text.
struct ModeCountdown : GameFixture {
    ModeCountdown() {
        config.game = tables::sorcery::game_config();
        config.hooks.mode_expiry = [](TableProgram& t) {
            t.table_variables[0] = static_cast<std::uint8_t>(t.game.timed_mode.timed_mode);
            t.table_variables[1] += 1;
        };
    }
    // Runs the countdown frame by frame; lists "frame:seconds" for every text shown and
    // "frame:expired" for the expiry.
    std::string run(std::uint16_t mode, std::uint16_t seconds, std::int16_t frames, int count) {
        auto& state = table.game.timed_mode;
        state.timed_mode = mode;
        state.mode_seconds = seconds;
        state.mode_frames = frames;
        std::string shown;
        for (int frame = 1; frame <= count; ++frame) {
            // Zeroed each frame so that a value of 1 after the tick means a message was started in
            // this very frame.
            table.video.message_dots.frame_counter = 0;
            const std::uint8_t expiries = table.table_variables[1];
            engine::game::tick_mode_timer(table);
            std::string event;
            if (table.video.message_dots.frame_counter == 1) {
                EXPECT_EQ(table.video.message_dots.effect_kind, 1);
                event = std::to_string(state.mode_seconds);
            }
            if (table.table_variables[1] != expiries) {
                event += "expired";
            }
            if (!event.empty()) {
                shown += (shown.empty() ? "" : " ") + std::to_string(frame) + ":" + event;
            }
        }
        return shown;
    }
};

TEST(ModeTimer, CountsDownOnceASecondAndExpiresWithoutAText) {
    struct Case {
        const char* name;
        std::uint16_t seconds;
        std::int16_t frames;
        std::string shown;
    };
    // A second ends on the tick that takes mode_frames to 60, and later ones last 60 frames: 59
    // ends the first after one frame, 0 after 60 and -10 after 70. Each end shows the seconds
    // left, except the one that reaches zero, which calls the expiry instead; so 4 seconds from 59
    // show 3 at frame 1, 2 at 61, 1 at 121 and expire at 181.
    const std::vector<Case> cases{
        {"a first second that ends at once", 4, 59, "1:3 61:2 121:1 181:expired"},
        {"a whole first second", 3, 0, "60:2 120:1 180:expired"},
        {"a longer first second", 2, -10, "70:1 130:expired"},
        {"the last second ends at once", 1, 59, "1:expired"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModeCountdown f;
        EXPECT_EQ(f.run(3, c.seconds, c.frames, 300), c.shown);
        // After expiry both the mode and the seconds are zero, while the hook, checked below,
        // still saw mode 3.
        EXPECT_EQ(f.table.game.timed_mode.timed_mode, 0);
        EXPECT_EQ(f.table.game.timed_mode.mode_seconds, 0);
        EXPECT_EQ(f.table.table_variables[0], 3) << "the expiry sees the running mode";
    }
}

TEST(ModeTimer, SpaceKeepsWholeSecondsAlthoughItsMessagesHoldTheFrames) {
    ModeCountdown f;
    f.config.game = tables::space::game_config();
    // Even with messages that hold the mode frames, Space's countdown matches the plain one: 3
    // seconds from 59 show 2 at frame 1, 1 at 61 and expire at 121.
    f.config.video.message_holds_mode_frames = true;
    EXPECT_EQ(f.run(1, 3, 59, 121), "1:2 61:1 121:expired");
}

std::vector<std::uint16_t> message_dot_list(TableProgram& table) {
    // Copies only the first dot_count entries, the dots in use.
    const auto& dots = table.video.message_dots;
    return {dots.dots.begin(), dots.dots.begin() + dots.dot_count};
}

TEST(ModeTimer, EachTablesModeTextsWithTheSeconds) {
    struct Case {
        const char* table;
        engine::game::GameConfig (*game_config)();
        std::vector<std::string> texts;  // modes 1, 2, ...
    };
    const std::vector<Case> cases{
        {"sorcery",
         tables::sorcery::game_config,
         {"CHARM, ANY HOLE-2 MIL", "FIREBALL, ALL TARGETS-100K", "LIGHTNING, ALL TARGETS-180K",
          "WARRIOR JACKPOT, COINS=MIL"}},
        {"space",
         tables::space::game_config,
         {"SHOOT ASTEROIDS FOR 5 MIL", "HIT ROCKET RAMP TO ADVANCE"}},
        {"myth",
         tables::myth::game_config,
         {"SHOOT PEGASUS FOR JACKPOT", "SLAY MINOTAUR WITH SWORD", "KILL CYCLOPS WITH SWORD",
          "SLAY FURIES WITH SWORD"}},
    };
    for (const Case& c : cases) {
        for (std::size_t mode = 1; mode <= c.texts.size(); ++mode) {
            SCOPED_TRACE(std::string(c.table) + " mode " + std::to_string(mode));
            ModeCountdown f;
            f.config.game = c.game_config();
            // Both fixtures load the same font pattern, so their dot lists can be compared entry
            // by entry.
            f.fonts.pattern();
            // One frame from 8 seconds with 59 frames ends a second at once and shows 7.
            f.run(static_cast<std::uint16_t>(mode), 8, 59, 1);
            const auto shown = message_dot_list(f.table);

            ModeCountdown expected;
            expected.fonts.pattern();
            engine::video::show_message(expected.table, c.texts[mode - 1], 1 * 320,
                                        engine::video::Font::Font5, 1);
            // The expected picture: the mode's text at row 1 in Font5, then the two-character
            // seconds " 7" in large dots at 15 * 320 + 3.
            engine::video::append_dot_text_large(expected.table, " 7", 15 * 320 + 3);
            EXPECT_EQ(shown, message_dot_list(expected.table));
        }
    }
}

TEST(ModeTimer, SecondsAbove99ShowAs99AndCountOnFromThere) {
    ModeCountdown f;
    // 150 seconds end their first second at 99, not 149; 99 is stored, so the next second shows
    // 98.
    EXPECT_EQ(f.run(1, 150, 59, 61), "1:99 61:98");
    EXPECT_EQ(f.table.game.timed_mode.mode_seconds, 98);
}

TEST(ModeTimer, NothingWithoutSecondsOrInTablesWithoutModes) {
    ModeCountdown no_seconds;
    // No seconds: nothing shown, no expiry, and mode_frames keeps its 59.
    EXPECT_EQ(no_seconds.run(2, 0, 59, 120), "");
    EXPECT_EQ(no_seconds.table.game.timed_mode.mode_frames, 59);

    ModeCountdown haunt;
    haunt.config.game = tables::haunt::game_config();
    // With Haunt's config a set mode neither counts down nor shows a text, and its seconds stay at
    // 5.
    EXPECT_EQ(haunt.run(1, 5, 59, 120), "");
    EXPECT_EQ(haunt.table.game.timed_mode.mode_seconds, 5);
}

TEST(ModeTimer, SecondsText) {
    struct Case {
        std::uint16_t seconds;
        const char* text;
    };
    // Always two characters, a single digit padded with a leading space.
    for (const Case& c : {Case{0, " 0"}, Case{5, " 5"}, Case{10, "10"}, Case{99, "99"}}) {
        const auto text = engine::game::mode_seconds_text(c.seconds);
        EXPECT_EQ(std::string(text.data(), text.size()), c.text);
    }
}

TEST(Scores, AdditionsWrapAt32BitsAndTheDemoShowsNoScore) {
    GameFixture f;
    f.table.game.player_record.score = 0xFFFF'FF00;
    // 0xFFFF'FF00 + 0x200 is 0x1'0000'0100, of which only the low 32 bits, 0x100 or 256, are kept,
    // and the score text shows that value.
    engine::game::add_score(f.table, 0x200);
    EXPECT_EQ(f.table.game.player_record.score, 0x100u);
    EXPECT_EQ(score_text(f.table).substr(7), "256");

    GameFixture demo;
    demo.table.runtime.launch.demo_mode = 1;
    const std::string before = score_text(demo.table);
    // In the demo the score still grows but score_text stays as it was.
    engine::game::add_score(demo.table, 500);
    EXPECT_EQ(demo.table.game.player_record.score, 500u);
    EXPECT_EQ(score_text(demo.table), before);
}

TEST(NumberDots, ZeroShowsASingleDigit) {
    for (auto game_config : {tables::haunt::game_config, tables::space::game_config}) {
        GameFixture f;
        f.config.game = game_config();
        engine::video::show_message(f.table, "TOTAL BONUS", 120 * 320, engine::video::Font::Font8,
                                    1);
        const std::uint16_t dots = f.table.video.message_dots.dot_count;
        // Zero is written as a single right-aligned digit after ten spaces, and its dots are
        // appended after the message's.
        engine::game::append_number_dots(f.table, 0, 150 * 320 + 80);
        EXPECT_EQ(text_of(f.table.game.number_text.data()), std::string(10, ' ') + "0");
        EXPECT_GT(f.table.video.message_dots.dot_count, dots);
    }
}

TEST(ItemLines, CountWrittenBeforeTheXAndCappedAt99) {
    struct Case {
        std::uint16_t count;
        const char* text;
    };
    for (const Case& c : {Case{7, "SHIP RAMPS  7X 200,000"}, Case{12, "SHIP RAMPS 12X 200,000"},
                          Case{0, "SHIP RAMPS  0X 200,000"}, Case{150, "SHIP RAMPS 99X 200,000"}}) {
        // The count replaces the two characters before the X, right-aligned and capped at 99; a
        // line without such a count, below, comes back unchanged.
        EXPECT_EQ(engine::game::item_line_text("SHIP RAMPS  1X 200,000", c.count).view(), c.text);
    }
    EXPECT_EQ(engine::game::item_line_text("FIREBALL TOTAL", 5).view(), "FIREBALL TOTAL");

    std::uint16_t counter = 150;
    // Caps the counter in place and returns the value; it also takes an 8-bit counter, which at 12
    // is left as it is.
    EXPECT_EQ(engine::game::cap_item_count(counter), 99);
    EXPECT_EQ(counter, 99);
    std::uint8_t small = 12;
    EXPECT_EQ(engine::game::cap_item_count(small), 12);
}

}  // namespace
}  // namespace game_test
