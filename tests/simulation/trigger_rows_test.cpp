/*
 * Checks the trigger-row helpers: rows_cover_all_colours must accept only the row list whose
 * ranges meet end to end up to 0xFF, and build_trigger_handlers must spread each row's handler
 * over a table indexed by colour minus 0xAA.
 */
#include <gtest/gtest.h>

#include "engine/table_hooks.h"

namespace {

// Two distinct empty handlers, compared by address to tell which row filled an entry.
void first(engine::TableProgram&, std::uint8_t) {}
void second(engine::TableProgram&, std::uint8_t) {}

TEST(TriggerRows, CoverEveryColourOnceInOrder) {
    constexpr engine::TriggerRow whole[] = {{0xAA, 0xF0, first}, {0xF1, 0xFF, second}};
    constexpr engine::TriggerRow gap[] = {{0xAA, 0xF0, first}, {0xF2, 0xFF, second}};
    constexpr engine::TriggerRow overlap[] = {{0xAA, 0xF1, first}, {0xF1, 0xFF, second}};
    constexpr engine::TriggerRow short_of_ff[] = {{0xAA, 0xFE, first}};
    constexpr engine::TriggerRow reversed[] = {{0xAA, 0xF0, first}, {0xFF, 0xF1, second}};
    EXPECT_TRUE(engine::rows_cover_all_colours(whole));
    EXPECT_FALSE(engine::rows_cover_all_colours(gap));
    EXPECT_FALSE(engine::rows_cover_all_colours(overlap));
    EXPECT_FALSE(engine::rows_cover_all_colours(short_of_ff));
    EXPECT_FALSE(engine::rows_cover_all_colours(reversed));
}

TEST(TriggerRows, BuildOneHandlerPerColour) {
    constexpr engine::TriggerRow rows[] = {{0xAA, 0xF0, first}, {0xF1, 0xFF, second}};
    constexpr engine::TriggerHandlerTable handlers = engine::build_trigger_handlers(rows);
    EXPECT_EQ(handlers[0], first);
    // 0xF0 - 0xAA is 70, the first row's last entry; 0xF1 is 71, where the second row starts, and
    // 0xFF is 85, where it ends.
    EXPECT_EQ(handlers[0xF0 - 0xAA], first);
    EXPECT_EQ(handlers[0xF1 - 0xAA], second);
    EXPECT_EQ(handlers[0xFF - 0xAA], second);
}

}  // namespace
