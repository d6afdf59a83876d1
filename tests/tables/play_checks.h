#pragma once
// The play checks of the playfield harness: what real physics makes of a table as a player meets
// it. Each check runs the table program headless, as the harness does, and returns what it saw;
// each has a markdown renderer for the table's playfield report, and each names what fails.
//
// - Award coverage: every award branch a table lists (a scoring outcome, a message, a mode start)
//   counted in the firings of real play (plunges, shot-map balls, autopilot games), recognised by
//   its outcome and never by its handler's firing alone. A branch a player aims at with one shot
//   that real play never reaches fails.
// - Kick-outs and placed balls: each ball a rule puts on the table (hole exits, kick-outs, lock
//   releases, warps) played from its position and velocity under every slope, with where it goes
//   and the next handler that fires. A next handler that is another hole, where the table's rule
//   does not name it, fails.
// - Plunges: for every plunger hold, no flipper touched, where the ball goes and its first
//   scoring event; at least 3 in 4 of the holds whose ball leaves the shooter lane must score
//   before the ball ends.
// - Try again: the share of the balls of autopilot games that end without a point.
// - One pass, one payment: Plan::once_per_pass (and the same field of the sweeps' setups) makes
//   the watcher report a second firing of a mark while the same ball has not left it.
//
// Wiring a table: tests/tables/<table>_play.h declares, in namespace <table>_play,
//   inline playfield::PlayChecks checks();      // awards, kick-outs, holes, once-per-pass marks
//   inline playfield::ShotSetup shot_setup();   // the shot map's feeds (may be empty)
//   inline constexpr std::uint64_t DEMO_MINUTES = 10;
// Its test calls play_tests::expect_play(config, data, checks(), shot_setup(), DEMO_MINUTES)
// (play_tests.h), and bench_<table>_playfield (bench/tables/playfield.cpp, built for every table
// with such a header) runs the same checks with longer autopilot play and writes the sections
// into docs/<table>-playfield-report.md. The pieces can also be run one by one:
//   auto plunges = playfield::play_plunges(config, data, checks);
//   auto demo = playfield::play_demo_games(config, data, checks, minutes);
//   auto map = playfield::map_shots(config, data, shot_setup);  // shot_setup.once_per_pass too
//   auto coverage = playfield::count_awards(checks.awards, {{"plunges", &plunges.play},
//                                                            {"shot map", &map.play},
//                                                            {"autopilot", &demo}});
//   auto kicks = playfield::play_kick_outs(config, data, checks);

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "playfield_harness.h"

namespace playfield {

// Recognises an award branch in one firing's outcome.
using Outcome = std::function<bool(const Firing&)>;

// Ready-made recognisers: a trace line that starts with `prefix` ("award skill shot"), the
// message "message TEXT", a timed mode started (the mode word changing to `mode`), exactly
// `points` points gained, or any points at all; and both of two.
Outcome wrote(std::string prefix);
Outcome message(std::string text);
Outcome mode_started(std::uint16_t mode);
Outcome scored(std::uint32_t points);
Outcome scored_any();
Outcome both(Outcome a, Outcome b);

struct AwardBranch {
    std::string name;     // "skill shot"
    std::string handler;  // the firing's key starts with this: "FD" or "FD launch_rocket_lane"
    Outcome outcome;      // what the branch does, seen in the firing
    // A player aims at it with one shot: real play must reach it. Longer progressions (a
    // jackpot after a lock, say) are listed with their counts and fail nothing.
    bool aimed = true;
};

// A ball a rule puts on the table: where its box's corner goes, its velocity and level, the
// trigger cooldown the rule leaves, and the handlers (key prefixes) the rule says may follow
// next even though they are holes.
struct KickOut {
    std::string name;
    int x = 0;
    int y = 0;
    int vel_x = 0;
    int vel_y = 0;
    int level = 0;
    std::uint8_t cooldown = 0;
    std::vector<std::string> may_follow;
};

// One table's play checks.
struct PlayChecks {
    std::vector<AwardBranch> awards;
    std::vector<KickOut> kick_outs;
    // The key prefixes of the handlers that take a ball in (holes, locks): a kick-out whose next
    // handler is one of these, and not in its may_follow, fails.
    std::vector<std::string> holes;
    // The marks paid once per pass, as Plan::once_per_pass.
    std::vector<std::uint8_t> once_per_pass;
    std::function<std::string(const engine::TableProgram&, const std::string& key)> name_handler;
    // How long a kick-out's or a plunge's ball is followed at most.
    std::uint64_t kick_out_frames = 900;
    std::uint64_t plunge_frames = 3'600;
    // The plunger holds tried: 1 to longest_hold frames of the space bar.
    int longest_hold = 59;
    // Open the shooter lane's gate for each plunge, as a new ball finds it.
    bool open_gate = true;
};

// ---- Award coverage --------------------------------------------------------------------------

struct AwardCount {
    AwardBranch branch;
    // Per source, in the order given: firings of the handler and those that reached the branch.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> per_source;
    std::uint64_t reached() const;
    std::uint64_t fired() const;
};

struct Coverage {
    std::vector<std::string> sources;
    std::vector<AwardCount> counts;
    // The aimed-at branches no source reached, by name.
    std::vector<std::string> unreached_aimed() const;
    // Markdown: a table of every branch with its counts per source.
    std::string markdown() const;
};

Coverage count_awards(const std::vector<AwardBranch>& awards,
                      const std::vector<std::pair<std::string, const Report*>>& sources);

// ---- Kick-outs -------------------------------------------------------------------------------

struct KickOutRun {
    int kick_out = 0;  // index in PlayChecks::kick_outs
    int slope = 0;
    std::string next;  // the first handler that fired after the ball was placed; empty if none
    std::uint64_t frames_to_next = 0;
    std::string end;  // "drain", "flippers", "shooter lane" or "in play at (x,y)"
    bool fails = false;
};

struct KickOutReport {
    std::vector<KickOut> kick_outs;
    std::vector<KickOutRun> runs;
    std::vector<std::string> failures() const;
    std::string markdown() const;
};

// Every kick-out under slopes 0, 1 and 2.
KickOutReport play_kick_outs(const engine::TableConfig& config, const engine::TableData& data,
                             const PlayChecks& checks);

// ---- Plunges and try-again share ---------------------------------------------------------------

struct PlungeRun {
    int hold = 0;  // frames the space bar was held
    bool left_lane = false;
    // The first scoring event: the handler whose firing gained points, or the trace line of
    // what scored without a handler (a bumper, a slingshot); empty when the ball scored nothing.
    std::string first_scoring;
    std::vector<std::string> handlers;  // every handler fired, in order
    std::string end;                    // "drain", "shooter lane", "in play at (x,y)"
    std::uint32_t points = 0;
};

struct PlungeReport {
    std::vector<PlungeRun> runs;
    Report play;  // the whole run, with every firing
    int left_lane() const;
    int scored() const;  // of the holds that left the lane
    // Empty when at least 3 in 4 of the holds that left the lane scored; otherwise why not.
    std::string failure() const;
    std::string markdown() const;
};

PlungeReport play_plunges(const engine::TableConfig& config, const engine::TableData& data,
                          const PlayChecks& checks);

// Autopilot games one after another until `minutes` of game time have passed, recording every
// firing and watching the once-per-pass marks.
Report play_demo_games(const engine::TableConfig& config, const engine::TableData& data,
                       const PlayChecks& checks, std::uint64_t minutes);

// The share of balls ended without a point, as "N of M balls (P%)".
std::string try_again_share(const Report& games);

// ---- One pass, one payment ---------------------------------------------------------------------

// The "paid twice" findings of a run.
std::vector<Finding> paid_twice(const Report& report);
std::string paid_twice_markdown(const std::vector<std::pair<std::string, const Report*>>& runs);

// ---- Everything at once -------------------------------------------------------------------

// One table's play checks run together: plunges of every hold, the shot map (when the setup has
// feeds), `demo_minutes` of autopilot games and every kick-out under every slope, with the award
// coverage over the three sources of real play.
struct PlayRun {
    PlungeReport plunges;
    ShotMap map;
    Report demo;
    KickOutReport kick_outs;
    Coverage coverage;
    // The runs whose once-per-pass marks were watched, by name.
    std::vector<std::pair<std::string, const Report*>> runs() const;
    // Every failure of the checks, one line each; empty when the table passes.
    std::vector<std::string> failures() const;
    // playfield_report_sections of this run.
    std::string sections() const;
};

PlayRun play_all(const engine::TableConfig& config, const engine::TableData& data,
                 const PlayChecks& checks, ShotSetup shots, std::uint64_t demo_minutes);

// Writes `sections` into the markdown file at `path` between the lines PLAY_CHECKS_BEGIN and
// PLAY_CHECKS_END, keeping the rest of the file; appends them (with those lines) when the file
// has none.
inline constexpr const char* PLAY_CHECKS_BEGIN = "<!-- play checks: written by the harness -->";
inline constexpr const char* PLAY_CHECKS_END = "<!-- end of play checks -->";
void write_report_sections(const std::string& path, const std::string& sections);

// The playfield report's sections, in order: award coverage, kick-outs, double payments, plunges
// and the try-again share of the autopilot games.
std::string playfield_report_sections(
    const Coverage& coverage, const KickOutReport& kick_outs,
    const std::vector<std::pair<std::string, const Report*>>& runs, const PlungeReport& plunges,
    const Report& games);

}  // namespace playfield
