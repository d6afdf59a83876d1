// The screenshot exit: "screen.pcx", the 320x200 view as the screen shows it (181 view lines and
// 19 panel lines) with the table's palette.

#include <cstdio>
#include <string>

#include "engine/runtime/loop.h"
#include "engine/runtime/runtime.h"
#include "engine/table_program.h"
#include "platform/driver_abi.h"

namespace engine::runtime {
namespace {

constexpr int LINE_PIXELS = 320;
// One plane's bytes per line: in unchained mode each of the four planes holds a quarter of the 320
// pixels.
constexpr int LINE_BYTES = 80;
constexpr int VIEW_LINES = 181;
// 181 + 19 = 200 lines, the full height of the picture.
constexpr int PANEL_LINES = 19;
// In PCX run-length data a byte with both top bits set is a count held in its low six bits, so one
// run covers at most 63 pixels.
constexpr std::uint8_t RUN_MARK = 0xC0;
constexpr std::uint8_t MAX_RUN = 63;
// Marks the 768-byte palette that follows the image data.
constexpr std::uint8_t PALETTE_MARK = 0x0C;
constexpr std::uint16_t PORT_GRAPHICS_INDEX = 0x3CE;
constexpr std::uint16_t PORT_GRAPHICS_DATA = 0x3CF;
// Graphics controller register 4, Read Map Select, picks the plane that video reads return.
constexpr std::uint8_t READ_MAP_SELECT = 4;

const std::string SCREENSHOT_NAME = "screen.pcx";
const std::string SCREENSHOT_TEMPORARY_NAME = "screen.tmp";

// The 16-colour palette field: black, then fifteen reds.
constexpr std::array<std::uint8_t, 48> HEADER_PALETTE{
    0x00, 0x00, 0x00, 0xD5, 0x10, 0x00, 0xC5, 0x0F, 0x00, 0xBA, 0x0F, 0x00, 0xAF, 0x0A, 0x00, 0xA0,
    0x0A, 0x00, 0x95, 0x05, 0x00, 0x85, 0x05, 0x00, 0x7A, 0x05, 0x00, 0x6F, 0x00, 0x00, 0x60, 0x00,
    0x00, 0x55, 0x00, 0x00, 0x45, 0x00, 0x00, 0x3A, 0x00, 0x00, 0x2F, 0x00, 0x00, 0x20, 0x00, 0x00};

// Stores a 16-bit header field low byte first, as PCX fields are little-endian.
void put_word(std::array<std::uint8_t, PCX_HEADER_BYTES>& header, std::size_t at,
              std::uint16_t value) {
    header[at] = static_cast<std::uint8_t>(value & 0xFF);
    header[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Reads `lines` unchained lines from video address `start` (16-bit, wrapping) as chunky pixels:
// pixel x of a line lies in plane x mod 4 at byte x / 4.
std::vector<std::uint8_t> read_video_lines(TableProgram& table, std::uint16_t start, int lines) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(lines) * LINE_PIXELS);
    for (std::uint8_t plane = 0; plane < 4; ++plane) {
        table.pc.out8(PORT_GRAPHICS_INDEX, READ_MAP_SELECT);
        table.pc.out8(PORT_GRAPHICS_DATA, plane);
        for (int line = 0; line < lines; ++line) {
            for (int byte = 0; byte < LINE_BYTES; ++byte) {
                const auto address = static_cast<std::uint16_t>(start + line * LINE_BYTES + byte);
                pixels[static_cast<std::size_t>(line * LINE_PIXELS + byte * 4 + plane)] =
                    table.pc.video_read(address);
            }
        }
    }
    return pixels;
}

// Writes the file under a temporary name and renames it over "screen.pcx" only when it is
// complete; a temporary file that cannot become "screen.pcx" is removed again. Returns a
// description of the failure, or an empty string.
std::string write_screenshot(platform::Pc& pc, std::span<const std::uint8_t> file) {
    const int handle = pc.dos_create(SCREENSHOT_TEMPORARY_NAME);
    if (handle < 0) {
        return "cannot create " + SCREENSHOT_TEMPORARY_NAME;
    }
    const int written = pc.dos_write(handle, file);
    pc.dos_close(handle);
    // A failed write, which gives a negative count, and a short write both fail; the handle is
    // closed first either way.
    if (written != static_cast<int>(file.size())) {
        pc.dos_delete(SCREENSHOT_TEMPORARY_NAME);
        return "cannot write " + SCREENSHOT_TEMPORARY_NAME;
    }
    if (!pc.dos_rename(SCREENSHOT_TEMPORARY_NAME, SCREENSHOT_NAME)) {
        pc.dos_delete(SCREENSHOT_TEMPORARY_NAME);
        return "cannot rename " + SCREENSHOT_TEMPORARY_NAME + " to " + SCREENSHOT_NAME;
    }
    return {};
}

}  // namespace

// Fills a version 5, run-length encoded, 8-bit, single-plane header; bytes not set stay 0,
// including Xmin and Ymin.
std::array<std::uint8_t, PCX_HEADER_BYTES> pcx_header() {
    std::array<std::uint8_t, PCX_HEADER_BYTES> header{};
    header[0] = 0x0A;  // PCX
    header[1] = 0x05;  // version 5
    header[2] = 0x01;  // run-length encoded
    header[3] = 0x08;  // bits per pixel
    // Xmax and Ymax are inclusive: 319 and 199.
    put_word(header, 8, LINE_PIXELS - 1);
    put_word(header, 10, VIEW_LINES + PANEL_LINES - 1);
    // The resolution fields are given the image size, 320 by 200.
    put_word(header, 12, LINE_PIXELS);
    put_word(header, 14, VIEW_LINES + PANEL_LINES);
    std::copy(HEADER_PALETTE.begin(), HEADER_PALETTE.end(), header.begin() + 16);
    header[65] = 1;  // colour planes
    // Bytes per line: 320, one byte per pixel on one plane.
    put_word(header, 66, LINE_PIXELS);
    return header;
}

// A run of 2 to 63 equal bytes becomes the count byte 0xC0 + n and the value; a lone byte of 0xC0
// or more gets the prefix 0xC1 so it is not read as a count. Five zeros give C5 00, a lone 0xD0
// gives C1 D0, and 70 zeros split into FF 00 C7 00.
void encode_run_length(std::span<const std::uint8_t> pixels, std::vector<std::uint8_t>& out) {
    std::size_t i = 0;
    while (i < pixels.size()) {
        const std::uint8_t value = pixels[i];
        if (i + 1 < pixels.size() && pixels[i + 1] == value) {
            std::size_t run = 1;
            while (run < MAX_RUN && i + run < pixels.size() && pixels[i + run] == value) {
                ++run;
            }
            out.push_back(static_cast<std::uint8_t>(RUN_MARK + run));
            out.push_back(value);
            i += run;
        } else {
            if (value >= RUN_MARK) {
                out.push_back(RUN_MARK + 1);
            }
            out.push_back(value);
            i += 1;
        }
    }
}

// The view and the panel are encoded by separate calls, so no run spans the two; the palette is
// padded with zeros or cut to exactly 768 bytes.
std::vector<std::uint8_t> build_pcx_file(std::span<const std::uint8_t> view_pixels,
                                         std::span<const std::uint8_t> panel_pixels,
                                         std::span<const std::uint8_t> palette) {
    std::vector<std::uint8_t> file;
    // Room for the worst case: 2 bytes a pixel.
    file.reserve(PCX_HEADER_BYTES + 2 * (view_pixels.size() + panel_pixels.size()) + 1 + 768);
    const auto header = pcx_header();
    file.insert(file.end(), header.begin(), header.end());
    encode_run_length(view_pixels, file);
    encode_run_length(panel_pixels, file);
    file.push_back(PALETTE_MARK);
    for (std::size_t i = 0; i < 768; ++i) {
        file.push_back(i < palette.size() ? palette[i] : 0);
    }
    return file;
}

// Stops the sound, restores the machine, reads the view and the panel from video memory, saves
// them as screen.pcx and exits with code 0 whether or not the file was saved.
void save_screenshot_and_exit(TableProgram& table) {
    platform::Pc& pc = table.pc;
    const LaunchVariables& launch = table.runtime.launch;
    if (table.config.runtime.screenshot_masks_interrupts) {
        pc.cli();
    }
    pc.trace("screenshot");
    // Only voices 0 and 1 are stopped, and only while sound effects are on; the music is finished
    // whenever the driver is present.
    if (launch.driver_present == 1) {
        if (launch.sound_fx_on == 1) {
            driver_effect_stop(table, table.game.sound.voice_handles[0]);
            driver_effect_stop(table, table.game.sound.voice_handles[1]);
        }
        driver_music(table, platform::driver_abi::MUSIC_FINISH);
    }
    restore_machine(table);

    const auto view = read_video_lines(table, table.runtime.loop.view_segment, VIEW_LINES);
    // The panel is read from video address 0 and the view from view_segment, and they are stacked
    // in that order: view first, then panel.
    const auto panel = read_video_lines(table, 0, PANEL_LINES);
    const auto file = build_pcx_file(view, panel, table.data.palette);
    const std::string failure = write_screenshot(pc, file);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s: screenshot not saved: %s\n", pc.program_name().c_str(),
                     failure.c_str());
    }

    // The start video mode is set only after both reads, so the capture is taken from the picture
    // as it was drawn.
    pc.bios_set_video_mode(launch.start_video_mode);
    pc.dos_exit(0);
}

}  // namespace engine::runtime
