#include <caplot/Ca_Point.h>

#include <caplot/axes/Ca_Axis_.h>
#include <caplot/detail/ca_map.h>
#include <caplot/detail/ca_round.h>
#include <caplot/detail/marker.h>

#include <FL/fl_draw.H>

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

namespace {

// The vertices of one marker shape around (px, py), emitted as fl_vertex
// calls, so that the fill and the outline use the same points in the same
// order. The disc is a circle instead.
inline void shape_vertices(int shape, double px, double py, int s) {
  switch (shape) {
    case CA_MARK_DISC:
      fl_circle(px, py, s);
      break;
    case CA_MARK_SQUARE: {
      const double left = px - s, top = py - s, side = 2 * s;
      fl_vertex(left, top);
      fl_vertex(left + side, top);
      fl_vertex(left + side, top + side);
      fl_vertex(left, top + side);
      break;
    }
    case CA_MARK_TRIANGLE_UP: {
      const int m = int(1.12 * s + 0.5);
      const double b = py + s / 3;
      fl_vertex(px, b - 2 * s);
      fl_vertex(px - m, b);
      fl_vertex(px + m, b);
      break;
    }
    case CA_MARK_TRIANGLE_DOWN: {
      const int m = int(1.12 * s + 0.5);
      const double b = py - s / 3;
      fl_vertex(px, b + 2 * s);
      fl_vertex(px - m, b);
      fl_vertex(px + m, b);
      break;
    }
    case CA_MARK_DIAMOND: {
      const int d = int(1.3 * s + 0.5);
      fl_vertex(px, py - d);
      fl_vertex(px - d, py);
      fl_vertex(px, py + d);
      fl_vertex(px + d, py);
      break;
    }
  }
}

}  // namespace

void Ca_Point::draw() {
  if (!has_axes()) return;
  double px, py;
  if (!ca_map(x_axis(), y_axis(), x_, y_, px, py)) return;  // missing data: no marker
  ca_draw_marker(px, py, style_, size_, color_, border_color_, border_width_);
}

void Ca_Point::data_extent(Ca_Extent& xs, Ca_Extent& ys) const { ca_add_point(xs, ys, x_, y_); }

namespace {

// A size beyond 2^24 pixels draws as 2^24: no screen tells the difference,
// and 2 * size and 1.3 * size then stay within an int.
int limited_size(int size) {
  const int limit = 1 << 24;
  return size > limit ? limit : size < -limit ? -limit : size;
}

}  // namespace

void ca_draw_marker(double px, double py, int style, int size, Fl_Color color, Fl_Color border_color,
                    int border_width) {
  fl_color(color);
  const int shape = style & CA_MARK_SHAPE_MASK;
  if (shape > CA_MARK_DIAMOND) return;
  if (shape == CA_MARK_PIXEL) {
    fl_point(ca_round(px), ca_round(py));
    return;
  }
  const int s = limited_size(size);
  fl_begin_polygon();
  shape_vertices(shape, px, py, s);
  fl_end_polygon();
  if (style & CA_MARK_BORDER) {
    fl_color(border_color);
    fl_line_style(FL_SOLID, border_width, 0);
    fl_begin_loop();
    shape_vertices(shape, px, py, s);
    fl_end_loop();
    fl_line_style(0, 0, 0);
  }
}

int ca_marker_reach(int style, int size, int border_width) {
  const int shape = style & CA_MARK_SHAPE_MASK;
  if (shape == CA_MARK_PIXEL || shape > CA_MARK_DIAMOND) return 0;
  const int limited = limited_size(size), s = limited < 0 ? -limited : limited;
  int reach = s;
  if (shape == CA_MARK_TRIANGLE_UP || shape == CA_MARK_TRIANGLE_DOWN) reach = 2 * s - s / 3;
  if (shape == CA_MARK_DIAMOND) reach = int(1.3 * s + 0.5);
  if (style & CA_MARK_BORDER) {
    const int half = border_width <= 0 ? 1 : border_width / 2 + 1;
    reach += half < (1 << 24) ? half : 1 << 24;
  }
  return reach;
}
