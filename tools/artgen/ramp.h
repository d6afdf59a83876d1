#pragma once
// A ramp's track as the painting and the checks both read it.

#include <span>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {

// A ramp's track: a centreline, the track's width and the width of the rails beside it. The
// track is open before its first point (its exit side) and closed by a rail or open beyond its
// last.
struct RampTrack {
    std::vector<Point> centre;
    double width = 0;
    double rail_width = 0;
    bool closed_end = false;
    // When not empty: the track's width at each centre point, in place of `width`; between two
    // points it changes evenly.
    std::vector<double> widths = {};
};
// How far `p` lies from the track's centreline, or -1 when it lies before the start or beyond an
// open end.
double track_distance(const RampTrack& track, Point p);
// The track's width beside `p`: `width`, or the width at the nearest point of the centreline.
double track_width_at(const RampTrack& track, Point p);

// A track as a table's rows write it, in constant storage: the centreline's points, the widths
// and whether a rail closes the end.
struct TrackRow {
    std::span<const Point> centre;
    double width;
    double rail_width;
    bool closed_end;
};
RampTrack ramp_track(const TrackRow& row);

}  // namespace artgen
