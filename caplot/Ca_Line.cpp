#include <caplot/Ca_Line.h>

#include <caplot/axes/Ca_Axis_.h>
#include <caplot/detail/band.h>
#include <caplot/detail/ca_map.h>
#include <caplot/detail/column_reducer.h>
#include <caplot/detail/marker.h>
#include <caplot/detail/pen.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <cmath>
#include <cstdint>

Ca_Line::Ca_Line(int n, const double* data, int line_style, int line_width, Fl_Color color, int style, int size,
                 Fl_Color border_color, int border_width)
    : Ca_Line(n, data, 0, line_style, line_width, color, style, size, border_color, border_width) {}

Ca_Line::Ca_Line(int n, const double* x_data, const double* y_data, int line_style, int line_width, Fl_Color color,
                 int style, int size, Fl_Color border_color, int border_width)
    : Ca_Point(0, 0, color, style, size, border_color, border_width),
      line_style_(line_style),
      line_width_(line_width),
      point_count_(n),
      x_data_(x_data),
      y_data_(y_data),
      drawn_count_(-1) {}

Ca_Line::Ca_Line(int n, const double* data, const Ca_LineStyle& k)
    : Ca_Line(n, data, nullptr, k) {}

Ca_Line::Ca_Line(int n, const double* x_data, const double* y_data, const Ca_LineStyle& k)
    : Ca_Line(n, x_data, y_data, k.line_style(), k.line_width(), k.color(), k.style(), k.size(), k.border_color(),
              k.border_width()) {}

namespace {

// The strided view of a line's data that the column reducer reads too.
Ca_ColumnReducer::Data view(const double* x_data, const double* y_data) {
  return y_data ? Ca_ColumnReducer::Data{x_data, y_data, 1} : Ca_ColumnReducer::Data{x_data, x_data + 1, 2};
}

// Scratch space shared by every line: painting runs on the toolkit's one
// thread, and the space stays allocated from one paint to the next.
Ca_ColumnReducer& shared_reducer() {
  static Ca_ColumnReducer reducer;
  return reducer;
}

}  // namespace

void Ca_Line::point(ptrdiff_t i, double& x, double& y) const { view(x_data_, y_data_).point(i, x, y); }

bool Ca_Line::vertex(ptrdiff_t i, double& px, double& py) const {
  double x, y;
  point(i, x, y);
  return ca_map(x_axis(), y_axis(), x, y, px, py);
}

void Ca_Line::draw() {
  if (!has_axes()) return;
  draw_vertices(0, count());
}

void Ca_Line::draw_growth() {
  if (!has_axes()) return;
  const ptrdiff_t n = count();
  const ptrdiff_t from = drawn_count_ < 0 ? 0 : drawn_count_;
  if (from < n) draw_vertices(from, n);
}

// The toolkit's thin solid line, with markers that are single pixels or
// nothing, can be drawn a column at a time (column_reducer.h): the same
// pixels from at most four vertices per pixel column. Any other line
// depends on every vertex, and larger markers are drawn at every vertex
// anyway.
bool Ca_Line::reducible() const {
  const int shape = style_ & CA_MARK_SHAPE_MASK;
  return steps_ == CA_STEPS_NONE && ca_thin_solid(line_style_, ca_pen_width(line_width_)) && (shape == CA_MARK_PIXEL || shape > CA_MARK_DIAMOND);
}

void Ca_Line::draw_vertices(ptrdiff_t from, ptrdiff_t to) {
  drawn_count_ = int(to);  // a point count: to <= point_count_
  fl_color(color_);
  if (markers_only_) return draw_markers_only(from, to);
  fl_line_style(line_style_, ca_pen_width(line_width_), 0);
  // An append starts with the segment from the last point drawn before,
  // when both its ends are there; alone, that point would add a dot to the
  // picture.
  double px, py, qx, qy;
  const bool join = from > 0 && vertex(from - 1, px, py) && vertex(from, qx, qy);

  Ca_ColumnReducer& reducer = shared_reducer();
  const Ca_ColumnReducer::Data d = view(x_data_, y_data_);
  const bool pixel_markers = (style_ & CA_MARK_SHAPE_MASK) == CA_MARK_PIXEL;
  // A line whose x values turn back is not reduced (reduce() says so).
  const bool reduced =
      reducible() && reducer.reduce(x_axis(), y_axis(), d, join ? from - 1 : from, from, to, pixel_markers);
  if (reduced) {
    reducer.draw_line();
  } else {
    // A piece of the line ends at a missing point and the next one starts at
    // the next point that is there; no piece is begun or ended for nothing.
    // Segments are cut to the band the toolkit can carry (band.h).
    // Stairs put the corner of each step between two vertices of a piece.
    Ca_BandLine line;
    line.begin();
    bool piece = join;  // the current piece has a vertex
    bool gap = false;   // a point is missing since that vertex
    double last_x = px, last_y = py;  // the piece's last vertex
    if (join) line.vertex(px, py);
    for (ptrdiff_t i = from; i < to; ++i) {
      if (!vertex(i, px, py)) {
        gap = piece;
        continue;
      }
      if (gap) {
        line.end();
        line.begin();
        gap = false;
      } else if (piece && steps_ == CA_STEPS_AFTER) {
        line.vertex(px, last_y);
      } else if (piece && steps_ == CA_STEPS_BEFORE) {
        line.vertex(last_x, py);
      }
      line.vertex(px, py);
      last_x = px;
      last_y = py;
      piece = true;
    }
    line.end();
  }

  // The two layouts reset the style at different moments: separate arrays
  // before the markers, interleaved data after them, so interleaved markers
  // are drawn while the line's style and width are still set. Fills do not
  // use the line style and outlined markers set their own, so the picture
  // is the same either way. A missing point's marker draws nothing.
  // Markers that draw nothing are not visited at all.
  const bool interleaved = !y_data_;
  if (!interleaved) fl_line_style(0, 0, 0);
  if (reduced) {
    reducer.draw_markers();
  } else if ((style_ & CA_MARK_SHAPE_MASK) <= CA_MARK_DIAMOND) {
    for (ptrdiff_t i = from; i < to; ++i) {
      point(i, x_, y_);
      Ca_Point::draw();
    }
  }
  if (interleaved) fl_line_style(0, 0, 0);
}

// Pixel markers are gathered a pixel at a time whatever the order of the
// points (each pixel once: the same pixels as a marker per point); any
// other marker is drawn at every point, as on a line.
void Ca_Line::draw_markers_only(ptrdiff_t from, ptrdiff_t to) {
  const int shape = style_ & CA_MARK_SHAPE_MASK;
  if (shape == CA_MARK_PIXEL) {
    Ca_ColumnReducer& reducer = shared_reducer();
    reducer.reduce_markers(x_axis(), y_axis(), view(x_data_, y_data_), from, to);
    reducer.draw_markers();
  } else if (shape <= CA_MARK_DIAMOND) {
    for (ptrdiff_t i = from; i < to; ++i) {
      point(i, x_, y_);
      Ca_Point::draw();
    }
  }
}

bool Ca_Line::nearest_point(double px, double py, double& x, double& y) const {
  if (!has_axes()) return false;
  const ptrdiff_t n = count();
  double best = INFINITY;
  for (ptrdiff_t i = 0; i < n; ++i) {
    double vx, vy, qx, qy;
    point(i, vx, vy);
    if (!ca_map(x_axis(), y_axis(), vx, vy, qx, qy)) continue;
    const double d = (qx - px) * (qx - px) + (qy - py) * (qy - py);
    if (d < best) best = d, x = vx, y = vy;
  }
  return best < INFINITY;
}

void Ca_Line::data_extent(Ca_Extent& xs, Ca_Extent& ys) const {
  const ptrdiff_t n = count();
  for (ptrdiff_t i = 0; i < n; ++i) {
    double x, y;
    point(i, x, y);
    ca_add_point(xs, ys, x, y);
  }
}

void Ca_Line::steps(int s) {
  if (s == steps_) return;
  steps_ = s;
  if (canvas()) canvas()->damage(CA_REPAINT_FULL);
}

void Ca_Line::kept_data_extent(Ca_Extent& xs, Ca_Extent& ys, unsigned long generation) const {
  const ptrdiff_t n = count();
  KeptExtent& k = kept_;
  if (generation != k.generation || n < k.count || xs.positive_only() != k.x_positive ||
      ys.positive_only() != k.y_positive) {
    k.generation = generation;
    k.count = 0;
    k.x_positive = xs.positive_only();
    k.y_positive = ys.positive_only();
    k.xs = Ca_Extent(k.x_positive);
    k.ys = Ca_Extent(k.y_positive);
  }
  for (ptrdiff_t i = k.count; i < n; ++i) {
    double x, y;
    point(i, x, y);
    ca_add_point(k.xs, k.ys, x, y);
  }
  k.count = n;
  // A point counts in both directions or in neither: the two are empty
  // together.
  if (k.xs.empty()) return;
  ca_add_point(xs, ys, k.xs.min(), k.ys.min());
  ca_add_point(xs, ys, k.xs.max(), k.ys.max());
}

void Ca_Line::point_count(int n) {
  point_count_ = n;
  count_changed();
}

void Ca_Line::data(int n, const double* x_data, const double* y_data) {
  point_count_ = n;
  x_data_ = x_data;
  y_data_ = y_data;
  count_changed();
}

void Ca_Line::count_changed() {
  if (drawn_count_ < 0 || !canvas()) return;  // not painted yet: its first paint draws it all
  const int n = count();
  if (n < drawn_count_)
    canvas()->damage(CA_REPAINT_FULL);  // drawn points must go
  else if (n > drawn_count_)
    request_growth();
}

// The points drawn lie all beyond one edge of the frame's inside, by more
// than a marker and half a pen reach: then so does every segment between
// them (a half-plane holds the segments between its points), stairs
// included. Missing points drew nothing.
bool Ca_Line::drawn_outside(ptrdiff_t from, ptrdiff_t to) const {
  const Ca_Canvas* c = canvas();
  if (!c || !has_axes()) return true;
  const Fl_Boxtype b = c->box();
  const double reach = ca_marker_reach(style_, size_, border_width_) + ca_pen_width(line_width_) / 2 + 1;
  const double left = c->x() + Fl::box_dx(b) - reach, top = c->y() + Fl::box_dy(b) - reach;
  const double right = c->x() + c->w() - Fl::box_dw(b) + Fl::box_dx(b) + reach;
  const double bottom = c->y() + c->h() - Fl::box_dh(b) + Fl::box_dy(b) + reach;
  bool all_left = true, all_right = true, all_above = true, all_below = true;
  for (ptrdiff_t i = from; i <= to; ++i) {
    double px, py;
    if (!vertex(i, px, py)) continue;
    all_left = all_left && px < left;
    all_right = all_right && px >= right;
    all_above = all_above && py < top;
    all_below = all_below && py >= bottom;
    if (!(all_left || all_right || all_above || all_below)) return false;
  }
  return true;
}

void Ca_Line::drop_oldest(int k) {
  if (k <= 0) return;
  // The kept extent counts the dropped points: it is found again.
  kept_.count = PTRDIFF_MAX;
  if (drawn_count_ < 0) return;  // never painted: nothing is on screen
  const int drawn = drawn_count_;
  if (drawn > 0) {
    // The segment to the first point kept goes too, when it was drawn.
    const ptrdiff_t last = k < drawn ? k : drawn - 1;
    if (!drawn_outside(0, last) && canvas()) canvas()->damage(CA_REPAINT_FULL);
  }
  drawn_count_ = drawn > k ? drawn - k : 0;
}
