/*
 * Supplies the sorcery table's video settings as one VideoConfig: the flipper and plunger frame
 * areas, the lamp counts, the lamps that blink in attract mode, the score position and the start
 * frames and sounds of the message effects.
 */
#include <cstdint>

#include "tables/sorcery/config.h"

namespace tables::sorcery {

namespace {

// A short local name for the lamp state that the attract lamp list writes.
constexpr std::uint8_t BLINK = engine::game::LAMP_BLINK;

}  // namespace

engine::video::VideoConfig video_config() {
    // The flipper frame ranges give x and y limits for each flipper, and the upper flipper's range
    // is left empty. The third argument of make_lamp_array repeats lamp_count (82), so the two are
    // kept equal. Each of the three ranges is given the blink state.
    return {
        .flipper_frame_count = 8,
        .plunger = {.x = 300, .width_bytes = 3, .rows = 39},
        .left_flipper_frames = {.x_min = 72, .x_max = 76, .y_min = 358, .y_max = 358},
        .right_flipper_frames = {.x_min = 160, .x_max = 160, .y_min = 358, .y_max = 358},
        .upper_flipper_frames = {},  // no upper flipper
        .image_lamp_count = 60,
        .lamp_count = 82,
        .first_colour_lamp = 0,  // no colour lamps
        .last_colour_lamp = 0,
        .colour_lamps = engine::video::STANDARD_COLOUR_LAMPS,
        .attract_lamps = engine::video::make_lamp_array(
            {{1, 11, BLINK}, {20, 26, BLINK}, {30, 45, BLINK}}, {}, 82),
        .score_first_position = 1,
        .score_first_column = 10,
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

}  // namespace tables::sorcery
