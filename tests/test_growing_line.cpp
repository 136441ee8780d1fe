// Growing lines: a line told that its data holds more points is painted as
// an append (only the new segments and markers), also together with new
// objects, and whole by any full repaint that comes first.
#include <caplot/Ca_Line.h>
#include "support/recorder.h"
#include "support/scene.h"

#include <FL/fl_draw.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// Points 0..4 and what they map to on the experiment's geometry.
const char* const V[] = {"vertex 202.2 541.8", "vertex 337.4 339.4", "vertex 607.8 440.6", "vertex 472.6 238.2",
                         "vertex 405 390"};
const char* const P[] = {"point 202 542", "point 337 339", "point 608 441", "point 473 238", "point 405 390"};

// The line's calls for the points it paints: its style, the segments given,
// then the pixel markers given (separate arrays reset the style first).
Calls line_calls(std::initializer_list<int> vertices, std::initializer_list<int> markers) {
  Calls c{"color 88", "line_style 0 2", "begin_line"};
  for (int i : vertices) c.push_back(V[i]);
  c.push_back("end_line");
  c.push_back("line_style 0 0");
  for (int i : markers) {
    c.push_back("color 88");
    c.push_back(P[i]);
  }
  return c;
}

const std::string clip = "push_clip 52 122 706 536";

Calls in_clip(Calls inside) {
  inside.insert(inside.begin(), clip);
  inside.push_back("pop_clip");
  return inside;
}

// A scene with a line over the first `n` of five points, painted once.
struct Grown {
  AppScene s;
  double x[5] = {1, 2, 4, 3, 2.5};
  double y[5] = {1, 3, 2, 4, 2.5};
  Ca_Line* line;
  explicit Grown(int n) {
    line = new Ca_Line(n, x, y, FL_SOLID, 2, FL_RED, CA_MARK_PIXEL, 0);
    s.canvas->damage(CA_REPAINT_FULL);
    Recording quiet;
    paint(s.canvas);
  }
  Calls paint_recorded() {
    Recording rec;
    paint(s.canvas);
    return rec.take();
  }
};

}  // namespace

TEST(GrowingLine, MorePointsInTheSameOrNewArraysPaintOnlyTheNewSegmentAndMarker) {
  for (bool new_arrays : {false, true}) {
    Grown g(3);
    double x2[5], y2[5];
    std::copy(g.x, g.x + 5, x2);
    std::copy(g.y, g.y + 5, y2);
    if (new_arrays)
      g.line->data(4, x2, y2);
    else
      g.line->point_count(4);
    EXPECT_EQ(g.s.canvas->damage(), CA_REPAINT_APPEND);
    EXPECT_EQ(g.paint_recorded(), in_clip(line_calls({2, 3}, {3}))) << new_arrays;

    // Two more points before the next paint: one append of both.
    g.line->point_count(5);
    g.line->point_count(5);
    EXPECT_EQ(g.s.canvas->damage(), CA_REPAINT_APPEND);
    EXPECT_EQ(g.paint_recorded(), in_clip(line_calls({3, 4}, {4}))) << new_arrays;
  }
}

TEST(GrowingLine, InterleavedDataKeepsItsStyleResetAfterTheMarkers) {
  AppScene s;
  double xy[] = {1, 1, 2, 3, 4, 2};
  Ca_Line* line = new Ca_Line(2, xy, FL_DASH, 1, FL_RED, CA_MARK_PIXEL, 0);
  Recording rec;
  paint(s.canvas);
  line->point_count(3);
  rec.clear();
  paint(s.canvas);
  EXPECT_EQ(rec.take(), in_clip({"color 88", "line_style 1 1", "begin_line", V[1], V[2], "end_line", "color 88", P[2],
                                 "line_style 0 0"}));
}

TEST(GrowingLine, GrowthIsPaintedBeforeTheObjectsCreatedSinceTheLastPaint) {
  Grown g(3);
  new Ca_Point(1, 1, FL_BLUE, CA_MARK_PIXEL, 0);
  g.line->point_count(4);
  Calls expected = line_calls({2, 3}, {3});
  expected.push_back("color 216");
  expected.push_back(P[0]);
  EXPECT_EQ(g.paint_recorded(), in_clip(expected));
}

TEST(GrowingLine, AFullRepaintFirstDrawsTheLineWholeAndTheNextAppendGoesOnFromThere) {
  struct Case {
    const char* why;
    void (*before_paint)(Grown&);
  } cases[] = {
      {"another object deleted", [](Grown&) { delete new Ca_Point(1, 1); }},
      {"canvas exposed", [](Grown& g) { g.s.canvas->redraw(); }},
      {"range changed", [](Grown& g) { g.s.y->range_max(6); }},
      // The mapping moves under an append-only damage: repainted whole too.
      {"canvas moved", [](Grown& g) { g.s.canvas->resize(50, 100, 710, 540); }},
  };
  for (const Case& c : cases) {
    Grown g(3);
    g.line->point_count(4);
    c.before_paint(g);
    const Calls full = g.paint_recorded();
    EXPECT_EQ(only(full, {"vertex"}).size(), 4u) << c.why;  // the whole line, once
    EXPECT_EQ(only(full, {"rectf"}).size(), 1u) << c.why;    // the box

    g.line->point_count(5);
    EXPECT_EQ(g.s.canvas->damage(), CA_REPAINT_APPEND) << c.why;
    const Calls append = g.paint_recorded();
    EXPECT_EQ(std::count(append.begin(), append.end(), "begin_line"), 1) << c.why;
    EXPECT_EQ(only(append, {"vertex"}).size(), 2u) << c.why;
  }
}

TEST(GrowingLine, AMissingPointAtTheJoinLeavesTheSegmentOut) {
  Grown g(2);
  g.y[2] = NaN;
  g.line->point_count(3);  // the new point is missing: nothing to draw for it
  EXPECT_EQ(g.paint_recorded(), in_clip(line_calls({}, {})));
  g.line->point_count(5);  // points 3 and 4 start a new piece
  EXPECT_EQ(g.paint_recorded(), in_clip(line_calls({3, 4}, {3, 4})));
}

TEST(GrowingLine, NewOrFewerPointsOutsideTheAppendCase) {
  // Grown before its first paint: that paint draws it whole, once.
  {
    AppScene s;
    Recording rec;
    paint(s.canvas);
    double x[] = {1, 2, 4}, y[] = {1, 3, 2};
    Ca_Line* line = new Ca_Line(2, x, y, FL_SOLID, 2, FL_RED, CA_MARK_PIXEL, 0);
    line->point_count(3);
    rec.clear();
    paint(s.canvas);
    EXPECT_EQ(rec.take(), in_clip(line_calls({0, 1, 2}, {0, 1, 2})));
  }
  // Fewer points than are on screen: the canvas is repainted whole.
  {
    Grown g(4);
    g.line->point_count(3);
    EXPECT_EQ(g.s.canvas->damage(), CA_REPAINT_FULL);
    g.line->data(0, nullptr, nullptr);
    EXPECT_EQ(g.s.canvas->damage(), CA_REPAINT_FULL);
  }
  // The same count again asks for nothing.
  {
    Grown g(4);
    g.line->point_count(4);
    EXPECT_EQ(g.s.canvas->damage(), 0);
  }
}

TEST(GrowingLine, DeletingAGrownLineBeforeThePaintForgetsItsGrowth) {
  Grown g(3);
  double x[] = {1, 2, 4}, y[] = {1, 3, 2};
  Ca_Line* other = new Ca_Line(2, x, y, FL_SOLID, 0, FL_BLUE, CA_MARK_PIXEL, 0);
  g.paint_recorded();
  g.line->point_count(4);
  other->point_count(3);
  delete g.line;
  EXPECT_EQ(g.s.canvas->damage(), CA_REPAINT_FULL | CA_REPAINT_APPEND);
  const Calls full = g.paint_recorded();
  EXPECT_EQ(std::count(full.begin(), full.end(), "begin_line"), 1);  // the other line, whole
  // Its colour, once: its pixel markers share it.
  EXPECT_EQ(std::count(full.begin(), full.end(), "color 216"), 1);
  EXPECT_EQ(only(full, {"point"}).size(), 3u);
  other->point_count(3);
  EXPECT_EQ(g.s.canvas->damage(), 0);
}

namespace {

// A line that, while its growth is painted, deletes another line (one it
// owns, say) that has grown too and waits for its own growth to be painted.
struct DeletingLine : Ca_Line {
  using Ca_Line::Ca_Line;
  Ca_Line* victim = nullptr;
  void draw_growth() override {
    Ca_Line::draw_growth();
    delete victim;
    victim = nullptr;
  }
};

}  // namespace

TEST(GrowingLine, AGrowthThatDeletesAnotherGrownLineEndsInOneFullRepaint) {
  AppScene s;
  double x[] = {1, 2, 4, 3}, y[] = {1, 3, 2, 4};
  auto* first = new DeletingLine(2, x, y, FL_SOLID, 0, FL_RED, CA_MARK_PIXEL, 0);
  Ca_Line* second = new Ca_Line(2, x, y, FL_SOLID, 0, FL_BLUE, CA_MARK_PIXEL, 0);
  first->victim = second;
  s.canvas->damage(CA_REPAINT_FULL);
  {
    Recording quiet;
    paint(s.canvas);
  }
  first->point_count(3);
  second->point_count(4);  // both wait for their growth, the victim second
  Recording rec;
  paint(s.canvas);  // the victim's growth must not be painted from freed memory
  const Calls calls = rec.take();
  EXPECT_EQ(s.canvas->first_object(), s.canvas->last_object()) << "only the deleting line is left";
  // The deletion asked for a full repaint, done in the same paint: the box
  // again, and the remaining line whole.
  EXPECT_GE(std::count(calls.begin(), calls.end(), clip), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "color 216"), 0) << "nothing of the deleted blue line";
}

namespace {

// A line that, while it draws, tells another line (one it feeds, say) that
// its data has grown.
struct FeedingLine : Ca_Line {
  using Ca_Line::Ca_Line;
  Ca_Line* fed = nullptr;
  int grow_to = 0;
  void draw() override {
    Ca_Line::draw();
    if (fed && grow_to) fed->point_count(grow_to);
    grow_to = 0;
  }
};

}  // namespace

// The growth is painted by the same paint, which the toolkit ends by
// clearing every damage request made during it.
TEST(GrowingLine, AGrowthRequestedDuringAPaintIsPaintedByThatPaint) {
  AppScene s;
  double x[] = {1, 2, 4, 3}, y[] = {1, 3, 2, 4};
  Ca_Line* fed = new Ca_Line(2, x, y, FL_SOLID, 0, FL_BLUE, CA_MARK_PIXEL, 0);
  auto* feeder = new FeedingLine(2, x, y, FL_SOLID, 0, FL_RED, CA_MARK_PIXEL, 0);
  feeder->fed = fed;
  feeder->grow_to = 4;  // the fed line, already painted, grows during this paint
  s.canvas->damage(CA_REPAINT_FULL);
  Recording rec;
  paint(s.canvas);
  const Calls calls = rec.take();
  // The fed line's points 2 and 3 are on the picture the paint leaves: the
  // drawing since the canvas's box was last filled holds them.
  const auto last_box = std::find(calls.rbegin(), calls.rend(), "rectf 52 122 706 536");
  ASSERT_NE(last_box, calls.rend());
  const Calls after(last_box.base(), calls.end());
  EXPECT_NE(std::find(after.begin(), after.end(), V[3]), after.end()) << "its last vertex is drawn";
  EXPECT_EQ(std::count(after.begin(), after.end(), "point 473 238"), 1);
}
