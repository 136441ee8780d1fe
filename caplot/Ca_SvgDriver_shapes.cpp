// The SVG driver's shapes: the toolkit's integer shapes, shapes from
// vertices, and circles and arcs, each one element on the pixel grid.
#include <caplot/Ca_SvgDriver.h>

#include <caplot/detail/svg_format.h>

#include <FL/fl_draw.H>
#include <algorithm>
#include <climits>
#include <cmath>

using ca_svg::num;

// --- Integer shapes ----------------------------------------------------------

namespace {

std::string points_attribute(const std::vector<double>& xy, double offset) {
  std::string out = " points=\"";
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    if (i) out += ' ';
    out += num(xy[i] + offset) + "," + num(xy[i + 1] + offset);
  }
  return out + "\"";
}

}  // namespace

// The coordinates x0, y0, x1, y1, ... of a shape. The screen rounds every
// vertex to a whole pixel; so are those of a shape whose edges all run
// horizontally or vertically (ticks, grid lines, bars, square markers),
// which then stays as crisp as on screen. Slanted and curved shapes keep
// their exact vertices, so they stay smooth when the figure is enlarged.
std::vector<double> Ca_SvgDriver::coordinates(const std::vector<Point>& p, bool closed) {
  bool square = true;
  for (size_t i = 0; i < p.size() && square; ++i) {
    const Point& a = i ? p[i - 1] : p.back();
    if (i == 0 && !closed) continue;
    square = a.x == p[i].x || a.y == p[i].y;
  }
  std::vector<double> xy;
  for (const Point& q : p) {
    xy.push_back(square ? std::rint(q.x) : q.x);
    xy.push_back(square ? std::rint(q.y) : q.y);
  }
  return xy;
}

void Ca_SvgDriver::stroke_points(const std::vector<Point>& p, bool closed) {
  if (p.empty() || hidden()) return;
  body_ += closed ? "<polygon" : "<polyline";
  body_ += points_attribute(coordinates(p, closed), stroke_offset()) + stroke() + "/>\n";
}

void Ca_SvgDriver::fill_points(const std::vector<Point>& p) {
  if (p.empty() || hidden()) return;
  body_ += "<polygon" + points_attribute(coordinates(p, true), 0) + fill() + " fill-rule=\"evenodd\"/>\n";
}

// The toolkit draws a rectangle's outline on its outer pixels.
void Ca_SvgDriver::rect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0 || hidden()) return;
  const double o = stroke_offset();
  body_ += "<rect x=\"" + num(double(x) + ox_ + o) + "\" y=\"" + num(double(y) + oy_ + o) + "\" width=\"" +
           num(w - 1) + "\" height=\"" + num(h - 1) + "\"" + stroke() + "/>\n";
}

namespace {

// A filled rectangle, its corner moved by the origin (sums taken wide, so
// that no position overflows an int).
std::string filled_rect(long long x, long long y, int w, int h, const std::string& fill) {
  return "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) +
         "\" height=\"" + std::to_string(h) + "\"" + fill + "/>\n";
}

}  // namespace

void Ca_SvgDriver::rectf(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0 || hidden()) return;
  body_ += filled_rect(0LL + x + ox_, 0LL + y + oy_, w, h, fill());
}

void Ca_SvgDriver::point(int x, int y) { rectf(x, y, 1, 1); }

std::vector<Ca_SvgDriver::Point> Ca_SvgDriver::at(std::initializer_list<int> xy) const {
  std::vector<Point> p;
  for (auto i = xy.begin(); i != xy.end() && i + 1 != xy.end(); i += 2)
    p.push_back({double(i[0]) + ox_, double(i[1]) + oy_});
  return p;
}

void Ca_SvgDriver::xyline(int x, int y, int x1) { stroke_points(at({x, y, x1, y}), false); }
void Ca_SvgDriver::xyline(int x, int y, int x1, int y2) { stroke_points(at({x, y, x1, y, x1, y2}), false); }
void Ca_SvgDriver::xyline(int x, int y, int x1, int y2, int x3) {
  stroke_points(at({x, y, x1, y, x1, y2, x3, y2}), false);
}
void Ca_SvgDriver::yxline(int x, int y, int y1) { stroke_points(at({x, y, x, y1}), false); }
void Ca_SvgDriver::yxline(int x, int y, int y1, int x2) { stroke_points(at({x, y, x, y1, x2, y1}), false); }
void Ca_SvgDriver::yxline(int x, int y, int y1, int x2, int y3) {
  stroke_points(at({x, y, x, y1, x2, y1, x2, y3}), false);
}
void Ca_SvgDriver::line(int x, int y, int x1, int y1) { stroke_points(at({x, y, x1, y1}), false); }
void Ca_SvgDriver::line(int x, int y, int x1, int y1, int x2, int y2) {
  stroke_points(at({x, y, x1, y1, x2, y2}), false);
}
void Ca_SvgDriver::loop(int x0, int y0, int x1, int y1, int x2, int y2) {
  stroke_points(at({x0, y0, x1, y1, x2, y2}), true);
}
void Ca_SvgDriver::loop(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) {
  stroke_points(at({x0, y0, x1, y1, x2, y2, x3, y3}), true);
}

// On screen the toolkit fills these small polygons and also draws their
// outline, so that their edge pixels are covered.
void Ca_SvgDriver::polygon(int x0, int y0, int x1, int y1, int x2, int y2) {
  fill_points(at({x0, y0, x1, y1, x2, y2}));
  stroke_points(at({x0, y0, x1, y1, x2, y2}), true);
}
void Ca_SvgDriver::polygon(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) {
  fill_points(at({x0, y0, x1, y1, x2, y2, x3, y3}));
  stroke_points(at({x0, y0, x1, y1, x2, y2, x3, y3}), true);
}

// --- Shapes from vertices ----------------------------------------------------

void Ca_SvgDriver::begin_points() {
  kind_ = POINTS;
  points_.clear();
}
void Ca_SvgDriver::begin_line() {
  kind_ = LINE;
  points_.clear();
}
void Ca_SvgDriver::begin_loop() {
  kind_ = LOOP;
  points_.clear();
}
void Ca_SvgDriver::begin_polygon() {
  kind_ = POLYGON;
  points_.clear();
}
void Ca_SvgDriver::begin_complex_polygon() {
  kind_ = COMPLEX;
  points_.clear();
  starts_.assign(1, 0);
}

void Ca_SvgDriver::vertex(double x, double y) { transformed_vertex(transform_x(x, y), transform_y(x, y)); }

// A vertex that repeats the previous one adds nothing, as on screen; a
// vertex that is not a number is left out.
void Ca_SvgDriver::transformed_vertex(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  const Point p{x + ox_, y + oy_};
  const size_t start = kind_ == COMPLEX && !starts_.empty() ? starts_.back() : 0;
  if (points_.size() > start && points_.back().x == p.x && points_.back().y == p.y) return;
  points_.push_back(p);
}

// A piece of a complex polygon ends; pieces of fewer than three points are
// dropped.
void Ca_SvgDriver::gap() {
  if (kind_ != COMPLEX) return;
  const size_t start = starts_.back();
  if (points_.size() - start < 3) points_.resize(start);
  if (points_.size() > start) starts_.push_back(points_.size());
}

void Ca_SvgDriver::end_points() {
  kind_ = NOTHING;
  if (!hidden()) {
    // The toolkit rounds a point to the nearest pixel. The points are
    // already moved by the origin; one beyond 2^30 pixels lies outside any
    // view (and any int), and is left out.
    const double far = 1 << 30;
    for (const Point& p : points_) {
      const double x = std::floor(p.x + 0.5), y = std::floor(p.y + 0.5);
      if (std::fabs(x) <= far && std::fabs(y) <= far) body_ += filled_rect((long long)x, (long long)y, 1, 1, fill());
    }
  }
  points_.clear();
}

void Ca_SvgDriver::end_line() {
  kind_ = NOTHING;
  if (points_.size() < 2) {
    end_points();
    return;
  }
  stroke_points(points_, false);
  points_.clear();
}

bool Ca_SvgDriver::closed_ring() {
  kind_ = NOTHING;
  // A ring given with its first point repeated at the end closes the same.
  if (points_.size() > 2 && points_.front().x == points_.back().x && points_.front().y == points_.back().y)
    points_.pop_back();
  if (points_.size() < 3) {
    end_line();
    return false;
  }
  return true;
}

void Ca_SvgDriver::end_loop() {
  if (!closed_ring()) return;
  stroke_points(points_, true);
  points_.clear();
}

void Ca_SvgDriver::end_polygon() {
  if (!closed_ring()) return;
  fill_points(points_);
  points_.clear();
}

void Ca_SvgDriver::end_complex_polygon() {
  kind_ = COMPLEX;
  gap();
  kind_ = NOTHING;
  if (points_.size() < 3) {
    end_line();
    return;
  }
  if (!hidden()) {
    std::string d;
    for (size_t s = 0; s + 1 < starts_.size(); ++s) {
      for (size_t i = starts_[s]; i < starts_[s + 1]; ++i)
        d += (i == starts_[s] ? "M" : "L") + num(points_[i].x) + "," + num(points_[i].y);
      d += "Z";
    }
    body_ += "<path d=\"" + d + "\"" + fill() + " fill-rule=\"evenodd\"/>\n";
  }
  points_.clear();
}

// --- Circles and arcs ----------------------------------------------------------

namespace {

// An ellipse centred at (cx, cy), or the part of it from angle a1 to a2
// (degrees, counter-clockwise from 3 o'clock, as the toolkit's arcs), as an
// SVG element; `pie` joins the ends of the arc to the centre.
std::string ellipse(double cx, double cy, double rx, double ry, double a1, double a2, bool pie,
                    const std::string& pen) {
  if (std::fabs(a2 - a1) >= 360)
    return "<ellipse cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" rx=\"" + num(rx) + "\" ry=\"" + num(ry) + "\"" +
           pen + "/>\n";
  const double k = 3.14159265358979323846 / 180;
  const double x1 = cx + rx * std::cos(a1 * k), y1 = cy - ry * std::sin(a1 * k);
  const double x2 = cx + rx * std::cos(a2 * k), y2 = cy - ry * std::sin(a2 * k);
  // Screen y grows downwards: a counter-clockwise arc has SVG's sweep flag 0.
  const int large = std::fabs(a2 - a1) > 180, sweep = a2 < a1;
  std::string d = pie ? "M" + num(cx) + "," + num(cy) + "L" : "M";
  d += num(x1) + "," + num(y1) + "A" + num(rx) + "," + num(ry) + " 0 " + std::to_string(large) + "," +
       std::to_string(sweep) + " " + num(x2) + "," + num(y2);
  if (pie) d += "Z";
  return "<path d=\"" + d + "\"" + pen + "/>\n";
}

}  // namespace

// The toolkit draws a circle as the ellipse in its bounding box rounded to
// whole pixels: filled inside a polygon or complex polygon, outlined
// otherwise.
void Ca_SvgDriver::circle(double x, double y, double r) {
  if (hidden()) return;
  const double xt = transform_x(x, y) + ox_, yt = transform_y(x, y) + oy_;
  const double rx = r * std::hypot(transform_dx(1, 0), transform_dx(0, 1));
  const double ry = r * std::hypot(transform_dy(1, 0), transform_dy(0, 1));
  if (!std::isfinite(xt) || !std::isfinite(yt) || !std::isfinite(rx) || !std::isfinite(ry)) return;
  const double llx = std::rint(xt - rx), w = std::rint(xt + rx) - llx;
  const double lly = std::rint(yt - ry), h = std::rint(yt + ry) - lly;
  if (kind_ == POLYGON || kind_ == COMPLEX) {
    body_ += ellipse(llx + w / 2, lly + h / 2, w / 2, h / 2, 0, 360, false, fill());
  } else {
    const double o = stroke_offset();
    body_ += ellipse(llx + w / 2 + o, lly + h / 2 + o, w / 2, h / 2, 0, 360, false, stroke());
  }
}

// Both draw in the box shrunk by one pixel on the right and at the bottom,
// as the toolkit does on screen.
void Ca_SvgDriver::arc(int x, int y, int w, int h, double a1, double a2) {
  if (w <= 0 || h <= 0 || hidden()) return;
  const double o = stroke_offset();
  body_ += ellipse(double(x) + ox_ + (w - 1) / 2.0 + o, double(y) + oy_ + (h - 1) / 2.0 + o, (w - 1) / 2.0,
                   (h - 1) / 2.0, a1, a2,
                   false, stroke());
}

void Ca_SvgDriver::pie(int x, int y, int w, int h, double a1, double a2) {
  if (w <= 0 || h <= 0 || hidden()) return;
  body_ +=
      ellipse(double(x) + ox_ + (w - 1) / 2.0, double(y) + oy_ + (h - 1) / 2.0, (w - 1) / 2.0, (h - 1) / 2.0, a1, a2,
              true, fill());
}
