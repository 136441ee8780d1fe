// The scaling of a window's contents, without a display: geometry, label
// and text sizes, browser columns and the plotting widgets' sizes follow
// the window's size from the natural layout, whatever widgets it holds and
// however often it is resized.
#include "app/widgets/fitted_button.h"
#include "app/widgets/scaled_window.h"
#include <caplot/Ca_Canvas.h>
#include <caplot/axes/Ca_Axis.h>

#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Value_Input.H>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

const int COLUMNS[] = {46, 86, 0};

// A small window of each kind of widget the program's windows hold.
struct Sample {
  std::unique_ptr<Scaled_Window> window;
  Fl_Box* box;
  Fl_Group* group;
  Fl_Input* inner;  // inside the group
  Fl_Value_Input* value;
  Fl_Browser* browser;
  Ca_Canvas* canvas;
  Ca_Y_Axis* axis;
  Fitted_Button* button;

  Sample() {
    Ca_Canvas* saved = Ca_Canvas::current_canvas;
    window.reset(new Scaled_Window(10, 10, 400, 300, "sample"));
    box = new Fl_Box(10, 10, 100, 20, "caixa");
    box->labelsize(13);
    group = new Fl_Group(10, 40, 200, 30);
    inner = new Fl_Input(60, 40, 150, 30, "texto");
    inner->textsize(12);
    group->end();
    value = new Fl_Value_Input(60, 80, 50, 25, "valor");
    browser = new Fl_Browser(10, 110, 380, 60);
    browser->column_widths(COLUMNS);
    browser->textsize(12);
    canvas = new Ca_Canvas(50, 180, 340, 100);
    canvas->margin(15);
    axis = new Ca_Y_Axis(10, 180, 40, 100);
    axis->tick_label_size(11);
    axis->tick_length(6);
    button = new Fitted_Button(110, 10, 110, 25, "Registrar");
    window->end();
    Ca_Canvas::current_canvas = saved;
  }
};

struct Rect {
  int x, y, w, h;
};
Rect rect(const Fl_Widget* w) { return {w->x(), w->y(), w->w(), w->h()}; }
void expect_rect(const Fl_Widget* w, Rect r, const char* what) {
  EXPECT_EQ(w->x(), r.x) << what;
  EXPECT_EQ(w->y(), r.y) << what;
  EXPECT_EQ(w->w(), r.w) << what;
  EXPECT_EQ(w->h(), r.h) << what;
}

}  // namespace

TEST(ScaledWindow, EveryKindOfSizeScalesWithTheWindow) {
  Sample s;
  s.window->scale_to(1.5);
  EXPECT_EQ(s.window->w(), 600);
  EXPECT_EQ(s.window->h(), 450);
  EXPECT_DOUBLE_EQ(s.window->scale(), 1.5);
  EXPECT_EQ(s.window->x(), 10) << "it stays where it stood";

  expect_rect(s.box, {15, 15, 150, 30}, "box");
  expect_rect(s.group, {15, 60, 300, 45}, "group");
  expect_rect(s.inner, {90, 60, 225, 45}, "input inside the group");
  expect_rect(s.canvas, {75, 270, 510, 150}, "canvas");
  EXPECT_EQ(s.box->labelsize(), 19) << "13 x 1.5, rounded down";
  EXPECT_EQ(s.inner->textsize(), 18);
  EXPECT_EQ(s.value->textsize(), 21);
  EXPECT_EQ(s.value->labelsize(), 21);
  EXPECT_EQ(s.browser->textsize(), 18);
  // Columns scale less the 6 pixels a browser keeps round a cell's text.
  EXPECT_EQ(s.browser->column_widths()[0], 66);
  EXPECT_EQ(s.browser->column_widths()[1], 126);
  EXPECT_EQ(s.browser->column_widths()[2], 0);
  EXPECT_EQ(s.canvas->margin(), 23);  // 22.5
  EXPECT_EQ(s.axis->tick_label_size(), 16);
  EXPECT_EQ(s.axis->tick_length(), 9);
  EXPECT_EQ(s.axis->tick_spacing(), 27);
  EXPECT_EQ(s.axis->line_width(), 0) << "a thin pen stays thin";
  EXPECT_EQ(s.button->labelsize(), 21);
}

// Widgets that touch at 100 % touch at any scale, and a window brought back
// to its natural size is exactly as built, after any number of resizes.
TEST(ScaledWindow, NothingDriftsAndNaturalSizeIsExact) {
  Sample s;
  const Rect box = rect(s.box), inner = rect(s.inner), canvas = rect(s.canvas), axis = rect(s.axis);
  for (double f : {0.7, 0.87, 1.1, 1.25, 2.5, 0.93, 1.75}) {
    s.window->scale_to(f);
    EXPECT_EQ(s.axis->x() + s.axis->w(), s.canvas->x()) << "at " << f;
    EXPECT_EQ(s.group->x() + s.group->w(), s.inner->x() + s.inner->w()) << "at " << f;
    EXPECT_GE(s.box->labelsize(), 1);
  }
  s.window->resize(0, 0, 400, 300);
  expect_rect(s.box, {box.x, box.y, box.w, box.h}, "box");
  expect_rect(s.inner, {inner.x, inner.y, inner.w, inner.h}, "input");
  expect_rect(s.canvas, {canvas.x, canvas.y, canvas.w, canvas.h}, "canvas");
  expect_rect(s.axis, {axis.x, axis.y, axis.w, axis.h}, "axis");
  EXPECT_EQ(s.box->labelsize(), 13);
  EXPECT_EQ(s.inner->textsize(), 12);
  EXPECT_EQ(s.canvas->margin(), 15);
  EXPECT_EQ(s.axis->tick_label_size(), 11);
  EXPECT_EQ(s.browser->column_widths()[0], 46);
}

// Stretched one way, geometry follows each direction and text the smaller
// scale, so that text that fits at 100 % still fits.
TEST(ScaledWindow, TextFollowsTheSmallerScale) {
  Sample s;
  s.window->size(800, 330);  // 2 across, 1.1 down
  EXPECT_DOUBLE_EQ(s.window->scale(), 1.1);
  expect_rect(s.box, {20, 11, 200, 22}, "box");
  EXPECT_EQ(s.box->labelsize(), 14);
  EXPECT_EQ(s.inner->textsize(), 13);
}

// Widgets added, or moved by the program, after the window was first
// scaled are given in natural coordinates; deleted ones are forgotten.
TEST(ScaledWindow, LaterWidgetsAreInNaturalCoordinates) {
  Sample s;
  s.window->scale_to(2);
  Fl_Box* added = new Fl_Box(200, 80, 60, 25, "novo");
  s.window->add(added);
  s.window->layout_changed();
  expect_rect(added, {400, 160, 120, 50}, "added after");
  EXPECT_EQ(added->labelsize(), 28);

  s.box->resize(20, 10, 100, 20);  // moved by the program
  s.window->layout_changed();
  expect_rect(s.box, {40, 20, 200, 40}, "moved");

  // A widget deleted and another made, maybe at the same address: the new
  // one has its own natural geometry.
  s.window->remove(added);
  delete added;
  Fl_Box* other = new Fl_Box(0, 0, 10, 10);
  s.window->add(other);
  s.window->scale_to(1);
  expect_rect(other, {0, 0, 10, 10}, "made after a deletion");
}

// Pixel sizes that are not widgets' (the drops' markers) follow the window
// that holds the widget they are drawn in.
TEST(ScaledWindow, ScaleOfAWidgetIsItsWindows) {
  Sample s;
  EXPECT_DOUBLE_EQ(Scaled_Window::scale_of(s.inner), 1);
  s.window->scale_to(1.25);
  EXPECT_DOUBLE_EQ(Scaled_Window::scale_of(s.inner), 1.25);
  Fl_Box loose(0, 0, 10, 10);
  EXPECT_DOUBLE_EQ(Scaled_Window::scale_of(&loose), 1) << "in no window";
}
