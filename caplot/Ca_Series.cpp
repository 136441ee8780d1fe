#include <caplot/Ca_Series.h>

Ca_Series::Ca_Series(int line_style, int line_width, Fl_Color color, int style, int size, Fl_Color border_color,
                     int border_width)
    : Ca_Line(0, nullptr, nullptr, line_style, line_width, color, style, size, border_color, border_width) {}

Ca_Series::Ca_Series(const Ca_LineStyle& look) : Ca_Line(0, nullptr, nullptr, look) {}

// The vectors may move to new storage as they grow: data() hands the line
// the arrays and the count in one call, and paints the new point alone.
void Ca_Series::add(double x, double y) {
  xs_.push_back(x);
  ys_.push_back(y);
  data(int(xs_.size()), xs_.data(), ys_.data());
}

void Ca_Series::clear() {
  xs_.clear();
  ys_.clear();
  data(0, xs_.data(), ys_.data());
}
