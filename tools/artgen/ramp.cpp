#include "tools/artgen/ramp.h"

namespace artgen {

double track_distance(const RampTrack& track, Point p) {
    double d = 1e9;
    std::size_t nearest = 0;
    double along = 0;
    for (std::size_t i = 0; i + 1 < track.centre.size(); ++i) {
        const Point a = track.centre[i];
        const Point b = track.centre[i + 1];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
        const double di = distance_to_segment(p, a, b);
        if (di < d) {
            d = di;
            nearest = i;
            along = t;
        }
    }
    if (nearest == 0 && along < 0) {
        return -1;
    }
    if (nearest + 2 == track.centre.size() && along > 1 && !track.closed_end) {
        return -1;
    }
    return d;
}

RampTrack ramp_track(const TrackRow& row) {
    return {{row.centre.begin(), row.centre.end()}, row.width, row.rail_width, row.closed_end};
}

}  // namespace artgen
