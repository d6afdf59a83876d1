/*
 * Builds the record every player starts with. The lamp array is filled run by run with opening
 * states, a terminator is placed after the last lamp, and a fresh SpaceTableState is written into
 * the record's table-state area.
 */
#include "tables/space/config.h"
#include "tables/space/state.h"

namespace tables::space {

namespace {

// Written at index LAMP_ARRAY_LAST + 1, which is 83, to end the lamp array.
constexpr std::uint8_t LAMP_TERMINATOR = 0xFF;

struct LampRun {
    int first;
    int last;
    std::uint8_t state;
};

}  // namespace

engine::game::PlayerRecord initial_player_record() {
    using namespace engine::game;
    // Lamps 37, 38, 43 and 45 start at 0 (never drawn until a rule sets them), as do the lamps
    // without images, 46..82.
    constexpr LampRun RUNS[] = {
        {LAMP_SATELLITE_1, LAMP_SATELLITE_3, LAMP_OFF},
        {LAMP_ALWAYS_BLINKING, LAMP_ALWAYS_BLINKING, LAMP_BLINK},
        {LAMP_BANK_MADE_1, LAMP_BANK_MADE_1 + 3, LAMP_OFF},
        {LAMP_BANK_ARROW_1, LAMP_BANK_ARROW_1 + 3, LAMP_BLINK},
        {LAMP_ALWAYS_ON_FIRST, LAMP_SECOND_BALL_2, LAMP_ON},  // 13..20
        {LAMP_CANNON, LAMP_FLEET_1, LAMP_OFF},
        {LAMP_RAMP_PASS_1, LAMP_RAMP_PASS_2, LAMP_ON},
        {LAMP_LEFT_FLEET_TARGET, LAMP_RIGHT_FLEET_TARGET, LAMP_BLINK},
        {LAMP_LEFT_WARP, LAMP_RIGHT_WARP, LAMP_ON},
        {LAMP_FLEET_2, LAMP_FLEET_2, LAMP_OFF},
        {LAMP_SATELLITE_LANE, LAMP_SATELLITE_LANE, LAMP_BLINK},
        {LAMP_UNUSED, LAMP_FLEET_5, LAMP_OFF},  // 31..34
        {LAMP_ROCKET_ALWAYS_BLINKING, LAMP_ROCKET_ALWAYS_BLINKING, LAMP_BLINK},
        {LAMP_ASTEROIDS, LAMP_ASTEROIDS, LAMP_ON},
        {LAMP_BANK_UP_1, LAMP_BANK_UP_1 + 3, LAMP_ON},
        {LAMP_SHOOT_AGAIN, LAMP_SHOOT_AGAIN, LAMP_ON},
    };
    PlayerRecord record;
    auto& lamps = record.lamps;
    // Index 0 is not a lamp: it holds the shuffle position, which starts at 1.
    lamps[0] = 1;  // shuffle position
    // Runs include both ends. For example, {LAMP_BANK_ARROW_1, LAMP_BANK_ARROW_1 + 3, LAMP_BLINK}
    // sets lamps 9, 10, 11 and 12 to blink. A lamp in no run keeps the value PlayerRecord gave it.
    for (const LampRun& run : RUNS) {
        for (int lamp = run.first; lamp <= run.last; ++lamp) {
            lamps[lamp] = run.state;
        }
    }
    lamps[LAMP_ARRAY_LAST + 1] = LAMP_TERMINATOR;
    // The table's own part of the record starts from a default-constructed SpaceTableState.
    record.table_state_as<SpaceTableState>() = SpaceTableState{};
    return record;
}

}  // namespace tables::space
