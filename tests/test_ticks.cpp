// The tick sequence: linear and logarithmic, automatic and explicit steps,
// the decade tick count shared by all logarithmic sequences, and the end of
// every sequence whatever the axis holds.
#include "support/scene.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Tick {
  int index;
  double value;
  int exponent;
  double step;
};

// Runs a sequence from its start, for at most `cap` calls.
std::vector<Tick> walk(Ca_Axis_& a, size_t cap = 10000000) {
  std::vector<Tick> out;
  int index = -1, exponent = 0;
  double value = 0, step = 0;
  while (out.size() < cap && a.next_tick(index, value, exponent, step)) out.push_back({index, value, exponent, step});
  return out;
}

// A horizontal axis on a frameless canvas without margin: its pixel extent
// runs from column 0 to column `pixels`.
struct Ruler {
  std::unique_ptr<Fl_Window> window;
  Ca_X_Axis* axis;
  Ruler(int pixels, int scale, double lo, double hi, double interval) : window(new Fl_Window(0, 0, 10, 10)) {
    Ca_Canvas* c = new Ca_Canvas(0, 0, pixels, 10);
    c->box(FL_NO_BOX);
    axis = new Ca_X_Axis(0, 10, pixels, 10);
    window->end();
    axis->scale_mode(scale);
    axis->tick_interval(interval);
    axis->range_min(lo);
    axis->range_max(hi);
  }
};

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

}  // namespace

TEST(TickSequence, EdgeCases) {
  struct Case {
    const char* name;
    int scale;
    double lo, hi;
    int pixels;
    double interval;
    std::vector<double> values;  // the first values delivered (all, for logarithmic rows)
    std::vector<int> indices;
    std::vector<int> exponents;
    size_t count;
    double last;
    double first_step;
    int major, label;  // after the start; every row begins with 3 and 7
  } cases[] = {
      {"the experiment's scale, 0..5 over 506 px", CA_LINEAR, 0, 5, 506, 0,
       {0, 0.1, 0.2}, {0, 1, 2}, {-1, -1, -1}, 52, 5.1, 0.1, 5, 10},
      {"same, interval 2", CA_LINEAR, 0, 5, 506, 2,
       {0, 0.2, 0.4}, {0, 1, 2}, {-1, -1, -1}, 26, 5.0, 0.2, 3, 7},
      {"same, interval -0.25", CA_LINEAR, 0, 5, 506, -0.25,
       {0, 0.25, 0.5}, {0, 1, 2}, {-1, -1, -1}, 22, 5.25, 0.25, 3, 7},
      {"0.05..1, interval -0.1: starts below range_min", CA_LINEAR, 0.05, 1, 200, -0.1,
       {0, 0.1}, {0, 1}, {-1, -1}, 12, 1.1, 0.1, 3, 7},
      {"-1..1, interval -0.1: negative indices", CA_LINEAR, -1, 1, 200, -0.1,
       {-1, -0.9}, {-10, -9}, {-1, -1}, 22, 1.1, 0.1, 3, 7},
      {"automatic 0.05..1 over 200 px", CA_LINEAR, 0.05, 1, 200, 0,
       {0.05, 0.1, 0.15}, {1, 2, 3}, {-2, -2, -2}, 20, 1.0, 0.05, 2, 4},
      {"downward 5..0: ends at once", CA_LINEAR, 5, 0, 506, 0,
       {5}, {50}, {-1}, 1, 5, 0.1, 5, 10},
      {"log 1..1000 over 300 px: five ticks a decade", CA_LOG, 1, 1000, 300, 0,
       {1, 2, 4, 6, 8, 10, 20, 40, 60, 80, 100, 200, 400, 600, 800, 1000, 2000},
       {5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1},
       {-1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3}, 17, 2000, 0.2, 5, 5},
      {"log 1..1000 over 100 px: powers of ten", CA_LOG, 1, 1000, 100, 0,
       {0.01, 0.1, 1, 10, 100, 1000, 10000}, {1, 2, 3, 4, 5, 6, 7}, {-2, -1, 0, 1, 2, 3, 4}, 7, 10000, 0.1, 3, 3},
      {"log 1..10 over 40 px: two ticks a decade", CA_LOG, 1, 10, 40, 0,
       {1, 5, 10, 50}, {2, 1, 2, 1}, {-1, 0, 0, 1}, 4, 50, 0.5, 2, 2},
      {"log 1..100 over 300 px, interval 3", CA_LOG, 1, 100, 300, 3,
       {1, 3, 6, 9, 30, 60, 90, 300}, {3, 1, 2, 3, 1, 2, 3, 1}, {-1, 0, 0, 0, 1, 1, 1, 2}, 8, 300, 0.3, 3, 7},
      {"log 1..1000 over 1000 px: 2..9 and the powers", CA_LOG, 1, 1000, 1000, 0,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20}, {10, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2},
       {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 29, 2000, 0.1, 5, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ruler r(c.pixels, c.scale, c.lo, c.hi, c.interval);
    r.axis->major_step(3);
    r.axis->label_step(7);
    std::vector<Tick> t = walk(*r.axis);
    ASSERT_EQ(t.size(), c.count);
    for (size_t i = 0; i < c.values.size(); ++i) {
      EXPECT_NEAR(t[i].value, c.values[i], 1e-12 * std::fabs(c.values[i]) + 1e-15) << "tick " << i;
      EXPECT_EQ(t[i].index, c.indices[i]) << "tick " << i;
      EXPECT_EQ(t[i].exponent, c.exponents[i]) << "tick " << i;
    }
    EXPECT_NEAR(t.back().value, c.last, 1e-12 * std::fabs(c.last));
    EXPECT_GT(t.back().value, c.hi);
    EXPECT_NEAR(t.front().step, c.first_step, 1e-15);
    EXPECT_EQ(r.axis->major_step(), c.major);
    EXPECT_EQ(r.axis->label_step(), c.label);
  }
}

TEST(TickSequence, LinearValuesAreARunningSum) {
  // Fifty additions of 0.1 stay just below 5, so one more tick is delivered.
  Ruler r(506, CA_LINEAR, 0, 5, 0);
  std::vector<Tick> t = walk(*r.axis);
  ASSERT_EQ(t.size(), 52u);
  EXPECT_LT(t[50].value, 5.0);
  EXPECT_EQ(t[50].index, 50);
  // On -1..1 the tick with index 0 lands a hair below zero.
  Ruler s(200, CA_LINEAR, -1, 1, -0.1);
  t = walk(*s.axis);
  ASSERT_EQ(t[10].index, 0);
  EXPECT_LT(t[10].value, 0.0);
  EXPECT_GT(t[10].value, -1e-15);
}

TEST(TickSequence, DecadeTickCountIsSharedByEveryLogarithmicSequence) {
  Ruler five(300, CA_LOG, 1, 1000, 0);    // five ticks a decade
  Ruler powers(100, CA_LOG, 1, 1000, 0);  // powers of ten only
  Ruler linear(506, CA_LINEAR, 0, 5, 0);
  int index = -1, exponent = 0;
  double value = 0, step = 0;
  ASSERT_TRUE(five.axis->next_tick(index, value, exponent, step));
  ASSERT_TRUE(five.axis->next_tick(index, value, exponent, step));
  EXPECT_DOUBLE_EQ(value, 2);
  // A whole linear sequence in between neither reads nor writes the count.
  walk(*linear.axis);
  ASSERT_TRUE(five.axis->next_tick(index, value, exponent, step));
  EXPECT_DOUBLE_EQ(value, 4);
  // Starting another logarithmic sequence rewrites it: the first one now
  // steps as a powers-of-ten sequence.
  walk(*powers.axis);
  ASSERT_TRUE(five.axis->next_tick(index, value, exponent, step));
  EXPECT_DOUBLE_EQ(value, 40);
}

TEST(TickSequence, EveryInputOutsideTheDesignEnds) {
  struct Case {
    const char* name;
    int scale;
    double lo, hi;
    int pixels;
    double interval;
    int spacing;
    long count;  // ticks delivered; -1: any number, as long as it ends
  } cases[] = {
      {"step lost: 1..1+2^-52 over 2000 px", CA_LINEAR, 1, 1 + std::ldexp(1.0, -52), 2000, 0, 18, 0},
      {"step lost: 1e13..1e13+1e-3", CA_LINEAR, 1e13, 1e13 + 1e-3, 500, 0, 18, 0},
      {"step lost: 1e13 with interval -1e-6", CA_LINEAR, 1e13, 1e13 + 1e-3, 500, -1e-6, 18, 0},
      {"equal ends", CA_LINEAR, 5, 5, 500, 0, 18, 0},
      {"equal ends, positive interval", CA_LINEAR, 5, 5, 500, 2, 18, 0},
      {"equal ends, absolute step", CA_LINEAR, 5, 5, 500, -0.5, 18, 2},
      {"zero pixel extent", CA_LINEAR, 0, 5, 0, 0, 18, 0},
      {"zero pixel extent, absolute step", CA_LINEAR, 0, 5, 0, -1, 18, 7},
      {"tick_spacing 0", CA_LINEAR, 0, 5, 500, 0, 0, 0},
      {"tick_spacing -18", CA_LINEAR, 0, 5, 500, 0, -18, 0},
      {"NaN lower end", CA_LINEAR, NaN, 5, 500, 0, 18, 0},
      {"NaN upper end, absolute step", CA_LINEAR, 0, NaN, 500, -1, 18, 0},
      {"infinite upper end", CA_LINEAR, 0, Inf, 500, 0, 18, 0},
      {"infinite upper end, absolute step", CA_LINEAR, 0, Inf, 500, -1, 18, 0},
      {"infinite lower end", CA_LINEAR, -Inf, 5, 500, -1, 18, 0},
      {"NaN interval", CA_LINEAR, 0, 5, 500, NaN, 18, 0},
      {"infinite interval", CA_LINEAR, 0, 5, 500, Inf, 18, 0},
      {"absolute step -inf", CA_LINEAR, 0, 5, 500, -Inf, 18, 0},
      {"absolute step 1e-300", CA_LINEAR, 0, 5, 500, -1e-300, 18, 0},
      {"interval 1e-300", CA_LINEAR, 0, 5, 500, 1e-300, 18, 0},
      {"ends near the largest double", CA_LINEAR, -1.7e308, 1.7e308, 500, 0, 18, -1},
      {"step lost beside the values: 1e17..1e17+10, absolute step 1", CA_LINEAR, 1e17, 1e17 + 10, 500, -1, 18, 0},
      {"step of a millionth beside 1.7e9", CA_LINEAR, 1.7e9, 1.7e9 + 1e-4, 500, -1e-6, 18, 0},
      {"log: zero lower end", CA_LOG, 0, 10, 500, 0, 18, 0},
      {"log: negative lower end", CA_LOG, -1, 10, 500, 0, 18, 0},
      {"log: zero upper end", CA_LOG, 1, 0, 500, 0, 18, 0},
      {"log: negative upper end, interval 2", CA_LOG, 1, -5, 500, 2, 18, 0},
      {"log: NaN end", CA_LOG, NaN, 10, 500, 0, 18, 0},
      {"log: infinite end", CA_LOG, 1, Inf, 500, 0, 18, 0},
      {"log: equal ends", CA_LOG, 10, 10, 500, 0, 18, 2},
      {"log: zero pixel extent", CA_LOG, 1, 1000, 0, 0, 18, -1},
      {"log: tick_spacing 0", CA_LOG, 1, 1000, 500, 0, 0, -1},
      {"log: downward range", CA_LOG, 1000, 1, 500, 0, 18, -1},
      {"log: smallest double", CA_LOG, 5e-324, 1, 500, 0, 18, 0},
      {"log: whole double range", CA_LOG, 1e-300, 1e300, 500, 0, 18, -1},
      {"log: NaN interval", CA_LOG, 1, 1000, 500, NaN, 18, 0},
      {"log: interval 1e-9", CA_LOG, 1, 1000, 500, 1e-9, 18, 0},
      // 10^-300, then 599 decades of 0.02 .. 10 times their power of ten
      // (999 ticks each), then 2e297 .. 315e297.
      {"log: interval 0.01 over 600 decades", CA_LOG, 1e-300, 3.14159e299, 500, 0.01, 18, 598716},
      {"log: interval 1e300", CA_LOG, 1, 1e30, 500, 1e300, 18, -1},
  };
  const size_t cap = 10000000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ruler r(c.pixels, c.scale, c.lo, c.hi, c.interval);
    r.axis->tick_spacing(c.spacing);
    std::vector<Tick> t = walk(*r.axis, cap);
    ASSERT_LT(t.size(), cap) << "did not end";
    if (c.count >= 0) {
      EXPECT_EQ(long(t.size()), c.count);
    }
    for (const Tick& k : t) EXPECT_TRUE(std::isfinite(k.value));
    // A sequence that has ended can be started again and ends again.
    EXPECT_EQ(walk(*r.axis, cap).size(), t.size());
  }
}

// Sequences that end by themselves are delivered whole, however many ticks
// they have per pixel, up to a million ticks; the ticks are exactly those of
// the tick rules: a running sum from the multiple of the step at or below
// range_min, one tick past range_max.
TEST(TickSequence, FiniteSequencesAreDeliveredInFull) {
  struct Case {
    const char* name;
    int scale;
    double lo, hi;
    int pixels;
    double interval;
    size_t count;       // 0: not checked here (the table's own checks below)
    double step;        // the step between ticks (of the decade after the first tick, logarithmic)
  } cases[] = {
      {"0..10000, absolute step 1, over 100 px", CA_LINEAR, 0, 10000, 100, -1, 10002, 1},
      {"0..10, interval 0.001 over 500 px: steps of 1e-4", CA_LINEAR, 0, 10, 500, 0.001, 0, 1e-4},
      {"a million ticks: 0..999998.5, absolute step 1, over 10 px", CA_LINEAR, 0, 999998.5, 10, -1, 1000000, 1},
      {"log 1..5, interval 1e-5: a million ticks a decade, half of one walked", CA_LOG, 1, 5, 500, 1e-5, 500001, 1e-5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ruler r(c.pixels, c.scale, c.lo, c.hi, c.interval);
    std::vector<Tick> t = walk(*r.axis);
    ASSERT_GE(t.size(), 2u);
    if (c.count) {
      EXPECT_EQ(t.size(), c.count);
    }
    // Every tick but the last lies at or below range_max, the last above it.
    EXPECT_GT(t.back().value, c.hi);
    EXPECT_LE(t[t.size() - 2].value, c.hi);
    if (c.scale == CA_LINEAR) {
      EXPECT_EQ(t.front().value, 0);
      for (size_t i = 0; i < t.size(); ++i) {
        ASSERT_EQ(t[i].index, int(i)) << "tick " << i;
        ASSERT_NEAR(t[i].value, i * c.step, c.step * 1e-6) << "tick " << i;
      }
    } else {
      // 1 (closing the decade below), then 2, 3, ... times the step.
      EXPECT_EQ(t[0].value, 1);
      for (size_t i = 1; i < t.size(); ++i) {
        ASSERT_EQ(t[i].index, int(i) + 1) << "tick " << i;
        ASSERT_NEAR(t[i].value, (i + 1) * c.step, c.step * 1e-3) << "tick " << i;
      }
    }
  }
}

// The whole sequence is bounded by a fixed number of ticks, on both scales
// and whatever the pixel extent: a longer sequence is refused (no tick).
TEST(TickSequence, LongerSequencesAreRefusedWhateverThePixelExtent) {
  // A canvas of this width also gets the most negative margin, which
  // stretches the plot area to 2^30 pixels.
  const int huge = 1 << 30;
  struct Case {
    const char* name;
    int scale;
    double lo, hi;
    int pixels;
    double interval;
  } cases[] = {
      {"a million and ten ticks", CA_LINEAR, 0, 1000008, 10, -1},
      {"a million and ten ticks over a huge extent", CA_LINEAR, 0, 1000008, huge, -1},
      {"10^9 ticks running into the int limit", CA_LINEAR, 114748255.65, 214748364.3, 15625000, -0.1},
      {"log: 4.3e10 ticks a decade over a huge extent", CA_LOG, 1, 10, huge, 2.3283064365386963e-10},
      {"log 1e300..1.79e308, interval 1.6e-5: 5.6 million ticks", CA_LOG, 1e300, 1.79e308, huge, 1.6e-5},
      {"log 605254..819608, interval 3.6e-6: 2.3 million ticks", CA_LOG, 605254, 819608, huge, 3.6e-6},
      {"log over 600 decades, interval 0.001: 6 million ticks", CA_LOG, 1e-300, 1e300, huge, 0.001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ruler r(c.pixels, c.scale, c.lo, c.hi, c.interval);
    if (c.pixels == huge) {
      r.axis->canvas()->margin(INT_MIN);
      r.axis->update_mapping();
      ASSERT_EQ(std::abs(r.axis->max_pixel() - r.axis->min_pixel()), huge);
    }
    EXPECT_EQ(walk(*r.axis, 2000000).size(), 0u);
  }
}

// A linear axis over values far from zero (Unix time in seconds) shows its
// ticks. Its tick index stays an int, and the ticks that are major and
// labelled are those whose number of steps from zero, k, is a multiple of
// major_step and label_step, exactly as near zero.
TEST(TickSequence, TimeAxesKeepTheirTicksAndTheirKinds) {
  struct Case {
    const char* name;
    double lo, hi;
    double interval;
    int major, label;  // set before an explicit interval; automatic ticks choose their own
  } cases[] = {
      {"1.7e9 .. +10 s, automatic", 1.7e9, 1.7e9 + 10, 0, 0, 0},
      {"1e9 .. +10 s, automatic", 1e9, 1e9 + 10, 0, 0, 0},
      {"-1.7e9 .. +10 s, automatic", -1.7e9, -1.7e9 + 10, 0, 0, 0},
      {"tenths from k = 2147483640, just below the int limit", 214748364.0, 214748365.0, -0.1, 5, 10},
      {"tenths of seconds, major 3, labels 7", 1.7e9 + 0.35, 1.7e9 + 4, -0.1, 3, 7},
      {"milliseconds after 1.7e9", 1.7e9, 1.7e9 + 0.1, 0, 0, 0},
      {"steps of 0: only k = 0 would be marked, and it is not here", 1.7e9, 1.7e9 + 10, -1, 0, 0},
      {"steps near the int limit", 1.7e9, 1.7e9 + 10, -1, 16384, -16383},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ruler r(500, CA_LINEAR, c.lo, c.hi, c.interval);
    if (c.interval != 0) {
      r.axis->major_step(c.major);
      r.axis->label_step(c.label);
    }
    std::vector<Tick> t = walk(*r.axis);
    ASSERT_GE(t.size(), 2u);
    EXPECT_LE(t.size(), 100u);
    const double step = t.front().step;
    EXPECT_LE(t.front().value, c.lo);
    EXPECT_GT(t.back().value, c.hi);
    const int major = r.axis->major_step(), label = r.axis->label_step();
    const long long k0 = std::llround(t.front().value / step);
    for (size_t i = 0; i < t.size(); ++i) {
      const long long k = std::llround(t[i].value / step);
      // The ticks are consecutive multiples of the step: every addition of
      // the step to values this large rounds the same way, and the start
      // keeps that within a quarter step.
      EXPECT_EQ(k, k0 + (long long)i) << "tick " << i;
      EXPECT_NEAR(t[i].value, double(k) * step, step / 4) << "tick " << i;
      if (i) {
        EXPECT_EQ(t[i].index, t[i - 1].index + 1) << "tick " << i;
      }
      for (int s : {major, label}) {
        const bool want = s == 0 ? k == 0 : k % s == 0;
        const bool got = s == 0 ? t[i].index == 0 : (long long)t[i].index % s == 0;
        EXPECT_EQ(got, want) << "tick " << i << " (k = " << k << "), step " << s;
      }
    }
  }
}
