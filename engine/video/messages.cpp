// Dot-matrix messages: building the dot list from FONT8 or FONT5, and the animator that moves,
// fades, saves, draws and restores the dots once a frame.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/game/game.h"
#include "engine/table_program.h"
#include "engine/video/vga.h"
#include "engine/video/video.h"

namespace engine::video {

namespace {

// show_message builds nothing for text longer than this, though it still sets the mode frames.
constexpr std::size_t MESSAGE_CHARS_MAX = 30;
constexpr std::uint16_t FONT5_CELL = 11;
// Appended medium text is spaced one pixel wider a character than medium text built by
// build_dot_text_medium, which uses FONT5_CELL.
constexpr std::uint16_t FONT5_APPEND_PITCH = 12;
constexpr std::uint16_t FONT8_CELL = 16;
// A dot position is a linear pixel index, y * PICTURE_WIDTH + x, as dot_x and dot_y read it back,
// so this step moves a glyph row two picture rows down.
constexpr std::uint16_t DOT_ROW_STEP = 2 * PICTURE_WIDTH;  // dots are two pixels apart
constexpr std::uint16_t DOT_COLUMN_STEP = 2;

// Table space's demo shows this in place of every message.
constexpr std::string_view DEMO_TEXT = "DEMO";
// Row 180, column 0; show_message then centres the text from here like any other position.
constexpr std::uint16_t DEMO_POSITION = 180 * PICTURE_WIDTH;
// Written to the timed mode's frame count only when the table's config asks for it, whether or not
// the message itself was built.
constexpr std::int16_t MESSAGE_MODE_FRAMES = -40;

// One font's glyph bytes and layout, as add_dot_text reads them.
struct FontShape {
    Bytes glyphs;
    std::size_t glyph_bytes;
    std::size_t glyph_count;
    // Each glyph row is a byte whose bit 7 is the leftmost column; the grid read is columns by
    // columns, so Font8 uses 7 of its 8 bytes a glyph and bits 7..1 of each.
    int columns;  // also the glyph rows used
};

// Any font other than Font8 reads as Font5.
FontShape font_shape(const TableProgram& table, Font font) {
    if (font == Font::Font8) {
        return {table.data.font8, 8, 65, 7};
    }
    return {table.data.font5, 5, 64, 5};
}

// Dot k steps by entry k % 50 each explode frame; step_fall uses the first 25 entries by absolute
// value.
constexpr std::array<std::int16_t, 50> EXPLODE_VELOCITIES{
    6,    642,   -2556, -6,   -632,  1288, 1918,  -644, -1280, 1926,  2558,  -6,   1282,
    -636, -1272, -2564, 648,  1276,  646,  -2562, -648, 1284,  648,   -1278, -646, 2562,
    2566, -1918, 2564,  6,    -1916, 1272, -634,  1280, 644,   -1924, 638,   -638, 2562,
    1278, -1926, -1276, 1920, 1918,  -648, 1924,  1914, -648,  632,   2560};

// The lead dot's step each snake frame; move_delayed passes it down the dot list one dot a frame.
constexpr std::array<std::int16_t, 37> SNAKE_PATH{
    -2,   -2,   -2,   318,  318,  318,  638,  638,  638,  958,  958,  638,  638,
    638,  318,  318,  318,  318,  -2,   -2,   -2,   -2,   -322, -322, -322, -642,
    -642, -642, -962, -962, -642, -642, -642, -322, -322, -322, -2};
// Entry 36 is never read: the frame that reaches it takes entry 0 instead, and the next frame goes
// on from 1.
constexpr std::uint16_t SNAKE_LAST_INDEX = 36;

constexpr std::array<std::int16_t, 35> WAVE_PATH{
    0,    0,    0,    320,  320,  320,  640,  640,  640,  960,  960,  640,
    640,  640,  320,  320,  320,  0,    0,    0,    -320, -320, -320, -640,
    -640, -640, -960, -960, -640, -640, -640, -320, -320, -320, 0};
// On the frame that reaches index 34, entry 0 is used and the index resets to 0, so entry 0 comes
// on two frames in a row each lap.
constexpr std::uint16_t WAVE_LAST_INDEX = 34;
// Dots move in groups of this many consecutive list entries; because add_dot_text lists dots
// column by column, a group is a vertical strip of the text.
constexpr std::size_t WAVE_GROUP = 7;

// A run-length step: `step` repeated `count` times in LOOP_PATH.
struct PathRun {
    std::int16_t step;
    std::uint8_t count;
};

// The counts add up to exactly 179, filling LOOP_PATH with no zeros left over.
constexpr std::array<PathRun, 48> LOOP_RUNS{{
    {-320, 4}, {-319, 1}, {-320, 3}, {-319, 1}, {-320, 2}, {-319, 1}, {-320, 1}, {-319, 4},
    {1, 1},    {-319, 1}, {1, 2},    {-319, 1}, {1, 3},    {-319, 1}, {1, 22},   {321, 1},
    {1, 3},    {321, 1},  {1, 2},    {321, 1},  {1, 1},    {321, 4},  {320, 1},  {321, 1},
    {320, 2},  {321, 1},  {320, 3},  {321, 1},  {320, 8},  {319, 1},  {320, 3},  {319, 1},
    {320, 2},  {319, 1},  {320, 1},  {319, 4},  {-1, 1},   {319, 1},  {-1, 2},   {319, 1},
    {-1, 3},   {319, 1},  {-1, 4},   {-2, 4},   {-3, 4},   {-4, 6},   {-5, 60},  {0, 1},
}};

// Expands LOOP_RUNS in order; the `at` bound keeps surplus runs from writing past the array, and a
// shortfall would leave trailing zero steps.
constexpr std::array<std::int16_t, 179> make_loop_path() {
    std::array<std::int16_t, 179> path{};
    std::size_t at = 0;
    for (const PathRun& run : LOOP_RUNS) {
        for (int i = 0; i < run.count && at < path.size(); ++i) {
            path[at++] = run.step;
        }
    }
    return path;
}
constexpr std::array<std::int16_t, 179> LOOP_PATH = make_loop_path();
constexpr std::uint16_t LOOP_LAST_INDEX = 178;
// Pins the expansion to the run counts: the -4 run ends at 117 and the sixty -5 steps fill
// 118..177, with the final 0 at 178.
static_assert(LOOP_PATH[177] == -5 && LOOP_PATH[176] == -5 && LOOP_PATH[178] == 0);
static_assert(LOOP_PATH[118] == -5 && LOOP_PATH[117] == -4);

// Values 4 and 7 have no effect; they and any other unlisted value fall to step_effect's default
// and stay still.
enum EffectKind : std::uint8_t {
    EFFECT_STILL = 0,
    EFFECT_EXPLODE = 1,
    EFFECT_SNAKE = 2,
    EFFECT_WAVE = 3,
    EFFECT_LOOP = 5,
    EFFECT_FADE = 6,
    EFFECT_SLIDE_LEFT = 8,
    EFFECT_SLIDE_RIGHT = 9,
    EFFECT_FALL = 10,
    EFFECT_RISE = 11,
};

// Frame numbers of the message's frame_counter, which show_message starts at 1 and count_frame
// raises before each test.
constexpr std::uint16_t SNAKE_START = 100;
constexpr std::uint16_t SNAKE_END = 800;
constexpr std::uint16_t LOOP_START = 30;
constexpr std::uint16_t LOOP_FADE_START = 350;
constexpr std::uint8_t FULL_FADE_LEVEL = 63;
// Moving effects fade from 62, so their fade lasts 62 frames; the fade and fall effects start at
// 63 and last 63.
constexpr std::uint8_t MOVING_FADE_LEVEL = 62;
constexpr std::uint8_t FULL_WHITE = 63;

std::uint16_t dot_x(std::uint16_t p) {
    return p % PICTURE_WIDTH;
}
std::uint16_t dot_y(std::uint16_t p) {
    return p / PICTURE_WIDTH;
}
// The sum wraps modulo 65536, so a step past position 0 yields a large position rather than a
// negative one.
std::uint16_t moved(std::uint16_t p, int step) {
    return static_cast<std::uint16_t>(p + step);
}

// Adds the text's dots at dots[dot_count..], stopping at the list's capacity. A character
// outside the font adds no dots, like a space.
void add_dot_text(TableProgram& table, std::string_view text, std::uint16_t position, Font font,
                  std::uint16_t pitch) {
    // Each character is folded to a glyph index: codes above 0x60 drop by 0x20 (a lower-case
    // letter becomes its capital), then 0x20 is taken off, so a space is glyph 0 and 'A' glyph 33;
    // codes below 0x20 wrap to large indexes and add no dots.
    MessageDots& md = table.video.message_dots;
    const FontShape shape = font_shape(table, font);
    for (char ch : text) {
        if (ch == '\0') {
            break;
        }
        auto c = static_cast<std::uint8_t>(ch);
        if (c > 0x60) {
            c = static_cast<std::uint8_t>(c - 0x20);
        }
        const auto glyph = static_cast<std::uint8_t>(c - 0x20);
        // Both checks must pass, so a glyph beyond the font's count or past the end of a short
        // font blob adds no dots.
        if (glyph < shape.glyph_count && (glyph + 1U) * shape.glyph_bytes <= shape.glyphs.size()) {
            const std::size_t base = glyph * shape.glyph_bytes;
            // Column outer, row inner: the dots are listed left column first and top to bottom
            // within a column, the order move_delayed and step_wave follow.
            for (int j = 0; j < shape.columns; ++j) {
                for (int r = 0; r < shape.columns; ++r) {
                    if (!((shape.glyphs[base + r] >> (7 - j)) & 1)) {
                        continue;
                    }
                    // A full list ends the whole call, so the rest of the text adds nothing.
                    if (md.dot_count >= DOTS_MAX) {
                        return;
                    }
                    md.dots[md.dot_count] = static_cast<std::uint16_t>(position + DOT_ROW_STEP * r +
                                                                       DOT_COLUMN_STEP * j);
                    md.dead[md.dot_count] = 0;
                    ++md.dot_count;
                }
            }
        }
        // The pen moves on even for a character that added no dots, so it keeps its cell like a
        // space.
        position = static_cast<std::uint16_t>(position + pitch);
    }
}

void build_dot_text(TableProgram& table, std::string_view text, std::uint16_t position, Font font,
                    std::uint16_t pitch) {
    // Only the count is reset; add_dot_text clears each dot's dead flag as it writes it.
    table.video.message_dots.dot_count = 0;
    add_dot_text(table, text, position, font, pitch);
}

void set_message_colour(TableProgram& table, std::uint8_t level) {
    set_dac_entry(table, MESSAGE_COLOUR, level, level, level);
}

// Writes the fade level to the message colour and lowers it; the message ends after level 1.
void fade_step(TableProgram& table) {
    MessageDots& md = table.video.message_dots;
    // The level is written before it drops, so a fade from 62 shows 62 down to 1 over 62 frames;
    // ending at 1 keeps the byte from wrapping below 0.
    const std::uint8_t level = md.fade_level;
    set_message_colour(table, level);
    md.fade_level = static_cast<std::uint8_t>(level - 1);
    if (level <= 1) {
        md.frame_counter = MESSAGE_ENDING;
    }
}

// NO_DOT_SOUND marks an effect without a sound.
void play_dot_sound(TableProgram& table, std::uint16_t sound) {
    if (sound != NO_DOT_SOUND) {
        game::play_sound(table, sound);
    }
}

// Each dot takes the step its predecessor took last frame, so the text follows the path of
// its first dot; a live dot dies at the left edge.
void move_delayed(MessageDots& md, std::int16_t step, std::uint16_t left_edge) {
    // delays[k] holds the step dot k takes next frame, so the lead dot moves one frame after its
    // step is given and dot k moves k frames after that; show_message zeroes the delays, so the
    // trailing dots stand still at first.
    std::int16_t s = step;
    for (std::size_t k = 0; k < md.dot_count; ++k) {
        const std::int16_t c = md.delays[k];
        md.delays[k] = s;
        // A dead dot still hands its delay on, so the dots behind it keep following the path;
        // death is final since dead dots are never moved again.
        if (!md.dead[k]) {
            md.dots[k] = moved(md.dots[k], c);
            if (dot_x(md.dots[k]) <= left_edge) {
                md.dead[k] = 1;
            }
        }
        s = c;
    }
}

// Steps the counter of a counted effect and returns its new value.
std::uint16_t count_frame(MessageDots& md) {
    md.frame_counter = static_cast<std::uint16_t>(md.frame_counter + 1);
    return md.frame_counter;
}

// Before explode_start nothing moves; from it each frame fades one level and flies every live dot
// by its velocity, killing dots within 7 pixels of the edges, so the fade ends the message 62
// frames on.
void step_explode(TableProgram& table) {
    MessageDots& md = table.video.message_dots;
    const MessageTimings& timing = table.config.video.messages;
    const std::uint16_t n = count_frame(md);
    if (n < timing.explode_start) {
        return;
    }
    if (n == timing.explode_start) {
        md.fade_level = MOVING_FADE_LEVEL;
        play_dot_sound(table, timing.explode_sound);
    }
    fade_step(table);
    for (std::size_t k = 0; k < md.dot_count; ++k) {
        if (md.dead[k]) {
            continue;
        }
        const std::uint16_t p =
            moved(md.dots[k], EXPLODE_VELOCITIES[k % EXPLODE_VELOCITIES.size()]);
        md.dots[k] = p;
        const std::uint16_t x = dot_x(p);
        const std::uint16_t y = dot_y(p);
        if (x < 7 || x > 313 || y < 7 || y >= 196) {
            md.dead[k] = 1;
        }
    }
}

// Moves from frame 100; the frame past 800 marks the end and still steps, but animate_message_dots
// then only restores the dots.
void step_snake(MessageDots& md) {
    const std::uint16_t n = count_frame(md);
    if (n < SNAKE_START) {
        return;
    }
    if (n > SNAKE_END) {
        md.frame_counter = MESSAGE_ENDING;
    }
    std::uint16_t i = md.path_index++;
    if (md.path_index > SNAKE_LAST_INDEX) {
        md.path_index = 1;
        i = 0;
    }
    move_delayed(md, SNAKE_PATH[i], 10);
}

// Keeps no frame count and never ends the message itself: a wave runs until the message is ended
// from outside or replaced. Each group takes the step the previous group took last frame.
void step_wave(MessageDots& md) {
    std::uint16_t i = md.path_index++;
    if (md.path_index > WAVE_LAST_INDEX) {
        md.path_index = 0;
        i = 0;
    }
    std::int16_t s = WAVE_PATH[i];
    for (std::size_t first = 0; first < md.dot_count; first += WAVE_GROUP) {
        const std::int16_t c = md.delays[first];
        md.delays[first] = s;
        const std::size_t last = std::min<std::size_t>(first + WAVE_GROUP, md.dot_count);
        for (std::size_t k = first; k < last; ++k) {
            if (!md.dead[k]) {
                md.dots[k] = moved(md.dots[k], c);
            }
        }
        s = c;
    }
}

// Moves from frame 30; the fade starts at 350 from level 62, so the message ends at frame 411
// while the dots keep looping.
void step_loop(TableProgram& table) {
    MessageDots& md = table.video.message_dots;
    const std::uint16_t n = count_frame(md);
    if (n < LOOP_START) {
        return;
    }
    if (n >= LOOP_FADE_START) {
        if (n == LOOP_FADE_START) {
            md.fade_level = MOVING_FADE_LEVEL;
        }
        fade_step(table);
    }
    std::uint16_t i = md.path_index++;
    if (md.path_index > LOOP_LAST_INDEX) {
        md.path_index = 0;
        i = 0;
    }
    move_delayed(md, LOOP_PATH[i], 10);
}

// The dots never move; from fade_start the colour falls from 63, ending the message 62 frames
// later.
void step_fade(TableProgram& table) {
    MessageDots& md = table.video.message_dots;
    const std::uint16_t start = table.config.video.messages.fade_start;
    const std::uint16_t n = count_frame(md);
    if (n < start) {
        return;
    }
    if (n == start) {
        md.fade_level = FULL_FADE_LEVEL;
    }
    fade_step(table);
}

// Slides and the rise share their timing: a sound one frame after the start, movement from the
// start to the end, and the message ends after the end.
template <class Move>
void step_timed_move(TableProgram& table, std::uint16_t start, std::uint16_t end,
                     std::uint16_t sound, Move move) {
    // `move` steps one position and returns whether the dot stays alive; a dot it rejects is dead
    // from then on.
    MessageDots& md = table.video.message_dots;
    const std::uint16_t n = count_frame(md);
    if (n < start) {
        return;
    }
    if (n == start + 1) {
        play_dot_sound(table, sound);
    }
    if (n > end) {
        md.frame_counter = MESSAGE_ENDING;
        return;
    }
    for (std::size_t k = 0; k < md.dot_count; ++k) {
        if (!md.dead[k]) {
            md.dead[k] = move(md.dots[k]) ? 0 : 1;
        }
    }
}

// The fall offset grows by one picture row every 8 frames and is added each frame, so the dots
// speed up downward; each dot's own velocity magnitude is taken off, so at first they drift
// upward. Nothing kills a falling dot; the fade ends the message 62 frames after fall_start.
void step_fall(TableProgram& table) {
    MessageDots& md = table.video.message_dots;
    const MessageTimings& timing = table.config.video.messages;
    const std::uint16_t n = count_frame(md);
    if (n < timing.fall_start) {
        return;
    }
    if (n == timing.fall_start) {
        md.fade_level = FULL_FADE_LEVEL;
        md.fall_offset = 0;
        play_dot_sound(table, timing.fall_sound);
    }
    if (n % 8 == 0) {
        md.fall_offset = static_cast<std::int16_t>(md.fall_offset + PICTURE_WIDTH);
    }
    fade_step(table);
    for (std::size_t k = 0; k < md.dot_count; ++k) {
        if (!md.dead[k]) {
            md.dots[k] =
                moved(md.dots[k], md.fall_offset - std::abs(int{EXPLODE_VELOCITIES[k % 25]}));
        }
    }
}

void step_effect(TableProgram& table) {
    MessageDots& md = table.video.message_dots;
    const MessageTimings& timing = table.config.video.messages;
    switch (md.effect_kind) {
        case EFFECT_EXPLODE:
            step_explode(table);
            break;
        case EFFECT_SNAKE:
            step_snake(md);
            break;
        case EFFECT_WAVE:
            step_wave(md);
            break;
        case EFFECT_LOOP:
            step_loop(table);
            break;
        case EFFECT_FADE:
            step_fade(table);
            break;
        case EFFECT_SLIDE_LEFT:
            step_timed_move(table, timing.slide_start, timing.slide_end, timing.slide_sound,
                            [](std::uint16_t& p) {
                                // Four pixels a frame left; a dot dies once its column is 5 or
                                // less.
                                p = moved(p, -4);
                                return dot_x(p) > 5;
                            });
            break;
        case EFFECT_SLIDE_RIGHT:
            step_timed_move(table, timing.slide_start, timing.slide_end, timing.slide_sound,
                            [](std::uint16_t& p) {
                                // Four pixels a frame right; a dot dies once its column reaches
                                // 315.
                                p = moved(p, 4);
                                return dot_x(p) < 315;
                            });
            break;
        case EFFECT_FALL:
            step_fall(table);
            break;
        case EFFECT_RISE:
            // A dot that would rise above the view's top row dies instead of wrapping round.
            step_timed_move(table, timing.rise_start, timing.rise_end, timing.rise_sound,
                            [](std::uint16_t& p) {
                                // A dot also dies when it lands on row 0 or at the first position
                                // of row 1.
                                const bool above_top = p < PICTURE_WIDTH;
                                p = moved(p, -int{PICTURE_WIDTH});
                                return !above_top && p > PICTURE_WIDTH;
                            });
            break;
        default:
            break;  // still text: the counter stays at 1
    }
}

// Each page keeps its own save list, so a page's dots are restored from what was read off that
// page when they were drawn.
DotSaveList& dot_saves_of_drawn_page(TableProgram& table) {
    return table.video.dot_saves[table.runtime.loop.drawn_page_base == PAGE1_BASE ? 1 : 0];
}

// Dots are restored, saved and drawn plane by plane: one map-mask (or read-map) write a plane.
// Within one list the order does not matter: every entry was saved before any dot was drawn, so
// two entries of one pixel hold the same byte.
void restore_dot_list(platform::Pc& pc, DotSaveList& list) {
    // Masks 1, 2, 4, 8 in turn; the count is cleared after, so restoring twice writes nothing the
    // second time.
    for (std::uint8_t mask = 1; mask <= 8; mask = static_cast<std::uint8_t>(mask << 1)) {
        vga::set_map_mask(pc, mask);
        for (std::size_t e = 0; e < list.count; ++e) {
            const DotSaveEntry& entry = list.entries[e];
            if (entry.plane_mask == mask) {
                // Written at the view segment of the save, not the current one, so the pixels
                // return to the page they came from.
                pc.video_write(static_cast<std::uint16_t>(list.saved_view_segment + entry.address),
                               entry.saved_pixel);
            }
        }
    }
    list.count = 0;
    vga::set_map_mask(pc, vga::ALL_PLANES);
}

// All dots are saved before any is drawn, so two dots on one pixel save the picture's pixel.
void save_and_draw_dots(TableProgram& table, DotSaveList& list) {
    platform::Pc& pc = table.pc;
    const MessageDots& md = table.video.message_dots;
    const std::uint16_t view = table.runtime.loop.view_segment;
    list.saved_view_segment = view;
    // The live dots, plane by plane and in list order within a plane; then each plane's pixels
    // read under one read-map write.
    std::array<std::size_t, 5> plane_start{};
    // A counting sort by plane: the counts go to plane_start[plane + 1], and the running sums make
    // plane_start[q] the first entry of plane q and plane_start[4] the total; dots on planes 0, 2,
    // 2 give 0, 1, 1, 3, 3.
    for (std::size_t k = 0; k < md.dot_count; ++k) {
        if (!md.dead[k]) {
            ++plane_start[(md.dots[k] & 3) + 1];
        }
    }
    for (std::size_t plane = 1; plane < plane_start.size(); ++plane) {
        plane_start[plane] += plane_start[plane - 1];
    }
    std::array<std::size_t, 4> next{plane_start[0], plane_start[1], plane_start[2], plane_start[3]};
    for (std::size_t k = 0; k < md.dot_count; ++k) {
        if (!md.dead[k]) {
            const std::uint16_t p = md.dots[k];
            // Each entry holds the byte address within the view (pixel index / 4) and the
            // one-plane mask of the pixel.
            list.entries[next[p & 3]++] = {static_cast<std::uint16_t>(p >> 2),
                                           static_cast<std::uint8_t>(1U << (p & 3)), 0};
        }
    }
    list.count = static_cast<std::uint16_t>(plane_start[4]);
    for (std::uint8_t plane = 0; plane < 4; ++plane) {
        vga::set_read_map(pc, plane);
        for (std::size_t e = plane_start[plane]; e < plane_start[plane + 1]; ++e) {
            DotSaveEntry& entry = list.entries[e];
            entry.saved_pixel = pc.video_read(static_cast<std::uint16_t>(view + entry.address));
        }
    }
    // Starting from 0 forces a write for the first entry; as entries are sorted by plane, this
    // writes the map mask at most four times.
    std::uint8_t mask = 0;
    for (std::size_t e = 0; e < list.count; ++e) {
        if (list.entries[e].plane_mask != mask) {
            mask = list.entries[e].plane_mask;
            vga::set_map_mask(pc, mask);
        }
        pc.video_write(static_cast<std::uint16_t>(view + list.entries[e].address), MESSAGE_COLOUR);
    }
    vga::set_map_mask(pc, vga::ALL_PLANES);
}

}  // namespace

void build_dot_text_large(TableProgram& table, std::string_view text, std::uint16_t position) {
    build_dot_text(table, text, position, Font::Font8, FONT8_CELL);
}

void build_dot_text_medium(TableProgram& table, std::string_view text, std::uint16_t position) {
    build_dot_text(table, text, position, Font::Font5, FONT5_CELL);
}

// Appends only to a message already built; after no message, or one show_message rejected, it adds
// nothing.
void append_dot_text_large(TableProgram& table, std::string_view text, std::uint16_t position) {
    if (table.video.message_dots.dot_count != 0) {
        add_dot_text(table, text, position, Font::Font8, FONT8_CELL);
    }
}

void append_dot_text_medium(TableProgram& table, std::string_view text, std::uint16_t position) {
    if (table.video.message_dots.dot_count != 0) {
        add_dot_text(table, text, position, Font::Font5, FONT5_APPEND_PITCH);
    }
}

// Sets up a new message in the dots for the effect to animate; the demo override replaces text,
// position, font and effect all together.
void show_message(TableProgram& table, std::string_view text, std::uint16_t position, Font font,
                  std::uint8_t effect) {
    const VideoConfig& config = table.config.video;
    if (config.demo_replaces_messages && table.runtime.launch.demo_mode) {
        text = DEMO_TEXT;
        position = DEMO_POSITION;
        font = Font::Font8;
        effect = EFFECT_STILL;
    }
    // Only the text before any NUL counts, both for the width test and the dots.
    text = text.substr(0, text.find('\0'));
    const std::uint16_t cell = font == Font::Font8 ? FONT8_CELL : FONT5_CELL;
    const std::size_t width = text.size() * cell;
    // Text that is too long or too wide leaves the current message untouched.
    if (text.size() <= MESSAGE_CHARS_MAX && width <= PICTURE_WIDTH) {
        MessageDots& md = table.video.message_dots;
        // Centres the text: a 5-character Font5 text is 55 pixels wide, so it shifts right by
        // (PICTURE_WIDTH - 55) / 2 + 1 from `position`.
        position = static_cast<std::uint16_t>(position + (PICTURE_WIDTH - width) / 2 + 1);
        md.path_index = 0;
        md.effect_kind = effect;
        build_dot_text(table, text, position, font, cell);
        md.delays.fill(0);
        // 1 marks a live message that has not stepped; the fade level is left to each effect to
        // set when its fade starts.
        md.frame_counter = 1;
        set_message_colour(table, FULL_WHITE);
    }
    if (config.message_holds_mode_frames) {
        table.game.timed_mode.mode_frames = MESSAGE_MODE_FRAMES;
    }
}

void restore_message_dots(TableProgram& table) {
    restore_dot_list(table.pc, dot_saves_of_drawn_page(table));
}

void animate_message_dots(TableProgram& table) {
    MessageDots& md = table.video.message_dots;
    // 0 means no message is showing.
    if (md.frame_counter == 0) {
        return;
    }
    // A message ended from outside is only taken off; its effect does not step again.
    if (md.frame_counter != MESSAGE_ENDING) {
        step_effect(table);
    }
    // Previous dots must be restored before the new ones are saved, or the saves would hold
    // message pixels; an ending message is restored, then cleared without drawing.
    DotSaveList& list = dot_saves_of_drawn_page(table);
    restore_dot_list(table.pc, list);
    if (md.frame_counter == MESSAGE_ENDING) {
        md.frame_counter = 0;
        return;
    }
    save_and_draw_dots(table, list);
}

}  // namespace engine::video
