#pragma once
// Video state of one table program (the mutable part of VideoData).

#include <cstdint>

namespace engine::video {

inline constexpr std::uint16_t PAGE0_BASE = 0x0640;
inline constexpr std::uint16_t PAGE_BYTES = 0x7D00;
inline constexpr std::uint16_t PAGE1_BASE = PAGE0_BASE + PAGE_BYTES;
inline constexpr std::uint16_t PANEL_SPLIT_LINE = 441;
inline constexpr std::uint8_t MESSAGE_COLOUR = 0xFF;

struct VideoState {
    std::uint16_t scroll_offset = 0;
    std::uint16_t work_page = 0;
    std::uint16_t shown_page = 0;
};

}  // namespace engine::video
