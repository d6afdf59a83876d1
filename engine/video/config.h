#pragma once
// Per-table constants of video and graphics.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace engine::video {

// How lamp n >= 51 turns a level into its DAC entry A0h + (n - 51).
struct ColourLampEntry {
    std::uint8_t shift_r = 0;
    std::uint8_t shift_g = 0;
    std::uint8_t shift_b = 0;
    std::uint8_t flash_flag = 0;
};

inline constexpr std::size_t COLOUR_LAMP_ENTRIES = 32;
using ColourLampTable = std::array<ColourLampEntry, COLOUR_LAMP_ENTRIES>;

// The picture positions a table's flipper frames use (inclusive ranges over the frames of one
// flipper); the frames carry their positions in their own headers, these say where they must be.
struct FlipperFramePlace {
    std::uint16_t x_min = 0;
    std::uint16_t x_max = 0;
    std::uint16_t y_min = 0;
    std::uint16_t y_max = 0;
};

// Where the plunger image stands: column x, bytes per plane and rows.
struct PlungerGeometry {
    std::uint16_t x = 300;
    std::uint16_t width_bytes = 3;
    std::uint16_t rows = 39;
};

inline constexpr std::uint16_t NO_DOT_SOUND = 0xFFFF;

// Frame-counter values at which the message-dot effects act, and the sounds they play.
struct MessageTimings {
    std::uint16_t explode_start = 100;
    std::uint16_t fade_start = 150;
    std::uint16_t slide_start = 100;
    std::uint16_t slide_end = 180;
    std::uint16_t fall_start = 150;
    std::uint16_t rise_start = 120;
    std::uint16_t rise_end = 150;
    std::uint16_t explode_sound = NO_DOT_SOUND;
    std::uint16_t fall_sound = NO_DOT_SOUND;
    std::uint16_t slide_sound = NO_DOT_SOUND;
    std::uint16_t rise_sound = NO_DOT_SOUND;
};

// Room for a LampArray: shuffle byte, up to 82 lamps, terminator.
inline constexpr std::size_t LAMP_ARRAY_BYTES = 84;
using LampArrayBytes = std::array<std::uint8_t, LAMP_ARRAY_BYTES>;

// Lamps first..last in one state.
struct LampRun {
    std::uint8_t first;
    std::uint8_t last;
    std::uint8_t state;
};

// A LampArray: shuffle cursor 1, the runs' lamps in their states and every other lamp 0, the
// colour lamps from lamp 51 on at `colour_states`, and the terminator FFh after `last_lamp`.
constexpr LampArrayBytes make_lamp_array(std::initializer_list<LampRun> runs,
                                         std::initializer_list<std::uint8_t> colour_states,
                                         std::uint8_t last_lamp) {
    LampArrayBytes lamps{};
    lamps[0] = 1;
    for (const LampRun& run : runs) {
        for (std::size_t n = run.first; n <= run.last; ++n) {
            lamps[n] = run.state;
        }
    }
    std::size_t n = 51;
    for (const std::uint8_t state : colour_states) {
        lamps[n++] = state;
    }
    lamps[std::size_t{last_lamp} + 1] = 0xFF;
    return lamps;
}

struct VideoConfig {
    std::uint8_t flipper_frame_count = 8;
    PlungerGeometry plunger;
    FlipperFramePlace left_flipper_frames;
    FlipperFramePlace right_flipper_frames;
    FlipperFramePlace upper_flipper_frames;  // all zero: no upper flipper

    std::uint8_t image_lamp_count = 50;
    std::uint8_t lamp_count = 82;        // lamp bytes 1..lamp_count, then FFh
    std::uint8_t first_colour_lamp = 0;  // colour lamps in use; 0 = none
    std::uint8_t last_colour_lamp = 0;
    ColourLampTable colour_lamps{};
    LampArrayBytes attract_lamps{};  // the intro scroll's LampArray

    std::uint8_t score_first_position = 1;
    std::uint8_t score_first_column = 10;
    bool format_blanks_leading_zeros = false;

    MessageTimings messages;
    // In demo mode every message becomes "DEMO" in FONT8, still, on view line 180.
    bool demo_replaces_messages = false;
    // Every show_message call ends by setting the timed mode's mode_frames to -40.
    bool message_holds_mode_frames = false;
};

}  // namespace engine::video

namespace engine::video {

// The colour-lamp table that every table but one uses: shifts for red, green, blue and the flash
// flag of colour lamps 51..82.
constexpr ColourLampTable make_standard_colour_lamps() {
    ColourLampTable table{};
    auto set = [&table](std::size_t first, std::size_t last, ColourLampEntry entry) {
        for (std::size_t i = first; i <= last; ++i) {
            table[i] = entry;
        }
    };
    set(0, 1, {1, 1, 1, 0});
    set(2, 2, {0, 5, 0, 1});
    set(3, 7, {0, 8, 8, 1});
    set(8, 15, {3, 3, 1, 0});
    set(16, 16, {0, 0, 0, 0});
    set(17, 17, {1, 1, 6, 0});
    set(18, 18, {1, 1, 1, 1});
    set(19, 19, {0, 8, 0, 1});
    set(20, 20, {5, 0, 5, 1});
    set(21, 21, {4, 5, 0, 1});
    set(22, 22, {1, 1, 1, 0});
    set(23, 23, {2, 5, 0, 1});
    set(24, 24, {6, 7, 0, 0});
    set(25, 25, {3, 4, 1, 0});
    set(26, 30, {1, 2, 3, 1});
    set(31, 31, {0, 0, 0, 0});
    return table;
}

inline constexpr ColourLampTable STANDARD_COLOUR_LAMPS = make_standard_colour_lamps();

}  // namespace engine::video
