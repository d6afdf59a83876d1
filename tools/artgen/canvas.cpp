/*
 * Implements the indexed canvas. Every shape funnels through paint, which clips a bounding box to
 * the canvas and tests each integer pixel coordinate with a predicate. The free functions supply
 * the geometry those predicates use: even-odd polygon containment, distance to a clamped segment,
 * and points along an arc.
 */
#include "tools/artgen/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

// Pixels are stored row-major, and the size is computed in size_t so width * height cannot
// overflow int.
Canvas::Canvas(int width, int height, std::uint8_t fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

void Canvas::set(int x, int y, std::uint8_t colour) {
    if (inside(x, y)) {
        pixels_[index(x, y)] = colour;
    }
}

void Canvas::paint(int x0, int y0, int x1, int y1, const std::function<bool(int, int)>& covered,
                   const std::function<std::uint8_t(int, int)>& paint) {
    // Clipping the box means covered and paint are only called for in-range pixels; a box wholly
    // off the canvas runs no loop at all.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_ - 1);
    y1 = std::min(y1, height_ - 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (covered(x, y)) {
                pixels_[index(x, y)] = paint(x, y);
            }
        }
    }
}

void Canvas::fill_rect(int x0, int y0, int x1, int y1, std::uint8_t colour) {
    paint(
        x0, y0, x1, y1, [](int, int) { return true; }, [colour](int, int) { return colour; });
}

// Even-odd rule: a ray from (x, y) towards +x toggles `in` at each edge it crosses. j trails i,
// starting at the last corner, so the closing edge is included.
bool point_in_polygon(std::span<const Point> corners, double x, double y) {
    bool in = false;
    const std::size_t n = corners.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point& a = corners[i];
        const Point& b = corners[j];
        // Edges that are horizontal or that do not straddle y fail this test, so the division
        // never has b.y == a.y.
        if ((a.y > y) != (b.y > y)) {
            const double cross_x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x < cross_x) {
                in = !in;
            }
        }
    }
    return in;
}

double distance_to_segment(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // t is the projection of p onto the segment as a fraction of its length; a zero-length segment
    // uses t = 0, the distance to a.
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    // Clamping to the endpoints rounds the caps. For example, a = (0, 0), b = (10, 0) and p = (12,
    // 0) give t = 1.2, clamped to 1, so the distance is 2.
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x;
    const double ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

std::vector<Point> arc_points(Point c, double r, double a0, double a1, int steps) {
    std::vector<Point> points;
    for (int i = 0; i <= steps; ++i) {
        // Angles are interpolated in degrees, then converted to radians; with y growing downwards,
        // 90 points down.
        const double a = (a0 + (a1 - a0) * i / steps) * std::numbers::pi / 180.0;
        points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return points;
}

void Canvas::fill_polygon(std::span<const Point> corners, std::uint8_t colour) {
    // Fewer than three corners enclose no area, so nothing is drawn.
    if (corners.size() < 3) {
        return;
    }
    double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // The box is floored and ceiled so every integer point the polygon can contain gets tested.
    paint(
        static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
        static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1)),
        [&](int x, int y) { return point_in_polygon(corners, x, y); },
        [colour](int, int) { return colour; });
}

void Canvas::thick_line(Point a, Point b, double width, std::uint8_t colour) {
    const Point points[] = {a, b};
    thick_polyline(points, width, colour);
}

void Canvas::thick_polyline(std::span<const Point> points, double width, std::uint8_t colour) {
    const double half = width / 2.0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point a = points[i];
        const Point b = points[i + 1];
        paint(
            static_cast<int>(std::floor(std::min(a.x, b.x) - half)),
            static_cast<int>(std::floor(std::min(a.y, b.y) - half)),
            static_cast<int>(std::ceil(std::max(a.x, b.x) + half)),
            static_cast<int>(std::ceil(std::max(a.y, b.y) + half)),
            [&](int x, int y) {
                // A pixel is covered within half the width of the segment. Neighbouring segments
                // share endpoints, so joins are round.
                return distance_to_segment({double(x), double(y)}, a, b) <= half;
            },
            [colour](int, int) { return colour; });
    }
}

void Canvas::thick_arc(Point c, double r, double a0, double a1, double width, std::uint8_t colour) {
    // About one segment per 90 units of degrees times radius, with at least 8: 180 degrees at r =
    // 40 gives 80, and 90 degrees at r = 4 gives 8.
    const int steps = std::max(8, static_cast<int>(std::abs(a1 - a0) * r / 90.0));
    const auto points = arc_points(c, r, a0, a1, steps);
    thick_polyline(points, width, colour);
}

void Canvas::disc(Point c, double r, std::uint8_t colour) {
    // An inner radius of -1 makes d > r_inner always true, so the centre pixel is included.
    ring(c, -1.0, r, colour);
}

void Canvas::ring(Point c, double r_inner, double r_outer, std::uint8_t colour) {
    paint(
        static_cast<int>(std::floor(c.x - r_outer)), static_cast<int>(std::floor(c.y - r_outer)),
        static_cast<int>(std::ceil(c.x + r_outer)), static_cast<int>(std::ceil(c.y + r_outer)),
        [&](int x, int y) {
            const double d = std::hypot(x - c.x, y - c.y);
            // The outer edge is inclusive and the inner edge exclusive.
            return d <= r_outer && d > r_inner;
        },
        [colour](int, int) { return colour; });
}

void Canvas::recolour(int x0, int y0, int x1, int y1, std::uint8_t from, std::uint8_t to) {
    // The predicate reads each pixel's current colour just before that pixel is written, so only
    // pixels holding `from` when visited change.
    paint(
        x0, y0, x1, y1, [&](int x, int y) { return at(x, y) == from; },
        [to](int, int) { return to; });
}

}  // namespace artgen
