// Automatic ticks spaced for their labels (CA_FIT_LABELS):
// Ca_Axis_::fit_tick_labels().
//
// The automatic tick choice knows pixels, not texts: on 400 pixels it puts
// a label every 72 pixels, however wide the labels are ("1700000000",
// "0.0000000005"). With CA_FIT_LABELS the axis measures the labels it would
// draw, in its label font, and lets the automatic choice work with a wider
// tick spacing, and keep every label or only every 2nd or 5th, until no
// two of them come closer than a quarter of their height. The widest
// spacing (the axis's length) still labels every third power of ten on a
// logarithmic axis over sixty decades; then only every 10th, 20th, 50th
// ... of those labels is kept.
//
// The result is kept in the axis (fitted_spacing_, fitted_label_factor_),
// since only a drawing can measure texts: the scale and the grid each find
// it before they walk the ticks, from the same state, so they agree.
#include <caplot/axes/Ca_Axis_.h>

#include <caplot/detail/tick_walk.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <climits>
#include <cstdlib>
#include <initializer_list>

namespace {

// The next of 1, 2, 5, 10, 20, 50, ...
long long factor_after(long long f) {
  long long lead = f;
  while (lead >= 10) lead /= 10;
  return lead == 2 ? f / 2 * 5 : f * 2;
}

// Gives the drawing its font back (a font of size 0 was never set).
void restore_font(Fl_Font font, Fl_Fontsize size) {
  if (size > 0) fl_font(font, size);
}

}  // namespace

bool Ca_Axis_::labels_apart(bool vertical, int& count) {
  const Fl_Boxtype b = box();
  const double lo = vertical ? y() + Fl::box_dy(b) : x() + Fl::box_dx(b);
  const double hi = lo + (vertical ? h() - Fl::box_dh(b) : w() - Fl::box_dw(b));
  const int descent = fl_descent();
  bool apart = true;
  count = 0;
  double last_from = 0, last_to = 0;
  OnePerPixel labels;
  // The walk ends at the first overlap, and once past the box: the ticks
  // run from min_pixel towards max_pixel.
  const bool downwards = max_pixel_ < min_pixel_;
  for_each_shown_tick(*this, canvas_->margin(), [&](int index, double v, int exponent, double m, double step) {
    if (downwards ? m < lo : m > hi) return false;
    // As the scale draws them: one a pixel, none for a tick outside the box.
    if (!is_multiple(index, label_step_) || !labels.first_at(m) || !(m >= lo && m <= hi)) return true;
    char text[CA_LABEL_BYTES];
    format_tick_label(text, sizeof text, index, v, exponent, step);
    int tw = 0, th = 0;
    fl_measure(text, tw, th);
    const LabelReach reach = label_reach(vertical, tw, th, descent);
    const double middle = label_inside(m, reach, lo, hi);
    const double from = middle - reach.before, to = middle + reach.after, gap = th / 4.0;
    if (count > 0 && from < last_to + gap && last_from < to + gap) apart = false;
    last_from = from;
    last_to = to;
    ++count;
    return apart;
  });
  return apart;
}

void Ca_Axis_::fit_tick_labels(bool vertical) {
  fitted_spacing_ = 0;
  fitted_label_factor_ = 1;
  if (!(tick_layout_ & CA_FIT_LABELS) || (tick_layout_ & CA_NO_LABELS) || (tick_layout_ & 3) == 2) return;
  // A tick source (time axes) spaces its own labels.
  if (tick_interval_ != 0 || tick_source_ || !range_set_ || !canvas_ || tick_spacing_ <= 0) return;
  // A plot area wider than any screen comes from absurd geometry (margins
  // of millions of pixels), whose sequences are long and mostly off the
  // axis: such an axis is not fitted.
  const long long length = std::llabs(0LL + max_pixel_ - min_pixel_);
  if (length > (1 << 16)) return;

  // Measured in the label font; the drawing gets its own font back.
  const Fl_Font font = fl_font();
  const Fl_Fontsize size = fl_size();
  fl_font(tick_label_font_, tick_label_size_);

  // A candidate is taken when its labels keep apart and there is at
  // least one; failing that, the first whose labels keep apart (none may
  // show at all: a range between two labelled ticks), else the last tried.
  int found_spacing = 0, found_factor = 0;
  auto taken = [&](long long spacing, long long factor) {
    fitted_spacing_ = int(spacing);
    fitted_label_factor_ = int(factor);
    int count = 0;
    const bool apart = labels_apart(vertical, count);
    if (apart && !found_spacing) {
      found_spacing = fitted_spacing_;
      found_factor = fitted_label_factor_;
    }
    return apart && count > 0;
  };

  // Wider and wider spacings, each half as wide again as the last, up to
  // twice the axis's length (one or two labels at most on a linear axis);
  // at each, every label, every 2nd and every 5th. The automatic steps
  // are far apart (labels every 10, 20 or 100 units), and the end labels
  // moved inside the box need room too: every 5th label of a step that
  // labels too densely may fit where the next step leaves one label.
  long long spacing = tick_spacing_;
  for (;; spacing += spacing / 2 + 1) {
    for (long long factor : {1, 2, 5})
      if (taken(spacing, factor)) return restore_font(font, size);
    if (spacing > 2 * length || spacing > INT_MAX / 2) break;
  }
  // Still too close at the widest spacing (a logarithmic axis over many
  // decades labels every third power of ten): every 10th, 20th, 50th ...
  // label of it.
  for (long long factor = 10; factor <= 1000000; factor = factor_after(factor))
    if (taken(spacing, factor)) return restore_font(font, size);
  if (found_spacing) {
    fitted_spacing_ = found_spacing;
    fitted_label_factor_ = found_factor;
  }
  restore_font(font, size);
}
