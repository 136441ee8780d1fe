// The axis model: defaults, attachment, pixel extent, mapping, ranges,
// setters and their repaint requests.
#include <caplot/Ca_Point.h>
#include "support/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

TEST(AxisModel, Defaults) {
  AppScene s;
  Ca_X_Axis x(0, 0, 10, 10);
  Ca_Y_Axis y(0, 0, 10, 10);
  // Each default is checked through the Ca_Axis_ base pointer, once per orientation.
  for (Ca_Axis_* a : {static_cast<Ca_Axis_*>(&x), static_cast<Ca_Axis_*>(&y)}) {
    EXPECT_EQ(a->scale_mode(), CA_LINEAR);
    EXPECT_FALSE(a->range_set());
    EXPECT_EQ(a->label_format(), nullptr);
    EXPECT_EQ(a->grid_mode(), 0);
    EXPECT_EQ(a->tick_interval(), 0.0);
    EXPECT_EQ(a->tick_spacing(), 18);
    EXPECT_EQ(a->tick_length(), 0);
    EXPECT_EQ(a->major_step(), 5);
    EXPECT_EQ(a->label_step(), 10);
    EXPECT_EQ(a->tick_label_size(), 12);
    EXPECT_EQ(a->tick_color(), FL_BLACK);
    EXPECT_EQ(a->label_grid_color(), FL_BLACK);
    EXPECT_EQ(a->box(), FL_NO_BOX);
    EXPECT_EQ(a->labelsize(), 12);
    EXPECT_EQ(a->canvas(), s.canvas);
  }
  // Only the tick layout differs by orientation: 0 for the horizontal axis, CA_AXIS_LINE for the
  // vertical one.
  EXPECT_EQ(x.tick_layout(), 0);
  EXPECT_EQ(y.tick_layout(), CA_AXIS_LINE);
  // The scene's axes came first, so they stay current.
  EXPECT_EQ(s.canvas->current_x_axis(), s.x);
  EXPECT_EQ(s.canvas->current_y_axis(), s.y);
  // Each new axis is pushed at the front of the list.
  EXPECT_EQ(s.canvas->axis_list(), &y);
  EXPECT_EQ(y.next_axis(), &x);
  EXPECT_EQ(x.next_axis(), s.y);
  EXPECT_EQ(s.y->next_axis(), s.x);
}

TEST(AxisModel, TheExperimentsMapping) {
  AppScene s;
  // The vertical extent runs from 643 down to 137 over the range 0..5, so the scale is (137 - 643)
  // / 5 = -101.2 pixels per unit.
  EXPECT_EQ(s.y->min_pixel(), 643);
  EXPECT_EQ(s.y->max_pixel(), 137);
  EXPECT_DOUBLE_EQ(s.y->pixel_scale(), -101.2);
  // 643 + 2.5 * -101.2 = 390. For the value 0.01, 641.988 is kept as is, so linear mapping does
  // not round.
  EXPECT_DOUBLE_EQ(s.y->to_pixel(2.5), 390.0);
  EXPECT_DOUBLE_EQ(s.y->to_pixel(0.01), 641.988);
  EXPECT_EQ(s.x->min_pixel(), 67);
  EXPECT_EQ(s.x->max_pixel(), 743);
  EXPECT_DOUBLE_EQ(s.x->pixel_scale(), 135.2);
  // 67 + 2.5 * 135.2 = 405, and to_value(743) inverts the right end back to 5.
  EXPECT_DOUBLE_EQ(s.x->to_pixel(2.5), 405.0);
  EXPECT_DOUBLE_EQ(s.y->to_value(390.0), 2.5);
  EXPECT_DOUBLE_EQ(s.x->to_value(743), 5.0);

  // CA_REVERSED swaps the ends of each extent, so update_mapping reports a change.
  s.y->scale_mode(CA_REVERSED);
  s.x->scale_mode(CA_REVERSED);
  EXPECT_TRUE(s.y->update_mapping());
  EXPECT_TRUE(s.x->update_mapping());
  EXPECT_EQ(s.y->min_pixel(), 137);
  EXPECT_EQ(s.y->max_pixel(), 643);
  EXPECT_EQ(s.x->min_pixel(), 743);
  EXPECT_EQ(s.x->max_pixel(), 67);
  EXPECT_FALSE(s.y->update_mapping());  // nothing changed since
}

TEST(AxisModel, LogarithmicMapping) {
  // A bare window stands in for AppScene, so the canvas extent is exactly 10..110.
  Fl_Window w(0, 0, 200, 200);
  Ca_Canvas* c = new Ca_Canvas(10, 0, 100, 100);  // no box, no margin: pixels 10..110
  Ca_X_Axis* x = new Ca_X_Axis(10, 100, 100, 10);
  w.end();
  x->scale_mode(CA_LOG);
  x->range_min(1);
  x->range_max(10);
  (void)c;
  EXPECT_EQ(x->min_pixel(), 10);
  EXPECT_EQ(x->max_pixel(), 110);
  // Log mode maps ln(value), at 100 / ln 10 pixels per unit of ln, offset by the left pixel 10.
  EXPECT_NEAR(x->pixel_scale(), 100 / std::log(10.0), 1e-12);
  EXPECT_DOUBLE_EQ(x->pixel_offset(), 10);
  // 10 + ln 5 * 100 / ln 10 = 79.897, expected here as 79.
  EXPECT_EQ(x->to_pixel(5), 79);  // 79.897 truncated
  // (60 - 10) * ln 10 / 100 = 0.5 ln 10, whose exponential is the square root of 10.
  EXPECT_NEAR(x->to_value(60), 3.16227766, 1e-6);
}

TEST(AxisModel, DegenerateRangeMapsToTheMiddle) {
  AppScene s;
  // A new vertical axis gets the scene's extent 643..137 but no range, so its scale is 0.
  Ca_Y_Axis fresh(0, 0, 10, 10);
  EXPECT_FALSE(fresh.update_mapping());  // scale 0 before and after
  // With a zero scale any value maps to the middle pixel, 390, and any pixel to the value 0.
  EXPECT_EQ(fresh.to_pixel(123), (643 + 137) / 2);
  EXPECT_EQ(fresh.to_value(5), 0);

  // Setting the minimum marks the range set, yet returns false: 0..0 keeps the scale at 0.
  EXPECT_TRUE(fresh.range_min(0) == false);
  EXPECT_TRUE(fresh.range_set());
  EXPECT_EQ(fresh.range_max(), 0);
  EXPECT_TRUE(fresh.range_max(5));
  EXPECT_EQ(fresh.range_min(), 0);
  EXPECT_EQ(fresh.range_max(), 5);
  // At 5..5 the scale falls back to 0, and any value, here -7, maps to the middle pixel again.
  EXPECT_TRUE(fresh.range_min(5));  // 5..5: scale back to 0
  EXPECT_EQ(fresh.to_pixel(-7), 390);
}

TEST(AxisModel, RangeSettersRequestRepaintsOfAxisAndCanvas) {
  AppScene s;
  s.y->range_max(7);
  // The axis carries at least CA_REPAINT_FULL, while the canvas carries exactly that flag.
  EXPECT_EQ(s.y->damage() & CA_REPAINT_FULL, CA_REPAINT_FULL);
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_FULL);
}

TEST(AxisModel, ExtendRange) {
  struct Case {
    bool set;
    int ends;
    double x, lo, hi;
  } cases[] = {
      {true, CA_UPPER_END, 7, 0, 7},     {true, CA_LOWER_END, 7, 0, 5},
      {true, CA_LOWER_END, -2, -2, 5},   {true, CA_UPPER_END, -2, 0, 5},
      {true, CA_LOWER_END | CA_UPPER_END, 3, 0, 5},
      {false, CA_UPPER_END, 7, 7, 7},    {false, 0, 7, 7, 7},
  };
  for (const Case& c : cases) {
    AppScene s;
    Ca_Y_Axis a(0, 0, 10, 10);
    if (c.set) {
      a.range_min(0);
      a.range_max(5);
    }
    // On a set range 0..5 only the named ends move outward to take in x: upper 7 gives 0..7, lower
    // -2 gives -2..5, and an inside point changes nothing. An unset range becomes x..x whatever
    // the ends, even 0.
    a.extend_range(c.ends, c.x);
    EXPECT_EQ(a.range_min(), c.lo) << c.ends << " " << c.x;
    EXPECT_EQ(a.range_max(), c.hi) << c.ends << " " << c.x;
    EXPECT_TRUE(a.range_set());
  }
}

TEST(AxisModel, ScrollRange) {
  struct Case {
    int mode, ends;
    double lo, hi, x, new_lo, new_hi;
  } cases[] = {
      {CA_LINEAR, CA_UPPER_END, 0, 5, 7, 2, 7},
      {CA_LINEAR, CA_LOWER_END, 0, 5, -1, -1, 4},
      {CA_LOG, CA_UPPER_END, 1, 100, 1000, 10, 1000},
      {CA_LOG, CA_LOWER_END, 10, 1000, 1, 1, 100},
      {CA_LINEAR, CA_UPPER_END | CA_LOWER_END, 0, 5, 3, 0, 5},
  };
  for (const Case& c : cases) {
    AppScene s;
    Ca_Y_Axis a(0, 0, 10, 10);
    a.scale_mode(c.mode);
    a.range_min(c.lo);
    a.range_max(c.hi);
    // Linear 0..5 scrolled up to 7 keeps width 5 and gives 2..7; log 1..100 scrolled up to 1000
    // keeps the factor 100 and gives 10..1000; naming both ends leaves the range alone.
    a.scroll_range(c.ends, c.x);
    EXPECT_DOUBLE_EQ(a.range_min(), c.new_lo) << c.x;
    EXPECT_DOUBLE_EQ(a.range_max(), c.new_hi) << c.x;
  }
  // Scrolling an axis whose range was never set marks it set.
  AppScene s;
  Ca_Y_Axis a(0, 0, 10, 10);
  a.scroll_range(CA_UPPER_END, -1);
  EXPECT_TRUE(a.range_set());
}

TEST(AxisModel, SettersRepaintTheWidgetThatShowsTheField) {
  AppScene s;
  // Tick colour and layout mark only the axis.
  s.y->tick_color(FL_RED);
  s.y->tick_layout(CA_TICKS_LEFT_BOTTOM);
  EXPECT_EQ(s.y->damage(), CA_REPAINT_FULL);
  EXPECT_EQ(s.canvas->damage(), 0);
  EXPECT_EQ(s.y->tick_color(), FL_RED);
  EXPECT_EQ(s.y->tick_layout(), CA_TICKS_LEFT_BOTTOM);

  s.y->clear_damage();
  // Grid mode and grid colour mark only the canvas.
  s.y->grid_mode(CA_MAJOR_GRID);
  s.y->major_grid_color(FL_GREEN);
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_FULL);
  EXPECT_EQ(s.y->damage(), 0);
  EXPECT_EQ(s.y->grid_mode(), CA_MAJOR_GRID);

  s.canvas->clear_damage();
  // The tick interval marks both the axis and the canvas.
  s.y->tick_interval(2);
  EXPECT_EQ(s.y->damage(), CA_REPAINT_FULL);
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_FULL);

  // A new scale mode redraws both; the same mode again redraws nothing.
  s.canvas->clear_damage();
  s.y->clear_damage();
  s.y->scale_mode(CA_LINEAR);
  EXPECT_EQ(s.y->damage(), 0);
  // A changed mode marks both with FL_DAMAGE_ALL, not CA_REPAINT_FULL.
  s.y->scale_mode(CA_LOG);
  EXPECT_EQ(s.y->damage(), FL_DAMAGE_ALL);
  EXPECT_EQ(s.canvas->damage(), FL_DAMAGE_ALL);
}

TEST(AxisModel, NewestAxisIsVisitedFirst) {
  AppScene s;  // created horizontal, then vertical
  // AppScene makes s.x then s.y, so the null after s.x ends the list.
  EXPECT_EQ(s.canvas->axis_list(), s.y);
  EXPECT_EQ(s.y->next_axis(), s.x);
  EXPECT_EQ(s.x->next_axis(), nullptr);
}

TEST(AxisModel, AbsurdMarginsKeepPixelArithmeticInRange) {
  for (int margin : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -100000, 100000}) {
    AppScene s;
    s.canvas->margin(margin);
    s.y->update_mapping();
    s.x->update_mapping();
    for (Ca_Axis_* a : {static_cast<Ca_Axis_*>(s.x), static_cast<Ca_Axis_*>(s.y)}) {
      // Pixel ends must stay within 2^29 = 536870912 and to_pixel finite, whatever the margin.
      EXPECT_LE(std::abs(a->min_pixel()), 1 << 29) << margin;
      EXPECT_LE(std::abs(a->max_pixel()), 1 << 29) << margin;
      EXPECT_TRUE(std::isfinite(a->to_pixel(2.5))) << margin;
    }
  }
}
