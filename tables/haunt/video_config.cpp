#include <cstdint>

#include "tables/haunt/config.h"
#include "tables/haunt/names.h"

namespace tables::haunt {

namespace {

constexpr std::uint8_t BLINK = engine::game::LAMP_BLINK;

}  // namespace

engine::video::VideoConfig video_config() {
    return {
        .flipper_frame_count = FLIPPER_FRAME_COUNT,
        .plunger = {.x = PLUNGER_ORIGIN.x,
                    .width_bytes = PLUNGER_WIDTH_BYTES,
                    .rows = PLUNGER_ROWS},
        .left_flipper_frames = {.x_min = LEFT_FLIPPER_FRAME.x,
                                .x_max = LEFT_FLIPPER_FRAME.x,
                                .y_min = LEFT_FLIPPER_FRAME.y,
                                .y_max = LEFT_FLIPPER_FRAME.y},
        .right_flipper_frames = {.x_min = RIGHT_FLIPPER_FRAME.x,
                                 .x_max = RIGHT_FLIPPER_FRAME.x,
                                 .y_min = RIGHT_FLIPPER_FRAME.y,
                                 .y_max = RIGHT_FLIPPER_FRAME.y},
        .upper_flipper_frames = {},  // no upper flipper
        .image_lamp_count = IMAGE_LAMP_COUNT,
        .lamp_count = LAMP_COUNT,
        .first_colour_lamp = FIRST_COLOUR_LAMP,
        .last_colour_lamp = LAMP_COUNT,
        .colour_lamps = engine::video::STANDARD_COLOUR_LAMPS,
        .attract_lamps = engine::video::make_lamp_array(
            {{1, 14, BLINK}}, {10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 65, 70, 75, 80, 85, 90,
                               95, 99, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95, 5,  30, 40, 70},
            LAMP_COUNT),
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
