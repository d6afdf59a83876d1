/*
 * Writes frames as PNG through libpng's classic write interface and reads PNGs back through its
 * simplified png_image interface. A write goes to PATH.partial first. frame_rgb expands the DAC
 * and maps each pixel to three bytes, and write_png_file drives libpng, turning its errors into
 * text through setjmp. write_png then flushes, closes and renames the file, removing the partial
 * file on any failure.
 */
#include "platform/frontend/png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform::frontend {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::vector<std::uint8_t> frame_rgb(const Frame& frame) {
    // The 768 bytes hold 256 colours of three components each; each pixel value picks its colour
    // at offset pixel * 3.
    std::array<std::uint8_t, 768> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = Frame::expand(frame.dac[i]);
    }
    std::vector<std::uint8_t> rgb(frame.pixels.size() * 3);
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        const std::uint8_t* colour = &colours[frame.pixels[i] * 3];
        rgb[3 * i] = colour[0];
        rgb[3 * i + 1] = colour[1];
        rgb[3 * i + 2] = colour[2];
    }
    return rgb;
}

namespace {

// The PNG library's errors end the write through its jump buffer; the text is kept for the
// caller's one line, instead of being printed beside it. Warnings are left out.
void keep_png_error(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    *text = message;
    // errno was cleared just before the write began, so system error text is added only when such
    // an error happened during the write.
    if (errno != 0) {
        *text += std::string(": ") + std::strerror(errno);
    }
    png_longjmp(png, 1);
}

void ignore_png_warning(png_structp /*png*/, png_const_charp /*message*/) {}

// Writes the PNG into `file`; returns an empty text, or why it failed.
std::string write_png_file(std::FILE* file, const Frame& frame) {
    std::string error;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, keep_png_error, ignore_png_warning);
    // Both pointers get their values before setjmp; locals changed after it would hold
    // indeterminate values once the error path jumps back.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return "out of memory";
    }
    const std::vector<std::uint8_t> rgb = frame_rgb(frame);
    // The row pointers point into rgb, which must outlive png_write_png; both are locals of this
    // call.
    std::vector<png_bytep> rows(SCREEN_HEIGHT);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        rows[y] = const_cast<png_bytep>(rgb.data() + y * SCREEN_WIDTH * 3);
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return error.empty() ? std::string("write failed") : error;
    }
    errno = 0;
    png_init_io(png, file);
    png_set_IHDR(png, info, SCREEN_WIDTH, SCREEN_HEIGHT, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return {};
}

}  // namespace

bool write_png(const std::string& path, const Frame& frame, std::string* error) {
    // Example: 'shot.png' is first written as 'shot.png.partial'.
    const std::string partial = path + ".partial";
    std::string failure;
    {
        File file(std::fopen(partial.c_str(), "wb"));
        if (!file) {
            failure = std::strerror(errno);
        } else {
            // Unbuffered: a failing write fails inside the PNG library, which names it.
            std::setvbuf(file.get(), nullptr, _IONBF, 0);
            failure = write_png_file(file.get(), frame);
            errno = 0;
            // errno is cleared first, so a zero errno after a failed check means there is no
            // system error text to give.
            if (failure.empty() && (std::fflush(file.get()) != 0 || std::ferror(file.get()))) {
                failure = errno != 0 ? std::strerror(errno) : "write failed";
            }
            // release() hands the FILE to fclose so the unique_ptr does not close it a second
            // time; a close error counts only if nothing failed before it.
            if (std::fclose(file.release()) != 0 && failure.empty()) {
                failure = std::strerror(errno);
            }
        }
    }
    if (failure.empty() && std::rename(partial.c_str(), path.c_str()) != 0) {
        failure = std::strerror(errno);
    }
    if (failure.empty()) {
        return true;
    }
    std::remove(partial.c_str());
    if (error != nullptr) {
        *error = failure;
    }
    return false;
}

bool read_png(const std::string& path, RgbImage& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        return false;
    }
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    // format is set before PNG_IMAGE_SIZE, which sizes the buffer from it as width * height * 3
    // bytes; a row stride of 0 lets libpng work out the rows.
    image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    return true;
}

}  // namespace platform::frontend
