// The spell-book hole with its visit ladder (modes, the ball lock, points), the sword hole with
// the jackpot and the sword bonus (its colour also forms the one-way gate at the top right), and
// the bone pile, which pays more with every ramp entrance of the ball and five times within 40
// frames of a bumper hit.

#include <algorithm>
#include <array>

#include "engine/game/game.h"
#include "engine/video/video.h"
#include "tables/sorcery/rules.h"
#include "tables/sorcery/state.h"

namespace tables::sorcery {

using engine::TableProgram;
using engine::game::LAMP_ON;
using engine::video::Font;

namespace {

// Mode lengths in seconds, each passed to start_mode together with MODE_START_FRAMES: charm starts
// on spell-book visit 1, fireball on visit 3 and lightning on visit 4.
constexpr std::uint16_t CHARM_SECONDS = 16;
constexpr std::uint16_t FIREBALL_SECONDS = 30;
constexpr std::uint16_t LIGHTNING_SECONDS = 31;
constexpr std::int16_t MODE_START_FRAMES = 59;
// Starting totals stored into mode2_total and mode3_total when fireball and lightning start; the
// end-of-ball bonus pays whatever they hold then.
constexpr std::uint32_t FIREBALL_TOTAL_START = 1'000'000;
constexpr std::uint32_t LIGHTNING_TOTAL_START = 2'000'000;
constexpr std::uint32_t SPELLBOOK_VISIT_5_AWARD = 5'000'000;
constexpr std::uint32_t SPELLBOOK_LATER_AWARD = 9'000'000;
constexpr std::int16_t SPELLBOOK_KICK_VEL_X = -70;
constexpr std::int16_t SPELLBOOK_KICK_VEL_Y = 50;
// The gate negates vel_x and adds 4 more to the left: vel_x 10 becomes -14, and the ball is moved
// 2 pixels left.
constexpr std::int16_t GATE_THROW_EXTRA = 4;
constexpr std::int16_t GATE_THROW_SHIFT_X = 2;
// Set after every gate touch, whether or not the ball was thrown back.
constexpr std::uint8_t GATE_COOLDOWN = 2;
constexpr std::int16_t SWORD_KICK_VEL_X = 40;
constexpr std::int16_t SWORD_KICK_VEL_Y = 120;
constexpr std::uint16_t JACKPOT_PAUSE_EIGHTHS = 5;  // 40 frames
// Indexed by jackpot_level clamped to JACKPOT_LEVEL_MAX, so any level at or above the cap pays the
// entry at JACKPOT_LEVEL_MAX.
constexpr std::array<std::uint32_t, JACKPOT_LEVEL_MAX + 1> JACKPOT_VALUES{10'000'000, 20'000'000,
                                                                          30'000'000};
constexpr std::uint32_t SWORD_BONUS = 1'000'000;
// Numbers given to play_award_animation: the sword bonus shows 2, and the bone pile shows 3 plus
// its capped ramp count.
constexpr std::uint16_t SWORD_AWARD = 2;
constexpr std::uint16_t FIRST_BONEPILE_AWARD = 3;
constexpr std::uint32_t BONEPILE_PER_RAMP = 1'000'000;
constexpr std::int16_t BONEPILE_EXIT_VEL_X = -100;
constexpr std::int16_t BONEPILE_EXIT_VEL_Y = 100;

// Kept as built: the lock puts ball slot 0 into the shooter lane, whichever ball covers the
// hole (one ball is in play on this table). Written one word at a time, in this order.
void lock_ball_into_shooter_lane(TableProgram& table) {
    auto& slots = table.simulation.ball_slots;
    slots.pos_y[0] = SHOOTER_LANE_LOCK.y;
    slots.vel_y[0] = 0;
    slots.vel_x[0] = 2;
    slots.pos_x[0] = SHOOTER_LANE_LOCK.x;
}

// Kept as built: the kick out of the spell book is given to ball slot 0.
void kick_slot_0_out_of_spellbook(TableProgram& table) {
    auto& slots = table.simulation.ball_slots;
    slots.vel_x[0] = SPELLBOOK_KICK_VEL_X;
    slots.vel_y[0] = SPELLBOOK_KICK_VEL_Y;
}

// Visit 1 starts charm only when mode_seconds is 0. Visit 2 locks the ball only once. Visits 3 and
// 4 start their modes without checking mode_seconds and reset their totals. Visit 5 pays 5,000,000
// and every later visit pays 9,000,000. Because the caller caps the visit count, any visit past
// SPELLBOOK_VISITS_MAX repeats the award of the capped visit.
void give_spellbook_award(TableProgram& table, std::uint16_t visit) {
    SorceryTableState& state = table_state(table);
    auto& timed = table.game.timed_mode;
    switch (visit) {
        case 1:
            if (timed.mode_seconds == 0) {
                start_mode(table, MODE_CHARM, CHARM_SECONDS, MODE_START_FRAMES);
            }
            break;
        case 2:
            // A visit 2 while the ball is already locked gives nothing.
            if (state.ball_locked != 1) {
                state.ball_locked = 1;
                table.pc.trace("ball locked");
                lock_ball_into_shooter_lane(table);
            }
            break;
        case 3:
            start_mode(table, MODE_FIREBALL, FIREBALL_SECONDS, MODE_START_FRAMES);
            timed.mode2_total = FIREBALL_TOTAL_START;
            break;
        case 4:
            start_mode(table, MODE_LIGHTNING, LIGHTNING_SECONDS, MODE_START_FRAMES);
            timed.mode3_total = LIGHTNING_TOTAL_START;
            break;
        case 5:
            award(table, "spell book", SPELLBOOK_VISIT_5_AWARD);
            break;
        default:
            award(table, "spell book", SPELLBOOK_LATER_AWARD);
            break;
    }
}

}  // namespace

// During charm the hole pays the charm award and zeroes the mode's frames. It skips the visit
// count, animation, kick and hole record, so charm hits do not advance the ladder.
void hit_spellbook_hole(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "hit_spellbook_hole");
    engine::video::draw_ball_both_pages(table, SPELLBOOK_BALL.x, SPELLBOOK_BALL.y);
    if (table.game.timed_mode.timed_mode == MODE_CHARM) {
        pay_charm_award(table, LINE_HOLE_CHARM);
        table.simulation.trigger_cooldown = RULE_COOLDOWN;
        table.game.timed_mode.mode_frames = 0;
        add_mode_total(table);
        return;
    }
    SorceryTableState& state = table_state(table);
    state.spellbook_visits = std::min<std::uint16_t>(
        static_cast<std::uint16_t>(state.spellbook_visits + 1), SPELLBOOK_VISITS_MAX);
    const std::uint16_t visit = state.spellbook_visits;
    table.pc.trace("spell book visit " + std::to_string(visit));
    give_spellbook_award(table, visit);
    // Animations are numbered from zero, so visit 1 plays animation 0.
    play_spellbook_animation(table, static_cast<std::uint16_t>(visit - 1));
    kick_slot_0_out_of_spellbook(table);
    show_live_score(table);
    record_hole_visit(table, HOLE_SPELLBOOK);
    // The cooldown is set after the awards, so the hole's colour cannot fire again until it runs
    // out.
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
    add_mode_total(table);
}

void hit_sword_hole_or_gate(TableProgram& table, std::uint8_t colour) {
    auto& ball = table.simulation.current_ball;
    // One colour serves two places, told apart by x: at or right of GATE_MIN_POS_X it is the
    // one-way gate, and left of it the sword hole.
    if (ball.pos_x >= GATE_MIN_POS_X) {
        // The one-way gate: a ball moving left passes, any other is thrown back.
        if (ball.vel_x >= 0) {
            trace_trigger(table, colour, "one_way_gate");
            ball.vel_x = static_cast<std::int16_t>(-ball.vel_x - GATE_THROW_EXTRA);
            ball.pos_x = static_cast<std::uint16_t>(ball.pos_x - GATE_THROW_SHIFT_X);
            ball.moved = 1;
        }
        table.simulation.trigger_cooldown = GATE_COOLDOWN;
        return;
    }
    trace_trigger(table, colour, "hit_sword_hole");
    engine::video::draw_ball_both_pages(table, SWORD_HOLE_BALL.x, SWORD_HOLE_BALL.y);
    // The kick is set before the charm test, so the ball leaves the hole on every path.
    ball.vel_x = SWORD_KICK_VEL_X;
    ball.vel_y = SWORD_KICK_VEL_Y;
    ball.moved = 1;
    // During charm this hole pays the charm award instead of the jackpot or the sword bonus, and
    // it records no hole visit.
    if (table.game.timed_mode.timed_mode == MODE_CHARM) {
        pay_charm_award(table, LINE_HOLE_CHARM);
        table.simulation.trigger_cooldown = RULE_COOLDOWN;
        table.game.timed_mode.mode_frames = 0;
        return;
    }
    SorceryTableState& state = table_state(table);
    // A lit jackpot is spent on this one hit. With no lit jackpot, the hole pays the sword bonus
    // and records a visit.
    if (state.jackpot_lit == 1) {
        state.jackpot_lit = 0;
        engine::game::pause_frames(table, JACKPOT_PAUSE_EIGHTHS);
        show_rule_message(table, "JACKPOT!", LINE_TOP, Font::Font8, EFFECT_FALL);
        set_lamp(table, LAMP_JACKPOT, LAMP_ON);
        const std::uint32_t value =
            JACKPOT_VALUES[std::min(state.jackpot_level, JACKPOT_LEVEL_MAX)];
        award(table, "jackpot", value);
        // The score field shows the amount won until the next score display.
        engine::game::show_score(table, value);
        table.simulation.trigger_cooldown = RULE_COOLDOWN;
        add_mode_total(table);
        return;
    }
    play_award_animation(table, SWORD_AWARD, false);
    award(table, "sword bonus", SWORD_BONUS);
    show_live_score(table);
    record_hole_visit(table, HOLE_SWORD);
    // This path ends without add_mode_total, unlike the jackpot path.
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
}

void hit_bonepile_hole(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "hit_bonepile_hole");
    SorceryVariables& shared = variables(table);
    // Each entry adds one to bonepile_count, which the end-of-ball bonus pays per pile.
    shared.bonepile_count += 1;
    engine::game::play_sound(table, engine::game::sound_request(SOUND_BONEPILE));
    // Read once, so the animation and the payout agree on the bumper window.
    const bool five_times = shared.bumper_window != 0;
    // The animation number uses the ramp count capped at BONEPILE_RAMP_COUNT_SHOWN_MAX, while the
    // points use the uncapped count.
    play_award_animation(
        table,
        static_cast<std::uint16_t>(FIRST_BONEPILE_AWARD +
                                   std::min(shared.ramp_count, BONEPILE_RAMP_COUNT_SHOWN_MAX)),
        five_times);
    auto& ball = table.simulation.current_ball;
    // The ball is placed at the exit with a fixed velocity, so it always leaves the same way.
    ball.pos_x = static_cast<std::uint16_t>(BONEPILE_EXIT.x);
    ball.pos_y = BONEPILE_EXIT.y;
    ball.vel_x = BONEPILE_EXIT_VEL_X;
    ball.vel_y = BONEPILE_EXIT_VEL_Y;
    ball.moved = 1;
    // For example, a ramp_count of 2 pays 1,000,000 x 3 = 3,000,000, multiplied by
    // BONEPILE_BUMPER_FACTOR inside the bumper window. A ramp_count of 0 still pays 1,000,000.
    std::uint32_t points = BONEPILE_PER_RAMP * (static_cast<std::uint32_t>(shared.ramp_count) + 1);
    if (five_times) {
        points *= BONEPILE_BUMPER_FACTOR;
    }
    award(table, "bone pile", points);
    show_live_score(table);
    table.simulation.trigger_cooldown = RULE_COOLDOWN;
    add_mode_total(table);
}

}  // namespace tables::sorcery
