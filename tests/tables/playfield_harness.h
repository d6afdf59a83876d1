#pragma once
// Runs a table program in-process on the real engine and physics, headless, and watches its
// balls: which trigger handlers fired (and on which level), balls that stop moving, balls left on
// the raised level, balls inside solid pixels and balls outside the picture.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/table_config.h"
#include "engine/table_data.h"
#include "engine/table_program.h"

namespace playfield {

// Game time that counts as stuck or as left raised: 10 seconds.
inline constexpr int STUCK_FRAMES = 600;

struct Finding {
    std::uint64_t frame = 0;
    int slot = 0;
    int x = 0;
    int y = 0;
    int level = 0;
    std::string what;
};

struct Report {
    std::uint64_t frames = 0;
    // "F4 make_axe_ramp" -> count, per level of the ball (0 playfield, 1 raised).
    std::map<std::string, std::uint64_t> fired_on_playfield;
    std::map<std::string, std::uint64_t> fired_raised;
    std::vector<Finding> findings;
    int runs = 0;

    std::uint64_t fired(const std::string& key) const;
    void merge(const Report& other);
    // A plain-text summary: handlers fired per level and the findings.
    std::string summary() const;
};

struct Plan {
    bool demo = false;
    std::uint8_t players = 1;
    std::uint64_t frame_limit = 36'000;
    // Called at every retrace with the running program and the frame number; may press keys
    // (Pc::press_key_byte) or place balls. Returns false to end the run.
    std::function<bool(engine::TableProgram&, std::uint64_t frame)> each_frame;
    // Optional: a finer name for a fired handler ("F9 hit_lower_trigger" -> "... left"), given
    // the program with the composed ball.
    std::function<std::string(const engine::TableProgram&, const std::string& key)> name_handler;
};

// Runs one program until its own end or the frame limit.
Report run(const engine::TableConfig& config, const engine::TableData& data, const Plan& plan);

}  // namespace playfield
