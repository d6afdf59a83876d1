/*
 * Exercises the dot-text message layer. show_message turns a text and font into a list of dot
 * positions, given as offsets into the view. Each animate_message_dots call is one frame: it saves
 * the picture under the dots, draws them on the page being drawn and steps the chosen effect.
 * MessageFixture selects the drawn page and the view line through draw_on, records the sound lines
 * written to the trace, and reads pixels by view offset from VIEW_LINE. Tests set frame_counter or
 * dot positions directly to reach a given effect step, then compare pixels with the picture
 * colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tables/haunt/config.h"
#include "tables/myth/config.h"
#include "tables/sorcery/config.h"
#include "tables/space/config.h"
#include "tests/video/fixture.h"

namespace {

using namespace engine::video;
using video_test::Fixture;

// With no scroll, view offset 0 is picture row 100. view_pixel and picture_at use this to turn
// offsets back into page coordinates.
constexpr std::uint16_t VIEW_LINE = 100;

struct MessageFixture : Fixture {
    // Holds the trace lines that start with "sound", kept in order, such as "sound 11 pan 70".
    std::vector<std::string> sounds;

    explicit MessageFixture(const VideoConfig& video = tables::haunt::video_config())
        : Fixture(video) {
        start_pages();
        t().runtime.launch.sound_fx_on = 1;
        pc.set_trace_sink([this](std::uint64_t, std::string_view line) {
            if (line.starts_with("sound")) {
                sounds.emplace_back(line);
            }
        });
        draw_on(PAGE0_BASE);
    }

    MessageDots& dots() { return t().video.message_dots; }

    // Makes `page` the page drawn this frame, viewing from VIEW_LINE + `scroll` rows.
    void draw_on(std::uint16_t page, int scroll = 0) {
        use_page(page);
        auto& loop = t().runtime.loop;
        loop.drawn_page_base = page;
        // Each picture row adds 80 to the segment, so scroll 5 gives page + 80 * 105 = page +
        // 8400.
        loop.view_segment = static_cast<std::uint16_t>(page + 80 * (VIEW_LINE + scroll));
    }

    // The picture pixel at view offset p (320 * line + x) on a page, seen from VIEW_LINE.
    std::uint8_t view_pixel(std::uint16_t page, std::uint32_t p) const {
        // For example, offset 320 * 20 + 153 maps to x 153 on row 120.
        return page_pixel(page, static_cast<int>(p % 320), static_cast<int>(VIEW_LINE + p / 320));
    }
    std::uint8_t picture_at(std::uint32_t p) const {
        return Fixture::picture_colour(static_cast<int>(p % 320),
                                       static_cast<int>(VIEW_LINE + p / 320));
    }

    // Returns the positions of the dots whose dead flag is clear, in list order, so moves and
    // deaths can be compared as a whole.
    std::vector<std::uint16_t> live_dots() {
        std::vector<std::uint16_t> live;
        for (std::size_t k = 0; k < dots().dot_count; ++k) {
            if (!dots().dead[k]) {
                live.push_back(dots().dots[k]);
            }
        }
        return live;
    }

    // Each call is one frame of the animation.
    void calls(int n) {
        for (int i = 0; i < n; ++i) {
            animate_message_dots(t());
        }
    }
};

// Cells are 16 pixels wide in Font8 and 11 in Font5, and the first dot sits at (320 - width) / 2 +
// 1. Twenty Font5 cells make 220 pixels and start at x 51, and 29 make 319 and start at x 1.
// Twenty-one Font8 cells (336) and thirty Font5 cells (330) overflow the 320-pixel line and are
// refused.
TEST(Messages, TextsAreCentredOrRefused) {
    struct Case {
        std::string text;
        Font font;
        bool shown;
        int first_x;
    };
    const Case cases[] = {
        {std::string(20, 'A'), Font::Font8, true, 1},
        {"PRESS SPACE TO BEGIN", Font::Font5, true, 51},
        {std::string(29, 'A'), Font::Font5, true, 1},
        {"A", Font::Font8, true, 153},  // 12 dots wide: (320 - 16) / 2 + 1
        {std::string(21, 'A'), Font::Font8, false, 0},
        {std::string(30, 'A'), Font::Font5, false, 0},
        {std::string(31, '.'), Font::Font5, false, 0},
    };
    for (const Case& c : cases) {
        MessageFixture f;
        // This older message, with effect 3 at counter 7, is what a refused text must leave in
        // place.
        show_message(f.t(), "OLD", 320 * 40, Font::Font8, 3);
        f.dots().frame_counter = 7;
        show_message(f.t(), c.text, 320 * 50, c.font, 0);
        if (c.shown) {
            EXPECT_EQ(f.dots().dots[0], 320 * 50 + c.first_x) << c.text;
            EXPECT_EQ(f.dots().frame_counter, 1) << c.text;
            EXPECT_EQ(f.dots().effect_kind, 0) << c.text;
        } else {
            EXPECT_EQ(f.dots().dots[0] / 320, 40) << c.text;
            EXPECT_EQ(f.dots().frame_counter, 7) << c.text;
            EXPECT_EQ(f.dots().effect_kind, 3) << c.text;
        }
    }
}

TEST(Messages, DotsFollowTheGlyphsColumnByColumn) {
    MessageFixture f;
    // Fixture 'A' in FONT8: row 0 bit 7, row 1 bits 6 and 1 (columns 1 and 6).
    build_dot_text_large(f.t(), "A A", 1000);
    // Large text doubles the glyph. Each glyph row covers two view lines (640) and each column two
    // pixels, so columns 1 and 6 give +2 and +12. The second 'A' starts 32 further on, past the
    // space's cell.
    const std::vector<std::uint16_t> expected{1000, 1000 + 640 + 2, 1000 + 640 + 12,
                                              1032, 1032 + 640 + 2, 1032 + 640 + 12};
    EXPECT_EQ(f.live_dots(), expected);

    build_dot_text_large(f.t(), "a\x7f", 1000);  // lower case as capitals; 7Fh (5Fh) is '_'
    std::vector<std::uint16_t> upper(f.live_dots());
    build_dot_text_large(f.t(), "A_", 1000);
    EXPECT_EQ(upper, f.live_dots());

    // FONT5 builds at an 11-pixel pitch; an appended FONT5 line at 12.
    build_dot_text_medium(f.t(), "AA", 0);
    // With two equal glyphs, the middle dot is the first dot of the second glyph, at 11.
    EXPECT_EQ(f.dots().dots[f.dots().dot_count / 2], 11);
    const std::uint16_t before = f.dots().dot_count;
    append_dot_text_medium(f.t(), "AA", 6400);
    EXPECT_EQ(f.dots().dots[before], 6400);
    EXPECT_EQ(f.dots().dots[before + (f.dots().dot_count - before) / 2], 6412);
    append_dot_text_large(f.t(), "A", 9600);
    EXPECT_EQ(f.dots().dots[f.dots().dot_count - 3], 9600);

    // An empty text leaves an empty list.
    build_dot_text_large(f.t(), "", 0);
    append_dot_text_large(f.t(), "A", 9600);  // no list: nothing happens
    EXPECT_EQ(f.dots().dot_count, 0);
}

TEST(Messages, DotListStopsAt1018Dots) {
    MessageFixture f;
    // Glyphs 0 to 64 get seven rows of FEh, seven dots per row. Every 'M' then gives 49 dots, and
    // 20 of them give 980.
    for (std::size_t g = 0; g < 65; ++g) {
        std::fill_n(f.font8.begin() + static_cast<std::ptrdiff_t>(8 * g), 7, std::uint8_t{0xFE});
    }
    show_message(f.t(), std::string(20, 'M'), 320 * 10, Font::Font8, 0);
    EXPECT_EQ(f.dots().dot_count, 980);
    // Another 980 dots would pass the cap, so the list stops at DOTS_MAX.
    append_dot_text_large(f.t(), std::string(20, 'M'), 320 * 30);
    EXPECT_EQ(f.dots().dot_count, DOTS_MAX);
    // One call saves a pixel for each dot.
    f.calls(1);
    EXPECT_EQ(f.t().video.dot_saves[0].count, DOTS_MAX);
}

TEST(Messages, StillTextIsRedrawnWhereTheViewIsAndRestoredBehind) {
    MessageFixture f;
    show_message(f.t(), "A", 320 * 20, Font::Font8, 0);
    const std::uint16_t p = f.dots().dots[0];
    EXPECT_EQ(f.dac(MESSAGE_COLOUR), (std::array<std::uint8_t, 3>{63, 63, 63}));
    f.calls(1);
    // Only the page drawn this frame receives the dots.
    EXPECT_EQ(f.view_pixel(PAGE0_BASE, p), MESSAGE_COLOUR);
    EXPECT_EQ(f.view_pixel(PAGE1_BASE, p), f.picture_at(p));

    f.draw_on(PAGE1_BASE, 5);  // the table scrolls 5 rows under the message
    f.calls(1);
    // The view is now 5 rows lower in the picture, so the same dot offset lands at p + 1600 when
    // read from VIEW_LINE.
    EXPECT_EQ(f.view_pixel(PAGE1_BASE, p + 5 * 320), MESSAGE_COLOUR);
    f.draw_on(PAGE0_BASE, 5);
    // The restore puts page 0's pixels back at the old place before the next call draws at the new
    // one. For still text the counter stays 1.
    restore_message_dots(f.t());
    EXPECT_EQ(f.view_pixel(PAGE0_BASE, p), f.picture_at(p));
    f.calls(1);
    EXPECT_EQ(f.view_pixel(PAGE0_BASE, p + 5 * 320), MESSAGE_COLOUR);
    EXPECT_EQ(f.dots().frame_counter, 1);
}

TEST(Messages, DotsAtViewOffsets0And1AreOrdinaryDots) {
    MessageFixture f;
    show_message(f.t(), std::string(20, 'A'), 0, Font::Font8, 0);
    ASSERT_EQ(f.dots().dots[0], 1);
    // Dot 3 is moved to offset 0, beside dot 0 at offset 1. Both must be drawn and restored like
    // any other dot.
    f.dots().dots[3] = 0;
    f.calls(1);
    EXPECT_EQ(f.view_pixel(PAGE0_BASE, 0), MESSAGE_COLOUR);
    EXPECT_EQ(f.view_pixel(PAGE0_BASE, 1), MESSAGE_COLOUR);
    const std::uint16_t last = f.dots().dots[f.dots().dot_count - 1];
    EXPECT_EQ(f.view_pixel(PAGE0_BASE, last), MESSAGE_COLOUR);
    // Setting MESSAGE_ENDING makes the next call restore the work page and set the counter to 0.
    f.dots().frame_counter = MESSAGE_ENDING;
    f.calls(1);
    EXPECT_EQ(f.dots().frame_counter, 0);
    EXPECT_EQ(f.view_pixel(PAGE0_BASE, 0), f.picture_at(0));
    EXPECT_EQ(f.view_pixel(PAGE0_BASE, 1), f.picture_at(1));
    EXPECT_EQ(f.view_pixel(PAGE0_BASE, last), f.picture_at(last));
}

TEST(Messages, EndingFromOutsideClearsEachPageAtItsTurn) {
    MessageFixture f;
    show_message(f.t(), "AB", 320 * 30, Font::Font8, 0);
    const std::uint16_t p = f.dots().dots[0];
    f.calls(1);
    f.draw_on(PAGE1_BASE);
    f.calls(1);
    f.dots().frame_counter = MESSAGE_ENDING;
    f.draw_on(PAGE0_BASE);
    // Ending while page 0 is drawn restores only page 0. Page 1 keeps its dots until
    // restore_message_dots runs with page 1 drawn.
    f.calls(1);
    EXPECT_EQ(f.view_pixel(PAGE0_BASE, p), f.picture_at(p));
    EXPECT_EQ(f.view_pixel(PAGE1_BASE, p), MESSAGE_COLOUR);
    f.calls(1);  // idle now: nothing drawn
    EXPECT_EQ(f.view_pixel(PAGE0_BASE, p), f.picture_at(p));
    f.draw_on(PAGE1_BASE);
    restore_message_dots(f.t());
    EXPECT_EQ(f.view_pixel(PAGE1_BASE, p), f.picture_at(p));
}

TEST(Messages, TwoDotsOnOnePixelRestoreThePicture) {
    MessageFixture f;
    show_message(f.t(), "AA", 320 * 30, Font::Font8, 0);
    // Dot 1 is put on dot 0's pixel. Whichever save of that pixel comes second, the restore must
    // leave the picture.
    f.dots().dots[1] = f.dots().dots[0];
    const std::uint16_t p = f.dots().dots[0];
    f.calls(1);
    f.dots().frame_counter = MESSAGE_ENDING;
    f.calls(1);
    EXPECT_EQ(f.view_pixel(PAGE0_BASE, p), f.picture_at(p));
}

TEST(Messages, ExplosionWaitsFadesAndEndsWithOneSound) {
    MessageFixture f;
    show_message(f.t(), "AB", 320 * 50, Font::Font8, 1);
    const std::vector<std::uint16_t> still = f.live_dots();
    // With effect 1 the dots hold still for 98 calls and make no sound. The 99th call starts the
    // explosion: one sound plays, the colour fades from 63 to 62 and dot 0 moves 6 pixels right.
    f.calls(98);
    EXPECT_EQ(f.live_dots(), still);
    EXPECT_TRUE(f.sounds.empty());
    f.calls(1);
    ASSERT_EQ(f.sounds.size(), 1U);
    EXPECT_EQ(f.sounds[0], "sound 11 pan 70");
    EXPECT_EQ(f.dac(MESSAGE_COLOUR), (std::array<std::uint8_t, 3>{62, 62, 62}));
    EXPECT_EQ(f.dots().dots[0], still[0] + 6);
    // The colour drops one level per call, so 62 - 60 = 2. The call at level 1 ends the message
    // without a second sound and leaves no saved pixels.
    f.calls(60);
    EXPECT_EQ(f.dac(MESSAGE_COLOUR), (std::array<std::uint8_t, 3>{2, 2, 2}));
    EXPECT_NE(f.dots().frame_counter, 0);
    f.calls(1);  // level 1: the message ends
    EXPECT_EQ(f.dots().frame_counter, 0);
    EXPECT_EQ(f.sounds.size(), 1U);
    EXPECT_EQ(f.t().video.dot_saves[0].count, 0);

    // The myth table waits 198 calls and uses sound 13. Its dots match the haunt layout because
    // the text and place are the same.
    MessageFixture myth(tables::myth::video_config());
    show_message(myth.t(), "AB", 320 * 50, Font::Font8, 1);
    myth.calls(198);
    EXPECT_EQ(myth.live_dots(), still);
    myth.calls(1);
    EXPECT_EQ(myth.dots().dots[0], still[0] + 6);
    ASSERT_EQ(myth.sounds.size(), 1U);
    EXPECT_TRUE(myth.sounds[0].starts_with("sound 13 pan")) << myth.sounds[0];
}

TEST(Messages, ExplodingDotDiesAtTheEdge) {
    MessageFixture f;
    show_message(f.t(), "AB", 320 * 50, Font::Font8, 1);
    f.dots().dots[3] = 320 * 50 + 12;  // dot 3 steps 6 pixels left, to x = 6
    f.dots().frame_counter = 99;
    f.calls(1);
    // The dead dot is neither drawn nor saved, so its pixel keeps the picture and the save count
    // is one less than the dot count.
    EXPECT_EQ(f.dots().dead[3], 1);
    EXPECT_EQ(f.view_pixel(PAGE0_BASE, 320 * 50 + 6), f.picture_at(320 * 50 + 6));
    EXPECT_EQ(f.t().video.dot_saves[0].count, f.dots().dot_count - 1);
}

TEST(Messages, EffectsMoveTheirDotsFromTheirStart) {
    struct Case {
        const char* name;
        std::uint8_t effect;
        std::uint16_t counter;  // set before the calls
        int calls;
        int move0, move1;  // of dots 0 and 1 over the calls
        std::vector<std::string> sounds;
    };
    // Each counter is set so that the given calls reach the effect's moves. The explode case moves
    // dot 1 by 642, which is two rows and two pixels. The snake at 97 stays still within two
    // calls. Slides move 4 pixels a call.
    const Case cases[] = {
        {"still", 0, 1, 5, 0, 0, {}},
        {"explode", 1, 99, 1, 6, 642, {"sound 13 pan 70"}},
        {"snake", 2, 99, 2, -2, 0, {}},
        {"snake waits", 2, 97, 2, 0, 0, {}},
        {"wave", 3, 1, 5, 320, 320, {}},  // one group of seven dots
        {"loop", 5, 29, 2, -320, 0, {}},
        {"slide left", 8, 99, 2, -8, -8, {"sound 14 pan 70"}},
        {"slide right", 9, 99, 1, 4, 4, {}},
        {"fall", 10, 149, 1, -6, -642, {"sound 13 pan 70"}},
        {"rise", 11, 119, 2, -640, -640, {"sound 14 pan 70"}},
        {"slide ended", 8, 180, 1, 0, 0, {}},
    };
    for (const Case& c : cases) {
        MessageFixture f(tables::sorcery::video_config());
        show_message(f.t(), "AB", 320 * 80, Font::Font8, c.effect);
        f.dots().frame_counter = c.counter;
        const std::uint16_t dot0 = f.dots().dots[0];
        const std::uint16_t dot1 = f.dots().dots[1];
        f.calls(c.calls);
        // The cast turns the unsigned difference into a signed move. One row up would be 65216
        // before the cast and reads as -320 after it.
        EXPECT_EQ(static_cast<std::int16_t>(f.dots().dots[0] - dot0), c.move0) << c.name;
        EXPECT_EQ(static_cast<std::int16_t>(f.dots().dots[1] - dot1), c.move1) << c.name;
        for (std::string& sound : f.sounds) {
            sound = sound.substr(0, sound.find(" pan")) + " pan 70";  // the pan follows the ball
        }
        EXPECT_EQ(f.sounds, c.sounds) << c.name;
    }
}

TEST(Messages, SlideEndsAfterItsLastStepAndTheDotsGo) {
    MessageFixture f;
    show_message(f.t(), "AB", 320 * 80, Font::Font8, 8);
    const std::uint16_t p = f.dots().dots[0];
    // At 179 the call makes the last slide step, 4 pixels left. The next call ends the message and
    // restores that pixel.
    f.dots().frame_counter = 179;
    f.calls(1);
    EXPECT_EQ(f.view_pixel(PAGE0_BASE, p - 4), MESSAGE_COLOUR);
    f.calls(1);
    EXPECT_EQ(f.dots().frame_counter, 0);
    EXPECT_EQ(f.view_pixel(PAGE0_BASE, p - 4), f.picture_at(p - 4));
}

TEST(Messages, WaveRepeatsEvery35Calls) {
    MessageFixture f;
    show_message(f.t(), "ABCDEFGHIJ", 320 * 60, Font::Font8, 3);
    // After 40 calls and 35 more, the dots are back where they were. Seventeen more calls put them
    // elsewhere, and the counter stays 1 throughout.
    f.calls(40);
    const std::vector<std::uint16_t> at40 = f.live_dots();
    f.calls(35);
    EXPECT_EQ(f.live_dots(), at40);
    f.calls(17);
    EXPECT_NE(f.live_dots(), at40);
    EXPECT_EQ(f.dots().frame_counter, 1);
}

TEST(Messages, SpaceDemoShowsDemoAndEveryCallSetsTheModeFrames) {
    MessageFixture f(tables::space::video_config());
    // Forty Font5 cells (440 pixels) are refused, yet mode_frames is still set to -40 and no
    // message starts.
    show_message(f.t(), std::string(40, 'A'), 320 * 50, Font::Font5, 1);  // refused
    EXPECT_EQ(f.t().game.timed_mode.mode_frames, -40);
    EXPECT_EQ(f.dots().frame_counter, 0);

    f.t().game.timed_mode.mode_frames = 100;
    f.t().runtime.launch.demo_mode = 1;
    // In demo mode this table shows "DEMO" with effect 0 in place of the given text.
    show_message(f.t(), "GAME OVER", 320 * 50, Font::Font5, 1);
    EXPECT_EQ(f.t().game.timed_mode.mode_frames, -40);
    EXPECT_EQ(f.dots().effect_kind, 0);
    // "DEMO": four FONT8 cells, 64 pixels, centred on view line 180.
    EXPECT_EQ(f.dots().dots[0], 320 * 180 + 129);

    MessageFixture haunt;
    haunt.t().runtime.launch.demo_mode = 1;
    haunt.t().game.timed_mode.mode_frames = 100;
    show_message(haunt.t(), "GAME OVER", 320 * 50, Font::Font5, 1);
    // The haunt table keeps its own text. Nine Font5 cells make 99 pixels, giving (320 - 99) / 2 +
    // 1 = 111, and mode_frames stays 100.
    EXPECT_EQ(haunt.dots().dots[0], 320 * 50 + 111);
    EXPECT_EQ(haunt.t().game.timed_mode.mode_frames, 100);
}

}  // namespace
