// Helpers shared by the Greek-myth table's handlers.

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/game/game.h"
#include "engine/simulation/simulation.h"
#include "engine/video/video.h"
#include "tables/myth/rules.h"

namespace tables::myth {

using engine::TableProgram;

namespace {

constexpr std::size_t NUMBER_FIELD_BYTES = 10;  // number_text bytes blanked before formatting
// Must stay equal to simulated_slots in simulation_config.cpp, since composed_slot scans only
// slots 0 to 2 and release_locked_balls places balls in slots 1 and 2.
constexpr int SIMULATED_SLOTS = 3;

// Every value other than Font8 maps to Font5, so a new MessageFont value would be drawn in Font5.
engine::video::Font engine_font(MessageFont font) {
    return font == MessageFont::Font8 ? engine::video::Font::Font8 : engine::video::Font::Font5;
}

// Used only for the trace text, with the same two-way split as engine_font.
const char* font_name(MessageFont font) {
    return font == MessageFont::Font8 ? "FONT8" : "FONT5";
}

}  // namespace

// The colour is printed as two uppercase hex digits, so colour 0x0A gives "trigger 0A " (11
// characters plus the terminator), which fits the 16-byte buffer.
void trace_trigger(TableProgram& table, std::uint8_t colour, std::string_view handler) {
    char line[16];
    std::snprintf(line, sizeof line, "trigger %02X ", colour);
    table.pc.trace(line + std::string(handler));
}

// The trace line is written before the message is drawn, and the position is printed as four hex
// digits; snprintf cuts any longer details to 39 characters.
void show_rule_message(TableProgram& table, const Message& message) {
    char details[40];
    std::snprintf(details, sizeof details, " [%s effect %u at %04X]", font_name(message.font),
                  message.effect, message.position);
    table.pc.trace("message " + std::string(message.text) + details);
    engine::video::show_message(table, message.text, message.position, engine_font(message.font),
                                message.effect);
}

// Font8 lines use the large dot text and every other font uses the medium one, matching the split
// in engine_font.
void append_rule_line(TableProgram& table, const AppendedLine& line) {
    char details[24];
    std::snprintf(details, sizeof details, " [%s at %04X]", font_name(line.font), line.position);
    table.pc.trace("append " + std::string(line.text) + details);
    if (line.font == MessageFont::Font8) {
        engine::video::append_dot_text_large(table, line.text, line.position);
    } else {
        engine::video::append_dot_text_medium(table, line.text, line.position);
    }
}

// Does not redraw the score, so a rule that pays several amounts calls show_current_score or award
// only once, at the end.
void credit(TableProgram& table, std::uint32_t points) {
    table.pc.trace("points " + std::to_string(points));
    table.game.player_record.score += points;
}

void award(TableProgram& table, std::uint32_t points) {
    credit(table, points);
    show_current_score(table);
}

void show_current_score(TableProgram& table) {
    engine::game::show_score(table, table.game.player_record.score);
}

// The first ten bytes are blanked so that format_number writes over a known field. The result runs
// up to the first zero byte, or to the end of the buffer when there is none. The returned string
// is a copy, so the shared buffer can be reused right away.
std::string number_text(TableProgram& table, std::uint32_t value) {
    auto& text = table.game.number_text;
    std::fill_n(text.begin(), NUMBER_FIELD_BYTES, static_cast<std::uint8_t>(' '));
    engine::video::format_number(table, value, text);
    const auto end = std::find(text.begin(), text.end(), std::uint8_t{0});
    return {text.begin(), end};
}

// The ball keeps its position while its velocity is zeroed and moved is set. The trigger cooldown
// becomes COOLDOWN_HELD, one frame, and the hole's lamp lights.
void hold_ball(TableProgram& table, Lamp hole_lamp) {
    engine::simulation::CurrentBall& ball = table.simulation.current_ball;
    ball.moved = 1;
    ball.vel_x = 0;
    ball.vel_y = 0;
    table.simulation.trigger_cooldown = COOLDOWN_HELD;
    set_lamp(table, hole_lamp, engine::game::LAMP_ON);
}

// Only position and velocity change; callers set level, cooldown and lamps themselves, as
// release_locked_balls does with level.
void move_ball(TableProgram& table, const BallSpot& spot) {
    engine::simulation::CurrentBall& ball = table.simulation.current_ball;
    ball.moved = 1;
    ball.pos_x = spot.pos_x;
    ball.pos_y = spot.pos_y;
    ball.vel_x = spot.vel_x;
    ball.vel_y = spot.vel_y;
}

// Sets the trigger cooldown to COOLDOWN_RULE, 15 frames, after the ball has moved to the exit.
void eject_ball(TableProgram& table, const BallSpot& exit, Lamp hole_lamp) {
    move_ball(table, exit);
    engine::game::post_sound(table, SOUND_HOLE);
    set_lamp(table, hole_lamp, engine::game::LAMP_OFF);
    table.simulation.trigger_cooldown = COOLDOWN_RULE;
}

// The slot index is not checked, and pos_x is narrowed to 16 bits before it is stored.
void place_slot(TableProgram& table, int slot, const BallSpot& spot) {
    engine::simulation::BallSlots& slots = table.simulation.ball_slots;
    slots.active[slot] = 1;
    slots.pos_x[slot] = static_cast<std::int16_t>(spot.pos_x);
    slots.pos_y[slot] = spot.pos_y;
    slots.vel_x[slot] = spot.vel_x;
    slots.vel_y[slot] = spot.vel_y;
    // A slot that left play drained on the playfield level, but a slot taken from a raised ball
    // must not carry its level to the new spot.
    slots.level[slot] = 0;
}

bool slot_active(const TableProgram& table, int slot) {
    return table.simulation.ball_slots.active[slot] != 0;
}

// Matches on position only, comparing pos_x after the same 16-bit narrowing as place_slot. The
// first active slot found wins, so two slots at one spot give the lower index.
int composed_slot(const TableProgram& table) {
    const engine::simulation::BallSlots& slots = table.simulation.ball_slots;
    const engine::simulation::CurrentBall& ball = table.simulation.current_ball;
    for (int slot = 0; slot < SIMULATED_SLOTS; ++slot) {
        if (slots.active[slot] != 0 && slots.pos_x[slot] == static_cast<std::int16_t>(ball.pos_x) &&
            slots.pos_y[slot] == ball.pos_y) {
            return slot;
        }
    }
    return -1;
}

}  // namespace tables::myth
