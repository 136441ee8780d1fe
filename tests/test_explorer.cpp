// Exploring a canvas: synthetic wheel, drag, key and click events give the
// ranges the explorer documents, the tracker's text and its snapping, the
// view callback, and the explorer's life beside the canvas and its objects.
//
// The scene: a canvas of 500 x 500 pixels without a frame or a margin, both
// axes 0..10, so a value is 50 pixels (x = 50 v, y = 500 - 50 v).
#include <caplot/Ca_Explorer.h>
#include <caplot/Ca_Line.h>
#include <caplot/axes/Ca_Axis.h>
#include <caplot/axes/ca_time.h>
#include "support/recorder.h"
#include "support/scene.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

struct Scene {
  std::unique_ptr<Fl_Window> window{new Fl_Window(0, 0, 600, 600)};
  Ca_Canvas* canvas;
  Ca_X_Axis* x;
  Ca_Y_Axis* y;
  Ca_Explorer* explorer;
  int views = 0;  // calls of the view callback

  explicit Scene(int features = CA_EXPLORE_ALL) {
    canvas = new Ca_Canvas(0, 0, 500, 500);
    canvas->box(FL_NO_BOX);
    x = new Ca_X_Axis(0, 500, 500, 30);
    y = new Ca_Y_Axis(500, 0, 40, 500);
    for (Ca_Axis_* a : {static_cast<Ca_Axis_*>(x), static_cast<Ca_Axis_*>(y)}) {
      a->range_min(0);
      a->range_max(10);
    }
    window->end();
    explorer = new Ca_Explorer(canvas, features);
    explorer->view_callback([](Ca_Explorer*, void* d) { ++static_cast<Scene*>(d)->views; }, this);
  }
  std::pair<double, double> xs() const { return {x->range_min(), x->range_max()}; }
  std::pair<double, double> ys() const { return {y->range_min(), y->range_max()}; }

  // An event at window pixel (px, py) with the given modifier state.
  int send(int event, int px, int py, int state = 0) {
    Fl::e_x = px;
    Fl::e_y = py;
    Fl::e_state = state;
    return canvas->handle(event);
  }
  int wheel(int px, int py, int dy, int dx = 0, int state = 0) {
    Fl::e_dy = dy;
    Fl::e_dx = dx;
    return send(FL_MOUSEWHEEL, px, py, state);
  }
  int push(int px, int py, int button, int state = 0, int clicks = 0) {
    Fl::e_keysym = FL_Button + button;
    Fl::e_clicks = clicks;
    return send(FL_PUSH, px, py, state);
  }
  int key(int keysym, const char* text, int state = 0) {
    Fl::e_keysym = keysym;
    Fl::e_text = const_cast<char*>(text);
    Fl::e_length = int(std::strlen(text));
    return send(FL_KEYBOARD, 0, 0, state);
  }
};

using Range = std::pair<double, double>;

}  // namespace

TEST(Explorer, TheWheelZoomsAroundThePointerInTheDirectionsItsModifiersSay) {
  struct Case {
    const char* what;
    int px, py, dy, dx, state;
    Range x, y;
  } cases[] = {
      // At (5, 5) a notch up shows 80% of each span: 5 -+ 4.
      {"up, both", 250, 250, -1, 0, 0, {1, 9}, {1, 9}},
      // At (0, 0): 0 stays, the span shrinks to 8.
      {"up at the corner", 0, 500, -1, 0, 0, {0, 8}, {0, 8}},
      {"two notches", 0, 500, -2, 0, 0, {0, 6.4}, {0, 6.4}},
      {"shift: x only", 250, 250, -1, 0, FL_SHIFT, {1, 9}, {0, 10}},
      {"ctrl: y only", 250, 250, -1, 0, FL_CTRL, {0, 10}, {1, 9}},
      {"sideways: x only", 250, 250, 0, -1, 0, {1, 9}, {0, 10}},
      // Down: the span grows by 1.25, around (2, 8).
      {"down", 100, 100, 1, 0, 0, {-0.5, 12}, {-2, 10.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    EXPECT_EQ(s.wheel(c.px, c.py, c.dy, c.dx, c.state), 1);
    EXPECT_DOUBLE_EQ(s.xs().first, c.x.first);
    EXPECT_DOUBLE_EQ(s.xs().second, c.x.second);
    EXPECT_DOUBLE_EQ(s.ys().first, c.y.first);
    EXPECT_DOUBLE_EQ(s.ys().second, c.y.second);
    EXPECT_EQ(s.views, 1);
  }
}

TEST(Explorer, ALogarithmicAxisZoomsInItsLogarithms) {
  Scene s;
  s.y->scale_mode(CA_LOG);
  s.y->range_min(1);
  s.y->range_max(10000);
  s.y->update_mapping();
  // The pointer at 100 (the middle row): 1..10^4 becomes 10^0.4..10^3.6.
  s.wheel(250, 250, -1);
  EXPECT_DOUBLE_EQ(s.ys().first, std::pow(10, 0.4));
  EXPECT_DOUBLE_EQ(s.ys().second, std::pow(10, 3.6));
}

TEST(Explorer, DraggingPansAndARubberBandZoomsToItself) {
  Scene s;
  // Left drag by (50, -25) pixels: the data moves right and up.
  EXPECT_EQ(s.push(100, 100, 1), 1);
  s.send(FL_DRAG, 120, 100, FL_BUTTON1);
  s.send(FL_DRAG, 150, 75, FL_BUTTON1);
  s.send(FL_RELEASE, 150, 75);
  EXPECT_EQ(s.xs(), Range(-1, 9));
  EXPECT_EQ(s.ys(), Range(-0.5, 9.5));
  EXPECT_EQ(s.views, 2);  // once per move

  // A right drag from (100, 100) to (300, 400) draws the band, then zooms.
  Scene b;
  b.push(100, 100, 3);
  b.send(FL_DRAG, 300, 400, FL_BUTTON3);
  int x, y, w, h;
  ASSERT_TRUE(b.explorer->band(x, y, w, h));
  EXPECT_EQ(x + y * 1000 + w * 1000000, 100 + 100 * 1000 + 201 * 1000000);
  EXPECT_EQ(h, 301);
  b.send(FL_RELEASE, 300, 400);
  EXPECT_FALSE(b.explorer->band(x, y, w, h));
  EXPECT_EQ(b.xs(), Range(2, 6));
  EXPECT_EQ(b.ys(), Range(2, 8));
  // Shift and the left button draw one too; a band 2 pixels high is dropped.
  b.push(100, 100, 1, FL_SHIFT);
  b.send(FL_DRAG, 300, 102, FL_BUTTON1 | FL_SHIFT);
  b.send(FL_RELEASE, 300, 102);
  EXPECT_EQ(b.xs(), Range(2, 6));
  EXPECT_EQ(b.views, 1);
}

TEST(Explorer, KeysZoomPanAndFit) {
  static const double xy[] = {1, 2, 3, 4};
  Scene s;
  new Ca_Line(2, xy);
  EXPECT_EQ(s.key('+', "+"), 1);  // around the middle, (5, 5)
  EXPECT_EQ(s.xs(), Range(1, 9));
  EXPECT_EQ(s.key(FL_Left, ""), 1);  // a tenth of the plot area: 50 pixels, 0.8
  EXPECT_DOUBLE_EQ(s.xs().first, 0.2);
  EXPECT_DOUBLE_EQ(s.xs().second, 8.2);
  s.key(FL_Up, "");
  EXPECT_DOUBLE_EQ(s.ys().first, 1.8);
  s.key('-', "-", FL_CTRL);  // y only
  EXPECT_DOUBLE_EQ(s.ys().second - s.ys().first, 10);
  EXPECT_DOUBLE_EQ(s.xs().second - s.xs().first, 8);
  EXPECT_EQ(s.key('q', "q"), 0);
  EXPECT_EQ(s.views, 4);

  // Home fits, as a double click does: the canvas's own fit.
  Scene fitted;
  new Ca_Line(2, xy);
  fitted.canvas->fit_axes();
  s.key(FL_Home, "");
  EXPECT_EQ(s.xs(), fitted.xs());
  EXPECT_EQ(s.ys(), fitted.ys());
  s.wheel(250, 250, -3);
  s.push(10, 10, 1, 0, 1);
  EXPECT_EQ(s.xs(), fitted.xs());
}

TEST(Explorer, FeaturesThatAreOffLeaveTheEventsAlone) {
  Scene s(CA_EXPLORE_TRACK);
  EXPECT_EQ(s.wheel(250, 250, -1), 0);
  EXPECT_EQ(s.push(100, 100, 1), 0);
  EXPECT_EQ(s.key('+', "+"), 0);
  EXPECT_EQ(s.xs(), Range(0, 10));
  EXPECT_EQ(s.views, 0);
  EXPECT_EQ(s.send(FL_ENTER, 100, 100), 1);  // to get the moves
  EXPECT_TRUE(s.explorer->tracking());
  s.explorer->features(0);
  EXPECT_FALSE(s.explorer->tracking());
  EXPECT_EQ(s.send(FL_MOVE, 100, 100), 0);
}

TEST(Explorer, TheTrackerShowsTheValuesUnderThePointerOrOfTheNearestPoint) {
  static const double xs[] = {1, 2, 3}, ys[] = {2, 7, 4};
  Scene s;
  Ca_Line* line = new Ca_Line(3, xs, ys);
  // A pixel is 0.02: two decimals.
  s.send(FL_MOVE, 130, 260);
  ASSERT_TRUE(s.explorer->tracking());
  EXPECT_EQ(s.explorer->tracker_text(), "x: 2.60  y: 4.80");
  // Snapped: the point nearest to the pointer, (3, 4) at (150, 300).
  s.explorer->track(line);
  s.send(FL_MOVE, 140, 260);
  EXPECT_EQ(s.explorer->tracker_text(), "x: 3.00  y: 4.00");
  EXPECT_EQ(s.explorer->tracker_x(), 3);
  // Drawn in front of everything: the square round the point, the box by
  // the pointer, the text.
  {
    Recording rec;
    paint(s.canvas);
    const Calls c = rec.take();
    EXPECT_NE(std::find(c.begin(), c.end(), "rect 146 296 9 9"), c.end());
    const Calls texts = only(c, {"text"});
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().rfind("text 'x: 3.00  y: 4.00' 156 ", 0), 0u) << texts.back();
  }
  // Outside the canvas, or after leaving it: no tracker.
  EXPECT_FALSE(s.explorer->track_at(520, 100));
  s.send(FL_MOVE, 140, 260);
  s.send(FL_LEAVE, 0, 0);
  EXPECT_FALSE(s.explorer->tracking());
  // The tracked object deleted: the coordinates under the pointer again.
  delete line;
  s.send(FL_MOVE, 130, 260);
  EXPECT_EQ(s.explorer->tracker_text(), "x: 2.60  y: 4.80");
  EXPECT_EQ(s.explorer->track(), nullptr);
}

TEST(Explorer, TheTrackerWritesValuesAsTheAxisLabelsThem) {
  Scene s;
  ca_time_axis(s.x, CA_TIME_UTC);
  s.x->range_min(1765980000);  // 2025-12-17 14:00:00 UTC
  s.x->range_max(1765980000 + 500);
  s.send(FL_MOVE, 250, 250);
  EXPECT_EQ(s.explorer->tracker_text(), "x: 14:04:10  y: 5.00");
}

TEST(Explorer, LinksOtherAxesThroughTheViewCallback) {
  Scene s;
  Scene other;
  s.explorer->view_callback(
      [](Ca_Explorer* e, void* d) {
        Ca_Axis_* linked = static_cast<Ca_Axis_*>(d);
        Ca_Axis_* x = e->canvas()->current_x_axis();
        linked->range_min(x->range_min());
        linked->range_max(x->range_max());
      },
      other.x);
  s.wheel(250, 250, -1);
  EXPECT_EQ(other.xs(), Range(1, 9));
}

TEST(Explorer, LivesWithTheCanvasAndRemakesItsMarksWhenTheyAreCleared) {
  Scene s;
  s.send(FL_MOVE, 100, 100);
  ASSERT_NE(s.canvas->first_object(), nullptr);  // the marks
  s.canvas->clear_objects();
  EXPECT_EQ(s.canvas->first_object(), nullptr);
  s.send(FL_MOVE, 110, 100);
  EXPECT_NE(s.canvas->first_object(), nullptr);
  {
    Recording rec;
    paint(s.canvas);
    EXPECT_FALSE(only(rec.take(), {"text"}).empty());
  }
  // A second explorer replaces the first; deleting it leaves none.
  Ca_Explorer* second = new Ca_Explorer(s.canvas, CA_EXPLORE_ZOOM);
  EXPECT_EQ(s.canvas->event_handler(), second);
  EXPECT_EQ(s.canvas->first_object(), nullptr);  // the first one's marks went with it
  delete second;
  EXPECT_EQ(s.canvas->event_handler(), nullptr);
  EXPECT_EQ(s.wheel(250, 250, -1), 0);
  // One more, left to the canvas's destructor (the sanitizer build checks it).
  new Ca_Explorer(s.canvas);
  s.send(FL_MOVE, 100, 100);
}
