#pragma once
// The flat table behind speaker_effect_divisors, as the speaker player walks it.

#include <cstddef>
#include <cstdint>

namespace engine::game {

// Index of the first divisor of an effect below SPEAKER_EFFECT_COUNT.
std::uint16_t speaker_effect_start(std::size_t effect);
// The divisor at an index; FFFFh past the table's end.
std::uint16_t speaker_divisor_at(std::uint16_t cursor);

}  // namespace engine::game
