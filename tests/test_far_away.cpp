// Far-away points: every line, marker and bar reaches the toolkit within
// +-16384 pixels (the X server keeps 16 bits of a coordinate and wraps the
// rest), and a segment to a point far outside the view is cut where it
// leaves that band, keeping its direction and slope. Drawing inside the band
// is unchanged, as the other tests of each object check call for call.
// GoogleTest first: the toolkit's drawing header brings in Xlib's macros.
#include "support/recorder.h"

#include <caplot/Ca_Line.h>
#include <caplot/Ca_LinePoint.h>
#include <caplot/Ca_Text.h>
#include <caplot/detail/band.h>
#include "support/scene.h"

#include <FL/fl_draw.H>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
const double BAND = 16384;

using Point = std::pair<double, double>;

// What a drawing hands the toolkit: the vertices of each begin .. end pair
// (lines, loops, polygons), and the circles and pixels.
struct Drawing {
  std::vector<std::vector<Point>> strokes;
  std::vector<std::string> kinds;  // "line", "loop" or "polygon", per stroke
  std::vector<std::vector<double>> circles;
  std::vector<Point> points;
};

Drawing parse(const Calls& calls) {
  Drawing d;
  for (const std::string& c : calls) {
    double x, y, r;
    char kind[16];
    if (std::sscanf(c.c_str(), "begin_%15s", kind) == 1) {
      d.strokes.emplace_back();
      d.kinds.push_back(kind);
    } else if (std::sscanf(c.c_str(), "vertex %lf %lf", &x, &y) == 2) {
      d.strokes.back().emplace_back(x, y);
    } else if (std::sscanf(c.c_str(), "circle %lf %lf %lf", &x, &y, &r) == 3) {
      d.circles.push_back({x, y, r});
    } else if (std::sscanf(c.c_str(), "point %lf %lf", &x, &y) == 2) {
      d.points.emplace_back(x, y);
    }
  }
  return d;
}

// Everything drawn lies in the band, with finite coordinates.
void expect_in_band(const Drawing& d, const std::string& what) {
  auto in = [](double x, double y, double r) { return std::fabs(x) + r <= BAND && std::fabs(y) + r <= BAND; };
  for (const auto& s : d.strokes)
    for (const Point& p : s) EXPECT_TRUE(in(p.first, p.second, 0)) << what << ": vertex " << p.first << " " << p.second;
  for (const auto& c : d.circles) EXPECT_TRUE(in(c[0], c[1], c[2])) << what << ": circle " << c[0] << " " << c[1];
  for (const Point& p : d.points) EXPECT_TRUE(in(p.first, p.second, 0)) << what << ": point " << p.first;
}

// Where the ray from `near` toward `far` leaves the band, in wide arithmetic.
Point band_exit(Point near, Point far) {
  const long double dx = (long double)far.first - near.first, dy = (long double)far.second - near.second;
  long double t = 1;
  if (dx > 0) t = std::min(t, (BAND - near.first) / dx);
  if (dx < 0) t = std::min(t, (-BAND - near.first) / dx);
  if (dy > 0) t = std::min(t, (BAND - near.second) / dy);
  if (dy < 0) t = std::min(t, (-BAND - near.second) / dy);
  return {double(near.first + t * dx), double(near.second + t * dy)};
}

bool same(Point a, Point b) { return std::fabs(a.first - b.first) < 1e-4 && std::fabs(a.second - b.second) < 1e-4; }

// Some stroke draws the segment from `near` (in the band) toward `far`
// as far as the band's edge: the two are neighbours in it, either way
// round.
bool reaches(const Drawing& d, Point near, Point far) {
  const Point exit = band_exit(near, far);
  for (const auto& s : d.strokes)
    for (size_t i = 0; i + 1 < s.size(); ++i)
      if ((same(s[i], near) && same(s[i + 1], exit)) || (same(s[i], exit) && same(s[i + 1], near))) return true;
  return false;
}

// The experiment's geometry with both axes ranged 0..100: x maps to
// 67 + 6.76 x, y to 643 - 5.06 y.
struct FarScene : AppScene {
  FarScene() {
    x->range_max(100);
    y->range_max(100);
  }
  Point pixel(double vx, double vy) const { return {x->to_pixel(vx), y->to_pixel(vy)}; }
};

Drawing paint_recorded(Ca_Canvas* c) {
  Recording rec;
  c->damage(CA_REPAINT_FULL);
  paint(c);
  return parse(rec.calls());
}

}  // namespace

// The band routine itself: what lies in the band is kept exactly, a far end
// moves along its segment, and what cannot be drawn is refused.
TEST(FarAway, SegmentsAreCutToTheBandKeepingTheirLine) {
  struct Case {
    const char* what;
    double ax, ay, bx, by;
    bool drawn;
  } cases[] = {
      {"inside", 0.25, -3.5, 16384, -16384, true},
      {"one end far right", 405, 390, 6.76e9, 339.4, true},
      {"one end far up, steep", 300, 400, 301, -1e12, true},
      {"both ends far, crossing", -1e9, 100, 1e9, 300, true},
      {"both ends far, through a corner", -1e6, -1e6 + 10, 1e6, 1e6 + 10, true},
      {"both far, past a corner", -1e5, 0, 0, 1e5, false},
      {"both beyond one side", 2e4, 0, 3e4, 100, false},
      {"NaN end", 0, 0, NaN, 5, false},
      {"infinite end", 0, 0, Inf, 5, false},
  };
  for (const Case& c : cases) {
    double ax = c.ax, ay = c.ay, bx = c.bx, by = c.by;
    const bool drawn = ca_clip_segment(ax, ay, bx, by);
    ASSERT_EQ(drawn, c.drawn) << c.what;
    if (!drawn) continue;
    EXPECT_TRUE(ca_in_band(ax, ay) && ca_in_band(bx, by)) << c.what;
    // Ends in the band are kept to the last bit; moved ends lie on the
    // segment, in the same order.
    if (ca_in_band(c.ax, c.ay)) {
      EXPECT_TRUE(ax == c.ax && ay == c.ay) << c.what;
    }
    if (ca_in_band(c.bx, c.by)) {
      EXPECT_TRUE(bx == c.bx && by == c.by) << c.what;
    }
    const long double dx = (long double)c.bx - c.ax, dy = (long double)c.by - c.ay, len = std::hypot(dx, dy);
    for (Point p : {Point{ax, ay}, Point{bx, by}}) {
      const long double off = (dx * (p.second - c.ay) - dy * (p.first - c.ax)) / len;
      EXPECT_LT(std::fabs(double(off)), 1e-6) << c.what << ": off the segment by " << double(off);
    }
    EXPECT_GE(double((bx - ax) * dx + (by - ay) * dy), 0) << c.what << ": turned round";
  }
}

// The same segment, from the middle of a 0..100 view to a point far to the
// right, on every drawing path that joins points: each draws it toward the
// right edge, cut at the band, never beyond.
TEST(FarAway, SegmentsToFarPointsKeepTheirDirectionOnEveryPath) {
  using Make = void (*)(double x0, double y0, double x1, double y1, std::vector<double>& keep);
  struct Path {
    const char* what;
    Make make;
    bool turns_back;  // the path comes back from the far point to (x0 - 10, y0)
  } paths[] = {
      {"wide array line",
       [](double x0, double y0, double x1, double y1, std::vector<double>& k) {
         k.insert(k.end(), {x0, x1, y0, y1});
         new Ca_Line(2, &k[k.size() - 4], &k[k.size() - 2], FL_SOLID, 2, FL_BLUE, 6);
       },
       false},
      {"dashed array line",
       [](double x0, double y0, double x1, double y1, std::vector<double>& k) {
         k.insert(k.end(), {x0, y0, x1, y1});
         new Ca_Line(2, &k[k.size() - 4], FL_DASH, 0, FL_BLUE, CA_MARK_PIXEL);
       },
       false},
      {"thin array line whose x turns back",
       [](double x0, double y0, double x1, double y1, std::vector<double>& k) {
         k.insert(k.end(), {x0, x1, x0 - 10, y0, y1, y0});
         new Ca_Line(3, &k[k.size() - 6], &k[k.size() - 3], FL_SOLID, 0, FL_BLUE, CA_MARK_PIXEL);
       },
       true},
      {"thin array line drawn a column at a time",
       [](double x0, double y0, double x1, double y1, std::vector<double>& k) {
         k.insert(k.end(), {x0, x1, y0, y1});
         new Ca_Line(2, &k[k.size() - 4], &k[k.size() - 2], FL_SOLID, 0, FL_BLUE, CA_MARK_PIXEL);
       },
       false},
      {"linked points",
       [](double x0, double y0, double x1, double y1, std::vector<double>&) {
         Ca_LinePoint* p = new Ca_LinePoint(nullptr, x0, y0, 0, FL_BLUE, CA_MARK_DISC, 2);
         p = new Ca_LinePoint(p, x1, y1);
         new Ca_LinePoint(p, x0 - 10, y0);
       },
       true},
      {"thin polyline",
       [](double x0, double y0, double x1, double y1, std::vector<double>&) {
         Ca_PolyLine* p = new Ca_PolyLine(nullptr, x0, y0, FL_SOLID, 0, FL_BLUE, 6, 0);
         p = new Ca_PolyLine(p, x1, y1);
         new Ca_PolyLine(p, x0 - 10, y0);
       },
       true},
      {"wide dashed polyline",
       [](double x0, double y0, double x1, double y1, std::vector<double>&) {
         Ca_PolyLine* p = new Ca_PolyLine(nullptr, x0, y0, FL_DASH, 3, FL_BLUE, 6, 0);
         p = new Ca_PolyLine(p, x1, y1);
         new Ca_PolyLine(p, x0 - 10, y0);
       },
       true},
  };
  for (const Path& path : paths)
    for (double far : {1e5, 1e6, 1e9}) {
      const std::string what = std::string(path.what) + ", x " + num(far);
      FarScene s;
      std::vector<double> keep;
      keep.reserve(16);
      path.make(50, 50, far, 60, keep);
      const Drawing d = paint_recorded(s.canvas);
      expect_in_band(d, what);
      EXPECT_TRUE(reaches(d, s.pixel(50, 50), s.pixel(far, 60))) << what;
      if (path.turns_back) {
        EXPECT_TRUE(reaches(d, s.pixel(40, 50), s.pixel(far, 60))) << what << ", coming back";
      }
    }
}

// On the path that keeps four vertices per pixel column, an interior vertex
// far above the view: both its segments go up to the band's top edge.
TEST(FarAway, ColumnReducedLineCutsAnInteriorSpike) {
  FarScene s;
  double x[] = {10, 20, 30, 40, 50, 60};
  double y[] = {50, 50, 50, 1e7, 50, 50};
  new Ca_Line(6, x, y, FL_SOLID, 0, FL_BLUE, CA_MARK_PIXEL);
  const Drawing d = paint_recorded(s.canvas);
  expect_in_band(d, "spike");
  EXPECT_TRUE(reaches(d, s.pixel(30, 50), s.pixel(40, 1e7)));
  EXPECT_TRUE(reaches(d, s.pixel(50, 50), s.pixel(40, 1e7)));
}

// Markers: one far away is not drawn, even where its 16-bit coordinate
// would wrap onto the canvas; one larger than the band is cut to it.
TEST(FarAway, MarkersOutsideTheBandAreNotDrawnAndHugeOnesAreCut) {
  // x = 50 + 65536 / 6.76 maps 65536 pixels right of the view's middle.
  const double wraps = 50 + 65536 / 6.76;
  for (int style : {int(CA_MARK_PIXEL), int(CA_MARK_DISC), CA_MARK_SQUARE | CA_MARK_BORDER, int(CA_MARK_DIAMOND)})
    for (double x : {wraps, 1e6, -1e9}) {
      FarScene s;
      new Ca_Point(x, 50, FL_RED, style, 4, FL_BLACK, 1);
      const Drawing d = paint_recorded(s.canvas);
      const std::string what = "style " + std::to_string(style) + ", x " + num(x);
      EXPECT_TRUE(d.points.empty() && d.circles.empty()) << what;
      for (size_t i = 0; i < d.strokes.size(); ++i)
        EXPECT_NE(d.kinds[i], "polygon") << what;  // the canvas's own box is no polygon
    }

  // A square of half side 20000 around the view's middle covers the band.
  FarScene s;
  new Ca_Point(50, 50, FL_RED, CA_MARK_SQUARE | CA_MARK_BORDER, 20000, FL_BLACK, 1);
  const Drawing d = paint_recorded(s.canvas);
  expect_in_band(d, "huge square");
  const std::vector<Point> band = {{-BAND, -BAND}, {BAND, -BAND}, {BAND, BAND}, {-BAND, BAND}};
  ASSERT_EQ(d.strokes.size(), 2u);
  EXPECT_EQ(d.strokes[0], band);  // the fill
  EXPECT_EQ(d.strokes[1], band);  // the outline
  // A disc that large becomes the polygon of the disc within the band.
  FarScene t;
  new Ca_Point(50, 50, FL_RED, CA_MARK_DISC, 20000, FL_BLACK, 1);
  const Drawing e = paint_recorded(t.canvas);
  expect_in_band(e, "huge disc");
  ASSERT_EQ(e.strokes.size(), 1u);
  EXPECT_GT(e.strokes[0].size(), 100u);
  for (const Point& p : e.strokes[0]) {
    const double r = std::hypot(p.first - 405, p.second - 390);
    if (std::fabs(p.first) < BAND && std::fabs(p.second) < BAND) {
      EXPECT_NEAR(r, 20000, 0.5);
    }
  }
}

// A bar from the view's middle to a far x fills toward the right, cut at
// the band.
TEST(FarAway, BarsAreCutToTheBand) {
  for (double far : {1e5, 1e9, -1e9}) {
    FarScene s;
    new Ca_Bar(50, far, 40, 60, FL_CYAN, FL_BLACK, 1, nullptr, FL_ALIGN_CENTER, FL_HELVETICA, 10, FL_BLACK);
    const Drawing d = paint_recorded(s.canvas);
    const std::string what = "x " + num(far);
    expect_in_band(d, what);
    const double l = far > 0 ? 405 : -BAND, r = far > 0 ? BAND : 405, t = s.y->to_pixel(60), b = s.y->to_pixel(40);
    const std::vector<Point> rect = {{l, t}, {r, t}, {r, b}, {l, b}};
    ASSERT_EQ(d.strokes.size(), 2u) << what;
    for (const auto& stroke : d.strokes) {  // the fill, then the outline
      ASSERT_EQ(stroke.size(), 4u) << what;
      for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(same(stroke[i], rect[i])) << what << ", corner " << i;
    }
  }
}

// A canvas wider than the band (absurd, but it is the one way an axis
// meets far pixels): the horizontal grid lines and the axis line run to the
// band's edge, and ticks and vertical grid lines beyond it are left out.
TEST(FarAway, GridAndAxisLinesOfACanvasWiderThanTheBandAreCut) {
  std::unique_ptr<Fl_Window> window(new Fl_Window(0, 0, 300, 300));
  Ca_Canvas* canvas = new Ca_Canvas(0, 0, 100000, 200);
  canvas->box(FL_NO_BOX);
  Ca_X_Axis* x = new Ca_X_Axis(0, 200, 100000, 30);
  Ca_Y_Axis* y = new Ca_Y_Axis(0, 0, 40, 200);
  window->end();
  x->range_min(0);
  x->range_max(100);
  y->range_min(0);
  y->range_max(10);
  x->tick_layout(CA_AXIS_LINE);
  x->grid_mode(CA_LABEL_GRID);
  y->grid_mode(CA_LABEL_GRID);
  Recording rec;
  canvas->damage(CA_REPAINT_FULL);
  paint(canvas);
  x->damage(FL_DAMAGE_ALL);
  paint(x);
  const Drawing d = parse(rec.calls());
  expect_in_band(d, "wide canvas");
  int horizontal = 0, vertical = 0;
  for (const auto& s : d.strokes) {
    ASSERT_FALSE(s.empty());
    if (s.front().second == s.back().second && s.size() == 2 && s.front().second < 200) {
      ++horizontal;  // a grid line of the vertical axis
      EXPECT_EQ(s.front().first, 0);
      EXPECT_EQ(s.back().first, BAND);
    } else if (s.front().first == s.back().first) {
      ++vertical;
    }
  }
  EXPECT_GT(horizontal, 1);
  EXPECT_GT(vertical, 10);
  // Labels of ticks beyond the band are left out: their 16-bit positions
  // would wrap round into the axis.
  int labels = 0;
  for (const std::string& c : rec.only({"text "})) {
    double tx = 0, ty = 0;
    ASSERT_EQ(std::sscanf(c.c_str() + c.rfind('\'') + 1, "%lf %lf", &tx, &ty), 2) << c;
    EXPECT_LE(tx, BAND) << c;
    ++labels;
  }
  EXPECT_GT(labels, 5);
  // The axis line, from the range's first pixel to the band's edge.
  bool axis_line = false;
  for (const auto& s : d.strokes)
    if (s.size() >= 2 && s.front().second == 200 && s.back().second == 200) axis_line = s.back().first == BAND;
  EXPECT_TRUE(axis_line);
}
