// Fitting axes to data: what each kind of plot object reports, the range
// an axis takes (linear, reversed, logarithmic, one value, no data), that
// its ends land on its own ticks, and the canvas-wide fit.
// GoogleTest first: the toolkit's headers bring in Xlib's macros.
#include <gtest/gtest.h>

#include <caplot/Ca_Line.h>
#include <caplot/Ca_LinePoint.h>
#include <caplot/Ca_Text.h>
#include "support/scene.h"

#include <FL/fl_draw.H>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

struct Range {
  double lo, hi;
};

// What an object reports into fresh extents (the y one for a logarithmic
// axis when `log_y`); an empty extent is NaN..NaN.
template <class Object>
std::pair<Range, Range> extent_of(const Object* o, bool log_y = false) {
  Ca_Extent xs, ys(log_y);
  o->data_extent(xs, ys);
  auto r = [](const Ca_Extent& e) { return e.empty() ? Range{NaN, NaN} : Range{e.min(), e.max()}; };
  return {r(xs), r(ys)};
}

void expect_range(const Range& r, double lo, double hi, const std::string& what) {
  if (std::isnan(lo)) {
    EXPECT_TRUE(std::isnan(r.lo) && std::isnan(r.hi)) << what << ": " << r.lo << " .. " << r.hi;
    return;
  }
  EXPECT_DOUBLE_EQ(r.lo, lo) << what;
  EXPECT_DOUBLE_EQ(r.hi, hi) << what;
}

// Whether v is a tick of the axis's own sequence for its current range.
bool is_tick(Ca_Axis_* a, double v) {
  a->update_mapping();
  int index = -1, exponent = 0;
  double value = 0, step = 0;
  bool found = false;
  while (a->next_tick(index, value, exponent, step))
    if (std::fabs(value - v) <= 1e-9 * std::fmax(std::fabs(v), std::fabs(step))) found = true;
  return found;
}

// A line through the given y values at x = 1, 2, 3 ... on the scene's axes.
Ca_Line* series(std::vector<double>& y, std::vector<double>& x) {
  x.resize(y.size());
  for (size_t i = 0; i < y.size(); ++i) x[i] = double(i + 1);
  return new Ca_Line(int(y.size()), x.data(), y.data());
}

}  // namespace

TEST(DataExtent, EveryObjectKindReportsThePointsItCanDraw) {
  AppScene s;
  double x[] = {1, 2, NaN, 4, 5};
  double y[] = {-1, 3, 7, Inf, 0.5};
  double xy[] = {1, -1, NaN, 9, 3, 2};
  Ca_PolyLine* first = new Ca_PolyLine(nullptr, 2, 3, FL_SOLID);
  struct Case {
    const char* what;
    std::pair<Range, Range> got;
    Range x, y;
  } cases[] = {
      {"point", extent_of(new Ca_Point(2, -3)), {2, 2}, {-3, -3}},
      {"point with NaN x reports no y", extent_of(new Ca_Point(NaN, -3)), {NaN, NaN}, {NaN, NaN}},
      // Points 2 and 3 are missing, and neither coordinate of them counts.
      {"line, separate arrays", extent_of(new Ca_Line(5, x, y)), {1, 5}, {-1, 3}},
      {"line, interleaved", extent_of(new Ca_Line(3, xy)), {1, 3}, {-1, 2}},
      {"line without x data", extent_of(new Ca_Line(3, nullptr, y)), {NaN, NaN}, {NaN, NaN}},
      {"line of negative count", extent_of(new Ca_Line(-2, x, y)), {NaN, NaN}, {NaN, NaN}},
      {"linked point", extent_of(new Ca_LinePoint(nullptr, 4, 5, 1)), {4, 4}, {5, 5}},
      {"polyline point", extent_of(new Ca_PolyLine(first, 6, 1)), {6, 6}, {1, 1}},
      {"text box, corners in any order", extent_of(new Ca_Text(3, 1, 8, 2, "t")), {1, 3}, {2, 8}},
      {"text at a point", extent_of(new Ca_Text(3, 4, "t")), {3, 3}, {4, 4}},
      {"bar", extent_of(new Ca_Bar(0.5, 1.5, 0, 6, FL_RED)), {0.5, 1.5}, {0, 6}},
      {"bar with a missing corner", extent_of(new Ca_Bar(0.5, NaN, 0, 6, FL_RED)), {NaN, NaN}, {NaN, NaN}},
      // On a logarithmic y axis, y of 0 or below is not drawn: neither counts.
      {"line, log y", extent_of(new Ca_Line(5, x, y), true), {2, 5}, {0.5, 3}},
      {"bar from 0, log y", extent_of(new Ca_Bar(0.5, 1.5, 0, 6, FL_RED), true), {NaN, NaN}, {NaN, NaN}},
  };
  for (const Case& c : cases) {
    expect_range(c.got.first, c.x.lo, c.x.hi, std::string(c.what) + ", x");
    expect_range(c.got.second, c.y.lo, c.y.hi, std::string(c.what) + ", y");
  }
}

TEST(FitRange, TakesTheDataWidenedToTheNearestTicks) {
  struct Case {
    const char* what;
    int mode;
    double interval;  // tick_interval
    std::vector<double> y;
    double lo, hi;  // the fitted range
  } cases[] = {
      // 506 pixels at 18 per tick: a step of 0.1 for a span near 5.
      {"linear", CA_LINEAR, 0, {0.13, 2, 4.87}, 0.1, 4.9},
      {"already on ticks", CA_LINEAR, 0, {0, 5}, 0, 5},
      {"negative values, step 0.5", CA_LINEAR, 0, {-3.7, 12.2}, -4, 12.5},
      {"reversed", CA_LINEAR | CA_REVERSED, 0, {0.13, 4.87}, 0.1, 4.9},
      {"absolute step 0.25", CA_LINEAR, -0.25, {0.1, 0.9}, 0, 1},
      {"one value", CA_LINEAR, 0, {5, 5, 5}, 4.5, 5.5},
      {"one value, 0", CA_LINEAR, 0, {0}, -1, 1},
      {"one negative value", CA_LINEAR, 0, {-20}, -22, -18},
      {"missing values are left out", CA_LINEAR, 0, {NaN, 1.03, Inf, 2.97, -Inf}, 1, 3},
      // Ten ticks a decade at this length: 1..9 times each power of ten.
      {"logarithmic", CA_LOG, 0, {3.5, 40, 720}, 3, 800},
      {"logarithmic, negative and zero left out", CA_LOG, 0, {-5, 0, 2.5, 40}, 2, 40},
      {"logarithmic, one value", CA_LOG, 0, {1}, 0.3, 4},
      {"logarithmic, reversed", CA_LOG | CA_REVERSED, 0, {3.5, 720}, 3, 800},
  };
  for (const Case& c : cases) {
    AppScene s;
    s.y->scale_mode(c.mode);
    s.y->tick_interval(c.interval);
    std::vector<double> y = c.y, x;
    series(y, x);
    EXPECT_TRUE(s.y->fit_range()) << c.what;
    EXPECT_DOUBLE_EQ(s.y->range_min(), c.lo) << c.what;
    EXPECT_DOUBLE_EQ(s.y->range_max(), c.hi) << c.what;
    EXPECT_TRUE(is_tick(s.y, c.lo) && is_tick(s.y, c.hi)) << c.what;
    EXPECT_EQ(s.canvas->damage() & CA_REPAINT_FULL, CA_REPAINT_FULL) << c.what;
  }
}

TEST(FitRange, ReversedAxisMapsTheFittedRangeTopDown) {
  AppScene s;
  s.y->scale_mode(CA_REVERSED);
  std::vector<double> y{0.13, 4.87}, x;
  series(y, x);
  s.y->fit_range();
  s.y->update_mapping();
  EXPECT_EQ(s.y->to_pixel(0.1), 137);  // the top of the plot area
  EXPECT_EQ(s.y->to_pixel(4.9), 643);
}

TEST(FitRange, WithoutDataTheRangeStays) {
  struct Case {
    const char* what;
    int mode;
    std::vector<double> y;
  } cases[] = {
      {"no objects", CA_LINEAR, {}},
      {"only missing values", CA_LINEAR, {NaN, Inf, -Inf}},
      {"logarithmic, nothing positive", CA_LOG, {-3, 0, NaN}},
  };
  for (const Case& c : cases) {
    AppScene s;
    s.y->scale_mode(c.mode);
    s.canvas->clear_damage();
    s.y->clear_damage();
    std::vector<double> y = c.y, x;
    if (!y.empty()) series(y, x);
    EXPECT_FALSE(s.y->fit_range()) << c.what;
    EXPECT_EQ(s.y->range_min(), 0) << c.what;
    EXPECT_EQ(s.y->range_max(), 5) << c.what;
    EXPECT_EQ(s.y->damage(), 0) << c.what;
  }
}

TEST(FitRange, CountsOnlyTheObjectsBoundToTheAxisAndRepaintsOnlyOnAChange) {
  AppScene s;
  new Ca_Point(1, 2.2);
  Ca_Y_Axis* other = new Ca_Y_Axis(0, 0, 10, 10);
  s.window->add(other);
  other->range_min(0);
  other->range_max(1);
  other->make_current();
  new Ca_Point(1, 900);  // bound to the other vertical axis
  new Ca_Point(1, 2.9);
  EXPECT_TRUE(s.y->fit_range());
  // 2.2 alone: 1.98 .. 2.42, widened to the step of 0.01 of that span.
  EXPECT_DOUBLE_EQ(s.y->range_min(), 1.98);
  EXPECT_DOUBLE_EQ(s.y->range_max(), 2.42);
  EXPECT_TRUE(other->fit_range());  // 2.9 .. 900 by steps of 20
  EXPECT_DOUBLE_EQ(other->range_min(), 0);
  EXPECT_DOUBLE_EQ(other->range_max(), 900);

  s.canvas->clear_damage();
  s.y->clear_damage();
  EXPECT_TRUE(s.y->fit_range());  // the same range again
  EXPECT_EQ(s.canvas->damage(), 0);
  EXPECT_EQ(s.y->damage(), 0);
}

TEST(FitRange, EveryFitEndsOnTicksOfItsOwnSequenceAndHoldsTheData) {
  // Random data over many magnitudes on plots of several heights: the
  // automatic step changes with the widened range, and both ends must still
  // be ticks of the step the axis then takes.
  std::mt19937 gen(12);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int height : {60, 150, 300, 540})
    for (int mode : {CA_LINEAR, CA_LOG})
      for (int k = 0; k < 150; ++k) {
        AppScene s;
        s.canvas->size(710, height);
        s.y->scale_mode(mode);
        const double scale = std::pow(10.0, std::floor(unit(gen) * 12) - 6);
        std::vector<double> y{unit(gen) * scale, unit(gen) * scale, unit(gen) * scale}, x;
        if (mode == CA_LINEAR && k % 2) y[0] = -y[0];
        series(y, x);
        ASSERT_TRUE(s.y->fit_range());
        const double lo = s.y->range_min(), hi = s.y->range_max();
        const std::string what = "height " + std::to_string(height) + (mode ? " log " : " linear ") +
                                 std::to_string(y[0]) + " " + std::to_string(y[1]) + " " + std::to_string(y[2]);
        EXPECT_LT(lo, hi) << what;
        const double slack = 1e-9 * (hi - lo);
        for (double v : y) EXPECT_TRUE(v >= lo - slack && v <= hi + slack) << what << " " << v;
        EXPECT_TRUE(is_tick(s.y, lo)) << what << ": " << lo;
        EXPECT_TRUE(is_tick(s.y, hi)) << what << ": " << hi;
      }
}

TEST(FitAxes, FitsEveryAxisOfTheCanvasAndLeavesThoseWithoutData) {
  AppScene s;
  Ca_Y_Axis* empty = new Ca_Y_Axis(0, 0, 10, 10);
  s.window->add(empty);
  empty->range_min(-7);
  empty->range_max(7);
  double x[] = {10, 20, 35}, y[] = {0.4, 2.2, 1.3};
  new Ca_Line(3, x, y);
  s.canvas->fit_axes();
  EXPECT_DOUBLE_EQ(s.x->range_min(), 10);
  EXPECT_DOUBLE_EQ(s.x->range_max(), 35);
  EXPECT_DOUBLE_EQ(s.y->range_min(), 0.4);
  EXPECT_DOUBLE_EQ(s.y->range_max(), 2.2);
  EXPECT_EQ(empty->range_min(), -7);
  EXPECT_EQ(empty->range_max(), 7);
}
