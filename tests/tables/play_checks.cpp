// The play checks of the playfield harness: award coverage by real play, kick-outs played
// through, plunges that score, the try-again share and double payments, with their report
// sections.

#include "play_checks.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/runtime/loop.h"
#include "engine/simulation/simulation.h"
#include "playfield_sweeps.h"

namespace playfield {

namespace {

// Runs the playfield harness in several ways and turns what it saw into failures and markdown
// report sections. Plunger and KickOutPlayer each drive one harness run through a Plan. each_frame
// calls step, which uses OneBallAtATime to skip frames before play and to wait for the current
// ball to end before placing the next, while on_trace passes trace lines to trace. Plunges hold
// the space key for 1, 2, up to longest_hold frames, and kick-outs place each listed ball under
// slopes 0, 1 and 2. count_awards then matches each award branch against the firings of the
// plunge, shot-map and autopilot reports, and write_report_sections puts the sections into a file
// between two markers.
constexpr std::uint8_t SPACE_DOWN = 0x39;
// A release is sent as the press byte with this bit set.
constexpr std::uint8_t KEY_RELEASED = 0x80;
// A plunged ball back at the new-ball spot this long after the release has rolled back.
constexpr std::uint64_t PLUNGE_SETTLE_FRAMES = 30;
// A ball whose box corner is this high up has left the shooter lane, as the main loop judges.
constexpr int LANE_TOP_Y = 100;
// Trace lines of fired handlers start with this prefix, and the handler key follows it.
constexpr std::string_view TRIGGER = "trigger ";

bool starts_with(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// True when key starts with any listed prefix; an empty list matches nothing.
bool listed_prefix(const std::vector<std::string>& prefixes, const std::string& key) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const std::string& p) { return starts_with(key, p); });
}

std::string where(int x, int y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// The key of a trigger line, named as the checks name it.
std::string trigger_key(const PlayChecks& checks, const engine::TableProgram& table,
                        std::string_view line) {
    // The key is the rest of the line after the prefix. When name_handler is given, it maps the
    // key to the checks' own name.
    std::string key(line.substr(TRIGGER.size()));
    return checks.name_handler ? checks.name_handler(table, key) : key;
}

bool is_trigger(std::string_view line) {
    return line.substr(0, TRIGGER.size()) == TRIGGER;
}

std::string percent(int part, int whole) {
    // No whole gives "-" instead of dividing by zero.
    if (whole == 0) {
        return "-";
    }
    // Rounds to the nearest percent, halves up: 2 of 3 gives (200 + 1) / 3 = 67, so "67%".
    return std::to_string((part * 100 + whole / 2) / whole) + "%";
}

}  // namespace

// ---- Recognisers
// ---------------------------------------------------------------------------------

Outcome wrote(std::string prefix) {
    // An Outcome is a predicate over one Firing. The prefix is moved into the closure so that it
    // outlives this call.
    return [prefix = std::move(prefix)](const Firing& f) { return f.wrote(prefix); };
}

Outcome message(std::string text) {
    return wrote("message " + text);
}

Outcome mode_started(std::uint16_t mode) {
    // Only a change into the mode counts; a firing while the mode was already running does not.
    return [mode](const Firing& f) { return f.mode_after == mode && f.mode_before != mode; };
}

Outcome scored(std::uint32_t points) {
    // Exact match: a firing worth 20,000 does not satisfy scored(10'000).
    return [points](const Firing& f) { return f.points() == points; };
}

Outcome scored_any() {
    return [](const Firing& f) { return f.points() != 0; };
}

Outcome both(Outcome a, Outcome b) {
    // Both predicates see the same firing, and b is not called when a fails.
    return [a = std::move(a), b = std::move(b)](const Firing& f) { return a(f) && b(f); };
}

// ---- Award coverage --------------------------------------------------------------------------

std::uint64_t AwardCount::reached() const {
    // Sums over all sources; each per-source pair is (fired, reached).
    std::uint64_t total = 0;
    for (const auto& [fired, reached] : per_source) {
        total += reached;
    }
    return total;
}

std::uint64_t AwardCount::fired() const {
    std::uint64_t total = 0;
    for (const auto& [fired, reached] : per_source) {
        total += fired;
    }
    return total;
}

// For each branch and each source, fired counts firings whose key starts with the branch's
// handler, and reached counts those that its outcome accepts. per_source is filled in the order of
// sources, which the markdown columns rely on.
Coverage count_awards(const std::vector<AwardBranch>& awards,
                      const std::vector<std::pair<std::string, const Report*>>& sources) {
    Coverage coverage;
    for (const auto& [name, report] : sources) {
        coverage.sources.push_back(name);
    }
    for (const AwardBranch& branch : awards) {
        AwardCount count{branch, {}};
        for (const auto& [name, report] : sources) {
            std::uint64_t fired = 0;
            std::uint64_t reached = 0;
            for (const Firing& f : report->firings) {
                if (starts_with(f.key, branch.handler)) {
                    fired += 1;
                    // A branch without an outcome is never reached, however often its handler
                    // fires.
                    reached += branch.outcome && branch.outcome(f) ? 1 : 0;
                }
            }
            count.per_source.emplace_back(fired, reached);
        }
        coverage.counts.push_back(std::move(count));
    }
    return coverage;
}

// Only branches aimed at with one shot are failures when unreached; progression branches are only
// reported.
std::vector<std::string> Coverage::unreached_aimed() const {
    std::vector<std::string> names;
    for (const AwardCount& c : counts) {
        if (c.branch.aimed && c.reached() == 0) {
            names.push_back(c.branch.name + " (" + c.branch.handler + ")");
        }
    }
    return names;
}

std::string Coverage::markdown() const {
    std::ostringstream out;
    out << "| award branch | handler | aimed at |";
    for (const std::string& s : sources) {
        out << ' ' << s << " |";
    }
    out << " reached |\n|---|---|---|";
    // One right-aligned column per source, followed by the total column.
    for (std::size_t i = 0; i < sources.size(); ++i) {
        out << "---:|";
    }
    out << "---:|\n";
    for (const AwardCount& c : counts) {
        out << "| " << c.branch.name << " | " << c.branch.handler << " | "
            << (c.branch.aimed ? "one shot" : "progression") << " |";
        for (const auto& [fired, reached] : c.per_source) {
            // Each cell reads like "3 of 12": 12 firings of the handler in that source, of which 3
            // reached the branch.
            out << ' ' << reached << " of " << fired << " |";
        }
        out << ' ' << c.reached() << (c.branch.aimed && c.reached() == 0 ? " **never**" : "")
            << " |\n";
    }
    out << "\nEach count is the firings of the branch's handler that reached the branch (its "
           "score, "
           "message or mode seen in what the handler did), of all the handler's firings in that "
           "source.\n";
    return out.str();
}

// ---- Kick-outs -------------------------------------------------------------------------------

namespace {

// A player of one ball at a time on an endless first ball: frames before play starts are
// skipped, and a run in progress is watched until it ends.
class OneBallAtATime {
  protected:
    // Whether the frame is free to start the next run; `watch` returns true once the run in
    // progress has ended.
    template <class Watch>
    bool free_for_next_run(engine::TableProgram& table, std::uint64_t frame, Watch watch) {
        // frame_ is recorded even on frames that return false, so trace can time its lines against
        // the current frame.
        frame_ = frame;
        if (frame < FIRST_PLAY_FRAME) {
            return false;
        }
        // The ball number is reset to 1 on every frame once play has started.
        table.game.ball_number = 1;
        // With no run active the frame is free at once. Otherwise watch judges the run, and when
        // it ends the run it frees this same frame for the next one.
        return !active_ || watch(table, frame);
    }

    // Shared by step, watch and trace: whether a run is in progress, the current frame, and the
    // frame in which the run's ball was placed.
    bool active_ = false;
    std::uint64_t frame_ = 0;
    std::uint64_t start_frame_ = 0;
};

// Places each kick-out ball in turn for one slope, and records which handler fires first and where
// the ball ends up.
class KickOutPlayer : public OneBallAtATime {
  public:
    KickOutPlayer(const PlayChecks& checks, int slope, KickOutReport& report)
        : checks_(checks), slope_(slope), report_(report) {}

    // next_ reaches size + 1 only on the first free frame after the last run, so done stays false
    // until that run has been watched to its end.
    bool done() const { return next_ > checks_.kick_outs.size() && !active_; }

    void trace(const engine::TableProgram& table, std::string_view line) {
        // Only the first trigger after placement is kept; later ones leave next and frames_to_next
        // alone.
        if (active_ && run_.next.empty() && is_trigger(line)) {
            run_.next = trigger_key(checks_, table, line);
            run_.frames_to_next = frame_ - start_frame_;
        }
    }

    void step(engine::TableProgram& table, std::uint64_t frame) {
        if (!free_for_next_run(table, frame, [this](engine::TableProgram& t, std::uint64_t f) {
                return watch(t, f);
            })) {
            return;
        }
        // Out of kick-outs: next_ is pushed past the size so that done() turns true.
        if (next_ >= checks_.kick_outs.size()) {
            next_ = checks_.kick_outs.size() + 1;
            return;
        }
        const KickOut& kick = checks_.kick_outs[next_];
        // A fresh run record for this kick-out index and slope; next, end and fails are filled in
        // by trace and watch.
        run_ = KickOutRun{static_cast<int>(next_), slope_, "", 0, "", false};
        next_ += 1;
        place_only_ball(table.simulation.ball_slots, kick.x, kick.y, kick.vel_x, kick.vel_y,
                        kick.level);
        // The cooldown comes from the kick-out entry rather than being cleared.
        table.simulation.trigger_cooldown = kick.cooldown;
        // A tilt left by an earlier run is cleared before this one starts.
        table.runtime.tilt.tilted = 0;
        start_frame_ = frame;
        active_ = true;
    }

  private:
    // Returns true once the run has ended.
    bool watch(engine::TableProgram& table, std::uint64_t frame) {
        // Ends are checked in the order drain, flippers, shooter lane, timeout, and the first that
        // holds names the end.
        const auto& slots = table.simulation.ball_slots;
        const int x = slots.pos_x[0];
        // The y position is read as a signed 16-bit value before it is compared with DRAINING_Y.
        const int y = static_cast<std::int16_t>(slots.pos_y[0]);
        const Box zone = flipper_zone(table.config, table.data);
        std::string end;
        if (slots.active[0] == 0 || y >= DRAINING_Y) {
            end = "drain";
        } else if (slots.level[0] == 0 && zone.meets_ball(x, y)) {
            end = "flippers";
        } else if (slots.level[0] == 0 && at_new_ball_spot(table.config, x, y)) {
            end = "shooter lane";
        } else if (frame - start_frame_ >= checks_.kick_out_frames) {
            end = "in play at " + where(x, y);
        }
        // The first handler is what the check is after: the run ends with it, or with the ball.
        if (end.empty() && run_.next.empty()) {
            return false;
        }
        // A handler fired while the ball is still in play, so the end records where the ball is
        // and on which level.
        if (end.empty()) {
            end = "at " + where(x, y) + " level " + std::to_string(slots.level[0]);
        }
        run_.end = end;
        const KickOut& kick = checks_.kick_outs[static_cast<std::size_t>(run_.kick_out)];
        // A run fails only when its first handler is one of the checks' holes and is not one this
        // kick-out may lead into. A run with no handler, or whose first handler is not a hole,
        // passes.
        run_.fails = !run_.next.empty() && listed_prefix(checks_.holes, run_.next) &&
                     !listed_prefix(kick.may_follow, run_.next);
        report_.runs.push_back(run_);
        active_ = false;
        return true;
    }

    const PlayChecks& checks_;
    int slope_;
    KickOutReport& report_;
    std::size_t next_ = 0;
    KickOutRun run_;
};

}  // namespace

// Three passes, for slopes 0, 1 and 2, each with a new player and a new harness run, all appending
// to one report. kick_outs is copied into the report so that it can name its own runs.
KickOutReport play_kick_outs(const engine::TableConfig& config, const engine::TableData& data,
                             const PlayChecks& checks) {
    KickOutReport report;
    report.kick_outs = checks.kick_outs;
    for (std::uint8_t slope : {0, 1, 2}) {
        // Held by shared_ptr so that the each_frame and on_trace closures copied into the plan
        // reach the same player.
        auto player = std::make_shared<KickOutPlayer>(checks, slope, report);
        Plan plan;
        plan.launch.slope = slope;
        // The limit is the largest uint64; each_frame returns false once the player is done.
        plan.frame_limit = ~std::uint64_t{0};
        plan.name_handler = checks.name_handler;
        plan.each_frame = [player](engine::TableProgram& table, std::uint64_t frame) {
            player->step(table, frame);
            return !player->done();
        };
        plan.on_trace = [player](engine::TableProgram& table, std::string_view line) {
            player->trace(table, line);
        };
        run(config, data, plan);
    }
    return report;
}

// One line per failing run, naming the kick-out, the slope, the handler reached and after how many
// frames.
std::vector<std::string> KickOutReport::failures() const {
    std::vector<std::string> list;
    for (const KickOutRun& r : runs) {
        if (r.fails) {
            list.push_back(kick_outs[static_cast<std::size_t>(r.kick_out)].name + " at slope " +
                           std::to_string(r.slope) + ": next handler " + r.next + " after " +
                           std::to_string(r.frames_to_next) + " frames");
        }
    }
    return list;
}

std::string KickOutReport::markdown() const {
    std::ostringstream out;
    out << "| ball placed | from | velocity | slope | next handler | frames | ball then |\n"
           "|---|---|---|---:|---|---:|---|\n";
    for (const KickOutRun& r : runs) {
        const KickOut& k = kick_outs[static_cast<std::size_t>(r.kick_out)];
        // "raised" marks a ball placed at level 1.
        out << "| " << k.name << " | " << where(k.x, k.y) << (k.level == 1 ? " raised" : "")
            << " | " << where(k.vel_x, k.vel_y) << " | " << r.slope << " | "
            << (r.next.empty() ? "none" : r.next) << (r.fails ? " **another hole**" : "") << " | "
            << (r.next.empty() ? "-" : std::to_string(r.frames_to_next)) << " | " << r.end
            << " |\n";
    }
    return out.str();
}

// ---- Plunges ---------------------------------------------------------------------------------

namespace {

// Plunges the new ball with the space key held for 1, 2, up to longest_hold frames, one run per
// length, and records what each plunge reaches and scores.
class Plunger : public OneBallAtATime {
  public:
    Plunger(const PlayChecks& checks, PlungeReport& report) : checks_(checks), report_(report) {}

    // hold_ goes past longest_hold only after the last run has ended, as next_ does for kick-outs.
    bool done() const { return hold_ > checks_.longest_hold && !active_; }

    void trace(const engine::TableProgram& table, std::string_view line) {
        // Lines written before the release are not recorded.
        if (!active_ || !released_) {
            return;
        }
        if (is_trigger(line)) {
            // Each handler is listed and remembered with the frame it fired in, for first_scoring
            // in watch. Any other line is kept as the last line seen.
            run_.handlers.push_back(trigger_key(checks_, table, line));
            last_handler_ = run_.handlers.back();
            handler_frame_ = frame_;
        } else {
            last_line_ = std::string(line);
        }
    }

    void step(engine::TableProgram& table, std::uint64_t frame) {
        if (!free_for_next_run(table, frame, [this](engine::TableProgram& t, std::uint64_t f) {
                return watch(t, f);
            })) {
            return;
        }
        if (hold_ >= checks_.longest_hold) {
            hold_ = checks_.longest_hold + 1;
            return;
        }
        // The first run holds for 1 frame and the last for longest_hold.
        hold_ += 1;
        run_ = PlungeRun{hold_, false, "", {}, "", 0};
        // The ball is placed at rest at the new-ball spot on level 0.
        place_only_ball(table.simulation.ball_slots, table.config.runtime.new_ball_x,
                        table.config.runtime.new_ball_y, 0, 0, 0);
        table.simulation.trigger_cooldown = 0;
        table.runtime.tilt.tilted = 0;
        // With open_gate set, a closed shooter-lane gate is opened through set_shooter_lane_gate
        // before each plunge.
        if (checks_.open_gate && table.simulation.shooter_gate_closed == 1) {
            table.simulation.shooter_gate_closed = 0;
            engine::simulation::set_shooter_lane_gate(table);
        }
        start_frame_ = frame;
        // The run's points are measured from this score.
        start_score_ = table.game.player_record.score;
        released_ = false;
        // Cleared so that a line from the previous run cannot be credited with this run's first
        // points.
        last_handler_.clear();
        last_line_.clear();
        active_ = true;
    }

  private:
    void press_space(engine::TableProgram& table, bool down) {
        // A byte is sent only when the state changes, so each run sends one press and one release.
        if (down != space_down_) {
            table.pc.press_key_byte(down ? SPACE_DOWN : SPACE_DOWN | KEY_RELEASED);
            space_down_ = down;
        }
    }

    bool watch(engine::TableProgram& table, std::uint64_t frame) {
        // t counts frames since placement: a hold of 3 presses at t = 0, 1 and 2 and releases at t
        // = 3.
        const std::uint64_t t = frame - start_frame_;
        const auto hold = static_cast<std::uint64_t>(hold_);
        press_space(table, t < hold);
        // released_ latches, so trace keeps recording for the rest of the run.
        released_ = released_ || t >= hold;
        const auto& slots = table.simulation.ball_slots;
        const int x = slots.pos_x[0];
        const int y = static_cast<std::int16_t>(slots.pos_y[0]);
        // left_lane latches as well: a ball that rolls back down still counts as having left.
        if (x < engine::runtime::SHOOTER_LANE_MIN_X || y <= LANE_TOP_Y) {
            run_.left_lane = true;
        }
        std::string end;
        if (slots.active[0] == 0 || y >= DRAINING_Y) {
            end = "drain";
        } else if (released_ && t >= hold + PLUNGE_SETTLE_FRAMES && slots.level[0] == 0 &&
                   at_new_ball_spot(table.config, x, y)) {
            end = "shooter lane";
        } else if (t >= hold + checks_.plunge_frames) {
            end = "in play at " + where(x, y);
        }
        const std::uint32_t score = table.game.player_record.score;
        // first_scoring is set once, at the first retrace whose score differs from the start. The
        // last handler is credited only if it fired in this frame or the one before
        // (handler_frame_ + 1 >= frame).
        if (run_.first_scoring.empty() && score != start_score_) {
            // Points seen at this retrace were won since the last one: by the handler that fired
            // then, or else by what wrote the last line (a bumper, a slingshot).
            run_.first_scoring = !last_handler_.empty() && handler_frame_ + 1 >= frame
                                     ? last_handler_
                                     : (last_line_.empty() ? "points" : last_line_);
        }
        if (end.empty()) {
            return false;
        }
        // Points of the whole run, as an unsigned difference from the start score.
        run_.points = score - start_score_;
        run_.end = end;
        report_.runs.push_back(run_);
        // Space is released before the next run so that space_down_ matches the key.
        press_space(table, false);
        active_ = false;
        return true;
    }

    const PlayChecks& checks_;
    PlungeReport& report_;
    int hold_ = 0;
    bool released_ = false;
    bool space_down_ = false;
    std::uint64_t handler_frame_ = 0;
    std::uint32_t start_score_ = 0;
    std::string last_handler_;
    std::string last_line_;
    PlungeRun run_;
};

}  // namespace

// One harness run covers every hold. Firings are recorded so that count_awards can read
// report.play.
PlungeReport play_plunges(const engine::TableConfig& config, const engine::TableData& data,
                          const PlayChecks& checks) {
    PlungeReport report;
    auto plunger = std::make_shared<Plunger>(checks, report);
    Plan plan;
    plan.frame_limit = ~std::uint64_t{0};
    plan.name_handler = checks.name_handler;
    plan.record_firings = true;
    plan.once_per_pass = checks.once_per_pass;
    plan.each_frame = [plunger](engine::TableProgram& table, std::uint64_t frame) {
        plunger->step(table, frame);
        return !plunger->done();
    };
    plan.on_trace = [plunger](engine::TableProgram& table, std::string_view line) {
        plunger->trace(table, line);
    };
    report.play = run(config, data, plan);
    return report;
}

int PlungeReport::left_lane() const {
    return static_cast<int>(
        std::count_if(runs.begin(), runs.end(), [](const PlungeRun& r) { return r.left_lane; }));
}

// Only plunges that left the lane count, so a ball that never moved neither passes nor fails the
// share.
int PlungeReport::scored() const {
    return static_cast<int>(std::count_if(
        runs.begin(), runs.end(), [](const PlungeRun& r) { return r.left_lane && r.points != 0; }));
}

std::string PlungeReport::failure() const {
    const int left = left_lane();
    const int made = scored();
    // Passes when at least 3 in 4 score: 6 of 8 gives 24 >= 24 and passes, while 5 of 8 fails.
    // When no plunge left the lane, it fails.
    if (left > 0 && made * 4 >= left * 3) {
        return "";
    }
    return std::to_string(made) + " of " + std::to_string(left) +
           " plunges that left the shooter lane scored before the ball ended (3 in 4 wanted)";
}

std::string PlungeReport::markdown() const {
    std::ostringstream out;
    out << left_lane() << " of " << runs.size() << " holds leave the shooter lane; " << scored()
        << " of those score before the ball ends (" << percent(scored(), left_lane())
        << ", at least 75% wanted). No flipper is touched.\n\n"
           "| hold (frames) | leaves the lane | first scoring | handlers on the way | points | "
           "ball ends |\n|---:|---|---|---|---:|---|\n";
    for (const PlungeRun& r : runs) {
        std::string handlers;
        // At most six handlers are listed, then the total, as in ", ... (9)".
        for (std::size_t i = 0; i < r.handlers.size() && i < 6; ++i) {
            handlers += (i == 0 ? "" : ", ") + r.handlers[i];
        }
        if (r.handlers.size() > 6) {
            handlers += ", ... (" + std::to_string(r.handlers.size()) + ")";
        }
        out << "| " << r.hold << " | " << (r.left_lane ? "yes" : "no") << " | "
            << (r.first_scoring.empty() ? "-" : r.first_scoring) << " | "
            << (handlers.empty() ? "-" : handlers) << " | " << r.points << " | " << r.end << " |\n";
    }
    return out.str();
}

Report play_demo_games(const engine::TableConfig& config, const engine::TableData& data,
                       const PlayChecks& checks, std::uint64_t minutes) {
    // Autopilot games for `minutes`, with firings recorded and the checks' once-per-pass marks
    // passed on, so that the report can feed coverage and double payments.
    return run_demo_games(config, data, checks.name_handler, minutes, [&checks](Plan& plan) {
        plan.record_firings = true;
        plan.once_per_pass = checks.once_per_pass;
    });
}

std::string try_again_share(const Report& games) {
    // Reads like "3 of 40 balls (8%)", with "-" in place of the percent when no ball was played.
    return std::to_string(games.balls_without_points) + " of " +
           std::to_string(games.balls_played) + " balls (" +
           percent(games.balls_without_points, games.balls_played) + ")";
}

// ---- One pass, one payment -------------------------------------------------------------------

std::vector<Finding> paid_twice(const Report& report) {
    // Findings are picked out by their text starting with "paid twice".
    std::vector<Finding> list;
    std::copy_if(report.findings.begin(), report.findings.end(), std::back_inserter(list),
                 [](const Finding& f) { return starts_with(f.what, "paid twice"); });
    return list;
}

std::string paid_twice_markdown(const std::vector<std::pair<std::string, const Report*>>& runs) {
    std::ostringstream out;
    int total = 0;
    for (const auto& [name, report] : runs) {
        for (const Finding& f : paid_twice(*report)) {
            out << "- " << name << ", frame " << f.frame << ", ball at " << where(f.x, f.y)
                << " level " << f.level << ": " << f.what << '\n';
            total += 1;
        }
    }
    // When nothing was found, one sentence names every run that was searched.
    if (total == 0) {
        out << "No mark paid twice: no handler of a once-per-pass mark fired again while its ball "
               "had not left the mark, in";
        for (std::size_t i = 0; i < runs.size(); ++i) {
            // Names are joined as " a, b or c"; two give " a or b" and one gives just " a".
            out << (i == 0 ? " " : i + 1 == runs.size() ? " or " : ", ") << runs[i].first;
        }
        out << ".\n";
    }
    return out.str();
}

std::string playfield_report_sections(
    const Coverage& coverage, const KickOutReport& kick_outs,
    const std::vector<std::pair<std::string, const Report*>>& runs, const PlungeReport& plunges,
    const Report& games) {
    // Sections in fixed order: coverage, kick-outs, double payments, plunges, then the try-again
    // share.
    std::ostringstream out;
    out << "## Award coverage by real play\n\n" << coverage.markdown();
    const auto unreached = coverage.unreached_aimed();
    if (!unreached.empty()) {
        out << "\nNever reached though aimed at with one shot:";
        for (const std::string& name : unreached) {
            out << ' ' << name << ';';
        }
        out << '\n';
    }
    out << "\n## Kick-outs and placed balls\n\nEach ball a rule puts on the table, played from its "
           "position and velocity under every slope, up to its first handler.\n\n"
        << kick_outs.markdown();
    out << "\n## One pass, one payment\n\n" << paid_twice_markdown(runs);
    out << "\n## Plunges\n\n" << plunges.markdown();
    out << "\n## Try again\n\nBalls of the autopilot games that ended without a point: "
        << try_again_share(games) << ".\n";
    return out.str();
}

// ---- Everything at once -------------------------------------------------------------------

PlayRun play_all(const engine::TableConfig& config, const engine::TableData& data,
                 const PlayChecks& checks, ShotSetup shots, std::uint64_t demo_minutes) {
    // Runs in order: plunges, the shot map (only when there are feeds), autopilot, then kick-outs.
    // Coverage comes last because it reads the other reports.
    PlayRun play;
    play.plunges = play_plunges(config, data, checks);
    if (!shots.feeds.empty()) {
        // Shots without their own handler naming or once-per-pass marks take the checks'.
        if (!shots.name_handler) {
            shots.name_handler = checks.name_handler;
        }
        if (shots.once_per_pass.empty()) {
            shots.once_per_pass = checks.once_per_pass;
        }
        play.map = map_shots(config, data, shots);
    }
    play.demo = play_demo_games(config, data, checks, demo_minutes);
    play.kick_outs = play_kick_outs(config, data, checks);
    // With no feeds, play.map is never assigned and its play report is counted as constructed.
    play.coverage = count_awards(
        checks.awards,
        {{"plunges", &play.plunges.play}, {"shot map", &play.map.play}, {"autopilot", &play.demo}});
    return play;
}

std::vector<std::pair<std::string, const Report*>> PlayRun::runs() const {
    // Pointers into this PlayRun, valid only while it lives; the names and order match the
    // coverage sources.
    return {{"plunges", &plunges.play}, {"shot map", &map.play}, {"autopilot", &demo}};
}

std::vector<std::string> PlayRun::failures() const {
    // Failures in order: unreached aimed awards, kick-outs into another hole, the plunge share,
    // then each double payment of each run.
    std::vector<std::string> list;
    for (const std::string& name : coverage.unreached_aimed()) {
        list.push_back("award never reached by real play: " + name);
    }
    for (const std::string& kick : kick_outs.failures()) {
        list.push_back("kick-out into another hole: " + kick);
    }
    if (const std::string why = plunges.failure(); !why.empty()) {
        list.push_back("plunges: " + why);
    }
    for (const auto& [name, report] : runs()) {
        for (const Finding& f : paid_twice(*report)) {
            list.push_back(name + ": " + f.what + " at " + where(f.x, f.y) + " frame " +
                           std::to_string(f.frame));
        }
    }
    return list;
}

std::string PlayRun::sections() const {
    return playfield_report_sections(coverage, kick_outs, runs(), plunges, demo);
}

void write_report_sections(const std::string& path, const std::string& sections) {
    std::string text;
    {
        // A missing or unreadable file leaves the text empty, so the block is written alone.
        std::ifstream in(path);
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    const std::string block =
        std::string(PLAY_CHECKS_BEGIN) + "\n\n" + sections + "\n" + PLAY_CHECKS_END + "\n";
    const std::size_t begin = text.find(PLAY_CHECKS_BEGIN);
    const std::size_t end = text.find(PLAY_CHECKS_END);
    // Replaced only when a begin marker comes before an end marker. Everything from the begin
    // marker through the end marker, plus one newline after it, gives way to the new block.
    if (begin != std::string::npos && end != std::string::npos && end > begin) {
        std::size_t after = end + std::string(PLAY_CHECKS_END).size();
        if (after < text.size() && text[after] == '\n') {
            after += 1;
        }
        text.replace(begin, after - begin, block);
    } else {
        // Otherwise the block is appended after a blank line: "abc" gets a newline added, then
        // another newline, then the block.
        if (!text.empty() && text.back() != '\n') {
            text += '\n';
        }
        text += (text.empty() ? "" : "\n") + block;
    }
    // The whole file is overwritten with the new text.
    std::ofstream(path) << text;
}

}  // namespace playfield
