// The features a plot needs in its first week, as drawn, call for call:
// stairs, reference lines across the canvas, filled bands, hidden objects
// and series bounded to their newest points. Their pixels, SVG and the
// legend's clicks are tested on a real X server (window/win_plot_features.cpp).
//
// The scene's mapping (the experiment's geometry, both axes 0..5): x maps
// to 67 + 135.2 x, y to 643 - 101.2 y; the inside of the frame is x 52..757,
// y 122..657.
#include <caplot/Ca_Band.h>
#include <caplot/Ca_Line.h>
#include <caplot/Ca_RefLine.h>
#include <caplot/Ca_Series.h>
#include "support/recorder.h"
#include "support/scene.h"

#include <FL/fl_draw.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const double NaN = std::nan("");

std::string v(double x, double y) { return "vertex " + num(67 + 135.2 * x) + " " + num(643 - 101.2 * y); }

// The paths of a drawing: its lines, polygons and their vertices.
Calls paths(const Calls& calls) {
  return only(calls, {"begin_line", "end_line", "begin_complex_polygon", "end_complex_polygon", "vertex"});
}

Calls painted(Ca_Canvas* c) {
  Recording rec;
  paint(c);
  return rec.take();
}

// The markers of a drawing: disc markers are filled circles.
Calls markers(const Calls& calls) { return only(calls, {"circle"}); }

}  // namespace

// --- Stairs --------------------------------------------------------------------------

TEST(Stairs, EachValueIsHeldUntilTheNextXOrReachedFromThePreviousOne) {
  static const double x[] = {0, 1, 2.5}, y[] = {1, 3, 2};
  AppScene s;
  Ca_Line* l = new Ca_Line(3, x, y, FL_SOLID, 0, FL_BLUE, CA_MARK_DISC, 2);
  const Calls straight_markers = markers(painted(s.canvas));
  ASSERT_EQ(straight_markers.size(), 3u);
  struct Case {
    int steps;
    Calls vertices;
  } cases[] = {
      {CA_STEPS_AFTER, {v(0, 1), v(1, 1), v(1, 3), v(2.5, 3), v(2.5, 2)}},
      {CA_STEPS_BEFORE, {v(0, 1), v(0, 3), v(1, 3), v(1, 2), v(2.5, 2)}},
      {CA_STEPS_NONE, {v(0, 1), v(1, 3), v(2.5, 2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    l->steps(c.steps);
    EXPECT_EQ(l->steps(), c.steps);
    EXPECT_TRUE(s.canvas->damage() & CA_REPAINT_FULL);  // the old path must go
    const Calls drawn = painted(s.canvas);
    EXPECT_EQ(paths(drawn), cat({{"begin_line"}, c.vertices, {"end_line"}}));
    EXPECT_EQ(markers(drawn), straight_markers);  // the markers stay on the data points
  }
}

TEST(Stairs, AMissingPointBreaksThemAndAnAppendStartsWithTheStep) {
  static const double x[] = {0, 1, 2, 3, 4}, y[] = {1, NaN, 2, 3, 1};
  AppScene s;
  Ca_Line* l = new Ca_Line(4, x, y);
  l->steps(CA_STEPS_AFTER);
  EXPECT_EQ(paths(painted(s.canvas)),
            (Calls{"begin_line", v(0, 1), "end_line", "begin_line", v(2, 2), v(3, 2), v(3, 3), "end_line"}));
  l->point_count(5);
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_APPEND);
  EXPECT_EQ(paths(painted(s.canvas)), (Calls{"begin_line", v(3, 3), v(4, 3), v(4, 1), "end_line"}));
}

TEST(Stairs, ALongThinStairLineIsDrawnThroughEveryCorner) {
  // A thin solid line of many points per pixel column is otherwise reduced
  // to four vertices a column; the corners of stairs are no data points.
  std::vector<double> x(20000), y(20000);
  for (size_t i = 0; i < x.size(); ++i) x[i] = i * 5.0 / x.size(), y[i] = (i / 7) % 2 ? 4 : 1;
  AppScene s;
  Ca_Line* l = new Ca_Line(int(x.size()), x.data(), y.data());
  l->steps(CA_STEPS_AFTER);
  EXPECT_EQ(only(painted(s.canvas), {"vertex"}).size(), 2 * x.size() - 1);
}

// --- Reference lines -------------------------------------------------------------------

TEST(RefLine, SpansTheInsideOfTheFrameAtItsValueWithItsLabelBeside) {
  AppScene s;
  Ca_HLine* h = new Ca_HLine(2, nullptr, FL_RED, FL_DASH, 2);
  Ca_VLine* u = new Ca_VLine(1, nullptr, FL_BLUE);
  Recording rec;
  h->draw();
  u->draw();
  // Row 643 - 202.4 = 440.6, column 67 + 135.2 = 202.2; a pixel past the frame's inside.
  EXPECT_EQ(rec.take(), (Calls{"color 88", "line_style 1 2", "line 51 441 758 441", "line_style 0 0", "color 216",
                               "line_style 0 0", "line 202 121 202 658", "line_style 0 0"}));
  // The label's text is a copy, written in the line's colour.
  std::string text = "limit";
  h->label(text.c_str());
  text = "changed";
  EXPECT_STREQ(h->label(), "limit");
  rec.clear();
  h->draw();
  // The recorder's font: 6 pixels a byte at size 12, descent 3. Right end
  // 757 less a gap of 4; baseline above the row, half the pen and the gap.
  EXPECT_EQ(rec.only({"text", "color"}), (Calls{"color 88", "text 'limit' 723 433"}));
  u->label("start");
  u->label_align(FL_ALIGN_BOTTOM_LEFT);
  rec.clear();
  u->draw();
  // Left of the column, its right end a gap away; baseline a gap above the bottom.
  EXPECT_EQ(rec.only({"text"}), (Calls{"text 'start' 168 650"}));
  // Values that map to no pixel draw nothing.
  for (double bad : {NaN, double(INFINITY), 1e300}) {
    rec.clear();
    h->value(bad);
    h->draw();
    EXPECT_TRUE(rec.only({"line"}).empty()) << bad;
  }
}

TEST(RefLine, TakesNoPartInFitting) {
  static const double x[] = {0.13, 4.87}, y[] = {0.21, 0.87};
  AppScene s;
  new Ca_HLine(100, "far above");
  new Ca_VLine(-50, "far left");
  new Ca_Line(2, x, y);
  ASSERT_TRUE(s.x->fit_range());
  ASSERT_TRUE(s.y->fit_range());
  EXPECT_GE(s.x->range_min(), 0);
  EXPECT_LE(s.x->range_max(), 5);
  EXPECT_GE(s.y->range_min(), 0.2);
  EXPECT_LE(s.y->range_max(), 0.9);
  // Alone, reference lines give an axis nothing to fit.
  AppScene bare;
  new Ca_HLine(3);
  new Ca_VLine(3);
  EXPECT_FALSE(bare.x->fit_range());
  EXPECT_FALSE(bare.y->fit_range());
}

// --- Hidden objects ------------------------------------------------------------------------

TEST(HiddenObject, IsNeitherPaintedNorFittedAndShowingItRepaintsInFull) {
  static double x[] = {1, 2, 3}, y[] = {1, 4, 2};
  static const double far_x[] = {0, 1000}, far_y[] = {0, 1000};
  AppScene s;
  Ca_Line* near = new Ca_Line(2, x, y, FL_SOLID, 0, FL_RED);
  Ca_Line* far = new Ca_Line(2, far_x, far_y, FL_SOLID, 0, FL_BLUE);
  far->hide();
  EXPECT_FALSE(far->visible());
  const Calls calls = painted(s.canvas);
  EXPECT_TRUE(std::find(calls.begin(), calls.end(), "color 216") == calls.end()) << "the hidden line was drawn";
  ASSERT_TRUE(s.y->fit_range());
  EXPECT_LE(s.y->range_max(), 5);

  // Its growth is not painted either; showing it repaints everything.
  near->hide();
  painted(s.canvas);
  near->point_count(3);
  EXPECT_TRUE(only(painted(s.canvas), {"vertex"}).empty());
  near->show();
  far->show();
  EXPECT_TRUE(s.canvas->damage() & CA_REPAINT_FULL);
  const Calls shown = painted(s.canvas);
  EXPECT_EQ(only(shown, {"vertex"}).size(), 5u);
  ASSERT_TRUE(s.y->fit_range());
  EXPECT_GE(s.y->range_max(), 1000);
  // Hiding what is hidden asks for nothing.
  painted(s.canvas);
  near->show();
  EXPECT_EQ(s.canvas->damage(), 0);
}

// --- Bands -----------------------------------------------------------------------------------

TEST(Band, FillsOnePolygonPerPieceHighEdgeForwardsLowEdgeBack) {
  static const double x[] = {0, 1, 2, 3, 4}, lo[] = {1, 1.5, NaN, 1, 0.5}, hi[] = {2, 3, 2, 2.5, 3};
  AppScene s;
  Ca_Band* b = new Ca_Band(5, x, lo, hi, FL_YELLOW);
  EXPECT_EQ(only(painted(s.canvas), {"color", "begin_complex_polygon", "end_complex_polygon", "vertex"}),
            (Calls{"color 95", "begin_complex_polygon", v(0, 2), v(1, 3), v(1, 1.5), v(0, 1), "end_complex_polygon",
                   "begin_complex_polygon", v(3, 2.5), v(4, 3), v(4, 0.5), v(3, 1), "end_complex_polygon"}));
  // Fitting counts both edges.
  Ca_Extent xs, ys;
  b->data_extent(xs, ys);
  EXPECT_EQ(ys.min(), 0.5);
  EXPECT_EQ(ys.max(), 3);
  EXPECT_EQ(xs.max(), 4);
}

TEST(Band, ToAConstantAndGrowingByAppends) {
  static const double x[] = {0, 1, 2}, y[] = {2, 3, 1};
  AppScene s;
  Ca_Band* b = new Ca_Band(2, x, y, 0.5, FL_CYAN);
  EXPECT_EQ(paths(painted(s.canvas)),
            (Calls{"begin_complex_polygon", v(0, 2), v(1, 3), v(1, 0.5), v(0, 0.5), "end_complex_polygon"}));
  b->point_count(3);
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_APPEND);
  // The new piece starts at the last point drawn.
  EXPECT_EQ(paths(painted(s.canvas)),
            (Calls{"begin_complex_polygon", v(1, 3), v(2, 1), v(2, 0.5), v(1, 0.5), "end_complex_polygon"}));
  Ca_Extent xs, ys;
  b->data_extent(xs, ys);
  EXPECT_EQ(ys.min(), 0.5);
  b->point_count(2);
  EXPECT_TRUE(s.canvas->damage() & CA_REPAINT_FULL);
  // On a logarithmic axis a constant of 0 has no pixel: no band.
  painted(s.canvas);
  b->data(3, x, y, 0.0);
  s.y->scale_mode(CA_LOG);
  s.y->range_min(0.1);
  EXPECT_TRUE(paths(painted(s.canvas)).empty());
}

// --- Bounded series ------------------------------------------------------------------------

TEST(BoundedSeries, KeepsItsNewestPointsInBoundedMemory) {
  AppScene s;
  Ca_Series* series = new Ca_Series();
  series->max_points(100);
  for (int i = 0; i < 100000; ++i) {
    series->add(i, -i);
    ASSERT_LE(series->point_count(), 100);
  }
  ASSERT_EQ(series->xs().size(), 100u);
  EXPECT_EQ(series->xs().front(), 99900);
  EXPECT_EQ(series->ys().back(), -99999);
  EXPECT_LE(series->xs().capacity(), 200u);
  // A smaller bound drops the oldest at once; none keeps them all again.
  series->max_points(10);
  EXPECT_EQ(series->point_count(), 10);
  EXPECT_EQ(series->xs().front(), 99990);
  series->max_points(0);
  for (int i = 0; i < 50; ++i) series->add(i, i);
  EXPECT_EQ(series->point_count(), 60);
}

TEST(BoundedSeries, DroppingAPointDrawnInsideRepaintsAndOneOutsideAppends) {
  AppScene s;  // x 0..5
  Ca_Series* series = new Ca_Series(FL_SOLID, 0, FL_BLUE, CA_MARK_DISC, 2);
  series->max_points(3);
  for (double x : {-3, -2, -1}) series->add(x, 1);
  painted(s.canvas);
  // The oldest point, its marker and the segment from it lie left of the canvas.
  series->add(0.5, 2);
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_APPEND);
  EXPECT_EQ(paths(painted(s.canvas)), (Calls{"begin_line", v(-1, 1), v(0.5, 2), "end_line"}));
  series->add(1, 3);  // drops -2: still all left of the canvas
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_APPEND);
  painted(s.canvas);
  // Now the segment from the oldest (-1) to the next (0.5) crosses the canvas.
  series->add(2, 1);
  EXPECT_TRUE(s.canvas->damage() & CA_REPAINT_FULL);
  EXPECT_EQ(paths(painted(s.canvas)), (Calls{"begin_line", v(0.5, 2), v(1, 3), v(2, 1), "end_line"}));
}
