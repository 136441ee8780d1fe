// The first week's plot features on a real X server, as the user sees them:
// stairs on their pixels, reference lines across the canvas with their
// labels, a band grown point by point against the same band drawn whole,
// a strip chart (a bounded series) after many appends against a fresh line
// over its last points, a legend whose clicks hide and show its series
// (the plot refitting without them), and the SVG of a plot with all of them.
// GoogleTest before the toolkit, whose X11 headers define None.
#include <gtest/gtest.h>

#include <caplot/Ca_Band.h>
#include <caplot/Ca_Legend.h>
#include <caplot/Ca_Line.h>
#include <caplot/Ca_Plot.h>
#include <caplot/Ca_RefLine.h>
#include <caplot/Ca_Scatter.h>
#include <caplot/Ca_Series.h>
#include <caplot/axes/Ca_Axis.h>
#include <caplot/ca_save.h>
#include "support/live.h"
#include "support/scratch_folder.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A white canvas of 400 x 300 pixels at (x0, 10), axes hidden, x 0..4 and
// y 0..3: 100 pixels a unit, x at column x0 + 100 x, y at row 310 - 100 y.
Ca_Canvas* bare_canvas(int x0) {
  Ca_Canvas* c = new Ca_Canvas(x0, 10, 400, 300);
  c->box(FL_FLAT_BOX);
  c->color(FL_WHITE);
  Ca_X_Axis* xa = new Ca_X_Axis(0, 0, 1, 1);
  Ca_Y_Axis* ya = new Ca_Y_Axis(0, 0, 1, 1);
  xa->hide();
  ya->hide();
  xa->range_min(0), xa->range_max(4), ya->range_min(0), ya->range_max(3);
  return c;
}

// The pixels inside the rectangle that are not white (text is smoothed).
int ink(const Snapshot& s, int x, int y, int w, int h) {
  return w * h - s.count(x, y, w, h, FL_WHITE);
}

// The pixels that differ between the canvas at x 10 and the one at x 420.
int differing(const Snapshot& s) {
  int n = 0;
  for (int j = 10; j < 310; ++j)
    for (int i = 10; i < 410; ++i) n += s.at(i, j) != s.at(i + 410, j);
  return n;
}

}  // namespace

TEST(Stairs, HoldEachValueOnItsPixelsAsALineThroughTheCornersWould) {
  static const double x[] = {0.5, 1.5, 2.5, 3.5}, y[] = {1, 2, 0.5, 2.5};
  struct Case {
    int steps;
    std::vector<double> cx, cy;  // the same picture as a plain line through these
    int hold_x, hold_y;          // a pixel of the first held value (or of the first step)
  } cases[] = {
      {CA_STEPS_AFTER, {0.5, 1.5, 1.5, 2.5, 2.5, 3.5, 3.5}, {1, 1, 2, 2, 0.5, 0.5, 2.5}, 100, 210},
      {CA_STEPS_BEFORE, {0.5, 0.5, 1.5, 1.5, 2.5, 2.5, 3.5}, {1, 2, 2, 0.5, 0.5, 2.5, 2.5}, 60, 150},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.steps);
    std::unique_ptr<Fl_Double_Window> window(new Fl_Double_Window(830, 320));
    bare_canvas(10);
    Ca_Line* stairs = new Ca_Line(4, x, y, FL_SOLID, 2, FL_BLUE, CA_MARK_SQUARE, 3);
    stairs->steps(c.steps);
    bare_canvas(420);
    new Ca_Line(int(c.cx.size()), c.cx.data(), c.cy.data(), FL_SOLID, 2, FL_BLUE, 6);  // 6: no markers
    new Ca_Scatter(4, x, y, FL_BLUE, CA_MARK_SQUARE, 3);  // the markers, at the data points only
    window->end();
    ASSERT_TRUE(show_and_wait(window.get()));
    const Snapshot s = snapshot(window.get());
    EXPECT_GT(s.count(10, 10, 400, 300, FL_BLUE), 600);
    EXPECT_TRUE(s.is(c.hold_x, c.hold_y, FL_BLUE));
    // No diagonal: the middle of the straight segment from the first point
    // to the second is white.
    EXPECT_TRUE(s.is(110, 160, FL_WHITE));
    EXPECT_EQ(differing(s), 0) << "pixels that differ from the line through the corners";
  }
}

TEST(RefLine, SpansTheCanvasWithItsLabelAndNeverWidensAFittedPlot) {
  std::unique_ptr<Fl_Double_Window> window(new Fl_Double_Window(830, 320));
  bare_canvas(10);
  new Ca_HLine(1, "limit", FL_RED, FL_SOLID, 0);
  new Ca_VLine(1, "start", FL_BLUE);
  window->end();
  ASSERT_TRUE(show_and_wait(window.get()));
  const Snapshot s = snapshot(window.get());
  // Row 210 across, column 110 down, from one side of the frame to the other.
  for (int i = 10; i < 410; ++i) {
    if (i == 110) continue;  // the upright line crosses there
    EXPECT_TRUE(s.is(i, 210, FL_RED)) << i;
  }
  for (int j = 10; j < 310; ++j) EXPECT_TRUE(s.is(110, j, FL_BLUE)) << j;
  // The labels: above the horizontal line at its right end, right of the
  // upright one at its top; nothing of either outside the canvas.
  EXPECT_GT(ink(s, 330, 190, 80, 20), 10);
  EXPECT_EQ(ink(s, 111, 211, 299, 99), 0);
  EXPECT_GT(ink(s, 111, 10, 60, 20), 10);
  EXPECT_EQ(ink(s, 10, 10, 100, 200), 0);
  EXPECT_EQ(s.count(410, 0, 420, 320, FL_RED) + s.count(410, 0, 420, 320, FL_BLUE), 0);

  // In a plot fitted to its data, a line far above it is not in view.
  std::unique_ptr<Fl_Double_Window> fitted(new Fl_Double_Window(400, 300));
  Ca_Plot* plot = new Ca_Plot(0, 0, 400, 300);
  static const double t[] = {0, 1, 2}, v[] = {0.2, 0.9, 0.4};
  new Ca_Line(3, t, v);
  new Ca_HLine(50, "alarm", FL_RED);
  fitted->end();
  ASSERT_TRUE(show_and_wait(fitted.get()));
  EXPECT_LE(plot->y_axis()->range_max(), 1);
  const Snapshot f = snapshot(fitted.get());
  EXPECT_EQ(f.count(0, 0, 400, 300, FL_RED), 0);
}

TEST(Band, GrownPointByPointShowsWhatItShowsDrawnWhole) {
  static std::vector<double> x(41), lo(41), hi(41);
  for (size_t i = 0; i < x.size(); ++i) {
    x[i] = 0.1 * i;
    lo[i] = 1.5 + std::sin(2.1 * x[i]);        // the edges cross
    hi[i] = 1.5 + 0.8 * std::cos(1.7 * x[i]);
  }
  lo[20] = NAN;  // a gap
  std::unique_ptr<Fl_Double_Window> window(new Fl_Double_Window(830, 320));
  bare_canvas(10);
  new Ca_Band(int(x.size()), x.data(), lo.data(), hi.data(), FL_YELLOW);
  bare_canvas(420);
  Ca_Band* grown = new Ca_Band(2, x.data(), lo.data(), hi.data(), FL_YELLOW);
  window->end();
  ASSERT_TRUE(show_and_wait(window.get()));
  for (int n = 3; n <= int(x.size()); ++n) {
    grown->point_count(n);
    ASSERT_EQ(grown->canvas()->damage(), CA_REPAINT_APPEND);
    settle();
  }
  const Snapshot s = snapshot(window.get());
  EXPECT_GT(s.count(10, 10, 400, 300, FL_YELLOW), 5000);
  EXPECT_EQ(differing(s), 0);
  // Between the edges at x = 0.5 (column 60): lo 2.37, hi 2.03, so rows
  // 74..107 are filled; rows well above and below are not.
  EXPECT_TRUE(s.is(60, 90, FL_YELLOW));
  EXPECT_TRUE(s.is(60, 60, FL_WHITE));
  EXPECT_TRUE(s.is(60, 120, FL_WHITE));
  // The gap at x = 2 (column 210) leaves the band open there.
  EXPECT_EQ(s.count(205, 10, 10, 300, FL_YELLOW), 0);
}

TEST(BoundedSeries, AStripChartAfterManyAppendsShowsAFreshLineOverItsLastPoints) {
  struct Case {
    const char* name;
    bool scrolling;   // the x range follows the newest point, 4 units wide
    int line_width;
    int marker;
  } cases[] = {{"scrolling", true, 0, CA_MARK_PIXEL}, {"fixed", false, 0, CA_MARK_DISC}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Fl_Double_Window> window(new Fl_Double_Window(830, 320));
    Ca_Canvas* left = bare_canvas(10);
    Ca_Series* series = new Ca_Series(FL_SOLID, c.line_width, FL_BLUE, c.marker, 2);
    series->max_points(20);
    Ca_Canvas* right = bare_canvas(420);
    window->end();
    ASSERT_TRUE(show_and_wait(window.get()));
    // Four points a unit, from x = -8 on: with a fixed range 0..4, the
    // oldest points first leave off the canvas, later within it. (Quarters
    // are exact: both canvases round the same pixel positions the same way.)
    int appends = 0;
    for (int i = 0; i < 60; ++i) {
      const double t = -8 + 0.25 * i;
      series->add(t, 1.5 + std::sin(t * 1.3) + (i % 7 == 0 ? 0.5 : 0));
      if (c.scrolling) left->current_x_axis()->scroll_range(CA_UPPER_END, t);
      appends += left->damage() == CA_REPAINT_APPEND;
      settle();
    }
    ASSERT_EQ(series->point_count(), 20);
    if (!c.scrolling) {
      EXPECT_GT(appends, 20) << "the points dropped off the canvas should be appends";
    }
    Ca_Canvas::current_canvas = right;
    static std::vector<double> xs, ys;
    xs = series->xs();
    ys = series->ys();
    new Ca_Line(int(xs.size()), xs.data(), ys.data(), FL_SOLID, c.line_width, FL_BLUE, c.marker, 2);
    right->current_x_axis()->range_min(left->current_x_axis()->range_min());
    right->current_x_axis()->range_max(left->current_x_axis()->range_max());
    settle();
    const Snapshot s = snapshot(window.get());
    EXPECT_GT(s.count(10, 10, 400, 300, FL_BLUE), 100);
    EXPECT_EQ(differing(s), 0);
  }
}

namespace {

// The window row in the middle of the legend's row i.
int row_middle(const Ca_Legend* legend, int i) {
  int x, y, w, h;
  if (!legend->bounds(x, y, w, h)) return -1;
  int first = -1, last = -1;
  for (int r = y; r < y + h; ++r)
    if (legend->entry_at(x + w / 2, r) == i) last = r, first = first < 0 ? r : first;
  return (first + last) / 2;
}

struct Clicks {
  int count = 0, entry = -1;
};

}  // namespace

TEST(ClickableLegend, AClickHidesItsSeriesTheNextShowsItAndThePlotFitsWhatIsShown) {
  std::unique_ptr<Fl_Double_Window> window(new Fl_Double_Window(500, 350));
  Ca_Plot* plot = new Ca_Plot(0, 0, 500, 350);
  window->end();
  Ca_Series* small = new Ca_Series(FL_SOLID, 1, FL_BLUE);
  Ca_Series* large = new Ca_Series(FL_SOLID, 1, FL_RED);
  for (int i = 0; i <= 20; ++i) small->add(i, std::sin(i * 0.3)), large->add(i, 40 + 20 * std::cos(i * 0.2));
  Ca_Legend* legend = plot->legend(FL_ALIGN_TOP_LEFT);
  legend->add(small, "small");
  legend->add(large, "large");
  legend->click_hides(true);
  Clicks clicks;
  legend->callback(
      [](Ca_Legend* l, int entry, void* data) {
        Clicks* c = static_cast<Clicks*>(data);
        ++c->count;
        c->entry = entry;
        EXPECT_EQ(l->entries(), 2);
      },
      &clicks);
  plot->explore();  // the legend takes its clicks before the explorer
  ASSERT_TRUE(show_and_wait(window.get()));
  const Ca_Canvas* c = plot->canvas();
  const double x_min = plot->x_axis()->range_min(), x_max = plot->x_axis()->range_max();
  EXPECT_GE(plot->y_axis()->range_max(), 60);
  int lx, ly, lw, lh;
  ASSERT_TRUE(legend->bounds(lx, ly, lw, lh));
  const int row = row_middle(legend, 1);
  ASSERT_GT(row, ly);

  click(window.get(), lx + lw / 2, row);
  settle();
  EXPECT_EQ(clicks.count, 1);
  EXPECT_EQ(clicks.entry, 1);
  EXPECT_FALSE(large->visible());
  EXPECT_LE(plot->y_axis()->range_max(), 1.5) << "the plot fits the series still shown";
  EXPECT_EQ(plot->x_axis()->range_min(), x_min);  // no pan, no zoom
  EXPECT_EQ(plot->x_axis()->range_max(), x_max);
  Snapshot s = snapshot(window.get());
  EXPECT_EQ(s.count(c->x(), c->y(), c->w(), c->h(), FL_RED), 0);
  EXPECT_GT(s.count(c->x(), c->y(), c->w(), c->h(), FL_BLUE), 100);
  // The hidden series' row is faded: its sample is no longer red.
  EXPECT_EQ(s.count(lx, ly, lw, lh, FL_RED), 0);
  EXPECT_GT(s.count(lx, ly, lw, lh, fl_inactive(FL_RED)), 5);

  click(window.get(), lx + lw / 2, row);
  settle();
  EXPECT_EQ(clicks.count, 2);
  EXPECT_TRUE(large->visible());
  EXPECT_GE(plot->y_axis()->range_max(), 60);
  s = snapshot(window.get());
  EXPECT_GT(s.count(c->x(), c->y(), c->w(), c->h(), FL_RED), 100);

  // A row whose series was deleted calls the callback and hides nothing;
  // a new series, wherever it is allocated, is not taken for it.
  delete large;
  Ca_Series* other = new Ca_Series(FL_SOLID, 1, FL_GREEN);
  other->add(0, 0), other->add(1, 1);
  EXPECT_EQ(legend->entry_object(1), nullptr);
  EXPECT_EQ(legend->entry_object(0), small->object());
  settle();
  click(window.get(), lx + lw / 2, row_middle(legend, 1));
  settle();
  EXPECT_EQ(clicks.count, 3);
  EXPECT_TRUE(other->visible());
  // A legend that is not clickable leaves the click to the explorer.
  legend->click_hides(false);
  click(window.get(), lx + lw / 2, row_middle(legend, 0));
  settle();
  EXPECT_EQ(clicks.count, 3);
  EXPECT_TRUE(small->visible());
}

TEST(PlotFeatures, SvgOfAPlotWithEveryFeatureIsXmlAndHoldsThem) {
  std::unique_ptr<Fl_Double_Window> window(new Fl_Double_Window(500, 400));
  Ca_Plot* plot = new Ca_Plot(0, 0, 500, 400, "Features");
  window->end();
  static const double t[] = {0, 1, 2, 3, 4}, lo[] = {1, 1.2, 0.8, 1.1, 1}, hi[] = {2, 2.5, 2.2, 2.4, 2.1};
  Ca_Band* band = new Ca_Band(5, t, lo, hi, fl_rgb_color(255, 230, 150));
  Ca_Line* stairs = new Ca_Line(5, t, hi, FL_SOLID, 1, FL_BLUE);
  stairs->steps(CA_STEPS_AFTER);
  Ca_Series* strip = new Ca_Series(FL_SOLID, 0, FL_DARK_GREEN);
  strip->max_points(3);
  for (int i = 0; i < 5; ++i) strip->add(i, 0.5 + 0.1 * i);
  new Ca_HLine(2.3, "upper limit", FL_RED, FL_DASH);
  new Ca_VLine(2, "switch", FL_DARK_MAGENTA);
  plot->legend()->add(band, "tolerance");
  plot->legend()->add(stairs, "signal");
  plot->legend()->add(strip, "last 3");
  strip->hide();
  ASSERT_TRUE(show_and_wait(window.get()));
  Scratch_Folder scratch;
  const std::string svg = scratch / "features.svg";
  std::string error;
  ASSERT_TRUE(ca_save_svg(plot, svg.c_str(), &error)) << error;
#ifndef _WIN32
  ASSERT_EQ(std::system(("xmllint --noout '" + svg + "'").c_str()), 0) << "the SVG is not well-formed XML";
#endif
  const std::string doc = file_bytes(svg);
  for (const char* part : {">upper limit<", ">switch<", ">tolerance<", ">signal<", ">last 3<", "fill=\"#ffe696\"",
                           "stroke-dasharray"})
    EXPECT_NE(doc.find(part), std::string::npos) << part;
  // The hidden strip chart is not drawn: its colour is nowhere (its
  // legend row is faded).
  char green[16];
  std::snprintf(green, sizeof green, "#%06x\"", rgb_of(FL_DARK_GREEN));
  EXPECT_EQ(doc.find(green), std::string::npos) << green;
}
