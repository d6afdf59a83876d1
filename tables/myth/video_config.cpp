#include <cstddef>
#include <cstdint>
#include <iterator>

#include "tables/myth/config.h"

namespace tables::myth {

namespace {

using engine::video::LampArrayBytes;

// The intro scroll's lamps: shuffle cursor 1, lamps not listed 0, then the terminator.
constexpr LampArrayBytes make_attract_lamps() {
    LampArrayBytes lamps{};
    lamps[0] = 1;
    for (std::size_t n = 2; n <= 4; ++n) {
        lamps[n] = 1;
    }
    for (std::size_t n = 5; n <= 9; ++n) {
        lamps[n] = 3;
    }
    for (std::size_t n = 12; n <= 15; ++n) {
        lamps[n] = 3;
    }
    for (std::size_t n = 21; n <= 36; ++n) {
        lamps[n] = 3;
    }
    lamps[51] = 0xFF;
    return lamps;
}

}  // namespace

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
        .attract_lamps = make_attract_lamps(),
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
