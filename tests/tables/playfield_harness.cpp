/*
 * Runs a table program headless on a platform::Pc, with a Watcher as the frontend and trace sink,
 * and fills a Report with what the watcher sees. At each retrace the Watcher checks every ball
 * slot for balls outside the picture, inside solid pixels, stuck or left raised. Its trace
 * handling counts trigger firings and, when the plan asks, records each firing's outcome. The
 * config's trigger handlers are swapped for wrappers that call the table's own handler and then
 * tell the watcher, so a firing closes exactly when its handler returns. run wires these together
 * and runs until the game ends or the watcher powers the machine off.
 */
#include "playfield_harness.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "engine/runtime/loop.h"
#include "engine/runtime/runtime.h"
#include "engine/simulation/simulation.h"
#include "engine/simulation/state.h"
#include "launcher/effect_records.h"
#include "launcher/launch_block.h"
#include "launcher/launcher.h"
#include "platform/driver/music_driver.h"
#include "platform/pc.h"

namespace playfield {

namespace {

using engine::simulation::BALL_HEIGHT;
using engine::simulation::BALL_SLOTS;
using engine::simulation::BALL_WIDTH;
using engine::simulation::PICTURE_HEIGHT;
using engine::simulation::PICTURE_WIDTH;

// A ball may reach 16 lines past the picture's bottom while draining; only a y beyond that counts
// as outside.
constexpr int DRAIN_LIMIT_Y = PICTURE_HEIGHT + 16;
// A ball whose findings are reported once per episode, not every frame.
constexpr std::size_t FINDINGS_MAX = 200;

// Headless frontend: it never asks for a picture, and its deadline of 0 sets no pacing of its own.
class Watcher : public platform::Frontend {
  public:
    // Keeps references only, so the plan and the report must outlive the watcher, as the locals of
    // run do.
    Watcher(const Plan& plan, Report& report) : plan_(plan), report_(report) {}

    // Until a table is attached, retraces skip every ball check and trace lines only count ended
    // balls.
    void attach(engine::TableProgram& table) { table_ = &table; }

    // The machine is switched off before the clock moves on from the retrace that ended the run.
    void before_advance(platform::Pc&, platform::VirtualTime) override {
        // stop_ is set inside on_retrace, so that retrace finishes normally and the run ends at
        // the next clock advance. run catches the PowerOff.
        if (stop_) {
            throw platform::PowerOff{};
        }
    }

    void on_retrace(platform::Pc& pc, const platform::Frame&) override {
        const std::uint64_t frame = pc.frame_number();
        // Written before the stop check, so frames holds the last retrace seen even after the run
        // has been told to stop.
        report_.frames = frame;
        pc.clear_speaker_events();  // nothing plays them, as in a headless run
        if (stop_ || table_ == nullptr) {
            return;
        }
        watch_balls(frame);
        watch_marks(frame);
        // ball_start_frame_ is reset by each "end of ball player" trace. With a limit of 3000 and
        // a ball that started at frame 1000, the finding comes at frame 4001. Its number is
        // balls_played + 1, the ball still in play.
        if (plan_.ball_frame_limit != 0 && frame - ball_start_frame_ > plan_.ball_frame_limit) {
            add_finding(frame, 0,
                        "ball " + std::to_string(report_.balls_played + 1) + " not ended within " +
                            std::to_string(plan_.ball_frame_limit) + " frames");
            stop_ = true;
        }
        if (plan_.each_frame && !plan_.each_frame(*table_, frame)) {
            stop_ = true;
        }
        // Inclusive: with frame_limit 36000, the retrace of frame 36000 is the last one.
        if (frame >= plan_.frame_limit) {
            stop_ = true;
        }
    }

    platform::VirtualTime next_deadline(const platform::Pc&) const override { return 0; }
    bool wants_picture(const platform::Pc&) const override { return false; }

    // A trigger handler has returned: what it did is its firing's outcome.
    void handler_returned() { close_firing(); }

    // The harness takes the line first, so the plan's callback already sees the updated counts and
    // firings.
    void on_trace(std::string_view line) {
        take_trace(line);
        if (table_ != nullptr && plan_.on_trace) {
            plan_.on_trace(*table_, line);
        }
    }

  private:
    // Handles trace lines. End-of-ball lines are counted even before a table is attached. Trigger
    // lines look like "trigger F4 make_axe_ramp": the key is everything after "trigger ", and its
    // first two characters are the colour in hex (0xF4 here).
    void take_trace(std::string_view line) {
        constexpr std::string_view TRIGGER = "trigger ";
        constexpr std::string_view END_OF_BALL = "end of ball player";
        if (line.substr(0, END_OF_BALL.size()) == END_OF_BALL) {
            report_.balls_played += 1;
            ball_start_frame_ = report_.frames;
            // A try-again ball is one that ends untilted with the score still at the ball's
            // starting score.
            if (table_ != nullptr && table_->runtime.tilt.tilted == 0 &&
                table_->game.player_record.score == table_->game.ball_start_score) {
                report_.balls_without_points += 1;
            }
        }
        if (table_ == nullptr) {
            return;
        }
        // Any other line belongs to the open firing, if there is one: it was written while that
        // firing's handler ran.
        if (line.substr(0, TRIGGER.size()) != TRIGGER) {
            if (open_firing_) {
                report_.firings.back().lines.emplace_back(line);
            }
            return;
        }
        // A new trigger ends any firing that is still open before its own firing starts.
        close_firing();
        std::string key(line.substr(TRIGGER.size()));
        // The colour comes from the raw key, before name_handler renames it, so once_per_pass
        // matching does not depend on the finer name.
        const int colour = std::strtol(key.substr(0, 2).c_str(), nullptr, 16);
        if (plan_.name_handler) {
            key = plan_.name_handler(*table_, key);
        }
        const auto& ball = table_->simulation.current_ball;
        // Counted under the composed ball's level: 1 is raised, any other level counts as
        // playfield.
        auto& counts = ball.level == 1 ? report_.fired_raised : report_.fired_on_playfield;
        counts[key] += 1;
        // When no active slot stands exactly at the composed ball's position, slot is -1: the
        // once-per-pass check is skipped and the firing is recorded with slot -1.
        const int slot = composed_slot();
        if (slot >= 0 && std::find(plan_.once_per_pass.begin(), plan_.once_per_pass.end(),
                                   colour) != plan_.once_per_pass.end()) {
            // Colours fired for this slot since its ball last left their marks. Finding the colour
            // already here means a second payment on the same pass.
            auto& since = on_mark_since_fired_[static_cast<std::size_t>(slot)];
            if (since.count(colour) != 0) {
                add_finding(report_.frames, slot,
                            "paid twice: " + key + " fired again before the ball left its mark");
            }
            since.insert(colour);
            // Storing the firing position means the next watch_marks compares against it and does
            // not mistake the firing spot for a jump.
            mark_x_[slot] = static_cast<std::int16_t>(ball.pos_x);
            mark_y_[slot] = ball.pos_y;
        }
        if (plan_.record_firings) {
            Firing firing;
            firing.frame = report_.frames;
            firing.key = std::move(key);
            firing.slot = slot;
            firing.x = static_cast<std::int16_t>(ball.pos_x);
            firing.y = ball.pos_y;
            firing.level = ball.level;
            firing.score_before = table_->game.player_record.score;
            firing.mode_before = table_->game.timed_mode.timed_mode;
            report_.firings.push_back(std::move(firing));
            // The firing stays open until its handler returns or the next trigger line arrives.
            open_firing_ = true;
        }
    }

    void close_firing() {
        if (open_firing_) {
            Firing& firing = report_.firings.back();
            firing.score_after = table_->game.player_record.score;
            firing.mode_after = table_->game.timed_mode.timed_mode;
            open_firing_ = false;
        }
    }

    // The slot of the ball being composed: the one at the composed ball's position.
    int composed_slot() const {
        // Matches on exact position only; pos_x is cast to 16 unsigned bits to compare with the
        // composed ball's x. If two active slots share a spot, the lower slot wins.
        const auto& ball = table_->simulation.current_ball;
        const auto& slots = table_->simulation.ball_slots;
        for (int s = 0; s < BALL_SLOTS; ++s) {
            if (slots.active[s] != 0 && static_cast<std::uint16_t>(slots.pos_x[s]) == ball.pos_x &&
                slots.pos_y[s] == ball.pos_y) {
                return s;
            }
        }
        return -1;
    }

    // Whether the box of the ball in `slot` covers a pixel of `colour` in the collision picture.
    bool on_mark(int slot, int colour) const {
        const auto& sim = table_->simulation;
        const int x = sim.ball_slots.pos_x[slot];
        // pos_y is read back as signed, so a ball above the top edge has a negative y, and the
        // loops clip the box to the picture.
        const int y = static_cast<std::int16_t>(sim.ball_slots.pos_y[slot]);
        for (int row = std::max(0, y); row < std::min(PICTURE_HEIGHT, y + BALL_HEIGHT); ++row) {
            for (int col = std::max(0, x); col < std::min(PICTURE_WIDTH, x + BALL_WIDTH); ++col) {
                if (sim.collision_picture[static_cast<std::size_t>(row * PICTURE_WIDTH + col)] ==
                    colour) {
                    return true;
                }
            }
        }
        return false;
    }

    // Forgets each mark a ball has left, and every mark of a ball that has left the table or
    // been put somewhere else (by a rule or a harness) since the last retrace.
    void watch_marks(std::uint64_t) {
        // A move of more than 16 pixels on either axis between two retraces counts as the ball
        // having been put somewhere else.
        constexpr int JUMP_PX = 16;
        const auto& slots = table_->simulation.ball_slots;
        for (int s = 0; s < BALL_SLOTS; ++s) {
            auto& since = on_mark_since_fired_[static_cast<std::size_t>(s)];
            const int x = slots.pos_x[s];
            const int y = static_cast<std::int16_t>(slots.pos_y[s]);
            const bool jumped =
                std::abs(x - mark_x_[s]) > JUMP_PX || std::abs(y - mark_y_[s]) > JUMP_PX;
            mark_x_[s] = x;
            mark_y_[s] = y;
            if (slots.active[s] == 0 || jumped) {
                since.clear();
                continue;
            }
            // A colour stays remembered only while the ball's box still covers one of its pixels.
            // Once the box leaves the mark, the next firing pays normally.
            std::erase_if(since, [&](int colour) { return !on_mark(s, colour); });
        }
    }

  public:
  private:
    // The finding takes the slot's current position and level; the ball-frame-limit finding always
    // reports slot 0.
    void add_finding(std::uint64_t frame, int slot, std::string what) {
        if (report_.findings.size() < FINDINGS_MAX) {
            const auto& slots = table_->simulation.ball_slots;
            report_.findings.push_back({frame, slot, slots.pos_x[slot],
                                        static_cast<std::int16_t>(slots.pos_y[slot]),
                                        slots.level[slot], std::move(what)});
        }
    }

    // Level 1 uses the raised solid range. The playfield range leaves out the flipper colour, so a
    // ball lying on a flipper is not reported as inside solid pixels.
    bool solid_for_level(std::uint8_t colour, std::uint8_t level) const {
        const auto& config = table_->config.simulation;
        if (level == 1) {
            return colour >= config.raised_solid_min && colour <= config.raised_solid_max;
        }
        return colour >= config.solid_min && colour <= config.solid_max &&
               colour != engine::simulation::COLOUR_FLIPPER;
    }

    void watch_balls(std::uint64_t frame) {
        const auto& sim = table_->simulation;
        const auto& slots = sim.ball_slots;
        // Stuck and raised timing is only checked under game timing; the other checks run either
        // way.
        const bool game_timing = table_->runtime.frame_sync.simple_timing == 0;
        for (int s = 0; s < BALL_SLOTS; ++s) {
            // An inactive slot starts its counters and its outside flag afresh for the next ball
            // put there.
            if (slots.active[s] == 0) {
                still_frames_[s] = 0;
                raised_frames_[s] = 0;
                outside_[s] = false;
                continue;
            }
            const int x = slots.pos_x[s];
            const int y = static_cast<std::int16_t>(slots.pos_y[s]);
            // A draining ball runs on below the last line until the main loop takes it away.
            if (x < 0 || x + BALL_WIDTH > PICTURE_WIDTH || y < 0 || y > DRAIN_LIMIT_Y) {
                // Reported once per stay outside, when the ball crosses out, not at every retrace.
                if (!outside_[s]) {
                    add_finding(frame, s, "outside the picture");
                }
                outside_[s] = true;
                continue;
            }
            outside_[s] = false;
            const int centre_y = y + BALL_HEIGHT / 2;
            // From the drain line on the physics no longer probes a ball, which falls, or rolls
            // sideways, through whatever lies below the flippers.
            if (centre_y < PICTURE_HEIGHT && y < DRAINING_Y) {
                // Only the pixel at the centre of the ball box is sampled.
                const std::uint8_t colour = sim.collision_picture[static_cast<std::size_t>(
                    centre_y * PICTURE_WIDTH + x + BALL_WIDTH / 2)];
                if (solid_for_level(colour, slots.level[s])) {
                    if (!inside_solid_[s]) {
                        add_finding(frame, s, "inside solid pixels");
                    }
                    inside_solid_[s] = true;
                } else {
                    inside_solid_[s] = false;
                }
            }
            if (!game_timing) {
                continue;
            }
            // A ball waiting for the plunger is allowed to stand still for any length of time.
            const bool in_lane = at_new_ball_spot(table_->config, x, y);
            if (x == last_x_[s] && y == last_y_[s] && !in_lane) {
                // The count must reach exactly 600, so each standstill gives one finding; the
                // count keeps growing afterwards without reporting again.
                if (++still_frames_[s] == STUCK_FRAMES) {
                    add_finding(frame, s, "stuck");
                }
            } else {
                still_frames_[s] = 0;
            }
            last_x_[s] = x;
            last_y_[s] = y;
            // Raised time is counted per continuous stay on level 1 and reset as soon as the ball
            // leaves it.
            if (slots.level[s] == 1) {
                if (++raised_frames_[s] == STUCK_FRAMES) {
                    add_finding(frame, s, "raised for 10 seconds");
                }
                // Reported when a raised ball crosses to y >= 384, once per crossing.
                if (y >= 384 && !raised_low_[s]) {
                    add_finding(frame, s, "raised below the flippers");
                }
                raised_low_[s] = y >= 384;
            } else {
                raised_frames_[s] = 0;
                raised_low_[s] = false;
            }
        }
    }

    const Plan& plan_;
    Report& report_;
    engine::TableProgram* table_ = nullptr;
    bool stop_ = false;
    std::uint64_t ball_start_frame_ = 0;
    // Per-slot state, indexed by ball slot and carried from one retrace to the next.
    int last_x_[BALL_SLOTS]{};
    int last_y_[BALL_SLOTS]{};
    int still_frames_[BALL_SLOTS]{};
    int raised_frames_[BALL_SLOTS]{};
    bool raised_low_[BALL_SLOTS]{};
    bool inside_solid_[BALL_SLOTS]{};
    bool outside_[BALL_SLOTS]{};
    bool open_firing_ = false;
    std::array<std::set<int>, BALL_SLOTS> on_mark_since_fired_{};
    // Each slot's position at the last retrace or firing, for the jump test in watch_marks.
    int mark_x_[BALL_SLOTS]{};
    int mark_y_[BALL_SLOTS]{};
};

// The run's watcher and the table's own trigger handlers, for the wrappers below: each calls the
// table's handler and then tells the watcher it has returned, so that a firing's outcome is
// everything its handler did, pauses within it included, and nothing after.
thread_local Watcher* watching = nullptr;
// Thread-local, so runs on separate threads each keep their own original handlers and watcher.
thread_local engine::TriggerHandlerTable own_handlers{};

// One instantiation per handler index, because a plain function pointer cannot carry the index any
// other way.
template <std::size_t I>
void watched_handler(engine::TableProgram& table, std::uint8_t colour) {
    own_handlers[I](table, colour);
    if (watching != nullptr) {
        watching->handler_returned();
    }
}

// Expands to wrappers for indices 0 .. TRIGGER_HANDLER_COUNT-1, in order.
template <std::size_t... I>
engine::TriggerHandlerTable watched_handlers(std::index_sequence<I...>) {
    return {&watched_handler<I>...};
}

// The config with each of its trigger handlers wrapped, and the run's watcher set, until the
// run ends.
class WatchedHandlers {
  public:
    // Wraps only non-null handlers, so empty entries stay empty. Both globals are per thread, so a
    // second instance on the same thread would replace them.
    WatchedHandlers(const engine::TableConfig& config, Watcher& watcher) : config_(config) {
        own_handlers = config.hooks.trigger_handlers;
        const engine::TriggerHandlerTable wrappers =
            watched_handlers(std::make_index_sequence<engine::TRIGGER_HANDLER_COUNT>{});
        for (std::size_t i = 0; i < own_handlers.size(); ++i) {
            if (own_handlers[i] != nullptr) {
                config_.hooks.trigger_handlers[i] = wrappers[i];
            }
        }
        watching = &watcher;
    }
    ~WatchedHandlers() { watching = nullptr; }
    WatchedHandlers(const WatchedHandlers&) = delete;
    WatchedHandlers& operator=(const WatchedHandlers&) = delete;

    // The table must be built from this copy for the wrappers to be called. The copy lives only as
    // long as this object.
    const engine::TableConfig& config() const { return config_; }

  private:
    engine::TableConfig config_;
};

}  // namespace

// Clears every active flag, then sets up slot 0 alone. The other slots keep their old data but are
// inactive.
void place_only_ball(engine::simulation::BallSlots& slots, int x, int y, int vel_x, int vel_y,
                     int level) {
    slots.active.fill(0);
    slots.active[0] = 1;
    slots.pos_x[0] = static_cast<std::int16_t>(x);
    slots.pos_y[0] = static_cast<std::uint16_t>(y);
    slots.vel_x[0] = static_cast<std::int16_t>(vel_x);
    slots.vel_y[0] = static_cast<std::int16_t>(vel_y);
    slots.frac_x[0] = 0;
    slots.frac_y[0] = 0;
    slots.level[0] = static_cast<std::uint8_t>(level);
}

// For example, with new_ball_y at 400, any y from 398 to 402 at or right of the lane's minimum x
// counts.
bool at_new_ball_spot(const engine::TableConfig& config, int x, int y) {
    // Sideways, anywhere the main loop's lane test holds: a ball that rolled back down the lane
    // can rest a pixel or two beside the new-ball spot, and the plunger still launches it.
    return x >= engine::runtime::SHOOTER_LANE_MIN_X &&
           std::abs(y - static_cast<int>(config.runtime.new_ball_y)) <= 2;
}

// rfind(prefix, 0) == 0 tests for a line that starts with prefix. It is false when there are no
// lines, and true for an empty prefix and any line.
bool Firing::wrote(const std::string& prefix) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

// Adds both levels together; a key that never fired gives 0.
std::uint64_t Report::fired(const std::string& key) const {
    std::uint64_t total = 0;
    if (auto it = fired_on_playfield.find(key); it != fired_on_playfield.end()) {
        total += it->second;
    }
    if (auto it = fired_raised.find(key); it != fired_raised.end()) {
        total += it->second;
    }
    return total;
}

// Adds counts and appends findings and firings as they are, without the FINDINGS_MAX cap.
void Report::merge(const Report& other) {
    frames += other.frames;
    runs += other.runs;
    for (const auto& [key, count] : other.fired_on_playfield) {
        fired_on_playfield[key] += count;
    }
    for (const auto& [key, count] : other.fired_raised) {
        fired_raised[key] += count;
    }
    findings.insert(findings.end(), other.findings.begin(), other.findings.end());
    games_ended += other.games_ended;
    balls_played += other.balls_played;
    balls_without_points += other.balls_without_points;
    firings.insert(firings.end(), other.firings.begin(), other.firings.end());
}

// Minutes assume 3600 frames a minute, the same 60 frames a second that makes STUCK_FRAMES 10
// seconds. Each key is padded to 32 characters plus a space, and the counts are right-aligned in 9
// and 11 columns. For example, "F4 make_axe_ramp" (16 characters) gets 17 spaces after it.
std::string Report::summary() const {
    std::ostringstream out;
    out << runs << " runs, " << frames << " frames (" << frames / 3600
        << " minutes of game time)\n";
    out << "handler                          playfield     raised\n";
    // The ordered map sorts the rows by key, and a key that fired on one level only shows 0 for
    // the other.
    std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> rows;
    for (const auto& [key, count] : fired_on_playfield) {
        rows[key].first = count;
    }
    for (const auto& [key, count] : fired_raised) {
        rows[key].second = count;
    }
    for (const auto& [key, counts] : rows) {
        out << key;
        for (std::size_t i = key.size(); i < 32; ++i) {
            out << ' ';
        }
        out << ' ';
        const std::string a = std::to_string(counts.first);
        const std::string b = std::to_string(counts.second);
        out << std::string(9 - std::min<std::size_t>(9, a.size()), ' ') << a;
        out << std::string(11 - std::min<std::size_t>(11, b.size()), ' ') << b << '\n';
    }
    out << games_ended << " games ended by themselves, " << balls_played << " balls played\n";
    out << findings.size() << " findings\n";
    for (const Finding& f : findings) {
        out << "frame " << f.frame << " slot " << f.slot << " at (" << f.x << "," << f.y
            << ") level " << f.level << ": " << f.what << '\n';
    }
    return out.str();
}

std::unique_ptr<platform::driver::MusicDriver> lend_launch(platform::Pc& pc,
                                                           const launcher::LaunchOptions& options) {
    // The block is zeroed and filled with the records, then registered. The command tail gets a
    // leading space before the launch block.
    const auto records = launcher::make_effect_records();
    std::uint8_t* block = pc.at(launcher::MEMORY_BLOCK_ADDRESS);
    std::memset(block, 0, launcher::MEMORY_BLOCK_BYTES);
    for (std::size_t n = 0; n < records.size(); ++n) {
        std::memcpy(block + n * records[n].size(), records[n].data(), records[n].size());
    }
    pc.register_memory_block(launcher::MEMORY_BLOCK_ADDRESS, launcher::MEMORY_BLOCK_BYTES);
    pc.set_command_tail(" " + launcher::build_launch_block(options, launcher::DRIVER_ENTRY_ADDRESS,
                                                           launcher::MEMORY_BLOCK_ADDRESS));
    if (!options.driver) {
        return nullptr;
    }
    return platform::driver::attach_music_driver(pc, launcher::DRIVER_ENTRY_ADDRESS);
}

// Order matters: the frontend and trace sink are set before the table exists, the handlers are
// wrapped before the table is built from their config, and the table is declared last, so it is
// destroyed before the wrappers' config and the driver.
Report run(const engine::TableConfig& config, const engine::TableData& data, const Plan& plan) {
    Report report;
    report.runs = 1;
    Watcher watcher(plan, report);
    platform::Pc pc;
    pc.set_frontend(&watcher);
    pc.set_console([](std::string_view) {});
    pc.set_trace_sink([&](std::uint64_t, std::string_view line) { watcher.on_trace(line); });
    const std::unique_ptr<platform::driver::MusicDriver> driver = lend_launch(pc, plan.launch);
    const WatchedHandlers handlers(config, watcher);
    auto table = std::make_unique<engine::TableProgram>(pc, handlers.config(), data);
    watcher.attach(*table);
    try {
        engine::runtime::run_table(*table);
        // Set only when run_table returns by itself; a run ended by the watcher's PowerOff leaves
        // games_ended at 0.
        report.games_ended = 1;
    } catch (const platform::PowerOff&) {
    }
    // Detaches the frontend so the Pc holds no pointer to the watcher once run returns.
    pc.set_frontend(nullptr);
    return report;
}

}  // namespace playfield
