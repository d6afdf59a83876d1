// What every table's shot-map test shares: the report written with SHOT_MAP_REPORT=FILE.md, the
// check that each paid shot has a learnable window, and a copy of a table with a wall painted into
// its picture for the walled-off proofs.

#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/simulation/simulation.h"
#include "engine/table_data.h"
#include "playfield_harness.h"

namespace shot_tests {

using Shots = std::vector<std::pair<std::string, bool>>;  // handler, made only when raised

// The picture's colours in the order write_shot_picture draws the shots, for the report's text.
inline constexpr const char* NINE_COLOURS =
    "red, orange, yellow, green, cyan, blue, violet, pink, white";

// Prints the map's markdown and, with SHOT_MAP_REPORT=FILE.md set, writes it there under the
// table's heading, naming the running test, with its picture beside it (FILE.png). `note` is
// said after the makeable rule (empty or starting with a space); `colours` names the picture's
// colours in drawing order.
inline void report_shot_map(const std::string& table, const std::string& note,
                            const std::string& colours, const engine::TableData& data,
                            const playfield::ShotMap& map, const Shots& shots) {
    const std::string markdown = map.markdown(shots);
    if (const char* path = std::getenv("SHOT_MAP_REPORT")) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string md(path);
        const std::string png = md.substr(0, md.rfind('.')) + ".png";
        const std::string picture = png.substr(png.rfind('/') + 1);
        std::ofstream(md) << "# table_" << table << " shot map\n\nWritten by "
                          << test->test_suite_name() << "." << test->name() << " (tests/tables/"
                          << table
                          << "_shots_test.cpp) with SHOT_MAP_REPORT=FILE.md set. Balls are fed "
                             "onto each flipper, cradled on the held flipper or falling onto it "
                             "at rest, and flipped at every frame of their approach; a shot is "
                             "makeable when at least two consecutive flip frames of one feed make "
                             "it."
                          << note << " The picture (" << picture
                          << ") draws, for each shot of the first table, the path of the middle "
                             "shot of its best window, in the order "
                          << colours << ".\n\n"
                          << markdown;
        playfield::write_shot_picture(png, data, map, shots);
    }
    std::printf("%s", markdown.c_str());
}

// Each paid shot has a window of at least two consecutive flip frames.
inline void expect_makeable(const playfield::ShotMap& map, const Shots& paid) {
    for (const auto& [handler, raised] : paid) {
        EXPECT_GE(map.best_window(handler, raised).length(), 2) << handler;
    }
}

// A rectangle of picture pixels, both corners included.
struct Rect {
    int x0, y0, x1, y1;
};

// A copy of a table's data whose picture has the given rectangles painted in a wall colour. It
// owns the painted picture its data points at, so it is neither copied nor moved.
class WalledData {
  public:
    WalledData(const engine::TableData& intact, std::initializer_list<Rect> walls, int colour)
        : picture_(intact.picture.begin(), intact.picture.end()), data_(intact) {
        for (const Rect& wall : walls) {
            for (int y = wall.y0; y <= wall.y1; ++y) {
                for (int x = wall.x0; x <= wall.x1; ++x) {
                    picture_[static_cast<std::size_t>(y * engine::simulation::PICTURE_WIDTH + x)] =
                        static_cast<std::uint8_t>(colour);
                }
            }
        }
        data_.picture = picture_;
    }
    WalledData(const WalledData&) = delete;
    WalledData& operator=(const WalledData&) = delete;

    const engine::TableData& data() const { return data_; }

  private:
    std::vector<std::uint8_t> picture_;
    engine::TableData data_;
};

}  // namespace shot_tests
