#pragma once
// The haunted table's bumpers, image lamps and ramps as rows, like its marks (haunt_marks.h): the
// layout paints these rows, and the generator's checks and the data tests read the same rows.
// Engine-free, like names.h; the tracks convert to artgen's for painting and checking.

#include <cstdint>
#include <span>

#include "tables/haunt/art/haunt_marks.h"
#include "tables/haunt/names.h"
#include "tools/artgen/ramp.h"

namespace tables::haunt::art {

// A bumper: a solid disc in its colour, with its lamp's image over it.
inline constexpr double BUMPER_RADIUS = 12;
struct BumperRow {
    std::uint8_t colour;
    int lamp;
    double x;  // centre
    double y;
    const char* reason;
};

// Bumpers 1 and 3 stand far enough apart that a ball passes between them: on a tilted table they
// are plain walls, and a gap narrower than the ball would hold it.
inline constexpr BumperRow BUMPER_ROWS[] = {
    {BUMPER_1, LAMP_BUMPER_1, 134, 116, "bumper 1, left of the bumper group"},
    {BUMPER_1 + 1, LAMP_BUMPER_1 + 1, 168, 96,
     "bumper 2, under lane 3; the guide above it meets it as a tangent"},
    {BUMPER_1 + 2, LAMP_BUMPER_1 + 2, 152, 156, "bumper 3, at the foot of the group"},
    {BUMPER_4, LAMP_BUMPER_4, 190, 128, "bumper 4, right of the group, by the wisp lane"},
};

// How a lamp's ON image is lit from its OFF crop.
enum class LampLook : std::uint8_t {
    Bumper,     // the bumper's plastic cap lights up
    Arrow,      // an arrow insert painted in the rectangle, lit brighter at its tip
    Target,     // a round glow in the middle
    Slingshot,  // the slingshot's wall shades light up
};

// An image lamp: its rectangle (x and width multiples of 4) and its look.
struct LampRow {
    int lamp;
    MarkArea rect;
    LampLook look;
    const char* reason;
};

inline constexpr LampRow LAMP_ROWS[] = {
    {LAMP_BUMPER_1, {128, 108, 143, 123}, LampLook::Bumper, "bumper 1's cap"},
    {LAMP_BUMPER_1 + 1, {160, 88, 175, 103}, LampLook::Bumper, "bumper 2's cap"},
    {LAMP_BUMPER_1 + 2, {144, 148, 159, 163}, LampLook::Bumper, "bumper 3's cap"},
    {LAMP_BUMPER_4, {184, 120, 199, 135}, LampLook::Bumper, "bumper 4's cap"},
    {LAMP_TOP_LANE_1, {72, 40, 87, 52}, LampLook::Arrow, "top lane 1, below its mark"},
    {LAMP_TOP_LANE_1 + 1, {108, 40, 119, 52}, LampLook::Arrow, "top lane 2, below its mark"},
    {LAMP_TOP_LANE_1 + 2, {160, 40, 175, 52}, LampLook::Arrow, "top lane 3, below its mark"},
    {LAMP_TOP_LANE_4, {200, 40, 211, 52}, LampLook::Arrow, "top lane 4, below its mark"},
    {LAMP_ALWAYS_BLINKING_FIRST, {36, 40, 47, 52}, LampLook::Arrow, "the left orbit's arrow"},
    {LAMP_ALWAYS_BLINKING_FIRST + 1,
     {68, 160, 79, 171},
     LampLook::Arrow,
     "the axe ramp's arrow, in its approach lane"},
    {LAMP_ALWAYS_BLINKING_FIRST + 2,
     {240, 86, 251, 97},
     LampLook::Arrow,
     "the wisp ramp's arrow, in the wisp lane"},
    {LAMP_ALWAYS_BLINKING_FIRST + 3,
     {244, 200, 255, 211},
     LampLook::Arrow,
     "the bumper ramp's arrow, at its lane's mouth"},
    {LAMP_ALWAYS_BLINKING_FIRST + 4,
     {256, 96, 267, 107},
     LampLook::Arrow,
     "the right orbit's arrow"},
    {LAMP_ALWAYS_BLINKING_LAST,
     {96, 180, 107, 192},
     LampLook::Arrow,
     "the arrow on the open floor below the axe lane"},
    {LAMP_TARGET_DOWN_1, {52, 236, 59, 243}, LampLook::Target, "target 1 hit"},
    {LAMP_TARGET_DOWN_1 + 1, {60, 224, 67, 231}, LampLook::Target, "target 2 hit"},
    {LAMP_TARGET_DOWN_1 + 2, {276, 200, 283, 207}, LampLook::Target, "target 3 hit"},
    {LAMP_TARGET_DOWN_1 + 3, {276, 212, 283, 219}, LampLook::Target, "target 4 hit"},
    {LAMP_TARGET_DOWN_1 + 4, {276, 224, 283, 231}, LampLook::Target, "target 5 hit"},
    {LAMP_LEFT_SLINGSHOT, {80, 300, 99, 323}, LampLook::Slingshot, "the left slingshot"},
    {LAMP_RIGHT_SLINGSHOT, {196, 300, 215, 323}, LampLook::Slingshot, "the right slingshot"},
};
static_assert(std::size(LAMP_ROWS) == DRAWN_IMAGE_LAMPS);

// A ramp's tracks: each a centreline (open before its first point, the exit side), the track's
// width and its rails' width, and whether a rail closes it beyond its last point.
using artgen::Point;
using artgen::TrackRow;

// A track as these rows write it: where `widths` is not empty it gives the track's width at each
// centre point, changing evenly between them, and `row.width` is the widest of them.
struct HauntTrack {
    TrackRow row;
    std::span<const double> widths = {};
};

inline artgen::RampTrack ramp_track(const HauntTrack& track) {
    artgen::RampTrack ramp = artgen::ramp_track(track.row);
    ramp.widths.assign(track.widths.begin(), track.widths.end());
    return ramp;
}

// A ramp: its tracks, painted in order, the marks that raise and lower the ball (each lies on a
// track), and the trigger its rules read on the raised level (on a track as well).
struct RampRow {
    const char* name;
    std::span<const HauntTrack> tracks;
    const MarkRow* entrance;
    const MarkRow* exit;
    std::uint8_t trigger;
};

// The axe ramp's approach between its entrance and its exit line carries rails too, so a ball
// that comes back down raised stays in the lane until the exit lowers it. Wherever a playfield
// ball can touch the entrance line (lines 104..130) the track is 8 pixels wider than the lane,
// so its rails stand behind four pixels of the lane's walls and a ball is never raised while it
// overlaps one; below, it narrows to the lane again before the exit line, which lowers a ball
// only once it is back within the lane.
inline constexpr Point AXE_APPROACH[] = {
    {74.5, 157}, {74.5, 139}, {74.5, 131}, {74.5, 104}, {74.5, 100}};
inline constexpr double AXE_APPROACH_WIDTHS[] = {24, 24, 28, 28, 24};
// Up from its entrance, round the far left over the axe trigger and back into its own approach
// lane above the exit line; from its lowest bend the track falls all the way to the exit, so a
// slow ball cannot stop or rock there.
inline constexpr Point AXE_TRACK[] = {{74.5, 100}, {68, 86},  {50, 78},  {30, 88}, {18, 112},
                                      {16, 132},   {22, 141}, {40, 147}, {64, 153}};
inline constexpr HauntTrack AXE_TRACKS[] = {{{AXE_APPROACH, 28, 5, false}, AXE_APPROACH_WIDTHS},
                                            {{AXE_TRACK, 20, 5, false}}};
// Up from its entrance over the orbit to the bumper trigger, a dead end; it turns towards the
// trigger in a wide curve, which keeps the speed of a ball shot up its lane.
inline constexpr Point BUMPER_TRACK[] = {{255, 196}, {266, 186}, {271.5, 166},
                                         {271, 154}, {266, 143}, {256, 132},
                                         {226, 104}, {186, 72},  {170, 60}};
inline constexpr HauntTrack BUMPER_TRACKS[] = {{{BUMPER_TRACK, 26, 5, true}}};
// The wisp ramp's foot runs straight up the lane, the way a shot from the left flipper arrives,
// and is wider than the track above it so that its rails stand clear of the lane's walls; the
// track turns left only once the ball is raised, and rises to its dead end above the top lanes,
// so that a ball stopped there rolls back.
inline constexpr Point WISP_FOOT[] = {{257, 76}, {254, 66}, {251, 56}, {246, 46}};
inline constexpr double WISP_FOOT_WIDTHS[] = {30, 30, 38, 38};
inline constexpr Point WISP_TRACK[] = {{246, 46}, {236, 37}, {210, 31}, {185, 27}, {168, 21}};
inline constexpr HauntTrack WISP_TRACKS[] = {{{WISP_FOOT, 38, 5, false}, WISP_FOOT_WIDTHS},
                                             {{WISP_TRACK, 20, 5, true}}};

inline constexpr RampRow RAMP_ROWS[] = {
    {"axe ramp", AXE_TRACKS, &AXE_RAMP_ENTRANCE, &AXE_RAMP_EXIT, AXE_RAMP},
    {"bumper ramp", BUMPER_TRACKS, &BUMPER_RAMP_ENTRANCE, &BUMPER_RAMP_EXIT, BUMPER_RAMP},
    {"wisp ramp", WISP_TRACKS, &WISP_RAMP_ENTRANCE, &WISP_RAMP_EXIT, WISP_RAMP},
};

}  // namespace tables::haunt::art
