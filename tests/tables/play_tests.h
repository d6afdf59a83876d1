#pragma once
// What every table's play-check test shares: run the play checks of playfield/play_checks.h on
// the table and fail on each of their failures. With PLAY_REPORT=FILE.md set, the report's
// sections are also written into that file (between the play-check markers).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "play_checks.h"

namespace play_tests {

inline playfield::PlayRun expect_play(const engine::TableConfig& config,
                                      const engine::TableData& data,
                                      const playfield::PlayChecks& checks,
                                      const playfield::ShotSetup& shots,
                                      std::uint64_t demo_minutes) {
    playfield::PlayRun play = playfield::play_all(config, data, checks, shots, demo_minutes);
    const std::string sections = play.sections();
    std::printf("%s", sections.c_str());
    if (const char* path = std::getenv("PLAY_REPORT")) {
        playfield::write_report_sections(path, sections);
    }
    for (const std::string& failure : play.failures()) {
        ADD_FAILURE() << failure;
    }
    return play;
}

}  // namespace play_tests
