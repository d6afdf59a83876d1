// Planar and chunky images, the plunger and flipper frames, and the per-page background saves.

#include <algorithm>
#include <cstdint>

#include "engine/table_program.h"
#include "engine/video/drawing.h"
#include "engine/video/image.h"
#include "engine/video/vga.h"
#include "engine/video/video.h"

namespace engine::video {

namespace {

constexpr std::uint16_t PANEL_IMAGE_LAST_ROW = 4;
constexpr std::uint16_t LAST_PICTURE_ROW = PICTURE_ROWS - 1;
// Row 399 of page 1 is panel row 0 in video memory: copies to page 1 stop one row earlier.
constexpr std::uint16_t LAST_PAGE1_SAFE_ROW = PICTURE_ROWS - 2;
constexpr std::uint16_t SAVED_RECT_HEADER_BYTES = 6;

std::uint16_t picture_address(std::uint16_t page, std::uint16_t x, std::uint16_t y) {
    return static_cast<std::uint16_t>(page + y * ROW_BYTES + (x >> 2));
}

SaveStack& work_page_stack(VideoState& video) {
    return video.save_stacks[video.work_page == PAGE1_BASE ? 1 : 0];
}

// Copies the planar image's rows to `address` onward, plane by plane: the rows of one plane never
// share a byte, so the order of the rows does not change what lands, and each plane needs one
// map-mask write.
void copy_planar_rows(platform::Pc& pc, const ImageView& image, std::uint16_t address,
                      std::uint16_t rows) {
    const std::size_t row_bytes = std::size_t{image.width} * 4;
    for (unsigned plane = 0; plane < 4; ++plane) {
        vga::set_map_mask(pc, static_cast<std::uint8_t>(1U << plane));
        auto row = address;
        for (std::uint16_t r = 0; r < rows; ++r) {
            const std::size_t from = r * row_bytes + plane * image.width;
            pc.video_write_row(row, image.pixels.subspan(from, image.width));
            row = static_cast<std::uint16_t>(row + ROW_BYTES);
        }
    }
    vga::set_map_mask(pc, vga::ALL_PLANES);
}

void draw_chunky_opaque(platform::Pc& pc, const ImageView& image, std::uint16_t address,
                        std::uint16_t x) {
    vga::PlaneSelect planes(pc);
    for (std::uint16_t r = 0; r < image.rows; ++r) {
        unsigned plane = x & 3;
        std::uint16_t a = address;
        for (std::uint16_t i = 0; i < image.width; ++i) {
            planes.map_mask(static_cast<std::uint8_t>(1U << plane));
            pc.video_write(a, image.pixels[std::size_t{r} * image.width + i]);
            if (++plane == 4) {
                plane = 0;
                a = static_cast<std::uint16_t>(a + 1);
            }
        }
        address = static_cast<std::uint16_t>(address + ROW_BYTES);
    }
}

// Draws a chunky image opaque at (x, y) into both pages. Rows below the picture are cut, and page
// 1 stops one row earlier, where its row 399 is the panel's row 0 in video memory.
void draw_chunky_into_both_pages(platform::Pc& pc, ImageView image, std::uint16_t x,
                                 std::uint16_t y) {
    const std::uint16_t rows = image.rows;
    auto rows_down_to = [&](std::uint16_t last_row) {
        return y > last_row
                   ? std::uint16_t{0}
                   : std::min<std::uint16_t>(rows, static_cast<std::uint16_t>(last_row - y + 1));
    };
    const std::uint16_t a0 = picture_address(PAGE0_BASE, x, y);
    image.rows = rows_down_to(LAST_PICTURE_ROW);
    draw_chunky_opaque(pc, image, a0, x);
    image.rows = rows_down_to(LAST_PAGE1_SAFE_ROW);
    draw_chunky_opaque(pc, image, static_cast<std::uint16_t>(a0 + PAGE_BYTES), x);
    vga::set_map_mask(pc, vga::ALL_PLANES);
}

void put_word(SaveStack& stack, std::size_t at, std::uint16_t value) {
    stack.data[at] = static_cast<std::uint8_t>(value & 0xFF);
    stack.data[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t get_word(const SaveStack& stack, std::size_t at) {
    return static_cast<std::uint16_t>(stack.data[at] | stack.data[at + 1] << 8);
}

}  // namespace

void draw_planar_image(TableProgram& table, Bytes image) {
    const ImageView view = ImageView::planar(image);
    draw_planar_image_at(table, image, view.x, view.y);
}

void draw_planar_image_at(TableProgram& table, Bytes image, std::uint16_t x, std::uint16_t y) {
    const ImageView view = ImageView::planar(image);
    std::uint16_t address = picture_address(0, x, y);
    if (y > PANEL_IMAGE_LAST_ROW) {
        address = static_cast<std::uint16_t>(address + table.video.work_page);
    }
    copy_planar_rows(table.pc, view, address, view.rows);
}

void draw_masked_image(TableProgram& table, std::int16_t x, std::uint16_t y, Bytes sprite) {
    platform::Pc& pc = table.pc;
    const ImageView view = ImageView::sprite(sprite);
    int rows = view.rows;
    if (y >= MASKED_CLIP_ROW) {
        rows -= y - MASKED_CLIP_ROW;
    }
    const auto ux = static_cast<std::uint16_t>(x);
    const std::uint16_t address = picture_address(table.video.work_page, ux, y);
    // Plane by plane: every pixel has its own byte and plane, so the order of the writes does
    // not change the result, and each plane needs one map-mask write.
    for (unsigned first = 0; first < 4 && first < view.width; ++first) {
        const unsigned plane = (ux + first) & 3;
        const unsigned byte_offset = ((ux & 3) + first) >> 2;
        bool mask_set = false;
        for (int r = 0; r < rows; ++r) {
            const std::size_t row = std::size_t(r) * view.width;
            auto a = static_cast<std::uint16_t>(address + r * ROW_BYTES + byte_offset);
            for (unsigned i = first; i < view.width; i += 4) {
                const std::uint8_t pixel = view.pixels[row + i];
                if (pixel != 0) {
                    if (!mask_set) {
                        vga::set_map_mask(pc, static_cast<std::uint8_t>(1U << plane));
                        mask_set = true;
                    }
                    pc.video_write(a, pixel);
                }
                a = static_cast<std::uint16_t>(a + 1);
            }
        }
    }
}

void draw_plunger(TableProgram& table, std::uint16_t row) {
    platform::Pc& pc = table.pc;
    const ImageView view = ImageView::planar(table.data.plunger_image);
    const std::size_t row_bytes = std::size_t{view.width} * 4;
    std::uint16_t a0 = picture_address(PAGE0_BASE, view.x, row);
    for (std::uint16_t r = 0; r < view.rows; ++r) {
        const unsigned picture_row = unsigned{row} + r;
        if (picture_row > LAST_PICTURE_ROW) {
            break;
        }
        const bool onto_page1 = picture_row <= LAST_PAGE1_SAFE_ROW;
        const auto a1 = static_cast<std::uint16_t>(a0 + PAGE_BYTES);
        for (unsigned plane = 0; plane < 4; ++plane) {
            vga::set_map_mask(pc, static_cast<std::uint8_t>(1U << plane));
            const auto plane_row =
                view.pixels.subspan(r * row_bytes + plane * view.width, view.width);
            pc.video_write_row(a0, plane_row);
            if (onto_page1) {
                pc.video_write_row(a1, plane_row);
            }
        }
        a0 = static_cast<std::uint16_t>(a0 + ROW_BYTES);
    }
    vga::set_map_mask(pc, vga::ALL_PLANES);
}

void draw_flipper_frame(TableProgram& table, std::uint8_t frame) {
    const auto& frames = table.data.flipper_frames;
    const std::size_t count =
        std::min<std::size_t>(table.config.video.flipper_frame_count, frames.size());
    if (count == 0) {
        return;
    }
    const ImageView view = ImageView::planar(frames[std::min<std::size_t>(frame, count - 1)]);
    copy_planar_rows(table.pc, view, picture_address(table.video.work_page, view.x, view.y),
                     view.rows);
}

void save_background(TableProgram& table, std::int16_t x, std::uint16_t y, std::uint8_t width,
                     std::uint8_t height) {
    platform::Pc& pc = table.pc;
    VideoState& video = table.video;
    if (y >= PICTURE_ROWS) {
        return;
    }
    const std::uint16_t rows = std::min<std::uint16_t>(height, PICTURE_ROWS - y);
    if (rows == 0) {
        return;
    }
    const auto ux = static_cast<std::uint16_t>(x);
    const auto offset = static_cast<std::uint16_t>(y * ROW_BYTES + (ux >> 2));
    const auto width_bytes =
        static_cast<std::uint16_t>(((unsigned{ux} + width + 3) >> 2) - (ux >> 2));
    SaveStack& stack = work_page_stack(video);
    const std::size_t start = stack.slots[stack.count];
    const std::size_t size = SAVED_RECT_HEADER_BYTES + std::size_t{width_bytes} * 4 * rows;
    // A save that does not fit the stack's entries or bytes is dropped; its rectangle is then
    // not restored, which leaves a ball image behind but never writes past the stack.
    if (stack.count >= SAVE_ENTRIES_MAX || start + size > stack.capacity) {
        return;
    }
    put_word(stack, start, offset);
    put_word(stack, start + 2, width_bytes);
    put_word(stack, start + 4, rows);
    // Stored row by row, the four planes of a row one after another; read plane by plane, with
    // one read-map write a plane.
    const std::size_t first = start + SAVED_RECT_HEADER_BYTES;
    const std::size_t saved_row_bytes = std::size_t{width_bytes} * 4;
    for (unsigned plane = 0; plane < 4; ++plane) {
        vga::set_read_map(pc, static_cast<std::uint8_t>(plane));
        for (std::uint16_t r = 0; r < rows; ++r) {
            const auto row = static_cast<std::uint16_t>(video.work_page + offset + r * ROW_BYTES);
            const std::size_t at = first + r * saved_row_bytes + plane * width_bytes;
            pc.video_read_row(row, std::span(stack.data).subspan(at, width_bytes));
        }
    }
    stack.count = static_cast<std::uint16_t>(stack.count + 1);
    stack.slots[stack.count] = static_cast<std::uint16_t>(first + saved_row_bytes * rows);
}

void restore_backgrounds(TableProgram& table) {
    platform::Pc& pc = table.pc;
    VideoState& video = table.video;
    SaveStack& stack = work_page_stack(video);
    while (stack.count > 0) {
        stack.count = static_cast<std::uint16_t>(stack.count - 1);
        const std::size_t start = stack.slots[stack.count];
        const std::uint16_t offset = get_word(stack, start);
        const std::uint16_t width_bytes = get_word(stack, start + 2);
        const std::uint16_t rows = get_word(stack, start + 4);
        // Plane by plane, as saved; a saved rectangle is narrower than a picture row, so its
        // rows of one plane never share a byte.
        const std::size_t first = start + SAVED_RECT_HEADER_BYTES;
        const std::size_t saved_row_bytes = std::size_t{width_bytes} * 4;
        for (unsigned plane = 0; plane < 4; ++plane) {
            vga::set_map_mask(pc, static_cast<std::uint8_t>(1U << plane));
            for (std::uint16_t r = 0; r < rows; ++r) {
                const auto row =
                    static_cast<std::uint16_t>(video.work_page + offset + r * ROW_BYTES);
                const std::size_t at = first + r * saved_row_bytes + plane * width_bytes;
                pc.video_write_row(row, std::span(stack.data).subspan(at, width_bytes));
            }
        }
    }
    vga::set_map_mask(pc, vga::ALL_PLANES);
}

void draw_ball_both_pages(TableProgram& table, std::int16_t x, std::uint16_t y) {
    VideoState& video = table.video;
    constexpr std::uint8_t HELD_BALL_SIZE = 14;
    const std::uint16_t work_page = video.work_page;
    video.work_page = PAGE0_BASE;
    save_background(table, x, y, HELD_BALL_SIZE, HELD_BALL_SIZE);
    video.work_page = PAGE1_BASE;
    save_background(table, x, y, HELD_BALL_SIZE, HELD_BALL_SIZE);
    video.work_page = work_page;

    draw_chunky_into_both_pages(table.pc, ImageView::chunky(table.data.held_ball_image),
                                static_cast<std::uint16_t>(x), y);
}

void draw_chunky_image_both_pages(TableProgram& table, Bytes image) {
    const ImageView view = ImageView::chunky(image);
    draw_chunky_into_both_pages(table.pc, view, view.x, view.y);
}

// The pause banner: opaque into the panel at its own header position.
void draw_panel_chunky(TableProgram& table, Bytes image) {
    const ImageView view = ImageView::chunky(image);
    draw_chunky_opaque(table.pc, view, picture_address(0, view.x, view.y), view.x);
    vga::set_map_mask(table.pc, vga::ALL_PLANES);
}

}  // namespace engine::video
