#pragma once
// The sorcery table's image lamps as rows: the layout paints the inserts under them, the
// generator cuts and checks their images, and the data test reads the same rows.

#include "tools/artgen/validate.h"

namespace tables::sorcery::art {

// How a lamp's ON image is lit: an insert's glass, a bumper's plastic cap, a slingshot's wall.
enum class LampLook { Insert, Bumper, Slingshot };

// An image lamp: its number, rectangle (x and width multiples of 4) and look.
struct LampRow {
    int number;
    artgen::Rect rect;
    LampLook look;
};

// An insert lamp of `w` x `h` pixels with its top-left corner at (x, y).
constexpr LampRow insert(int n, int x, int y, int w, int h) {
    return {n, {x, y, x + w - 1, y + h - 1}, LampLook::Insert};
}

// The lamps with images, in lamp order (the others get placeholders).
inline constexpr LampRow LAMP_ROWS[] = {
    insert(1, 240, 109, 12, 12),
    insert(2, 104, 40, 12, 12),
    insert(3, 80, 162, 12, 12),
    insert(4, 112, 174, 12, 12),
    insert(5, 148, 179, 12, 12),
    insert(6, 184, 174, 12, 12),
    insert(7, 216, 163, 8, 12),
    insert(8, 32, 299, 8, 8),
    insert(9, 244, 299, 8, 8),
    insert(10, 12, 288, 8, 8),
    insert(11, 276, 287, 8, 8),
    insert(13, 48, 92, 8, 8),
    insert(14, 64, 86, 8, 8),
    insert(15, 76, 78, 8, 8),
    insert(16, 44, 162, 8, 8),
    insert(17, 4, 200, 8, 8),
    insert(18, 4, 214, 8, 8),
    insert(19, 284, 200, 4, 8),
    insert(20, 60, 104, 8, 8),
    insert(21, 72, 97, 8, 8),
    insert(22, 88, 89, 8, 8),
    insert(23, 56, 173, 8, 8),
    insert(24, 12, 204, 8, 8),
    insert(25, 12, 218, 8, 8),
    insert(26, 268, 203, 8, 8),
    {27, {180, 27, 215, 56}, LampLook::Bumper},
    {28, {124, 42, 159, 71}, LampLook::Bumper},
    {29, {160, 78, 195, 107}, LampLook::Bumper},
    insert(30, 188, 200, 12, 12),
    insert(31, 200, 212, 12, 12),
    insert(32, 212, 224, 12, 12),
    insert(33, 216, 236, 12, 12),
    insert(34, 24, 97, 8, 8),
    insert(35, 16, 82, 8, 8),
    insert(36, 8, 65, 8, 8),
    insert(37, 12, 48, 8, 8),
    insert(38, 28, 38, 8, 8),
    insert(39, 48, 40, 8, 8),
    insert(40, 32, 111, 8, 8),
    insert(41, 172, 315, 12, 12),
    insert(42, 196, 298, 12, 12),
    insert(43, 208, 275, 12, 12),
    insert(44, 136, 375, 16, 12),
    insert(45, 16, 185, 8, 8),
    {46, {56, 300, 71, 329}, LampLook::Slingshot},
    {47, {224, 300, 239, 329}, LampLook::Slingshot},
    insert(48, 12, 371, 8, 8),
    insert(49, 276, 373, 8, 8),
};

}  // namespace tables::sorcery::art
