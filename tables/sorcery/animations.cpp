// The three award animations: scripts of pictures drawn at fixed places of the table, one
// picture every few frames, with the balls standing still (simple timing). Each script ends with
// pictures that show the playfield as it was. The crystal ball's script also flashes the lower
// playfield white and fades it back.

#include <array>
#include <span>
#include <string>

#include "engine/game/game.h"
#include "engine/runtime/runtime.h"
#include "engine/video/video.h"
#include "tables/sorcery/rules.h"
#include "tables/sorcery/state.h"

namespace tables::sorcery {

using engine::TableProgram;

namespace {

// Script entries: a picture number (1-based), SCRIPT_FLASH or one of these.
constexpr std::int16_t SCRIPT_END = -1;
// Entries the player sets before each run.
constexpr std::int16_t CAPTION = -3;
// Filled in only by award_script for the bone-pile script; other scripts leave them at
// Substitutes' default 0, which draw_picture skips.
constexpr std::int16_t FIGURE = -4;
constexpr std::int16_t BADGE = -5;

// Pictures 8 and 17 of the crystal ball block are plain playfield crops, drawn last to put back
// the ball area and the caption area.
constexpr std::int16_t CRYSTAL_BALL_RESTORED = 8;
constexpr std::int16_t CRYSTAL_CAPTION_RESTORED = 17;
constexpr std::int16_t CRYSTAL_FIRST_CAPTION = 8;  // + the award level 2..8: pictures 10..16
// clang-format off
constexpr auto CRYSTAL_BALL_SCRIPT = std::to_array<std::int16_t>({
    1, CAPTION, SCRIPT_FLASH,
    1, 18, 18, 3, 18, 2, 18, 1, 18, 4, 18, 1, 18, 2, 18, 1, 18, 6, 18, 1, 18, 5, 18, 7,
    18, 18, 18, 18, 1,
    18, 18, 18, 18, 18, 18, 18, 18, 18,
    CRYSTAL_CAPTION_RESTORED, CRYSTAL_BALL_RESTORED, SCRIPT_END,
});

// Example: visit index 0 gives picture 12, the first scroll caption.
constexpr std::int16_t SPELLBOOK_FIRST_CAPTION = 12;  // + the visit index 0..5: pictures 12..17
// Four page turns (1 is the closed book, 2 to 10 the turning frames, back to 1, then 19 pauses),
// followed by the empty scroll 11, the caption, a long pause, and 18, which restores the scroll
// area.
constexpr auto SPELLBOOK_SCRIPT = std::to_array<std::int16_t>({
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 19, 19, 19,
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 19, 19, 19,
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 19, 19, 19,
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 19, 11, CAPTION,
    19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19,
    18, SCRIPT_END,
});
// Entry 1 appears twice in each of the four turn runs, so the page-turn sound plays 8 times, each
// just before its picture is drawn.
constexpr std::int16_t SPELLBOOK_PAGE_TURN_PICTURE = 1;

// Picture 15 is the sword plaque, followed by eleven pauses, then 17 restores the sword area: 13
// entries at 4 frames each, 52 retraces.
constexpr auto SWORD_SCRIPT = std::to_array<std::int16_t>({
    15, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 17, SCRIPT_END,
});
// The lit skull, pauses, the 1,000,000 figure, FIGURE (a digit over it, or the figure again),
// BADGE (the x5 badge or the lit skull again), then 2, 4 and 6 restore the skull, the badge and
// the figure.
constexpr auto BONEPILE_SCRIPT = std::to_array<std::int16_t>({
    1, 18, 18, 18, 18, 18,
    5, FIGURE, 18, 18, 18, 18, 18,
    BADGE, 18, 18, 18, 18, 18, 18, 18, 18, 18,
    2, 4, 6, SCRIPT_END,
});
// clang-format on
constexpr std::int16_t BONEPILE_ONE_MILLION = 5;
constexpr std::int16_t BONEPILE_FIRST_DIGIT = 3;  // + the award 4..11: digits 2..9, pictures 7..14
constexpr std::int16_t BADGE_X5 = 3;
constexpr std::int16_t BADGE_SKULL_AGAIN = 1;  // the lit skull again: changes nothing
// Award 2 plays the sword script, 3 the bone pile with 1,000,000 and 4 to 11 the bone pile with a
// digit; any other award gets an empty script.
constexpr std::uint16_t SWORD_AWARD = 2;
constexpr std::uint16_t LAST_BONEPILE_AWARD = 11;

// Selects which engine drawing call draw_picture makes: the crystal ball's chunky pictures go to
// both pages, the others are drawn planar.
enum class Drawing : std::uint8_t { ChunkyBothPages, PlanarWorkPage };

struct Block {
    std::span<const engine::Bytes> pictures;  // picture n at index n - 1
    Drawing drawing;
    // Retraces waited after each drawn entry: 4 for the crystal ball and award blocks, 3 for the
    // spell book.
    std::uint16_t frames_per_picture;
};

struct Substitutes {
    std::int16_t caption = 0;
    std::int16_t figure = 0;
    std::int16_t badge = 0;
};

enum class BlockId : std::uint8_t { CrystalBall, Spellbook, Award };

// The pictures of a block from the table's data; a data set without them draws nothing, and
// the animations keep their timing, sounds and flashes.
std::span<const engine::Bytes> block_pictures(const TableProgram& table, BlockId id) {
    switch (id) {
        case BlockId::CrystalBall:
            return engine::find_own_block(table.data, CRYSTAL_BALL_BLOCK);
        case BlockId::Spellbook:
            return engine::find_own_block(table.data, SPELLBOOK_BLOCK);
        case BlockId::Award:
            return engine::find_own_block(table.data, AWARD_BLOCK);
    }
    // Reached only for a value outside the enum; the empty span makes every draw_picture call for
    // the block return early.
    return {};
}

Block crystal_ball_block(const TableProgram& table) {
    return {block_pictures(table, BlockId::CrystalBall), Drawing::ChunkyBothPages, 4};
}
Block spellbook_block(const TableProgram& table) {
    return {block_pictures(table, BlockId::Spellbook), Drawing::PlanarWorkPage, 3};
}
Block award_block(const TableProgram& table) {
    return {block_pictures(table, BlockId::Award), Drawing::PlanarWorkPage, 4};
}

// Pictures are 1-based. Picture 0 or a negative number becomes a huge index once cast to size_t
// and is skipped like a missing or empty picture, while play_script still waits its frames.
void draw_picture(TableProgram& table, const Block& block, std::int16_t picture) {
    const auto index = static_cast<std::size_t>(picture - 1);
    if (index >= block.pictures.size() || block.pictures[index].empty()) {
        return;
    }
    if (block.drawing == Drawing::ChunkyBothPages) {
        engine::video::draw_chunky_image_both_pages(table, block.pictures[index]);
    } else {
        engine::video::draw_planar_image(table, block.pictures[index]);
    }
}

// The entries of a stored script up to its end, with the player's entries filled in.
AnimationScript resolve_script(std::span<const std::int16_t> script,
                               const Substitutes& substitutes) {
    // Stops at the first SCRIPT_END and leaves it out, so any entries after it are ignored.
    AnimationScript resolved;
    for (std::int16_t entry : script) {
        if (entry == SCRIPT_END) {
            break;
        }
        resolved.push_back(entry == CAPTION  ? substitutes.caption
                           : entry == FIGURE ? substitutes.figure
                           : entry == BADGE  ? substitutes.badge
                                             : entry);
    }
    return resolved;
}

// Flash entries call flash_step and wait no frames. Every other entry plays the sound if it equals
// sound_picture, draws, then waits frames_per_picture retraces. Only the crystal ball passes a
// flash step, so a script holding SCRIPT_FLASH needs a non-null one.
void play_script(TableProgram& table, const Block& block, const AnimationScript& script,
                 void (*flash_step)(TableProgram&), std::int16_t sound_picture,
                 std::uint8_t sound) {
    for (std::int16_t picture : script) {
        if (picture == SCRIPT_FLASH) {
            flash_step(table);
            continue;
        }
        if (picture == sound_picture) {
            engine::game::play_sound(table, engine::game::sound_request(sound));
        }
        draw_picture(table, block, picture);
        for (std::uint16_t i = 0; i < block.frames_per_picture; ++i) {
            engine::runtime::wait_next_retrace(table);
        }
    }
}

// The fade takes one retrace per level, 100 in all, and the flash sound is requested only after it
// ends.
void flash_lower_playfield(TableProgram& table) {
    fade_flash_colours(table);
    engine::game::play_sound(table, engine::game::sound_request(SOUND_CRYSTAL_FLASH));
}

// No resolved entry of the crystal ball or award scripts is 0, so passing this as sound_picture
// keeps the sound from playing.
constexpr std::int16_t NO_SOUND_PICTURE = 0;

}  // namespace

// Writes exactly 100 levels: 54 rising from 10 to 63, 26 held at 63 and 20 falling from 62 to 43.
// FLASH_FADE_LEVEL_COUNT must be at least 100, and any entries past these stay 0.
std::array<std::uint8_t, FLASH_FADE_LEVEL_COUNT> flash_fade_levels() {
    std::array<std::uint8_t, FLASH_FADE_LEVEL_COUNT> levels{};
    std::size_t i = 0;
    for (int v = 10; v <= 63; ++v) {
        levels[i++] = static_cast<std::uint8_t>(v);
    }
    for (int n = 0; n < 26; ++n) {
        levels[i++] = 63;
    }
    for (int v = 62; v >= 43; --v) {
        levels[i++] = static_cast<std::uint8_t>(v);
    }
    return levels;
}

// Each level waits one retrace, then sets the right flash colour to grey v and the left one to
// half of it: at the peak of 63 the left gets 31, and the fade leaves them at 43 and 21.
void fade_flash_colours(TableProgram& table) {
    for (std::uint8_t v : flash_fade_levels()) {
        engine::runtime::wait_next_retrace(table);
        engine::video::set_dac_entry(table, COLOUR_RIGHT_FLASH, v, v, v);
        const auto half = static_cast<std::uint8_t>(v / 2);
        engine::video::set_dac_entry(table, COLOUR_LEFT_FLASH, half, half, half);
    }
}

// 0 and any level above 8 fall back to level 2. Example: level 5 gives caption picture 13.
AnimationScript crystal_ball_script(std::uint16_t level) {
    if (level > 8 || level == 0) {
        level = 2;
    }
    return resolve_script(CRYSTAL_BALL_SCRIPT,
                          {.caption = static_cast<std::int16_t>(CRYSTAL_FIRST_CAPTION + level)});
}

AnimationScript spellbook_script(std::uint16_t visit_index) {
    return resolve_script(
        SPELLBOOK_SCRIPT,
        {.caption = static_cast<std::int16_t>(SPELLBOOK_FIRST_CAPTION + visit_index)});
}

// Example: award 6 gives FIGURE picture 9, the digit 4 (award 4 gives the digit 2); five_times
// picks badge picture 3 instead of the lit skull, picture 1.
AnimationScript award_script(std::uint16_t award, bool five_times) {
    if (award == SWORD_AWARD) {
        return resolve_script(SWORD_SCRIPT, {});
    }
    if (award < SWORD_AWARD + 1 || award > LAST_BONEPILE_AWARD) {
        return {};
    }
    return resolve_script(
        BONEPILE_SCRIPT, {
                             .figure = award == SWORD_AWARD + 1 ? BONEPILE_ONE_MILLION
                                                                : static_cast<std::int16_t>(
                                                                      BONEPILE_FIRST_DIGIT + award),
                             .badge = five_times ? BADGE_X5 : BADGE_SKULL_AGAIN,
                         });
}

void play_crystal_ball_animation(TableProgram& table, std::uint16_t level) {
    const AnimationScript script = crystal_ball_script(level);
    // script[1] is the CAPTION entry, so this traces the level after the fallback: level 0 traces
    // as 2.
    table.pc.trace("animation crystal ball " + std::to_string(script[1] - CRYSTAL_FIRST_CAPTION));
    play_script(table, crystal_ball_block(table), script, flash_lower_playfield, NO_SOUND_PICTURE,
                0);
    // The fade ends with the flash colours at 43 and 21, so both are set to FLASH_DARK once the
    // script is done.
    engine::video::set_dac_entry(table, COLOUR_RIGHT_FLASH, FLASH_DARK, FLASH_DARK, FLASH_DARK);
    engine::video::set_dac_entry(table, COLOUR_LEFT_FLASH, FLASH_DARK, FLASH_DARK, FLASH_DARK);
}

void play_spellbook_animation(TableProgram& table, std::uint16_t visit_index) {
    table.pc.trace("animation spell book " + std::to_string(visit_index));
    play_script(table, spellbook_block(table), spellbook_script(visit_index), nullptr,
                SPELLBOOK_PAGE_TURN_PICTURE, SOUND_PAGE_TURN);
}

void play_award_animation(TableProgram& table, std::uint16_t award, bool five_times) {
    table.pc.trace("animation award " + std::to_string(award) + (five_times ? " x5" : ""));
    // An award outside 2..11 plays an empty script, so only the trace line remains.
    play_script(table, award_block(table), award_script(award, five_times), nullptr,
                NO_SOUND_PICTURE, 0);
}

}  // namespace tables::sorcery
