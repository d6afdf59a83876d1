#pragma once
// PNG files of scanned-out pictures (captures) and their reading back (tests).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc.h"

namespace platform::frontend {

// 8-bit RGB of a frame through its DAC, 320x240, rows from the top.
std::vector<std::uint8_t> frame_rgb(const Frame& frame);

// Writes the frame as a 320x240 RGB PNG. The picture is written under a temporary name beside
// `path` and renamed when whole, so `path` is never left holding part of a picture. Returns false,
// with the reason in `error` when given (the PNG library's own text where it failed) and nothing
// left behind, when the file cannot be written.
bool write_png(const std::string& path, const Frame& frame, std::string* error = nullptr);

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width x height x 3
};
// Reads any PNG as 8-bit RGB. Returns false when the file is missing or not a PNG.
bool read_png(const std::string& path, RgbImage& image);

}  // namespace platform::frontend
