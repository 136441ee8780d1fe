// Fitting axes to data: Ca_Axis_::fit_range() and Ca_Canvas::fit_axes().
//
// Contents
//   - the data of the objects bound to an axis, read whole or as the
//     objects keep it (a plot's fit before every paint)
//   - a single value made a range
//   - widening to ticks: linear (arithmetic on the step), logarithmic (the
//     ticks themselves)
//   - fit_range()
//   - trial_ticks(): the tick sequence of a range the axis does not hold
//
// The widened range must carry a tick at both ends under its own tick
// step, and that step depends on the range: on an automatic axis a wider
// range may take a coarser step. So the widening is repeated on the step
// of the range it produced until both agree; a step that does not divide
// the previous one moves on to a coarser step, which ends the search in a
// few rounds.
#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Object_.h>
#include <caplot/axes/Ca_Axis_.h>
#include <caplot/detail/pow10.h>

#include <algorithm>
#include <cmath>

namespace {

bool is_log(const Ca_Axis_* a) { return a && (a->scale_mode() & CA_LOG); }

// 10^e for a whole number e (a logarithm's floor or ceiling), correctly
// rounded; a NaN or infinite e gives what std::pow gives.
double decade(double e) {
  if (!std::isfinite(e)) return std::pow(10.0, e);
  return ca_pow10(int(std::max(-400.0, std::min(400.0, e))));
}

// v to 12 significant digits, so that a value that carries the rounding of
// its arithmetic (3 * 0.1 = 0.30000000000000004) becomes the decimal it
// stands for, and -0 becomes 0 (no "-0" label at the end of a range).
double decimal(double v) {
  if (v == 0 || !std::isfinite(v)) return v == 0 ? 0.0 : v;
  const int places = 11 - int(std::floor(std::log10(std::fabs(v))));
  // Powers of ten up to 10^22 are exact, so the division rounds once.
  if (places > 0 && places <= 22) {
    const double p = ca_pow10(places);
    return std::round(v * p) / p;
  }
  if (places <= 0 && places >= -22) {
    const double p = ca_pow10(-places);
    return std::round(v / p) * p;
  }
  return v;
}

// Within a millionth of a step of a multiple of the step: on the tick.
bool on_step(double v, double step) {
  const double q = v / step;
  return std::fabs(q - std::round(q)) <= 1e-6;
}

// The multiple of the step at or below v (down) or at or above it (up); a
// value on a tick stays there.
double to_step(double v, double step, bool up) {
  const double q = v / step;
  const double k = on_step(v, step) ? std::round(q) : up ? std::ceil(q) : std::floor(q);
  return decimal(k * step);
}

// A power of ten above the step: a multiple of every 1, 2 or 5 times a
// smaller power, so ranges widened to it lie on the ticks of those steps.
double coarser_step(double step) { return decade(std::floor(std::log10(step)) + 1); }

// a and b equal to within rounding.
bool same(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::fabs(b); }

}  // namespace

// --- The data of the bound objects -----------------------------------------

// The extent of the values of the objects bound to the axis, as the axis
// counts them (positive ones only on a logarithmic axis). Generation 0
// reads every object's data whole; another reads the extents the objects
// keep (Ca_Object_::kept_data_extent).
Ca_Extent Ca_Axis_::bound_data(unsigned long generation) const {
  Ca_Extent data(scale_mode_ & CA_LOG);
  for (Ca_ObjectNode* n = canvas_->first_object(); n; n = n->next) {
    const Ca_Object_* o = n->object;
    if (!o->visible()) continue;  // a hidden object is out of the picture
    // The other direction counts the points its own axis can draw.
    if (o->x_axis() == this) {
      Ca_Extent ys(is_log(o->y_axis()));
      generation ? o->kept_data_extent(data, ys, generation) : o->data_extent(data, ys);
    } else if (o->y_axis() == this) {
      Ca_Extent xs(is_log(o->x_axis()));
      generation ? o->kept_data_extent(xs, data, generation) : o->data_extent(xs, data);
    }
  }
  return data;
}

namespace {

// --- A single value made a range ---------------------------------------------

// lo == hi: v - |v|/10 .. v + |v|/10 (-1 .. 1 for 0), or on a logarithmic
// axis the decade around it; beyond the doubles (or below their
// resolution) the value stays alone.
void widen_single_value(bool log, double& lo, double& hi) {
  const double v = lo;
  if (log) {
    lo = v / std::sqrt(10.0);
    hi = v * std::sqrt(10.0);
  } else {
    const double h = v != 0 ? std::fabs(v) / 10 : 1;
    lo = v - h;
    hi = v + h;
  }
  if (!std::isfinite(lo) || !std::isfinite(hi) || !(lo < hi) || (log && !(lo > 0))) lo = hi = v;
}

}  // namespace

// --- Widening to ticks -------------------------------------------------------

// A linear axis of its own ticks: arithmetic on the step, repeated on the
// step of the widened range until both agree (see the top).
void Ca_Axis_::widen_to_step(double lo, double hi, double& a, double& b) {
  double step, below, above;
  if (!trial_ticks(lo, hi, lo, hi, step, below, above)) return;
  for (int round = 0; round < 40; ++round) {
    const double wa = to_step(lo, step, false), wb = to_step(hi, step, true);
    if (!std::isfinite(wa) || !std::isfinite(wb)) break;  // the data is kept unwidened
    a = wa;
    b = wb;
    double own;
    if (!trial_ticks(a, b, lo, hi, own, below, above)) break;
    if (on_step(a, own) && on_step(b, own)) break;
    step = own > step ? own : coarser_step(step);
  }
}

// The ticks of a logarithmic axis (or of a tick source: months are not all
// as long) are not multiples of one step: the ends are the ticks around
// the data, taken from the sequence itself.
void Ca_Axis_::widen_to_sequence(double lo, double hi, double& a, double& b) {
  double step, below, above;
  bool fitted = false;
  for (int round = 0; round < 8 && !fitted; ++round) {
    if (!trial_ticks(a, b, lo, hi, step, below, above)) break;
    below = decimal(below);
    above = decimal(above);
    fitted = same(below, a) && same(above, b);
    a = below;
    b = above;
  }
  if (fitted) return;
  if (tick_source_) {
    a = lo, b = hi;  // the data as it is
    return;
  }
  // Whole decades: ticks of every automatic sequence.
  a = decade(std::floor(std::log10(lo)));
  b = decade(std::ceil(std::log10(hi)));
  if (!(a > 0) || !std::isfinite(b) || !(a < b)) a = lo, b = hi;
}

bool Ca_Axis_::fit_range() { return fit_range(0); }

bool Ca_Axis_::fit_range(unsigned long generation) {
  if (!canvas_) return false;
  const Ca_Extent data = bound_data(generation);
  if (data.empty()) return false;
  const bool log = scale_mode_ & CA_LOG;
  double lo = data.min(), hi = data.max();
  if (lo == hi) widen_single_value(log, lo, hi);
  double a = lo, b = hi;
  if (!log && !tick_source_)
    widen_to_step(lo, hi, a, b);
  else
    widen_to_sequence(lo, hi, a, b);
  if (!(range_set_ && a == range_min_ && b == range_max_)) {
    range_min(a);
    range_max(b);
  }
  return true;
}

void Ca_Canvas::fit_axes() {
  for (Ca_Axis_* a = axis_list_; a; a = a->next_axis()) a->fit_range();
}

// --- The tick sequence of a trial range ------------------------------------

bool Ca_Axis_::trial_ticks(double a, double b, double lo, double hi, double& step, double& below, double& above) {
  // What the trial changes, put back at the end: the range, the mapping and
  // the steps an automatic sequence writes.
  const double saved_min = range_min_, saved_max = range_max_, saved_scale = pixel_scale_,
               saved_offset = pixel_offset_;
  const int saved_min_pixel = min_pixel_, saved_max_pixel = max_pixel_, saved_major = major_step_,
            saved_label = label_step_;
  const bool saved_set = range_set_;
  range_min_ = a;
  range_max_ = b;
  range_set_ = true;
  update_mapping();

  int index = -1, exponent = 0;
  double value = 0;
  double s = 0;
  bool any = false, found_below = false, found_above = false;
  while (next_tick(index, value, exponent, s)) {
    if (!any) step = s;
    any = true;
    if (value <= lo || same(value, lo)) below = value, found_below = true;
    if (value >= hi || same(value, hi)) {
      above = value;
      found_above = true;
      break;  // the ticks beyond tell nothing more
    }
  }

  range_min_ = saved_min;
  range_max_ = saved_max;
  range_set_ = saved_set;
  pixel_scale_ = saved_scale;
  pixel_offset_ = saved_offset;
  min_pixel_ = saved_min_pixel;
  max_pixel_ = saved_max_pixel;
  major_step_ = saved_major;
  label_step_ = saved_label;
  return any && found_below && found_above && step > 0;
}
