// The flippers: their movement and outlines in the collision picture (inside the physics step),
// and their display once per frame by bitmap frames or by palette entries.

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/simulation/simulation.h"
#include "engine/table_program.h"
#include "engine/video/video.h"

namespace engine::simulation {

namespace {

// Requested only when a flipper leaves rest, so a held key sounds once per swing. The request also
// clears sound_holdoff.
constexpr std::uint16_t FLIPPER_SOUND_LEFT = 0x1004;   // effect 4, hard left
constexpr std::uint16_t FLIPPER_SOUND_RIGHT = 0xF004;  // effect 4, hard right
// The third flipper's offsets count from line 200 like the lower flippers' and are used one line
// down and two pixels left of the stored value.
constexpr std::int32_t THIRD_FLIPPER_ADJUST = HALF_PICTURE_BYTES + 318;
// Frames 0..3 belong to the left flipper and 4..7 to the right. The bitmap path also draws frame +
// 4 (8..11) for an extra flipper beside the right one.
constexpr int FLIPPER_FRAMES_PER_SIDE = 4;
// Added to each palette colour of a right frame. Right frame 4 uses D3h + 0Ah = DDh where left
// frame 0 uses D3h, so the two sides span D3h..DCh and DDh..E6h.
constexpr std::uint8_t RIGHT_FRAME_COLOUR_STEP = 0x0A;
constexpr int PALETTE_PAIRS = 10;

enum class Side : std::uint8_t { Left, Right };

// Writes one outline of the list for `position`, at `adjust` from its stored offsets; each
// offset covers `pixels` pixels. Offsets that would leave the picture are skipped.
void write_outline(SimulationState& sim, std::span<const Offsets> outlines, std::uint16_t position,
                   std::int32_t adjust, int pixels, std::uint8_t colour) {
    // A position with no outline in the list draws and erases nothing, so an out-of-range
    // drawn_position only skips the erase.
    if (position >= outlines.size()) {
        return;
    }
    for (const std::uint16_t offset : outlines[position]) {
        for (int i = 0; i < pixels; ++i) {
            // The sum is signed, so an adjust that lands before the picture start gives a negative
            // value that the range test drops instead of wrapping.
            const std::int32_t at = std::int32_t{offset} + adjust + i;
            if (at >= 0 && at < PICTURE_BYTES) {
                sim.collision_picture[static_cast<std::size_t>(at)] = colour;
            }
        }
    }
}

// The old outline is cleared to floor before the new one is drawn, so pixels shared by both
// positions end in flipper colour; the reverse order would leave holes in the new outline.
void redraw_outline(SimulationState& sim, std::span<const Offsets> outlines, std::uint16_t from,
                    std::uint16_t to, std::int32_t adjust, int pixels) {
    write_outline(sim, outlines, from, adjust, pixels, COLOUR_FLOOR);
    write_outline(sim, outlines, to, adjust, pixels, COLOUR_FLIPPER);
}

// Redraws the outline that follows the right flipper's position. Upper draws two pixels per offset
// and reuses the right flipper's drawn_position, which still holds the previous position because
// redraw_flipper updates it only after this call. Third keeps its own drawn position and draws one
// pixel per offset at THIRD_FLIPPER_ADJUST.
void redraw_extra_flipper(TableProgram& table) {
    SimulationState& sim = table.simulation;
    const std::span<const Offsets> outlines = table.data.extra_flipper_outlines;
    switch (table.config.simulation.extra_flipper) {
        case ExtraFlipper::None:
            return;
        case ExtraFlipper::Upper:
            redraw_outline(sim, outlines, sim.right_flipper.drawn_position,
                           sim.right_flipper.position, 0, 2);
            return;
        case ExtraFlipper::Third:
            redraw_outline(sim, outlines, sim.extra_flipper_drawn_position,
                           sim.right_flipper.position, THIRD_FLIPPER_ADJUST, 1);
            sim.extra_flipper_drawn_position = sim.right_flipper.position;
            return;
    }
}

void redraw_flipper(TableProgram& table, Side side) {
    SimulationState& sim = table.simulation;
    const SimulationConfig& config = table.config.simulation;
    // Outline offsets are stored counted from HALF_PICTURE_BYTES. outline_lift moves both outlines
    // back by that many bytes, and right_outline_shift moves the right one further.
    std::int32_t adjust = HALF_PICTURE_BYTES - std::int32_t{config.outline_lift};
    FlipperState& flipper = side == Side::Left ? sim.left_flipper : sim.right_flipper;
    std::span<const Offsets> outlines = table.data.left_flipper_outlines;
    if (side == Side::Right) {
        adjust += config.right_outline_shift;
        outlines = table.data.right_flipper_outlines;
    }
    redraw_outline(sim, outlines, flipper.drawn_position, flipper.position, adjust, 1);
    if (side == Side::Right) {
        redraw_extra_flipper(table);
    }
    // Records what is now in the picture, so the next redraw erases exactly this outline.
    flipper.drawn_position = flipper.position;
}

// Moves a flipper one position per physics step: position falls toward FLIPPER_UP while the key is
// held and climbs back to FLIPPER_AT_REST when released, with a redraw at each move. Example:
// holding the key from rest, the first step sounds and moves to AT_REST − 1; each later step moves
// one further until FLIPPER_UP, where rising drops to 0.
void step_flipper(TableProgram& table, Side side) {
    FlipperState& flipper =
        side == Side::Left ? table.simulation.left_flipper : table.simulation.right_flipper;
    const runtime::KeyState& keys = table.runtime.keys;
    const std::uint8_t key_held =
        side == Side::Left ? keys.left_flipper_key : keys.right_flipper_key;

    // A tilted table forces the flipper to rest and redraws it every step, even when it already
    // rests.
    if (table.runtime.tilt.tilted == 1) {
        flipper.position = FLIPPER_AT_REST;
        flipper.rising = 0;
        redraw_flipper(table, side);
        return;
    }
    if (key_held) {
        // At the top, rising is cleared, so probe_ball no longer reports flipper_contact for this
        // flipper and a held flipper gives no kick.
        if (flipper.position == FLIPPER_UP) {
            flipper.rising = 0;
            return;
        }
        if (flipper.position == FLIPPER_AT_REST) {
            table.game.sound.sound_request =
                side == Side::Left ? FLIPPER_SOUND_LEFT : FLIPPER_SOUND_RIGHT;
            table.game.sound.sound_holdoff = 0;
        }
        flipper.rising = 1;
        flipper.position = static_cast<std::uint16_t>(flipper.position - 1);
        redraw_flipper(table, side);
        return;
    }
    flipper.rising = 0;
    // A resting flipper with no key is not redrawn, so its outline is not rewritten every step.
    if (flipper.position >= FLIPPER_AT_REST) {
        return;
    }
    flipper.position = static_cast<std::uint16_t>(flipper.position + 1);
    redraw_flipper(table, side);
}

// The flipper-art colours that frames 0..3 of the left flipper show; the right flipper's are
// the same plus 0Ah. The other colours of D3h..DCh are hidden.
struct PaletteFrame {
    // The first `shown` entries get palette_flipper_high and the rest palette_flipper_low. Only
    // the split matters, not the order within each part.
    std::array<std::uint8_t, PALETTE_PAIRS> colours;
    int shown;
};
// Indexed by frame modulo 4, so right frames 4..7 reuse these rows with the colour step added.
constexpr std::array<PaletteFrame, FLIPPER_FRAMES_PER_SIDE> PALETTE_FLIPPER_FRAMES{{
    {{0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC}, 4},
    {{0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xD3, 0xDA, 0xDB, 0xDC}, 6},
    {{0xD5, 0xD6, 0xD8, 0xD9, 0xDA, 0xDB, 0xD3, 0xD4, 0xD7, 0xDC}, 6},
    {{0xDC, 0xDB, 0xD9, 0xD6, 0xDA, 0xD8, 0xD7, 0xD5, 0xD4, 0xD3}, 4},
}};

}  // namespace

// Left is stepped before right, and the right redraw also redraws any extra flipper. step_balls
// calls this after moving the balls, so a step's probes see the outlines drawn in the previous
// step.
void step_flippers(TableProgram& table) {
    step_flipper(table, Side::Left);
    step_flipper(table, Side::Right);
}

// A configured hook replaces both built-in paths. Palette display is chosen only when
// palette_flippers is exactly 1.
void show_flipper_frame(TableProgram& table, std::uint8_t frame) {
    if (table.config.hooks.show_flipper_frame) {
        table.config.hooks.show_flipper_frame(table, frame);
    } else if (table.runtime.launch.palette_flippers == 1) {
        show_flipper_frame_palette(table, frame);
    } else {
        show_flipper_frame_bitmap(table, frame);
    }
}

// Keeps, per side, the last frame shown and whether it has been drawn twice. Side 0 covers frames
// below 4.
void show_flipper_frame_bitmap(TableProgram& table, std::uint8_t frame) {
    FlipperDisplay& display = table.simulation.flipper_display;
    const std::size_t side = frame < FLIPPER_FRAMES_PER_SIDE ? 0 : 1;
    const auto draw = [&] {
        video::draw_flipper_frame(table, frame);
        if (side == 1 && table.config.simulation.extra_flipper != ExtraFlipper::None) {
            video::draw_flipper_frame(table,
                                      static_cast<std::uint8_t>(frame + FLIPPER_FRAMES_PER_SIDE));
        }
    };
    // Every new frame is drawn on two consecutive calls, once into each video page.
    if (frame != display.last_flipper_frame[side]) {
        // Example: frame 5 arriving draws and clears the flag. The next call with 5 draws again
        // and sets it, and later calls with 5 draw nothing until the frame changes.
        display.last_flipper_frame[side] = frame;
        draw();
        display.flipper_frame_redrawn[side] = 0;
    } else if (display.flipper_frame_redrawn[side] == 0) {
        draw();
        display.flipper_frame_redrawn[side] = 1;
    }
}

void show_flipper_frame_palette(TableProgram& table, std::uint8_t frame) {
    const SimulationConfig& config = table.config.simulation;
    const PaletteFlipperStyle& style = config.palette_flipper_style;
    // Frames 8 and above are ignored here, so the palette path has no extra-flipper frames.
    if (frame >= 2 * FLIPPER_FRAMES_PER_SIDE) {
        return;
    }
    FlipperDisplay& display = table.simulation.flipper_display;
    const std::size_t side = frame < FLIPPER_FRAMES_PER_SIDE ? 0 : 1;
    // Example: frame 6 uses row 2 with every colour raised by 0Ah.
    const PaletteFrame& pairs = PALETTE_FLIPPER_FRAMES[frame % FLIPPER_FRAMES_PER_SIDE];
    const std::uint8_t colour_step = side == 0 ? 0 : RIGHT_FRAME_COLOUR_STEP;

    auto& hidden = display.hidden_flipper_colours[side];
    std::size_t hidden_count = 0;
    for (int i = 0; i < PALETTE_PAIRS; ++i) {
        const auto colour =
            static_cast<std::uint8_t>(pairs.colours[static_cast<std::size_t>(i)] + colour_step);
        const std::uint8_t level =
            i < pairs.shown ? config.palette_flipper_high : config.palette_flipper_low;
        // Each entry gets the high or low colour by comparing its level with high_threshold. If
        // both configured levels reach the threshold, every entry shows the high colour.
        if (level >= style.high_threshold) {
            video::set_dac_entry(table, colour, style.high.red, style.high.green, style.high.blue);
            continue;
        }
        // With low_blue_is_glow, the blue part follows flipper_glow as it is at call time.
        const std::uint8_t blue = style.low_blue_is_glow ? display.flipper_glow : style.low.blue;
        video::set_dac_entry(table, colour, style.low.red, style.low.green, blue);
        // Entries are added only while two slots remain free, so after the fill below the list
        // always ends in at least two zeros.
        if (style.lists_hidden_colours && hidden_count + 2 < hidden.size()) {
            hidden[hidden_count++] = colour;
        }
    }
    if (style.lists_hidden_colours) {
        // Clears entries left over from an earlier frame that hid more colours.
        std::fill(hidden.begin() + static_cast<std::ptrdiff_t>(hidden_count), hidden.end(), 0);
    }
}

}  // namespace engine::simulation
