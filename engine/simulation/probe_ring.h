#pragma once
// The 48 probe points around the 15x14 ball box, with the contact normal and the one-pixel
// push-out of each direction. Index k = 1..48 (entry 0 is unused): up the right edge, right to
// left along the top, down the left edge, left to right along the bottom and up the right edge
// again. Points 12 and 13 coincide, and so do 36 and 37.

#include <array>
#include <cstdint>

namespace engine::simulation {

struct ProbePoint {
    std::int16_t dx;  // from the box's top-left corner
    std::int16_t dy;
    std::int16_t a;  // the contact normal of this direction is (-a, b)
    std::int16_t b;
    std::int16_t px;  // push-out: pos_x -= px, pos_y += py
    std::int16_t py;

    constexpr std::int16_t offset() const { return static_cast<std::int16_t>(dy * 320 + dx); }
};

inline constexpr int PROBE_POINTS = 48;

inline constexpr std::array<ProbePoint, PROBE_POINTS + 1> PROBE_RING{{
    {0, 0, 0, 0, 0, 0},        {14, 6, 61, 1, 1, 0},  // 1
    {14, 5, 59, 7, 1, 0},                             // 2
    {14, 4, 57, 13, 1, 0},                            // 3
    {13, 3, 54, 19, 1, 0},                            // 4
    {13, 2, 48, 24, 1, 1},                            // 5
    {12, 2, 42, 27, 1, 1},                            // 6
    {12, 1, 35, 32, 1, 1},                            // 7
    {11, 1, 28, 35, 1, 1},                            // 8
    {10, 0, 20, 37, 0, 1},                            // 9
    {9, 0, 12, 38, 0, 1},                             // 10
    {8, 0, 7, 39, 0, 1},                              // 11
    {7, 0, 2, 40, 0, 1},                              // 12
    {7, 0, -2, 40, 0, 1},                             // 13
    {6, 0, -7, 39, 0, 1},                             // 14
    {5, 0, -12, 38, 0, 1},                            // 15
    {4, 0, -20, 37, 0, 1},                            // 16
    {3, 1, -28, 35, -1, 1},                           // 17
    {2, 1, -35, 32, -1, 1},                           // 18
    {2, 2, -42, 29, -1, 1},                           // 19
    {1, 2, -48, 24, -1, 1},                           // 20
    {1, 3, -54, 19, -1, 0},                           // 21
    {0, 4, -57, 13, -1, 0},                           // 22
    {0, 5, -59, 7, -1, 0},                            // 23
    {0, 6, -61, 2, -1, 0},                            // 24
    {0, 7, -61, -1, -1, 0},                           // 25
    {0, 8, -59, -7, -1, 0},                           // 26
    {0, 9, -57, -13, -1, 0},                          // 27
    {1, 10, -54, -19, -1, 0},                         // 28
    {1, 11, -48, -24, -1, -1},                        // 29
    {2, 11, -42, -27, -1, -1},                        // 30
    {2, 12, -35, -32, -1, -1},                        // 31
    {3, 12, -28, -35, -1, -1},                        // 32
    {4, 13, -20, -37, 0, -1},                         // 33
    {5, 13, -12, -38, 0, -1},                         // 34
    {6, 13, -7, -39, 0, -1},                          // 35
    {7, 13, -2, -40, 0, -1},                          // 36
    {7, 13, 2, -40, 0, -1},                           // 37
    {8, 13, 7, -39, 0, -1},                           // 38
    {9, 13, 12, -38, 0, -1},                          // 39
    {10, 13, 20, -37, 0, -1},                         // 40
    {11, 12, 28, -35, 1, -1},                         // 41
    {12, 12, 35, -32, 1, -1},                         // 42
    {12, 11, 42, -29, 1, -1},                         // 43
    {13, 11, 48, -24, 1, -1},                         // 44
    {13, 10, 54, -19, 1, 0},                          // 45
    {14, 9, 57, -13, 1, 0},                           // 46
    {14, 8, 59, -7, 1, 0},                            // 47
    {14, 7, 61, -1, 1, 0},                            // 48
}};

// The divisor of both axes during a ball-ball collision.
inline constexpr std::int16_t BALL_BALL_DIVISOR = 35;

// The flipper kick by flipper position 0..9, and the third flipper's kick.
inline constexpr std::array<std::int16_t, 10> FLIPPER_KICK_X{-3, -2, -1, -1, 1, 2, 3, 4, 4, 5};
inline constexpr std::array<std::int16_t, 10> FLIPPER_KICK_Y{48, 49, 50, 50, 49,
                                                             49, 48, 47, 46, 46};
inline constexpr std::array<std::int16_t, 10> UPPER_FLIPPER_KICK_X{240, 240, 320, 320, 320,
                                                                   368, 368, 368, 400, 400};
inline constexpr std::array<std::int16_t, 10> UPPER_FLIPPER_KICK_Y{276, 276, 264, 264, 264,
                                                                   216, 216, 216, 168, 168};

}  // namespace engine::simulation
