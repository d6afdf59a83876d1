#pragma once
// The places in the end-of-ball skeleton where each table's own content runs. A null entry means
// the table has nothing at that place. In skeleton order:
//
//   opening             before, after or instead of clearing the levels of slots 0 and 1
//                       (GameConfig::opening_place)
//   try_again_message   the ball ended without a point and without a tilt; the finish follows
//   after_try_again_test  only when the ball is not played again
//   after_rest_frames   after the two rest frames, just before the tilt test
//   tilt_clearing       the ball was tilted: clear the pending extra ball and its lamp (the
//                       skeleton then clears `tilted`)
//   bonus_sequence      the ball was not tilted: count, show and pay the bonus
//   clear_ball_counters after the bonus or the tilt (tables that clear them in the finish do it
//                       in `finish`)
//   shoot_again         an extra ball was pending (the skeleton has cleared `shoot_again`): its
//                       lamp off, its message and pause
//   finish              the table's own finish steps, at GameConfig::finish_steps' TableFinish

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
    EndOfBallStep shoot_again = nullptr;
    EndOfBallStep finish = nullptr;
};

}  // namespace engine::game
