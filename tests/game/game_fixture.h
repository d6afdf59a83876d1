#pragma once
// A fresh table program on a stand-in PC, with a configuration the test may change before use.

#include <array>
#include <cstdint>

#include "engine/table_config.h"
#include "engine/table_data.h"
#include "engine/table_program.h"
#include "platform/pc.h"

namespace game_test {

// Fonts whose glyphs are solid blocks, so every character of a message makes dots.
struct SolidFonts {
    std::array<std::uint8_t, 65 * 8> font8;
    std::array<std::uint8_t, 64 * 5> font5;
    SolidFonts() {
        font8.fill(0xFF);
        font5.fill(0xFF);
    }
    // Gives every glyph its own bits instead, so different texts make different dots.
    void pattern() {
        for (std::size_t i = 0; i < font8.size(); ++i) {
            font8[i] = static_cast<std::uint8_t>(i * 37 + 11);
        }
        for (std::size_t i = 0; i < font5.size(); ++i) {
            font5[i] = static_cast<std::uint8_t>(i * 53 + 7);
        }
    }
};

struct GameFixture {
    platform::Pc pc;
    SolidFonts fonts;
    engine::TableConfig config{};
    engine::TableData data = with_fonts(fonts);
    engine::TableProgram table{pc, config, data};

    static engine::TableData with_fonts(const SolidFonts& fonts) {
        engine::TableData data{};
        data.font8 = fonts.font8;
        data.font5 = fonts.font5;
        return data;
    }
};

}  // namespace game_test
