// Ball composition, the trigger filter and dispatch, the collision picture and the gates.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "fixture.h"

namespace simulation_test {
namespace {

using engine::simulation::draw_ball;
using engine::simulation::trigger_passes_filter;

// Lives in the table variables. calls counts every dispatch, colours keeps the first eight colours
// in order, and last_colour keeps the latest.
struct TriggerLog {
    int calls;
    std::uint8_t last_colour;
    std::array<std::uint8_t, 8> colours;
};

// The colour is stored only while there is room in colours. calls still goes up each time, so the
// count stays correct past eight.
void record_trigger(engine::TableProgram& table, std::uint8_t colour) {
    auto& log = table.table_variables_as<TriggerLog>();
    if (log.calls < static_cast<int>(log.colours.size())) {
        log.colours[static_cast<std::size_t>(log.calls)] = colour;
    }
    ++log.calls;
    log.last_colour = colour;
}

// After recording, sets the trigger cooldown, so the rest of the same composition dispatches
// nothing.
void record_with_cooldown(engine::TableProgram& table, std::uint8_t colour) {
    record_trigger(table, colour);
    table.simulation.trigger_cooldown = 5;
}

// Marks the ball as moved in the middle of composition. MovedBallIsNotDrawn uses this to check
// that the ball is then not drawn.
void record_and_move(engine::TableProgram& table, std::uint8_t colour) {
    record_trigger(table, colour);
    table.simulation.current_ball.moved = 1;
    table.simulation.current_ball.pos_x = 10;
}

// Every trigger handler entry points at one handler. The sprite is a four-byte header holding 15
// and 14, then 15 * 14 pixels of 0x0F, so any pixel that composition does not change still reads
// 0x0F.
struct CompositionFixture : Fixture {
    explicit CompositionFixture(Table table = Table::Haunt,
                                engine::TriggerHandler handler = record_trigger)
        : Fixture(table) {
        config.hooks.trigger_handlers.fill(handler);
        sprite.assign(4 + 15 * 14, 0x0F);
        sprite[0] = 15;
        sprite[1] = 0;
        sprite[2] = 14;
        sprite[3] = 0;
        data.ball_sprite = sprite;
    }
    void compose(std::uint16_t x, std::uint16_t y, std::uint8_t level = 0) {
        auto& ball = sim().current_ball;
        // Each compose starts from zero speed and moved = 0, at the given position and level.
        ball = {.pos_x = x, .pos_y = y, .vel_y = 0, .vel_x = 0, .level = level, .moved = 0};
        draw_ball(table());
    }
    const TriggerLog& log() { return table().table_variables_as<TriggerLog>(); }
    // Uses the sprite's layout: four header bytes, then rows 15 wide. For example, column 5 row 3
    // is byte 4 + 45 + 5 = 54.
    std::uint8_t composed(int column, int row) {
        return sim().composed_ball[static_cast<std::size_t>(4 + row * 15 + column)];
    }
    std::vector<std::uint8_t> sprite;
};

TEST(TriggerFilter, LevelTiltAndColour) {
    struct Case {
        Table table;
        std::uint8_t colour;
        std::uint8_t level;
        std::uint8_t tilted;
        bool passes;
    };
    // Haunt at level 0: 0xAA passes and 0xA9 does not, and tilt blocks 0xF9 but not 0xF0. At level
    // 1, 0xF0 and 0xF3 fail while 0xF4 passes, and 0xF1 passes even when tilted. The other tables
    // differ at level 1.
    const Case cases[] = {
        {Table::Haunt, 0xA9, 0, 0, false},  {Table::Haunt, 0xAA, 0, 0, true},
        {Table::Haunt, 0xF9, 0, 0, true},   {Table::Haunt, 0xF9, 0, 1, false},
        {Table::Haunt, 0xF0, 0, 1, true},   {Table::Haunt, 0xF0, 1, 0, false},
        {Table::Haunt, 0xF4, 1, 0, true},   {Table::Haunt, 0xF1, 1, 1, true},
        {Table::Haunt, 0xF3, 1, 0, false},  {Table::Haunt, 0xA9, 1, 0, false},
        {Table::Sorcery, 0xF1, 1, 0, true}, {Table::Sorcery, 0xF4, 1, 0, false},
        {Table::Space, 0xF8, 1, 1, true},   {Table::Space, 0xF6, 1, 0, false},
        {Table::Myth, 0xF2, 1, 0, true},    {Table::Billiards, 0xF5, 1, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trigger_passes_filter(config_of(c.table), c.colour, c.level, c.tilted), c.passes)
            << std::hex << int{c.colour} << " level " << int{c.level} << " tilt " << int{c.tilted};
    }
}

TEST(TriggerDispatch, JumpsToTheColoursEntry) {
    Fixture f;
    // Handler entries are indexed by colour minus 0xAA, so 0xF9 uses entry 79.
    f.config.hooks.trigger_handlers[0xF9 - 0xAA] = record_with_cooldown;
    engine::simulation::dispatch_trigger(f.table(), 0xF9);
    EXPECT_EQ(f.table().table_variables_as<TriggerLog>().last_colour, 0xF9);
    EXPECT_EQ(f.sim().trigger_cooldown, 5);

    // An empty entry is ignore_trigger: nothing runs and the cooldown stays.
    f.sim().trigger_cooldown = 0;
    engine::simulation::dispatch_trigger(f.table(), 0xFA);
    EXPECT_EQ(f.table().table_variables_as<TriggerLog>().calls, 1);
    EXPECT_EQ(f.sim().trigger_cooldown, 0);

    // A table's own dispatcher replaces the filter.
    f.config.hooks.dispatch_trigger = record_trigger;
    // Tilt is set before the call, and record_trigger still receives 0xAB.
    f.table().runtime.tilt.tilted = 1;
    engine::simulation::dispatch_trigger(f.table(), 0xAB);
    EXPECT_EQ(f.table().table_variables_as<TriggerLog>().last_colour, 0xAB);
}

TEST(Composition, EveryTriggerPixelUntilACooldown) {
    // A ball at 100,100 covers x 100 to 114 and y 100 to 113. The three painted pixels are at
    // sprite columns 5 and 10 of row 3 and column 4 of row 4, so all three are dispatched in scan
    // order.
    CompositionFixture f;
    f.pixel(105, 103) = 0xF9;
    f.pixel(110, 103) = 0xF9;
    f.pixel(104, 104) = 0xC6;
    f.compose(100, 100);
    EXPECT_EQ(f.log().calls, 3);
    EXPECT_EQ(f.log().colours[0], 0xF9);  // rows top to bottom, pixels left to right
    EXPECT_EQ(f.log().colours[2], 0xC6);

    // The first dispatch sets the cooldown, so the second 0xF9 pixel of the same row is never
    // handed on.
    CompositionFixture once(Table::Haunt, record_with_cooldown);
    once.pixel(105, 103) = 0xF9;
    once.pixel(110, 103) = 0xF9;
    once.compose(100, 100);
    EXPECT_EQ(once.log().calls, 1);
}

TEST(Composition, CooldownStopsDispatchButNotTheOverlay) {
    // While the cooldown runs, nothing is dispatched. 0xB5 from the picture still replaces the
    // ball's pixel, but 0xAF and 0xF9 leave the sprite's 0x0F in place.
    CompositionFixture f;
    f.sim().trigger_cooldown = 2;
    f.pixel(101, 101) = 0xB5;
    f.pixel(102, 101) = 0xAF;
    f.pixel(105, 103) = 0xF9;
    f.compose(100, 100);
    EXPECT_EQ(f.log().calls, 0);
    EXPECT_EQ(f.composed(1, 1), 0xB5);
    EXPECT_EQ(f.composed(2, 1), 0x0F);
    EXPECT_EQ(f.composed(5, 3), 0x0F);
}

TEST(Composition, RaisedBallIgnoresTheOverlayBand) {
    // At level 1, 0xB5 no longer shows over the ball and 0xC4 is not dispatched. Only 0xF4 reaches
    // the handler.
    CompositionFixture f;
    f.pixel(101, 101) = 0xB5;
    f.pixel(102, 101) = 0xC4;  // a ramp wall: above the raised limit, not a raised trigger
    f.pixel(103, 101) = 0xF4;
    f.compose(100, 100, 1);
    EXPECT_EQ(f.composed(1, 1), 0x0F);
    EXPECT_EQ(f.log().calls, 1);
    EXPECT_EQ(f.log().last_colour, 0xF4);
}

TEST(Composition, StopsAtTheLastLine) {
    for (const auto& [table, calls] : {std::pair{Table::Haunt, 1}, std::pair{Table::Sorcery, 0}}) {
        CompositionFixture f(table);
        f.pixel(105, 399) = 0xF9;
        f.compose(100, 390);
        EXPECT_EQ(f.log().calls, calls);
    }
}

TEST(Composition, ReadsOutsideThePictureAreFree) {
    CompositionFixture f;
    f.fill(0, 0, 319, 399, 0xF9);
    // At x 32000 the ball lies far past the 320-pixel width. Although the whole picture is 0xF9,
    // no trigger is read.
    f.compose(32000, 300);
    EXPECT_EQ(f.log().calls, 0);
}

// A snapshot of all four video planes, to see whether anything was drawn.
std::vector<std::uint8_t> planes(platform::Pc& pc) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(4 * 65536);
    for (int plane = 0; plane < 4; ++plane) {
        for (int address = 0; address < 65536; ++address) {
            bytes.push_back(pc.plane_byte(plane, static_cast<std::uint16_t>(address)));
        }
    }
    return bytes;
}

TEST(Composition, MovedBallIsNotDrawn) {
    // The handler sets moved during composition, so draw_ball leaves every plane as it was. The
    // second fixture shows that the same compose without the move does draw.
    CompositionFixture moved(Table::Haunt, record_and_move);
    moved.pixel(105, 103) = 0xF9;
    const auto before = planes(moved.pc);
    moved.compose(100, 100);
    EXPECT_EQ(moved.log().calls, 1);
    EXPECT_EQ(planes(moved.pc), before);

    CompositionFixture drawn;
    const auto blank = planes(drawn.pc);
    drawn.compose(100, 100);
    EXPECT_NE(planes(drawn.pc), blank);
}

TEST(CollisionPicture, FlipperArtBecomesFloor) {
    Fixture f;
    // 128000 bytes covers 320 * 400 pixels.
    std::vector<std::uint8_t> picture(128'000, 0x10);
    picture[0] = 0xD2;
    picture[1] = 0xD3;
    picture[2] = 0xE6;
    picture[3] = 0xE7;
    picture[127'999] = 0xDF;
    f.data.picture = picture;
    // In the collision copy, 0xD3, 0xE6 and 0xDF become 0x2A, while 0xD2, 0xE7 and 0x10 stay as
    // they were.
    engine::simulation::make_collision_picture(f.table());
    EXPECT_EQ(f.pixel(0, 0), 0xD2);
    EXPECT_EQ(f.pixel(1, 0), 0x2A);
    EXPECT_EQ(f.pixel(2, 0), 0x2A);
    EXPECT_EQ(f.pixel(3, 0), 0xE7);
    EXPECT_EQ(f.pixel(319, 399), 0x2A);
    EXPECT_EQ(f.pixel(4, 0), 0x10);
    // The screen's copy keeps its colours.
    EXPECT_EQ(picture[1], 0xD3);
}

TEST(Gates, HauntShiftIsWrittenOnlyOnAChange) {
    // Each offset is y * 320 + x into the picture, and the gate writes the pixel at the offset and
    // the one to its right. Closing adds 0x28 to each of them, for example 0xC0 to 0xE8 and 0x1B
    // to 0x43.
    Fixture f(Table::Haunt);
    const std::array<std::uint16_t, 3> offsets{240, 10 * 320 + 250, 20 * 320 + 260};
    f.data.shooter_gate_pixels = offsets;
    f.pixel(240, 0) = 0xC0;
    f.pixel(241, 0) = 0xC6;
    f.pixel(250, 10) = 0x9B;
    f.pixel(251, 10) = 0x9D;
    f.pixel(260, 20) = 0x1B;
    f.pixel(261, 20) = 0x29;
    const auto open = f.sim().collision_picture;

    // The end of a ball opens the gate whether or not it was closed.
    engine::simulation::set_shooter_lane_gate(f.table());
    EXPECT_EQ(f.sim().collision_picture, open);

    f.sim().shooter_gate_closed = 1;
    // A second call while closed adds nothing more, so the shift happens only when the state
    // changes.
    engine::simulation::set_shooter_lane_gate(f.table());
    engine::simulation::set_shooter_lane_gate(f.table());
    EXPECT_EQ(f.pixel(240, 0), 0xE8);
    EXPECT_EQ(f.pixel(241, 0), 0xEE);
    EXPECT_EQ(f.pixel(250, 10), 0xC3);
    EXPECT_EQ(f.pixel(251, 10), 0xC5);
    EXPECT_EQ(f.pixel(260, 20), 0x43);
    EXPECT_EQ(f.pixel(261, 20), 0x51);

    f.sim().shooter_gate_closed = 0;
    engine::simulation::set_shooter_lane_gate(f.table());
    engine::simulation::set_shooter_lane_gate(f.table());
    // Opening takes the shift back off and restores the starting picture exactly.
    EXPECT_EQ(f.sim().collision_picture, open);
}

TEST(Gates, SpaceGateIsAbsolute) {
    Fixture f(Table::Space);
    const std::array<std::uint16_t, 2> offsets{91 * 320 + 300, 104 * 320 + 310};
    f.data.shooter_gate_pixels = offsets;
    f.sim().shooter_gate_closed = 1;
    engine::simulation::set_shooter_lane_gate(f.table());
    EXPECT_EQ(f.pixel(300, 291), 0xEC);
    EXPECT_EQ(f.pixel(310, 304), 0xEC);
    EXPECT_EQ(f.pixel(301, 291), 0x00);
    f.sim().shooter_gate_closed = 0;
    engine::simulation::set_shooter_lane_gate(f.table());
    EXPECT_EQ(f.pixel(300, 291), 0x01);
    EXPECT_EQ(f.pixel(310, 304), 0x01);
}

TEST(Gates, BilliardsOutlaneDiagonalOrPostAndLamp) {
    Fixture f(Table::Billiards);
    const std::array<std::uint16_t, 1> diagonal{104 * 320 + 283};
    const std::array<std::uint16_t, 1> post{95 * 320 + 297};
    f.data.outlane_diagonal_pixels = diagonal;
    f.data.outlane_post_pixels = post;
    auto& lamps = f.table().game.player_record.lamps;

    f.sim().outlane_gate_open = 1;
    engine::simulation::set_outlane_gate(f.table());
    EXPECT_EQ(f.pixel(283, 304), 0xED);
    EXPECT_EQ(f.pixel(284, 304), 0xED);
    EXPECT_EQ(f.pixel(297, 295), 0x01);
    EXPECT_EQ(f.pixel(298, 295), 0x01);
    EXPECT_EQ(lamps[43], engine::game::LAMP_ON);

    f.sim().outlane_gate_open = 0;
    engine::simulation::set_outlane_gate(f.table());
    EXPECT_EQ(f.pixel(283, 304), 0x01);
    EXPECT_EQ(f.pixel(297, 295), 0xED);
    EXPECT_EQ(f.pixel(298, 295), 0xED);
    EXPECT_EQ(lamps[43], engine::game::LAMP_OFF);
}

TEST(Gates, TablesWithoutAGateAndOverrides) {
    // Sorcery's gate pixel lists are left empty, so neither gate call changes the picture. A
    // set_shooter_lane_gate hook then takes over from the built-in gate code.
    Fixture f(Table::Sorcery);
    const auto before = f.sim().collision_picture;
    f.sim().shooter_gate_closed = 1;
    engine::simulation::set_shooter_lane_gate(f.table());
    engine::simulation::set_outlane_gate(f.table());
    EXPECT_EQ(f.sim().collision_picture, before);

    f.config.hooks.set_shooter_lane_gate = [](engine::TableProgram& table) {
        table.simulation.shooter_gate_written = 7;
    };
    engine::simulation::set_shooter_lane_gate(f.table());
    EXPECT_EQ(f.sim().shooter_gate_written, 7);
}

}  // namespace
}  // namespace simulation_test
