#pragma once
// How a far call reaches the resident music driver: the register convention shared by the table
// programs (caller) and the stand-in driver (callee).
//
//   ax = service: 2 music, 3 effect voices, 5 once-per-frame poll
//   bx = sub-operation: music 3 on, 2 off, 4 final stop; effects 1 start, 2 stop, 4 pan
//   es:di = far address of the 64-byte effect record (effect start)
//   cx = voice handle (effect stop, effect pan)
//   dx = pan 00h (left) .. E0h (right) in steps of 10h (effect pan)
// Result: effect start returns the voice handle in the low byte of ax, FFh when refused.
// Every other register the caller passed comes back unchanged.

#include <cstdint>

namespace platform::driver_abi {

inline constexpr std::uint16_t SERVICE_MUSIC = 2;
inline constexpr std::uint16_t SERVICE_EFFECTS = 3;
inline constexpr std::uint16_t SERVICE_POLL = 5;

inline constexpr std::uint16_t MUSIC_OFF = 2;
inline constexpr std::uint16_t MUSIC_ON = 3;
inline constexpr std::uint16_t MUSIC_FINISH = 4;

inline constexpr std::uint16_t EFFECT_START = 1;
inline constexpr std::uint16_t EFFECT_STOP = 2;
inline constexpr std::uint16_t EFFECT_PAN = 4;

inline constexpr std::uint8_t HANDLE_REFUSED = 0xFF;
inline constexpr int EFFECT_DESCRIPTOR_SIZE = 64;

}  // namespace platform::driver_abi
