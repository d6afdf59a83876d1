// Flipper outlines encoded by the generator and drawn by the engine with each table's
// adjustments land on exactly the pixels the generator meant.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/simulation/simulation.h"
#include "engine/table_program.h"
#include "platform/pc.h"
#include "tables/billiards/config.h"
#include "tables/haunt/config.h"
#include "tables/myth/config.h"
#include "tables/space/config.h"
#include "tools/artgen/from_config.h"

namespace {

using artgen::OutlineKind;
using artgen::PixelXY;
using engine::simulation::COLOUR_FLIPPER;
using engine::simulation::COLOUR_FLOOR;
using Pixels = std::set<std::pair<int, int>>;

// Draws one outline the way the engine does after a flipper key press: every position holds the
// same list, so the first step draws it. Returns the pixels in the flipper colour.
Pixels drawn(const engine::simulation::SimulationConfig& simulation, OutlineKind kind,
             const std::vector<PixelXY>& outline) {
    platform::Pc pc;
    engine::TableConfig config;
    config.simulation = simulation;
    engine::TableData data;
    const artgen::Offsets offsets = artgen::outline_offsets(outline, kind, simulation);
    std::vector<engine::Offsets> lists(10, engine::Offsets(offsets));
    (kind == OutlineKind::Left    ? data.left_flipper_outlines
     : kind == OutlineKind::Right ? data.right_flipper_outlines
                                  : data.extra_flipper_outlines) = lists;
    auto table = std::make_unique<engine::TableProgram>(pc, config, data);
    auto& sim = table->simulation;
    sim.collision_picture.fill(COLOUR_FLOOR);
    for (auto* flipper : {&sim.left_flipper, &sim.right_flipper}) {
        flipper->position = engine::simulation::FLIPPER_AT_REST;
        flipper->drawn_position = engine::simulation::FLIPPER_AT_REST;
    }
    sim.extra_flipper_drawn_position = engine::simulation::FLIPPER_AT_REST;
    (kind == OutlineKind::Left ? table->runtime.keys.left_flipper_key
                               : table->runtime.keys.right_flipper_key) = 1;
    engine::simulation::step_flippers(*table);
    Pixels pixels;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (sim.collision_picture[static_cast<std::size_t>(y * 320 + x)] == COLOUR_FLIPPER) {
                pixels.insert({x, y});
            }
        }
    }
    return pixels;
}

// A run of odd length on one line, a lone pixel and a run of even length, at (x, y).
std::vector<PixelXY> sample_outline(int x, int y) {
    std::vector<PixelXY> outline;
    for (int i = 0; i < 7; ++i) {
        outline.push_back({x + i, y});
    }
    outline.push_back({x + 3, y + 9});
    for (int i = 0; i < 4; ++i) {
        outline.push_back({x + 10 + i, y + 20});
    }
    return outline;
}

TEST(FlipperOutlines, LowerAndThirdFlippersDrawExactlyTheirPixels) {
    struct Case {
        const char* name;
        engine::simulation::SimulationConfig config;
        OutlineKind kind;
        PixelXY at;
    };
    const Case cases[] = {
        {"haunt left", tables::haunt::simulation_config(), OutlineKind::Left, {90, 360}},
        {"haunt right", tables::haunt::simulation_config(), OutlineKind::Right, {170, 370}},
        {"billiards right, shifted",
         tables::billiards::simulation_config(),
         OutlineKind::Right,
         {170, 370}},
        {"myth left, lifted", tables::myth::simulation_config(), OutlineKind::Left, {90, 355}},
        {"myth right, lifted", tables::myth::simulation_config(), OutlineKind::Right, {170, 360}},
        {"myth third, lines 210..237",
         tables::myth::simulation_config(),
         OutlineKind::Third,
         {244, 210}},
    };
    for (const Case& c : cases) {
        const std::vector<PixelXY> outline = sample_outline(c.at.x, c.at.y);
        Pixels expected;
        for (const PixelXY& p : outline) {
            expected.insert({p.x, p.y});
        }
        EXPECT_EQ(drawn(c.config, c.kind, outline), expected) << c.name;
    }
}

TEST(FlipperOutlines, TheUpperFlipperDrawsPairsCoveringItsPixels) {
    const std::vector<PixelXY> outline = sample_outline(231, 89);
    const Pixels pixels = drawn(tables::space::simulation_config(), OutlineKind::Upper, outline);
    Pixels expected;
    for (const PixelXY& p : outline) {
        expected.insert({p.x, p.y});
    }
    // The odd run and the lone pixel each gain one pixel to their right; the even run none.
    expected.insert({231 + 7, 89});
    expected.insert({231 + 4, 98});
    EXPECT_EQ(pixels, expected);
    EXPECT_EQ(
        artgen::outline_offsets(outline, OutlineKind::Upper, tables::space::simulation_config())
            .size(),
        4u + 1u + 2u);
}

TEST(FlipperOutlines, APixelOutOfReachIsRefused) {
    // A lower flipper cannot reach above line 200.
    EXPECT_THROW(artgen::outline_offsets({{100, 150}}, OutlineKind::Left,
                                         tables::haunt::simulation_config()),
                 std::runtime_error);
}

}  // namespace
