// The sword hole and the award wheel. Ten frames after a capture the hole slays the monster of
// the running monster mode; otherwise, while no mode runs and the ball is alone in play, the
// wheel titled "PIT" shows 23 awards picked by the main loop's frame counter and gives the last
// one shown, or 1 MILLION in its place when it cannot be given now.

#include <algorithm>
#include <array>

#include "engine/game/game.h"
#include "tables/myth/rules.h"

namespace tables::myth {

using engine::TableProgram;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;

namespace {

// Scored only on the capturing call, while the hold counter is still 0; the later calls of the
// same capture score nothing here.
constexpr std::uint32_t SWORD_HOLE_POINTS = 20'000;
// give_wheel_award stores this value in place of a refused or out-of-range draw, shows its text
// and scores 1,000,000 directly, not through its own switch case.
constexpr std::uint8_t REFUSED_AWARD = 4;  // 1 MILLION
// The wheel steps and pays only while active_slots is at most this, so a wheel started with one
// ball stops stepping once a second slot becomes active.
constexpr int MAX_BALL_SLOTS_FOR_WHEEL = 1;
// Slots 0 to 2: the range that active_slots counts and that start_dual_ball searches for a free
// slot.
constexpr int SIMULATED_SLOTS = 3;

// The hold counter values at which the wheel steps: 23 steps 9 frames apart, the first 16 frames
// after the capture, then two values the counter never reaches, which stop the wheel.
constexpr std::array<std::uint16_t, WHEEL_STEP_TIMES_COUNT> WHEEL_STEP_TIMES = {
    374, 365, 356, 347, 338, 329, 320, 311, 302, 293, 284, 275, 266,
    257, 248, 239, 230, 221, 212, 203, 194, 185, 176, 500, 500};

// One monster's row: slay_monster acts only when both the quest stage and the running timed mode
// match it.
struct Slaying {
    std::uint16_t stage;
    TimedMode mode;
    std::string_view text;
    std::uint32_t points;
};
// Scanned in order, and the first row matching both stage and mode wins; a slaying moves
// quest_stage on by one, so the same row cannot match again.
constexpr Slaying SLAYINGS[] = {
    {STAGE_MINOTAUR, MODE_MINOTAUR, "MINOTAUR IS DEAD", 2'000'000},
    {STAGE_CYCLOPS, MODE_CYCLOPS, "CYCLOPS IS DEAD", 5'000'000},
    {STAGE_FURIES, MODE_FURIES, "FURIES ARE DEAD", 5'000'000},
};

// Indexes WHEEL_AWARD_TEXTS as well as the switches below; the _TOO and _THIRD values repeat
// earlier awards and share their refusal test and payout, and MYSTERY pays the same 5,000,000 as
// AWARD_5_MILLION.
enum Award : std::uint8_t {
    AWARD_LITE_SYMBOL = 0,
    AWARD_DUAL_BALL = 1,
    AWARD_5_MILLION = 2,
    AWARD_3_MILLION = 3,
    AWARD_1_MILLION = 4,
    AWARD_EXTRABALL = 5,
    AWARD_ADV_MULTIPLIER = 6,
    AWARD_LITE_JACKPOT = 7,
    AWARD_MYSTERY = 8,
    AWARD_MAX_MULTIPLIER = 9,
    AWARD_100_000 = 10,
    AWARD_50_000 = 11,
    AWARD_1_MILLION_TOO = 12,
    AWARD_LITE_SYMBOL_TOO = 13,
    AWARD_NOTHING = 14,
    AWARD_ADV_MULTIPLIER_TOO = 15,
    AWARD_100_000_TOO = 16,
    AWARD_ADVANCE_TIMER = 17,
    AWARD_50_000_TOO = 18,
    AWARD_1_MILLION_THIRD = 19,
};

// Counts the slots that slot_active reports as busy, giving 0 to 3.
int active_slots(const TableProgram& table) {
    int count = 0;
    for (int slot = 0; slot < SIMULATED_SLOTS; ++slot) {
        count += slot_active(table, slot) ? 1 : 0;
    }
    return count;
}

// Replaces the display with the PIT message, then adds the award's name as a second line;
// shown_award indexes WHEEL_AWARD_TEXTS, which is why give_wheel_award checks the range before
// calling it.
void show_wheel_text(TableProgram& table, std::uint8_t shown_award) {
    show_rule_message(table, MSG_PIT);
    append_rule_line(table,
                     {WHEEL_AWARD_TEXTS[shown_award], WHEEL_AWARD_FONT, SECOND_LINE_UNDER_PIT});
}

// Slays the running monster when the quest stands at it. Returns whether it did.
bool slay_monster(TableProgram& table) {
    MythTableState& state = table_state(table);
    for (const Slaying& slaying : SLAYINGS) {
        if (state.quest_stage != slaying.stage ||
            table.game.timed_mode.timed_mode != slaying.mode) {
            continue;
        }
        engine::game::post_sound(table, SOUND_MONSTER_SLAIN);
        // The mode is ended before quest_stage moves on, while this row still matches.
        end_mode_by_rule(table);
        state.quest_stage = static_cast<std::uint16_t>(slaying.stage + 1);
        show_rule_message(table, {slaying.text, SLAIN_FONT, EFFECT_SLIDE_LEFT, SLAIN_AT});
        award(table, slaying.points);
        set_lamp(table, LAMP_SWORD, LAMP_OFF);
        // This count is handed back to handle_sword_hole, which keeps counting down from it on the
        // following calls until it ejects at 0.
        variables(table).sword_hole_hold = SWORD_AFTER_SLAYING;
        return true;
    }
    return false;
}

// True when the drawn award cannot be given now: a symbol already lit, slot 1 already in play, an
// extra ball already pending, the multiplier at its maximum, the jackpot already lit, or the next
// mode's seconds above the raise limit. The timer test is strict, so at exactly
// MODE_SECONDS_RAISE_MAX one more MODE_SECONDS_STEP is still added.
bool award_refused(TableProgram& table, std::uint8_t wheel_award) {
    const MythTableState& state = table_state(table);
    switch (wheel_award) {
        case AWARD_LITE_SYMBOL:
        case AWARD_LITE_SYMBOL_TOO:
            return state.symbol_lit == 1;
        case AWARD_DUAL_BALL:
            return slot_active(table, 1);
        case AWARD_EXTRABALL:
            return table.game.shoot_again == 1;
        case AWARD_ADV_MULTIPLIER:
        case AWARD_ADV_MULTIPLIER_TOO:
        case AWARD_MAX_MULTIPLIER:
            return state.bonus_multiplier >= MULTIPLIER_MAX;
        case AWARD_LITE_JACKPOT:
            return variables(table).jackpot_lit == 1;
        case AWARD_ADVANCE_TIMER:
            return state.next_mode_seconds > MODE_SECONDS_RAISE_MAX;
        default:
            return false;
    }
}

// Puts a ball at the shooter lane in the lowest free slot; with all three slots busy it does
// nothing. The wheel pays only with at most one active slot, so at least two slots are free when
// this is called from the wheel.
void start_dual_ball(TableProgram& table) {
    for (int slot = 0; slot < SIMULATED_SLOTS; ++slot) {
        if (!slot_active(table, slot)) {
            place_slot(table, slot, SHOOTER_LANE_LAUNCH);
            table.pc.trace("dual ball " + std::to_string(slot));
            return;
        }
    }
}

}  // namespace

// Returns HandlerEnds only for the two symbol awards, so handle_sword_hole skips its hold-or-eject
// step for that call; every other path, the refused one included, returns HoldOn.
AwardEnd give_wheel_award(TableProgram& table) {
    MythTableState& state = table_state(table);
    MythVariables& shared = variables(table);
    // The range test comes first, so neither award_refused nor the text table ever sees a value at
    // or past WHEEL_AWARDS.
    if (shared.wheel_award >= WHEEL_AWARDS || award_refused(table, shared.wheel_award)) {
        shared.wheel_award = REFUSED_AWARD;
        show_wheel_text(table, REFUSED_AWARD);
        award(table, 1'000'000);
        return AwardEnd::HoldOn;
    }
    table.pc.trace("wheel award " + std::string(WHEEL_AWARD_TEXTS[shared.wheel_award]));
    switch (shared.wheel_award) {
        case AWARD_LITE_SYMBOL:
        case AWARD_LITE_SYMBOL_TOO:
            light_next_symbol(table, WaitingSymbolTest::Skip);
            return AwardEnd::HandlerEnds;
        case AWARD_DUAL_BALL:
            start_dual_ball(table);
            break;
        case AWARD_5_MILLION:
        case AWARD_MYSTERY:
            award(table, 5'000'000);
            break;
        case AWARD_3_MILLION:
            award(table, 3'000'000);
            break;
        case AWARD_1_MILLION:
        case AWARD_1_MILLION_TOO:
        case AWARD_1_MILLION_THIRD:
            award(table, 1'000'000);
            break;
        case AWARD_EXTRABALL:
            table.game.shoot_again = 1;
            set_lamp(table, LAMP_EXTRA_BALL, LAMP_ON);
            break;
        case AWARD_ADV_MULTIPLIER:
        case AWARD_ADV_MULTIPLIER_TOO:
            state.bonus_multiplier += 1;
            // The lamp follows the new multiplier: a multiplier of 2 maps to LAMP_MULTIPLIER_2X,
            // and going from 2 to 3 lights LAMP_MULTIPLIER_2X + 1. The loop of the maximum award
            // shows these lamps run consecutively up to LAMP_MULTIPLIER_5X.
            set_lamp(table, LAMP_MULTIPLIER_2X - 2 + state.bonus_multiplier, LAMP_ON);
            break;
        case AWARD_LITE_JACKPOT:
            shared.jackpot_lit = 1;
            set_lamp(table, LAMP_JACKPOT, LAMP_BLINK);
            break;
        case AWARD_MAX_MULTIPLIER:
            state.bonus_multiplier = MULTIPLIER_MAX;
            for (int lamp = LAMP_MULTIPLIER_2X; lamp <= LAMP_MULTIPLIER_5X; ++lamp) {
                set_lamp(table, lamp, LAMP_ON);
            }
            break;
        case AWARD_100_000:
        case AWARD_100_000_TOO:
            award(table, 100'000);
            break;
        case AWARD_50_000:
        case AWARD_50_000_TOO:
            award(table, 50'000);
            break;
        case AWARD_ADVANCE_TIMER:
            state.next_mode_seconds += MODE_SECONDS_STEP;
            break;
        // Also takes any other value below WHEEL_AWARDS that no case above names.
        default:  // NOTHING
            break;
    }
    return AwardEnd::HoldOn;
}

// Called repeatedly while the ball sits in the hole, with the hold counter driving everything: the
// first call, with the counter at 0, scores and starts the hold. Each later call takes one off the
// counter, and the ball is released when the counter is back at 0. colour is used only for the
// trace.
void handle_sword_hole(TableProgram& table, std::uint8_t colour) {
    MythVariables& shared = variables(table);
    std::uint16_t& hold = shared.sword_hole_hold;
    if (hold == 0) {
        trace_trigger(table, colour, "handle_sword_hole");
        award(table, SWORD_HOLE_POINTS);
        table_state(table).multiplier_progress |= SHOT_SWORD_HOLE;
        shared.bonus_sword_holes += 1;
        engine::game::post_sound(table, SOUND_HOLE);
        hold = SWORD_HOLD_FRAMES;
        // Restarts the wheel at WHEEL_STEP_TIMES[0] for this capture.
        shared.wheel_step = 0;
        hold_ball(table, LAMP_SWORD_HOLE_HELD);
        return;
    }
    hold -= 1;
    // A slaying sets the count to 29, which no wheel step or award time equals: the ball leaves
    // without wheel or award.
    const bool wheel_may_run = hold != SWORD_SLAY_AT || slay_monster(table);
    if (wheel_may_run && table.game.timed_mode.timed_mode == MODE_NONE &&
        active_slots(table) <= MAX_BALL_SLOTS_FOR_WHEEL) {
        // Clamped to the last entry: after the 23rd step, wheel_step points at a 500 entry that
        // the falling counter never meets, so it stops increasing and the wheel stands still.
        const std::size_t step =
            std::min<std::size_t>(shared.wheel_step, WHEEL_STEP_TIMES.size() - 1);
        if (hold == WHEEL_STEP_TIMES[step]) {
            engine::game::post_sound(table, SOUND_WHEEL_STEP);
            shared.wheel_step += 1;
            // The award is whatever wheel_random holds at this instant; count_wheel_random moves
            // it on by one modulo WHEEL_AWARDS, so the draw depends on timing rather than on the
            // previous award.
            shared.wheel_award = shared.wheel_random;
            show_wheel_text(table, shared.wheel_award);
        } else if (hold == WHEEL_AWARD_AT) {
            hold = SWORD_AFTER_AWARD;
            if (give_wheel_award(table) == AwardEnd::HandlerEnds) {
                return;
            }
        }
    }
    // A count of 0 here ejects the ball through MINOTAUR_HOLE_EXIT; otherwise the ball is held
    // again for the next call.
    if (hold == 0) {
        eject_ball(table, MINOTAUR_HOLE_EXIT, LAMP_SWORD_HOLE_HELD);
    } else {
        hold_ball(table, LAMP_SWORD_HOLE_HELD);
    }
}

}  // namespace tables::myth
