// Grid lines across the canvas: the experiment's grid, full lines and
// stubs of each tick kind on both classes, the precedence of the groups,
// and the grid behind or in front of the plot objects.
#include <caplot/Ca_Point.h>
#include "support/recorder.h"
#include "support/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// A line at row m from x a to x b (vertical axis), or at column m from y a
// to y b (horizontal axis).
Calls line(bool vertical, int m, int a, int b) {
  const std::string M = std::to_string(m), A = std::to_string(a), B = std::to_string(b);
  if (vertical) return {"begin_loop", "vertex " + A + " " + M, "vertex " + B + " " + M, "end_loop"};
  return {"begin_loop", "vertex " + M + " " + A, "vertex " + M + " " + B, "end_loop"};
}

// The pens of the small plot below.
const Calls LABEL = {"color 1", "line_style 2 3"};
const Calls MAJOR = {"color 4", "line_style 1 5"};
const Calls MINOR = {"color 6", "line_style 3 1"};
const Calls RESET = {"line_style 0 0", "color 56"};

// A frameless 60 x 60 canvas at (100, 100) without margin, with a vertical
// and a horizontal axis ranged 0..3, a tick at every unit (20 pixels):
// index 0 labelled and major, 1 minor, 2 major, 3 labelled. Each tick kind
// has a pen of its own.
struct GridPlot {
  std::unique_ptr<Fl_Window> window;
  Ca_Canvas* canvas;
  Ca_X_Axis* x;
  Ca_Y_Axis* y;
  GridPlot() : window(new Fl_Window(0, 0, 300, 300)) {
    canvas = new Ca_Canvas(100, 100, 60, 60);
    canvas->box(FL_NO_BOX);
    x = new Ca_X_Axis(100, 170, 60, 20);
    y = new Ca_Y_Axis(60, 100, 40, 60);
    window->end();
    for (Ca_Axis_* a : {static_cast<Ca_Axis_*>(x), static_cast<Ca_Axis_*>(y)}) {
      a->tick_interval(-1);
      a->major_step(2);
      a->label_step(3);
      a->label_grid_color(1);
      a->label_grid_style(2);
      a->label_grid_width(3);
      a->major_grid_color(4);
      a->major_grid_style(1);
      a->major_grid_width(5);
      a->minor_grid_color(6);
      a->minor_grid_style(3);
      a->minor_grid_width(1);
      a->range_min(0);
      a->range_max(3);
    }
  }
};

// Rows of the vertical axis's ticks 0..3 and columns of the horizontal one's.
const int ROW[] = {160, 140, 120, 100};
const int COL[] = {100, 120, 140, 160};

}  // namespace

TEST(Grid, TheExperimentsSixLinesBehindTheDrops) {
  AppScene s;
  s.y->grid_mode(CA_LABEL_GRID);
  new Ca_Point(2, 2, FL_BLUE, CA_MARK_DISC, 4, FL_BLACK, 0);
  Recording rec;
  s.canvas->damage(CA_REPAINT_FULL);
  paint(s.canvas);
  const Calls& calls = rec.calls();
  auto box = std::find(calls.begin(), calls.end(), "rectf 52 122 706 536");
  auto clip = std::find(calls.begin(), calls.end(), "push_clip 52 122 706 536");
  ASSERT_LT(box, clip);
  // Black, width 0, across the inside of the frame from x 52 to x 758, at
  // 0, 1, ... 5 mm.
  Calls want;
  for (const char* row : {"643", "541.8", "440.6", "339.4", "238.2", "137"})
    want = cat({want, {"color 56", "line_style 0 0", "begin_loop", std::string("vertex 52 ") + row,
                       std::string("vertex 758 ") + row, "end_loop"}});
  want = cat({want, RESET});
  EXPECT_EQ(Calls(box + 1, clip), want);
}

TEST(Grid, LinesAndStubsOfEachKind) {
  const bool V = true, H = false;
  struct Case {
    const char* name;
    bool vertical;
    int mode;
    int tick_length;
    Calls want;  // before the final reset
  } cases[] = {
      {"labelled, major and minor lines: labelled first, then major", V, CA_LABEL_GRID | CA_MAJOR_GRID | CA_MINOR_GRID, 0,
       cat({LABEL, line(V, ROW[0], 100, 160), MINOR, line(V, ROW[1], 100, 160), MAJOR, line(V, ROW[2], 100, 160),
            LABEL, line(V, ROW[3], 100, 160)})},
      {"minor lines alone at every tick", V, CA_MINOR_GRID, 0,
       cat({MINOR, line(V, ROW[0], 100, 160), MINOR, line(V, ROW[1], 100, 160), MINOR, line(V, ROW[2], 100, 160),
            MINOR, line(V, ROW[3], 100, 160)})},
      {"major stubs of the tick label size at both edges", V, CA_MAJOR_LEFT_TOP | CA_MAJOR_RIGHT_BOTTOM, 0,
       cat({MAJOR, line(V, ROW[0], 100, 112), line(V, ROW[0], 148, 160), MAJOR, line(V, ROW[2], 100, 112),
            line(V, ROW[2], 148, 160)})},
      {"minor stubs of half the length at the left", V, CA_MINOR_LEFT_TOP, 0,
       cat({MINOR, line(V, ROW[0], 100, 106), MINOR, line(V, ROW[1], 100, 106), MINOR, line(V, ROW[2], 100, 106),
            MINOR, line(V, ROW[3], 100, 106)})},
      {"a labelled group that draws nothing takes labelled ticks from the major lines", V, 0x400 | CA_MAJOR_GRID, 0,
       cat({LABEL, MAJOR, line(V, ROW[2], 100, 160), LABEL})},
      {"three bits of four draw stubs, not a line", H, 0x700, 20,
       cat({LABEL, line(H, COL[0], 100, 120), line(H, COL[0], 140, 160), LABEL, line(H, COL[3], 100, 120),
            line(H, COL[3], 140, 160)})},
      {"horizontal major stub at the bottom, minor lines", H, CA_MAJOR_RIGHT_BOTTOM | CA_MINOR_GRID, 0,
       cat({MAJOR, line(H, COL[0], 148, 160), MINOR, line(H, COL[1], 100, 160), MAJOR, line(H, COL[2], 148, 160),
            MINOR, line(H, COL[3], 100, 160)})},
      {"horizontal minor stub at the top, 8 long ticks", H, CA_MINOR_LEFT_TOP, 8,
       cat({MINOR, line(H, COL[0], 100, 104), MINOR, line(H, COL[1], 100, 104), MINOR, line(H, COL[2], 100, 104),
            MINOR, line(H, COL[3], 100, 104)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridPlot p;
    Ca_Axis_* a = c.vertical ? static_cast<Ca_Axis_*>(p.y) : static_cast<Ca_Axis_*>(p.x);
    a->grid_mode(c.mode);
    a->tick_length(c.tick_length);
    Recording rec;
    a->paint_grid();
    EXPECT_EQ(rec.calls(), cat({c.want, RESET}));
  }
}

TEST(Grid, NoGroupOrNoRangePaintsNothing) {
  for (int mode : {0, int(CA_GRID_VISIBLE), int(CA_GRID_FRONT), CA_GRID_VISIBLE | CA_GRID_FRONT}) {
    GridPlot p;
    p.y->grid_mode(mode);
    Recording rec;
    p.y->paint_grid();
    EXPECT_TRUE(rec.calls().empty()) << mode;
  }
  GridPlot p;
  Ca_Y_Axis* fresh = new Ca_Y_Axis(0, 100, 40, 60);
  p.window->add(fresh);
  fresh->grid_mode(CA_LABEL_GRID | CA_MINOR_GRID);
  Recording rec;
  fresh->paint_grid();
  EXPECT_TRUE(rec.calls().empty());
}

TEST(Grid, HiddenAxesAndFrontGridsThroughTheCanvas) {
  AppScene s;
  Recording rec;
  auto lines_after_objects = [&] {
    const Calls& c = rec.calls();
    auto grid = std::find(c.begin(), c.end(), "vertex 52 643");
    auto pop = std::find(c.begin(), c.end(), "pop_clip");
    return grid != c.end() && pop < grid;
  };
  auto grid_painted = [&] { return rec.only({"vertex 52 "}).size() == 6; };

  // A hidden axis paints its grid only with CA_GRID_VISIBLE.
  s.y->hide();
  s.y->grid_mode(CA_LABEL_GRID);
  paint(s.canvas);
  EXPECT_TRUE(rec.only({"vertex 52 "}).empty());
  s.y->grid_mode(CA_LABEL_GRID | CA_GRID_VISIBLE);
  rec.clear();
  paint(s.canvas);
  EXPECT_TRUE(grid_painted());
  EXPECT_FALSE(lines_after_objects());

  // In front: after the objects on a full paint, and again after the new
  // object on an append paint, which repaints nothing else.
  s.y->show();
  s.y->grid_mode(CA_LABEL_GRID | CA_GRID_FRONT);
  new Ca_Point(2, 2, FL_BLUE, CA_MARK_DISC, 4, FL_BLACK, 0);
  s.canvas->damage(CA_REPAINT_FULL);
  rec.clear();
  paint(s.canvas);
  EXPECT_TRUE(grid_painted());
  EXPECT_TRUE(lines_after_objects());

  new Ca_Point(3, 3, FL_RED, CA_MARK_DISC, 4, FL_BLACK, 0);
  ASSERT_EQ(s.canvas->damage(), CA_REPAINT_APPEND);
  rec.clear();
  paint(s.canvas);
  EXPECT_TRUE(rec.only({"rectf 52 122 706 536"}).empty());
  EXPECT_TRUE(grid_painted());
  EXPECT_TRUE(lines_after_objects());
}
