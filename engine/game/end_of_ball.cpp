// The end-of-ball skeleton, the player records and the lamp reload.

#include <algorithm>
#include <string>

#include "engine/game/game.h"
#include "engine/runtime/runtime.h"
#include "engine/simulation/simulation.h"
#include "engine/table_program.h"
#include "engine/video/video.h"

namespace engine::game {

namespace {

// Upper bound used both by slot_index's clamp and by next_turn's cap on the player count.
constexpr std::uint8_t PLAYER_SLOTS = 4;
// A lamp byte equal to this ends the reload scans, as does the end of the array.
constexpr std::uint8_t LAMP_TERMINATOR = 0xFF;
// The flipper frames at rest: left flipper frame 3, right flipper frame 7.
constexpr std::uint8_t LEFT_FLIPPER_AT_REST = 3;
constexpr std::uint8_t RIGHT_FLIPPER_AT_REST = 7;
// The rest frames show the view this many lines above view_bottom.
constexpr std::uint16_t REST_VIEW_LINES_ABOVE_BOTTOM = 120;
constexpr std::uint16_t SCROLL_BYTES_PER_LINE = 80;
// In the ImageAndColour rule these bytes are converted unconditionally, without looking for the
// terminator.
constexpr std::uint8_t IMAGE_LAMP_BYTES_END = 51;  // shuffle position and image lamps 1..50

// Clamps to 1..4 before subtracting 1, so player 0 maps to slot 0 and player 7 to slot 3; save and
// load never index outside player_slots.
std::size_t slot_index(std::uint8_t player) {
    return static_cast<std::size_t>(std::clamp<std::uint8_t>(player, 1, PLAYER_SLOTS) - 1);
}

// A null hook is skipped, which is how a table leaves a place empty.
void run_hook(TableProgram& table, EndOfBallStep step) {
    if (step != nullptr) {
        step(table);
    }
}

void trace_end_of_ball(TableProgram& table) {
    const GameState& game = table.game;
    table.pc.trace("end of ball player " + std::to_string(game.current_player) + " ball " +
                   std::to_string(game.ball_number) + " score " +
                   std::to_string(game.player_record.score));
}

// Clears the levels of ball slots 0 and 1: every ball of the next turn starts on the playfield.
void clear_slot_levels(TableProgram& table) {
    table.simulation.ball_slots.level[0] = 0;
    table.simulation.ball_slots.level[1] = 0;
}

// opening_place only decides the order of the hook and the level clearing; with
// InsteadOfSlotLevels the levels stay as they are unless the hook clears them.
void run_opening(TableProgram& table) {
    const EndOfBallStep opening = table.config.hooks.end_of_ball.opening;
    switch (table.config.game.opening_place) {
        case OpeningPlace::AfterSlotLevels:
            clear_slot_levels(table);
            run_hook(table, opening);
            break;
        case OpeningPlace::BeforeSlotLevels:
            run_hook(table, opening);
            clear_slot_levels(table);
            break;
        case OpeningPlace::InsteadOfSlotLevels:
            run_hook(table, opening);
            break;
    }
}

// The try-again rule compares all 32 bits of the score with the score the ball started from.
bool ball_scored_nothing(const TableProgram& table) {
    // Any nonzero tilt makes this false, so a tilted ball is never given again.
    return table.runtime.tilt.tilted == 0 &&
           table.game.player_record.score == table.game.ball_start_score;
}

// The same pass runs twice; each pass optionally steps a frame, draws both flippers at rest and
// flips pages to the rest view.
void run_rest_frames(TableProgram& table, const EndOfBallServices& services) {
    // The subtraction wraps as a 16-bit value when view_bottom is below 120, and the later product
    // is also cut to 16 bits.
    const std::uint16_t view_line =
        static_cast<std::uint16_t>(table.runtime.loop.view_bottom - REST_VIEW_LINES_ABOVE_BOTTOM);
    for (int i = 0; i < 2; ++i) {
        if (table.config.game.rest_frames_wait) {
            services.step_frame(table);
        }
        services.show_flipper_frame(table, LEFT_FLIPPER_AT_REST);
        services.show_flipper_frame(table, RIGHT_FLIPPER_AT_REST);
        services.flip_pages(table, static_cast<std::uint16_t>(view_line * SCROLL_BYTES_PER_LINE));
    }
}

// Steps run in configured order until End or the list's end; steps placed after End never run.
void run_finish(TableProgram& table, const EndOfBallServices& services) {
    for (FinishStep step : table.config.game.finish_steps) {
        switch (step) {
            case FinishStep::End:
                return;
            case FinishStep::Frame:
                services.step_frame(table);
                break;
            case FinishStep::ClearMessageArea:
                services.clear_message_area(table);
                break;
            case FinishStep::DrawStatusLine:
                services.draw_status_line(table);
                break;
            case FinishStep::ClearBonusTotal:
                table.game.bonus_total = 0;
                break;
            case FinishStep::RenewBallStartScore:
                // This becomes the baseline for the next ball's try-again test, so a ball that
                // scores nothing after this point is given again.
                table.game.ball_start_score = table.game.player_record.score;
                break;
            case FinishStep::TableFinish:
                run_hook(table, table.config.hooks.end_of_ball.finish);
                break;
        }
    }
}

// Converts frames to eighths by integer division, so 20 frames pause 2 eighths (16 frames) and
// anything below 8 pauses nothing.
void pause_for(TableProgram& table, const EndOfBallServices& services, std::uint16_t frames) {
    if (frames >= 8) {
        services.pause_frames(table, static_cast<std::uint16_t>(frames / 8));
    }
}

// The next player or ball, or the end of the game (which does not return to the caller).
void change_turn(TableProgram& table, const EndOfBallServices& services) {
    GameState& game = table.game;
    const GameConfig& config = table.config.game;
    // Redraws the message area and status line before the pause, while the old player and ball are
    // still current.
    if (config.status_before_next_player) {
        services.clear_message_area(table);
        services.draw_status_line(table);
    }
    pause_for(table, services, config.pause_before_next_player);

    switch (next_turn(game.current_player, table.runtime.launch.player_count, game.ball_number,
                      game.balls_per_game)) {
        case TurnChange::NextPlayer:
            // The live record is saved under the old player before the increment, then the next
            // player's record is loaded and its lamps turned back into requests so they are
            // redrawn.
            save_player_record(table, game.current_player);
            game.current_player = static_cast<std::uint8_t>(game.current_player + 1);
            load_player_record(table, game.current_player);
            reload_lamps(table);
            break;
        case TurnChange::NextBall:
            // After the last player the ball number rises and play returns to player 1, whose
            // record replaces the last player's.
            game.ball_number = static_cast<std::uint8_t>(game.ball_number + 1);
            save_player_record(table, game.current_player);
            game.current_player = 1;
            load_player_record(table, game.current_player);
            reload_lamps(table);
            break;
        case TurnChange::GameOver:
            // The record is still saved so the game-over score list, which reads player_slots,
            // sees the final score.
            game.ball_number = static_cast<std::uint8_t>(game.ball_number + 1);
            save_player_record(table, game.current_player);
            services.clear_message_area(table);
            pause_for(table, services, config.pause_before_game_over);
            // game_over is set before the prompt, so run_end_of_ball skips the finish even if the
            // prompt returns.
            game.game_over = 1;
            table.pc.trace("game over");
            services.run_quit_prompt(table, runtime::SHUT_DOWN_NOW);
            return;
    }
    table.pc.trace("next player " + std::to_string(game.current_player) + " ball " +
                   std::to_string(game.ball_number));
}

// These wrappers give the runtime, simulation and video functions the plain function-pointer
// signatures EndOfBallServices needs.
void step_frame_service(TableProgram& table) {
    runtime::step_frame(table);
}
void show_flipper_frame_service(TableProgram& table, std::uint8_t frame) {
    simulation::show_flipper_frame(table, frame);
}
std::uint16_t flip_pages_service(TableProgram& table, std::uint16_t scroll_offset) {
    return video::flip_pages(table, scroll_offset);
}
void clear_message_area_service(TableProgram& table) {
    video::clear_message_area(table);
}
void run_quit_prompt_service(TableProgram& table, std::uint16_t reason) {
    runtime::run_quit_prompt(table, reason);
}

}  // namespace

// With 2 players, player 1 gives NextPlayer; player 2 on ball 2 of 3 gives NextBall; player 2 on
// ball 3 of 3 gives GameOver. The +1 on both sides is done in int and cancels out, and a player
// count of 0 never yields NextPlayer.
TurnChange next_turn(std::uint8_t current_player, std::uint8_t player_count,
                     std::uint8_t ball_number, std::uint8_t balls_per_game) {
    if (current_player < std::min(player_count, PLAYER_SLOTS)) {
        return TurnChange::NextPlayer;
    }
    if (ball_number + 1 != balls_per_game + 1) {
        return TurnChange::NextBall;
    }
    return TurnChange::GameOver;
}

void save_player_record(TableProgram& table, std::uint8_t player) {
    table.game.player_slots[slot_index(player)] = table.game.player_record;
}

void load_player_record(TableProgram& table, std::uint8_t player) {
    table.game.player_record = table.game.player_slots[slot_index(player)];
}

// Only the live record is changed, so this must follow load_player_record.
void reload_lamps(TableProgram& table) {
    auto& lamps = table.game.player_record.lamps;
    // Settled drawn states become the matching requests; every other state is left alone.
    const auto settled_image_to_request = [](std::uint8_t& state) {
        if (state == LAMP_OFF_DRAWN) {
            state = LAMP_OFF;
        }
        if (state == LAMP_ON_DRAWN) {
            state = LAMP_ON;
        }
    };
    switch (table.config.game.lamp_reload_rule) {
        case LampReloadRule::WholeArray:
            // Scans from index 0 until the terminator or the end of the array.
            for (std::size_t i = 0; i < lamps.size() && lamps[i] != LAMP_TERMINATOR; ++i) {
                settled_image_to_request(lamps[i]);
            }
            break;
        case LampReloadRule::ImageAndColour:
            for (std::size_t i = 0; i < IMAGE_LAMP_BYTES_END; ++i) {
                settled_image_to_request(lamps[i]);
            }
            // Colour lamps start at a per-table index and run to the terminator; only the values 1
            // and 2 are rewritten.
            for (std::size_t i = table.config.game.colour_lamps_start;
                 i < lamps.size() && lamps[i] != LAMP_TERMINATOR; ++i) {
                if (lamps[i] == 1) {
                    lamps[i] = COLOUR_LAMP_DARK;
                }
                if (lamps[i] == 2) {
                    lamps[i] = COLOUR_LAMP_LIT;
                }
            }
            break;
    }
}

// A single static table is built at compile time and returned by reference, so callers may keep
// the reference.
const EndOfBallServices& engine_end_of_ball_services() {
    static constexpr EndOfBallServices services{
        .step_frame = step_frame_service,
        .show_flipper_frame = show_flipper_frame_service,
        .flip_pages = flip_pages_service,
        .clear_message_area = clear_message_area_service,
        .draw_status_line = draw_status_line,
        .pause_frames = pause_frames,
        .run_quit_prompt = run_quit_prompt_service,
    };
    return services;
}

// Runs the skeleton with the engine's real services; tests can pass other services to
// run_end_of_ball.
void end_ball(TableProgram& table) {
    run_end_of_ball(table, engine_end_of_ball_services());
}

// Order: trace, opening, try-again test, rest frames, tilt or bonus, ball counters, then shoot
// again or a turn change, then the finish.
void run_end_of_ball(TableProgram& table, const EndOfBallServices& services) {
    GameState& game = table.game;
    const GameConfig& config = table.config.game;
    const EndOfBallHooks& hooks = table.config.hooks.end_of_ball;
    trace_end_of_ball(table);

    run_opening(table);

    if (config.try_again_rule) {
        if (ball_scored_nothing(table)) {
            table.pc.trace("try again");
            run_hook(table, hooks.try_again_message);
            // A ball that scored nothing skips the rest frames, the bonus and the turn change, so
            // the same player plays again with the same ball number.
            run_finish(table, services);
            return;
        }
        // In demo mode this test can also send the ball straight to the finish.
        if (config.demo_skips_end_of_ball && table.runtime.launch.demo_mode == 1) {
            run_finish(table, services);
            return;
        }
        run_hook(table, hooks.after_try_again_test);
    }

    run_rest_frames(table, services);
    run_hook(table, hooks.after_rest_frames);

    // Only the value 1 takes this branch; any other value goes to the bonus.
    if (table.runtime.tilt.tilted == 1) {
        table.pc.trace("tilt");
        run_hook(table, hooks.tilt_clearing);
        // Cleared after the hook, so the hook can still see that the ball was tilted.
        table.runtime.tilt.tilted = 0;
    } else {
        run_hook(table, hooks.bonus_sequence);
        table.pc.trace("bonus score " + std::to_string(game.player_record.score));
    }

    run_hook(table, hooks.clear_ball_counters);

    // Cleared before the hook, so the extra ball is used only once; the player and ball number
    // stay the same.
    if (game.shoot_again == 1) {
        game.shoot_again = 0;
        table.pc.trace("shoot again");
        run_hook(table, hooks.shoot_again);
    } else {
        change_turn(table, services);
        // After game over the finish is skipped.
        if (game.game_over == 1) {
            return;
        }
    }
    run_finish(table, services);
}

}  // namespace engine::game
