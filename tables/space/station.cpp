// The target bank and the space station: the bank's first completion opens the station, later
// ones raise the bonus multiplier; the station pays its visit ladder over the whole game, or
// sets the jackpot to its maximum once the shuttle craft has armed it.

#include "engine/game/game.h"
#include "tables/space/rules.h"
#include "tables/space/state.h"

namespace tables::space {

using engine::TableProgram;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;
using engine::video::Font;

namespace {

// Used after a bank hit that counts and after a station entry. A target that is already down gets
// cooldown 1 instead.
constexpr std::uint8_t TARGET_COOLDOWN = 15;
constexpr std::uint8_t STATION_COOLDOWN = 15;

// Resets all four targets and pays 1,000,000. The first completion opens the station; later ones
// raise the multiplier until it reaches 5. For example, a second completion with the multiplier at
// 1 makes it 2 and shows "2X". At 5 nothing changes and no message is shown.
void complete_bank(TableProgram& table) {
    SpaceTableState& state = table_state(table);
    for (int target = 0; target < BANK_TARGETS; ++target) {
        state.bank_target_down[target] = 0;
        set_lamp(table, LAMP_BANK_MADE_1 + target, LAMP_OFF);
        set_lamp(table, LAMP_BANK_ARROW_1 + target, LAMP_BLINK);
        set_lamp(table, LAMP_BANK_UP_1 + target, LAMP_ON);
    }
    award(table, "bank complete", 1'000'000);
    state.bank_completions += 1;
    if (state.bank_completions == 1) {
        state.station_state = STATION_OPEN;
        set_lamp(table, LAMP_STATION_CLOSED, LAMP_OFF);
        show_rule_message(table, "STATION IS NOW OPEN", LINE_RULE, Font::Font5, EFFECT_EXPLODE);
    } else if (state.bonus_multiplier < BONUS_MULTIPLIER_MAX) {
        state.bonus_multiplier += 1;
        show_rule_message(table, multiplier_text(state.bonus_multiplier), LINE_RULE, Font::Font8,
                          EFFECT_SNAKE);
    }
}

}  // namespace

void hit_bank_target(TableProgram& table, std::uint8_t colour) {
    SpaceTableState& state = table_state(table);
    // The colour must be one of the four bank colours from BANK_TARGET_1 up, because the index is
    // used without a range check.
    const int target = colour - BANK_TARGET_1;
    if (state.bank_target_down[target] == 1) {
        // A repeat hit on a downed target gets no trace, sound or points, only the short cooldown.
        exit_with_cooldown(table);
        return;
    }
    trace_trigger(table, colour, "hit_bank_target");
    engine::game::post_sound(table, SOUND_BANK_TARGET);
    set_lamp(table, LAMP_BANK_MADE_1 + target, LAMP_ON);
    set_lamp(table, LAMP_BANK_ARROW_1 + target, LAMP_ON);
    set_lamp(table, LAMP_BANK_UP_1 + target, LAMP_OFF);
    state.bank_target_down[target] = 1;
    bool all_down = true;
    for (std::uint8_t down : state.bank_target_down) {
        all_down = all_down && down == 1;
    }
    if (all_down) {
        // The completion runs before this target's own 10,000, so the last target pays the
        // 1,000,000 bank award first.
        complete_bank(table);
    }
    award(table, "bank target", 10'000);
    set_cooldown(table, TARGET_COOLDOWN);
}

void enter_space_station(TableProgram& table, std::uint8_t colour) {
    SpaceTableState& state = table_state(table);
    // A closed station lets the ball roll over the hole.
    if (state.station_state == STATION_CLOSED) {
        return;
    }
    trace_trigger(table, colour, "enter_space_station");
    engine::game::post_sound(table, SOUND_SPACE_STATION);
    // The armed state is spent on one entry: the jackpot goes to 100,000,000 and the station
    // returns to open. That entry counts no visit and pays no points.
    if (state.station_state == STATION_MAX_JACKPOT_ARMED) {
        show_rule_message(table, "JACKPOT SET TO MAX", LINE_RULE, Font::Font5, EFFECT_EXPLODE);
        state.jackpot_value = JACKPOT_MAX;
        state.station_state = STATION_OPEN;
        set_cooldown(table, STATION_COOLDOWN);
        move_ball(table, TOP_KICK);
        return;
    }
    move_ball(table, TOP_KICK);
    SpaceTableCounters& count = counters(table);
    // station_visits lives in the shared counters rather than the player record, so the ladder
    // climbs across all players' entries.
    count.station_visits += 1;
    const StationVisit visit = station_visit(count.station_visits);
    // The fifth visit sets shoot_again and blinks its lamp. This happens before the award, which
    // follows on every visit.
    if (count.station_visits == VISIT_EXTRA_BALL) {
        table.game.shoot_again = 1;
        set_lamp(table, LAMP_SHOOT_AGAIN, LAMP_BLINK);
    }
    // Visits 1..12 pay 50,000. Visit 13 pays 10,050,000, and later visits pay 1,050,000 each.
    award(table, "station visit " + std::to_string(count.station_visits),
          50'000 + visit.extra_points);
    show_rule_message(table, visit.text, LINE_RULE, Font::Font5, EFFECT_SLIDE_RIGHT);
    set_cooldown(table, STATION_COOLDOWN);
}

}  // namespace tables::space
