// Helpers shared by the sorcery table's handlers.

#include <array>
#include <string>

#include "engine/game/game.h"
#include "tables/sorcery/rules.h"
#include "tables/sorcery/state.h"

namespace tables::sorcery {

namespace {

// Kept equal to the "2,000,000" text that pay_charm_award shows; changing one means changing the
// other.
constexpr std::uint32_t CHARM_AWARD = 2'000'000;
constexpr std::uint16_t CHARM_PAUSE_EIGHTHS = 10;  // 80 frames

// Two uppercase hex digits from the high and low nibble: 0xF0 gives "F0", 0x0A gives "0A".
std::string hex_byte(std::uint8_t value) {
    constexpr std::array<char, 16> digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                          '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    return {digits[value >> 4], digits[value & 0x0F]};
}

}  // namespace

void trace_trigger(engine::TableProgram& table, std::uint8_t colour, std::string_view handler) {
    table.pc.trace("trigger " + hex_byte(colour) + " " + std::string(handler));
}

void show_rule_message(engine::TableProgram& table, std::string_view text, std::uint16_t line,
                       engine::video::Font font, std::uint8_t effect) {
    table.pc.trace("message " + std::string(text));
    engine::video::show_message(table, text, engine::video::view_position(line), font, effect);
}

// Points go straight into player_record.score with no multiplier, and the trace line names the
// award and its points, for example "award target 10000".
void award(engine::TableProgram& table, std::string_view what, std::uint32_t points) {
    table.pc.trace("award " + std::string(what) + " " + std::to_string(points));
    table.game.player_record.score += points;
}

void show_live_score(engine::TableProgram& table) {
    engine::game::show_score(table, table.game.player_record.score);
}

// Overwrites whatever mode is running; the new mode takes the given countdown at once.
void start_mode(engine::TableProgram& table, std::uint16_t mode, std::uint16_t seconds,
                std::int16_t frames) {
    auto& timed = table.game.timed_mode;
    timed.timed_mode = mode;
    timed.mode_seconds = seconds;
    timed.mode_frames = frames;
    table.pc.trace("mode " + std::to_string(mode) + " started");
}

// The score is raised and shown before the message appears and before the pause begins.
void pay_charm_award(engine::TableProgram& table, std::uint16_t line) {
    award(table, "charm", CHARM_AWARD);
    show_live_score(table);
    show_rule_message(table, "2,000,000", line, engine::video::Font::Font8, EFFECT_EXPLODE);
    engine::game::pause_frames(table, CHARM_PAUSE_EIGHTHS);
}

// Used where a hit must be ignored: the cooldown is 1 frame, not RULE_COOLDOWN, and no mode step
// runs.
void exit_with_cooldown(engine::TableProgram& table) {
    table.simulation.trigger_cooldown = 1;
}

}  // namespace tables::sorcery
