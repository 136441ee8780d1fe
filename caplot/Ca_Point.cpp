#include <caplot/Ca_Point.h>

#include <caplot/axes/Ca_Axis_.h>
#include <caplot/detail/band.h>
#include <caplot/detail/ca_map.h>
#include <caplot/detail/ca_round.h>
#include <caplot/detail/marker.h>
#include <caplot/detail/pen.h>

#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <vector>

Ca_Point::Ca_Point(double x, double y, Fl_Color color, int style, int size, Fl_Color border_color,
                   int border_width)
    : Ca_Object_(0),
      x_(x),
      y_(y),
      style_(style),
      size_(size),
      color_(color),
      border_color_(border_color),
      border_width_(border_width) {}

Ca_Point::Ca_Point(double x, double y, const Ca_MarkerStyle& m)
    : Ca_Point(x, y, m.color(), m.style(), m.size(), m.border_color(), m.border_width()) {}

namespace {

// The corners of a polygon marker (square, triangles, diamond) around
// (px, py), handed to `corner` in the order they are drawn, so that the
// fill and the outline use the same points in the same order.
template <class Corner>
inline void shape_corners(int shape, double px, double py, int s, const Corner& corner) {
  switch (shape) {
    case CA_MARK_SQUARE: {
      const double left = px - s, top = py - s, side = 2 * s;
      corner(left, top);
      corner(left + side, top);
      corner(left + side, top + side);
      corner(left, top + side);
      break;
    }
    case CA_MARK_TRIANGLE_UP:
    case CA_MARK_TRIANGLE_DOWN: {
      const int m = int(1.12 * s + 0.5);
      const bool up = shape == CA_MARK_TRIANGLE_UP;
      const double b = up ? py + s / 3 : py - s / 3;
      corner(px, up ? b - 2 * s : b + 2 * s);
      corner(px - m, b);
      corner(px + m, b);
      break;
    }
    default: {  // CA_MARK_DIAMOND
      const int d = int(1.3 * s + 0.5);
      corner(px, py - d);
      corner(px - d, py);
      corner(px, py + d);
      corner(px + d, py);
      break;
    }
  }
}

void vertices(const double* v, size_t n) {
  for (size_t i = 0; i < n; ++i) fl_vertex(v[2 * i], v[2 * i + 1]);
}

// The filled shape, then with `border` its outline through the same
// vertices (or the same circle): `shape` emits them.
template <class Shape>
void fill_and_outline(bool border, Fl_Color border_color, int border_width, const Shape& shape) {
  fl_begin_polygon();
  shape();
  fl_end_polygon();
  if (border) {
    fl_color(border_color);
    fl_line_style(FL_SOLID, ca_pen_width(border_width), 0);
    fl_begin_loop();
    shape();
    fl_end_loop();
    fl_line_style(0, 0, 0);
  }
}

// The disc of radius r around (px, py) as a polygon whose edges stray at
// most a quarter pixel from the circle, for a disc that reaches beyond the
// band and so cannot be handed over as a circle.
std::vector<double> disc_polygon(double px, double py, double r) {
  const double pi = 3.14159265358979323846;
  const double quarter = r > 0.25 ? std::acos(1 - 0.25 / r) : pi / 4;
  const int n = int(std::min(std::max(std::ceil(pi / quarter), 8.0), double(1 << 15)));
  std::vector<double> v(2 * size_t(n));
  for (int i = 0; i < n; ++i) {
    const double a = 2 * pi * i / n;
    v[2 * size_t(i)] = px + r * std::cos(a);
    v[2 * size_t(i) + 1] = py + r * std::sin(a);
  }
  return v;
}

}  // namespace

void Ca_Point::draw() {
  if (!has_axes()) return;
  double px, py;
  if (!ca_map(x_axis(), y_axis(), x_, y_, px, py)) return;  // missing data: no marker
  ca_draw_marker(px, py, style_, size_, color_, border_color_, border_width_);
}

void Ca_Point::data_extent(Ca_Extent& xs, Ca_Extent& ys) const { ca_add_point(xs, ys, x_, y_); }

bool Ca_Point::nearest_point(double, double, double& x, double& y) const {
  double px, py;
  if (!has_axes() || !ca_map(x_axis(), y_axis(), x_, y_, px, py)) return false;
  x = x_;
  y = y_;
  return true;
}

namespace {

// A size below 0 draws as 0: the shape collapses onto the point, as it
// does for size 0, instead of turning inside out (a negative "radius" made
// a huge polygon). A size beyond 2^24 pixels draws as 2^24: no screen tells
// the difference, and 2 * size and 1.3 * size then stay within an int.
int limited_size(int size) {
  const int limit = 1 << 24;
  return size > limit ? limit : size < 0 ? 0 : size;
}

}  // namespace

namespace {

// A marker that reaches beyond the band, cut to it: the disc as a polygon,
// a square as the rectangle it keeps, the other shapes as the polygon the
// cut leaves. Nothing when no part of it lies in the band.
void draw_cut_marker(int shape, double px, double py, int s, bool border, Fl_Color border_color, int border_width) {
  std::vector<double> v;
  if (shape == CA_MARK_DISC) {
    if (std::fabs(px) - s > CA_BAND || std::fabs(py) - s > CA_BAND) return;
    v = disc_polygon(px, py, s);
  } else {
    shape_corners(shape, px, py, s, [&](double x, double y) {
      v.push_back(x);
      v.push_back(y);
    });
  }
  if (shape == CA_MARK_SQUARE) {
    // A square stays a square with its corners in their order.
    if (!ca_clip_rect(v[0], v[1], v[4], v[5])) return;
    v[2] = v[4], v[3] = v[1], v[6] = v[0], v[7] = v[5];
  } else {
    ca_clip_polygon(v);
    if (v.empty()) return;
  }
  fill_and_outline(border, border_color, border_width, [&] { vertices(v.data(), v.size() / 2); });
}

}  // namespace

void ca_draw_marker(double px, double py, int style, int size, Fl_Color color, Fl_Color border_color,
                    int border_width) {
  fl_color(color);
  const int shape = style & CA_MARK_SHAPE_MASK;
  if (shape > CA_MARK_DIAMOND) return;
  // Whatever lies outside the band lies outside every window, and would
  // wrap round into one on its way to the X server (band.h): a marker is
  // drawn as it is while it lies in the band, cut to it while it reaches
  // beyond, and not at all when it lies wholly outside.
  if (shape == CA_MARK_PIXEL) {
    if (ca_in_band(px, py)) fl_point(ca_round(px), ca_round(py));
    return;
  }
  const int s = limited_size(size);
  const bool border = style & CA_MARK_BORDER;
  // Every vertex of a shape lies within 2s of its centre, the circle within
  // s (a pixel to spare covers the rounding of the sums that place them).
  const double reach = shape == CA_MARK_DISC ? s : 2.0 * s + 1;
  if (!ca_in_band(std::fabs(px) + reach, std::fabs(py) + reach)) {
    draw_cut_marker(shape, px, py, s, border, border_color, border_width);
  } else if (shape == CA_MARK_DISC) {
    fill_and_outline(border, border_color, border_width, [&] { fl_circle(px, py, s); });
  } else {
    fill_and_outline(border, border_color, border_width,
                     [&] { shape_corners(shape, px, py, s, [](double x, double y) { fl_vertex(x, y); }); });
  }
}

int ca_marker_reach(int style, int size, int border_width) {
  const int shape = style & CA_MARK_SHAPE_MASK;
  if (shape == CA_MARK_PIXEL || shape > CA_MARK_DIAMOND) return 0;
  const int s = limited_size(size);
  int reach = s;
  if (shape == CA_MARK_TRIANGLE_UP || shape == CA_MARK_TRIANGLE_DOWN) reach = 2 * s - s / 3;
  if (shape == CA_MARK_DIAMOND) reach = int(1.3 * s + 0.5);
  if (style & CA_MARK_BORDER) {
    const int half = border_width <= 0 ? 1 : border_width / 2 + 1;
    reach += half < (1 << 24) ? half : 1 << 24;
  }
  return reach;
}
