// The tick sequence of an axis: next_tick().
//
// Contents
//   - the bounds and the guards shared by both scales
//   - the linear tick index of values far from zero
//   - the sequence: each call goes to the start or the continuation of its scale
//   - linear ticks: the start (automatic or explicit step), the running sum
//   - logarithmic ticks: the start (ticks a decade, the count), decade by decade
//
// A sequence runs in the caller's four variables (index, value, exponent,
// step). A step of 0 starts it; every call that returns true delivers one
// tick; the first call that returns false ends it.
//
// Every sequence ends, whatever the axis holds. Its start counts the ticks
// the walk will deliver, from the range and the step alone (the pixel
// extent plays no part), and refuses, delivering no tick at all, a sequence
// of more than CA_MAX_TICKS ticks or one that could not end: NaN or
// infinite ends, equal ends or a zero pixel extent under automatic ticks,
// tick_spacing 0, a logarithmic end that is not positive, a step too small
// beside the values for the running sum to carry it. A value that would
// overflow to infinity ends a walk that has started.
//
// The count is made with the walk's own arithmetic where it can be (the
// decade steps, the powers of ten) and with products where the walk adds;
// the two differ only where a tick falls on range_max to within rounding,
// so a walk delivers at most one tick more or fewer than its start counted.
#include <caplot/axes/Ca_Axis_.h>
#include <caplot/detail/pow10.h>

#include <algorithm>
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

// The most ticks a started sequence may count. One more than CA_MAX_TICKS,
// so that a sequence of CA_MAX_TICKS ticks that its start counts one too
// many (a tick on range_max) is still delivered; a walk therefore delivers
// at most CA_MAX_TICKS + 2 ticks.
const double kMostTicks = double(CA_MAX_TICKS) + 1;

// Ends a sequence that could not start: no tick, as after its last one.
bool no_ticks(int& index, double& step) {
  index = -1;
  step = 0;
  return false;
}

// --- The linear tick index ---------------------------------------------------

// The least common multiple of the steps that pick major and labelled
// ticks, read the way the callers test them: a step of -n marks the
// multiples of n, and a step of 0 only the index 0.
long long common_multiple(int a, int b) {
  long long x = a == 0 ? 1 : std::llabs(a), y = b == 0 ? 1 : std::llabs(b);
  long long p = x, q = y;
  while (q) {
    const long long r = p % q;
    p = q;
    q = r;
  }
  return x / p * y;
}

// The index of the linear tick k steps from zero. Callers use it only to
// test for multiples of major_step and label_step. Up to 2^30 it is k
// itself. Further out (a time axis in seconds since 1970, in tenths) k is
// replaced by a number congruent to it modulo both steps, of the same sign,
// at least 2^28 away from zero and below 2^30 in size: the same ticks are
// major and labelled, the index 0 (a step of 0 marks only that one) is
// never reached by a walk that does not cross zero, and a walk of
// CA_MAX_TICKS more ticks stays within an int. Steps whose common multiple
// exceeds 2^28 leave no such number: the sequence is refused.
bool linear_index(double k, int major, int label, int& index) {
  const double near = 1 << 30;
  if (std::fabs(k) <= near) {
    index = int(k);
    return true;
  }
  const long long m = common_multiple(major, label);
  if (m > (1LL << 28)) return false;
  const long long base = (1LL << 29) / m * m;  // a multiple of m, at least 2^28
  const long long r = (long long)std::fmod(std::fabs(k), double(m));
  index = int(k > 0 ? base + r : -(base + r));
  return true;
}

}  // namespace

// --- The sequence --------------------------------------------------------------

// The starts are long and run once a sequence; the continuations run for
// every tick. Kept out of next_tick(), the starts leave it the small frame
// of a continuation, which a dense axis calls a million times a paint.
#if defined(__GNUC__)
#define CA_NOINLINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define CA_NOINLINE __declspec(noinline)
#else
#define CA_NOINLINE
#endif

bool Ca_Axis_::next_tick(int& index, double& value, int& exponent, double& step) {
  if (tick_source_) {
    if (step == 0) major_step_ = label_step_ = 1;  // every tick of a source is labelled
    return tick_source_(*this, index, value, exponent, step, tick_source_data_);
  }
  if (scale_mode_ & CA_LOG)
    return step != 0 ? next_log_tick(index, value, exponent, step) : start_log_ticks(index, value, exponent, step);
  return step != 0 ? next_linear_tick(index, value, step) : start_linear_ticks(index, value, exponent, step);
}

// --- Linear ticks ----------------------------------------------------------------

bool Ca_Axis_::next_linear_tick(int& index, double& value, double step) const {
  // Written as "not at or below" so that a NaN end also ends the walk.
  if (!(value <= range_max_) || !std::isfinite(value + step)) {
    index = -1;
    return false;
  }
  value = value + step;  // a running sum, never recomputed from the index
  index = index + 1;
  return true;
}

// The largest of 5, 2 and 1 times `unit` that spans at most tick_spacing
// pixels, with the major and label steps that go with it; g is how many
// intervals of tick_spacing pixels the axis spans. The signed difference is
// meant: a downward range falls through to the last row.
double Ca_Axis_::automatic_linear_step(double unit, double g) {
  const double span = range_max_ - range_min_;
  if (span / (5 * unit) >= g) {
    major_step_ = 2;
    label_step_ = 4;
    return 5 * unit;
  }
  if (span / (2 * unit) >= g) {
    major_step_ = 5;
    label_step_ = 5;
    return 2 * unit;
  }
  major_step_ = 5;
  label_step_ = 10;
  return unit;
}

int Ca_Axis_::automatic_spacing() const {
  return (tick_layout_ & CA_FIT_LABELS) && fitted_spacing_ > 0 ? fitted_spacing_ : tick_spacing_;
}

CA_NOINLINE bool Ca_Axis_::start_linear_ticks(int& index, double& value, int& exponent, double& step) {
  if (!std::isfinite(range_min_) || !std::isfinite(range_max_)) return no_ticks(index, step);
  if (tick_interval_ < 0) {
    step = -tick_interval_;
    if (!std::isfinite(step)) return no_ticks(index, step);
    exponent = int(std::floor(std::log10(step)));
  } else if (tick_interval_ >= 0) {
    // g: how many intervals of tick_spacing pixels the axis spans.
    const double g = std::abs(min_pixel_ - max_pixel_) / double(automatic_spacing());
    // Equal ends, a zero extent or tick_spacing 0 leave no finite power.
    const double e = std::floor(std::log10(std::fabs(range_max_ - range_min_) / g));
    if (!std::isfinite(e)) return no_ticks(index, step);
    exponent = int(e);
    const double unit = ca_pow10(exponent);
    if (tick_interval_ > 0) {
      step = tick_interval_ * unit;
    } else {
      step = automatic_linear_step(unit, g);
      if (tick_layout_ & CA_FIT_LABELS) label_step_ *= fitted_label_factor_;
    }
  } else {
    return no_ticks(index, step);  // a NaN interval
  }
  if (!(step > 0) || !std::isfinite(step)) return no_ticks(index, step);

  // The largest multiple of the step not above range_min, and its k.
  value = std::floor(range_min_ / step) * step;
  if (!std::isfinite(value)) return no_ticks(index, step);
  // The ticks up to range_max, and the first one above it.
  const double ticks = value <= range_max_ ? std::floor((range_max_ - value) / step) + 2 : 1;
  if (!(ticks <= kMostTicks)) return no_ticks(index, step);
  // Each addition rounds by at most half a unit in the last place of the
  // values, and every addition of a step rounds the same way: over the
  // walk that adds up. It must stay below a quarter of the step and of the
  // last decimal the automatic labels show, so that every tick lands where
  // its k puts it, no tick is skipped or repeated, and every label reads
  // right. A step lost beside the values (1e17 + 1) fails this too.
  const double largest = std::max(std::fabs(value), std::fabs(range_max_));
  const double drift = ticks * largest * 0x1p-53;
  if (!(drift <= std::min(step, ca_pow10(exponent)) / 4)) return no_ticks(index, step);
  if (!linear_index(std::floor(value / step + 0.5), major_step_, label_step_, index)) return no_ticks(index, step);
  return true;
}

// --- Logarithmic ticks -------------------------------------------------------------

bool Ca_Axis_::next_log_tick(int& index, double& value, int& exponent, double& step) const {
  if (!(value <= range_max_)) {
    index = index - 1;
    return false;
  }
  double next;
  if (decade_ticks == 0) {
    next = value * 10;
  } else if (index == decade_ticks) {  // the decade is complete
    next = (decade_ticks > 9 ? 2 : 1) * (step * 10);
  } else {
    next = value + step;
  }
  if (!std::isfinite(next)) {  // past the largest double: no tick there
    index = index - 1;
    return false;
  }
  if (decade_ticks == 0) {
    exponent = exponent + 1;
    index = index + 1;
  } else if (index == decade_ticks) {
    exponent = exponent + 1;
    step = step * 10;
    index = decade_ticks > 9 ? 2 : 1;
  } else {
    index = index + 1;
  }
  value = next;
  return true;
}

// The automatic ticks of a decade: how many tick_spacing slots one decade
// spans, truncated, picks the row. The rows are tested on the real number
// so that a NaN or infinite quotient (equal ends, tick_spacing 0) picks a
// row without an int conversion. Sets the factor of the decade's unit that
// the ticks advance by and G, and may round the start exponent E down to a
// multiple of 3.
void Ca_Axis_::automatic_log_ticks(int& E, double& factor, double& ticks_a_decade) {
  const double d = std::abs(max_pixel_ - min_pixel_) / (std::log10(range_max_ / range_min_) * automatic_spacing());
  if (d >= 6) {
    major_step_ = 5;
    label_step_ = 10;
    factor = 1;
    ticks_a_decade = 10;
  } else if (d >= 3) {
    major_step_ = 5;
    label_step_ = 5;
    factor = 2;
    ticks_a_decade = 5;
  } else if (d >= 2) {
    major_step_ = 2;
    label_step_ = 2;
    factor = 5;
    ticks_a_decade = 2;
  } else {
    major_step_ = 3;
    label_step_ = 3;
    factor = 1;
    ticks_a_decade = 0;
    E = E / 3 * 3;  // labels every thousandfold
    // Only here does the index count on through the decades, so that a
    // larger label step keeps fewer labels: with more ticks a decade, the
    // index restarts in each decade.
    if (tick_layout_ & CA_FIT_LABELS) label_step_ *= fitted_label_factor_;
  }
}

namespace {

// The ticks a logarithmic walk delivers from start_value, counted decade
// by decade with the walk's own steps: at most one loop per decade of the
// double range (about 630). Stops counting past kMostTicks.
double count_log_ticks(double start_value, double start_step, int G, double range_max) {
  double ticks = 1;  // the first tick
  if (G == 0) {
    for (double v = start_value; v <= range_max && ticks <= kMostTicks; ticks += 1) {
      v = v * 10;
      if (!std::isfinite(v)) break;
    }
  } else if (start_value <= range_max) {
    const double first = G > 9 ? 2 : 1;  // the index a decade starts at
    for (double s = start_step * 10; ticks <= kMostTicks && std::isfinite(first * s); s = s * 10) {
      // This decade delivers first * s, (first + 1) * s, ... G * s, and
      // the walk ends in it at the first of them above range_max.
      if (G * s <= range_max) {
        ticks += G - first + 1;
        continue;
      }
      ticks += std::max(first, std::min(double(G), std::floor(range_max / s) + 1)) - first + 1;
      break;
    }
  }
  return ticks;
}

}  // namespace

CA_NOINLINE bool Ca_Axis_::start_log_ticks(int& index, double& value, int& exponent, double& step) {
  // The logarithms need two positive, finite ends.
  if (!(range_min_ > 0) || !(range_max_ > 0) || !std::isfinite(range_min_) || !std::isfinite(range_max_))
    return no_ticks(index, step);
  int E = int(std::floor(std::log10(range_min_)));
  double factor, ticks_a_decade;
  if (tick_interval_ != 0) {
    factor = std::fabs(tick_interval_);
    ticks_a_decade = std::floor(10 / factor + 0.5);
    // More than 2^30 ticks a decade could not be numbered (and no walk
    // that starts in such a decade ends within the bound anyway).
    if (!std::isfinite(factor) || !(ticks_a_decade <= (1 << 30))) return no_ticks(index, step);
  } else {
    automatic_log_ticks(E, factor, ticks_a_decade);
  }
  const int G = int(ticks_a_decade);
  double start_value = ca_pow10(E - 1);
  const double start_step = factor * start_value;
  if (G != 0)
    start_value = start_value * 10;  // the power of ten at or below range_min
  else
    start_value = start_value / 10;
  // A start so small that its power of ten underflows has no tick to give.
  if (!(start_value > 0) || !std::isfinite(start_value) || !(start_step > 0)) return no_ticks(index, step);
  if (!(count_log_ticks(start_value, start_step, G, range_max_) <= kMostTicks)) return no_ticks(index, step);

  decade_ticks = G;
  step = start_step;
  value = start_value;
  if (G != 0) {
    index = G;
    exponent = E - 1;
  } else {
    index = 1;
    exponent = E - 2;
  }
  return true;
}
