/*
 * Tests, pixel by pixel, whether a point lies in the crystal ball's glass or its claw stand, and
 * picks the stand's gold shade; all three measure from CRYSTAL_BALL_CENTRE, so glass and stand
 * move together.
 */
#include "tables/sorcery/art/sorcery_decor.h"

#include <cmath>

namespace tables::sorcery::art {

bool in_crystal_ball_glass(int x, int y) {
    return std::hypot(x - CRYSTAL_BALL_CENTRE.x, y - CRYSTAL_BALL_CENTRE.y) <= CRYSTAL_BALL_RADIUS;
}

bool in_crystal_ball_stand(int x, int y) {
    const double dx = std::abs(x - CRYSTAL_BALL_CENTRE.x);
    const double below = y - CRYSTAL_BALL_CENTRE.y;  // lines below the glass's centre
    if (below < 12 || below > 25) {
        return false;
    }
    if (below <= 16) {
        return dx >= 6 && dx <= 6 + (below - 12) * 0.6 + 1 &&
               std::hypot(dx, below) > CRYSTAL_BALL_RADIUS - 1.5;
    }
    if (below <= 19) {
        return dx <= 5;
    }
    return dx <= 7 + (below - 20);
}

int crystal_ball_stand_shade(int x, int y) {
    if (y == static_cast<int>(CRYSTAL_BALL_CENTRE.y) + 25) {
        return 0;
    }
    return x < CRYSTAL_BALL_CENTRE.x ? 3 : x < CRYSTAL_BALL_CENTRE.x + 4 ? 2 : 1;
}

}  // namespace tables::sorcery::art
