#include "tables/myth/config.h"
#include "tables/myth/state.h"

namespace tables::myth {

namespace {

constexpr std::uint8_t LAMP_TERMINATOR = 0xFF;
// The image lamps end with a terminator of their own; a separate list of colour-lamp states
// follows it, all 0 (this table has no colour lamps), with its own terminator.
constexpr std::size_t COLOUR_LIST_START = LAMP_COUNT + 2;
constexpr std::size_t COLOUR_LIST_STATES = 32;

}  // namespace

engine::game::PlayerRecord initial_player_record() {
    using namespace engine::game;
    PlayerRecord record;
    auto& lamps = record.lamps;
    lamps[0] = 1;  // shuffle position
    for (int lamp = LAMP_BANK_TARGET_1; lamp <= LAMP_MYSTERY; ++lamp) {
        lamps[lamp] = LAMP_OFF;
    }
    for (int lamp = LAMP_LEFT_KICKBACK_ARMED; lamp <= LAMP_RIGHT_LITE_SYMBOL; ++lamp) {
        lamps[lamp] = LAMP_OFF;
    }
    for (int lamp = LAMP_LOCK_1_LIT; lamp <= LAMP_EXTRA_BALL; ++lamp) {
        lamps[lamp] = LAMP_OFF;
    }
    lamps[LAMP_SHIP_BUILT] = LAMP_BLINK;
    lamps[LAMP_COUNT + 1] = LAMP_TERMINATOR;
    lamps[COLOUR_LIST_START + COLOUR_LIST_STATES] = LAMP_TERMINATOR;
    record.table_state_as<MythTableState>() = MythTableState{};
    return record;
}

}  // namespace tables::myth
