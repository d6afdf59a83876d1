// Top lanes, their rotation, ghost lanes, letters and the ghost-lane awards.

#include "engine/game/game.h"
#include "haunt_fixture.h"

namespace haunt_test {
namespace {

using namespace tables::haunt;
using engine::game::COLOUR_LAMP_DARK;
using engine::game::COLOUR_LAMP_LIT;
using engine::game::COLOUR_LAMP_PULSE;
using engine::game::LAMP_OFF;
using engine::game::LAMP_ON;
using engine::game::NO_SOUND;

using TopLanes = HauntTable;

// Colour 0xCC rolls lane state 1 and puts out lamp 6, requesting sound 9 with a cooldown of 15.
// Rolling it again sets a cooldown of 1 and leaves the sound, record and lane states as they were.
TEST_F(TopLanes, RollingARolledLaneOnlySetsTheShortCooldown) {
    roll_top_lane(table, 0xCC);
    EXPECT_EQ(shared().top_lane_state[1], TOP_LANE_ROLLED);
    EXPECT_EQ(lamp(6), LAMP_OFF);
    EXPECT_EQ(sound(), 9);
    EXPECT_EQ(cooldown(), 15);

    table.game.sound.sound_request = NO_SOUND;
    // Snapshots of the record's table state and of the shared lane states, compared after the
    // repeat roll.
    const auto record_before = table.game.player_record.table_state;
    const auto lanes_before = shared().top_lane_state;
    roll_top_lane(table, 0xCC);
    EXPECT_EQ(cooldown(), 1);
    EXPECT_EQ(sound(), NO_SOUND);
    EXPECT_EQ(table.game.player_record.table_state, record_before);
    EXPECT_EQ(shared().top_lane_state, lanes_before);
}

// Completing all four lanes relights lamps 5 to 8 and resets every lane state. Successive sets arm
// F8, F7 and F8 in turn, and lamp 72 or 74 pulses with whichever is armed.
TEST_F(TopLanes, EachFullSetRelightsTheLanesAndArmsF8ThenF7) {
    struct Expect {
        std::uint16_t f8_armed, f7_armed;
        std::uint8_t lamp72, lamp74;
    };
    const Expect sets[] = {{1, 0, COLOUR_LAMP_PULSE, COLOUR_LAMP_DARK},
                           {0, 1, COLOUR_LAMP_DARK, COLOUR_LAMP_PULSE},
                           {1, 0, COLOUR_LAMP_PULSE, COLOUR_LAMP_DARK}};
    for (int set = 0; set < 3; ++set) {
        SCOPED_TRACE(set);
        for (std::uint8_t colour : {0xCE, 0xCB, 0xCD}) {
            roll_top_lane(table, colour);
        }
        // 0xCC is the fourth lane rolled, so each set completes here.
        roll_top_lane(table, 0xCC);
        EXPECT_EQ(state().f8_armed, sets[set].f8_armed);
        EXPECT_EQ(state().f7_armed, sets[set].f7_armed);
        EXPECT_EQ(lamp(72), sets[set].lamp72);
        EXPECT_EQ(lamp(74), sets[set].lamp74);
        EXPECT_EQ(cooldown(), 15);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(shared().top_lane_state[i], TOP_LANE_NOT_ROLLED);
            EXPECT_EQ(lamp(5 + i), LAMP_ON);
        }
    }
}

// Rotation moves lane state 0 to 3 and the others down by one, then rewrites lamps 5 to 8 from the
// shared states: lamp 5 on, lamp 8 off.
TEST_F(TopLanes, AFlipperPressRotatesTheSharedLanesIntoTheLamps) {
    roll_top_lane(table, 0xCB);  // lane 1 rolled
    rotate_top_lanes(table);
    EXPECT_EQ(shared().top_lane_state,
              (std::array<std::uint8_t, 4>{TOP_LANE_NOT_ROLLED, TOP_LANE_NOT_ROLLED,
                                           TOP_LANE_NOT_ROLLED, TOP_LANE_ROLLED}));
    EXPECT_EQ(lamp(5), LAMP_ON);
    EXPECT_EQ(lamp(8), LAMP_OFF);
}

// Kept as built: the lane states belong to the table, the lamps to the player, so a newly loaded
// player's lamps 5..8 show his own record until the next flipper press.
TEST_F(TopLanes, ANewPlayersLaneLampsFollowTheTableOnlyAfterAFlipperPress) {
    // Player 1 rolls states 0 and 1; after saving him and loading player 2, reload_lamps shows
    // player 2's own lit lamps 5 and 6. Only rotation copies the shared states, by then rolled,
    // not rolled, not rolled, rolled, into them.
    roll_top_lane(table, 0xCB);
    roll_top_lane(table, 0xCC);
    engine::game::save_player_record(table, 1);
    engine::game::load_player_record(table, 2);
    engine::game::reload_lamps(table);
    EXPECT_EQ(lamp(5), LAMP_ON);
    EXPECT_EQ(lamp(6), LAMP_ON);

    rotate_top_lanes(table);
    EXPECT_EQ(lamp(5), LAMP_OFF);  // lane 2, rolled by player 1
    EXPECT_EQ(lamp(8), LAMP_OFF);  // lane 1, rolled by player 1
}

using GhostLanes = HauntTable;

// Each left pass arms the right lane again and repeats its message but pays nothing. The armed
// right pass then lights the first letter, pays 60,000 with sound 11 and one bonus count, and
// disarms itself, so the next right pass only arms the left lane.
TEST_F(GhostLanes, ALanePassedTwiceOnlyRepeatsItsArmingMessage) {
    pass_left_ghost_lane(table, 0xF2);
    pass_left_ghost_lane(table, 0xF2);
    EXPECT_EQ(take_messages(), (std::vector<std::string>{"RIGHT GHOST LANE LITES LETTER",
                                                         "RIGHT GHOST LANE LITES LETTER"}));
    EXPECT_EQ(state().right_lane_gives_letter, 1);
    EXPECT_EQ(state().left_lane_gives_letter, 0);
    EXPECT_EQ(score(), 0u);
    EXPECT_EQ(cooldown(), 15);

    pass_right_ghost_lane(table, 0xF3);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"SPELL  G H O S T"});
    EXPECT_EQ(state().right_lane_gives_letter, 0);
    EXPECT_EQ(lamp(77), COLOUR_LAMP_LIT);
    EXPECT_EQ(lamp(78), COLOUR_LAMP_PULSE);
    EXPECT_EQ(score(), 60'000u);
    EXPECT_EQ(sound(), 11);
    EXPECT_EQ(table.game.bonus_total, 1u);
    EXPECT_EQ(lamp(59), COLOUR_LAMP_PULSE);

    pass_right_ghost_lane(table, 0xF3);
    EXPECT_EQ(take_messages(), std::vector<std::string>{"LEFT GHOST LANE LITES LETTER"});
    EXPECT_EQ(state().left_lane_gives_letter, 1);
}

// Letters one to four pay 60,000 and the fifth pays 1,000,000 times the word number. Word 1 ends
// at 1,240,000 and word 2 at 3,480,000, each leaving next_letter at 0 with lamp 77 pulsing and
// lamps 78 to 81 dark.
TEST_F(GhostLanes, TheFifthLetterPaysAMillionPerCompletedWordAndStartsAgainAtG) {
    std::uint32_t expected = 0;
    for (int word = 1; word <= 2; ++word) {
        for (int letter = 0; letter < 5; ++letter) {
            pass_left_ghost_lane(table, 0xF2);  // arms the right lane
            pass_right_ghost_lane(table, 0xF3);
            expected += letter < 4 ? 60'000 : 1'000'000u * word;
        }
        EXPECT_EQ(score(), expected);
        EXPECT_EQ(state().ghost_count, word);
        EXPECT_EQ(state().next_letter, 0);
        EXPECT_EQ(lamp(77), COLOUR_LAMP_PULSE);
        for (int n = 78; n <= 81; ++n) {
            EXPECT_EQ(lamp(n), COLOUR_LAMP_DARK);
        }
    }
    // Ten letters: ten bonus counts, of which only eight have lamps.
    EXPECT_EQ(table.game.bonus_total, 10u);
    // Lamp 66 is the last bonus lamp lit; lamp 67 stays dark though ten counts were made.
    EXPECT_EQ(lamp(66), COLOUR_LAMP_PULSE);
    EXPECT_EQ(lamp(67), COLOUR_LAMP_DARK);
}

// Both lanes would give a letter, yet the armed award is paid instead: no letter is lit, the
// award's lamp goes dark, both armed flags end clear, the kind is kept and the cooldown is 15.
// Adding to the jackpot raises it from 40,000,000 to 50,000,000 without points, and slime sets
// TEN_MIL_SLIME.
TEST_F(GhostLanes, AnArmedAwardIsPaidInsteadOfALetter) {
    struct Case {
        const char* name;
        std::uint8_t colour;
        std::uint8_t kind;
        std::uint32_t score_gain;
        std::uint32_t jackpot_after;
        std::uint16_t ten_mil_bits_after;
        int dark_lamp;
        const char* message;
    };
    const Case cases[] = {
        {"add to jackpot", 0xF2, LEFT_AWARD_ADD_TO_JACKPOT, 0, 50'000'000, 0, 75,
         "10 MILLION ADDED TO JACKPOT"},
        {"slime", 0xF2, LEFT_AWARD_SLIME, 10'000'000, 40'000'000, TEN_MIL_SLIME, 76,
         "SLIME - 10 MILLION"},
        {"ghost millions", 0xF2, LEFT_AWARD_GHOST_MILLIONS, 5'000'000, 40'000'000, 0, 82,
         "GHOST MILLIONS"},
        {"jackpot", 0xF3, RIGHT_AWARD_JACKPOT, 40'000'000, 40'000'000, 0, 70, "JACKPOT!!!"},
        {"right ghost", 0xF3, RIGHT_AWARD_RIGHT_GHOST, 5'000'000, 40'000'000, 0, 67,
         "RIGHT GHOST = MILLION POINTS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so each starts from the stored record and fresh variables.
        table.game.player_record = initial_player_record();
        init_variables(table);
        // The lane would otherwise light a letter.
        state().left_lane_gives_letter = 1;
        state().right_lane_gives_letter = 1;
        if (c.colour == 0xF2) {
            state().left_award_kind = c.kind;
            state().left_award_armed = 1;
        } else {
            state().right_award_kind = c.kind;
            state().right_award_armed = 1;
        }
        // The award's lamp is lit first so that its darkening shows.
        set_lamp(table, c.dark_lamp, COLOUR_LAMP_PULSE);
        take_messages();
        if (c.colour == 0xF2) {
            pass_left_ghost_lane(table, c.colour);
        } else {
            pass_right_ghost_lane(table, c.colour);
        }
        EXPECT_EQ(take_messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(score(), c.score_gain);
        EXPECT_EQ(state().jackpot_value, c.jackpot_after);
        EXPECT_EQ(state().ten_mil_bits, c.ten_mil_bits_after);
        EXPECT_EQ(lamp(c.dark_lamp), COLOUR_LAMP_DARK);
        EXPECT_EQ(state().left_award_armed, 0);
        EXPECT_EQ(state().right_award_armed, 0);
        EXPECT_EQ(c.colour == 0xF2 ? state().left_award_kind : state().right_award_kind, c.kind);
        EXPECT_EQ(state().next_letter, 0);
        EXPECT_EQ(cooldown(), 15);
    }
}

// The loop swaps in a fresh record without resetting the variables, so ghost_millions_count
// carries over. The three collections pay 5,000,000, 10,000,000 and 15,000,000 and leave the count
// at 3.
TEST_F(GhostLanes, GhostMillionsGrowForTheWholeGameWhoeverCollects) {
    for (int player = 0; player < 3; ++player) {
        table.game.player_record = initial_player_record();
        state().left_award_kind = LEFT_AWARD_GHOST_MILLIONS;
        state().left_award_armed = 1;
        pass_left_ghost_lane(table, 0xF2);
        EXPECT_EQ(score(), 5'000'000u * (player + 1));
    }
    EXPECT_EQ(shared().ghost_millions_count, 3);
}

// Collecting does not lower the jackpot, so two collections pay 40,000,000 each. The left award
// then raises it by 10,000,000, and the third collection pays 50,000,000, bringing the score to
// 130,000,000.
TEST_F(GhostLanes, TheJackpotPaysItsValueAgainUnlessRaisedInBetween) {
    const auto collect_jackpot = [&] {
        state().right_award_kind = RIGHT_AWARD_JACKPOT;
        state().right_award_armed = 1;
        pass_right_ghost_lane(table, 0xF3);
    };
    collect_jackpot();
    collect_jackpot();
    EXPECT_EQ(score(), 80'000'000u);
    state().left_award_kind = LEFT_AWARD_ADD_TO_JACKPOT;
    state().left_award_armed = 1;
    pass_left_ghost_lane(table, 0xF2);
    collect_jackpot();
    EXPECT_EQ(score(), 130'000'000u);
}

}  // namespace
}  // namespace haunt_test
