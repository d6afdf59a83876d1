// The Greek-myth table's routines at their places in the real main loop: a ball held in the sword
// hole frame by frame through the award wheel, the start text's kickback lamps, and a drained
// ball that ends the jackpot mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/fixture.h"
#include "tables/myth/config.h"
#include "tables/myth/state.h"

namespace myth_test {
namespace {

using namespace tables::myth;
using runtime_test::FIRST_PASS_FRAME;

class MythProgram : public ::testing::Test {
  protected:
    MythProgram() {
        // The sword hole's mark on the tiny picture's floor.
        for (int y = 17; y <= 22; ++y) {
            for (int x = 14; x <= 24; ++x) {
                tiny.picture[static_cast<std::size_t>(y * 320 + x)] = SWORD_HOLE;
            }
        }
        tiny.data.picture = tiny.picture;
        pc.set_frontend(&frontend);
        pc.set_trace_sink([this](std::uint64_t frame, std::string_view line) {
            lines.emplace_back(line);
            frames.push_back(frame);
        });
        pc.register_memory_block(runtime_test::BLOCK, runtime_test::BLOCK_BYTES);
        pc.register_far_entry(runtime_test::DRIVER, [](platform::Registers& r) { r.ax = 0x0001; });
        table = std::make_unique<engine::TableProgram>(pc, config, tiny.data);
        frontend.on_frame = [this](std::uint64_t frame) {
            if (on_frame) {
                on_frame(frame);
            }
        };
    }

    void run(std::uint64_t last_frame) {
        // One player, sound effects and palette flippers (the tiny data has no flipper images).
        pc.set_command_tail(runtime_test::launch_tail('1', '9'));
        frontend.last_frame = last_frame;
        try {
            engine::runtime::run_table(*table);
        } catch (const platform::PowerOff&) {
        }
    }

    std::vector<std::uint64_t> frames_of(const std::string& prefix) const {
        std::vector<std::uint64_t> found;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind(prefix, 0) == 0) {
                found.push_back(frames[i]);
            }
        }
        return found;
    }

    runtime_test::TinyData tiny;
    runtime_test::ScriptFrontend frontend;
    platform::Pc pc;
    engine::TableConfig config = table_config();
    std::unique_ptr<engine::TableProgram> table;
    std::function<void(std::uint64_t)> on_frame;
    std::vector<std::string> lines;
    std::vector<std::uint64_t> frames;
};

TEST_F(MythProgram, TheSwordHoleHoldsARealBallFrameByFrameThroughTheWheel) {
    struct Seen {
        std::uint64_t frame;
        std::int16_t x;
        std::uint16_t y;
    };
    std::vector<Seen> seen;
    on_frame = [this, &seen](std::uint64_t frame) {
        auto& slots = table->simulation.ball_slots;
        // Placed where the wheel's last step shows 5 MILLION, which keeps the ball held.
        if (frame == FIRST_PASS_FRAME + 2) {
            slots.pos_x[0] = 12;
            slots.pos_y[0] = 10;
            slots.vel_x[0] = 0;
            slots.vel_y[0] = 0;
        }
        seen.push_back({frame, slots.pos_x[0], slots.pos_y[0]});
    };
    run(FIRST_PASS_FRAME + 340);

    const std::vector<std::uint64_t> captures = frames_of("trigger F5 handle_sword_hole");
    ASSERT_EQ(captures.size(), 1u);
    const std::uint64_t capture = captures[0];
    const std::vector<std::uint64_t> steps = frames_of("message PIT");
    ASSERT_EQ(steps.size(), 23u);
    for (std::size_t step = 0; step < steps.size(); ++step) {
        EXPECT_EQ(steps[step], capture + 16 + 9 * step) << step;
    }
    const std::vector<std::uint64_t> awards = frames_of("wheel award");
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(awards[0], capture + 238);
    // Held in place up to the eject, 318 frames after the capture; then on its way.
    for (const Seen& s : seen) {
        if (s.frame > capture && s.frame <= capture + 318) {
            EXPECT_EQ(s.x, 12) << s.frame;
            EXPECT_EQ(s.y, 10) << s.frame;
        }
        if (s.frame == capture + 320) {
            EXPECT_GT(s.x, 78);
            EXPECT_GT(s.y, 69);
        }
    }
    EXPECT_EQ(frames_of("wheel award 5 MILLION"), awards);
    EXPECT_EQ(table->game.player_record.score, 5'020'000u);
}

TEST_F(MythProgram, TheStartTextBlinksTheKickbackLampsAndADrainEndsTheJackpotMode) {
    std::optional<std::uint16_t> mode_after_drain;
    on_frame = [this, &mode_after_drain](std::uint64_t frame) {
        auto& slots = table->simulation.ball_slots;
        if (frame == FIRST_PASS_FRAME) {
            table->game.timed_mode = {.timed_mode = MODE_JACKPOT, .mode_seconds = 30};
            // Slot 0 in play away from the shooter lane, where a waiting ball would end the
            // mode by itself; slot 1 drains.
            slots.pos_x[0] = 150;
            slots.pos_y[0] = 100;
            slots.active[1] = 1;
            slots.pos_x[1] = 150;
            slots.pos_y[1] = 399;
            slots.vel_y[1] = 300;
        }
        if (frame == FIRST_PASS_FRAME + 5) {
            mode_after_drain = table->game.timed_mode.timed_mode;
        }
    };
    run(FIRST_PASS_FRAME + 6);
    ASSERT_EQ(frames_of("drain 1").size(), 1u);
    ASSERT_TRUE(mode_after_drain.has_value());
    EXPECT_EQ(*mode_after_drain, MODE_NONE);
    EXPECT_EQ(table->game.timed_mode.mode_seconds, 0);
    const auto blinking = [](std::uint8_t state) {
        return state == engine::game::LAMP_BLINK || state == engine::game::LAMP_BLINK_ON;
    };
    EXPECT_TRUE(blinking(table->game.player_record.lamps[LAMP_LEFT_KICKBACK_ARMED]));
    EXPECT_TRUE(blinking(table->game.player_record.lamps[LAMP_RIGHT_KICKBACK_ARMED]));
}

}  // namespace
}  // namespace myth_test
