#pragma once
// Video state of one table program: the mutable part of VideoData (page roles, the tables built
// at start-up, the save stacks, the lamp engine's pending images, the score text and the message
// dots with their per-page save lists).

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/table_data.h"

namespace engine::video {

// Video memory: the panel at 0000h, then two whole 320x400 pages of 80-byte rows. Page 1 runs
// past FFFFh and wraps round to 0000h..003Fh, sharing its last 64 bytes with panel row 0.
inline constexpr std::uint16_t PAGE0_BASE = 0x0640;
inline constexpr std::uint16_t PAGE_BYTES = 0x7D00;
inline constexpr std::uint16_t PAGE1_BASE = PAGE0_BASE + PAGE_BYTES;
inline constexpr std::uint16_t ROW_BYTES = 80;
inline constexpr std::uint16_t PICTURE_WIDTH = 320;
inline constexpr std::uint16_t PICTURE_ROWS = 400;
inline constexpr std::uint16_t PANEL_SPLIT_LINE = 441;
inline constexpr std::uint8_t MESSAGE_COLOUR = 0xFF;
inline constexpr std::uint16_t MASKED_CLIP_ROW = 383;

inline constexpr std::uint8_t PANEL_RULE_COLOUR = 0x23;
inline constexpr std::uint8_t PANEL_BACKGROUND = 0x2F;
inline constexpr std::uint8_t COLOUR_LAMP_BASE = 0xA0;
inline constexpr std::uint8_t COLOUR_LAMP_DARK_LEVEL = 3;
inline constexpr std::uint8_t FIRST_COLOUR_LAMP = 51;

// One save stack per page: up to 19 rectangles in a fixed data area (2500 bytes for page 0,
// 2700 for page 1). Entry k lies at data[slots[k]] .. data[slots[k + 1]] and starts with its
// offset, width and height words, then per row the width bytes of planes 0..3.
inline constexpr std::size_t SAVE_SLOTS = 20;
inline constexpr std::size_t SAVE_ENTRIES_MAX = SAVE_SLOTS - 1;
inline constexpr std::size_t SAVE_AREA_BYTES_PAGE0 = 2500;
inline constexpr std::size_t SAVE_AREA_BYTES_PAGE1 = 2700;

struct SaveStack {
    std::uint16_t count = 0;
    std::array<std::uint16_t, SAVE_SLOTS> slots{};
    std::uint16_t capacity = 0;  // bytes of `data` this page may use
    std::array<std::uint8_t, SAVE_AREA_BYTES_PAGE1> data{};
};

// The lamp images drawn by the last update_lamps, drawn again on the other page by the next.
struct PendingLampImages {
    std::uint8_t index = 0;
    std::array<Bytes, 3> images{};
};

// Message dots. The list holds at most DOTS_MAX dots; positions are 320*y + x from the view's
// top-left pixel. The end of the list is `dot_count` and a retired dot is flagged in `dead`, so
// every 16-bit value is a legal position.
inline constexpr std::size_t DOTS_MAX = 1018;
inline constexpr std::size_t DELAYS = 1020;

struct MessageDots {
    std::int16_t fall_offset = 0;
    std::uint8_t effect_kind = 0;
    std::uint16_t path_index = 0;
    std::uint16_t frame_counter = 0;  // 0 idle, 1 just started, FFFFh ends at the next call
    std::uint8_t fade_level = 0;
    std::uint16_t dot_count = 0;  // dot_list_end: index after the last dot
    std::array<std::uint16_t, DOTS_MAX> dots{};
    std::array<std::uint8_t, DOTS_MAX> dead{};
    std::array<std::int16_t, DELAYS> delays{};
};

inline constexpr std::uint16_t MESSAGE_ENDING = 0xFFFF;

// The pixels under one frame's dots on one page, with the view location they were read from.
struct DotSaveEntry {
    std::uint16_t address = 0;  // byte offset from the view's top-left byte
    std::uint8_t plane_mask = 0;
    std::uint8_t saved_pixel = 0;
};

struct DotSaveList {
    std::uint16_t count = 0;
    std::uint16_t saved_view_segment = 0;
    std::array<DotSaveEntry, DOTS_MAX> entries{};
};

constexpr std::array<std::uint16_t, 480> make_row_offsets() {
    std::array<std::uint16_t, 480> offsets{};
    for (std::size_t y = 0; y < offsets.size(); ++y) {
        offsets[y] = static_cast<std::uint16_t>(y * ROW_BYTES);
    }
    return offsets;
}

constexpr std::array<std::uint8_t, 256> make_bit_reverse() {
    std::array<std::uint8_t, 256> reversed{};
    for (unsigned b = 0; b < 256; ++b) {
        unsigned r = 0;
        for (unsigned bit = 0; bit < 8; ++bit) {
            r |= ((b >> bit) & 1U) << (7 - bit);
        }
        reversed[b] = static_cast<std::uint8_t>(r);
    }
    return reversed;
}

struct VideoState {
    std::uint16_t scroll_offset = 0;
    std::uint16_t work_page = 0;
    std::uint16_t shown_page = 0;

    // ROW_OFFSETS (entry y = 80*y) and BIT_REVERSE (each byte with its bits reversed).
    std::array<std::uint16_t, 480> row_offsets = make_row_offsets();
    std::array<std::uint8_t, 256> bit_reverse = make_bit_reverse();

    std::array<SaveStack, 2> save_stacks{SaveStack{.capacity = SAVE_AREA_BYTES_PAGE0},
                                         SaveStack{.capacity = SAVE_AREA_BYTES_PAGE1}};
    PendingLampImages pending_lamp_images;

    std::array<std::uint8_t, 13> score_text{};

    MessageDots message_dots;
    std::array<DotSaveList, 2> dot_saves{};
};

}  // namespace engine::video
