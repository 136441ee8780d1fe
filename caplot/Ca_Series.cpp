#include <caplot/Ca_Series.h>

Ca_Series::Ca_Series(int line_style, int line_width, Fl_Color color, int style, int size, Fl_Color border_color,
                     int border_width)
    : Ca_Line(0, nullptr, nullptr, line_style, line_width, color, style, size, border_color, border_width) {}

Ca_Series::Ca_Series(const Ca_LineStyle& look) : Ca_Line(0, nullptr, nullptr, look) {}

// The vectors may move to new storage as they grow: data() hands the line
// the arrays and the count in one call, and paints the new point alone.
void Ca_Series::add(double x, double y) {
  if (max_points_ > 0 && start_ >= size_t(max_points_)) compact();
  xs_.push_back(x);
  ys_.push_back(y);
  if (max_points_ > 0 && xs_.size() - start_ > size_t(max_points_)) {
    const size_t k = xs_.size() - start_ - size_t(max_points_);
    drop_oldest(int(k));  // reads the points it drops, still in place
    start_ += k;
  }
  data(int(xs_.size() - start_), xs_.data() + start_, ys_.data() + start_);
}

void Ca_Series::clear() {
  xs_.clear();
  ys_.clear();
  start_ = 0;
  data(0, xs_.data(), ys_.data());
}

// The line is told of the new place of the same points: nothing to paint.
void Ca_Series::compact() const {
  if (start_ == 0) return;
  xs_.erase(xs_.begin(), xs_.begin() + ptrdiff_t(start_));
  ys_.erase(ys_.begin(), ys_.begin() + ptrdiff_t(start_));
  start_ = 0;
  Ca_Series* self = const_cast<Ca_Series*>(this);
  self->data(int(xs_.size()), xs_.data(), ys_.data());
}

const std::vector<double>& Ca_Series::xs() const {
  compact();
  return xs_;
}

const std::vector<double>& Ca_Series::ys() const {
  compact();
  return ys_;
}

// Room for twice the bound is set aside once, so that adding never
// allocates: the points move to the front when the room is used up.
void Ca_Series::max_points(int n) {
  max_points_ = n < 0 ? 0 : n;
  if (max_points_ == 0) return;
  const size_t held = xs_.size() - start_;
  if (held > size_t(max_points_)) {
    const size_t k = held - size_t(max_points_);
    drop_oldest(int(k));
    start_ += k;
  }
  compact();
  const size_t room = 2 * size_t(max_points_);
  if (xs_.capacity() > 2 * room) {
    xs_.shrink_to_fit();
    ys_.shrink_to_fit();
  }
  xs_.reserve(room);
  ys_.reserve(room);
  data(int(xs_.size()), xs_.data(), ys_.data());
}
