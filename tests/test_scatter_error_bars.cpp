// Scatters and error bars from borrowed arrays: exactly what they draw
// (markers as Ca_Point draws them, pixel markers once per pixel, bars and
// caps as band-cut strokes in the bars' pen, in whatever order), missing data, far-away and logarithmic
// ends, appends of growing data, their extents and their legend samples.
//
// The scene's mapping (the experiment's geometry, both axes 0..5): x maps
// to 67 + 135.2 x, y to 643 - 101.2 y.
#include <caplot/Ca_ErrorBars.h>
#include <caplot/Ca_Legend.h>
#include <caplot/Ca_Scatter.h>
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

// What the toolkit is asked for a two-vertex loop from a to b.
Calls segment(double ax, double ay, double bx, double by) {
  return {"begin_loop", "vertex " + num(ax) + " " + num(ay), "vertex " + num(bx) + " " + num(by), "end_loop"};
}

// What Ca_Point draws for a marker at (x, y).
Calls point_marker(double x, double y, Fl_Color c, int style, int size) {
  AppScene s;
  Ca_Point* p = new Ca_Point(x, y, c, style, size);
  Recording rec;
  p->draw();
  return rec.take();
}

template <class Object>
Calls draw(Object* o) {
  Recording rec;
  o->draw();
  return rec.take();
}

// The straight strokes a drawing leaves on the canvas, each with the pen
// it was drawn in ("colour width: x0 y0 - x1 y1", its ends in order), sorted:
// the picture, whatever order the object drew its parts in.
std::vector<std::string> strokes(const Calls& calls) {
  std::vector<std::string> out;
  std::string pen_colour = "?", pen_width = "0", shape;
  std::vector<std::string> vertices;
  for (const std::string& call : calls) {
    const std::string word = call.substr(0, call.find(' '));
    const std::string rest = call.size() > word.size() ? call.substr(word.size() + 1) : "";
    if (word == "color") pen_colour = rest;
    else if (word == "line_style") pen_width = rest.substr(rest.find(' ') + 1);
    else if (word == "vertex") vertices.push_back(rest);
    else if (word.rfind("begin_", 0) == 0) vertices.clear();
    else if (word.rfind("end_", 0) == 0) {
      // A line or a loop of two vertices is the one stroke between them.
      for (size_t i = 0; i + 1 < vertices.size(); i++) {
        const std::string a = std::min(vertices[i], vertices[i + 1]), b = std::max(vertices[i], vertices[i + 1]);
        out.push_back(pen_colour + " " + pen_width + ": " + a + " - " + b);
      }
      vertices.clear();
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The pen in force after a drawing: its last line style.
std::string last_line_style(const Calls& calls) {
  const Calls styles = only(calls, {"line_style"});
  return styles.empty() ? "" : styles.back();
}

}  // namespace

TEST(Scatter, DrawsThePointMarkerAtEveryPointThatIsThereAndNoLine) {
  static const double x[] = {1, 2, NaN, 4, 3}, y[] = {1, 3, 2, 2, INFINITY};
  static const double xy[] = {1, 1, 2, 3, NaN, 2, 4, 2, 3, INFINITY};
  const Calls expected = cat({{"color 88"}, point_marker(1, 1, FL_RED, CA_MARK_DIAMOND | CA_MARK_BORDER, 3),
                              point_marker(2, 3, FL_RED, CA_MARK_DIAMOND | CA_MARK_BORDER, 3),
                              point_marker(4, 2, FL_RED, CA_MARK_DIAMOND | CA_MARK_BORDER, 3)});
  AppScene s;
  Ca_Scatter* separate = new Ca_Scatter(5, x, y, FL_RED, CA_MARK_DIAMOND | CA_MARK_BORDER, 3);
  Ca_Scatter* interleaved = new Ca_Scatter(5, xy, FL_RED, CA_MARK_DIAMOND | CA_MARK_BORDER, 3);
  EXPECT_EQ(draw(separate), expected);
  EXPECT_EQ(draw(interleaved), expected);
}

TEST(Scatter, PixelMarkersInAnyOrderColourEachPixelOnce) {
  // (1.001, 1.001) rounds to the pixel of (1, 1), and (4, 2) comes twice.
  static const double x[] = {4, 1, 1.001, 2, 4, NaN}, y[] = {2, 1, 1.001, 3, 2, 1};
  AppScene s;
  Ca_Scatter* sc = new Ca_Scatter(6, x, y, FL_BLUE, CA_MARK_PIXEL);
  EXPECT_EQ(draw(sc), (Calls{"color 216", "point 608 441", "point 202 542", "point 337 339"}));
  // Shapes that draw nothing draw nothing at all.
  Ca_Scatter* none = new Ca_Scatter(6, x, y, FL_BLUE, 99);
  EXPECT_EQ(draw(none), Calls{"color 216"});
}

TEST(Scatter, MoreDataIsPaintedAsAnAppendOfTheNewMarkers) {
  static double x[] = {1, 2, 4}, y[] = {1, 3, 2};
  AppScene s;
  Ca_Scatter* sc = new Ca_Scatter(2, x, y, FL_BLUE, CA_MARK_DISC, 2);
  Recording rec;
  paint(s.canvas);
  rec.clear();
  sc->point_count(3);
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_APPEND);
  paint(s.canvas);
  EXPECT_EQ(rec.only({"circle"}), Calls{"circle 607.8 440.6 2"});
  EXPECT_EQ(rec.only({"begin_line"}), Calls{});
}

TEST(ErrorBars, EachPointsBarAndItsCapsInTheBarsPenAndColourThenThePenAsBefore) {
  static const double x[] = {1, 2}, y[] = {1, 3}, e[] = {0.5, -1};  // a negative error is a distance too
  AppScene s;
  Ca_ErrorBars* eb = new Ca_ErrorBars(2, x, y, e, 2, FL_RED, 6);
  const Calls calls = draw(eb);
  // (1, 1 +- 0.5) and (2, 3 +- 1): a bar through each point, from y - e to
  // y + e, and a cap 6 pixels wide across each end; all red, 2 pixels wide.
  const std::string red = std::to_string(FL_RED) + " 2: ";
  EXPECT_EQ(strokes(calls), sorted({
                                red + "202.2 491.2 - 202.2 592.4", red + "199.2 592.4 - 205.2 592.4",
                                red + "199.2 491.2 - 205.2 491.2", red + "337.4 238.2 - 337.4 440.6",
                                red + "334.4 440.6 - 340.4 440.6", red + "334.4 238.2 - 340.4 238.2",
                            }));
  // What is drawn next is drawn with the toolkit's default pen again.
  EXPECT_EQ(last_line_style(calls), "line_style 0 0");
}

TEST(ErrorBars, AsymmetricXAndYErrorsMissingSidesAndMissingPoints) {
  static const double x[] = {1, NaN, 2}, y[] = {1, 2, 3};
  static const double below[] = {0.5, 1, NaN}, above[] = {1, 1, 0.5};
  static const double left[] = {0.5, 1, 1}, right[] = {NaN, 1, NaN};
  AppScene s;
  Ca_ErrorBars* eb = new Ca_ErrorBars(3, x, y, nullptr, 0, FL_BLACK, 0);
  eb->y_error(below, above);
  eb->x_error(left, right);
  // No caps (width 0). The second point is missing: no bars. The third has
  // no lower y error and no right x error: each bar runs from the point.
  const std::string black = std::to_string(FL_BLACK) + " 0: ";
  const Calls calls = draw(eb);
  EXPECT_EQ(strokes(calls), sorted({
                                black + "202.2 440.6 - 202.2 592.4",  // y: 0.5 below, 1 above
                                black + "134.6 541.8 - 202.2 541.8",  // x: 0.5 left, the right side missing
                                black + "337.4 288.8 - 337.4 339.4",
                                black + "202.2 339.4 - 337.4 339.4",
                            }));
  EXPECT_EQ(last_line_style(calls), "line_style 0 0");
}

TEST(ErrorBars, EndsBeyondTheBandOrBelowZeroOnALogarithmicAxisRunOffTheCanvasWithoutCaps) {
  {
    // y 3 +- 1000 reaches some 100000 pixels above and below the canvas.
    static const double x[] = {1}, y[] = {3}, e[] = {1000};
    AppScene s;
    Ca_ErrorBars* eb = new Ca_ErrorBars(1, x, y, e, 0, FL_BLACK, 4);
    const Calls c = draw(eb);
    EXPECT_EQ(only(c, {"vertex"}), (Calls{"vertex 202.2 16384", "vertex 202.2 -16384"}));
  }
  {
    // 10 - 20 has no place on a logarithmic axis: the bar runs down off it.
    static const double x[] = {1}, y[] = {10}, e[] = {20};
    AppScene s;
    s.y->scale_mode(CA_LOG);
    s.y->range_min(1);
    s.y->range_max(100);
    Ca_ErrorBars* eb = new Ca_ErrorBars(1, x, y, e, 0, FL_BLACK, 4);
    const Calls v = only(draw(eb), {"vertex"});
    const double centre = s.y->to_pixel(10), top = s.y->to_pixel(30);
    // The bar from the band's lower edge up to 30, and the one cap at 30.
    EXPECT_EQ(v, (Calls{"vertex 202.2 16384", "vertex 202.2 " + num(top), "vertex 200.2 " + num(top),
                        "vertex 204.2 " + num(top)}));
    EXPECT_GT(16384, centre);
  }
}

TEST(ErrorBars, ExtentHoldsTheEndsOfTheBarsOfThePointsThatAreThere) {
  static const double x[] = {1, 2, NaN}, y[] = {1, 3, 100}, e[] = {0.5, 2, 1}, ex[] = {3, NaN, 1};
  AppScene s;
  Ca_ErrorBars* eb = new Ca_ErrorBars(3, x, y, e);
  eb->x_error(ex);
  Ca_Extent xs, ys;
  eb->data_extent(xs, ys);
  EXPECT_EQ(xs.min(), -2);
  EXPECT_EQ(xs.max(), 4);
  EXPECT_EQ(ys.min(), 0.5);
  EXPECT_EQ(ys.max(), 5);
}

TEST(ErrorBars, MoreDataIsPaintedAsAnAppendOfTheNewBars) {
  static double x[] = {1, 2}, y[] = {1, 3}, e[] = {0.5, 1};
  AppScene s;
  Ca_ErrorBars* eb = new Ca_ErrorBars(1, x, y, e, 0, FL_BLACK, 0);
  Recording rec;
  paint(s.canvas);
  rec.clear();
  eb->point_count(2);
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_APPEND);
  paint(s.canvas);
  EXPECT_EQ(rec.only({"vertex"}), (Calls{"vertex 337.4 440.6", "vertex 337.4 238.2"}));
  // Fewer points: a full repaint.
  eb->point_count(1);
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_FULL);
}

TEST(ErrorBars, LegendSamplesOfErrorBarsAndScatters) {
  static const double x[] = {1}, y[] = {1}, e[] = {1};
  AppScene s;
  Ca_ErrorBars* eb = new Ca_ErrorBars(1, x, y, e, 2, FL_RED, 6);
  Ca_Scatter* sc = new Ca_Scatter(1, x, y, FL_BLUE, CA_MARK_SQUARE, 3);
  Ca_Legend* l = new Ca_Legend(FL_ALIGN_TOP_RIGHT);
  l->add(eb, "e");
  l->add(sc, "s");
  ASSERT_EQ(l->entries(), 2);
  EXPECT_EQ(l->entry(0).kind, CA_LEGEND_ERROR_BAR);
  EXPECT_EQ(l->entry(0).color, FL_RED);
  EXPECT_EQ(l->entry(0).line_width, 2);
  EXPECT_EQ(l->entry(0).size, 6);
  EXPECT_EQ(l->entry(1).kind, CA_LEGEND_MARKER);
  EXPECT_EQ(l->entry(1).style, CA_MARK_SQUARE);
  l->clear();
  l->add(eb, "e");
  // One row: the box 50 x 26 at the plot area's top right (x 693), the
  // sample column from x 700, 24 wide (centre 712), the row's middle at
  // y 150; the bar 5 pixels up and down from it, caps 6 wide.
  Recording rec;
  l->draw_overlay();
  const Calls expected = cat({{"color 88", "line_style 0 2"}, segment(712, 155, 712, 145), segment(709, 155, 715, 155),
                              segment(709, 145, 715, 145), {"line_style 0 0"}});
  const Calls got = rec.take();
  auto at = std::search(got.begin(), got.end(), expected.begin(), expected.end());
  EXPECT_NE(at, got.end()) << "the error bar sample is not drawn as expected";
}
