// Ca_Extent: the smallest and the largest of a set of data values.
//
// Plot objects report their data through it (Ca_Object_::data_extent), and
// an axis fits its range to what they report (Ca_Axis_::fit_range). Only
// values that can be drawn count: finite ones, and on a logarithmic axis
// only those above 0.
//
//   Ca_Extent xs, ys(true);        // y for a logarithmic axis
//   line->data_extent(xs, ys);
//   if (!xs.empty()) printf("x from %g to %g\n", xs.min(), xs.max());
#ifndef CA_EXTENT_H
#define CA_EXTENT_H

#include <caplot/Ca_Export.h>

#include <cmath>

class CA_EXPORT Ca_Extent {
public:
  // An empty extent. With `positive_only` (for a logarithmic axis), values
  // of 0 or less do not count.
  explicit Ca_Extent(bool positive_only = false)
      : min_(HUGE_VAL), max_(-HUGE_VAL), positive_only_(positive_only) {}

  // Whether v would count: finite, and above 0 when positive_only().
  bool counts(double v) const { return std::isfinite(v) && (!positive_only_ || v > 0); }
  // Widens the extent to take in v, when v counts.
  void add(double v) {
    if (!counts(v)) return;
    if (v < min_) min_ = v;
    if (v > max_) max_ = v;
  }
  // True while no value has counted; min() and max() are then meaningless.
  bool empty() const { return !(min_ <= max_); }
  // The smallest and the largest value that counted.
  double min() const { return min_; }
  double max() const { return max_; }
  // Whether only values above 0 count.
  bool positive_only() const { return positive_only_; }

private:
  double min_;
  double max_;
  bool positive_only_;
};

// Adds the data point (x, y) to the extents of its two directions when both
// coordinates count: a point that cannot be drawn widens neither.
inline void ca_add_point(Ca_Extent& xs, Ca_Extent& ys, double x, double y) {
  if (!xs.counts(x) || !ys.counts(y)) return;
  xs.add(x);
  ys.add(y);
}

#endif
