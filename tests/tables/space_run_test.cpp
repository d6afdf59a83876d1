// The space table's routines at their places in the real main loop: a demo run on the tiny data
// set, checked frame by frame from the frontend's retrace.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/table_program.h"
#include "platform/pc.h"
#include "tables/space/config.h"
#include "tables/space/state.h"
#include "tables/tiny_data.h"

namespace space_test {
namespace {

using namespace tables::space;

constexpr platform::FarPtr DRIVER{.offset = 0x0010, .segment = 0x9ABC};
constexpr platform::FarPtr BLOCK{.offset = 0x0000, .segment = 0x7000};

std::string nibbles(platform::FarPtr address) {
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

class Frontend : public platform::Frontend {
  public:
    std::uint64_t last_frame = 0;
    std::function<void(std::uint64_t)> on_frame;
    void before_advance(platform::Pc& pc, platform::VirtualTime) override {
        if (pc.frame_number() >= last_frame) {
            throw platform::PowerOff{};
        }
    }
    void on_retrace(platform::Pc& pc, const platform::Frame&) override {
        on_frame(pc.frame_number());
    }
    platform::VirtualTime next_deadline(const platform::Pc&) const override {
        return std::numeric_limits<platform::VirtualTime>::max();
    }
    bool wants_picture(const platform::Pc&) const override { return false; }
};

// Traces the running light's phase at the start of every main-loop pass.
void trace_pass_phase(engine::TableProgram& table) {
    table.pc.trace("pass " + std::to_string(variables(table).light_phase));
}

TEST(SpaceRun, TheTableStepsRunAtTheirPlacesInTheDemo) {
    table_test::TinyData tiny;
    std::vector<std::uint8_t> ball(4 + 15 * 14, 0x0F);
    ball[0] = 15;
    ball[2] = 14;
    tiny.bind();
    tiny.data.ball_sprite = ball;
    platform::Pc pc;
    Frontend frontend;
    pc.set_frontend(&frontend);
    pc.register_memory_block(BLOCK, 4096);
    pc.register_far_entry(DRIVER, [](platform::Registers& r) { r.ax = 0x0001; });
    std::vector<std::string> trace;
    pc.set_trace_sink([&](std::uint64_t frame, std::string_view line) {
        trace.push_back(std::to_string(frame) + " " + std::string(line));
    });
    engine::TableConfig config = table_config();
    config.hooks.pass_start = trace_pass_phase;
    engine::TableProgram table(pc, config, tiny.data);
    // Demo, palette flippers (no flipper images in the tiny data), three balls, slope 1.
    pc.set_command_tail(std::string(" D") + nibbles(DRIVER) + nibbles(BLOCK) +
                        std::string(11, 'x') + "~31" + static_cast<char>('0' + 8));

    // What the frontend sees at each retrace.
    struct Seen {
        std::uint16_t skill_shot_timer;
        std::uint8_t gate_closed;
        std::uint8_t gate_lamp;
    };
    std::vector<Seen> seen;
    bool moved_out = false;
    frontend.last_frame = 1500;
    frontend.on_frame = [&](std::uint64_t) {
        const SpaceVariables& shared = variables(table);
        auto& slots = table.simulation.ball_slots;
        seen.push_back({shared.counters.skill_shot_timer, table.simulation.shooter_gate_closed,
                        table.game.player_record.lamps[LAMP_SHOOTER_GATE]});
        // The tiny picture has no walls: carry the plunged ball out of the lane by hand.
        if (!moved_out && slots.active[0] != 0 && slots.pos_y[0] < 250) {
            slots.pos_x[0] = 200;
            moved_out = true;
        }
    };
    try {
        engine::runtime::run_table(table);
        FAIL() << "the demo ended by itself";
    } catch (const platform::PowerOff&) {
    }
    ASSERT_TRUE(moved_out);

    // The colours change on the first pass of the main loop and on every other pass after it.
    int pass = 0;
    for (const std::string& line : trace) {
        const std::size_t at = line.find(" pass ");
        if (at != std::string::npos) {
            EXPECT_EQ(std::stoi(line.substr(at + 6)), (pass + 1) / 2 % 16) << pass;
            ++pass;
        }
    }
    EXPECT_GT(pass, 1000);
    // The release started the skill-shot timer; the ball out of the lane closed the gate with
    // its lamp off; the end of the ball opened it again with its lamp on.
    std::size_t release = 0;
    while (release < seen.size() && seen[release].skill_shot_timer == 0) {
        ++release;
    }
    ASSERT_LT(release, seen.size());
    EXPECT_GE(seen[release].skill_shot_timer, 248);
    std::size_t closed = release;
    while (closed < seen.size() && seen[closed].gate_closed == 0) {
        ++closed;
    }
    ASSERT_LT(closed, seen.size());
    const auto off = [](std::uint8_t lamp) {
        return lamp == engine::game::LAMP_OFF || lamp == engine::game::LAMP_OFF_DRAWN;
    };
    const auto on = [](std::uint8_t lamp) {
        return lamp == engine::game::LAMP_ON || lamp == engine::game::LAMP_ON_DRAWN;
    };
    EXPECT_TRUE(off(seen[closed].gate_lamp));
    std::size_t opened = closed;
    while (opened < seen.size() && seen[opened].gate_closed == 1) {
        ++opened;
    }
    ASSERT_LT(opened, seen.size());
    EXPECT_TRUE(on(seen[opened].gate_lamp));
}

}  // namespace
}  // namespace space_test
