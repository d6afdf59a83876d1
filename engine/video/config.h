#pragma once
// Per-table constants of video and graphics.

#include <cstdint>

namespace engine::video {

struct VideoConfig {
    std::uint8_t flipper_frame_count = 8;
    std::uint8_t image_lamp_count = 50;
    std::uint8_t score_first_position = 1;
    std::uint8_t score_first_column = 10;
    bool format_blanks_leading_zeros = false;
};

}  // namespace engine::video
