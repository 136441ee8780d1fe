#include <caplot/Ca_ErrorBars.h>

#include <caplot/axes/Ca_Axis_.h>
#include <caplot/detail/band.h>
#include <caplot/detail/ca_map.h>
#include <caplot/detail/pen.h>

#include <FL/fl_draw.H>

#include <cmath>

Ca_ErrorBars::Ca_ErrorBars(int n, const double* x_data, const double* y_data, const double* y_error, int line_width,
                           Fl_Color color, int cap)
    : Ca_Object_(0),
      point_count_(n),
      x_data_(x_data),
      y_data_(y_data),
      y_minus_(y_error),
      y_plus_(y_error),
      line_width_(line_width),
      color_(color),
      cap_(cap) {}

namespace {

// One segment as a toolkit two-point loop of its own, cut to the band
// (band.h): both of its end pixels are drawn on every platform.
void segment(double ax, double ay, double bx, double by) { ca_draw_segment_loop(ax, ay, bx, by); }

// The pixel of an end of a bar on `axis`, from the centre's value and
// pixel: false when the error is missing (not finite). An end that maps to
// no pixel (0 or below on a logarithmic axis) lies infinitely far beyond
// the centre on the side of smaller values: `far_end` is then set, and the
// pixel lies well beyond the band, which cuts the bar at its edge.
bool bar_end(const Ca_Axis_* axis, double centre, double centre_pixel, double error, int side, double& pixel,
             bool& far_end) {
  if (!std::isfinite(error)) return false;
  const double v = centre + side * std::fabs(error);
  pixel = axis->to_pixel(v);
  far_end = !std::isfinite(pixel);
  if (far_end) {
    // Halving a positive value moves it toward the end that cannot be mapped.
    const double towards = axis->to_pixel(centre / 2) - centre_pixel;
    pixel = centre_pixel + (towards < 0 ? -4 : 4) * CA_BAND;
  }
  return true;
}

// One bar along an axis (vertical: `along_y`), from the centre (cx, cy),
// with its caps across it at each end that has one.
void bar(const Ca_Axis_* axis, bool along_y, double value, double cx, double cy, double minus, double plus, int cap) {
  const double c = along_y ? cy : cx;
  double lo = c, hi = c;
  bool lo_far = false, hi_far = false;
  const bool has_lo = bar_end(axis, value, c, minus, -1, lo, lo_far);
  const bool has_hi = bar_end(axis, value, c, plus, +1, hi, hi_far);
  if (!has_lo && !has_hi) return;
  if (along_y)
    segment(cx, lo, cx, hi);
  else
    segment(lo, cy, hi, cy);
  if (cap <= 0) return;
  const double half = cap / 2.0;
  for (int end = 0; end < 2; ++end) {
    const bool has = end ? has_hi && !hi_far : has_lo && !lo_far;
    if (!has) continue;
    const double p = end ? hi : lo;
    if (along_y)
      segment(cx - half, p, cx + half, p);
    else
      segment(p, cy - half, p, cy + half);
  }
}

}  // namespace

void Ca_ErrorBars::draw_bars(int from, int to) {
  drawn_count_ = to;
  fl_color(color_);
  fl_line_style(FL_SOLID, ca_pen_width(line_width_), 0);
  for (int i = from; i < to; ++i) {
    const double x = x_data_[i], y = y_data_[i];
    double px, py;
    if (!ca_map(x_axis(), y_axis(), x, y, px, py)) continue;  // missing: no bars
    if (y_minus_) bar(y_axis(), true, y, px, py, y_minus_[i], (y_plus_ ? y_plus_ : y_minus_)[i], cap_);
    if (x_minus_) bar(x_axis(), false, x, px, py, x_minus_[i], (x_plus_ ? x_plus_ : x_minus_)[i], cap_);
  }
  fl_line_style(0, 0, 0);
}

namespace {
int readable(const double* x, const double* y, int n) { return x && y && n > 0 ? n : 0; }
}  // namespace

void Ca_ErrorBars::draw() {
  if (!has_axes()) return;
  draw_bars(0, readable(x_data_, y_data_, point_count_));
}

void Ca_ErrorBars::draw_growth() {
  if (!has_axes()) return;
  const int n = readable(x_data_, y_data_, point_count_);
  const int from = drawn_count_ < 0 ? 0 : drawn_count_;
  if (from < n) draw_bars(from, n);
}

void Ca_ErrorBars::data_extent(Ca_Extent& xs, Ca_Extent& ys) const {
  const int n = readable(x_data_, y_data_, point_count_);
  for (int i = 0; i < n; ++i) {
    const double x = x_data_[i], y = y_data_[i];
    if (!xs.counts(x) || !ys.counts(y)) continue;
    ca_add_point(xs, ys, x, y);
    // Each end that is there counts, with the point's other coordinate.
    auto ends = [&](const double* minus, const double* plus, bool along_y) {
      if (!minus) return;
      const double m = minus[i], p = (plus ? plus : minus)[i];
      for (double e : {-std::fabs(m), std::fabs(p)}) {
        if (!std::isfinite(e)) continue;
        if (along_y)
          ca_add_point(xs, ys, x, y + e);
        else
          ca_add_point(xs, ys, x + e, y);
      }
    };
    ends(y_minus_, y_plus_, true);
    ends(x_minus_, x_plus_, false);
  }
}

bool Ca_ErrorBars::nearest_point(double px, double py, double& x, double& y) const {
  if (!has_axes()) return false;
  const int n = readable(x_data_, y_data_, point_count_);
  double best = INFINITY;
  for (int i = 0; i < n; ++i) {
    double qx, qy;
    if (!ca_map(x_axis(), y_axis(), x_data_[i], y_data_[i], qx, qy)) continue;
    const double d = (qx - px) * (qx - px) + (qy - py) * (qy - py);
    if (d < best) best = d, x = x_data_[i], y = y_data_[i];
  }
  return best < INFINITY;
}

void Ca_ErrorBars::repaint() {
  if (canvas()) canvas()->damage(CA_REPAINT_FULL);
}

void Ca_ErrorBars::y_error(const double* minus, const double* plus) {
  y_minus_ = minus;
  y_plus_ = plus ? plus : minus;
  repaint();
}

void Ca_ErrorBars::x_error(const double* minus, const double* plus) {
  x_minus_ = minus;
  x_plus_ = plus ? plus : minus;
  repaint();
}

void Ca_ErrorBars::color(Fl_Color c) {
  color_ = c;
  repaint();
}

void Ca_ErrorBars::line_width(int w) {
  line_width_ = w;
  repaint();
}

void Ca_ErrorBars::cap(int w) {
  cap_ = w;
  repaint();
}

void Ca_ErrorBars::point_count(int n) {
  point_count_ = n;
  count_changed();
}

void Ca_ErrorBars::data(int n, const double* x_data, const double* y_data) {
  point_count_ = n;
  x_data_ = x_data;
  y_data_ = y_data;
  count_changed();
}

void Ca_ErrorBars::count_changed() {
  if (drawn_count_ < 0 || !canvas()) return;  // its first paint draws it all
  const int n = readable(x_data_, y_data_, point_count_);
  if (n < drawn_count_)
    canvas()->damage(CA_REPAINT_FULL);
  else if (n > drawn_count_)
    request_growth();
}
