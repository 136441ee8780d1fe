// The canvas: object list, damage protocol, append versus full repaint,
// grids behind and in front, destruction.
#include <caplot/Ca_Point.h>
#include "support/recorder.h"
#include "support/scene.h"

#include <gtest/gtest.h>
#include <FL/fl_draw.H>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A vertical axis that writes a line into `log` when its grid is painted.
std::vector<std::string> grid_log;
struct LoggingAxis : Ca_Y_Axis {
  std::string name;
  LoggingAxis(const char* n) : Ca_Y_Axis(0, 0, 10, 10), name(n) {}
  void paint_grid() override { grid_log.push_back(name); }
};

// Distinct colours make each object's drawing easy to find in a recording.
Ca_Point* marker(Fl_Color c) { return new Ca_Point(1, 1, c, CA_MARK_PIXEL, 0, FL_BLACK, 0); }

// How often exactly this call was recorded.
long count(const Recording& rec, const std::string& call) {
  return std::count(rec.calls().begin(), rec.calls().end(), call);
}

// The sunken box of the scene's canvas fills its inside in white.
bool box_painted(const Recording& rec) { return count(rec, "rectf 52 122 706 536") == 1; }

}  // namespace

TEST(Canvas, ConstructionMakesItCurrentWithEmptyLists) {
  Fl_Window w(0, 0, 100, 100);
  Ca_Canvas* c = new Ca_Canvas(0, 0, 50, 50);
  w.end();
  EXPECT_EQ(Ca_Canvas::current_canvas, c);
  EXPECT_EQ(c->margin(), 0);
  EXPECT_EQ(c->axis_list(), nullptr);
  EXPECT_EQ(c->current_x_axis(), nullptr);
  EXPECT_EQ(c->first_object(), nullptr);
  EXPECT_EQ(c->last_object(), nullptr);
  EXPECT_EQ(c->last_painted(), nullptr);
}

TEST(Canvas, EmptyCanvasPaintsBoxAndLabelOnlyWhenExposed) {
  Fl_Window w(0, 0, 200, 200);
  Ca_Canvas* c = new Ca_Canvas(10, 20, 100, 80, "title");
  c->box(FL_FLAT_BOX);
  c->color(FL_WHITE);
  w.end();

  Recording rec;
  c->clear_damage();
  c->damage(FL_DAMAGE_ALL);
  paint(c);
  Calls exposed = rec.take();
  EXPECT_EQ(exposed.front(), "color 255");
  EXPECT_EQ(exposed[1], "rectf 10 20 100 80");
  bool label = false;
  for (const std::string& s : exposed) label = label || s.rfind("text 'title'", 0) == 0;
  EXPECT_TRUE(label);

  c->damage(CA_REPAINT_FULL);
  paint(c);
  for (const std::string& s : rec.calls()) EXPECT_EQ(s.find("title"), std::string::npos) << s;
  EXPECT_EQ(rec.calls()[1], "rectf 10 20 100 80");
}

TEST(Canvas, FullRepaintDrawsBoxThenEveryObjectInsideTheFrameClip) {
  AppScene s;
  marker(1);
  marker(2);
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_APPEND);
  s.canvas->damage(CA_REPAINT_FULL);
  Recording rec;
  paint(s.canvas);
  Calls calls = rec.take();
  // The sunken box fills its inside in the canvas colour.
  auto at = [&](const std::string& c) { return std::find(calls.begin(), calls.end(), c) - calls.begin(); };
  ASSERT_LT(at("rectf 52 122 706 536"), long(calls.size()));
  EXPECT_LT(at("rectf 52 122 706 536"), at("push_clip 52 122 706 536"));
  EXPECT_LT(at("push_clip 52 122 706 536"), at("color 1"));
  EXPECT_LT(at("color 1"), at("color 2"));
  EXPECT_EQ(calls.back(), "pop_clip");
  EXPECT_EQ(s.canvas->last_painted(), s.canvas->last_object());
}

TEST(Canvas, AppendPaintDrawsOnlyTheNewObjectsOldestFirst) {
  AppScene s;
  Recording rec;
  marker(1);
  s.canvas->damage(CA_REPAINT_FULL);
  paint(s.canvas);

  marker(2);
  marker(3);
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_APPEND);
  rec.clear();
  paint(s.canvas);
  EXPECT_EQ(rec.calls(), (Calls{"push_clip 52 122 706 536", "color 2", "point 202 542", "color 3",
                                 "point 202 542", "pop_clip"}));
}

TEST(Canvas, AnyOtherDamageIsAFullRepaint) {
  for (uchar d : {uchar(CA_REPAINT_FULL), uchar(CA_REPAINT_FULL | CA_REPAINT_APPEND), uchar(FL_DAMAGE_ALL),
                  uchar(FL_DAMAGE_ALL | CA_REPAINT_APPEND)}) {
    AppScene s;
    Recording rec;
    marker(1);
    s.canvas->damage(CA_REPAINT_FULL);
    paint(s.canvas);
    s.canvas->damage(d);
    rec.clear();
    paint(s.canvas);
    EXPECT_TRUE(box_painted(rec)) << int(d);
    EXPECT_EQ(count(rec, "color 1"), 1) << int(d);  // the old object again
  }
}

TEST(Canvas, DeletionAndClearingRequestAFullRepaint) {
  AppScene s;
  Recording rec;
  Ca_Point* p = marker(1);
  marker(2);
  paint(s.canvas);
  EXPECT_EQ(s.canvas->last_painted(), s.canvas->last_object());
  delete p;
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_FULL);
  EXPECT_EQ(s.canvas->last_painted(), nullptr);
  rec.clear();
  paint(s.canvas);
  EXPECT_TRUE(box_painted(rec));
  EXPECT_EQ(count(rec, "color 1"), 0);
  EXPECT_EQ(count(rec, "color 2"), 1);

  s.canvas->clear_objects();
  EXPECT_EQ(s.canvas->first_object(), nullptr);
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_FULL);
  paint(s.canvas);
  s.canvas->clear_objects();  // already empty: still repaints
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_FULL);
}

TEST(Canvas, ObjectsCreatedAfterClearingGiveAFullRepaint) {
  AppScene s;
  Recording rec;
  marker(1);
  paint(s.canvas);
  s.canvas->clear_objects();
  marker(2);
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_FULL | CA_REPAINT_APPEND);
  rec.clear();
  paint(s.canvas);
  EXPECT_TRUE(box_painted(rec));
  EXPECT_EQ(count(rec, "color 2"), 1);
}

TEST(Canvas, AppendPaintAfterAMappingChangeRepaintsEverything) {
  AppScene s;
  Recording rec;
  marker(1);
  paint(s.canvas);
  // A mapping change that reaches the canvas with only an append request
  // pending: the canvas is moved under its axes without a repaint request.
  s.canvas->resize(50, 100, 710, 540);
  s.canvas->clear_damage();
  marker(2);
  rec.clear();
  paint(s.canvas);
  EXPECT_EQ(count(rec, "rectf 52 102 706 536"), 1);
  EXPECT_EQ(count(rec, "color 1"), 1);
  EXPECT_EQ(count(rec, "color 2"), 1);
}

TEST(Canvas, MarginRepaintsCanvasAndEveryAxisAndMovesTheMapping) {
  AppScene s;
  Recording rec;
  s.canvas->margin(25);
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_FULL);
  EXPECT_EQ(s.x->damage(), CA_REPAINT_FULL);
  EXPECT_EQ(s.y->damage(), CA_REPAINT_FULL);
  paint(s.canvas);
  EXPECT_EQ(s.y->min_pixel(), 633);
  EXPECT_EQ(s.y->max_pixel(), 147);
  EXPECT_EQ(s.x->min_pixel(), 77);
}

TEST(Canvas, GridsAreVisitedNewestAxisFirstBehindOrInFront) {
  Fl_Window w(0, 0, 200, 200);
  Ca_Canvas* c = new Ca_Canvas(0, 0, 100, 100);
  new Ca_X_Axis(0, 100, 100, 10);
  LoggingAxis* older = new LoggingAxis("older");
  LoggingAxis* newer = new LoggingAxis("newer");
  LoggingAxis* hidden = new LoggingAxis("hidden");
  LoggingAxis* hidden_visible = new LoggingAxis("hidden-visible");
  w.end();
  older->grid_mode(CA_LABEL_GRID);
  newer->grid_mode(CA_LABEL_GRID | CA_GRID_FRONT);
  hidden->grid_mode(CA_LABEL_GRID);
  hidden->hide();
  hidden_visible->grid_mode(CA_LABEL_GRID | CA_GRID_VISIBLE);
  hidden_visible->hide();
  older->range_min(0);
  older->range_max(1);

  Recording rec;
  grid_log.clear();
  c->damage(CA_REPAINT_FULL);
  paint(c);
  EXPECT_EQ(grid_log, (std::vector<std::string>{"hidden-visible", "older", "newer"}));

  // The front grid is painted again after an append paint; the others are not.
  grid_log.clear();
  marker(1);
  paint(c);
  EXPECT_EQ(grid_log, (std::vector<std::string>{"newer"}));
}

TEST(Canvas, DestructionDeletesObjectsAndLeavesAxesWithoutCanvas) {
  Fl_Window w(0, 0, 200, 200);
  Ca_Canvas* c = new Ca_Canvas(0, 0, 100, 100);
  w.end();
  // Axes outside the window, so that they outlive the canvas.
  Ca_X_Axis x(0, 0, 10, 10);
  Ca_Y_Axis y(0, 0, 10, 10);
  marker(1);
  marker(2);
  w.remove(c);
  delete c;
  EXPECT_EQ(x.canvas(), nullptr);
  EXPECT_EQ(y.canvas(), nullptr);
  EXPECT_EQ(x.next_axis(), nullptr);
  EXPECT_EQ(Ca_Canvas::current_canvas, nullptr);
  // The axes still work, without a canvas, and their own destruction is safe.
  EXPECT_FALSE(y.range_max(3));
  EXPECT_EQ(y.to_pixel(1), 0);
}

TEST(Canvas, NothingAttachesWhileNoCanvasExists) {
  { AppScene s; }
  ASSERT_EQ(Ca_Canvas::current_canvas, nullptr);
  Ca_Y_Axis axis(0, 0, 10, 10);
  EXPECT_EQ(axis.canvas(), nullptr);
  axis.range_min(0);
  axis.range_max(5);
  axis.make_current();
  Ca_Point* p = new Ca_Point(1, 2, FL_RED, CA_MARK_DISC, 4, FL_BLACK, 0);
  EXPECT_EQ(p->canvas(), nullptr);
  EXPECT_EQ(p->x_axis(), nullptr);
  Recording rec;
  p->draw();  // no axes: nothing is drawn
  EXPECT_TRUE(rec.calls().empty());
  delete p;
}

namespace {

// An overlay of a program's own: a crosshair that marks itself by its
// colour, and may delete another object while it paints.
struct Crosshair : Ca_Object_ {
  Fl_Color mark;
  Ca_Object_* victim = nullptr;
  explicit Crosshair(Fl_Color c) : mark(c) { overlay(true); }
  void draw() override { fl_color(mark + 100); }  // the object pass, told apart from the overlay pass
  void draw_overlay() override {
    fl_color(mark);
    if (Ca_Object_* v = victim) {
      victim = nullptr;
      delete v;
    }
  }
  using Ca_Object_::overlay;
};

}  // namespace

// The calls equal to one of `wanted`, in order.
Calls exactly(const Recording& rec, std::initializer_list<const char*> wanted) {
  Calls out;
  for (const std::string& c : rec.calls())
    if (std::find(wanted.begin(), wanted.end(), c) != wanted.end()) out.push_back(c);
  return out;
}

TEST(Canvas, OverlaysArePaintedLastOnEveryPaintOutsideTheClip) {
  AppScene s;
  s.y->grid_mode(CA_LABEL_GRID | CA_GRID_FRONT);
  s.y->label_grid_color(FL_GREEN);
  Crosshair* first = new Crosshair(3);
  marker(1);
  Crosshair* second = new Crosshair(4);
  EXPECT_TRUE(first->overlay());

  // Full repaint: objects (overlays' draw() among them) inside the clip,
  // the front grid, then the overlays in the order they became overlays.
  Recording rec;
  s.canvas->damage(CA_REPAINT_FULL);
  paint(s.canvas);
  Calls full = exactly(rec, {"color 1", "color 3", "color 4", "color 103", "color 104", "pop_clip", "color 63"});
  full.erase(std::unique(full.begin(), full.end()), full.end());  // one line of the grid stands for all six
  EXPECT_EQ(full, (Calls{"color 103", "color 1", "color 104", "pop_clip", "color 63", "color 3", "color 4"}));

  // An append paint of one new object paints the overlays again after it.
  rec.clear();
  marker(2);
  paint(s.canvas);
  EXPECT_EQ(exactly(rec, {"color 2", "color 3", "color 4"}), (Calls{"color 2", "color 3", "color 4"}));

  // An object that stops being an overlay asks for a full repaint, without it.
  rec.clear();
  first->overlay(false);
  EXPECT_EQ(s.canvas->damage() & CA_REPAINT_FULL, CA_REPAINT_FULL);
  paint(s.canvas);
  EXPECT_EQ(exactly(rec, {"color 3", "color 4"}), (Calls{"color 4"}));
  first->overlay(true);  // now after `second`

  // An overlay that deletes the next one while it paints: the paint goes
  // on without it, then the canvas paints once more in full.
  new Crosshair(5);
  second->victim = first;
  rec.clear();
  s.canvas->damage(CA_REPAINT_FULL);
  paint(s.canvas);
  EXPECT_EQ(exactly(rec, {"color 3", "color 4", "color 5"}), (Calls{"color 4", "color 5", "color 4", "color 5"}));
}
