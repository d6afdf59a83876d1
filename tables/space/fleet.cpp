// The invading fleet and the warp holes: a fleet target arms the warp hole in its outlane, the
// warp hole sends a draining ball back to the top and re-arms its target, and both targets made
// light the fleet bonus that the fleet mark collects.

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

constexpr std::uint8_t WARP_COOLDOWN = 20;
constexpr std::uint8_t FLEET_COOLDOWN = 15;

// One side of the lower playfield: its fleet target and the warp hole in its outlane.
struct Side {
    std::uint8_t SpaceTableState::*target_armed;
    std::uint8_t SpaceTableState::*warp_armed;
    std::uint8_t SpaceTableState::*other_target_armed;
    Lamp target_lamp;
    Lamp warp_lamp;
};
constexpr Side LEFT{&SpaceTableState::left_target_armed, &SpaceTableState::left_warp_armed,
                    &SpaceTableState::right_target_armed, LAMP_LEFT_FLEET_TARGET, LAMP_LEFT_WARP};
constexpr Side RIGHT{&SpaceTableState::right_target_armed, &SpaceTableState::right_warp_armed,
                     &SpaceTableState::left_target_armed, LAMP_RIGHT_FLEET_TARGET, LAMP_RIGHT_WARP};

void set_fleet_lamps(TableProgram& table, std::uint8_t lamp_state) {
    for (std::uint8_t lamp : FLEET_LAMPS) {
        set_lamp(table, lamp, lamp_state);
    }
}

// An unarmed target ignores the ball and sets no cooldown.
void hit_fleet_target(TableProgram& table, std::uint8_t colour, const Side& side,
                      std::string_view handler) {
    SpaceTableState& state = table_state(table);
    if (state.*side.target_armed == 0) {
        return;
    }
    trace_trigger(table, colour, handler);
    engine::game::post_sound(table, SOUND_FLEET_TARGET);
    state.*side.target_armed = 0;
    set_lamp(table, side.target_lamp, LAMP_ON);
    state.*side.warp_armed = 1;
    set_lamp(table, side.warp_lamp, LAMP_OFF);
    if (state.*side.other_target_armed == 0) {
        state.fleet_bonus_lit = 1;
        set_fleet_lamps(table, LAMP_BLINK);
    }
}

// An unarmed warp hole lets the ball drain.
void warp_outlane(TableProgram& table, std::uint8_t colour, const Side& side,
                  std::string_view handler) {
    SpaceTableState& state = table_state(table);
    if (state.*side.warp_armed != 1) {
        return;
    }
    trace_trigger(table, colour, handler);
    engine::game::post_sound(table, SOUND_WARP_HOLE);
    state.*side.warp_armed = 0;
    set_lamp(table, side.warp_lamp, LAMP_ON);
    move_ball(table, TOP_KICK);
    set_lamp(table, side.target_lamp, LAMP_BLINK);
    set_cooldown(table, WARP_COOLDOWN);
    state.*side.target_armed = 1;
}

}  // namespace

void hit_left_fleet_target(TableProgram& table, std::uint8_t colour) {
    hit_fleet_target(table, colour, LEFT, "hit_left_fleet_target");
}

void hit_right_fleet_target(TableProgram& table, std::uint8_t colour) {
    hit_fleet_target(table, colour, RIGHT, "hit_right_fleet_target");
}

void warp_left_outlane(TableProgram& table, std::uint8_t colour) {
    warp_outlane(table, colour, LEFT, "warp_left_outlane");
}

void warp_right_outlane(TableProgram& table, std::uint8_t colour) {
    warp_outlane(table, colour, RIGHT, "warp_right_outlane");
}

void collect_invading_fleet(TableProgram& table, std::uint8_t colour) {
    trace_trigger(table, colour, "collect_invading_fleet");
    counters(table).fleet_count += 1;
    engine::game::post_sound(table, SOUND_AWARD);
    SpaceTableState& state = table_state(table);
    if (state.fleet_bonus_lit == 1) {
        show_rule_message(table, "INVADING FLEET BONUS - 3MIL", LINE_RULE, Font::Font5,
                          EFFECT_RISE);
        award(table, "invading fleet", 3'000'000);
        state.fleet_bonus_lit = 0;
        set_fleet_lamps(table, LAMP_OFF);
    }
    set_cooldown(table, FLEET_COOLDOWN);
}

}  // namespace tables::space
