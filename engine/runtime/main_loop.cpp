// The entry of a table program: the launch block, start-up, the intro scroll and the main loop,
// one pass per video frame.

#include <algorithm>
#include <string>

#include "engine/game/game.h"
#include "engine/runtime/loop.h"
#include "engine/runtime/runtime.h"
#include "engine/simulation/simulation.h"
#include "engine/table_program.h"
#include "engine/video/video.h"
#include "platform/driver_abi.h"

namespace engine::runtime {
namespace {

constexpr std::uint16_t LINE_BYTES = 80;
constexpr std::uint8_t COLOUR_PANEL_RULE = 0x23;
constexpr std::uint8_t COLOUR_PANEL_BACKGROUND = 0x2F;
// The intro scroll moves the view down one line per frame for these 177 lines, ending at offset
// 177 × 80 = 14160.
constexpr std::uint16_t INTRO_LINES = 177;
constexpr std::uint8_t EFFECT_FADE = 6;
constexpr std::uint8_t EFFECT_SNAKE = 2;

// A ball whose pos_y reaches this line is taken off the table by drain_and_place_ball.
constexpr std::uint16_t LAST_PICTURE_LINE = 399;
// tracking_target keeps the lowest ball this many lines below the top of the view.
constexpr std::uint16_t VIEW_HALF_HEIGHT = 120;
// Starting value of drain_countdown, set whenever a new ball is placed; serve_shooter_lane counts
// it down while the ball waits in the lane and acts at 3, 2 and 1.
constexpr std::uint8_t NEW_BALL_COUNTDOWN = 7;
constexpr std::uint16_t SOUND_NEW_BALL = 5;
constexpr std::uint16_t SOUND_PLUNGER = 6;
// Added to plunger_pull on every pass the plunger is held. The plunger is drawn pull / 32 rows
// down, so it moves one row about every three passes; a pull of 96 after 8 passes draws it 3 rows
// down.
constexpr std::uint16_t PLUNGER_PULL_PER_FRAME = 12;

// Passes between nudges, and tilt points added per nudge. The meter loses 1 a pass and tilts above
// 80. Traced: nudges on passes 0, 9 and 18 leave the meter at 34, 60 and 86, so three nudges in a
// row tilt.
constexpr std::uint8_t NUDGE_FRAMES = 9;
constexpr std::uint8_t NUDGE_TILT = 35;
constexpr std::uint8_t TILT_LIMIT = 80;
constexpr std::uint16_t NUDGE_VIEW_LIFT = 4;
constexpr std::uint16_t TILT_LINE = 160;

// Gravity is added only while vel_y is at most 320, so the falling speed stops growing one gravity
// step past it.
constexpr std::int16_t GRAVITY_LIMIT = 320;
// The ball's box, whose background is saved before each draw.
constexpr std::uint8_t BALL_WIDTH = 15;
constexpr std::uint8_t BALL_HEIGHT = 14;
// steer_balls changes the velocities of the first three slots whether or not they hold a ball.
constexpr int STEERED_SLOTS = 3;

// Table hooks are optional; a null step is skipped.
void run_step(TableProgram& table, TableStep step) {
    if (step != nullptr) {
        step(table);
    }
}

// NO_BAR leaves the border as it is. Any other colour is narrowed to a byte and shown as the
// border, which marks which part of the pass is running.
void timing_bar(TableProgram& table, std::uint16_t colour) {
    if (colour != NO_BAR) {
        set_border_colour(table, static_cast<std::uint8_t>(colour));
    }
}

// Called when a ball ends and when it leaves the shooter lane, so no timed mode carries on across
// either.
void clear_timed_mode(TableProgram& table) {
    game::TimedModeState& mode = table.game.timed_mode;
    mode.mode_seconds = 0;
    mode.mode_frames = 0;
    mode.timed_mode = 0;
}

void count_down_cooldowns(TableProgram& table) {
    simulation::SimulationState& sim = table.simulation;
    // Both cooldowns stop at 0 and do not wrap.
    if (sim.trigger_cooldown != 0) {
        sim.trigger_cooldown -= 1;
    }
    // Where the table keeps one byte for both cooldowns it is counted down once.
    if (!table.config.simulation.shared_cooldown && sim.own_bumper_cooldown != 0) {
        sim.own_bumper_cooldown -= 1;
    }
}

// Runs the table's lane rotation once per press. The latch is set on the first pass either flipper
// key is down and is cleared only when both are up, so holding one key and then pressing the other
// rotates only once.
void rotate_lanes_on_flipper(TableProgram& table) {
    if (table.config.hooks.rotate_lanes == nullptr) {
        return;
    }
    const KeyState& keys = table.runtime.keys;
    LoopVariables& loop = table.runtime.loop;
    if (keys.left_flipper_key != 0 || keys.right_flipper_key != 0) {
        if (loop.lane_key_latch != 1) {
            loop.lane_key_latch = 1;
            table.config.hooks.rotate_lanes(table);
        }
    } else {
        loop.lane_key_latch = 0;
    }
}

void step_flash_lamp(TableProgram& table) {
    // A table flash hook replaces the default countdown below entirely.
    if (table.config.hooks.flash_step != nullptr) {
        table.config.hooks.flash_step(table);
        return;
    }
    LoopVariables& loop = table.runtime.loop;
    // flash_lamp holds the index of the lamp being flashed; 0 means none, so lamp 0 is never
    // turned off here.
    if (loop.flash_lamp == 0) {
        return;
    }
    // The lamp goes off on the pass after flash_frames has reached 0, so flash_frames 3 keeps it
    // lit for three more passes and turns it off on the fourth.
    if (loop.flash_frames == 0) {
        table.game.player_record.lamps[loop.flash_lamp] = game::LAMP_OFF;
        loop.flash_lamp = 0;
    } else {
        loop.flash_frames -= 1;
    }
}

// Moves and draws each of the first drawn_slot_count slots in turn through current_ball, the
// single ball draw_ball works on. The slot is copied in, the background under its old box is saved
// for the next pass's restore, the ball is drawn, and the results are copied back.
void compose_balls(TableProgram& table) {
    simulation::BallSlots& slots = table.simulation.ball_slots;
    simulation::CurrentBall& ball = table.simulation.current_ball;
    const TimingBarColours& bars = table.config.runtime.timing_bar_colours;
    // drawn_slot_count is capped at BALL_SLOTS, so the slot arrays are never read past their end.
    const int drawn = std::min<int>(table.config.runtime.drawn_slot_count, simulation::BALL_SLOTS);
    for (int slot = 0; slot < drawn; ++slot) {
        if (slots.active[slot] == 0) {
            continue;
        }
        // Gravity goes straight into the slot, so it is kept even when draw_ball does not move the
        // ball.
        if (slots.vel_y[slot] <= GRAVITY_LIMIT) {
            slots.vel_y[slot] = static_cast<std::int16_t>(slots.vel_y[slot] +
                                                          table.simulation.physics_params.gravity);
        }
        ball.pos_x = static_cast<std::uint16_t>(slots.pos_x[slot]);
        ball.pos_y = slots.pos_y[slot];
        ball.vel_y = slots.vel_y[slot];
        ball.vel_x = slots.vel_x[slot];
        ball.level = slots.level[slot];
        timing_bar(table, bars.before_ball_background);
        video::save_background(table, slots.pos_x[slot], slots.pos_y[slot], BALL_WIDTH,
                               BALL_HEIGHT);
        // Cleared before each draw so the test below sees only this slot's draw. The level is
        // copied back every time; position and velocity are copied back only when moved is 1.
        ball.moved = 0;
        timing_bar(table, bars.before_ball_draw);
        simulation::draw_ball(table);
        slots.level[slot] = ball.level;
        if (ball.moved == 1) {
            slots.pos_x[slot] = static_cast<std::int16_t>(ball.pos_x);
            slots.pos_y[slot] = ball.pos_y;
            slots.vel_y[slot] = ball.vel_y;
            slots.vel_x[slot] = ball.vel_x;
        }
    }
}

// The first slot of the lane test that holds a ball waiting in the shooter lane, or -1.
int find_lane_ball(const TableProgram& table) {
    const simulation::BallSlots& slots = table.simulation.ball_slots;
    const int searched =
        std::min<int>(table.config.runtime.lane_test_slot_count, simulation::BALL_SLOTS);
    for (int slot = 0; slot < searched; ++slot) {
        if (slots.active[slot] != 0 && slots.pos_x[slot] >= SHOOTER_LANE_MIN_X &&
            slots.pos_y[slot] >= SHOOTER_LANE_MIN_Y) {
            return slot;
        }
    }
    return -1;
}

// Launches the lane ball. The pull built up while the key was held is taken from vel_y, so a pull
// of 96 sends the ball up 96 faster, and the plunger goes back to its base row. Dropping the
// manual view lets the view track the ball again.
void release_plunger(TableProgram& table, int slot) {
    LoopVariables& loop = table.runtime.loop;
    simulation::BallSlots& slots = table.simulation.ball_slots;
    table.pc.trace("plunger " + std::to_string(loop.plunger_pull));
    loop.manual_view_line = 0;
    video::draw_plunger(table, table.config.runtime.plunger_base_row);
    game::post_sound(table, SOUND_PLUNGER);
    slots.vel_y[slot] = static_cast<std::int16_t>(slots.vel_y[slot] - loop.plunger_pull);
    loop.plunger_pull = 0;
    slots.pos_y[slot] -= 1;
    video::clear_message_area(table);
    game::draw_status_line(table);
    run_step(table, table.config.hooks.on_plunger_release);
}

// The launch block in the program's command tail, as the table reads it at start-up.
LaunchDecision read_launch_block(platform::Pc& pc, DeveloperEntry developer_entry) {
    // Starts at offset 0 of the PSP segment and is taken as exactly PSP_BYTES long.
    const std::span<const std::uint8_t, PSP_BYTES> psp(pc.at({0, pc.psp_segment()}), PSP_BYTES);
    return parse_launch_block(psp, developer_entry);
}

}  // namespace

// Parses the block without applying it or printing its texts, so the path can be asked for without
// changing the program.
LaunchPath launch_path(platform::Pc& pc, DeveloperEntry developer_entry) {
    return read_launch_block(pc, developer_entry).path;
}

// Puts the configured defaults into the physics, the current player record and every player slot.
// It runs before the init hook and the launch decision, which adjust gravity and balls per game
// from these values. Attract lamps are copied only up to the shorter of the two arrays.
void init_stored_values(TableProgram& table) {
    table.simulation.physics_params = table.config.simulation.physics_params;
    table.game.player_record = table.config.game.initial_record;
    table.game.player_slots.fill(table.config.game.initial_record);
    const auto& attract = table.config.video.attract_lamps;
    std::copy_n(attract.begin(), std::min(attract.size(), table.runtime.attract_lamps.size()),
                table.runtime.attract_lamps.begin());
}

void apply_launch_decision(TableProgram& table, const LaunchDecision& decision) {
    LaunchVariables& launch = table.runtime.launch;
    launch.player_count = decision.player_count;
    launch.demo_mode = decision.demo_mode;
    launch.sound_fx_on = decision.sound_fx_on;
    launch.music_on = decision.music_on;
    launch.no_timer = decision.no_timer;
    launch.palette_flippers = decision.palette_flippers;
    launch.driver_present = decision.driver_present;
    // The developer path keeps whatever driver entry and launcher block the program already holds.
    if (decision.path != LaunchPath::Developer) {
        launch.driver_entry = decision.driver_entry;
        launch.launcher_block = decision.launcher_block;
    }
    // An empty balls_per_game keeps the value already stored.
    if (decision.balls_per_game) {
        table.game.balls_per_game = *decision.balls_per_game;
    }
    std::int16_t& gravity = table.simulation.physics_params.gravity;
    // The change of -1, 0 or +1 is added to the stored gravity, so a gravity of 6 becomes 5, 6 or
    // 7.
    gravity = static_cast<std::int16_t>(gravity + decision.gravity_change);
}

// Queues a display routine for the start of the next pass. A routine already queued is moved to
// the end instead of being queued twice, so with A, B, C waiting, asking for A gives B, C, A. A
// null routine is ignored, and a request is dropped once DEFERRED_DISPLAYS_MAX are waiting.
void defer_display(TableProgram& table, TableStep show) {
    DeferredDisplays& deferred = table.runtime.deferred_displays;
    if (show == nullptr) {
        return;
    }
    const auto first = deferred.routines.begin();
    const auto last = first + deferred.count;
    const auto waiting = std::find(first, last, show);
    if (waiting != last) {
        // Moved to the end: what the hook asked for last is drawn last, as it would have been
        // had it drawn at once.
        std::rotate(waiting, waiting + 1, last);
        return;
    }
    if (deferred.count < DEFERRED_DISPLAYS_MAX) {
        deferred.routines[deferred.count] = show;
        deferred.count += 1;
    }
}

// Runs the whole program in order: stored values, the table's init hook, the launch block,
// start-up, then main passes without end. The launch texts are printed in one DOS call with the
// '$' that DOS needs as terminator, and a refused launch exits right after. The loop has no exit
// of its own: a ProgramExit thrown from anywhere below ends the run, and its code is returned.
int run_table(TableProgram& table) {
    platform::Pc& pc = table.pc;
    try {
        init_stored_values(table);
        run_step(table, table.config.hooks.init_variables);
        const LaunchDecision decision = read_launch_block(pc, table.config.runtime.developer_entry);
        if (!decision.printed.empty()) {
            pc.dos_print(decision.printed + "$");
        }
        if (decision.path == LaunchPath::Refused) {
            pc.dos_exit(0);
        }
        apply_launch_decision(table, decision);
        start_table(table);
        for (;;) {
            run_main_loop_pass(table);
        }
    } catch (const platform::ProgramExit& exit) {
        return exit.code;
    }
}

// Sets the machine up and brings the table on screen. It keeps the start video mode and hooks the
// timer (unless no_timer is 1) and keyboard vectors, keeping the old ones. It then draws the
// picture into both pages and the panel, builds the collision picture and fades the palette in.
// Last, it runs the intro scroll with music started and shows the start text.
void start_table(TableProgram& table) {
    platform::Pc& pc = table.pc;
    LaunchVariables& launch = table.runtime.launch;
    launch.start_video_mode = pc.bios_get_video_mode();
    video::init_video(table);
    if (launch.no_timer != 1) {
        table.runtime.frame_sync.old_timer_vector = pc.get_vector(TIMER_VECTOR);
        pc.set_vector(TIMER_VECTOR, [&table] { handle_timer_tick(table); });
    }
    table.runtime.old_keyboard_vector = pc.get_vector(KEYBOARD_VECTOR);
    pc.set_vector(KEYBOARD_VECTOR, [&table] { handle_key_event(table); });

    video::flip_pages(table, 0);
    video::select_work_page(table, 0);
    video::copy_picture_to_page(table, table.data.picture);
    video::select_work_page(table, 1);
    video::copy_picture_to_page(table, table.data.picture);
    video::fill_panel(table, COLOUR_PANEL_RULE, COLOUR_PANEL_BACKGROUND);
    if (launch.demo_mode != 1) {
        game::draw_status_line(table);
    }
    simulation::make_collision_picture(table);
    video::flip_pages(table, 0);
    fade_in_palette(table);
    simulation::show_flipper_frame(table, 3);
    simulation::show_flipper_frame(table, 7);
    video::flip_pages(table, 0);
    simulation::show_flipper_frame(table, 3);
    simulation::show_flipper_frame(table, 7);
    run_step(table, table.config.hooks.before_intro_scroll);

    // Zeroed before the scroll counts it up; main passes tick the mode timer only while it is
    // nonzero.
    launch.intro_frames = 0;
    // Music starts before the scroll so it plays under it.
    if (launch.driver_present == 1 && launch.music_on == 1) {
        driver_music(table, platform::driver_abi::MUSIC_ON);
    }
    run_intro_scroll(table);

    const RuntimeConfig& config = table.config.runtime;
    video::show_message(table, config.start_text, video::view_position(config.start_text_line),
                        video::Font::Font5, EFFECT_FADE);
    // A start_text_frame of 0 leaves the counter as show_message set it.
    if (config.start_text_frame != 0) {
        table.video.message_dots.frame_counter = config.start_text_frame;
    }
    run_step(table, table.config.hooks.before_first_pass);
}

void run_intro_scroll(TableProgram& table) {
    for (std::uint16_t line = 1; line <= INTRO_LINES; ++line) {
        video::flip_pages(table, static_cast<std::uint16_t>(line * LINE_BYTES));
        step_frame(table);
        video::update_lamps(table, table.runtime.attract_lamps);
        // The table's intro step sees the frame counted from 0.
        run_step(table, table.config.hooks.intro_frame);
        table.runtime.launch.intro_frames += 1;
    }
}

void drain_and_place_ball(TableProgram& table) {
    simulation::BallSlots& slots = table.simulation.ball_slots;
    bool any_active = false;
    for (int slot = 0; slot < simulation::BALL_SLOTS; ++slot) {
        if (slots.active[slot] != 0 && slots.pos_y[slot] >= LAST_PICTURE_LINE) {
            slots.active[slot] = 0;
            table.pc.trace("drain " + std::to_string(slot));
            if (table.config.hooks.on_slot_drained != nullptr) {
                table.config.hooks.on_slot_drained(table, slot);
            }
        }
        any_active = any_active || slots.active[slot] != 0;
    }
    if (any_active) {
        return;
    }
    const RuntimeConfig& config = table.config.runtime;
    table.runtime.loop.drain_countdown = NEW_BALL_COUNTDOWN;
    slots.pos_y[0] = config.new_ball_y;
    slots.vel_y[0] = 0;
    slots.vel_x[0] = config.new_ball_vel_x;
    slots.pos_x[0] = config.new_ball_x;
    slots.active[0] = 1;
    table.pc.trace("new ball");
    // The new-ball sound plays here or, for tables without drain_sound_with_ball, when the
    // countdown reaches 2.
    if (config.drain_sound_with_ball) {
        game::post_sound(table, SOUND_NEW_BALL);
    }
}

// Returns the view line that puts the lowest active ball 120 lines below the view top, held
// between 0 and view_bottom − 120. Traced with view_bottom 298: a ball at 300 gives 178, a ball at
// 50 gives 0, and no active ball gives 0.
std::uint16_t tracking_target(const TableProgram& table) {
    const simulation::BallSlots& slots = table.simulation.ball_slots;
    std::uint16_t lowest = 0;
    for (int slot = 0; slot < simulation::BALL_SLOTS; ++slot) {
        if (slots.active[slot] != 0) {
            lowest = std::max(lowest, slots.pos_y[slot]);
        }
    }
    lowest = std::max(lowest, VIEW_HALF_HEIGHT);
    lowest = std::min(lowest, table.runtime.loop.view_bottom);
    return static_cast<std::uint16_t>(lowest - VIEW_HALF_HEIGHT);
}

void track_view(TableProgram& table) {
    LoopVariables& loop = table.runtime.loop;
    const std::uint16_t target = tracking_target(table);
    // A nonzero manual_view_line means the player has scrolled the lane view by hand, and tracking
    // waits.
    if (loop.manual_view_line == 0) {
        if (loop.tracking_speed == 0) {
            loop.view_line = target;
        } else {
            const std::uint16_t distance =
                target > loop.view_line ? target - loop.view_line : loop.view_line - target;
            // tracking_speed is a shift. With the view at 100 and the target at 180, speed 3 steps
            // 10 lines and speed 2 steps 20. A distance of 5 at speed 3 shifts to 0 and is raised
            // to 1, so the view still arrives.
            std::uint16_t step = static_cast<std::uint16_t>(distance >> loop.tracking_speed);
            if (step == 0 && distance != 0) {
                step = 1;
            }
            loop.view_line =
                target > loop.view_line ? loop.view_line + step : loop.view_line - step;
        }
    }
    const std::uint16_t shown = loop.manual_view_line != 0 ? loop.manual_view_line : loop.view_line;
    const auto offset = static_cast<std::uint16_t>(shown * LINE_BYTES);
    loop.drawn_page_base = video::flip_pages(table, offset);
    loop.view_segment = static_cast<std::uint16_t>(loop.drawn_page_base + offset);
}

// Serves a ball waiting in the shooter lane; nothing happens while none waits. The drain countdown
// runs only while a ball is in the lane, so the hook at 3, the sound at 2 and the end of the ball
// at 1 all wait for it. Otherwise the pass goes on to the scroll keys, then the plunger.
void serve_shooter_lane(TableProgram& table) {
    const int slot = find_lane_ball(table);
    if (slot < 0) {
        return;
    }
    LoopVariables& loop = table.runtime.loop;
    const KeyState& keys = table.runtime.keys;
    const RuntimeConfig& config = table.config.runtime;
    if (loop.drain_countdown != 0) {
        loop.drain_countdown -= 1;
        const auto at_countdown_3 = table.config.hooks.at_drain_countdown_3;
        if (loop.drain_countdown == 3 && at_countdown_3 != nullptr &&
            at_countdown_3(table) == ShooterLaneBranch::End) {
            return;
        }
        if (loop.drain_countdown == 2 && !config.drain_sound_with_ball) {
            game::post_sound(table, SOUND_NEW_BALL);
        }
        if (loop.drain_countdown == 1) {
            clear_timed_mode(table);
            table.pc.trace("end of ball");
            game::end_ball(table);
            return;
        }
    }
    // The steering keys scroll the view by hand. Up starts from the tracked line and stops at 1,
    // since 0 means no manual view; down goes back only as far as the tracked line.
    if (keys.steer_up_key != 0) {
        if (loop.manual_view_line == 0) {
            loop.manual_view_line = loop.view_line;
        }
        if (loop.manual_view_line > 1) {
            loop.manual_view_line -= 1;
        }
        return;
    }
    if (keys.steer_down_key != 0) {
        if (loop.manual_view_line != 0 && loop.manual_view_line < loop.view_line) {
            loop.manual_view_line += 1;
        }
        return;
    }
    // The demo always pulls. Holding the launch key adds 12 a pass and returns until the pull
    // exceeds plunger_launch_limit, so a pull past the limit launches at once.
    if (table.runtime.launch.demo_mode == 1 || keys.space_key != 0) {
        loop.plunger_pull += PLUNGER_PULL_PER_FRAME;
        video::draw_plunger(table, config.plunger_base_row + loop.plunger_pull / 32);
        if (loop.plunger_pull <= config.plunger_launch_limit) {
            return;
        }
    }
    // Reached with the key up or past the limit. It also runs on each pass the ball waits with no
    // pull, and then only clears the timed mode and vel_x.
    clear_timed_mode(table);
    table.simulation.ball_slots.vel_x[slot] = 0;
    if (loop.plunger_pull != 0) {
        release_plunger(table, slot);
    }
}

// Nudges the table from the nudge keys or space. A nudge counts only while slot 0 is outside the
// shooter lane (x below 290 or y at most 100), the table is not tilted, and the previous nudge's 9
// passes are over. Its 35 tilt points then decay by one a pass.
void apply_nudge(TableProgram& table) {
    const KeyState& keys = table.runtime.keys;
    TiltState& tilt = table.runtime.tilt;
    LoopVariables& loop = table.runtime.loop;
    const simulation::BallSlots& slots = table.simulation.ball_slots;
    const bool nudge_key =
        keys.nudge_from_left_key != 0 || keys.nudge_from_right_key != 0 || keys.space_key != 0;
    const bool out_of_lane = slots.pos_x[0] < SHOOTER_LANE_MIN_X || slots.pos_y[0] <= 100;
    if (nudge_key && tilt.tilted != 1 && out_of_lane && tilt.nudge_timer == 0) {
        tilt.tilt_meter = static_cast<std::uint8_t>(tilt.tilt_meter + NUDGE_TILT);
        tilt.nudge_timer = NUDGE_FRAMES;
        loop.view_line =
            loop.view_line >= NUDGE_VIEW_LIFT ? loop.view_line - NUDGE_VIEW_LIFT : NUDGE_VIEW_LIFT;
    }
    if (tilt.nudge_timer != 0) {
        tilt.nudge_timer -= 1;
    }
    if (tilt.tilt_meter != 0) {
        tilt.tilt_meter -= 1;
    }
    // Tilt happens once: tilted stays 1, which also blocks further nudges, and the timed mode's
    // seconds are zeroed.
    if (tilt.tilt_meter > TILT_LIMIT && tilt.tilted != 1) {
        table.pc.trace("tilt");
        video::show_message(table, "TILT", video::view_position(TILT_LINE), video::Font::Font8,
                            EFFECT_SNAKE);
        table.game.timed_mode.mode_seconds = 0;
        tilt.tilted = 1;
    }
}

// Adds to the velocities of the first three slots for each steering key held: left −5, right +5,
// up −10, down +5. It runs after the frame sync at the very end of the pass, and not at all while
// steer_lock is 1.
void steer_balls(TableProgram& table) {
    if (table.runtime.loop.steer_lock == 1) {
        return;
    }
    const KeyState& keys = table.runtime.keys;
    simulation::BallSlots& slots = table.simulation.ball_slots;
    auto add = [](auto& words, int change) {
        for (int slot = 0; slot < STEERED_SLOTS; ++slot) {
            words[slot] = static_cast<std::int16_t>(words[slot] + change);
        }
    };
    if (keys.steer_left_key != 0) {
        add(slots.vel_x, -5);
    }
    if (keys.steer_up_key != 0) {
        add(slots.vel_y, -10);
    }
    if (keys.steer_down_key != 0) {
        add(slots.vel_y, 5);
    }
    if (keys.steer_right_key != 0) {
        add(slots.vel_x, 5);
    }
}

// Runs the display routines deferred since the last pass, in the order they were asked for. The
// list is emptied first, so a request raised meanwhile waits for the following pass.
void run_deferred_displays(TableProgram& table) {
    // Copied so that routines which defer again write into the emptied live list, not into the one
    // being walked.
    const DeferredDisplays pending = table.runtime.deferred_displays;
    table.runtime.deferred_displays.count = 0;
    for (int index = 0; index < pending.count; ++index) {
        pending.routines[index](table);
    }
}

// One pass per frame. Deferred displays, sound and timers come first, then the drain, the view and
// the shooter lane, then the keys. The drawing follows, and its order matters: message dots and
// backgrounds are restored before lamps, flippers and balls are drawn over them. The frame sync
// and steering come last, and timing bars colour the border between the drawing steps.
void run_main_loop_pass(TableProgram& table) {
    const TableHooks& hooks = table.config.hooks;
    const TimingBarColours& bars = table.config.runtime.timing_bar_colours;
    RuntimeState& runtime = table.runtime;

    run_deferred_displays(table);
    run_step(table, hooks.pass_start);
    game::serve_sound_request(table);
    run_step(table, hooks.after_sound);
    count_down_cooldowns(table);
    run_step(table, hooks.after_cooldowns);
    if (runtime.launch.intro_frames != 0) {
        game::tick_mode_timer(table);
    }
    run_step(table, hooks.after_mode_timer);
    drain_and_place_ball(table);
    track_view(table);
    serve_shooter_lane(table);

    // In demo mode the autopilot replaces the tracking-speed, pause and nudge keys.
    if (runtime.launch.demo_mode == 1) {
        run_demo_autopilot(table);
    } else {
        if (runtime.keys.last_scan_code == scan::T) {
            choose_tracking_speed(table);
        }
        if (runtime.keys.last_scan_code == scan::P) {
            pause_table(table);
        }
        apply_nudge(table);
    }
    // A closed window is checked on every pass, in demo mode too.
    if (table.pc.close_requested()) {
        end_for_closed_window(table);
    }
    if (runtime.keys.last_scan_code == scan::ESC || runtime.keys.last_scan_code == scan::Q) {
        run_quit_prompt(table, 0);
    }
    toggle_panel(table);
    slide_panel(table);
    handle_music_keys(table);
    rotate_lanes_on_flipper(table);

    video::restore_message_dots(table);
    timing_bar(table, bars.before_restore);
    video::restore_backgrounds(table);
    video::update_lamps(table, table.game.player_record.lamps);
    timing_bar(table, bars.after_lamps);
    step_flash_lamp(table);
    const simulation::SimulationState& sim = table.simulation;
    // Flipper position maps to a frame in thirds: positions 0, 1–3, 4–6 and 7–9 give left frames
    // 0, 1, 2 and 3. The right flipper's frames start at 4.
    simulation::show_flipper_frame(table,
                                   static_cast<std::uint8_t>((sim.left_flipper.position + 2) / 3));
    simulation::show_flipper_frame(
        table, static_cast<std::uint8_t>(4 + (sim.right_flipper.position + 2) / 3));
    // Reset on each pass before the balls are drawn, so no kick from the previous pass carries
    // into this one.
    table.simulation.kick_strength = 0;
    compose_balls(table);

    timing_bar(table, bars.before_dots);
    video::animate_message_dots(table);
    timing_bar(table, bars.after_dots);
    timing_bar(table, bars.after_dots_second);
    sync_frame(table);
    steer_balls(table);
}

}  // namespace engine::runtime
