#include <caplot/Ca_Band.h>

#include <caplot/axes/Ca_Axis_.h>
#include <caplot/detail/band.h>
#include <caplot/detail/ca_map.h>

#include <FL/fl_draw.H>

#include <vector>

Ca_Band::Ca_Band(int n, const double* x, const double* low, const double* high, Fl_Color color)
    : point_count_(n), x_(x), low_(low), high_(high), value_(0), color_(color) {}

Ca_Band::Ca_Band(int n, const double* x, const double* y, double value, Fl_Color color)
    : point_count_(n), x_(x), low_(nullptr), high_(y), value_(value), color_(color) {}

bool Ca_Band::edges(ptrdiff_t i, double& px, double& low_py, double& high_py) const {
  const double low = low_ ? low_[i] : value_;
  return ca_map(x_axis(), y_axis(), x_[i], high_[i], px, high_py) && ca_map(x_axis(), y_axis(), x_[i], low, px, low_py);
}

// Each piece is one polygon: the high edge forwards, the low edge back.
// Pieces drawn one after another over shared points (an append starts at
// the last point drawn before) cover the same pixels as one polygon: the
// edge they share lies on a whole pixel column once the toolkit has
// rounded it, and the X server fills by pixel centres.
void Ca_Band::fill(ptrdiff_t from, ptrdiff_t to) {
  if (!has_axes()) return;
  fl_color(color_);
  std::vector<double> high, low, polygon;
  auto flush = [&]() {
    if (high.size() >= 4) {  // two points at least: a piece with an area
      polygon.assign(high.begin(), high.end());
      for (size_t k = low.size(); k >= 2; k -= 2) polygon.insert(polygon.end(), {low[k - 2], low[k - 1]});
      ca_clip_polygon(polygon);
      if (polygon.size() >= 6) {
        fl_begin_complex_polygon();
        for (size_t k = 0; k < polygon.size(); k += 2) fl_vertex(polygon[k], polygon[k + 1]);
        fl_end_complex_polygon();
      }
    }
    high.clear();
    low.clear();
  };
  for (ptrdiff_t i = from; i < to; ++i) {
    double px, lo, hi;
    if (!edges(i, px, lo, hi)) {
      flush();
      continue;
    }
    high.insert(high.end(), {px, hi});
    low.insert(low.end(), {px, lo});
  }
  flush();
}

void Ca_Band::draw() {
  drawn_count_ = count();
  fill(0, drawn_count_);
}

void Ca_Band::draw_growth() {
  const int n = count();
  const int from = drawn_count_ < 0 ? 0 : drawn_count_;
  drawn_count_ = n;
  if (from < n) fill(from > 0 ? from - 1 : 0, n);
}

void Ca_Band::data_extent(Ca_Extent& xs, Ca_Extent& ys) const {
  const ptrdiff_t n = count();
  for (ptrdiff_t i = 0; i < n; ++i) {
    ca_add_point(xs, ys, x_[i], high_[i]);
    ca_add_point(xs, ys, x_[i], low_ ? low_[i] : value_);
  }
}

void Ca_Band::count_changed() {
  if (drawn_count_ < 0 || !canvas()) return;  // not painted yet: its first paint draws it all
  const int n = count();
  if (n < drawn_count_)
    canvas()->damage(CA_REPAINT_FULL);
  else if (n > drawn_count_)
    request_growth();
}

void Ca_Band::point_count(int n) {
  point_count_ = n;
  count_changed();
}

void Ca_Band::data(int n, const double* x, const double* low, const double* high) {
  point_count_ = n;
  x_ = x;
  low_ = low;
  high_ = high;
  count_changed();
}

void Ca_Band::data(int n, const double* x, const double* y, double value) {
  point_count_ = n;
  x_ = x;
  low_ = nullptr;
  high_ = y;
  value_ = value;
  count_changed();
}

void Ca_Band::color(Fl_Color c) {
  color_ = c;
  if (canvas()) canvas()->damage(CA_REPAINT_FULL);
}
