#pragma once
// The places in the end-of-ball skeleton where each table's own content runs.

namespace engine {
struct TableProgram;
}

namespace engine::game {

using EndOfBallStep = void (*)(TableProgram&);

struct EndOfBallHooks {
    EndOfBallStep opening = nullptr;
    EndOfBallStep try_again_message = nullptr;
    EndOfBallStep after_try_again_test = nullptr;
    EndOfBallStep after_rest_frames = nullptr;
    EndOfBallStep tilt_clearing = nullptr;
    EndOfBallStep bonus_sequence = nullptr;
    EndOfBallStep clear_ball_counters = nullptr;
    EndOfBallStep shoot_again = nullptr;  // lamp off, message and pause
    EndOfBallStep finish = nullptr;       // table re-arming in the finish
};

}  // namespace engine::game
