/*
 * Returns the table's fixed video settings as one aggregate: the flipper frame ranges, where the
 * plunger sits, 50 lamps with no colour lamps, the lamps lit in attract mode, where the score
 * starts, and the start frames and sounds of the message effects.
 */
#include <cstdint>

#include "tables/myth/config.h"

namespace tables::myth {

namespace {

constexpr std::uint8_t BLINK = engine::game::LAMP_BLINK;
constexpr std::uint8_t OFF = engine::game::LAMP_OFF;

}  // namespace

// Designated initialisers must keep the declaration order of VideoConfig's members, so a new
// setting goes in its declared place; members left out get their default initialisers.
engine::video::VideoConfig video_config() {
    return {
        .flipper_frame_count = 12,
        .plunger = {.x = 304, .width_bytes = 1, .rows = 36},
        .left_flipper_frames = {.x_min = 72, .x_max = 76, .y_min = 354, .y_max = 354},
        .right_flipper_frames = {.x_min = 160, .x_max = 160, .y_min = 354, .y_max = 354},
        .upper_flipper_frames = {.x_min = 244, .x_max = 244, .y_min = 208, .y_max = 209},
        .image_lamp_count = 50,
        .lamp_count = 50,
        .first_colour_lamp = 0,  // no colour lamps
        .last_colour_lamp = 0,
        .colour_lamps = engine::video::STANDARD_COLOUR_LAMPS,
        .attract_lamps = engine::video::make_lamp_array(
            {{2, 4, OFF}, {5, 9, BLINK}, {12, 15, BLINK}, {21, 36, BLINK}}, {}, 50),
        .score_first_position = 1,
        .score_first_column = 10,
        .format_blanks_leading_zeros = false,
        .messages =
            {
                .explode_start = 200,
                .fade_start = 300,
                .slide_start = 200,
                .slide_end = 280,
                .fall_start = 200,
                .rise_start = 220,
                .rise_end = 250,
                .explode_sound = 0x000D,
                .fall_sound = 0x000D,
                .slide_sound = 0x000E,
                .rise_sound = 0x000E,
            },
        .demo_replaces_messages = false,
        .message_holds_mode_frames = false,
    };
}

}  // namespace tables::myth
