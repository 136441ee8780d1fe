// Internal to the axes: the walk over an axis's ticks that the scale
// drawing (axis_draw.cpp) and the grid (grid.cpp) share, with the pixel
// filter on the canvas's margin and the test for tick kinds.
#ifndef CAPLOT_DETAIL_TICK_WALK_H
#define CAPLOT_DETAIL_TICK_WALK_H

#include <caplot/Ca_Canvas.h>
#include <caplot/axes/Ca_Axis_.h>

#include <cmath>
#include <limits>
#include <type_traits>

// Positions and lengths across the axis, computed wide and kept within
// +-2^24 pixels: far beyond any screen, and small enough that the drawing's
// sums and halvings of two of them never overflow an int, whatever tick
// length or inset a caller sets.
inline int clamp_across(long long v) {
  const long long limit = 1LL << 24;
  return int(v < -limit ? -limit : v > limit ? limit : v);
}

// The major tick length: tick_length, or the label size while it is 0.
inline int major_tick_length(const Ca_Axis_& a) {
  return clamp_across(a.tick_length() ? a.tick_length() : a.tick_label_size());
}

// Whether a tick index is a multiple of major_step or label_step. A step
// below 1 is read the way "multiple" reads: multiples of -n are those of
// n, and the only multiple of 0 is 0, so such a step marks one tick at most
// instead of dividing by zero.
inline bool is_multiple(int index, int step) {
  if (step == 0) return index == 0;
  if (step == -1) return true;  // no INT_MIN % -1 trap
  return index % step == 0;
}

// is_multiple() for the ticks of one walk, which on a linear axis come with
// consecutive indices: the remainder is counted on instead of divided out
// at every tick (a dense axis walks a million of them). Any other index,
// or another step (the walk's start sets the automatic steps), is divided.
class MultipleTest {
public:
  bool operator()(int index, int step) {
    if (step == 0) return index == 0;
    if (step == 1 || step == -1) return true;
    const long long size = step < 0 ? -(long long)step : step;
    if (step == step_ && index == next_) {
      remainder_ = remainder_ + 1 == size ? 0 : remainder_ + 1;
    } else {
      remainder_ = index % size;
      if (remainder_ < 0) remainder_ += size;
      step_ = step;
    }
    next_ = index + 1LL;
    return remainder_ == 0;
  }

private:
  int step_ = 0;
  long long next_ = 0, remainder_ = 0;
};

// Dense ticks cost pixels, not ticks: of the ticks of one kind (a tick
// mark, a grid line, a label) that fall on one pixel, only the first is
// drawn. A drawing keeps one of these per kind and asks it before it draws
// a tick of that kind. The pixel is the tick's rounded to the nearest
// whole one, as the drawing converts it; ticks a pixel or more apart never
// share one, so such an axis draws every tick.
class OnePerPixel {
public:
  // True when the tick at pixel m is the first of its kind there; it then
  // counts as drawn.
  // On a dense axis most ticks fall on the last pixel drawn, so that test
  // comes first and is two comparisons, without rounding.
  bool first_at(double m) {
    if (m >= low_ && m < high_) return false;
    const double pixel = std::floor(m + 0.5);
    low_ = pixel - 0.5;
    high_ = pixel + 0.5;
    return true;
  }

private:
  // The pixels whose rounding gives the last pixel drawn; NaN before the
  // first, which no tick lies between.
  double low_ = std::numeric_limits<double>::quiet_NaN();
  double high_ = std::numeric_limits<double>::quiet_NaN();
};

// The part of the axis, along it, where a tick can show: a box's extent
// (the axis's own, which clips the scale; the canvas's for the grid) and
// as far beyond as what is drawn at a tick may reach. Ticks outside it are
// not drawn: on an axis whose range maps to millions of pixels (an absurd
// margin, a zoom) they would cost their drawing and show nothing.
struct AlongWindow {
  double lo, hi;
  bool holds(double m) const { return m >= lo && m <= hi; }
};
inline AlongWindow along_window(long long from, long long size, double reach) {
  return {double(from) - reach, double(from + size) + reach};
}

// How far a label reaches along the axis from the pixel it is centred on:
// before it (towards smaller pixel coordinates) and after it. A horizontal
// axis centres a label's width on its tick; a vertical one puts the
// baseline a third of the text height below the tick, so the text's ascent
// lies above and its descent below.
struct LabelReach {
  double before, after;
};
inline LabelReach label_reach(bool vertical, int tw, int th, int descent) {
  if (vertical) return {double(th - descent - th / 3), double(th / 3 + descent)};
  return {tw / 2.0, tw / 2.0};
}

// The pixel a label is centred on when it must lie within lo..hi along the
// axis (CA_FIT_LABELS): its tick's pixel m, or moved inwards just enough;
// a label longer than lo..hi starts at lo.
inline double label_inside(double m, LabelReach r, double lo, double hi) {
  if (m + r.after > hi) m = hi - r.after;
  if (m - r.before < lo) m = lo + r.before;
  return m;
}

// Calls visit(index, value, exponent, pixel, step) for every tick of the axis's
// sequence that lands on the canvas's plot area or its margin. Along the
// direction from min_pixel to max_pixel, a tick more than `margin` pixels
// before min_pixel is skipped; the first one more than `margin` pixels
// beyond max_pixel ends the walk. A visitor that returns a bool ends the
// walk by returning false. The caller has run update_mapping().
template <class Visit>
void for_each_shown_tick(Ca_Axis_& axis, int margin_pixels, Visit visit) {
  const double dir = axis.max_pixel() >= axis.min_pixel() ? 1 : -1;
  const double margin = margin_pixels;  // negated as a double: no INT_MIN trap
  int index = -1, exponent = 0;
  double value = 0, step = 0;
  while (axis.next_tick(index, value, exponent, step)) {
    const double m = axis.to_pixel(value);
    if (!(dir * (m - axis.min_pixel()) >= -margin)) continue;  // a NaN pixel too
    if (dir * (m - axis.max_pixel()) > margin) break;
    if constexpr (std::is_same_v<decltype(visit(index, value, exponent, m, step)), bool>) {
      if (!visit(index, value, exponent, m, step)) break;
    } else {
      visit(index, value, exponent, m, step);
    }
  }
}

#endif
