/*
 * Scales an indexed picture by a whole number into a window's packed RGB memory, converting each
 * palette index through a 256-entry colour table built from the frame's DAC. place_picture fixes
 * the scale and offset, and draw compares the frame with the copy kept in last_ through
 * mark_changes and colours_of_row. It then fills the border and hands bands of consecutive changed
 * rows to draw_rows, which converts one window row per source row with widen and copies it for the
 * rest. change_begin_ and change_end_ carry the changed columns from marking to drawing. last_ is
 * updated only after marking, since marking compares against it.
 */
#include "platform/frontend/scaler.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform::frontend {
namespace {

// Intersects rect with the window [0,width) x [0,height); for example {-5, 10, 20, 20} in a
// 10-wide window becomes {0, 10, 10, 20}, and a rect wholly outside gives an all-zero Rect.
Rect clip(const Rect& rect, int width, int height) {
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.width, width);
    const int bottom = std::min(rect.y + rect.height, height);
    if (right <= left || bottom <= top) {
        return Rect{};
    }
    return Rect{left, top, right - left, bottom - top};
}

// The first source index whose whole scaled span lies at or after window position 0, and one
// past the last whose span ends by `extent`.
int first_visible(int offset, int scale) {
    // Rounds the count of hidden source pixels up: offset -7 at scale 3 gives (7 + 2) / 3 = 3, so
    // index 3, starting at window position 2, is first, while index 2, starting at -1, is left
    // out.
    return offset >= 0 ? 0 : (-offset + scale - 1) / scale;
}
int end_visible(int offset, int scale, int extent, int count) {
    // Offset -7, scale 3 and extent 100 give 107 / 3 = 35: index 34 ends at -7 + 35 * 3 = 98,
    // inside the window; the clamp keeps the result in 0..count when the picture lies off either
    // side.
    return std::clamp((extent - offset) / scale, 0, count);
}

// Stores one pixel of a 2-, 3- or 4-byte format; a 3-byte pixel is the value's low three bytes
// in memory order of the host.
template <int BYTES>
void store_pixel(std::uint8_t* out, std::uint32_t colour) {
    if constexpr (BYTES == 2) {
        const auto value = static_cast<std::uint16_t>(colour);
        std::memcpy(out, &value, 2);
    } else if constexpr (BYTES == 4) {
        std::memcpy(out, &colour, 4);
    } else {
        // On a big-endian host the most significant byte comes first in memory, so the low three
        // bytes start one byte in.
        const int low = std::endian::native == std::endian::little ? 0 : 1;
        std::memcpy(out, reinterpret_cast<const std::uint8_t*>(&colour) + low, 3);
    }
}

template <int BYTES>
void fill_rect(std::uint8_t* pixels, int pitch, const Rect& rect, std::uint32_t colour) {
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        // The row offset is widened to ptrdiff_t before the multiplication by pitch, so a large
        // window does not overflow int; rect must already lie within the target.
        std::uint8_t* out = pixels + static_cast<std::ptrdiff_t>(y) * pitch + rect.x * BYTES;
        for (int x = 0; x < rect.width; ++x, out += BYTES) {
            store_pixel<BYTES>(out, colour);
        }
    }
}

// Converts source pixels [first, end) of a row through the colours, each `scale` times; SCALE
// fixes the scale at compile time for the common ones (0: use `scale`).
template <int BYTES, int SCALE>
void widen(std::uint8_t* out, const std::uint8_t* source, int first, int end,
           const std::array<std::uint32_t, 256>& colours, int scale) {
    const int times = SCALE != 0 ? SCALE : scale;
    for (int x = first; x < end; ++x) {
        const std::uint32_t colour = colours[source[x]];
        // With SCALE fixed the inner loop has a constant count the compiler can unroll; any source
        // byte indexes within the 256 colours.
        for (int k = 0; k < times; ++k, out += BYTES) {
            store_pixel<BYTES>(out, colour);
        }
    }
}

void fill(const PixelTarget& target, const Rect& rect, std::uint32_t colour) {
    // Any size other than 2 or 3 bytes is written as 4.
    switch (target.format.bytes_per_pixel) {
        case 2:
            fill_rect<2>(target.pixels, target.pitch, rect, colour);
            break;
        case 3:
            fill_rect<3>(target.pixels, target.pitch, rect, colour);
            break;
        default:
            fill_rect<4>(target.pixels, target.pitch, rect, colour);
            break;
    }
}

}  // namespace

std::uint32_t PixelFormat::map(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const {
    // Drops each component's low loss bits, then shifts it into place; for a 5-6-5 layout (losses
    // 3, 2, 3 and shifts 11, 5, 0) white maps to 31 << 11 | 63 << 5 | 31 = 0xFFFF.
    return static_cast<std::uint32_t>(red >> red_loss) << red_shift |
           static_cast<std::uint32_t>(green >> green_loss) << green_shift |
           static_cast<std::uint32_t>(blue >> blue_loss) << blue_shift | alpha_mask;
}

Placement place_picture(int window_width, int window_height) {
    // The largest whole scale at which both sides fit: a 1000x700 window with a 320x240 picture
    // gives min(3, 2) = 2, placed at x = 180, y = 110.
    const int scale =
        std::max(1, std::min(window_width / SCREEN_WIDTH, window_height / SCREEN_HEIGHT));
    // Halve towards minus infinity so that a window too small for the picture cuts it evenly.
    const auto centre = [](int space) { return space >= 0 ? space / 2 : -((-space + 1) / 2); };
    // A 300x200 window keeps scale 1 and gets x = -10, y = -20, so the picture overhangs equally
    // on both sides; an odd overhang such as -21 gives -11.
    return Placement{scale, centre(window_width - SCREEN_WIDTH * scale),
                     centre(window_height - SCREEN_HEIGHT * scale)};
}

Size shown_area(Size memory, Size shown) {
    const auto within = [](int memory_extent, int shown_extent) {
        // Memory of 1920x1080 shown as 640x480 gives 640x480; a shown extent larger than the
        // memory is cut to the memory's.
        return shown_extent > 0 ? std::min(memory_extent, shown_extent) : memory_extent;
    };
    return Size{within(memory.width, shown.width), within(memory.height, shown.height)};
}

const std::vector<Rect>& PictureScaler::draw(const Frame& frame, const PixelTarget& target) {
    // rects_ is reused, so the vector returned by the last call has its contents replaced here.
    rects_.clear();
    const Placement place = place_picture(target.width, target.height);
    // The picture's window rectangle, clipped; when the picture overhangs the window it equals the
    // window, and the border sides below come out empty.
    const Rect picture =
        clip(Rect{place.x, place.y, SCREEN_WIDTH * place.scale, SCREEN_HEIGHT * place.scale},
             target.width, target.height);
    // Anything that leaves the window memory's contents unknown or the colour values stale forces
    // a redraw of both the picture and the border.
    const bool whole = !valid_ || target.width != width_ || target.height != height_ ||
                       !(target.format == format_);

    // The colours are worked out again only when the palette or the pixel format changed.
    const bool palette_same = !whole && frame.dac == last_.dac;
    // When the palette is the same, colours keeps colours_ and colour_changed stays all false, so
    // mark_changes looks only at pixel differences.
    std::array<std::uint32_t, 256> colours = colours_;
    bool colour_changed[256] = {};
    ColourSet changed_set{};
    for (int i = 0; i < 256 && !palette_same; ++i) {
        colours[i] =
            target.format.map(Frame::expand(frame.dac[i * 3]), Frame::expand(frame.dac[i * 3 + 1]),
                              Frame::expand(frame.dac[i * 3 + 2]));
        colour_changed[i] = colours[i] != colours_[i];
        // Packs the same flags into four 64-bit words, index i at bit i % 64 of word i / 64, so a
        // row's used set is tested against them with four ANDs.
        changed_set[i / 64] |= std::uint64_t{colour_changed[i]} << (i % 64);
    }
    // Compares the new overscan colour with the old overscan index's value, which must happen
    // before colours_ is overwritten on the next line.
    const bool border_changed = whole || colours[frame.overscan] != colours_[last_.overscan];
    colours_ = colours;

    if (whole) {
        width_ = target.width;
        height_ = target.height;
        format_ = target.format;
        // Marks every source row as changed in all columns, and drops the cached row colour sets,
        // since last_ is replaced wholesale below.
        change_begin_.fill(0);
        change_end_.fill(SCREEN_WIDTH);
        row_colours_known_.fill(false);
    } else {
        mark_changes(frame, colour_changed, changed_set);
    }

    if (border_changed) {
        const std::uint32_t border = colours_[frame.overscan];
        const int picture_bottom = picture.y + picture.height;
        const int picture_right = picture.x + picture.width;
        // The top and bottom strips span the full width, and the left and right strips cover only
        // the picture's rows, so the four never overlap.
        const Rect sides[] = {
            {0, 0, target.width, picture.y},
            {0, picture_bottom, target.width, target.height - picture_bottom},
            {0, picture.y, picture.x, picture.height},
            {picture_right, picture.y, target.width - picture_right, picture.height},
        };
        for (const Rect& side : sides) {
            if (side.width > 0 && side.height > 0) {
                fill(target, side, border);
                rects_.push_back(side);
            }
        }
    }

    // Consecutive changed rows make one band, as wide as the union of their changed columns.
    const int first_row = first_visible(place.y, place.scale);
    const int end_row = end_visible(place.y, place.scale, target.height, SCREEN_HEIGHT);
    const int first_column = first_visible(place.x, place.scale);
    const int end_column = end_visible(place.x, place.scale, target.width, SCREEN_WIDTH);
    int row = first_row;
    while (row < end_row) {
        // begin == end marks an unchanged row.
        if (change_begin_[row] >= change_end_[row]) {
            ++row;
            continue;
        }
        const int band_first = row;
        int begin = change_begin_[row];
        int end = change_end_[row];
        // Extends the band while rows keep changing; row ends one past the band, so the continue
        // below moves on without revisiting it.
        for (++row; row < end_row && change_begin_[row] < change_end_[row]; ++row) {
            begin = std::min<int>(begin, change_begin_[row]);
            end = std::max<int>(end, change_end_[row]);
        }
        // Narrows the band to the columns whose whole span is on screen.
        begin = std::max(begin, first_column);
        end = std::min(end, end_column);
        if (begin >= end) {
            continue;
        }
        switch (target.format.bytes_per_pixel) {
            case 2:
                draw_rows<2>(frame, target, band_first, row, begin, end);
                break;
            case 3:
                draw_rows<3>(frame, target, band_first, row, begin, end);
                break;
            default:
                draw_rows<4>(frame, target, band_first, row, begin, end);
                break;
        }
        // Reports the band in window coordinates: columns 10..20 of rows 5..8 at scale 2 and
        // offset (180, 110) give {200, 120, 20, 6}.
        rects_.push_back(
            clip(Rect{place.x + begin * place.scale, place.y + band_first * place.scale,
                      (end - begin) * place.scale, (row - band_first) * place.scale},
                 target.width, target.height));
    }

    if (whole) {
        // After a full redraw one window-sized rectangle replaces the band and border rectangles,
        // since everything was rewritten.
        rects_.assign(1, Rect{0, 0, target.width, target.height});
    }
    // Only the rows that changed are kept anew; every row whose pixels differ was marked.
    if (whole) {
        last_ = frame;
    } else {
        for (int y = 0; y < SCREEN_HEIGHT; ++y) {
            if (change_begin_[y] < change_end_[y]) {
                std::memcpy(last_.pixels.data() + y * SCREEN_WIDTH,
                            frame.pixels.data() + y * SCREEN_WIDTH, SCREEN_WIDTH);
            }
        }
        // dac and overscan are saved on every call, so the next palette_same and border tests
        // compare with this frame.
        last_.dac = frame.dac;
        last_.overscan = frame.overscan;
    }
    valid_ = true;
    return rects_;
}

// A row changed where its pixels differ from the last frame's, or where it shows a colour whose
// value changed; a row whose pixels are the same is searched only when it uses such a colour.
void PictureScaler::mark_changes(const Frame& frame, const bool colour_changed[256],
                                 const ColourSet& changed_set) {
    // When no colour changed, an unchanged row cannot need redrawing, so the per-row colour sets
    // are not even worked out.
    const bool any_colour_changed =
        (changed_set[0] | changed_set[1] | changed_set[2] | changed_set[3]) != 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        const std::uint8_t* now = frame.pixels.data() + y * SCREEN_WIDTH;
        const std::uint8_t* before = last_.pixels.data() + y * SCREEN_WIDTH;
        bool changed = std::memcmp(now, before, SCREEN_WIDTH) != 0;
        if (changed) {
            // The cached colour set describes last_'s row, which draw overwrites with this frame's
            // after marking.
            row_colours_known_[y] = false;
        } else if (any_colour_changed) {
            // This row's pixels equal last_'s, so the set worked out from last_ also holds for
            // this frame.
            const ColourSet& used = colours_of_row(y);
            changed = ((used[0] & changed_set[0]) | (used[1] & changed_set[1]) |
                       (used[2] & changed_set[2]) | (used[3] & changed_set[3])) != 0;
        }
        int begin = 0;
        int end = 0;
        if (changed) {
            const auto differs = [&](int x) {
                // A column counts when its index differs or its index now maps to another colour;
                // trimming from both ends, a row differing only at columns 10 and 200 gives begin
                // 10, end 201.
                return now[x] != before[x] || colour_changed[now[x]];
            };
            // A row marked changed has at least one differing column, found by memcmp or through a
            // bit shared by its colour set and changed_set, so the trimming keeps begin below end.
            while (begin < SCREEN_WIDTH && !differs(begin)) {
                ++begin;
            }
            end = SCREEN_WIDTH;
            while (end > begin && !differs(end - 1)) {
                --end;
            }
        }
        change_begin_[y] = static_cast<std::uint16_t>(begin);
        change_end_[y] = static_cast<std::uint16_t>(end);
    }
}

const PictureScaler::ColourSet& PictureScaler::colours_of_row(int row) {
    // Worked out on first use and kept until mark_changes or a full redraw clears
    // row_colours_known_.
    if (!row_colours_known_[row]) {
        ColourSet used{};
        const std::uint8_t* pixels = last_.pixels.data() + row * SCREEN_WIDTH;
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            // Sets bit index % 64 of word index / 64; index 130, for example, sets bit 2 of word
            // 2.
            used[pixels[x] / 64] |= std::uint64_t{1} << (pixels[x] % 64);
        }
        row_colours_[row] = used;
        row_colours_known_[row] = true;
    }
    return row_colours_[row];
}

template <int BYTES>
void PictureScaler::draw_rows(const Frame& frame, const PixelTarget& target, int first_row,
                              int end_row, int first_column, int end_column) {
    // Recomputes the placement draw used, which depends only on the target's size.
    const Placement place = place_picture(target.width, target.height);
    const int scale = place.scale;
    // first_column comes from first_visible, so left is never negative.
    const int left = place.x + first_column * scale;
    const std::size_t span_bytes =
        static_cast<std::size_t>(end_column - first_column) * scale * BYTES;
    for (int y = first_row; y < end_row; ++y) {
        // The first whole window row of this source row is converted, the others copied from it.
        const int top = place.y + y * scale;
        // Clips this source row's scale window rows to the target vertically.
        const int first = std::max(top, 0);
        const int end = std::min(top + scale, target.height);
        if (first >= end) {
            continue;
        }
        std::uint8_t* converted =
            target.pixels + static_cast<std::ptrdiff_t>(first) * target.pitch + left * BYTES;
        const std::uint8_t* source = frame.pixels.data() + y * SCREEN_WIDTH;
        // Scales 1 to 4 get a compile-time repeat count; larger ones use the runtime count.
        switch (scale) {
            case 1:
                widen<BYTES, 1>(converted, source, first_column, end_column, colours_, scale);
                break;
            case 2:
                widen<BYTES, 2>(converted, source, first_column, end_column, colours_, scale);
                break;
            case 3:
                widen<BYTES, 3>(converted, source, first_column, end_column, colours_, scale);
                break;
            case 4:
                widen<BYTES, 4>(converted, source, first_column, end_column, colours_, scale);
                break;
            default:
                widen<BYTES, 0>(converted, source, first_column, end_column, colours_, scale);
                break;
        }
        // The remaining scale - 1 window rows of this source row are byte copies of the first: at
        // scale 3 one row is converted and copied twice.
        for (int copy = first + 1; copy < end; ++copy) {
            std::memcpy(
                target.pixels + static_cast<std::ptrdiff_t>(copy) * target.pitch + left * BYTES,
                converted, span_bytes);
        }
    }
}

}  // namespace platform::frontend
