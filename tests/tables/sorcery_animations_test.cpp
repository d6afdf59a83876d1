// The award animations: which pictures each script shows, how long it lasts, its sounds, and
// the flash of the lower playfield.

#include <algorithm>

#include "sorcery_fixture.h"

namespace sorcery_test {
namespace {

using namespace tables::sorcery;

// Counts only entries greater than zero as pictures, so zero and negative entries are left out of
// the totals in the cases below.
int pictures_in(const AnimationScript& script) {
    return static_cast<int>(
        std::count_if(script.begin(), script.end(), [](std::int16_t entry) { return entry > 0; }));
}
// Counts exact matches of one entry value; it is used both for picture numbers and for
// SCRIPT_FLASH.
int count_of(const AnimationScript& script, std::int16_t picture) {
    return static_cast<int>(std::count(script.begin(), script.end(), picture));
}

TEST(SorceryAnimationScripts, EachScriptShowsItsCaptionFigureAndBadge) {
    struct Case {
        const char* name;
        AnimationScript script;
        int pictures;
        std::int16_t shown;  // the caption or figure picture
        int times_shown;
    };
    // For the levels tested the caption is picture level + 8 (2 gives 10, 8 gives 16), and levels
    // 0 and 9 give the same script as level 2. The spell book argument counts from zero, so visit
    // 1 is spellbook_script(0) and shows picture 12. A 1,000,000 bone pile (award_script(3,
    // false)) shows figure 5 twice.
    const Case cases[] = {
        {"crystal ball level 2", crystal_ball_script(2), 42, 10, 1},
        {"crystal ball level 8", crystal_ball_script(8), 42, 16, 1},
        {"crystal ball level 0 counts as 2", crystal_ball_script(0), 42, 10, 1},
        {"crystal ball level 9 counts as 2", crystal_ball_script(9), 42, 10, 1},
        {"spell book visit 1", spellbook_script(0), 72, 12, 1},
        {"spell book visit 6", spellbook_script(5), 72, 17, 1},
        {"sword", award_script(2, false), 13, 15, 1},
        {"bone pile 1,000,000: the figure twice", award_script(3, false), 26, 5, 2},
        {"bone pile 9,000,000", award_script(11, true), 26, 14, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pictures_in(c.script), c.pictures);
        EXPECT_EQ(count_of(c.script, c.shown), c.times_shown);
    }
    // The badge: X5 in the bumper window, else the lit skull again.
    EXPECT_EQ(count_of(award_script(4, true), 3), 1);
    EXPECT_EQ(count_of(award_script(4, false), 3), 0);
    EXPECT_EQ(count_of(award_script(4, false), 1), 2);
    // One flash, right after the caption.
    EXPECT_EQ(crystal_ball_script(5)[2], SCRIPT_FLASH);
    EXPECT_EQ(count_of(crystal_ball_script(5), SCRIPT_FLASH), 1);
}

// The 63 step is at index 53, the 54th step. 27 entries hold 63, index 80 is already 62, the first
// 80 entries never fall and the last 21 never rise.
TEST(SorceryAnimationScripts, TheFlashFadesFrom10UpToWhiteAndBackTo43) {
    const auto levels = flash_fade_levels();
    EXPECT_EQ(levels.front(), 10);
    EXPECT_EQ(levels[53], 63);
    EXPECT_EQ(std::count(levels.begin(), levels.end(), 63), 27);
    EXPECT_EQ(levels[80], 62);
    EXPECT_EQ(levels.back(), 43);
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.begin() + 80));
    EXPECT_TRUE(std::is_sorted(levels.rbegin(), levels.rbegin() + 21));
}

using SorceryAnimations = SorceryTable;

// The flash fade is expected to take exactly 100 frames and to leave 0x90 at grey 43 and 0x9F at
// grey 21.
TEST_F(SorceryAnimations, TheCrystalBallFlashesTheLowerPlayfieldAndEndsDark) {
    start_intro_light_show(table);
    std::uint64_t start = frame();
    fade_flash_colours(table);
    EXPECT_EQ(frame() - start, 100u);
    EXPECT_EQ(dac(0x90), grey(43));
    EXPECT_EQ(dac(0x9F), grey(21));

    // The trace is cleared so that take() counts only the sounds of the animation.
    trace.clear();
    start = frame();
    play_crystal_ball_animation(table, 2);
    // 268 frames matches 8 for the first pictures and caption, 100 for the flash and 4 for each of
    // the remaining 40 of the script's 42 pictures. The lower playfield ends back at grey 8.
    EXPECT_EQ(frame() - start, 268u);
    EXPECT_EQ(take("sound 8 pan ").size(), 1u);
    EXPECT_EQ(dac(0x90), grey(8));
    EXPECT_EQ(dac(0x9F), grey(8));
}

TEST_F(SorceryAnimations, TheSpellBookTurnsItsPagesToEightSounds) {
    const std::uint64_t start = frame();
    play_spellbook_animation(table, 3);
    // 216 frames is the script's 72 pictures at 3 frames each.
    EXPECT_EQ(frame() - start, 216u);
    EXPECT_EQ(take("sound 10 pan ").size(), 8u);
}

}  // namespace
}  // namespace sorcery_test
