#pragma once
// A small table program for the video tests: a stand-in PC, a configuration and fixture images
// whose pixels say which image (and which row and plane) they came from.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/table_config.h"
#include "engine/table_data.h"
#include "engine/table_program.h"
#include "engine/video/state.h"
#include "engine/video/video.h"
#include "platform/pc.h"

namespace video_test {

using Image = std::vector<std::uint8_t>;

inline void put_word(Image& image, std::uint16_t value) {
    image.push_back(static_cast<std::uint8_t>(value & 0xFF));
    image.push_back(static_cast<std::uint8_t>(value >> 8));
}

// A PlanarImage whose every byte is `colour`.
inline Image planar_image(std::uint16_t x, std::uint16_t y, std::uint16_t width_bytes,
                          std::uint16_t rows, std::uint8_t colour) {
    Image image;
    put_word(image, x);
    put_word(image, y);
    put_word(image, width_bytes);
    put_word(image, rows);
    image.insert(image.end(), std::size_t{width_bytes} * 4 * rows, colour);
    return image;
}

// A ChunkyImage (or, without x and y, a sprite) with the given pixels, row by row.
inline Image chunky_image(std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t rows,
                          const std::vector<std::uint8_t>& pixels) {
    Image image;
    image.reserve(8 + pixels.size());
    put_word(image, x);
    put_word(image, y);
    put_word(image, width);
    put_word(image, rows);
    image.insert(image.end(), pixels.begin(), pixels.end());
    return image;
}

inline Image sprite(std::uint16_t width, std::uint16_t rows,
                    const std::vector<std::uint8_t>& pixels) {
    Image image;
    image.reserve(4 + pixels.size());
    put_word(image, width);
    put_word(image, rows);
    image.insert(image.end(), pixels.begin(), pixels.end());
    return image;
}

// FONT8: glyph g has its top row 1000 0000 (one dot at the character's top-left) and, for
// letters, a second row that encodes the glyph number, so different characters differ. Space
// (glyph 0) is empty.
inline Image font8_fixture() {
    Image font(65 * 8, 0);
    for (std::size_t g = 1; g < 65; ++g) {
        font[g * 8] = 0x80;
        font[g * 8 + 1] = static_cast<std::uint8_t>(g << 1);
    }
    return font;
}

inline Image font5_fixture() {
    Image font(64 * 5, 0);
    for (std::size_t g = 1; g < 64; ++g) {
        font[g * 5] = 0x80;
        font[g * 5 + 1] = static_cast<std::uint8_t>((g << 3) & 0xF8);
    }
    return font;
}

inline constexpr std::uint8_t LAMP_OFF_COLOUR_BASE = 0x10;  // lamp n OFF: 10h + n
inline constexpr std::uint8_t LAMP_ON_COLOUR_BASE = 0x60;   // lamp n ON: 60h + n
inline constexpr std::uint8_t DIGIT_COLOUR_BASE = 0xC0;     // digit d: C0h + d, blank CAh

// Lamp n (1..50) is 4x2 pixels at x = 16 * ((n - 1) % 20), y = 20 + 10 * ((n - 1) / 20).
inline std::uint16_t lamp_x(int n) {
    return static_cast<std::uint16_t>(16 * ((n - 1) % 20));
}
inline std::uint16_t lamp_y(int n) {
    return static_cast<std::uint16_t>(20 + 10 * ((n - 1) / 20));
}

struct Fixture {
    platform::Pc pc;
    engine::TableConfig config{};
    std::vector<Image> images;  // the storage behind the spans of `data`
    std::vector<engine::Bytes> lamp_spans;
    std::vector<engine::Bytes> frame_spans;
    std::vector<engine::Bytes> digit_spans;
    Image picture;
    Image font8 = font8_fixture();
    Image font5 = font5_fixture();
    engine::TableData data{};
    std::unique_ptr<engine::TableProgram> table;

    explicit Fixture(const engine::video::VideoConfig& video = {}) {
        config.video = video;
        picture.resize(320 * 400);
        for (std::size_t i = 0; i < picture.size(); ++i) {
            picture[i] = picture_colour(static_cast<int>(i % 320), static_cast<int>(i / 320));
        }
        images.reserve(200);
        for (int n = 1; n <= 50; ++n) {
            lamp_spans.push_back(keep(planar_image(
                lamp_x(n), lamp_y(n), 1, 2, static_cast<std::uint8_t>(LAMP_OFF_COLOUR_BASE + n))));
            lamp_spans.push_back(keep(planar_image(
                lamp_x(n), lamp_y(n), 1, 2, static_cast<std::uint8_t>(LAMP_ON_COLOUR_BASE + n))));
        }
        for (int f = 0; f < 8; ++f) {
            frame_spans.push_back(
                keep(planar_image(72, 358, 2, 3, static_cast<std::uint8_t>(0x90 + f))));
        }
        for (int d = 0; d <= 10; ++d) {
            digit_spans.push_back(
                keep(planar_image(0, 0, 3, 17, static_cast<std::uint8_t>(DIGIT_COLOUR_BASE + d))));
        }
        data.picture = picture;
        data.font8 = font8;
        data.font5 = font5;
        data.lamp_images = lamp_spans;
        data.flipper_frames = frame_spans;
        data.led_digits = digit_spans;
        data.plunger_image = keep(planar_image(300, 0, 3, 39, 0xB7));
        std::vector<std::uint8_t> ball(14 * 14, 0xE8);
        data.held_ball_image = keep(chunky_image(0, 0, 14, 14, ball));
        std::vector<std::uint8_t> banner(66 * 13, 0xE9);
        data.pause_banner = keep(chunky_image(64, 3, 66, 13, banner));
        table = std::make_unique<engine::TableProgram>(pc, config, data);
    }

    engine::Bytes keep(Image image) {
        images.push_back(std::move(image));
        return images.back();
    }

    // The picture's own colours: never 0 and never the message colour.
    static std::uint8_t picture_colour(int x, int y) {
        return static_cast<std::uint8_t>(1 + (x * 7 + y * 3) % 250);
    }

    engine::TableProgram& t() { return *table; }

    // Fills both pages with the picture, as start-up does.
    void start_pages() {
        engine::video::init_video(t());
        engine::video::select_work_page(t(), 0);
        engine::video::copy_picture_to_page(t(), picture);
        engine::video::select_work_page(t(), 1);
        engine::video::copy_picture_to_page(t(), picture);
    }

    void use_page(std::uint16_t base) {
        t().video.work_page = base;
        t().video.shown_page = base == engine::video::PAGE0_BASE ? engine::video::PAGE1_BASE
                                                                 : engine::video::PAGE0_BASE;
    }

    std::uint8_t page_pixel(std::uint16_t page, int x, int y) const {
        return pc.plane_byte(x & 3, static_cast<std::uint16_t>(page + 80 * y + (x >> 2)));
    }
    std::uint8_t panel_pixel(int x, int row) const {
        return pc.plane_byte(x & 3, static_cast<std::uint16_t>(80 * row + (x >> 2)));
    }
    void set_page_pixel(std::uint16_t page, int x, int y, std::uint8_t colour) {
        pc.set_plane_byte(x & 3, static_cast<std::uint16_t>(page + 80 * y + (x >> 2)), colour);
    }

    std::array<std::uint8_t, 3> dac(std::uint8_t index) {
        pc.out8(0x3C7, index);
        return {pc.in8(0x3C9), pc.in8(0x3C9), pc.in8(0x3C9)};
    }
    std::uint8_t crtc(std::uint8_t index) {
        pc.out8(0x3D4, index);
        return pc.in8(0x3D5);
    }
};

}  // namespace video_test
