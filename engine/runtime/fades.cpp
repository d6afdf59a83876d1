// Palette fades: the whole DAC stepped once a frame towards the table's palette and back.

#include "engine/game/game.h"
#include "engine/runtime/loop.h"
#include "engine/runtime/runtime.h"
#include "engine/table_program.h"

namespace engine::runtime {
namespace {

constexpr std::uint16_t PORT_DAC_WRITE_INDEX = 0x3C8;
constexpr std::uint16_t PORT_DAC_DATA = 0x3C9;
constexpr int FADE_IN_FRAMES = 17;
constexpr int FADE_OUT_FRAMES = 18;
constexpr int GAME_OVER_AFTER_FRAME = 4;

void write_dac(TableProgram& table, const DacComponents& dac) {
    for (std::size_t colour = 0; colour < 256; ++colour) {
        table.pc.out8(PORT_DAC_WRITE_INDEX, static_cast<std::uint8_t>(colour));
        table.pc.out8(PORT_DAC_DATA, dac[3 * colour]);
        table.pc.out8(PORT_DAC_DATA, dac[3 * colour + 1]);
        table.pc.out8(PORT_DAC_DATA, dac[3 * colour + 2]);
    }
}

}  // namespace

// The step never overshoots, so bright targets (45..63) end 1 to 3 short after the 17 frames;
// the short colours are kept, as the table has always shown them.
void fade_in_step(DacComponents& dac, std::span<const std::uint8_t> palette) {
    for (std::size_t i = 0; i < dac.size(); ++i) {
        const std::uint8_t target = i < palette.size() ? palette[i] >> 2 : 0;
        if (dac[i] < target) {
            dac[i] = static_cast<std::uint8_t>(dac[i] + ((target - dac[i]) >> 3) + 1);
        }
    }
}

// Fades from the fade-in's values, not the DAC's present colours, and stops short of black for
// bright components (60 ends at 2).
void fade_out_step(DacComponents& dac) {
    for (std::uint8_t& component : dac) {
        if (component != 0) {
            component = static_cast<std::uint8_t>(component - ((component >> 3) + 1));
        }
    }
}

void fade_in_palette(TableProgram& table) {
    DacComponents& dac = table.runtime.dac_copy;
    dac.fill(0);
    for (int frame = 0; frame < FADE_IN_FRAMES; ++frame) {
        fade_in_step(dac, table.data.palette);
        write_dac(table, dac);
        step_frame(table);
    }
}

void fade_out_palette(TableProgram& table) {
    DacComponents& dac = table.runtime.dac_copy;
    for (int frame = 0; frame < FADE_OUT_FRAMES; ++frame) {
        fade_out_step(dac);
        write_dac(table, dac);
        step_frame(table);
        if (frame == GAME_OVER_AFTER_FRAME && table.game.game_over == 1 &&
            table.runtime.launch.demo_mode != 1) {
            game::show_game_over(table);
        }
    }
}

}  // namespace engine::runtime
