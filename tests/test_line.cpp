// Array lines: both data layouts, where the line style is reset, empty and
// single-point lines, borrowed arrays read at every paint, bound axes.
#include <caplot/Ca_Line.h>
#include "support/recorder.h"
#include "support/scene.h"

#include <FL/fl_draw.H>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

// Outside code cannot treat a line as a point marker.
static_assert(!std::is_convertible<Ca_Line*, Ca_Point*>::value, "Ca_Line must not be a public Ca_Point");

namespace {

// (1, 1), (2, 3), (4, 2) on the experiment's geometry map to
// (202.2, 541.8), (337.4, 339.4), (607.8, 440.6).
double xs[] = {1, 2, 4};
double ys[] = {1, 3, 2};
double xy[] = {1, 1, 2, 3, 4, 2};

const Calls vertices{"vertex 202.2 541.8", "vertex 337.4 339.4", "vertex 607.8 440.6"};
// Pixel markers in the line's colour (88), at the rounded positions.
const Calls markers{"color 88", "point 202 542", "color 88", "point 337 339", "color 88", "point 608 441"};

Calls draw(Ca_Line* line) {
  Recording rec;
  line->draw();
  return rec.take();
}

}  // namespace

TEST(Line, StyleIsResetBeforeTheMarkersForSeparateArraysAndAfterThemForInterleavedData) {
  const Calls line_part = cat({{"color 88", "line_style 2 3", "begin_line"}, vertices, {"end_line"}});
  struct Case {
    const char* layout;
    const double* x;
    const double* y;
    Calls expected;
  } cases[] = {
      {"separate", xs, ys, cat({line_part, {"line_style 0 0"}, markers})},
      {"interleaved", xy, nullptr, cat({line_part, markers, {"line_style 0 0"}})},
  };
  for (const Case& c : cases) {
    AppScene s;
    Ca_Line* line = new Ca_Line(3, c.x, c.y, FL_DOT, 3, FL_RED, CA_MARK_PIXEL, 0, FL_BLACK, 0);
    EXPECT_EQ(draw(line), c.expected) << c.layout;
  }
}

TEST(Line, BothLayoutsGiveTheSameLineAndOutlinedMarkers) {
  AppScene s;
  Ca_Line* separate = new Ca_Line(3, xs, ys, FL_DASH, 2, FL_BLUE, CA_MARK_SQUARE | CA_MARK_BORDER, 3, FL_RED, 1);
  Ca_Line* interleaved = new Ca_Line(3, xy, FL_DASH, 2, FL_BLUE, CA_MARK_SQUARE | CA_MARK_BORDER, 3, FL_RED, 1);
  Recording rec;
  separate->draw();
  const Calls a = rec.only({"vertex", "color", "begin", "end"});
  rec.clear();
  interleaved->draw();
  const Calls b = rec.only({"vertex", "color", "begin", "end"});
  EXPECT_EQ(a, b);
  // The line (colour, begin, three vertices, end), then per marker the
  // square filled and outlined: two colours, two begin/end pairs, 2 x 4 corners.
  EXPECT_EQ(a.size(), 6u + 3 * 14);
  EXPECT_EQ(a[8], "vertex 199.2 538.8");  // first marker's top-left corner
}

TEST(Line, NoPointsDrawAnEmptyLineAndResetTheStyle) {
  const Calls empty{"color 88", "line_style 1 4", "begin_line", "end_line", "line_style 0 0"};
  struct Case {
    int n;
    const double* x;
    const double* y;
  } cases[] = {{0, xs, ys}, {-3, xs, ys}, {0, xy, nullptr}, {-1, xy, nullptr}, {3, nullptr, ys}, {3, nullptr, nullptr}};
  for (const Case& c : cases) {
    AppScene s;
    Ca_Line* line = new Ca_Line(c.n, c.x, c.y, FL_DASH, 4, FL_RED, CA_MARK_DISC, 4, FL_BLACK, 0);
    EXPECT_EQ(draw(line), empty) << "n " << c.n << (c.x ? "" : ", no x data");
  }
}

TEST(Line, OnePointIsOneVertexAndOneMarker) {
  AppScene s;
  Ca_Line* line = new Ca_Line(1, xs, ys, FL_SOLID, 0, FL_RED, CA_MARK_DISC, 4, FL_BLACK, 0);
  EXPECT_EQ(draw(line), (Calls{"color 88", "line_style 0 0", "begin_line", "vertex 202.2 541.8", "end_line",
                               "line_style 0 0", "color 88", "begin_polygon", "circle 202.2 541.8 4", "end_polygon"}));
}

TEST(Line, BorrowedArraysAreReadAtEveryPaintAndLeftAlone) {
  double x[] = {1, 2, 4};
  double y[] = {1, 3, 2};
  double both[] = {1, 1, 2, 3, 4, 2};
  AppScene s;
  Ca_Line* separate = new Ca_Line(3, x, y, FL_SOLID, 0, FL_RED, CA_MARK_PIXEL, 0, FL_BLACK, 0);
  Ca_Line* interleaved = new Ca_Line(3, both, FL_SOLID, 0, FL_BLUE, CA_MARK_PIXEL, 0, FL_BLACK, 0);
  Recording rec;
  paint(s.canvas);
  rec.clear();

  y[1] = 4;     // (2, 4) maps to (337.4, 238.2)
  both[2] = 3;  // (3, 3) maps to (472.6, 339.4)
  s.canvas->damage(CA_REPAINT_FULL);
  paint(s.canvas);
  EXPECT_EQ(rec.only({"vertex", "point"}),
            (Calls{"vertex 202.2 541.8", "vertex 337.4 238.2", "vertex 607.8 440.6", "point 202 542", "point 337 238",
                   "point 608 441", "vertex 202.2 541.8", "vertex 472.6 339.4", "vertex 607.8 440.6",
                   "point 202 542", "point 473 339", "point 608 441"}));

  delete separate;
  delete interleaved;
  EXPECT_EQ(std::vector<double>(x, x + 3), (std::vector<double>{1, 2, 4}));
  EXPECT_EQ(std::vector<double>(y, y + 3), (std::vector<double>{1, 4, 2}));
  EXPECT_EQ(std::vector<double>(both, both + 6), (std::vector<double>{1, 1, 3, 3, 4, 2}));
}

TEST(Line, KeepsMappingThroughTheAxesCurrentAtItsCreation) {
  AppScene s;
  Ca_Line* line = new Ca_Line(3, xs, ys, FL_SOLID, 0, FL_RED, CA_MARK_PIXEL, 0, FL_BLACK, 0);
  Ca_Y_Axis* other = new Ca_Y_Axis(0, 0, 10, 10);
  s.window->add(other);
  other->range_min(0);
  other->range_max(10);
  other->make_current();
  Ca_Line* later = new Ca_Line(3, xs, ys, FL_SOLID, 0, FL_RED, CA_MARK_PIXEL, 0, FL_BLACK, 0);
  EXPECT_EQ(line->y_axis(), s.y);
  EXPECT_EQ(later->y_axis(), other);
  Recording rec;
  line->draw();
  EXPECT_EQ(rec.only({"vertex"}), vertices);
  rec.clear();
  later->draw();  // the same values on a range twice as tall: half the height
  EXPECT_EQ(rec.only({"vertex"})[1], "vertex 337.4 491.2");
}

// The pixel markers of a thin solid line are drawn in the colour the line
// has just set.
TEST(Line, DefaultsDrawAThinSolidBlackLine) {
  AppScene s;
  Ca_Line* line = new Ca_Line(3, xs, ys);
  EXPECT_EQ(draw(line), cat({{"color 56", "line_style 0 0", "begin_line"}, vertices, {"end_line", "line_style 0 0"},
                                {"point 202 542", "point 337 339", "point 608 441"}}));
}
