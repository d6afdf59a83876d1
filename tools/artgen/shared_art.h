#pragma once
// The graphics shared by the tables: FONT8 and FONT5 (from text-art sources), the LED score
// digits, the pause banner, the ball and the held ball. They use the palette entries below,
// which every table's palette fills with add_shared_colours (or with its own tints).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game/game.h"
#include "tools/artgen/images.h"
#include "tools/artgen/png.h"

namespace artgen {

constexpr std::uint8_t BALL_SHADE_FIRST = 0x60;  // 60h..67h: ball, dark to light
constexpr int BALL_SHADES = 8;
constexpr std::uint8_t LED_LIT = 0x68;
constexpr std::uint8_t LED_DIM = 0x69;
constexpr std::uint8_t BANNER_FRAME = 0x6A;
constexpr std::uint8_t BANNER_FILL = 0x6B;
constexpr std::uint8_t BANNER_TEXT = 0x6C;
constexpr std::uint8_t HELD_BALL_HOLE = 0x6D;
constexpr std::uint8_t PANEL_BACKGROUND = 0x2F;
constexpr std::uint8_t PANEL_RULE = 0x23;
// The status line's texts on the panel: "BALL n" and "PLAYER n".
constexpr std::uint8_t STATUS_BALL_TEXT = engine::game::BALL_TEXT_COLOUR;
constexpr std::uint8_t STATUS_PLAYER_TEXT = engine::game::PLAYER_TEXT_COLOUR;

constexpr int FONT8_GLYPHS = 65;  // 20h..60h, 8 bytes each
constexpr int FONT5_GLYPHS = 64;  // 20h..5Fh, 5 bytes each

struct SharedArt {
    Bytes font8;
    Bytes font5;
    std::vector<Bytes> led_digits;  // 0..9, then the blank digit
    Bytes pause_banner;
    Bytes ball_sprite;
    Bytes held_ball_image;
};

// Reads a text-art font: one glyph a line, "<hex code> <row> <row> ...", '#' a set bit from
// bit 7 down. Throws on a missing, repeated or malformed glyph.
Bytes read_font(const std::string& path, int first_code, int glyphs, int rows, int columns,
                int bytes_per_glyph);

// Builds all shared graphics; `art_dir` holds font5.txt and font8.txt.
SharedArt build_shared_art(const std::string& art_dir);

// The shades of the status line's texts (8-bit components); a table may choose its own, as long
// as they stand out from the panel's background (check_panel_colours).
struct StatusShades {
    std::array<std::uint8_t, 3> ball{120, 220, 255};
    std::array<std::uint8_t, 3> player{255, 208, 80};
};

// Sets the palette entries the shared graphics and the status line use (8-bit components).
void add_shared_colours(Palette& palette, const StatusShades& status = {});

}  // namespace artgen
