/*
 * Builds a new player's starting record: lamp states written from a table of ranges, an FFh end
 * marker after the last lamp, and a default table state.
 */
#include "tables/sorcery/config.h"
#include "tables/sorcery/state.h"

namespace tables::sorcery {

namespace {

// An inclusive lamp range first..last that all take one state; the ranges in initial_player_record
// do not overlap, so their order does not matter.
struct LampRange {
    int first;
    int last;
    std::uint8_t state;
};

}  // namespace

engine::game::PlayerRecord initial_player_record() {
    using engine::game::LAMP_BLINK;
    using engine::game::LAMP_OFF;
    using engine::game::LAMP_ON;
    // Lamps not listed (12, the bumpers, the slingshots, the kicker flashes and 50..82) start at
    // 0: nothing is drawn until a rule sets them.
    constexpr LampRange INITIAL_LAMPS[] = {
        {LAMP_EXTRA_BALL, LAMP_CRYSTAL_BALL, LAMP_ON},
        {LAMP_HOLE_ROUND_1, LAMP_HOLE_ROUND_1, LAMP_BLINK},
        {LAMP_HOLE_ROUND_1 + 1, LAMP_HOLE_ROUND_5, LAMP_ON},
        {LAMP_LEFT_INLANE, LAMP_RIGHT_INLANE, LAMP_BLINK},
        {LAMP_LEFT_KICKER, LAMP_RIGHT_KICKER, LAMP_ON},
        {LAMP_TARGET_1, LAMP_TARGET_SECOND_7, LAMP_ON},
        {LAMP_MULTIPLIER_2X, LAMP_MULTIPLIER_2X, LAMP_BLINK},
        {LAMP_MULTIPLIER_2X + 1, LAMP_MULTIPLIER_5X, LAMP_OFF},
        {LAMP_COIN_1, LAMP_COIN_1, LAMP_BLINK},
        {LAMP_COIN_1 + 1, LAMP_COIN_6, LAMP_ON},
        {LAMP_WARRIOR_JACKPOT, LAMP_WARRIOR_JACKPOT, LAMP_ON},
        {LAMP_JACKPOT_10M, LAMP_JACKPOT_10M, LAMP_BLINK},
        {LAMP_JACKPOT_20M, LAMP_JACKPOT_30M, LAMP_OFF},
        {LAMP_SHOOT_AGAIN, LAMP_JACKPOT, LAMP_OFF},
    };
    engine::game::PlayerRecord record;
    auto& lamps = record.lamps;
    lamps[0] = 1;  // shuffle position
    for (const LampRange& range : INITIAL_LAMPS) {
        for (int lamp = range.first; lamp <= range.last; ++lamp) {
            lamps[lamp] = range.state;
        }
    }
    // The FFh end marker sits at index LAMP_LAST + 1, so record.lamps must hold at least 84
    // entries.
    lamps[LAMP_LAST + 1] = 0xFF;
    // Every table-specific counter and flag starts from a value-initialised SorceryTableState.
    record.table_state_as<SorceryTableState>() = SorceryTableState{};
    return record;
}

}  // namespace tables::sorcery
