// The record every player starts from and the table's start-up steps.

#include "engine/simulation/simulation.h"
#include "tables/billiards/config.h"
#include "tables/billiards/rules.h"
#include "tables/billiards/state.h"

namespace tables::billiards {

namespace {

constexpr std::uint8_t SHUFFLE_START = 1;
constexpr std::uint8_t LAMP_TERMINATOR = 0xFF;

}  // namespace

engine::game::PlayerRecord initial_player_record() {
    using namespace engine::game;
    PlayerRecord record;
    auto& lamps = record.lamps;
    lamps[0] = SHUFFLE_START;
    // Lamps 43 and 46..50 stay 0: nothing is drawn there until a rule sets them.
    for (int lamp = 1; lamp <= LAMP_BANK2_LOWER_TARGET; ++lamp) {
        if (lamp != LAMP_OUTLANE_GATE) {
            lamps[lamp] = LAMP_OFF;
        }
    }
    lamps[LAMP_BUMPER_VALUE_100] = LAMP_ON;
    for (int lamp = LAMP_LADDER_BALL_1; lamp <= LAMP_LADDER_BALL_7; ++lamp) {
        lamps[lamp] = COLOUR_LAMP_DARK;
    }
    lamps[LAST_LAMP + 1] = LAMP_TERMINATOR;
    record.table_state_as<BilliardsTableState>() = BilliardsTableState{};
    return record;
}

void init_variables(engine::TableProgram& table) {
    variables(table) = BilliardsVariables{};
}

void close_outlane_gate(engine::TableProgram& table) {
    table.simulation.outlane_gate_open = 0;
    engine::simulation::set_outlane_gate(table);
}

}  // namespace tables::billiards
