#pragma once
// A table program on a stand-in PC with a tiny data set (a floor-coloured picture with a few
// marked rows, blank fonts and images), driven by a key script per frame and stopped by a power
// off at a frame limit. The launcher's memory block and a recording music driver are registered
// where the launch block points.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/table_config.h"
#include "engine/table_data.h"
#include "engine/table_program.h"
#include "platform/pc.h"

namespace runtime_test {

inline constexpr platform::FarPtr DRIVER{.offset = 0x0010, .segment = 0x9ABC};
inline constexpr platform::FarPtr BLOCK{.offset = 0x0000, .segment = 0x7000};
inline constexpr std::size_t BLOCK_BYTES = 4096;

// The eight nibble characters of a far address in memory order.
inline std::string nibbles(platform::FarPtr address) {
    const std::array<std::uint8_t, 4> bytes{static_cast<std::uint8_t>(address.offset & 0xFF),
                                            static_cast<std::uint8_t>(address.offset >> 8),
                                            static_cast<std::uint8_t>(address.segment & 0xFF),
                                            static_cast<std::uint8_t>(address.segment >> 8)};
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += static_cast<char>('0' + (byte >> 4));
        text += static_cast<char>('0' + (byte & 0x0F));
    }
    return text;
}

// A normal launch block: players "1".."4" or "D", balls, slope and the option character.
inline std::string launch_tail(char players, char options = '1', char balls = '3',
                               char slope = '1') {
    return std::string(" ") + players + nibbles(DRIVER) + nibbles(BLOCK) + std::string(11, 'x') +
           '~' + balls + slope + options;
}

// A frame well inside the main loop's first passes (after 17 fade-in and 177 intro frames).
inline constexpr std::uint64_t FIRST_PASS_FRAME = 200;

class ScriptFrontend : public platform::Frontend {
  public:
    std::multimap<std::uint64_t, std::uint8_t> keys;  // frame -> scan-code byte
    std::uint64_t last_frame = 5000;
    std::function<void(std::uint64_t frame)> on_frame;

    void before_advance(platform::Pc& pc, platform::VirtualTime) override {
        if (pc.frame_number() >= last_frame) {
            throw platform::PowerOff{};
        }
    }
    void on_retrace(platform::Pc& pc, const platform::Frame&) override {
        const auto [first, last] = keys.equal_range(pc.frame_number());
        for (auto it = first; it != last; ++it) {
            pc.press_key_byte(it->second);
        }
        if (on_frame) {
            on_frame(pc.frame_number());
        }
    }
    platform::VirtualTime next_deadline(const platform::Pc&) const override {
        return std::numeric_limits<platform::VirtualTime>::max();
    }
    bool wants_picture(const platform::Pc&) const override { return false; }
};

struct TinyData {
    std::vector<std::uint8_t> picture = std::vector<std::uint8_t>(128'000, 0x2A);
    std::vector<std::uint8_t> palette = std::vector<std::uint8_t>(768, 0);
    std::vector<std::uint8_t> font8 = std::vector<std::uint8_t>(65 * 8, 0);
    std::vector<std::uint8_t> font5 = std::vector<std::uint8_t>(64 * 5, 0);
    std::vector<std::uint8_t> ball = std::vector<std::uint8_t>(4 + 15 * 14, 0x0F);
    engine::TableData data;

    TinyData() {
        for (std::size_t i = 0; i < palette.size(); ++i) {
            palette[i] = static_cast<std::uint8_t>(i * 7);
        }
        // Row y is marked with colour y & 0x7F at its first pixels, so a view shows where it is.
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 8; ++x) {
                picture[static_cast<std::size_t>(y * 320 + x)] =
                    static_cast<std::uint8_t>(y & 0x7F);
            }
        }
        ball[0] = 15;
        ball[2] = 14;
        ball[1] = ball[3] = 0;
        data.picture = picture;
        data.palette = palette;
        data.font8 = font8;
        data.font5 = font5;
        data.ball_sprite = ball;
    }
};

class RuntimeTable : public ::testing::Test {
  protected:
    RuntimeTable() {
        config.game.initial_record.lamps[83] = 0xFF;
        config.game.initial_record.lamps[0] = 1;
        pc.set_frontend(&frontend);
        pc.set_console([this](std::string_view text) { console += text; });
        pc.set_trace_sink([this](std::uint64_t frame, std::string_view line) {
            trace.push_back(std::to_string(frame) + " " + std::string(line));
        });
        pc.register_memory_block(BLOCK, BLOCK_BYTES);
        pc.register_far_entry(DRIVER, [this](platform::Registers& r) {
            driver_calls.push_back({r.ax, r.bx});
            r.ax = 0x0001;
        });
        table = std::make_unique<engine::TableProgram>(pc, config, tiny.data);
        frontend.on_frame = [this](std::uint64_t frame) {
            steps_at_frame.resize(frame + 1, table->runtime.physics_steps);
            steps_at_frame[frame] = table->runtime.physics_steps;
            if (on_frame) {
                on_frame(frame);
            }
        };
    }

    // Whether the game goes on from `frame` to the end of the run, as a player sees it: the
    // balls move in every frame (no modal screen, prompt or menu holds them) and the table is
    // back in game timing.
    bool plays_on_from(std::uint64_t frame) const {
        if (frame + 2 >= steps_at_frame.size()) {
            return false;
        }
        for (std::size_t f = frame + 1; f < steps_at_frame.size(); ++f) {
            if (steps_at_frame[f] <= steps_at_frame[f - 1]) {
                return false;
            }
        }
        return table->runtime.frame_sync.simple_timing == 0;
    }

    // Runs the program with the tail until it ends (its code) or the frame limit (-1).
    int run(const std::string& tail, std::uint64_t frames) {
        pc.set_command_tail(tail);
        frontend.last_frame = frames;
        try {
            return engine::runtime::run_table(*table);
        } catch (const platform::PowerOff&) {
            return -1;
        }
    }

    // Press and release of a key: make code at `frame`, break code `hold` frames later.
    void tap(std::uint64_t frame, std::uint8_t code, std::uint64_t hold = 2) {
        frontend.keys.emplace(frame, code);
        frontend.keys.emplace(frame + hold, static_cast<std::uint8_t>(code | 0x80));
    }

    bool traced(const std::string& text) const {
        for (const std::string& line : trace) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    platform::Pc pc;
    ScriptFrontend frontend;
    TinyData tiny;
    engine::TableConfig config;
    std::unique_ptr<engine::TableProgram> table;
    std::function<void(std::uint64_t)> on_frame;
    std::vector<std::uint32_t> steps_at_frame;  // physics steps run by the start of each frame
    std::string console;
    std::vector<std::string> trace;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> driver_calls;  // service, operation
};

}  // namespace runtime_test
