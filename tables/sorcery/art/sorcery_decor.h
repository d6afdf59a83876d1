#pragma once
// The crystal ball on its claw stand and the closed spell book: scenery the playfield shows and
// the award animations draw over, so both take their shapes from here. Coordinates are picture
// pixels.

#include <cstdint>

#include "tools/artgen/canvas.h"
#include "tools/artgen/validate.h"

namespace tables::sorcery::art {

// The crystal ball stands round the crystal-ball hole (89,22), under the ramp, inside the box its
// animation draws in: (69,10)..(102,54).
inline constexpr artgen::Point CRYSTAL_BALL_CENTRE{85, 28};
inline constexpr double CRYSTAL_BALL_RADIUS = 14.5;
bool in_crystal_ball_glass(int x, int y);
// The claw stand: claws round the glass's lower half, a neck, and a foot that widens down to
// line 53.
bool in_crystal_ball_stand(int x, int y);
// The stand's gold shade (added to GOLD): lit on the left, darkest along the foot's last line.
int crystal_ball_stand_shade(int x, int y);

// The closed book lies in the mouth of the spell-book pocket, its spine against the pocket's left
// wall: the right half of the box its animation opens it in, (244,171)..(283,194). The cover is
// inset one pixel from the right and bottom, where the pages' edges show.
inline constexpr artgen::Rect CLOSED_BOOK{267, 172, 283, 191};

}  // namespace tables::sorcery::art
