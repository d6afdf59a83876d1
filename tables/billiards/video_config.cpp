/*
 * Builds the billiards table's display settings: flipper and plunger frame positions, lamp counts
 * and ranges, a colour-lamp table altered from the standard one, the attract-mode lamps, the score
 * position and the message animation timings.
 */
#include <cstddef>
#include <cstdint>

#include "tables/billiards/config.h"
#include "tables/billiards/names.h"

namespace tables::billiards {

namespace {

// Short alias so the attract-lamp ranges below fit on one line.
constexpr std::uint8_t BLINK = engine::game::LAMP_BLINK;

// The standard colour-lamp table with entries 0..12 replaced: shifts (1, 1, 0), 2..7 flashing.
constexpr engine::video::ColourLampTable make_colour_lamps() {
    // Starts from the standard table so every entry past 12 keeps its standard value.
    engine::video::ColourLampTable table = engine::video::STANDARD_COLOUR_LAMPS;
    // Entries 0..12 inclusive, thirteen in all, are overwritten; the table must hold at least that
    // many.
    for (std::size_t i = 0; i <= 12; ++i) {
        // Every replaced entry gets the shifts (1, 1, 0); the last field is 1 only for 2..7, so
        // entry 1 becomes {1, 1, 0, 0} and entry 5 becomes {1, 1, 0, 1}.
        table[i] = {1, 1, 0, static_cast<std::uint8_t>(i >= 2 && i <= 7 ? 1 : 0)};
    }
    return table;
}

}  // namespace

// Builds a fresh value on each call, so make_colour_lamps and make_lamp_array run each time.
engine::video::VideoConfig video_config() {
    // The right flipper has a single frame spot, so its minimum and maximum are the same point,
    // while the left one spans the LEFT_FLIPPER_FRAMES box. The attract lamps give lamps 1..11 and
    // 23..42 the blink state.
    return {
        .flipper_frame_count = FLIPPER_FRAME_COUNT,
        .plunger = {.x = PLUNGER_ORIGIN.x,
                    .width_bytes = PLUNGER_WIDTH_BYTES,
                    .rows = PLUNGER_ROWS},
        .left_flipper_frames = {.x_min = LEFT_FLIPPER_FRAMES.x0,
                                .x_max = LEFT_FLIPPER_FRAMES.x1,
                                .y_min = LEFT_FLIPPER_FRAMES.y0,
                                .y_max = LEFT_FLIPPER_FRAMES.y1},
        .right_flipper_frames = {.x_min = RIGHT_FLIPPER_FRAME.x,
                                 .x_max = RIGHT_FLIPPER_FRAME.x,
                                 .y_min = RIGHT_FLIPPER_FRAME.y,
                                 .y_max = RIGHT_FLIPPER_FRAME.y},
        .upper_flipper_frames = {},  // no upper flipper
        .image_lamp_count = IMAGE_LAMP_COUNT,
        .lamp_count = LAMP_COUNT,
        .first_colour_lamp = FIRST_COLOUR_LAMP,
        .last_colour_lamp = LAST_COLOUR_LAMP,
        .colour_lamps = make_colour_lamps(),
        .attract_lamps = engine::video::make_lamp_array({{1, 11, BLINK}, {23, 42, BLINK}},
                                                        {10, 15, 20, 25, 30, 35, 40}, LAMP_COUNT),
        .score_first_position = 5,
        .score_first_column = 14,
        .format_blanks_leading_zeros = true,
        .messages =
            {
                .explode_start = 100,
                .fade_start = 150,
                .slide_start = 100,
                .slide_end = 180,
                .fall_start = 150,
                .rise_start = 120,
                .rise_end = 150,
                .explode_sound = 0x000D,
                .fall_sound = 0x000D,
                .slide_sound = 0x000E,
                .rise_sound = 0x000E,
            },
        .demo_replaces_messages = false,
        .message_holds_mode_frames = false,
    };
}

}  // namespace tables::billiards
