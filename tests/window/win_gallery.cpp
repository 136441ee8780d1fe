// The gallery on a real X server: every panel draws its data in its own
// colours, the visible scales are drawn, and grids lie behind or in front
// of the data as asked.
#include "examples/gallery_window.h"
#include <caplot/Ca_Canvas.h>
#include <caplot/axes/Ca_Axis.h>
#include "support/live.h"

#include <FL/Fl_Double_Window.H>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gallery;

namespace {

struct Shown {
  Fl_Double_Window* window = nullptr;
  std::vector<Ca_Canvas*> panels;  // in the order they were built
};

// One gallery per process: its panels draw from static arrays.
const Shown& shown_gallery() {
  static Shown g;
  if (!g.window) {
    // New plot objects of other tests must not land on the gallery's canvases.
    Ca_Canvas* before = Ca_Canvas::current_canvas;
    g.window = build_gallery();
    Ca_Canvas::current_canvas = before;
    for (int i = 0; i < g.window->children(); ++i)
      if (Ca_Canvas* c = dynamic_cast<Ca_Canvas*>(g.window->child(i))) g.panels.push_back(c);
    EXPECT_TRUE(show_and_wait(g.window));
  }
  return g;
}

// Pixels of colour c inside the canvas's frame.
int inside(const Snapshot& s, const Ca_Canvas* c, Fl_Color colour) {
  return s.count(c->x() + 1, c->y() + 1, c->w() - 2, c->h() - 2, colour);
}

// The pixel rectangle of a data rectangle, through the canvas's current axes.
struct Rect {
  int x, y, w, h;
};
Rect pixels_of(const Ca_Canvas* c, double x0, double x1, double y0, double y1) {
  const int left = int(c->current_x_axis()->to_pixel(x0)), right = int(c->current_x_axis()->to_pixel(x1));
  const int top = int(c->current_y_axis()->to_pixel(y1)), bottom = int(c->current_y_axis()->to_pixel(y0));
  return {left, top, right - left, bottom - top};
}

}  // namespace

TEST(Gallery, EveryPanelDrawsItsDataInItsColours) {
  const Shown& g = shown_gallery();
  struct Expect {
    const char* panel;
    std::vector<Fl_Color> colours;
  } expected[] = {
      {"point markers", {ORANGE, GREEN, RED, PURPLE, BROWN}},
      {"array lines", {BLUE, ORANGE, GREEN}},
      {"polyline and linked points", {BLUE, RED, GREEN, PURPLE}},
      {"texts", {HIGHLIGHT, RED, BLUE}},
      {"bars, labels inside", {BLUE, ORANGE, GREEN, RED, PURPLE}},
      {"bars, labels outside", {BLUE, ORANGE, GREEN, RED, PURPLE, BROWN}},
      {"logarithmic axis", {BLUE, ORANGE, GRID}},
      {"reversed axis", {RED}},
      {"centred ticks", {PURPLE}},
      {"grid behind", {GREEN, GRID}},
      {"grid in front", {BLUE}},
      {"tick flags", {BLUE, ORANGE, GREEN}},
      {"a million points", {BLUE}},
  };
  ASSERT_EQ(g.panels.size(), sizeof expected / sizeof expected[0]);
  Snapshot s = snapshot(g.window);
  for (size_t i = 0; i < g.panels.size(); ++i) {
    EXPECT_GT(inside(s, g.panels[i], FL_WHITE), 0) << expected[i].panel << ": background";
    for (Fl_Color c : expected[i].colours)
      EXPECT_GE(inside(s, g.panels[i], c), 12) << expected[i].panel << ": colour " << std::hex << c;
  }
}

TEST(Gallery, VisibleScalesAreDrawnBesideTheirCanvases) {
  const Shown& g = shown_gallery();
  Snapshot s = snapshot(g.window);
  int visible = 0;
  for (Ca_Canvas* c : g.panels)
    for (Ca_Axis_* a = c->axis_list(); a; a = a->next_axis()) {
      if (!a->visible()) continue;
      ++visible;
      EXPECT_GT(s.count_dark(a->x(), a->y(), a->w(), a->h()), 20)
          << "axis at " << a->x() << ", " << a->y() << " of the panel at " << c->x() << ", " << c->y();
    }
  EXPECT_EQ(visible, 2 * 11);  // two panels show no scales
}

TEST(Gallery, GridsLieBehindOrInFrontOfTheBars) {
  const Shown& g = shown_gallery();
  Snapshot s = snapshot(g.window);
  // The tallest bar of each panel, less a pixel on every side.
  const Ca_Canvas* behind = g.panels[9];
  const Rect b = pixels_of(behind, 0.1, 0.4, 1, 8);
  EXPECT_GT(s.count(b.x, b.y, b.w, b.h, GREEN), b.w * b.h / 2);
  EXPECT_EQ(s.count(b.x, b.y, b.w, b.h, GRID), 0) << "the bar covers the grid";
  EXPECT_GT(inside(s, behind, GRID), 100) << "the grid shows between the bars";

  const Ca_Canvas* front = g.panels[10];
  const Rect f = pixels_of(front, 3.7, 4.3, 1, 9);
  EXPECT_GT(s.count(f.x, f.y, f.w, f.h, BLUE), f.w * f.h / 2);
  EXPECT_GT(s.count(f.x, f.y, f.w, f.h, FL_WHITE), 10) << "the dashed grid crosses the bar";
}

// The panel of a million points scrolls by itself: its x range moves on,
// and the line is drawn across the whole canvas wherever the view is.
TEST(Gallery, TheMillionPointsScroll) {
  const Shown& g = shown_gallery();
  const Ca_Canvas* million = g.panels[12];
  const Ca_Axis_* x = million->current_x_axis();
  const double from = x->range_min();
  ASSERT_TRUE(run_until([&] { return x->range_min() >= from + 3; }, 10)) << "the view stays at " << from;
  EXPECT_DOUBLE_EQ(x->range_max() - x->range_min(), 100);
  settle();
  Snapshot s = snapshot(g.window);
  // Every tenth pixel column of the plotted range holds some of the line.
  const int left = million->x() + 10, right = million->x() + million->w() - 10;
  for (int col = left; col < right; col += 10)
    EXPECT_GT(s.count(col, million->y() + 1, 1, million->h() - 2, BLUE), 0) << "column " << col;
}
