#pragma once
// The effect records the launcher lends the table program (record n at 64 x n of its memory
// block) for the stand-in music driver to play.

#include <array>

#include "platform/driver/effect_record.h"

namespace launcher {

inline constexpr int EFFECT_COUNT = 16;

// Records 0 to 15: synthesized versions of the table programs' PC-speaker tone lists, with the
// same rhythm and pitch contour.
std::array<platform::driver::EffectRecord, EFFECT_COUNT> make_effect_records();

}  // namespace launcher
