// Laid-out plots, scatters and error bars on a real X server: every tick
// label and title of a Ca_Plot lies whole inside the plot, the end labels
// centred on their ticks, for several fonts, sizes and plot sizes, and the
// titles show; a scatter colours exactly the pixels its markers would as
// points; an error bar's pixels; the SVG of a plot with all of them is XML.
// GoogleTest before the toolkit, whose X11 headers define None.
#include <gtest/gtest.h>

#include <caplot/Ca_ErrorBars.h>
#include <caplot/Ca_Legend.h>
#include <caplot/Ca_Line.h>
#include <caplot/Ca_Plot.h>
#include <caplot/Ca_Scatter.h>
#include <caplot/axes/Ca_Axis.h>
#include <caplot/axes/ca_time.h>
#include <caplot/ca_save.h>
#include <caplot/detail/tick_walk.h>
#include "support/live.h"
#include "support/scratch_folder.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Closed bounds: a span that ends exactly at x + w or y + h still counts as inside, so a box
// passes its own `holds` test.
struct Rect {
  int x, y, w, h;
  bool holds(double l, double t, double r, double b) const { return l >= x && t >= y && r <= x + w && b <= y + h; }
};
Rect rect_of(const Fl_Widget* w) { return {w->x(), w->y(), w->w(), w->h()}; }
std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << r.x << "," << r.y << " " << r.w << "x" << r.h;
}

// Checks that every label the axis draws lies in its box centred on its
// tick, as measured with the screen's fonts, and that the box lies in
// `outer`; returns how many labels there were.
int check_labels(Ca_Axis_& a, bool vertical, const Rect& outer) {
  // The axis's own geometry; each label below is checked against this box, not against `outer`.
  const Rect box = rect_of(&a);
  EXPECT_TRUE(outer.holds(box.x, box.y, box.x + box.w, box.y + box.h)) << "axis box " << box << " in " << outer;
  // The mapping is brought up to date first, so tick pixels match the axis's current size, which
  // matters after a resize.
  a.update_mapping();
  // Sets the axis's tick font so that fl_height, fl_descent and fl_measure measure with the font
  // the labels are drawn in.
  fl_font(a.tick_label_font(), a.tick_label_size());
  const int th = fl_height(), descent = fl_descent();
  const int len = major_tick_length(a);
  int labels = 0;
  // `first_at` turns away a tick on a pixel already seen, so two ticks that map to one pixel count
  // as one label.
  OnePerPixel one;
  for_each_shown_tick(a, a.canvas()->margin(), [&](int index, double v, int exponent, double m, double step) {
    // Only every label_step-th tick carries a label; unlabelled ticks have nothing to check.
    if (!is_multiple(index, a.label_step()) || !one.first_at(m)) return;
    // A tick outside the box has no label (CA_FIT_LABELS).
    if (vertical ? (m < box.y || m > box.y + box.h) : (m < box.x || m > box.x + box.w)) return;
    char text[CA_LABEL_BYTES];
    a.format_tick_label(text, sizeof text, index, v, exponent, step);
    int tw = 0, h = 0;
    fl_measure(text, tw, h);
    ++labels;
    if (vertical) {
      // `r.before` and `r.after` are how far the label reaches above and below its tick row, from
      // the font's height and descent.
      const LabelReach r = label_reach(true, tw, th, descent);
      // Labels are right-aligned. For example, with x 40, w 60, tick length 5 and th 15, right =
      // 40 + 60 - 1 - 5 - 5 = 89.
      const double right = a.x() + a.w() - 1 - len - th / 3;  // the labels' right end, left of the ticks
      EXPECT_TRUE(box.holds(right - tw, m - r.before, right, m + r.after))
          << "'" << text << "' at row " << m << " in " << box;
    } else {
      // `base` is the text baseline. With y 400, len 5, th 15 and descent 3, the label spans rows
      // 408..423, centred on column m.
      const double base = a.y() + len + th;  // below the ticks
      EXPECT_TRUE(box.holds(m - tw / 2.0, base - (th - descent), m + tw / 2.0, base + descent))
          << "'" << text << "' at column " << m << " in " << box;
    }
  });
  return labels;
}

}  // namespace

TEST(Plot, LabelsAndTitlesLieWholeInsideThePlotForEveryFontSizeAndPlotSize) {
  // The window is large enough for the biggest case: a 900x720 plot at (40, 30) ends at 940, 750.
  std::unique_ptr<Fl_Double_Window> window(new Fl_Double_Window(1000, 800));
  window->end();
  ASSERT_TRUE(show_and_wait(window.get()));
  // Wide labels at both ends of both axes.
  static const double x[] = {-1234567.5, 1234567.5}, y[] = {-0.000123, 98765.4321};
  struct Size {
    int w, h;
  } sizes[] = {{260, 200}, {640, 420}, {900, 720}};
  for (Fl_Font font : {FL_HELVETICA, FL_TIMES_BOLD, FL_COURIER})
    for (int size : {9, 14, 24})
      for (Size ps : sizes) {
        SCOPED_TRACE("font " + std::to_string(font) + " size " + std::to_string(size) + " plot " +
                     std::to_string(ps.w) + "x" + std::to_string(ps.h));
        // The plot is created between begin and end so that it becomes a child of the window.
        window->begin();
        Ca_Plot* plot = new Ca_Plot(40, 30, ps.w, ps.h, "Title of the plot");
        window->end();
        plot->labelfont(font);
        plot->labelsize(size);
        plot->x_title("x title");
        plot->y_title("y title");
        for (Ca_Axis_* a : {static_cast<Ca_Axis_*>(plot->x_axis()), static_cast<Ca_Axis_*>(plot->y_axis())}) {
          a->tick_label_font(font);
          a->tick_label_size(size);
          a->labelfont(font);
          a->labelsize(size);
        }
        new Ca_Line(2, x, y);
        window->redraw();
        // The snapshot is taken after the redraw, so it shows this font, size and plot size.
        const Snapshot s = snapshot(window.get());

        const Rect inside{plot->x(), plot->y(), plot->w(), plot->h()};
        EXPECT_TRUE(inside.holds(plot->canvas()->x(), plot->canvas()->y(),
                                 plot->canvas()->x() + plot->canvas()->w(), plot->canvas()->y() + plot->canvas()->h()));
        EXPECT_GE(check_labels(*plot->x_axis(), false, inside), 1);
        EXPECT_GE(check_labels(*plot->y_axis(), true, inside), 1);
        // Nothing dark outside the plot; titles above, below and left.
        const int outside = s.count_dark(0, 0, s.w, s.h) - s.count_dark(inside.x, inside.y, inside.w, inside.h);
        EXPECT_EQ(outside, 0);
        const Ca_Axis_* xa = plot->x_axis();
        const Ca_Axis_* ya = plot->y_axis();
        // The band from the plot's top down to the y axis's top, where the plot title is drawn.
        EXPECT_GT(s.count_dark(inside.x, inside.y, inside.w, ya->y() - inside.y), 0) << "plot title";
        // The band below the x axis down to the plot's bottom, where the x title is drawn.
        EXPECT_GT(s.count_dark(inside.x, xa->y() + xa->h(), inside.w, inside.y + inside.h - xa->y() - xa->h()), 0)
            << "x title";
        EXPECT_GT(s.count_dark(inside.x, ya->y(), ya->x() - inside.x, ya->h()), 0) << "y title";
        // Fl::delete_widget defers the deletion; Fl::check carries it out, so the next case starts
        // in an empty window.
        Fl::delete_widget(plot);
        Fl::check();
      }
}

TEST(Plot, ResizingLaysThePlotOutAgain) {
  std::unique_ptr<Fl_Double_Window> window(new Fl_Double_Window(400, 300));
  Ca_Plot* plot = new Ca_Plot(0, 0, 400, 300, "Resized");
  static const double xy[] = {0, 0, 1000, 1};
  new Ca_Line(2, xy);
  window->end();
  window->resizable(plot);
  ASSERT_TRUE(show_and_wait(window.get()));
  const int before = plot->canvas()->w();
  window->size(800, 500);
  settle();
  window->redraw();
  settle();
  EXPECT_EQ(plot->w(), 800);
  // The canvas grows by the full 400 pixels the plot gained, so the margins around it keep their
  // width.
  EXPECT_EQ(plot->canvas()->w(), before + 400);
  const Rect inside{0, 0, 800, 500};
  // The wider plot must show more than one label on each axis, not just fit one.
  EXPECT_GT(check_labels(*plot->x_axis(), false, inside), 1);
  EXPECT_GT(check_labels(*plot->y_axis(), true, inside), 1);
}

TEST(Scatter, ColoursExactlyThePixelsOfAPointMarkerAtEveryPoint) {
  // A fixed seed gives the same 20000 points on every run. The range reaches 0.2 past 0..10, so
  // some markers fall on or beyond the canvas edges.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> u(-0.2, 10.2);
  static std::vector<double> x(20000), y(20000);
  for (size_t i = 0; i < x.size(); ++i) x[i] = u(random), y[i] = u(random) * u(random) / 10;
  for (int style : {CA_MARK_PIXEL, CA_MARK_DISC}) {
    SCOPED_TRACE(style);
    std::unique_ptr<Fl_Double_Window> window(new Fl_Double_Window(620, 320));
    Ca_Canvas* canvases[2];
    for (int k = 0; k < 2; ++k) {
      // Two identical canvases 305 pixels apart: one is drawn by the scatter, the other by one
      // point per datum. Pixel (i, j) of the first is compared with (i + 305, j).
      canvases[k] = new Ca_Canvas(10 + 305 * k, 10, 300, 300);
      canvases[k]->box(FL_FLAT_BOX);
      canvases[k]->color(FL_WHITE);
      Ca_X_Axis* xa = new Ca_X_Axis(0, 0, 1, 1);
      Ca_Y_Axis* ya = new Ca_Y_Axis(0, 0, 1, 1);
      xa->hide();
      ya->hide();
      // Both axes run 0..10 over 300 pixels, which is 30 pixels a unit.
      xa->range_min(0), xa->range_max(10), ya->range_min(0), ya->range_max(10);
      if (k == 0) {
        new Ca_Scatter(int(x.size()), x.data(), y.data(), FL_BLUE, style, 1);
      } else {
        for (size_t i = 0; i < x.size(); ++i) new Ca_Point(x[i], y[i], FL_BLUE, style, 1);
      }
    }
    window->end();
    ASSERT_TRUE(show_and_wait(window.get()));
    const Snapshot s = snapshot(window.get());
    int differ = 0, blue = 0;
    for (int j = 10; j < 310; ++j)
      for (int i = 10; i < 310; ++i) {
        differ += s.at(i, j) != s.at(i + 305, j);
        blue += s.is(i, j, FL_BLUE);
      }
    EXPECT_EQ(differ, 0);
    // Requiring many blue pixels keeps the comparison from passing on two blank canvases.
    EXPECT_GT(blue, 1000);
  }
}

TEST(ErrorBars, DrawTheBarAndCapsOnTheirPixels) {
  std::unique_ptr<Fl_Double_Window> window(new Fl_Double_Window(420, 320));
  Ca_Canvas* c = new Ca_Canvas(10, 10, 400, 300);
  c->box(FL_FLAT_BOX);
  c->color(FL_WHITE);
  Ca_X_Axis* xa = new Ca_X_Axis(0, 0, 1, 1);
  Ca_Y_Axis* ya = new Ca_Y_Axis(0, 0, 1, 1);
  xa->hide(), ya->hide();
  xa->range_min(0), xa->range_max(4), ya->range_min(0), ya->range_max(3);  // 100 pixels a unit
  static const double x[] = {2}, y[] = {1.5}, e[] = {0.5};
  new Ca_ErrorBars(1, x, y, e, 0, FL_RED, 10);
  window->end();
  ASSERT_TRUE(show_and_wait(window.get()));
  const Snapshot s = snapshot(window.get());
  // The bar on column 210 from row 110 to 210; caps from column 205 to 215.
  for (int row : {110, 160, 210}) EXPECT_TRUE(s.is(210, row, FL_RED)) << row;
  for (int col : {205, 215}) EXPECT_TRUE(s.is(col, 110, FL_RED) && s.is(col, 210, FL_RED)) << col;
  // Pixels just past each end of the bar, just past the caps' outer ends, and beside the bar must
  // stay white. This pins the bar to one column and the caps to 205..215.
  for (auto p : {std::make_pair(210, 105), std::make_pair(210, 215), std::make_pair(203, 110), std::make_pair(217, 210),
                 std::make_pair(211, 160)})
    EXPECT_TRUE(s.is(p.first, p.second, FL_WHITE)) << p.first << "," << p.second;
  // 101 bar pixels (rows 110..210 inclusive), plus two caps of 11 pixels each, less the one pixel
  // each cap shares with the bar: 101 + 2 * 10.
  EXPECT_EQ(s.count(0, 0, 420, 320, FL_RED), 101 + 2 * 10);
}

TEST(Plot, SvgOfAPlotWithEveryNewObjectIsXml) {
  std::unique_ptr<Fl_Double_Window> window(new Fl_Double_Window(500, 400));
  // The title holds & and < and >, so the file is only well-formed XML if they are escaped; the
  // checks below look for the escaped form.
  Ca_Plot* plot = new Ca_Plot(0, 0, 500, 400, "Every object & <kind>");
  window->end();
  plot->x_title("time");
  plot->y_title("value");
  ca_time_axis(plot->x_axis(), CA_TIME_UTC);
  // The NAN value makes the scatter and the error bars each face a point with no value.
  static const double t[] = {1765980000, 1765980600, 1765981200, 1765981800}, v[] = {1, 3, NAN, 2},
                      dv[] = {0.5, 0.2, 0.1, 1};
  Ca_Scatter* sc = new Ca_Scatter(4, t, v, FL_BLUE, CA_MARK_TRIANGLE_UP | CA_MARK_BORDER, 4, FL_BLACK, 1);
  Ca_ErrorBars* eb = new Ca_ErrorBars(4, t, v, dv, 1, FL_RED, 8);
  plot->legend()->add(sc, "points");
  plot->legend()->add(eb, "errors");
  plot->explore()->track_at(250, 200);
  ASSERT_TRUE(show_and_wait(window.get()));
  Scratch_Folder scratch;
  const std::string svg = scratch / "plot.svg";
  std::string error;
  ASSERT_TRUE(ca_save_svg(plot, svg.c_str(), &error)) << error;
#ifndef _WIN32
  // (Windows has no xmllint; what the SVG is made of is the same there.)
  ASSERT_EQ(std::system(("xmllint --noout '" + svg + "'").c_str()), 0) << "the SVG is not well-formed XML";
#endif
  const std::string doc = file_bytes(svg);
  // The checks look for the escaped title, the x title, a legend label, a tick label from the time
  // axis, and a rotate transform.
  for (const char* part : {">Every object &amp; &lt;kind&gt;<", ">time<", ">errors<", ">14:10<", "rotate("})
    EXPECT_NE(doc.find(part), std::string::npos) << part;
}
