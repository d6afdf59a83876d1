// The lamp engine: image lamps drawn a few a frame (and again on the other page the next frame),
// blinking lamps stepped in a scattered order, colour lamps as DAC entries.

#include <array>
#include <cstdint>

#include "engine/game/state.h"
#include "engine/table_program.h"
#include "engine/video/video.h"

namespace engine::video {

namespace {

// The order in which blinking lamps change. Positions 1..49 are used; position 0 and 50..52
// never select a lamp, so lamp 46 (and lamps above 50) never blink.
constexpr std::array<std::uint8_t, 53> LAMP_SHUFFLE{
    46, 13, 2,  19, 32, 27, 39, 22, 42, 7,  1,  43, 23, 17, 20, 47, 37, 33,
    3,  10, 49, 40, 21, 15, 18, 29, 24, 30, 44, 5,  9,  48, 41, 8,  11, 31,
    35, 50, 12, 4,  36, 26, 38, 6,  34, 16, 45, 28, 14, 25, 34, 23, 30};
constexpr std::uint8_t SHUFFLE_LAST = 50;
constexpr std::uint8_t LAMP_ARRAY_END = 0xFF;
constexpr int LAMP_PASSES = 3;
constexpr std::uint8_t PULSE_TOP = 99;
constexpr std::uint8_t PULSE_RESTART = 5;
constexpr std::uint8_t PULSE_FALL = 50;

struct LampDraw {
    std::uint8_t lamp = 0;
    bool on = false;
    std::uint8_t new_state = 0;
};

void draw_lamp(TableProgram& table, std::span<std::uint8_t> lamps, const LampDraw& draw) {
    lamps[draw.lamp] = draw.new_state;
    const auto& images = table.data.lamp_images;
    const std::size_t which = 2 * (std::size_t{draw.lamp} - 1) + (draw.on ? 1 : 0);
    if (which >= images.size() || images[which].empty()) {
        return;  // a lamp without an image: its state settles, nothing is drawn
    }
    draw_planar_image(table, images[which]);
    PendingLampImages& pending = table.video.pending_lamp_images;
    pending.images[pending.index] = images[which];
    pending.index = static_cast<std::uint8_t>((pending.index + 1) % pending.images.size());
}

// One shuffle step. Returns the blinking lamp to draw, or a lamp of 0 when the pass ends.
LampDraw shuffle_step(std::span<std::uint8_t> lamps) {
    std::uint8_t& cursor = lamps[0];
    const std::uint8_t position = cursor;
    if (position >= LAMP_SHUFFLE.size()) {
        cursor = 1;
        return {};
    }
    const std::uint8_t lamp = LAMP_SHUFFLE[position];
    cursor = static_cast<std::uint8_t>(position + 1);
    if (cursor > SHUFFLE_LAST) {
        cursor = 1;
        return {};
    }
    const std::uint8_t state = lamp < lamps.size() ? lamps[lamp] : LAMP_ARRAY_END;
    switch (state) {
        case game::LAMP_BLINK:
            return {lamp, false, game::LAMP_BLINK_ON};
        case game::LAMP_BLINK_ON:
            return {lamp, true, game::LAMP_BLINK};
        case LAMP_ARRAY_END:
            cursor = 1;
            return {};
        default:
            return {};
    }
}

}  // namespace

void redraw_pending_lamps(TableProgram& table) {
    PendingLampImages& pending = table.video.pending_lamp_images;
    for (Bytes& image : pending.images) {
        if (!image.empty()) {
            draw_planar_image(table, image);
            image = {};
        }
    }
}

void update_lamps(TableProgram& table, std::span<std::uint8_t> lamps) {
    redraw_pending_lamps(table);
    if (lamps.empty()) {
        return;
    }
    const std::uint8_t image_lamp_count = table.config.video.image_lamp_count;
    for (int pass = 0; pass < LAMP_PASSES; ++pass) {
        LampDraw draw;
        bool terminated = false;
        for (std::size_t n = 1; n < lamps.size(); ++n) {
            const std::uint8_t state = lamps[n];
            if (state == LAMP_ARRAY_END) {
                terminated = true;
                break;
            }
            if (n <= image_lamp_count) {
                if (state == game::LAMP_OFF || state == game::LAMP_ON) {
                    const bool on = state == game::LAMP_ON;
                    draw = {static_cast<std::uint8_t>(n), on,
                            on ? game::LAMP_ON_DRAWN : game::LAMP_OFF_DRAWN};
                    break;
                }
            } else if (state >= game::LAMP_BLINK) {
                lamps[n] = step_colour_lamp(table, static_cast<std::uint8_t>(n), state);
            }
        }
        if (draw.lamp == 0) {
            if (!terminated) {
                return;  // an array without its terminator: nothing more is safe to do
            }
            draw = shuffle_step(lamps);
        }
        if (draw.lamp != 0) {
            draw_lamp(table, lamps, draw);
        }
    }
}

std::uint8_t step_colour_lamp(TableProgram& table, std::uint8_t lamp, std::uint8_t state) {
    if (lamp < FIRST_COLOUR_LAMP || lamp - FIRST_COLOUR_LAMP >= int{COLOUR_LAMP_ENTRIES}) {
        return state;
    }
    const unsigned entry_index = lamp - FIRST_COLOUR_LAMP;
    const ColourLampEntry& entry = table.config.video.colour_lamps[entry_index];
    const auto dac = static_cast<std::uint8_t>(COLOUR_LAMP_BASE + entry_index);
    if (state == game::COLOUR_LAMP_DARK) {
        set_dac_entry(table, dac, COLOUR_LAMP_DARK_LEVEL, COLOUR_LAMP_DARK_LEVEL,
                      COLOUR_LAMP_DARK_LEVEL);
        return 1;
    }
    if (state == game::COLOUR_LAMP_LIT) {
        auto lit = [](std::uint8_t shift) {
            const unsigned c = 254U >> (shift + 1U);
            return static_cast<std::uint8_t>(c > 63 ? 63 : c);
        };
        set_dac_entry(table, dac, lit(entry.shift_r), lit(entry.shift_g), lit(entry.shift_b));
        return 2;
    }
    // A pulse rises to 49, falls back to 0 at 99 and repeats from 5; a flashing lamp stays dark
    // on the rise. States above 99 are not pulse states and restart the pulse.
    unsigned level = 0;
    if (state < PULSE_FALL) {
        level = entry.flash_flag ? 0U : state;
    } else if (state <= PULSE_TOP) {
        level = PULSE_TOP - state;
    }
    auto component = [level](std::uint8_t shift) {
        return static_cast<std::uint8_t>(shift >= 8 ? 0 : level >> shift);
    };
    set_dac_entry(table, dac, component(entry.shift_r), component(entry.shift_g),
                  component(entry.shift_b));
    const unsigned next = state + 1U;
    return next > PULSE_TOP ? PULSE_RESTART : static_cast<std::uint8_t>(next);
}

}  // namespace engine::video
