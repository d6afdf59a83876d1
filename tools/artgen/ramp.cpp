#include "tools/artgen/ramp.h"

#include <algorithm>

namespace artgen {

namespace {

// The segment of the centreline nearest to `p`, how far along it (0 at its start, 1 at its end,
// beyond either outside it) `p` lies, and how far from it.
struct Nearest {
    std::size_t segment = 0;
    double along = 0;
    double distance = 1e9;
};

Nearest nearest_segment(const RampTrack& track, Point p) {
    Nearest nearest;
    for (std::size_t i = 0; i + 1 < track.centre.size(); ++i) {
        const Point a = track.centre[i];
        const Point b = track.centre[i + 1];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
        const double di = distance_to_segment(p, a, b);
        if (di < nearest.distance) {
            nearest = {i, t, di};
        }
    }
    return nearest;
}

}  // namespace

double track_distance(const RampTrack& track, Point p) {
    const Nearest nearest = nearest_segment(track, p);
    if (nearest.segment == 0 && nearest.along < 0) {
        return -1;
    }
    if (nearest.segment + 2 == track.centre.size() && nearest.along > 1 && !track.closed_end) {
        return -1;
    }
    return nearest.distance;
}

double track_width_at(const RampTrack& track, Point p) {
    if (track.widths.empty()) {
        return track.width;
    }
    const Nearest nearest = nearest_segment(track, p);
    const double t = std::clamp(nearest.along, 0.0, 1.0);
    const double first = track.widths[nearest.segment];
    return first + (track.widths[nearest.segment + 1] - first) * t;
}

RampTrack ramp_track(const TrackRow& row) {
    return {{row.centre.begin(), row.centre.end()}, row.width, row.rail_width, row.closed_end};
}

}  // namespace artgen
