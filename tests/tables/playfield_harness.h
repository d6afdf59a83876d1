#pragma once
// Runs a table program in-process on the real engine and physics, headless, and watches its
// balls: which trigger handlers fired (and on which level), balls that stop moving, balls left on
// the raised level, balls inside solid pixels and balls outside the picture, whether the game
// ended and how many balls it played. The trap sweep drops balls all over a table and reports
// every place a ball never comes back from.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/simulation/simulation.h"
#include "engine/simulation/state.h"
#include "engine/table_config.h"
#include "engine/table_data.h"
#include "engine/table_program.h"
#include "launcher/launch_options.h"
#include "platform/driver/music_driver.h"
#include "platform/pc.h"
#include "tools/artgen/canvas.h"
#include "tools/artgen/png.h"

namespace playfield {

// Game time that counts as stuck or as left raised: 10 seconds.
inline constexpr int STUCK_FRAMES = 600;
// From this line a ball falls into the drain: the physics no longer probes it.
inline constexpr int DRAINING_Y = engine::simulation::LOWEST_PROBED_LINE;
// The first frame after the intro's scroll down the table, with the flippers at rest.
inline constexpr std::uint64_t FIRST_PLAY_FRAME = 400;

struct Finding {
    std::uint64_t frame = 0;
    int slot = 0;
    int x = 0;
    int y = 0;
    int level = 0;
    std::string what;
};

// One firing of a trigger handler and what it did: the trace lines the rules wrote from the
// handler's own line until the handler returned (pauses within it included), and the player's
// score and timed mode before and after. Award branches are
// recognised by this outcome, never by the handler's firing alone.
struct Firing {
    std::uint64_t frame = 0;
    std::string key;  // as Plan::name_handler names it: "F4 make_axe_ramp"
    int slot = 0;
    int x = 0;
    int y = 0;
    int level = 0;
    std::uint32_t score_before = 0;
    std::uint32_t score_after = 0;
    std::uint16_t mode_before = 0;
    std::uint16_t mode_after = 0;
    std::vector<std::string> lines;

    std::uint32_t points() const { return score_after - score_before; }
    // Whether one of its lines starts with `prefix`.
    bool wrote(const std::string& prefix) const;
};

struct Report {
    std::uint64_t frames = 0;
    // "F4 make_axe_ramp" -> count, per level of the ball (0 playfield, 1 raised).
    std::map<std::string, std::uint64_t> fired_on_playfield;
    std::map<std::string, std::uint64_t> fired_raised;
    std::vector<Finding> findings;
    int runs = 0;
    // Runs that ended by themselves (game over or quit), and the balls their games played.
    int games_ended = 0;
    int balls_played = 0;
    // Balls that ended with no point scored and no tilt: the try-again balls.
    int balls_without_points = 0;
    // Every handler's firing with its outcome, when the plan records them.
    std::vector<Firing> firings;

    std::uint64_t fired(const std::string& key) const;
    void merge(const Report& other);
    // A plain-text summary: handlers fired per level and the findings.
    std::string summary() const;
};

struct Plan {
    // The launch block's settings. The harness lends the memory block with the effect records
    // and attaches the music driver when `launch.driver` is set.
    launcher::LaunchOptions launch = quiet_launch();
    std::uint64_t frame_limit = 36'000;
    // When not 0: a ball that lasts longer than this many frames is a finding and ends the run.
    std::uint64_t ball_frame_limit = 0;
    // Called at every retrace with the running program and the frame number; may press keys
    // (Pc::press_key_byte) or place balls. Returns false to end the run.
    std::function<bool(engine::TableProgram&, std::uint64_t frame)> each_frame;
    // Optional: a finer name for a fired handler ("F9 hit_lower_trigger" -> "... left"), given
    // the program with the composed ball.
    std::function<std::string(const engine::TableProgram&, const std::string& key)> name_handler;
    // Records every firing with its outcome in Report::firings.
    bool record_firings = false;
    // Called with every trace line the program writes, after the harness has taken it in.
    std::function<void(engine::TableProgram&, std::string_view line)> on_trace;
    // Marks paid once per pass: trigger colours whose handler must not fire again for a ball
    // that has not left the mark since it last fired (its box has overlapped the mark's pixels
    // at every retrace since). Each such second firing is a finding, "paid twice".
    std::vector<std::uint8_t> once_per_pass;

    static launcher::LaunchOptions quiet_launch() {
        launcher::LaunchOptions options;
        options.driver = false;
        options.sound_effects = false;
        return options;
    }
};

// Makes slot 0 the only ball on the table, at (x, y) with the given velocity and level and no
// sub-pixel fraction left from an earlier ball.
void place_only_ball(engine::simulation::BallSlots& slots, int x, int y, int vel_x, int vel_y,
                     int level);

// Whether a ball stands at the foot of the shooter lane, waiting for the plunger: on the new-ball
// row, within the main loop's lane test (a ball that rolled back down the lane can rest a pixel
// or two beside the new-ball spot).
bool at_new_ball_spot(const engine::TableConfig& config, int x, int y);

// Runs one program until its own end or the frame limit.
Report run(const engine::TableConfig& config, const engine::TableData& data, const Plan& plan);

// What the launcher lends a table program, for one run in this process: a fresh memory block
// holding the effect records, the launch block in the command tail, and the music driver at its
// entry point when `options.driver` is set (null otherwise).
std::unique_ptr<platform::driver::MusicDriver> lend_launch(platform::Pc& pc,
                                                           const launcher::LaunchOptions& options);

// The trap sweep. A ball is dropped at every point of a grid over the free space of each level
// (the playfield as far as a ball from the shooter lane can reach, and the raised level of every
// ramp as far as a ball raised at an entrance can roll), with each start velocity, and watched
// with no keys pressed; then the ball is plunged with every strength. Each ball must reach the
// flipper zone (the box the flipper outlines sweep) or the drain, or come back to the new-ball
// spot, within `drop_frames`; anything else is a trap. An exact repeat of the ball's whole state
// (position, fractions, velocity, level) while it moves is an endless loop and ends the drop at
// once; a ball that stands still is given the full time, in case a rule holds and releases it,
// and is trapped if it still stands there then: nothing nudges it. Balls are also dropped at
// every position where the ball lies on a wall, the places where a ball can come to rest. A raised
// ball that stays off every ramp's track (the raised space reachable from an entrance) for
// OFF_TRACK_FRAMES is trapped as well.
//
// Ramp entrances are also crossed at every pixel of their mark's line: from below, by playfield
// balls going up the lane, and from above, by raised balls coming back down it, each at every
// angle and speed of the setup, aimed so that the ball's centre passes through that pixel.
//
// TRAP_SWEEP_VERBOSE=1 lists every ball on stderr; TRAP_SWEEP_TRACE=N prints ball N's path frame
// by frame.
struct Velocity {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

// Frames a raised ball may spend off every ramp's track (passing an exit under a cooldown, say)
// before it counts as trapped there.
inline constexpr std::uint64_t OFF_TRACK_FRAMES = 60;

// One ramp entrance: the line of its raising mark across the lane, from one side of the lane to
// the other (picture pixels, both ends included), and the way up the lane into the ramp (a
// vector; only its direction counts).
struct RampEntrance {
    std::string name;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int up_x = 0, up_y = -1;
};

struct SweepSetup {
    // Trigger colours whose handler raises a playfield ball, and lowers a raised one.
    std::vector<std::uint8_t> raise_colours;
    std::vector<std::uint8_t> lower_colours;
    int grid_px = 5;
    // Start velocities of the grid's drops, in 1/128 pixel a physics step: at rest, sideways,
    // upwards, and fast along the four diagonals (a speed of 400), which reach spots that balls
    // placed at rest never do.
    std::vector<Velocity> start_velocities{{0, 0},     {-192, 0},   {192, 0},    {0, -256},
                                           {283, 283}, {-283, 283}, {283, -283}, {-283, -283}};
    std::uint64_t drop_frames = 2'400;  // 40 seconds of game time
    // Every n-th drop of the grid only (1: all), for a quicker sample.
    int sample_stride = 1;
    // When not empty (x1 >= x0): only drops whose ball box corner lies in this area.
    int area_x0 = 0, area_y0 = 0, area_x1 = -1, area_y1 = -1;
    // Balls also started at every position where the ball's box lies on a wall of its level
    // (the only places a ball can rest), creeping either way as a ball arrives that is about to
    // stop, on the level table and on the tilted one. They start moving: a ball put at rest on
    // the exact crest of a peak is balanced there, where no moving ball a player sends stays.
    bool surfaces = true;
    std::vector<Velocity> surface_velocities{{-48, 0}, {48, 0}};
    // Which parts run: the grid's drops (with the surface drops), the ramp-entrance crossings and
    // the plunges.
    bool grid = true;
    bool crossings = true;
    bool plunges = true;
    // Drops on the tilted table: the flippers stay down, the bumper hook and every trigger but
    // the ramps' are dead and nudges do nothing, so a ball must reach the drain or the shooter
    // lane's foot; resting on a dead flipper does not count as coming back.
    bool tilted = false;
    // Start velocities of a second set of drops at every grid point, on the tilted table as
    // above, while the first set runs untilted.
    std::vector<Velocity> tilted_velocities{{0, 0}};
    // The ramps' entrances, and the angles (degrees either side of straight up or down the
    // lane) and speeds (1/128 pixel a step) of the balls that cross them; every n-th crossing
    // only (1: all).
    std::vector<RampEntrance> ramp_entrances;
    // Marks paid once per pass, watched as Plan::once_per_pass says; a second payment is one of
    // the sweep's findings.
    std::vector<std::uint8_t> once_per_pass;
    // The table's slope, as the launcher's option gives it (0..2).
    std::uint8_t slope = 1;
    std::vector<int> crossing_angles{-30, -15, 0, 15, 30};
    std::vector<int> crossing_speeds{160, 280, 400};
    int crossing_stride = 1;
};

struct Drop {
    int x = 0;  // the ball box's top-left corner
    int y = 0;
    int level = 0;
    Velocity velocity;
    int plunge_frames = 0;  // frames the space bar was held; 0 for a dropped ball
    bool tilted = false;
    int entrance = -1;  // the ramp entrance a crossing ball is aimed through; -1 for others
};

enum class TrapKind { AtRest, Looping, Wandering, OffTrack };

struct Trapped {
    Drop drop;
    int end_x = 0;
    int end_y = 0;
    int end_level = 0;
    TrapKind kind = TrapKind::AtRest;
    std::uint64_t period_frames = 0;  // of a loop
};

// Trapped drops that end near one another: where the ball ends, how, and how many starts lead
// there.
struct TrapCluster {
    int x = 0;
    int y = 0;
    int level = 0;
    TrapKind kind = TrapKind::AtRest;
    std::vector<Drop> starts;
};

struct SweepReport {
    bool tilted = false;
    int drops = 0;
    int playfield_points = 0;
    int raised_points = 0;
    int surface_points = 0;
    int plunges = 0;
    int tilted_drops = 0;
    int crossings = 0;
    std::uint64_t frames = 0;
    std::vector<RampEntrance> ramp_entrances;
    std::vector<Trapped> trapped;
    // The watcher's findings during the sweep (balls inside solid pixels, outside the picture).
    std::vector<Finding> findings;
    std::vector<TrapCluster> clusters() const;
    // A plain-text report: what was swept and the trapped clusters.
    std::string summary() const;
    // The trapped balls that started on the tilted table, and the others.
    std::vector<Trapped> trapped_tilted(bool tilted_drops) const;
};

// The whole sweep (or the parts the setup asks for).
SweepReport sweep_traps(const engine::TableConfig& config, const engine::TableData& data,
                        const SweepSetup& setup);

// The trap sweep's report for docs/<table>-trap-sweep.md, after its title: what was swept, then
// the trapped balls of the grid's drops and plunges, of the drops on the tilted table and of the
// ramp-entrance crossings, each section saying so when there are none. `picture` is the file
// name of write_sweep_picture's PNG beside it; `kept` counts the trapped balls the table keeps
// by design (already left out of the report).
std::string trap_sweep_markdown(const std::string& table, const SweepReport& report,
                                const std::string& picture, int kept);

// The table's picture in greys, with the flipper zone outlined, every trapped start point a dot,
// every cluster's end box outlined and every ramp entrance's line drawn, as a PNG at twice the
// size.
void write_sweep_picture(const std::string& path, const engine::TableConfig& config,
                         const engine::TableData& data, const SweepReport& report);

}  // namespace playfield

namespace playfield {

// The shot map. From each feed a ball comes down onto one flipper: either it settles on the
// flipper held up and rolls off when the flipper drops (cradled), or it falls onto the flipper at
// rest (falling). The approach is first watched with no flip, to learn how many frames it lasts;
// then the flipper is flipped at every frame of the approach, one ball a frame, and each ball is
// watched until it drains, comes back to the flipper zone or its time is up. Every handler that
// fires on the way is recorded with the ball's level.
enum class Approach { Cradled, Falling };

struct ShotFeed {
    std::string name;
    bool left_flipper = true;
    int x = 0;  // the ball box's top-left corner where the ball is placed, at rest
    int y = 0;
    Approach approach = Approach::Falling;
};

struct ShotSetup {
    std::vector<ShotFeed> feeds;
    // A cradled ball's time to settle on the held flipper before the flipper drops.
    std::uint64_t settle_frames = 150;
    // The longest approach tried, in frames.
    int max_delay = 120;
    // How long the flipper key is held for a flip.
    std::uint64_t hold_frames = 25;
    // How long a flipped ball is watched.
    std::uint64_t shot_frames = 600;
    // Optional: a finer name for a fired handler, as in Plan, given the program with the
    // composed ball; the map records the handler under that name.
    std::function<std::string(const engine::TableProgram&, const std::string& key)> name_handler;
    // Marks paid once per pass, watched as Plan::once_per_pass says.
    std::vector<std::uint8_t> once_per_pass;
};

enum class ShotEnd { Drained, BackToFlippers, StillInPlay };

struct FlipperShot {
    int feed = 0;
    int delay = -1;  // the frame of the approach the flipper was flipped at; -1: never
    // Handlers fired, as the trace names them ("F4 make_axe_ramp"), by the ball's level.
    std::set<std::string> fired_on_playfield;
    std::set<std::string> fired_raised;
    ShotEnd end = ShotEnd::StillInPlay;
    // The ball box's corner at every frame from the flip on, and how far along it each handler
    // first fired.
    std::vector<std::pair<int, int>> path;
    std::map<std::string, std::size_t> first_fired;

    bool fired(const std::string& key, bool raised_only) const;
};

// The longest run of consecutive flip frames of one feed whose shots all fire a handler.
struct ShotWindow {
    int feed = -1;
    int first = 0;
    int last = -1;
    int length() const { return feed < 0 ? 0 : last - first + 1; }
};

struct ShotMap {
    std::vector<ShotFeed> feeds;
    // Per feed, the frames its approach lasts with no flip.
    std::vector<int> approach_frames;
    std::vector<FlipperShot> shots;  // the flipped ones, by feed and delay
    std::uint64_t frames = 0;
    // The whole run: every handler's firing with its outcome, and the watcher's findings.
    Report play;

    ShotWindow best_window(const std::string& key, bool raised_only) const;
    // Markdown: for each wanted handler its best window, then each feed's flip frames in runs
    // that end alike.
    std::string markdown(const std::vector<std::pair<std::string, bool>>& wanted) const;
};

// Adds balls dropped at rest from line `y` onto the left flipper at x from `first_x` to `last_x`
// in steps of 4 pixels, each with its mirror image (x' = `mirror_sum` - x) onto the right flipper.
void add_dropped_feeds(ShotSetup& setup, int first_x, int last_x, int mirror_sum, int y = 318);

ShotMap map_shots(const engine::TableConfig& config, const engine::TableData& data,
                  const ShotSetup& setup);

// The table's picture in greys with the path of the middle shot of each wanted handler's best
// window drawn in its own colour from the flip to where the handler fired, ending in a box there,
// as a PNG at twice the size.
void write_shot_picture(const std::string& path, const engine::TableData& data, const ShotMap& map,
                        const std::vector<std::pair<std::string, bool>>& wanted);

}  // namespace playfield

namespace playfield {

// A box of picture pixels, inclusive; empty until a pixel is added.
struct Box {
    int x0 = engine::simulation::PICTURE_WIDTH;
    int y0 = engine::simulation::PICTURE_HEIGHT;
    int x1 = -1;
    int y1 = -1;
    void add(int x, int y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    // Whether the ball box with its corner at (x, y) overlaps this box.
    bool meets_ball(int x, int y) const {
        return x + engine::simulation::BALL_WIDTH > x0 && x <= x1 &&
               y + engine::simulation::BALL_HEIGHT > y0 && y <= y1;
    }
};

// The box every flipper outline of every position covers, where the engine writes them.
Box flipper_zone(const engine::TableConfig& config, const engine::TableData& data);

// The report pictures' backdrop: the table's picture in the grey levels 0..63 of grey_palette().
artgen::Canvas grey_picture(const engine::TableData& data);
artgen::Palette grey_palette();

}  // namespace playfield
