#pragma once
// The window's picture without SDL: the 320x240 picture scaled by a whole number into a window's
// pixel memory, drawing only what changed since the last picture drawn, and reporting the
// rectangles of the window that it rewrote so that only those are sent to the display.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/pc.h"

namespace platform::frontend {

// A packed RGB pixel layout of 2, 3 or 4 bytes a pixel in native byte order: each component's
// 8-bit value loses its `loss` low bits and moves up by its `shift`; `alpha_mask` is set in every
// pixel.
struct PixelFormat {
    int bytes_per_pixel = 4;
    int red_shift = 16;
    int green_shift = 8;
    int blue_shift = 0;
    int red_loss = 0;
    int green_loss = 0;
    int blue_loss = 0;
    std::uint32_t alpha_mask = 0;

    std::uint32_t map(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const;
    bool operator==(const PixelFormat&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

// Where the picture goes in a window: the largest whole scale at which all of it fits (at least
// 1, so a window smaller than 320x240 shows the middle of the picture), centred; x and y are the
// window position of the picture's top-left pixel and may be negative.
struct Placement {
    int scale = 1;
    int x = 0;
    int y = 0;
    bool operator==(const Placement&) const = default;
};
Placement place_picture(int window_width, int window_height);

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// The part of a window's memory that the picture is placed in: the size the display really
// shows, as far as the memory reaches. SDL makes the memory desktop-sized as soon as a fullscreen
// switch is asked for; without a window manager to carry the switch out the window keeps its
// size, and a picture centred in the whole memory would be cut off. A shown size not known yet
// (0 or less) stands for the memory's.
Size shown_area(Size memory, Size shown);

// A window's pixel memory: `height` rows of `width` pixels, `pitch` bytes apart.
struct PixelTarget {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
    PixelFormat format;
};

class PictureScaler {
  public:
    // Draws `frame` into `target` and returns the rectangles of the window it rewrote (empty when
    // the picture is the same as the last one drawn). Only rows whose pixels or colours changed
    // are converted, and of those only the columns from the first to the last change. The whole
    // window, border in the overscan colour included, is drawn on the first call, after
    // invalidate() and when the target's size or format changes; the border alone when the
    // overscan colour changes.
    const std::vector<Rect>& draw(const Frame& frame, const PixelTarget& target);
    // The next draw() draws the whole window (its memory was lost, or the display needs all of
    // it again).
    void invalidate() { valid_ = false; }

  private:
    template <int BYTES>
    void draw_rows(const Frame& frame, const PixelTarget& target, int first_row, int end_row,
                   int first_column, int end_column);
    // A set of colour indexes, one bit each.
    using ColourSet = std::array<std::uint64_t, 4>;
    void mark_changes(const Frame& frame, const bool colour_changed[256],
                      const ColourSet& changed_set);
    const ColourSet& colours_of_row(int row);

    bool valid_ = false;
    int width_ = 0;
    int height_ = 0;
    PixelFormat format_;
    Frame last_;
    std::array<std::uint32_t, 256> colours_{};
    // Per source row, the first and one past the last changed column (equal when unchanged).
    std::array<std::uint16_t, SCREEN_HEIGHT> change_begin_{};
    std::array<std::uint16_t, SCREEN_HEIGHT> change_end_{};
    // The colours that each row of the last frame drawn uses, worked out when a colour changes
    // and kept while the row's pixels stay the same.
    std::array<ColourSet, SCREEN_HEIGHT> row_colours_{};
    std::array<bool, SCREEN_HEIGHT> row_colours_known_{};
    std::vector<Rect> rects_;
};

}  // namespace platform::frontend
