// The seven-, four- and two-target banks and the multiball the seven-target bank starts.

#include "billiards_fixture.h"

namespace billiards_test {
namespace {

using namespace tables::billiards;
using engine::game::LAMP_BLINK;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;
using engine::game::NO_SOUND;

using BilliardsBanks = BilliardsTable;

TEST_F(BilliardsBanks, ASecondHitOnATargetThatIsDownOnlySetsTheShortCooldown) {
    struct Case {
        engine::TriggerHandler handler;
        std::uint8_t colour;
        int lamp;
    };
    // 0xC3 is a seven-bank target on lamp 15 of lamps 12 to 18, 0xC8 a four-bank target on lamp 20
    // of 19 to 22, and the two-bank's 0xCB and 0xCC sit on lamps 45 and 44.
    const Case cases[] = {
        {hit_bank7_target, 0xC3, 15},
        {hit_bank4_target, 0xC8, 20},
        {hit_bank2_target, 0xCB, 45},
        {hit_bank2_target, 0xCC, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.colour));
        table.game.player_record = initial_player_record();
        c.handler(table, c.colour);
        EXPECT_EQ(lamp(c.lamp), LAMP_ON);
        settle();
        // Snapshots are taken after the first hit, so the repeat hit can be shown to change
        // neither table state nor lamps.
        const auto record = table.game.player_record.table_state;
        const auto lamps = table.game.player_record.lamps;
        c.handler(table, c.colour);
        EXPECT_EQ(cooldown(), 1);
        EXPECT_EQ(sound(), NO_SOUND);
        EXPECT_EQ(table.game.player_record.table_state, record);
        EXPECT_EQ(table.game.player_record.lamps, lamps);
    }
    // No first hit scored either: per the next test, a new target pays only with slots 0, 1 and 2
    // all in play.
    EXPECT_EQ(score(), 0u);
}

TEST_F(BilliardsBanks, ANewTargetScoresOnlyWithSlotsZeroOneAndTwoInPlay) {
    struct Case {
        const char* name;
        std::initializer_list<int> active;
        std::uint32_t points;
    };
    // Only the last case, all three slots, pays 1000; sound and cooldown are set either way.
    const Case cases[] = {
        {"one ball", {0}, 0},
        {"slots 0 and 1", {0, 1}, 0},
        {"slots 0 and 2", {0, 2}, 0},
        {"slots 1 and 2 only", {1, 2}, 0},
        {"three balls", {0, 1, 2}, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_active_slots(c.active);
        for (auto handler : {hit_bank7_target, hit_bank4_target}) {
            table.game.player_record = initial_player_record();
            settle();
            // 0xC0 and 0xC7 are the first targets of the seven- and four-bank.
            handler(table, handler == hit_bank7_target ? 0xC0 : 0xC7);
            EXPECT_EQ(score(), c.points);
            EXPECT_EQ(sound(), SOUND_TARGET);
            EXPECT_EQ(cooldown(), 15);
        }
    }
}

TEST_F(BilliardsBanks, CompletingTheSevenTargetBankStartsMultiballWhereSlotsAreFree) {
    struct Case {
        const char* name;
        std::initializer_list<int> active;
        int completing;  // the slot of the ball that hits the last target
        int launched;    // -1: no multiball
    };
    // Multiball needs slots 1 and 2 free when slot 0 completes the bank; completing from slot 1 or
    // slot 2 alone also starts it, and slot 0 is then the one launched.
    const Case cases[] = {
        {"slot 0 with 1 and 2 free", {0}, 0, 1},
        {"slot 2 with 0 and 1 free", {2}, 2, 0},
        {"slot 1 with 0 and 2 free", {1}, 1, 0},
        {"slot 0 while slot 1 is busy", {0, 1}, 0, -1},
        {"slot 0 while slot 2 is busy", {0, 2}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.game.player_record = initial_player_record();
        table.simulation.ball_slots = {};
        set_active_slots(c.active);
        auto& slots = table.simulation.ball_slots;
        // The completing ball's values are set so the no-multiball cases can show its slot is left
        // alone.
        slots.pos_x[c.completing] = 230;
        slots.pos_y[c.completing] = 180;
        slots.vel_x[c.completing] = 33;
        slots.vel_y[c.completing] = -44;
        // The gate is open and the view line at 50 so a multiball can be seen to reset both.
        table.simulation.outlane_gate_open = 1;
        table.runtime.loop.manual_view_line = 50;
        // Targets 0xC0 to 0xC5 go down first; 0xC6, hit after settle(), completes the bank.
        for (int k = 0; k < 6; ++k) {
            hit_bank7_target(table, static_cast<std::uint8_t>(0xC0 + k));
        }
        settle();
        place_ball(230, 180, 33, -44);
        hit_bank7_target(table, 0xC6);

        EXPECT_EQ(score(), 5000u);  // the completing hit gets no target points
        EXPECT_EQ(state().bank7_down, (std::array<std::uint8_t, 7>{}));
        for (int n = 12; n <= 18; ++n) {
            EXPECT_EQ(lamp(n), LAMP_OFF) << n;
        }
        EXPECT_EQ(cooldown(), 15);
        EXPECT_EQ(table.simulation.current_ball.moved, 0);
        if (c.launched < 0) {
            EXPECT_EQ(sound(), NO_SOUND);
            EXPECT_EQ(table.simulation.outlane_gate_open, 1);
            EXPECT_EQ(table.runtime.loop.manual_view_line, 50);
            EXPECT_EQ(slots.pos_x[c.completing], 230);
            continue;
        }
        EXPECT_EQ(sound(), SOUND_MULTIBALL);
        EXPECT_EQ(table.runtime.loop.manual_view_line, 0);
        EXPECT_EQ(table.simulation.outlane_gate_open, 0);
        EXPECT_EQ(lamp(43), LAMP_OFF);
        const int l = c.launched;
        EXPECT_EQ(slots.active[l], 1);
        EXPECT_EQ(slots.pos_x[l], 296);
        EXPECT_EQ(slots.pos_y[l], 351);
        EXPECT_EQ(slots.vel_x[l], 0);
        EXPECT_EQ(slots.vel_y[l], -600);
        // Slot 2 is filled at (47, 222) moving (50, 60) on every multiball, even when it held the
        // completing ball.
        EXPECT_EQ(slots.active[2], 1);
        EXPECT_EQ(slots.pos_x[2], 47);
        EXPECT_EQ(slots.pos_y[2], 222);
        EXPECT_EQ(slots.vel_x[2], 50);
        EXPECT_EQ(slots.vel_y[2], 60);
        const int in_play = slots.active[0] + slots.active[1] + slots.active[2];
        // From slot 0, slots 1 and 2 are new: 3 balls. From slot 1, slot 0 is launched and slot 2
        // filled: 3. From slot 2, slot 0 is launched and slot 2's own ball is moved: 2.
        EXPECT_EQ(in_play, c.completing == 0 ? 3 : (c.completing == 2 ? 2 : 3));
    }
}

TEST_F(BilliardsBanks, CompletingTheFourTargetBankOpensTheGateOnlyWithOneBallInPlay) {
    struct Case {
        const char* name;
        std::initializer_list<int> active;
        std::uint8_t gate_before;
        std::uint8_t gate_after;
        std::uint16_t sound;
    };
    const Case cases[] = {
        {"one ball, gate closed", {0}, 0, 1, SOUND_GATE_OPEN},
        {"one ball, gate open", {0}, 1, 1, SOUND_TARGET},
        {"slot 1 busy", {0, 1}, 0, 0, SOUND_TARGET},
        {"slot 2 busy", {0, 2}, 0, 0, SOUND_TARGET},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.game.player_record = initial_player_record();
        table.game.bonus_total = 0;
        set_active_slots(c.active);
        table.simulation.outlane_gate_open = c.gate_before;
        for (int k = 0; k < 3; ++k) {
            hit_bank4_target(table, static_cast<std::uint8_t>(0xC7 + k));
        }
        settle();
        hit_bank4_target(table, 0xCA);
        // The first three hits score nothing with fewer than three slots in play, so the 1000
        // comes from the completing hit alone.
        EXPECT_EQ(score(), 1000u);
        EXPECT_EQ(state().bank4_down, (std::array<std::uint8_t, 4>{}));
        for (int n = 19; n <= 22; ++n) {
            EXPECT_EQ(lamp(n), LAMP_OFF) << n;
        }
        EXPECT_EQ(table.simulation.outlane_gate_open, c.gate_after);
        // Lamp 43 goes on with the gate, as it goes off when multiball closes it.
        if (c.gate_after != c.gate_before) {
            EXPECT_EQ(lamp(43), LAMP_ON);
        }
        EXPECT_EQ(sound(), c.sound);
        // Completing also advances the bonus count by one, lighting lamp 30.
        EXPECT_EQ(table.game.bonus_total, 1u);
        EXPECT_EQ(lamp(30), LAMP_ON);
        EXPECT_EQ(cooldown(), 15);
    }
}

TEST_F(BilliardsBanks, AFullBonusCountTurnsTheFourBankSoundIntoTheShootAgainSound) {
    // Nine is the top count, so the completion's advance goes past it and lights shoot again
    // instead.
    table.game.bonus_total = 9;
    for (int k = 0; k < 4; ++k) {
        hit_bank4_target(table, static_cast<std::uint8_t>(0xC7 + k));
    }
    // The big-award sound takes the place of the target sound the completion plays otherwise.
    EXPECT_EQ(sound(), SOUND_BIG_AWARD);
    EXPECT_EQ(table.game.shoot_again, 1);
    EXPECT_EQ(lamp(29), LAMP_BLINK);
}

TEST_F(BilliardsBanks, TheTwoTargetBankAdvancesTheBonusAndNeverScores) {
    // The first hit of the pair lights its lamp and plays the target sound without advancing the
    // bonus.
    hit_bank2_target(table, 0xCC);
    EXPECT_EQ(lamp(44), LAMP_ON);
    EXPECT_EQ(lamp(45), LAMP_OFF);
    EXPECT_EQ(state().bank2_down, (std::array<std::uint8_t, 2>{1, 0}));
    EXPECT_EQ(sound(), SOUND_TARGET);
    EXPECT_EQ(cooldown(), 15);
    EXPECT_EQ(table.game.bonus_total, 0u);
    settle();
    // The second target completes the pair: both flags and both lamps reset and the count advances
    // by one.
    hit_bank2_target(table, 0xCB);
    EXPECT_EQ(state().bank2_down, (std::array<std::uint8_t, 2>{0, 0}));
    EXPECT_EQ(lamp(44), LAMP_OFF);
    EXPECT_EQ(lamp(45), LAMP_OFF);
    EXPECT_EQ(sound(), SOUND_ADVANCE);
    EXPECT_EQ(table.game.bonus_total, 1u);
    EXPECT_EQ(lamp(30), LAMP_ON);
    EXPECT_EQ(cooldown(), 15);
    EXPECT_EQ(score(), 0u);
}

}  // namespace
}  // namespace billiards_test
