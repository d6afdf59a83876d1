#pragma once
// An 8-bit indexed canvas and the drawing vocabulary the table sources use: filled polygons,
// thick lines and polylines (round caps), thick arcs, discs and rings. A pixel (x, y) is covered
// by a shape when the point (x, y) lies inside it, so shapes given in whole pixels rasterise
// exactly and the same source always gives the same pixels.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace artgen {

struct Point {
    double x = 0;
    double y = 0;
};

class Canvas {
  public:
    Canvas(int width, int height, std::uint8_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    std::uint8_t at(int x, int y) const { return pixels_[index(x, y)]; }
    // Writes are clipped to the canvas.
    void set(int x, int y, std::uint8_t colour);
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Paints every pixel of the bounding box [x0,x1]x[y0,y1] for which `covered` holds with the
    // colour `paint` returns (it may look at the pixel's current colour).
    void paint(int x0, int y0, int x1, int y1, const std::function<bool(int, int)>& covered,
               const std::function<std::uint8_t(int, int)>& paint);

    void fill_rect(int x0, int y0, int x1, int y1, std::uint8_t colour);  // inclusive corners
    void fill_polygon(std::span<const Point> corners, std::uint8_t colour);
    void thick_line(Point a, Point b, double width, std::uint8_t colour);
    void thick_polyline(std::span<const Point> points, double width, std::uint8_t colour);
    // An arc of radius r around c from angle a0 to a1 (degrees, 0 = right, 90 = down, a1 > a0).
    void thick_arc(Point c, double r, double a0, double a1, double width, std::uint8_t colour);
    void disc(Point c, double r, std::uint8_t colour);
    void ring(Point c, double r_inner, double r_outer, std::uint8_t colour);
    // Replaces one colour by another inside a rectangle.
    void recolour(int x0, int y0, int x1, int y1, std::uint8_t from, std::uint8_t to);

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

bool point_in_polygon(std::span<const Point> corners, double x, double y);
double distance_to_segment(Point p, Point a, Point b);
// Points of an arc (degrees as for thick_arc), `steps` segments.
std::vector<Point> arc_points(Point c, double r, double a0, double a1, int steps);

}  // namespace artgen
