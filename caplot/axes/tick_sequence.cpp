// The tick sequence of an axis: next_tick().
//
// Contents
//   - the work bound and the guards shared by both scales
//   - linear ticks: automatic or explicit step, running sum
//   - logarithmic ticks: decade by decade, with the decade tick count
//
// A sequence runs in the caller's four variables (index, value, exponent,
// step). A step of 0 starts it; every call that returns true delivers one
// tick; the first call that returns false ends it.
//
// Every sequence ends, whatever the axis holds. A start that would not lead
// to a finite, bounded walk (NaN or infinite ends, equal ends or a zero pixel
// extent under automatic ticks, tick_spacing 0, a logarithmic end that is
// not positive, more ticks than the budget below, a tick index that does not
// fit an int) delivers no tick at all. The last guard also keeps the step
// from being lost in the running sum: while |value / step| stays below
// 2^31, far under 2^52, every addition moves the value by the step to
// within a millionth of a step, so a started walk passes range_max after the
// number of ticks it was budgeted for (a logarithmic walk multiplies its
// values by ten every decade).
#include <caplot/axes/Ca_Axis_.h>

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Ticks in a decade of the running logarithmic sequence. It belongs to the
// iterator, not to an axis or to the caller: every logarithmic start writes
// it and every later logarithmic step reads it, so only one logarithmic
// sequence can be walked at a time (the axis drawing and the grid each run
// theirs to the end before the next starts).
int decade_ticks = 0;

// The most ticks a sequence may have: 64 per pixel of the axis's extent,
// plus 1024 so that a tiny or empty extent still gets a usable scale.
// Automatic ticks never come near it (they are at least 0.4 * tick_spacing
// pixels apart, so at most 2.5 per pixel even with tick_spacing 1); an
// explicit interval that asks for more than 64 ticks in one pixel paints
// that pixel over and over and is refused instead, so that a step like
// 1e-300 costs nothing rather than hanging the paint.
double tick_budget(int min_pixel, int max_pixel) {
  return 64.0 * (std::fabs(double(max_pixel) - double(min_pixel)) + 1) + 1024;
}

// Ends a sequence that could not start: no tick, as after its last one.
bool no_ticks(int& index, double& step) {
  index = -1;
  step = 0;
  return false;
}

}  // namespace

bool Ca_Axis_::next_tick(int& index, double& value, int& exponent, double& step) {
  if (!(scale_mode_ & CA_LOG)) {
    // --- Linear: continue --------------------------------------------------
    if (step != 0) {
      // Written as "not at or below" so that a NaN end also ends the walk.
      if (!(value <= range_max_)) {
        index = -1;
        return false;
      }
      value = value + step;  // a running sum, never recomputed from the index
      index = index + 1;
      return true;
    }

    // --- Linear: start -------------------------------------------------------
    const double budget = tick_budget(min_pixel_, max_pixel_);
    if (!std::isfinite(range_min_) || !std::isfinite(range_max_)) return no_ticks(index, step);
    if (tick_interval_ < 0) {
      step = -tick_interval_;
      if (!std::isfinite(step)) return no_ticks(index, step);
      exponent = int(std::floor(std::log10(step)));
    } else if (tick_interval_ >= 0) {
      // g: how many intervals of tick_spacing pixels the axis spans.
      const double g = std::abs(min_pixel_ - max_pixel_) / double(tick_spacing_);
      // Equal ends, a zero extent or tick_spacing 0 leave no finite power.
      const double e = std::floor(std::log10(std::fabs(range_max_ - range_min_) / g));
      if (!std::isfinite(e)) return no_ticks(index, step);
      exponent = int(e);
      const double unit = std::pow(10.0, exponent);
      if (tick_interval_ > 0) {
        step = tick_interval_ * unit;
      } else {
        // The largest of 5, 2 and 1 times the power of ten that spans at
        // most tick_spacing pixels. The signed difference is meant: a
        // downward range falls through to the last row.
        const double span = range_max_ - range_min_;
        if (span / (5 * unit) >= g) {
          step = 5 * unit;
          major_step_ = 2;
          label_step_ = 4;
        } else if (span / (2 * unit) >= g) {
          step = 2 * unit;
          major_step_ = 5;
          label_step_ = 5;
        } else {
          step = unit;
          major_step_ = 5;
          label_step_ = 10;
        }
      }
    } else {
      return no_ticks(index, step);  // a NaN interval
    }
    if (!(step > 0) || !std::isfinite(step)) return no_ticks(index, step);

    // The largest multiple of the step not above range_min, and its k.
    value = std::floor(range_min_ / step) * step;
    const double k = std::floor(value / step + 0.5);
    const double count = (range_max_ - value) / step;
    if (!std::isfinite(value) || !(count <= budget) || !(std::fabs(k) <= INT_MAX - budget - 2))
      return no_ticks(index, step);
    index = int(k);
    return true;
  }

  // --- Logarithmic: continue -------------------------------------------------
  if (step != 0) {
    if (!(value <= range_max_)) {
      index = index - 1;
      return false;
    }
    if (decade_ticks == 0) {
      exponent = exponent + 1;
      index = index + 1;
      value = value * 10;
      return true;
    }
    if (index == decade_ticks) {  // the decade is complete
      exponent = exponent + 1;
      step = step * 10;
      if (decade_ticks > 9) {
        index = 2;
        value = 2 * step;
      } else {
        index = 1;
        value = step;
      }
      return true;
    }
    value = value + step;
    index = index + 1;
    return true;
  }

  // --- Logarithmic: start ----------------------------------------------------
  const double budget = tick_budget(min_pixel_, max_pixel_);
  // The logarithms need two positive, finite ends.
  if (!(range_min_ > 0) || !(range_max_ > 0) || !std::isfinite(range_min_) || !std::isfinite(range_max_))
    return no_ticks(index, step);
  int E = int(std::floor(std::log10(range_min_)));
  double factor;
  if (tick_interval_ != 0) {
    factor = std::fabs(tick_interval_);
    const double g = std::floor(10 / factor + 0.5);
    if (!std::isfinite(factor) || !(g <= budget)) return no_ticks(index, step);
    decade_ticks = int(g);
  } else {
    // How many tick_spacing slots one decade spans, truncated. The cases
    // are tested on the real number so that a NaN or infinite quotient
    // (equal ends, tick_spacing 0) picks a row without an int conversion.
    const double d = std::abs(max_pixel_ - min_pixel_) / (std::log10(range_max_ / range_min_) * tick_spacing_);
    if (d >= 6) {
      major_step_ = 5;
      label_step_ = 10;
      factor = 1;
      decade_ticks = 10;
    } else if (d >= 3) {
      major_step_ = 5;
      label_step_ = 5;
      factor = 2;
      decade_ticks = 5;
    } else if (d >= 2) {
      major_step_ = 2;
      label_step_ = 2;
      factor = 5;
      decade_ticks = 2;
    } else {
      major_step_ = 3;
      label_step_ = 3;
      factor = 1;
      decade_ticks = 0;
      E = E / 3 * 3;  // labels every thousandfold
    }
  }
  index = decade_ticks;
  exponent = E - 1;
  value = std::pow(10.0, E - 1);
  step = factor * value;
  if (decade_ticks != 0) {
    value = value * 10;  // the power of ten at or below range_min
  } else {
    exponent = E - 2;
    value = value / 10;
    index = 1;
  }
  // A start so small that its power of ten underflows has no tick to give.
  if (!(value > 0) || !std::isfinite(value) || !(step > 0)) return no_ticks(index, step);
  // Every decade (every decade_ticks ticks) multiplies the values by ten:
  // the walk covers the decades from the start to range_max, plus one.
  const double decades = std::log10(range_max_) - std::log10(value) + 2;
  if (!(decades * (decade_ticks > 0 ? decade_ticks : 1) <= budget)) return no_ticks(index, step);
  return true;
}
