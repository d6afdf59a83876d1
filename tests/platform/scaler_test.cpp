/*
 * Checks how the frontend fits an indexed frame into window memory. place_picture chooses the
 * largest whole scale that fits an area and a centred offset, and shown_area decides which size
 * that area is. PixelFormat::map packs 8-bit red, green and blue into one pixel value.
 * PictureScaler::draw expands a Frame through its 6-bit palette into a PixelTarget and returns the
 * rectangles it wrote; it keeps enough of the last frame and colours that a later draw of the same
 * size writes only what changed, while a new size or invalidate() makes the next draw write the
 * whole window.
 */
#include "platform/frontend/scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::frontend {
namespace {

// The picture is 320x240 at scale 1, so the scale is the smaller of width/320 and height/240, but
// at least 1, and the offsets are (area - scale*picture)/2 rounded down. For 1920x1080 that is
// min(6, 4) = 4, with offsets (1920-1280)/2 = 320 and (1080-960)/2 = 60; for 301x201 the offsets
// are -19/2 and -39/2, expected as -10 and -20, not the truncated -9 and -19.
TEST(PlacePicture, LargestWholeScaleThatFitsCentred) {
    struct Case {
        int width, height;
        Placement expected;
    };
    const Case cases[] = {
        {320, 240, {1, 0, 0}},     {639, 479, {1, 159, 119}},  {640, 480, {2, 0, 0}},
        {1280, 960, {4, 0, 0}},    {1920, 1080, {4, 320, 60}},  // the height decides
        {2000, 500, {2, 680, 10}},                              // and here too
        {300, 200, {1, -10, -20}},  // too small: the middle of the picture shows
        {301, 201, {1, -10, -20}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(place_picture(c.width, c.height), c.expected) << c.width << "x" << c.height;
    }
}

// After a fullscreen switch or Alt+Enter the picture is scaled and centred to what the window
// really shows, whatever size SDL made its memory.
TEST(PlacePicture, FollowsTheShownSizeAfterAFullscreenSwitch) {
    struct Case {
        const char* what;
        Size memory, shown;
        Placement expected;
    };
    // The expectations fit placing into the smaller of memory and shown size in each dimension,
    // with a 0x0 shown size meaning the memory size: 1920x1080 memory shown as 1000x700 gives
    // scale 2 at (1000-640)/2 = 180 and (700-480)/2 = 110.
    const Case cases[] = {
        {"a window", {640, 480}, {640, 480}, {2, 0, 0}},
        {"fullscreen carried out", {1920, 1080}, {1920, 1080}, {4, 320, 60}},
        {"fullscreen asked for, no window manager", {1920, 1080}, {640, 480}, {2, 0, 0}},
        {"fullscreen asked for, window of another size", {1920, 1080}, {1000, 700}, {2, 180, 110}},
        {"back from fullscreen, shown size not looked up again",
         {640, 480},
         {1920, 1080},
         {2, 0, 0}},
        {"shown size not known yet", {1280, 960}, {0, 0}, {4, 0, 0}},
    };
    for (const Case& c : cases) {
        const Size area = shown_area(c.memory, c.shown);
        EXPECT_EQ(place_picture(area.width, area.height), c.expected) << c.what;
    }
}

// Each component drops its loss bits and moves up by its shift, and alpha_mask is or-ed in; the
// defaults are red at 16, green at 8 and blue at 0 with no loss. In 5-6-5 the last case is
// (0x08>>3)<<11 | (0x04>>2)<<5 | 0x08>>3 = 0x0821.
TEST(PixelFormat, MapsComponentsIntoTheirBits) {
    const PixelFormat rgb888{};
    EXPECT_EQ(rgb888.map(0x12, 0x34, 0x56), 0x123456u);
    const PixelFormat argb{.alpha_mask = 0xFF000000u};
    EXPECT_EQ(argb.map(0, 0, 0), 0xFF000000u);
    const PixelFormat rgb565{.bytes_per_pixel = 2,
                             .red_shift = 11,
                             .green_shift = 5,
                             .blue_shift = 0,
                             .red_loss = 3,
                             .green_loss = 2,
                             .blue_loss = 3};
    EXPECT_EQ(rgb565.map(0xFF, 0xFF, 0xFF), 0xFFFFu);
    EXPECT_EQ(rgb565.map(0x08, 0x04, 0x08), 0x0821u);
}

// Fill value for window memory: any pixel still holding it was not written by the draw under test.
constexpr std::uint32_t POISON = 0xDEADBEEF;

// A 32-bit window's memory with a pitch wider than its rows, so that writes past a row show.
struct Window {
    int width, height, pitch_pixels;
    std::vector<std::uint32_t> memory;
    // Three poisoned padding pixels end each row, so a draw that runs past width lands where
    // untouched_outside looks.
    Window(int w, int h) : width(w), height(h), pitch_pixels(w + 3), memory((w + 3) * h, POISON) {}
    PixelTarget target(PixelFormat format = {}) {
        // The pitch is given in bytes, four per 32-bit pixel.
        return PixelTarget{reinterpret_cast<std::uint8_t*>(memory.data()), pitch_pixels * 4, width,
                           height, format};
    }
    std::uint32_t at(int x, int y) const { return memory[y * pitch_pixels + x]; }
    void poison() { std::fill(memory.begin(), memory.end(), POISON); }
    // Whether every pixel outside `rects` (and every byte past a row) is untouched.
    bool untouched_outside(const std::vector<Rect>& rects) const {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < pitch_pixels; ++x) {
                bool inside = false;
                for (const Rect& r : rects) {
                    inside |= x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
                }
                if (!inside && x < width && memory[y * pitch_pixels + x] != POISON) {
                    return false;
                }
                // Padding columns must stay poisoned even where a rectangle reaches over them.
                if (x >= width && memory[y * pitch_pixels + x] != POISON) {
                    return false;
                }
            }
        }
        return true;
    }
};

// A frame whose pixel (x, y) has colour (x + y) % 4; colour c is grey 16*c (6-bit), the overscan
// colour 9 is pure blue.
Frame test_frame() {
    Frame frame;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            frame.pixels[y * SCREEN_WIDTH + x] = static_cast<std::uint8_t>((x + y) % 4);
        }
    }
    // Only colours 0 to 3, which make up the picture, and the blue of colour 9, which is the
    // border, are set.
    for (int c = 0; c < 4; ++c) {
        frame.dac[c * 3] = frame.dac[c * 3 + 1] = frame.dac[c * 3 + 2] =
            static_cast<std::uint8_t>(16 * c);
    }
    frame.dac[9 * 3 + 2] = 63;
    frame.overscan = 9;
    return frame;
}

std::uint32_t grey(int colour) {
    const std::uint8_t v = Frame::expand(static_cast<std::uint8_t>(16 * colour));
    return PixelFormat{}.map(v, v, v);
}

TEST(PictureScaler, FirstFrameFillsTheWholeWindowScaledWithTheBorder) {
    Window window(700, 500);  // scale 2 at (30, 10)
    PictureScaler scaler;
    const auto rects = scaler.draw(test_frame(), window.target());
    // A first draw has no earlier frame to compare with, so it reports the whole window, border
    // included, as one rectangle.
    EXPECT_EQ(rects, (std::vector<Rect>{{0, 0, 700, 500}}));
    EXPECT_TRUE(window.untouched_outside(rects));
    const std::uint32_t blue = 0x0000FF;
    // Points just outside the 640x480 picture at (30, 10): left of x 30, at x 670 = 30 + 640,
    // above y 10 and at y 490 = 10 + 480.
    for (const auto& [x, y] : {std::pair{0, 0}, {29, 250}, {670, 250}, {350, 9}, {350, 490}}) {
        EXPECT_EQ(window.at(x, y), blue) << x << "," << y;
    }
    // Every 17th row and 13th column keeps the check short; each frame pixel must fill the 2x2
    // block at (30 + 2x, 10 + 2y).
    for (int y = 0; y < SCREEN_HEIGHT; y += 17) {
        for (int x = 0; x < SCREEN_WIDTH; x += 13) {
            const std::uint32_t expected = grey((x + y) % 4);
            for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                ASSERT_EQ(window.at(30 + 2 * x + dx, 10 + 2 * y + dy), expected) << x << "," << y;
            }
        }
    }
}

// Colour 3 left only in rows 0 and 1, at columns 3 and 5 and at columns 2 and 4.
void keep_colour_3_in_two_rows(Frame& frame) {
    // Turning every 3 into 2 first leaves the four pixels set next as the only ones of colour 3.
    for (auto& pixel : frame.pixels) {
        pixel = pixel == 3 ? 2 : pixel;
    }
    frame.pixels[3] = frame.pixels[5] = 3;
    frame.pixels[SCREEN_WIDTH + 2] = frame.pixels[SCREEN_WIDTH + 4] = 3;
}

// Each case draws a frame (after `prepare`), poisons the window, applies `change` and draws
// again: the second draw must write exactly the rectangles it reports, and they must show the new
// frame. The window is 700x500: scale 2, picture at (30, 10).
TEST(PictureScaler, RedrawsOnlyWhatChanged) {
    struct Case {
        const char* name;
        void (*prepare)(Frame&);
        void (*change)(Frame&);
        std::vector<Rect> expected;
    };
    const auto none = [](Frame&) {};
    // Pixel (7, 5) at scale 2 is the block at (30 + 14, 10 + 10). Changes in rows 0 and 1 at
    // columns 0 and 300 merge into one band 301*2 = 602 wide and 4 high, while row 100 stays
    // apart. The colour-3 pixels span columns 2 to 5 of rows 0 and 1, so 8x4 at (34, 10). A border
    // colour comes back as top, bottom, left and right strips.
    const Case cases[] = {
        {"nothing", none, none, {}},
        {"one pixel",
         none,
         [](Frame& f) { f.pixels[5 * SCREEN_WIDTH + 7] = 3; },
         {{30 + 14, 10 + 10, 2, 2}}},
        {"rows 0 and 1 as one band, row 100 apart",
         none,
         [](Frame& f) {
             f.pixels[0] = 3;
             f.pixels[SCREEN_WIDTH + 300] = 0;
             f.pixels[100 * SCREEN_WIDTH + 50] = 1;
         },
         {{30, 10, 602, 4}, {30 + 100, 10 + 200, 2, 2}}},
        {"an unused colour", none, [](Frame& f) { f.dac[200 * 3] = 63; }, {}},
        {"a colour used in two rows",
         keep_colour_3_in_two_rows,
         [](Frame& f) { f.dac[3 * 3] = 1; },
         {{30 + 4, 10, 8, 4}}},
        {"the overscan colour",
         none,
         [](Frame& f) { f.dac[9 * 3] = 63; },
         {{0, 0, 700, 10}, {0, 490, 700, 10}, {0, 10, 30, 480}, {670, 10, 30, 480}}},
        {"the overscan index, to an equal colour",
         none,
         [](Frame& f) {
             // Colour 10 gets the blue of colour 9, and the case expects the border to need no
             // redraw although its index changed.
             f.overscan = 10;
             f.dac[10 * 3 + 2] = 63;
         },
         {}},
    };
    for (const Case& c : cases) {
        // A fresh window and scaler per case make the first draw a full one, so the second is
        // compared only with it.
        Window window(700, 500);
        PictureScaler scaler;
        Frame frame = test_frame();
        c.prepare(frame);
        scaler.draw(frame, window.target());
        window.poison();
        c.change(frame);
        const auto rects = scaler.draw(frame, window.target());
        EXPECT_EQ(rects, c.expected) << c.name;
        EXPECT_TRUE(window.untouched_outside(rects)) << c.name;
        for (const Rect& r : rects) {
            for (int y = r.y; y < r.y + r.height; ++y) {
                for (int x = r.x; x < r.x + r.width; ++x) {
                    // Maps a window pixel back to the frame pixel it shows; sx and sy are used
                    // only inside the picture, since outside it the border colour applies.
                    const int sx = (x - 30) / 2;
                    const int sy = (y - 10) / 2;
                    const bool border = x < 30 || x >= 670 || y < 10 || y >= 490;
                    const int colour =
                        border ? frame.overscan : frame.pixels[sy * SCREEN_WIDTH + sx];
                    const std::uint8_t* rgb = &frame.dac[colour * 3];
                    ASSERT_EQ(window.at(x, y),
                              PixelFormat{}.map(Frame::expand(rgb[0]), Frame::expand(rgb[1]),
                                                Frame::expand(rgb[2])))
                        << c.name << " at " << x << "," << y;
                }
            }
        }
    }
}

// Drawn one after another, each frame of a run of changes (and changes undone) leaves the window
// as a fresh draw of that frame alone would: what the scaler keeps of the frames and colours it
// drew before stays true to them.
TEST(PictureScaler, EachFrameOfARunLooksAsIfDrawnAlone) {
    // Step 2 restores a pixel step 1 changed, and step 5 restores a palette entry while the row
    // step 4 painted with it stays, so the scaler must compare with what it last drew, not with
    // older frames.
    const std::vector<void (*)(Frame&)> steps = {
        [](Frame& f) { f.pixels[5 * SCREEN_WIDTH + 7] = 3; },
        [](Frame& f) { f.pixels[5 * SCREEN_WIDTH + 7] = 0; },  // back as it was two frames ago
        [](Frame& f) { f.dac[2 * 3 + 1] = 40; },
        [](Frame& f) { std::fill_n(f.pixels.begin() + 200 * SCREEN_WIDTH, SCREEN_WIDTH, 2); },
        [](Frame& f) { f.dac[2 * 3 + 1] = 32; },  // the colour back, the row stays
        [](Frame& f) { f.pixels[239 * SCREEN_WIDTH + 319] = 1; },
        [](Frame& f) { f.overscan = 1; },
        [](Frame& f) { f.pixels[5 * SCREEN_WIDTH + 7] = 3; },
    };
    Window window(700, 500);
    PictureScaler scaler;
    Frame frame = test_frame();
    scaler.draw(frame, window.target());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i](frame);
        scaler.draw(frame, window.target());
        Window alone(700, 500);
        PictureScaler fresh;
        fresh.draw(frame, alone.target());
        // Whole memories, padding included, are compared, so a stray write in either window also
        // fails.
        EXPECT_TRUE(window.memory == alone.memory) << "after step " << i;
    }
}

TEST(PictureScaler, NewSizeOrInvalidateRedrawsEverything) {
    PictureScaler scaler;
    const Frame frame = test_frame();
    Window small(320, 240);
    scaler.draw(frame, small.target());
    Window large(640, 480);
    // A new target size discards what was drawn before.
    EXPECT_EQ(scaler.draw(frame, large.target()), (std::vector<Rect>{{0, 0, 640, 480}}));
    EXPECT_TRUE(scaler.draw(frame, large.target()).empty());
    scaler.invalidate();
    // Poisoned so the check below proves that invalidate() led to real writes.
    large.poison();
    EXPECT_EQ(scaler.draw(frame, large.target()), (std::vector<Rect>{{0, 0, 640, 480}}));
    // Window (639, 479) at scale 2 and offset 0 shows frame pixel (319, 239).
    EXPECT_EQ(large.at(639, 479), grey((319 + 239) % 4));
}

TEST(PictureScaler, WindowSmallerThanThePictureShowsItsMiddle) {
    Window window(300, 200);  // picture at (-10, -20)
    PictureScaler scaler;
    Frame frame = test_frame();
    EXPECT_EQ(scaler.draw(frame, window.target()), (std::vector<Rect>{{0, 0, 300, 200}}));
    EXPECT_TRUE(window.untouched_outside({{0, 0, 300, 200}}));
    // At scale 1 with offset (-10, -20), window (0, 0) shows frame (10, 20).
    EXPECT_EQ(window.at(0, 0), grey((10 + 20) % 4));
    EXPECT_EQ(window.at(299, 199), grey((309 + 219) % 4));
    // Changes in the hidden part are not drawn; a visible one is clipped to the window.
    window.poison();
    frame.pixels[0] = 3;
    frame.pixels[25 * SCREEN_WIDTH + 5] = 3;
    frame.pixels[25 * SCREEN_WIDTH + 12] = 3;
    // Row 0 lies above the window and is skipped; row 25 changed at columns 5 and 12, a span that
    // falls at window x -5 to 2 on row 5 and is clipped to 3 pixels from 0.
    EXPECT_EQ(scaler.draw(frame, window.target()), (std::vector<Rect>{{0, 5, 3, 1}}));
    EXPECT_TRUE(window.untouched_outside({{0, 5, 3, 1}}));
    EXPECT_EQ(window.at(2, 5), grey(3));
}

TEST(PictureScaler, TwoAndThreeBytePixels) {
    const Frame frame = test_frame();
    const PixelFormat rgb565{.bytes_per_pixel = 2,
                             .red_shift = 11,
                             .green_shift = 5,
                             .blue_shift = 0,
                             .red_loss = 3,
                             .green_loss = 2,
                             .blue_loss = 3};
    const PixelFormat rgb24{.bytes_per_pixel = 3};
    for (const PixelFormat& format : {rgb565, rgb24}) {
        const int bytes = format.bytes_per_pixel;
        const int width = 660;  // scale 2, picture at x 10; border 10 pixels each side
        // Five bytes of row padding, so the pitch is no whole number of pixels, plus one byte past
        // the last row, all 0xAB, catch writes beyond the pixels.
        const int pitch = width * bytes + 5;
        std::vector<std::uint8_t> memory(static_cast<std::size_t>(pitch) * 480 + 1, 0xAB);
        PictureScaler scaler;
        scaler.draw(frame, PixelTarget{memory.data(), pitch, width, 480, format});
        const auto pixel = [&](int x, int y) {
            std::uint32_t value = 0;
            std::memcpy(&value, &memory[y * pitch + x * bytes], bytes);
            return value;
        };
        // Only bytes_per_pixel bytes are read, so the expected value drops any bits map puts above
        // them.
        const std::uint32_t mask = bytes == 2 ? 0xFFFF : 0xFFFFFF;
        EXPECT_EQ(pixel(0, 0), format.map(0, 0, 255) & mask);
        EXPECT_EQ(pixel(659, 479), format.map(0, 0, 255) & mask);
        const std::uint8_t g = Frame::expand(48);
        // Window x 16 and 17 both show frame column 3, whose row-0 colour is (3 + 0) % 4 = 3, a
        // grey of 48; (16, 1) is the second row of that 2x2 block.
        EXPECT_EQ(pixel(10 + 2 * 3, 1), format.map(g, g, g) & mask);
        EXPECT_EQ(pixel(10 + 2 * 3 + 1, 0), format.map(g, g, g) & mask);
        EXPECT_EQ(memory[width * bytes], 0xAB);  // the padding after a row
        EXPECT_EQ(memory.back(), 0xAB);
    }
}

}  // namespace
}  // namespace platform::frontend
