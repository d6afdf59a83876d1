// The end-of-ball skeleton run against recording stand-ins for the engine services and the
// table's content: which steps run, in which order, and what the game state is afterwards.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/game/game.h"
#include "engine/runtime/runtime.h"
#include "game_fixture.h"
#include "tables/billiards/config.h"
#include "tables/haunt/config.h"
#include "tables/myth/config.h"
#include "tables/sorcery/config.h"
#include "tables/space/config.h"

namespace game_test {
namespace {

using engine::TableProgram;
using engine::game::GameConfig;

// The recording bonus hook adds this once per ball that reaches the bonus, so one player's three
// 10-point balls total 3 × 1010 = 3030.
constexpr std::uint32_t BONUS_POINTS = 1000;

// The step log lives in the table's own variables, where the plain-function stand-ins reach it.
enum class Step : std::uint8_t {
    // describe indexes NAMES by this value, so the enumerators and the 18 names must stay in the
    // same order and count.
    Opening,
    OpeningAfterLevels,
    TryAgainMessage,
    AfterTest,
    AfterRest,
    TiltClearing,
    Bonus,
    ClearCounters,
    ShootAgain,
    TableFinish,
    Frame,
    Flipper3,
    Flipper7,
    Flip,
    ClearMessages,
    StatusLine,
    Pause,
    Quit,
};

struct StepLog {
    // record fills both arrays at the same index and ignores steps past the 120th, so a longer run
    // shows only its first 120.
    std::array<Step, 120> steps;
    std::array<std::uint16_t, 120> arguments;
    // end_ball_after zeroes this before each run; tests that call the engine directly leave it as
    // it was.
    std::uint8_t count;
};

StepLog& log_of(TableProgram& table) {
    // The log is the table's variable area seen as a StepLog. This is how the captureless hook and
    // service functions, which get only the TableProgram, reach it.
    return table.table_variables_as<StepLog>();
}

void record(TableProgram& table, Step step, std::uint16_t argument = 0) {
    StepLog& log = log_of(table);
    if (log.count < log.steps.size()) {
        log.steps[log.count] = step;
        log.arguments[log.count] = argument;
        ++log.count;
    }
}

// Steps become names joined by single spaces. Only Pause gets its argument, appended with no
// space, so pause_frames(t, 5) reads "pause5"; flip offsets and quit reasons stay in the arguments
// array.
std::string describe(const StepLog& log) {
    static constexpr std::array<const char*, 18> NAMES{"opening",     "opening(levels 0)",
                                                       "try-again",   "after-test",
                                                       "after-rest",  "tilt",
                                                       "bonus",       "counters",
                                                       "shoot-again", "finish",
                                                       "frame",       "flipper3",
                                                       "flipper7",    "flip",
                                                       "clear",       "status",
                                                       "pause",       "quit"};
    std::string text;
    for (std::size_t i = 0; i < log.count; ++i) {
        if (!text.empty()) {
            text += ' ';
        }
        text += NAMES[static_cast<std::size_t>(log.steps[i])];
        if (log.steps[i] == Step::Pause) {
            text += std::to_string(log.arguments[i]);
        }
    }
    return text;
}

const engine::game::EndOfBallServices RECORDING_SERVICES{
    .step_frame = [](TableProgram& t) { record(t, Step::Frame); },
    .show_flipper_frame =
        [](TableProgram& t, std::uint8_t frame) {
            // Any frame other than 3 is logged as flipper7; the frame number is kept as the
            // argument either way.
            record(t, frame == 3 ? Step::Flipper3 : Step::Flipper7, frame);
        },
    .flip_pages = [](TableProgram& t, std::uint16_t offset) -> std::uint16_t {
        record(t, Step::Flip, offset);
        // flip_pages always answers 0 here.
        return 0;
    },
    .clear_message_area = [](TableProgram& t) { record(t, Step::ClearMessages); },
    .draw_status_line = [](TableProgram& t) { record(t, Step::StatusLine); },
    .pause_frames = [](TableProgram& t, std::uint16_t eighths) { record(t, Step::Pause, eighths); },
    .run_quit_prompt = [](TableProgram& t, std::uint16_t reason) { record(t, Step::Quit, reason); },
};

// Table content as every table has it where the skeleton relies on it: the tilt clearing drops a
// pending extra ball, the bonus adds points.
const engine::game::EndOfBallHooks RECORDING_HOOKS{
    .opening =
        [](TableProgram& t) {
            // end_ball_after sets every ball-slot level to 1 before each run, so "opening(levels
            // 0)" shows the skeleton zeroed the first two before this hook.
            const bool cleared =
                t.simulation.ball_slots.level[0] == 0 && t.simulation.ball_slots.level[1] == 0;
            record(t, cleared ? Step::OpeningAfterLevels : Step::Opening);
        },
    .try_again_message = [](TableProgram& t) { record(t, Step::TryAgainMessage); },
    .after_try_again_test = [](TableProgram& t) { record(t, Step::AfterTest); },
    .after_rest_frames = [](TableProgram& t) { record(t, Step::AfterRest); },
    .tilt_clearing =
        [](TableProgram& t) {
            // Dropping the extra ball here is why a tilted ball with shoot_again set ends with it
            // at 0.
            t.game.shoot_again = 0;
            record(t, Step::TiltClearing);
        },
    .bonus_sequence =
        [](TableProgram& t) {
            // The only score change the hooks make; expected totals in the tests are derived from
            // it.
            t.game.player_record.score += BONUS_POINTS;
            record(t, Step::Bonus);
        },
    .clear_ball_counters = [](TableProgram& t) { record(t, Step::ClearCounters); },
    .shoot_again = [](TableProgram& t) { record(t, Step::ShootAgain); },
    .finish = [](TableProgram& t) { record(t, Step::TableFinish); },
};

struct EndOfBall : GameFixture {
    // Defaults to the haunt configuration with the recording hooks, one player and three balls a
    // game; tests change these after construction.
    explicit EndOfBall(GameConfig game_config = tables::haunt::game_config()) {
        config.game = game_config;
        config.hooks.end_of_ball = RECORDING_HOOKS;
        table.runtime.launch.player_count = 1;
        table.game.balls_per_game = 3;
    }
    // Ends a ball on which the player scored `points`.
    std::string end_ball_after(std::uint32_t points) {
        // Points accumulate on the live record, so the ball counts as scored when the total
        // differs from the start score. All five levels are set to 1 so the opening hook can see
        // whether the skeleton cleared them.
        table.game.player_record.score += points;
        table.simulation.ball_slots.level = {1, 1, 1, 1, 1};
        log_of(table).count = 0;
        engine::game::run_end_of_ball(table, RECORDING_SERVICES);
        return describe(log_of(table));
    }
};

// Two rest frames as the recording services log them: a frame, flipper frames 3 and 7, then a
// flip.
constexpr const char* REST = "frame flipper3 flipper7 flip frame flipper3 flipper7 flip";

// scored_next_player is the log of a 500-point ball of player 1 of 2, try_again that of the
// 0-point ball after it, and levels_cleared is whether level 0 is zero after the first.
struct TableCase {
    const char* table;
    GameConfig (*game_config)();
    std::string scored_next_player;
    std::string try_again;
    bool levels_cleared;
};

// A scored ball of player 1 of 2, then a ball without a point, in each table's configuration.
TEST(EndOfBallSteps, OrderPerTable) {
    const std::string rest = REST;
    const std::vector<TableCase> cases{
        {"haunt", tables::haunt::game_config,
         "opening(levels 0) after-test " + rest +
             " after-rest bonus counters clear status pause5 frame clear status frame",
         "opening(levels 0) try-again frame clear status frame", true},
        {"space", tables::space::game_config,
         "opening(levels 0) after-test flipper3 flipper7 flip flipper3 flipper7 flip after-rest "
         "bonus counters clear status frame clear frame status frame finish",
         "opening(levels 0) try-again frame clear frame status frame finish", true},
        {"myth", tables::myth::game_config,
         "opening after-test " + rest +
             " after-rest bonus counters clear status frame clear status frame finish",
         "opening try-again frame clear status frame finish", true},
        {"billiards", tables::billiards::game_config,
         "opening " + rest + " after-rest bonus counters clear status pause5 clear status",
         "opening " + rest + " after-rest bonus counters clear status pause5 clear status", false},
        {"sorcery", tables::sorcery::game_config,
         "opening(levels 0) after-test " + rest + " after-rest bonus counters frame status frame",
         "opening(levels 0) try-again frame status frame", true},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.table);
        EndOfBall f(c.game_config());
        f.table.runtime.launch.player_count = 2;
        // 500 points with two players hands the turn to player 2.
        EXPECT_EQ(f.end_ball_after(500), c.scored_next_player);
        EXPECT_EQ(f.table.game.current_player, 2);
        EXPECT_EQ(f.table.simulation.ball_slots.level[0] == 0, c.levels_cleared);
        // Player 2's empty record is loaded and nothing scores, so tables with a try-again step
        // log only that; billiards has none and logs its full scored sequence again.
        EXPECT_EQ(f.end_ball_after(0), c.try_again);
    }
}

// The engine's own services: the frames that a scored ball of player 1 of 2 takes in each
// table's configuration (rest frames, the pause before the next player, the finish's frames).
TEST(EndOfBallSteps, FramesWithTheEngineServices) {
    struct Case {
        const char* table;
        GameConfig (*game_config)();
        std::uint64_t frames;
    };
    const std::vector<Case> cases{
        {"haunt", tables::haunt::game_config, 2 + 40 + 2},
        {"space", tables::space::game_config, 0 + 0 + 3},
        {"myth", tables::myth::game_config, 2 + 0 + 2},
        {"billiards", tables::billiards::game_config, 2 + 40 + 0},
        {"sorcery", tables::sorcery::game_config, 2 + 0 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        EndOfBall f(c.game_config());
        f.table.runtime.launch.player_count = 2;
        // 10 points make this a scored ball, so it moves on to player 2 instead of being tried
        // again.
        f.table.game.player_record.score = 10;
        const std::uint64_t start = f.pc.frame_number();
        // end_ball uses the engine's own services, unlike end_ball_after, so rest frames, pause
        // and finish advance the PC's frame count.
        engine::game::end_ball(f.table);
        EXPECT_EQ(f.pc.frame_number() - start, c.frames);
        EXPECT_EQ(f.table.game.current_player, 2);
    }
}

TEST(EndOfBallSteps, RestFramesShowTheViewAboveTheBottom) {
    EndOfBall f;
    f.table.runtime.loop.view_bottom = 298;
    f.end_ball_after(10);
    const StepLog& log = log_of(f.table);
    int flips = 0;
    for (std::size_t i = 0; i < log.count; ++i) {
        if (log.steps[i] != Step::Flip) {
            continue;
        }
        ++flips;
        // Each flip asks for the row 120 above view_bottom at 80 bytes a row: (298 − 120) × 80 =
        // 14240.
        EXPECT_EQ(log.arguments[i], (298 - 120) * 80);
    }
    EXPECT_EQ(flips, 2);
}

TEST(EndOfBallTryAgain, RepeatsTheSameBallWithoutBonusForAsLongAsNothingScores) {
    EndOfBall f;
    f.table.runtime.launch.player_count = 2;
    for (int i = 0; i < 3; ++i) {
        // Each pointless ball repeats with no after-test, rest or bonus steps, and the player and
        // ball number stay put.
        EXPECT_EQ(f.end_ball_after(0), "opening(levels 0) try-again frame clear status frame");
        EXPECT_EQ(f.table.game.current_player, 1);
        EXPECT_EQ(f.table.game.ball_number, 1);
    }
    // Nothing scored, so no bonus ever reached the score.
    EXPECT_EQ(f.table.game.player_record.score, 0u);
}

TEST(EndOfBallTryAgain, ComparesAll32BitsWithTheStartScore) {
    EndOfBall f;
    f.table.game.ball_start_score = 0x0001'0000;
    f.table.game.player_record.score = 0x0001'0000;
    f.end_ball_after(0x0001'0000);  // same low word, different high word: a point was scored
    EXPECT_EQ(f.table.game.ball_number, 2);
    // With one player the next ball is the same player's, and its start score is taken after the
    // bonus: 0x20000 + 1000.
    EXPECT_EQ(f.table.game.ball_start_score, 0x0002'0000u + BONUS_POINTS);
}

TEST(EndOfBallTilt, ATiltedBallCountsWithoutBonusAndLosesItsExtraBall) {
    struct Case {
        const char* name;
        std::uint32_t points;
        std::uint8_t shoot_again;
    };
    // Even the pointless tilted ball counts as played rather than tried again, and neither case
    // gets a bonus, so the score is just the points.
    for (const Case& c : {Case{"no point", 0, 0}, Case{"points and an extra ball", 700, 1}}) {
        SCOPED_TRACE(c.name);
        EndOfBall f;
        f.table.runtime.tilt.tilted = 1;
        f.table.game.shoot_again = c.shoot_again;
        const std::string steps = f.end_ball_after(c.points);
        EXPECT_EQ(steps, "opening(levels 0) after-test " + std::string(REST) +
                             " after-rest tilt counters clear status pause5 frame clear status "
                             "frame");
        EXPECT_EQ(f.table.runtime.tilt.tilted, 0);
        EXPECT_EQ(f.table.game.shoot_again, 0);
        EXPECT_EQ(f.table.game.ball_number, 2);
        EXPECT_EQ(f.table.game.player_record.score, c.points);
    }
}

TEST(EndOfBallShootAgain, TheSamePlayerPlaysTheSameBallAgain) {
    EndOfBall f;
    f.table.runtime.launch.player_count = 2;
    f.table.game.shoot_again = 1;
    EXPECT_EQ(f.end_ball_after(50), "opening(levels 0) after-test " + std::string(REST) +
                                        " after-rest bonus counters shoot-again frame clear "
                                        "status frame");
    // The hook doesn't touch shoot_again, so its return to 0 comes from the skeleton; player 1
    // then replays ball 1.
    EXPECT_EQ(f.table.game.shoot_again, 0);
    EXPECT_EQ(f.table.game.current_player, 1);
    EXPECT_EQ(f.table.game.ball_number, 1);
}

TEST(EndOfBallShootAgain, AnExtraBallOnTheLastBallIsPlayedBeforeTheGameEnds) {
    EndOfBall f;
    f.table.runtime.launch.player_count = 2;
    f.table.game.current_player = 2;
    f.table.game.ball_number = 3;
    f.table.game.shoot_again = 1;
    // The extra ball on player 2's last ball is played first; only the next end of ball, with no
    // extra ball left, ends the game.
    f.end_ball_after(50);
    EXPECT_EQ(f.table.game.game_over, 0);
    EXPECT_EQ(f.end_ball_after(50), "opening(levels 0) after-test " + std::string(REST) +
                                        " after-rest bonus counters clear status pause5 clear "
                                        "pause5 quit");
    EXPECT_EQ(f.table.game.game_over, 1);
    // The quit prompt is the last step logged, and its reason is SHUT_DOWN_NOW.
    EXPECT_EQ(log_of(f.table).arguments[log_of(f.table).count - 1], engine::runtime::SHUT_DOWN_NOW);
}

TEST(EndOfBallTrace, StepsOfTheLastBall) {
    EndOfBall f;
    std::vector<std::string> lines;
    // The sink receives each trace line with its frame number; only the text is kept.
    f.pc.set_trace_sink([&](std::uint64_t, std::string_view line) { lines.emplace_back(line); });
    // Ball 3 of 3 with one player, so the trace runs through to game over; 20 + 1000 = 1020.
    f.table.game.ball_number = 3;
    f.end_ball_after(20);
    EXPECT_EQ(lines, (std::vector<std::string>{"end of ball player 1 ball 3 score 20",
                                               "bonus score 1020", "game over"}));
}

// Whole games: the (player, ball) of every end of ball, in order, up to the game over.
TEST(EndOfBallRotation, PlayersAndBallsInTurnUntilGameOver) {
    struct Case {
        std::uint8_t players;
        std::uint8_t balls;
        std::string turns;
    };
    const std::vector<Case> cases{
        {1, 3, "11 12 13"},
        {2, 3, "11 21 12 22 13 23"},
        {3, 3, "11 21 31 12 22 32 13 23 33"},
        {4, 5, "11 21 31 41 12 22 32 42 13 23 33 43 14 24 34 44 15 25 35 45"},
        {1, 5, "11 12 13 14 15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " players, " + std::to_string(c.balls) + " balls");
        EndOfBall f;
        f.table.runtime.launch.player_count = c.players;
        f.table.game.balls_per_game = c.balls;
        std::string turns;
        // At most 40 ends, more than the 20 of the largest case, so a game that never ends fails
        // the comparison instead of hanging.
        for (int ends = 0; f.table.game.game_over == 0 && ends < 40; ++ends) {
            if (!turns.empty()) {
                turns += ' ';
            }
            turns += std::to_string(f.table.game.current_player) +
                     std::to_string(f.table.game.ball_number);
            // 10 points times the player number, so each slot's total shows whose record each
            // ball's score landed in.
            f.end_ball_after(10u * f.table.game.current_player);
        }
        EXPECT_EQ(turns, c.turns);
        EXPECT_EQ(f.table.game.current_player, c.players);
        EXPECT_EQ(f.table.game.ball_number, c.balls + 1);
        for (std::uint8_t p = 1; p <= 4; ++p) {
            // Per ball, the player's points plus the bonus: with three balls, player 2 gets 3 ×
            // (20 + 1000) = 3060; unused slots stay 0.
            const std::uint32_t expected = p <= c.players ? c.balls * (10u * p + BONUS_POINTS) : 0;
            EXPECT_EQ(f.table.game.player_slots[p - 1].score, expected) << "player " << int{p};
        }
    }
}

TEST(EndOfBallRotation, NextTurnDecisions) {
    using engine::game::TurnChange;
    struct Case {
        std::uint8_t player, players, ball, balls;
        TurnChange expected;
    };
    // Player and ball numbers are 1-based. The game ends only when the last player finishes the
    // last ball; an earlier player's last ball passes the turn on.
    const std::vector<Case> cases{
        {1, 1, 1, 3, TurnChange::NextBall},
        {1, 1, 3, 3, TurnChange::GameOver},
        {1, 2, 3, 3, TurnChange::NextPlayer},
        {2, 2, 2, 3, TurnChange::NextBall},
        {4, 4, 5, 5, TurnChange::GameOver},
        {3, 4, 5, 5, TurnChange::NextPlayer},
        // A player count outside 1..4 never rotates past the fourth saved record.
        {4, 7, 1, 3, TurnChange::NextBall},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::game::next_turn(c.player, c.players, c.ball, c.balls), c.expected)
            << "player " << int{c.player} << " of " << int{c.players} << ", ball " << int{c.ball}
            << " of " << int{c.balls};
    }
}

TEST(EndOfBallRecords, AChangeOfPlayerSwapsTheWholeRecord) {
    EndOfBall f;
    f.table.runtime.launch.player_count = 2;
    // Marks three parts of the live record before a scored two-player ball, to show all of them,
    // not just the score, move to slot 0.
    engine::game::PlayerRecord& live = f.table.game.player_record;
    live.spare = 7;
    live.lamps[3] = engine::game::LAMP_BLINK;
    live.table_state[100] = 0x5A;
    f.end_ball_after(10);
    const engine::game::PlayerRecord& saved = f.table.game.player_slots[0];
    EXPECT_EQ(saved.spare, 7);
    EXPECT_EQ(saved.lamps[3], engine::game::LAMP_BLINK);
    EXPECT_EQ(saved.table_state[100], 0x5A);
    EXPECT_EQ(saved.score, 10u + BONUS_POINTS);
    // Player 2's record is loaded whole (the fixture's saved records start empty).
    EXPECT_EQ(live.spare, 0);
    EXPECT_EQ(live.table_state[100], 0);
    EXPECT_EQ(live.score, 0u);
    EXPECT_EQ(f.table.game.ball_start_score, 0u);
}

TEST(EndOfBallDemo, TheSpaceDemoCountsNoBallAndNoBonus) {
    EndOfBall f(tables::space::game_config());
    // In demo mode the space table skips the after-test, rest and bonus steps and keeps the ball
    // number, but takes the current score, 300, as the new start score.
    f.table.runtime.launch.demo_mode = 1;
    EXPECT_EQ(f.end_ball_after(300), "opening(levels 0) frame clear frame status frame finish");
    EXPECT_EQ(f.table.game.ball_number, 1);
    EXPECT_EQ(f.table.game.player_record.score, 300u);
    EXPECT_EQ(f.table.game.ball_start_score, 300u);
}

// before and after list (lamp index, state) pairs; colour_start is copied into colour_lamps_start.
struct ReloadCase {
    const char* name;
    engine::game::LampReloadRule rule;
    std::uint8_t colour_start;
    std::vector<std::pair<std::size_t, std::uint8_t>> before;
    std::vector<std::pair<std::size_t, std::uint8_t>> after;
};

TEST(LampReload, SettledStatesBecomeRequests) {
    using engine::game::LampReloadRule;
    // Under ImageAndColour, states 5 and 6 before colour_lamps_start become 1 and 2; from there
    // on, 1 and 2 become 0xFD and 0xFE, and other values stay. An 0xFF ends a part, as bytes 51
    // and 84 of the second case show. Under WholeArray, 5 → 1 and 6 → 2 run over the whole array
    // up to the 0xFF.
    const std::vector<ReloadCase> cases{
        {"image and colour",
         LampReloadRule::ImageAndColour,
         51,
         {{0, 5},
          {10, 6},
          {20, 3},
          {30, 4},
          {50, 5},
          {51, 1},
          {52, 2},
          {53, 0x0A},
          {60, 5},
          {83, 0xFF},
          {84, 1}},
         {{0, 1},
          {10, 2},
          {20, 3},
          {30, 4},
          {50, 1},
          {51, 0xFD},
          {52, 0xFE},
          {53, 0x0A},
          {60, 5},
          {83, 0xFF},
          {84, 1}}},
        {"image and colour, separate colour list",
         LampReloadRule::ImageAndColour,
         52,
         {{0, 6}, {50, 6}, {51, 0xFF}, {52, 1}, {83, 2}, {84, 0xFF}, {85, 1}},
         {{0, 2}, {50, 2}, {51, 0xFF}, {52, 0xFD}, {83, 0xFE}, {84, 0xFF}, {85, 1}}},
        {"whole array",
         LampReloadRule::WholeArray,
         51,
         {{0, 5}, {10, 6}, {60, 1}, {70, 2}, {82, 5}, {83, 0xFF}, {84, 5}},
         {{0, 1}, {10, 2}, {60, 1}, {70, 2}, {82, 1}, {83, 0xFF}, {84, 5}}},
    };
    for (const ReloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameConfig game_config;
        game_config.lamp_reload_rule = c.rule;
        game_config.colour_lamps_start = c.colour_start;
        EndOfBall f(game_config);
        for (auto [index, state] : c.before) {
            f.table.game.player_record.lamps[index] = state;
        }
        engine::game::reload_lamps(f.table);
        for (auto [index, state] : c.after) {
            EXPECT_EQ(f.table.game.player_record.lamps[index], state) << "byte " << index;
        }
    }
}

TEST(LampReload, AnArrayWithoutTerminatorStopsAtItsEnd) {
    for (auto rule :
         {engine::game::LampReloadRule::WholeArray, engine::game::LampReloadRule::ImageAndColour}) {
        GameConfig game_config;
        game_config.lamp_reload_rule = rule;
        EndOfBall f(game_config);
        // Every byte is 6 and no 0xFF is present. Under WholeArray the last byte becomes 2, so the
        // pass reaches the array's end; under ImageAndColour it stays 6.
        f.table.game.player_record.lamps.fill(6);
        engine::game::reload_lamps(f.table);
        EXPECT_EQ(f.table.game.player_record.lamps.back(),
                  rule == engine::game::LampReloadRule::WholeArray ? 2 : 6);
    }
}

}  // namespace
}  // namespace game_test
