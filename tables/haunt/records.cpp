/*
 * Builds the record a new player starts with. Bumper lamps are off, top lanes on and the
 * always-blinking lamps blink, colour lamps are dark except those that pulse from the start, and
 * its table-state area holds a default HauntTableState.
 */
#include "tables/haunt/config.h"
#include "tables/haunt/state.h"

namespace tables::haunt {

namespace {

// The first pulse state of the colour lamps that pulse from the start.
constexpr std::uint8_t INITIAL_PULSE_STATE = 0x10;

}  // namespace

engine::game::PlayerRecord initial_player_record() {
    using namespace engine::game;
    PlayerRecord record;
    auto& lamps = record.lamps;
    lamps[0] = 1;  // shuffle position
    for (int lamp = LAMP_BUMPER_1; lamp <= LAMP_BUMPER_4; ++lamp) {
        lamps[lamp] = LAMP_OFF;
    }
    for (int lamp = LAMP_TOP_LANE_1; lamp <= LAMP_TOP_LANE_4; ++lamp) {
        lamps[lamp] = LAMP_ON;
    }
    for (int lamp = LAMP_ALWAYS_BLINKING_FIRST; lamp <= LAMP_ALWAYS_BLINKING_LAST; ++lamp) {
        lamps[lamp] = LAMP_BLINK;
    }
    // All colour lamps 51..82 start dark; the bank's still-to-hit lamps and letter G are then
    // overwritten with the first pulse state, so the order of these loops matters.
    for (int lamp = LAMP_LEFT_LOWER_ARMED; lamp <= LAMP_COUNT; ++lamp) {
        lamps[lamp] = COLOUR_LAMP_DARK;
    }
    for (int target = 0; target < BANK_TARGETS; ++target) {
        lamps[LAMP_TARGET_UP_1 + target] = INITIAL_PULSE_STATE;
    }
    lamps[LAMP_LETTER_G] = INITIAL_PULSE_STATE;
    lamps[LAMP_COUNT + 1] = 0xFF;
    record.table_state_as<HauntTableState>() = HauntTableState{};
    return record;
}

}  // namespace tables::haunt
