// A growing line on a real X server: painted by appends alone, point after
// point (with gaps for missing values), the canvas ends up showing exactly
// the pixels of a full repaint of the same data.
// GoogleTest first: the toolkit's headers bring in Xlib's macros.
#include <gtest/gtest.h>

#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Line.h>
#include <caplot/axes/Ca_Axis.h>
#include "support/live.h"

#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <cmath>
#include <memory>

TEST(GrowingLineWindow, AppendsLeaveThePictureAFullRepaintPaints) {
  // The window's canvas must not become the one later objects of other
  // tests in this process attach to.
  Ca_Canvas* before = Ca_Canvas::current_canvas;
  std::unique_ptr<Fl_Double_Window> window(new Fl_Double_Window(420, 300, "growing line"));
  Ca_Canvas* canvas = new Ca_Canvas(40, 10, 370, 250);
  canvas->box(FL_BORDER_BOX);
  canvas->color(FL_WHITE);
  canvas->margin(8);
  Ca_X_Axis* x = new Ca_X_Axis(30, 260, 390, 30);
  Ca_Y_Axis* y = new Ca_Y_Axis(0, 10, 40, 250);
  x->range_min(0);
  x->range_max(10);
  y->range_min(-1.5);
  y->range_max(1.5);
  const int N = 160;
  double t[N], v[N];
  for (int i = 0; i < N; ++i) {
    t[i] = i * 10.0 / N;
    v[i] = std::sin(t[i] * 2) + 0.3 * std::sin(t[i] * 9);
    if (i % 37 == 20 || i == 80 || i == 81) v[i] = NAN;
  }
  Ca_Line* line = new Ca_Line(10, t, v, FL_SOLID, 2, FL_BLUE, CA_MARK_DISC, 3);
  window->end();
  Ca_Canvas::current_canvas = before;
  ASSERT_TRUE(show_and_wait(window.get()));

  for (int n = 11; n <= N; ++n) {
    line->point_count(n);
    ASSERT_EQ(canvas->damage(), CA_REPAINT_APPEND) << n;
    settle();
  }
  const Snapshot appended = snapshot(window.get());
  canvas->redraw();
  settle();
  const Snapshot repainted = snapshot(window.get());

  // Points appended last, on the right of the canvas, are there.
  EXPECT_GT(appended.count(300, 11, 100, 248, FL_BLUE), 100);
  int differing = 0;
  for (int yy = canvas->y(); yy < canvas->y() + canvas->h(); ++yy)
    for (int xx = canvas->x(); xx < canvas->x() + canvas->w(); ++xx)
      if (appended.at(xx, yy) != repainted.at(xx, yy)) ++differing;
  EXPECT_EQ(differing, 0);
  window->hide();
}
