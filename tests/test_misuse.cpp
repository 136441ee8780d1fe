// Misuse that used to corrupt memory or draw nonsense without a word is
// either refused by the compiler, harmless, or reported. The memory cases
// are meant to be run under AddressSanitizer too (scripts/test runs this
// file in build-asan/): there, each of them read or wrote freed memory
// before the library took care of it.
#include <caplot/Ca_Explorer.h>
#include <caplot/Ca_Legend.h>
#include <caplot/Ca_Line.h>
#include <caplot/Ca_LinePoint.h>
#include <caplot/Ca_Plot.h>
#include <caplot/Ca_Scatter.h>
#include <caplot/Ca_Series.h>
#include <caplot/Ca_Style.h>
#include "support/recorder.h"
#include "support/scene.h"

#include <FL/fl_draw.H>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace {

template <class Object>
Calls draw(Object* o) {
  Recording rec;
  o->draw();
  return rec.take();
}

// Whether `o->point_count(n)` and `o->data(n, x, y)` compile for T.
template <class T, class = void>
struct can_set_count : std::false_type {};
template <class T>
struct can_set_count<T, std::void_t<decltype(std::declval<T&>().point_count(1000))>> : std::true_type {};
template <class T, class = void>
struct can_set_data : std::false_type {};
template <class T>
struct can_set_data<T, std::void_t<decltype(std::declval<T&>().data(1000, (const double*)nullptr,
                                                                      (const double*)nullptr))>> : std::true_type {};

}  // namespace

// A series holds its points itself: nothing but add() and clear() may tell
// it how many it has. Telling it 1000 after four add() calls compiled and
// made fit_axes() read past its vectors.
TEST(Misuse, ASeriesCannotBeToldACountBeyondItsPoints) {
  static_assert(can_set_count<Ca_Line>::value && can_set_data<Ca_Line>::value, "the detection works");
  EXPECT_FALSE(can_set_count<Ca_Series>::value);
  EXPECT_FALSE(can_set_data<Ca_Series>::value);
  EXPECT_FALSE((std::is_convertible<Ca_Series*, Ca_Line*>::value));
  // What it does expose still works: its points, its look, a legend row
  // and its extent.
  AppScene s;
  Ca_Series* series = new Ca_Series(Ca_LineStyle().line_width(2).color(FL_RED));
  for (int i = 0; i < 4; ++i) series->add(i, i * i);
  EXPECT_EQ(series->point_count(), 4);
  EXPECT_EQ(series->line_width(), 2);
  EXPECT_EQ(series->color(), FL_RED);
  EXPECT_EQ(series->line()->point_count(), 4);
  Ca_Extent xs, ys;
  series->data_extent(xs, ys);
  EXPECT_EQ(xs.max(), 3);
  EXPECT_EQ(ys.max(), 9);
  Ca_Legend* legend = new Ca_Legend();
  legend->add(series, "s");
  ASSERT_EQ(legend->entries(), 1);
  EXPECT_EQ(legend->entry(0).kind, CA_LEGEND_LINE);
  EXPECT_EQ(legend->entry(0).line_width, 2);
  s.canvas->fit_axes();  // reads exactly the four points
  EXPECT_LE(s.y->range_min(), 0);
  EXPECT_GE(s.y->range_max(), 9);
}

// A scatter's data is borrowed like a line's, so its growth stays; a line's
// style and width mean nothing for it and are not offered.
TEST(Misuse, AScatterOffersWhatMeansSomethingForIt) {
  EXPECT_TRUE(can_set_count<Ca_Scatter>::value);
  EXPECT_FALSE((std::is_convertible<Ca_Scatter*, Ca_Line*>::value));
  static const double x[] = {1, 2, 4}, y[] = {1, 3, 2};
  AppScene s;
  Ca_Scatter* sc = new Ca_Scatter(3, x, y, Ca_MarkerStyle().color(FL_BLUE).style(CA_MARK_SQUARE).size(2));
  EXPECT_EQ(sc->style(), CA_MARK_SQUARE);
  EXPECT_EQ(sc->size(), 2);
  EXPECT_EQ(sc->object()->canvas(), s.canvas);
}

// The long constructors take colours, styles, sizes and widths as plain
// numbers in an order that differs between classes. A scatter given a
// line's order (FL_SOLID, 2, FL_BLUE) compiles and draws 216-pixel squares;
// the style values name every part, so that a swap does not compile, and
// they draw exactly what the long forms draw.
TEST(Misuse, StyleValuesNameEveryPartAndDrawAsTheLongForms) {
  EXPECT_FALSE((std::is_constructible<Ca_Scatter, int, const double*, const double*, Ca_LineStyle>::value));
  EXPECT_FALSE((std::is_constructible<Ca_Line, int, const double*, const double*, Ca_MarkerStyle>::value));
  EXPECT_FALSE((std::is_constructible<Ca_MarkerStyle, int>::value));
  EXPECT_FALSE((std::is_constructible<Ca_LineStyle, int>::value));

  static const double x[] = {1, 2, 4}, y[] = {1, 3, 2};
  static const double xy[] = {1, 1, 2, 3, 4, 2};
  AppScene s;
  const Ca_MarkerStyle marker =
      Ca_MarkerStyle().color(FL_RED).style(CA_MARK_DIAMOND | CA_MARK_BORDER).size(4).border_color(FL_BLUE).border_width(2);
  EXPECT_EQ(draw(new Ca_Scatter(3, x, y, marker)),
            draw(new Ca_Scatter(3, x, y, FL_RED, CA_MARK_DIAMOND | CA_MARK_BORDER, 4, FL_BLUE, 2)));
  EXPECT_EQ(draw(new Ca_Scatter(3, xy, marker)),
            draw(new Ca_Scatter(3, xy, FL_RED, CA_MARK_DIAMOND | CA_MARK_BORDER, 4, FL_BLUE, 2)));
  EXPECT_EQ(draw(new Ca_Point(2, 3, marker)),
            draw(new Ca_Point(2, 3, FL_RED, CA_MARK_DIAMOND | CA_MARK_BORDER, 4, FL_BLUE, 2)));
  const Ca_LineStyle look =
      Ca_LineStyle().line_style(FL_DASH).line_width(3).color(FL_GREEN).style(CA_MARK_SQUARE).size(2).border_width(1);
  EXPECT_EQ(draw(new Ca_Line(3, x, y, look)), draw(new Ca_Line(3, x, y, FL_DASH, 3, FL_GREEN, CA_MARK_SQUARE, 2, FL_BLACK, 1)));
  EXPECT_EQ(draw(new Ca_Line(3, xy, look)), draw(new Ca_Line(3, xy, FL_DASH, 3, FL_GREEN, CA_MARK_SQUARE, 2, FL_BLACK, 1)));
  // A polyline chain, and legend rows.
  Ca_PolyLine* named = new Ca_PolyLine(nullptr, 1, 1, look);
  named = new Ca_PolyLine(named, 2, 3, look);
  Ca_PolyLine* numbered = new Ca_PolyLine(nullptr, 1, 1, FL_DASH, 3, FL_GREEN, CA_MARK_SQUARE, 2, FL_BLACK, 1);
  numbered = new Ca_PolyLine(numbered, 2, 3, FL_DASH, 3, FL_GREEN, CA_MARK_SQUARE, 2, FL_BLACK, 1);
  EXPECT_EQ(draw(named), draw(numbered));
  Ca_Legend* legend = new Ca_Legend();
  legend->add_marker("m", marker);
  legend->add_marker("m", FL_RED, CA_MARK_DIAMOND | CA_MARK_BORDER, 4, FL_BLUE, 2);
  legend->add_line("l", look);
  legend->add_line("l", FL_DASH, 3, FL_GREEN, CA_MARK_SQUARE, 2, FL_BLACK, 1);
  for (int i : {0, 2}) {
    const Ca_LegendEntry &a = legend->entry(i), &b = legend->entry(i + 1);
    EXPECT_EQ(std::make_tuple(a.kind, a.color, a.line_style, a.line_width, a.style, a.size, a.border_color, a.border_width),
              std::make_tuple(b.kind, b.color, b.line_style, b.line_width, b.style, b.size, b.border_color, b.border_width));
  }
  // The defaults are the classes' own.
  EXPECT_EQ(draw(new Ca_Scatter(3, x, y, Ca_MarkerStyle())), draw(new Ca_Scatter(3, x, y)));
  EXPECT_EQ(draw(new Ca_Line(3, x, y, Ca_LineStyle())), draw(new Ca_Line(3, x, y)));
}

// --- Parts and objects deleted, canvases gone --------------------------------

namespace {

// Paints the plot as the toolkit's flush would, into the recorder.
void paint_plot(Fl_Widget* w) {
  Recording rec;
  w->damage(FL_DAMAGE_ALL);
  w->draw();
  w->clear_damage();
}

}  // namespace

// A plot's canvas and axes are widgets, which a program may delete as any
// widget. The plot measured and placed them after that (a use-after-free in
// measure() and keep_margin()); it now forgets a deleted part and lays out
// what remains.
TEST(Misuse, APlotWhosePartsAreDeletedLaysOutWhatRemains) {
  static const double xy[] = {0, 0, 10, 5};
  {
    std::unique_ptr<Fl_Window> window(new Fl_Window(0, 0, 640, 400));
    Ca_Plot* plot = new Ca_Plot(0, 0, 640, 400, "axes");
    window->end();
    plot->y_title("volts");
    new Ca_Line(2, xy);
    paint_plot(plot);
    const int left = plot->canvas()->x();
    delete plot->y_axis();
    EXPECT_EQ(plot->y_axis(), nullptr);
    EXPECT_EQ(plot->y_title(), nullptr);
    plot->y_title("ignored");  // no axis to title
    EXPECT_EQ(plot->canvas()->current_y_axis(), nullptr);
    paint_plot(plot);
    // The canvas takes the room of the scale and title that are gone.
    EXPECT_LT(plot->canvas()->x(), left);
    plot->resize(0, 0, 500, 300);
    paint_plot(plot);
    delete plot->x_axis();
    paint_plot(plot);
    EXPECT_EQ(plot->x_axis(), nullptr);
  }
  {
    std::unique_ptr<Fl_Window> window(new Fl_Window(0, 0, 640, 400));
    Ca_Plot* plot = new Ca_Plot(0, 0, 640, 400, "canvas");
    window->end();
    new Ca_Line(2, xy);
    plot->explore()->track_at(300, 200);
    plot->legend()->add_marker("m", FL_RED);
    paint_plot(plot);
    delete plot->canvas();
    EXPECT_EQ(plot->canvas(), nullptr);
    EXPECT_EQ(plot->legend(), nullptr);
    EXPECT_EQ(plot->explore(), nullptr);
    EXPECT_EQ(plot->explorer(), nullptr);
    EXPECT_EQ(plot->x_axis()->canvas(), nullptr);  // detached, still the plot's
    plot->auto_fit(true);
    plot->make_current();
    paint_plot(plot);
    plot->resize(0, 0, 300, 200);
    paint_plot(plot);
    EXPECT_EQ(plot->children(), 2);  // the two axes
  }
}

namespace {

// A point that is always made at the same address, as an allocator may
// well do for an object made right after one of the same size is freed.
alignas(std::max_align_t) unsigned char slot[sizeof(Ca_Point) + 64];
struct SlotPoint : Ca_Point {
  using Ca_Point::Ca_Point;
  static void* operator new(size_t) { return slot; }
  static void operator delete(void*) {}
};

}  // namespace

// The explorer remembered a tracked object by its address, so a new object
// made where a deleted one was was tracked in its place. It now learns of
// the deletion itself.
TEST(Misuse, TheExplorerForgetsADeletedObjectEvenWhenANewOneTakesItsAddress) {
  std::unique_ptr<Fl_Window> window(new Fl_Window(0, 0, 600, 600));
  Ca_Canvas* canvas = new Ca_Canvas(0, 0, 500, 500);
  canvas->box(FL_NO_BOX);
  Ca_X_Axis* x = new Ca_X_Axis(0, 500, 500, 30);
  Ca_Y_Axis* y = new Ca_Y_Axis(500, 0, 40, 500);
  x->range_min(0), x->range_max(10), y->range_min(0), y->range_max(10);
  window->end();
  Ca_Explorer* explorer = new Ca_Explorer(canvas);
  SlotPoint* first = new SlotPoint(3, 4, FL_RED);
  explorer->track(first);
  ASSERT_TRUE(explorer->track_at(130, 260));
  EXPECT_EQ(explorer->tracker_text(), "x: 3.00  y: 4.00");
  delete first;
  SlotPoint* second = new SlotPoint(7, 7, FL_BLUE);
  ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(slot));
  EXPECT_EQ(explorer->track(), nullptr);
  ASSERT_TRUE(explorer->track_at(130, 260));
  EXPECT_EQ(explorer->tracker_text(), "x: 2.60  y: 4.80");  // under the pointer, not (7, 7)
  // A tracker of one's own, moved from object to object.
  Ca_ObjectTracker watch(second);
  EXPECT_EQ(watch.object(), second);
  Ca_Point* other = new Ca_Point(1, 1);
  watch.object(other);
  delete second;
  EXPECT_EQ(watch.object(), other);
  canvas->clear_objects();
  EXPECT_EQ(watch.object(), nullptr);
}

// After the newest canvas was deleted the current canvas was null, though
// older plots lived on, and new objects went nowhere, leaking without a
// word. The newest canvas alive now becomes current.
TEST(Misuse, TheNewestCanvasAliveTakesThePlaceOfADeletedCurrentOne) {
  std::unique_ptr<Fl_Window> window(new Fl_Window(0, 0, 600, 600));
  Ca_Canvas* older = new Ca_Canvas(0, 0, 100, 100);
  Ca_Canvas* middle = new Ca_Canvas(100, 0, 100, 100);
  Ca_Canvas* newest = new Ca_Canvas(200, 0, 100, 100);
  window->end();
  EXPECT_EQ(Ca_Canvas::current_canvas, newest);
  delete newest;
  EXPECT_EQ(Ca_Canvas::current_canvas, middle);
  Ca_Point* p = new Ca_Point(1, 1);
  EXPECT_EQ(p->canvas(), middle);  // owned: no leak
  Ca_Canvas::current_canvas = older;
  delete middle;  // not the current one: the current stays
  EXPECT_EQ(Ca_Canvas::current_canvas, older);
  delete older;
  // (The canvases the other tests left alive, if any, or none.)
  EXPECT_NE(Ca_Canvas::current_canvas, older);
}

// The canvas can be named: a guard makes it current for a scope and gives
// the one before back (or, when that one was deleted meanwhile, the newest
// canvas alive); attach() moves objects and axes.
TEST(Misuse, ACanvasNamedByAGuardOrByAttach) {
  std::unique_ptr<Fl_Window> window(new Fl_Window(0, 0, 600, 600));
  Ca_Canvas* left = new Ca_Canvas(0, 0, 100, 100);
  Ca_X_Axis* lx = new Ca_X_Axis(0, 100, 100, 20);
  Ca_Canvas* right = new Ca_Canvas(100, 0, 100, 100);
  Ca_X_Axis* rx = new Ca_X_Axis(100, 100, 100, 20);
  window->end();
  Ca_Point* p;
  {
    Ca_CurrentCanvas use(left);
    p = new Ca_Point(1, 1);
    EXPECT_EQ(Ca_Canvas::current_canvas, left);
  }
  EXPECT_EQ(p->canvas(), left);
  EXPECT_EQ(p->x_axis(), lx);
  EXPECT_EQ(Ca_Canvas::current_canvas, right);
  p->attach(right);
  EXPECT_EQ(p->canvas(), right);
  EXPECT_EQ(p->x_axis(), rx);
  EXPECT_EQ(left->first_object(), nullptr);
  EXPECT_EQ(right->first_object()->object, p);
  // The axis moves with the objects bound to it on the canvas it leaves
  // deleted, as its deletion would.
  Ca_Point* q = new Ca_Point(2, 2);  // on the right canvas, through rx
  Ca_ObjectTracker watch(q);
  rx->attach(left);
  EXPECT_EQ(watch.object(), nullptr);
  EXPECT_EQ(right->current_x_axis(), nullptr);
  EXPECT_EQ(left->current_x_axis(), lx);  // the left one had a current axis
  EXPECT_EQ(left->axis_list(), rx);
  EXPECT_EQ(rx->canvas(), left);
  {
    Ca_CurrentCanvas use(left);
    delete right;  // the canvas current before the guard
  }
  EXPECT_EQ(Ca_Canvas::current_canvas, left);
}

// An object or an axis made while no canvas exists is on none: canvas() is
// null, and a debug build says so on the standard error; attach() gives it
// a canvas later.
TEST(Misuse, WhatIsMadeWithoutACanvasSaysSoAndCanBeAttached) {
  std::unique_ptr<Fl_Window> window(new Fl_Window(0, 0, 600, 600));
  Ca_Canvas* canvas = new Ca_Canvas(0, 0, 100, 100);
  window->end();
  Ca_Point* p;
  Ca_Y_Axis* y;
  std::string said;
  {
    Ca_CurrentCanvas none(nullptr);
    testing::internal::CaptureStderr();
    p = new Ca_Point(1, 1);
    window->begin();
    y = new Ca_Y_Axis(0, 0, 10, 100);
    window->end();
    said = testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(p->canvas(), nullptr);
  EXPECT_EQ(y->canvas(), nullptr);
#ifdef NDEBUG
  EXPECT_EQ(said, "");
#else
  EXPECT_NE(said.find("plot object was made while no canvas exists"), std::string::npos) << said;
  EXPECT_NE(said.find("axis was made while no canvas exists"), std::string::npos) << said;
#endif
  y->attach(canvas);
  EXPECT_EQ(canvas->current_y_axis(), y);
  p->attach(canvas);
  EXPECT_EQ(p->canvas(), canvas);
  EXPECT_EQ(p->y_axis(), y);
}
