// Display routines deferred from inside the physics step to the main loop's next pass.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/video/video.h"
#include "fixture.h"

namespace runtime_test {
namespace {

constexpr std::uint64_t PLAYING = FIRST_PASS_FRAME + 10;
constexpr std::uint8_t BUMPER = 0xCF;

// What the shown routine saw, kept in the table's own variables.
struct Seen {
    std::uint16_t dot_count = 0;
    std::uint16_t first_dot = 0;
};

Seen& seen(engine::TableProgram& table) {
    return table.table_variables_as<Seen>();
}

void show_hit_message(engine::TableProgram& table) {
    table.pc.trace("shown");
    engine::video::show_message(table, "HIT", engine::video::view_position(30),
                                engine::video::Font::Font5, 0);
    seen(table).dot_count = table.video.message_dots.dot_count;
    seen(table).first_dot = table.video.message_dots.dots[0];
}

void defer_hit_message(engine::TableProgram& table, std::uint8_t, std::int16_t, std::uint16_t,
                       int) {
    table.pc.trace("hit");
    engine::runtime::defer_display(table, show_hit_message);
}

void trace_pass(engine::TableProgram& table) {
    table.pc.trace("pass");
}

void show_mode_total(engine::TableProgram&) {}
void show_score(engine::TableProgram&) {}

TEST(DeferDisplay, RunsInTheOrderOfTheLatestRequestsOnceEachAndDropsWhenFull) {
    platform::Pc pc;
    TinyData tiny;
    engine::TableConfig config;
    engine::TableProgram table(pc, config, tiny.data);
    const auto& deferred = table.runtime.deferred_displays;

    // A score shown after a mode total stays on the panel, whatever was asked for first.
    engine::runtime::defer_display(table, show_score);
    engine::runtime::defer_display(table, show_mode_total);
    engine::runtime::defer_display(table, show_score);
    engine::runtime::defer_display(table, nullptr);
    ASSERT_EQ(deferred.count, 2);
    EXPECT_EQ(deferred.routines[0], &show_mode_total);
    EXPECT_EQ(deferred.routines[1], &show_score);

    table.runtime.deferred_displays.count = engine::runtime::DEFERRED_DISPLAYS_MAX;
    engine::runtime::defer_display(table, show_hit_message);
    EXPECT_EQ(deferred.count, engine::runtime::DEFERRED_DISPLAYS_MAX);
    EXPECT_EQ(std::count(deferred.routines.begin(), deferred.routines.end(), &show_hit_message), 0);
}

TEST_F(RuntimeTable, ARequestFromTheBumperHookIsShownOnceAtTheStartOfTheNextPass) {
    // A ball put back inside a bumper block every frame hits it at several probe points in
    // every physics step; the hook leaves the cooldown at 0, so every step calls it again.
    for (int y = 90; y < 130; ++y) {
        std::fill_n(tiny.picture.begin() + y * 320 + 130, 50, BUMPER);
    }
    std::fill(tiny.font5.begin(), tiny.font5.end(), 0xFF);
    config.hooks.handle_bumper_hit = defer_hit_message;
    config.hooks.pass_start = trace_pass;
    int retraces_with_dots = 0;
    on_frame = [&](std::uint64_t frame) {
        auto& slots = table->simulation.ball_slots;
        if (frame >= PLAYING && frame < PLAYING + 8) {
            slots.pos_x[0] = 150;
            slots.pos_y[0] = 100;
            slots.vel_x[0] = slots.vel_y[0] = 0;
        }
        // The interrupt falls between passes: the list is the one the last pass's display
        // routine built, untouched by the hits since.
        const Seen& shown = seen(*table);
        if (shown.dot_count != 0) {
            EXPECT_EQ(table->video.message_dots.dot_count, shown.dot_count) << frame;
            EXPECT_EQ(table->video.message_dots.dots[0], shown.first_dot) << frame;
            ++retraces_with_dots;
        }
    };
    EXPECT_EQ(run(launch_tail('1'), PLAYING + 12), -1);

    std::vector<std::string> events;
    for (const std::string& line : trace) {
        const std::string event = line.substr(line.find(' ') + 1);
        if (event == "hit" || event == "shown" || event == "pass") {
            events.push_back(event);
        }
    }
    int passes_after_hits = 0;
    int hits_since_pass = 0;
    int most_hits_in_a_pass = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i] == "hit") {
            ++hits_since_pass;
            continue;
        }
        if (events[i] == "shown") {
            ASSERT_GT(hits_since_pass, 0) << "shown without a request, event " << i;
            ASSERT_LT(i + 1, events.size());
            ASSERT_EQ(events[i + 1], "pass") << "shown away from the start of a pass, event " << i;
            most_hits_in_a_pass = std::max(most_hits_in_a_pass, hits_since_pass);
            hits_since_pass = 0;
            ++passes_after_hits;
            continue;
        }
        ASSERT_EQ(hits_since_pass, 0) << "a pass began without showing the request, event " << i;
    }
    EXPECT_GE(passes_after_hits, 5);
    EXPECT_GT(most_hits_in_a_pass, 1) << "the fixture must raise repeated requests";
    EXPECT_GT(seen(*table).dot_count, 0);
    EXPECT_GE(retraces_with_dots, 5);
}

}  // namespace
}  // namespace runtime_test
