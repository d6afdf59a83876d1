#include <cstdint>

#include "tables/haunt/config.h"

namespace tables::haunt {

namespace {

constexpr std::uint8_t BLINK = engine::game::LAMP_BLINK;

}  // namespace

engine::video::VideoConfig video_config() {
    return {
        .flipper_frame_count = 8,
        .plunger = {.x = 300, .width_bytes = 3, .rows = 39},
        .left_flipper_frames = {.x_min = 72, .x_max = 72, .y_min = 358, .y_max = 358},
        .right_flipper_frames = {.x_min = 160, .x_max = 160, .y_min = 358, .y_max = 358},
        .upper_flipper_frames = {},  // no upper flipper
        .image_lamp_count = 50,
        .lamp_count = 82,
        .first_colour_lamp = 51,
        .last_colour_lamp = 82,
        .colour_lamps = engine::video::STANDARD_COLOUR_LAMPS,
        .attract_lamps = engine::video::make_lamp_array(
            {{1, 14, BLINK}}, {10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 65, 70, 75, 80, 85, 90,
                               95, 99, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95, 5,  30, 40, 70},
            82),
        .score_first_position = 1,
        .score_first_column = 10,
        .format_blanks_leading_zeros = false,
        .messages =
            {
                .explode_start = 100,
                .fade_start = 150,
                .slide_start = 100,
                .slide_end = 180,
                .fall_start = 150,
                .rise_start = 120,
                .rise_end = 150,
                .explode_sound = 0x700B,
                .fall_sound = engine::video::NO_DOT_SOUND,
                .slide_sound = engine::video::NO_DOT_SOUND,
                .rise_sound = engine::video::NO_DOT_SOUND,
            },
        .demo_replaces_messages = false,
        .message_holds_mode_frames = false,
    };
}

}  // namespace tables::haunt
