// Wrong arguments get sane answers: a pen width or marker size below 0
// draws as 0, a legend row copied from a null object is not added, and an
// axis whose range cannot be mapped maps nothing, so that nothing bound to
// it is drawn.
#include <caplot/Ca_Legend.h>
#include <caplot/Ca_Line.h>
#include <caplot/Ca_LinePoint.h>
#include <caplot/Ca_Text.h>
#include "support/recorder.h"
#include "support/scene.h"

#include <FL/fl_draw.H>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

double xs[] = {1, 2, 4};
double ys[] = {1, 3, 2};

// A full paint of the canvas, then of both axes.
Calls paint_all(AppScene& s) {
  Recording rec;
  s.canvas->damage(CA_REPAINT_FULL);
  paint(s.canvas);
  for (Fl_Widget* a : {static_cast<Fl_Widget*>(s.x), static_cast<Fl_Widget*>(s.y)}) {
    a->damage(FL_DAMAGE_ALL);
    paint(a);
  }
  return rec.take();
}

}  // namespace

// Each argument given below 0 draws exactly as the same argument given as
// 0: the toolkit never sees a negative pen width (the X server reads -1 as
// 65535 pixels, which flooded the canvas) nor a negative marker size (which
// made a huge polygon with a border).
TEST(WrongArguments, WidthsAndSizesBelowZeroDrawAsZero) {
  using Make = void (*)(AppScene& s, int v);
  struct Case {
    const char* what;
    Make make;
  } cases[] = {
      {"array line width, thin", [](AppScene&, int v) { new Ca_Line(3, xs, ys, FL_SOLID, v, FL_BLUE); }},
      {"array line width, dashed", [](AppScene&, int v) { new Ca_Line(3, xs, ys, FL_DASH, v, FL_BLUE, 6); }},
      {"linked point width",
       [](AppScene&, int v) { new Ca_LinePoint(new Ca_LinePoint(nullptr, 1, 1, 0), 2, 3, v, FL_BLUE); }},
      {"polyline widths",
       [](AppScene&, int v) {
         Ca_PolyLine* p = new Ca_PolyLine(nullptr, 1, 1, FL_SOLID, v, FL_BLUE, 6, 0);
         p = new Ca_PolyLine(p, 2, 3, FL_SOLID, 0, FL_BLUE, 6, 0);
         new Ca_PolyLine(p, 4, 2, FL_SOLID, v ? -5 : 0, FL_BLUE, 6, 0);
       }},
      {"marker border width",
       [](AppScene&, int v) { new Ca_Point(2, 2, FL_RED, CA_MARK_DIAMOND | CA_MARK_BORDER, 4, FL_BLACK, v); }},
      {"legend line width",
       [](AppScene&, int v) {
         Ca_Legend* l = new Ca_Legend();
         l->add_line("line", FL_SOLID, v, FL_BLUE);
       }},
      {"axis line width", [](AppScene& s, int v) { s.y->line_width(v); }},
      {"grid widths",
       [](AppScene& s, int v) {
         s.y->grid_mode(CA_MINOR_GRID | CA_LABEL_GRID);
         s.y->minor_grid_width(v);
         s.y->label_grid_width(v);
       }},
      {"marker sizes",
       [](AppScene&, int v) {
         for (int shape = CA_MARK_DISC; shape <= CA_MARK_DIAMOND; ++shape)
           new Ca_Point(shape, 2, FL_RED, shape | CA_MARK_BORDER, v, FL_BLACK, 1);
       }},
      {"array line marker size", [](AppScene&, int v) { new Ca_Line(3, xs, ys, FL_SOLID, 1, FL_BLUE, 3, v); }},
      {"legend marker size",
       [](AppScene&, int v) {
         Ca_Legend* l = new Ca_Legend();
         l->add_marker("points", FL_RED, CA_MARK_SQUARE | CA_MARK_BORDER, v);
       }},
  };
  for (const Case& c : cases) {
    AppScene zero;
    c.make(zero, 0);
    const Calls expected = paint_all(zero);
    for (int v : {-1, -7, std::numeric_limits<int>::min()}) {
      AppScene s;
      c.make(s, v);
      EXPECT_EQ(paint_all(s), expected) << c.what << " " << v;
    }
  }
}

TEST(WrongArguments, LegendRowsFromNullObjectsAreNotAdded) {
  AppScene s;
  Ca_Legend* l = new Ca_Legend();
  l->add(static_cast<const Ca_Point*>(nullptr), "point");
  l->add(static_cast<const Ca_Line*>(nullptr), "line");
  l->add(static_cast<const Ca_LinePoint*>(nullptr), "linked point");
  l->add(static_cast<const Ca_PolyLine*>(nullptr), "polyline");
  l->add(static_cast<const Ca_Bar*>(nullptr), "bar");
  EXPECT_EQ(l->entries(), 0);
  l->add_marker("a row", FL_RED);  // the legend goes on working
  EXPECT_EQ(l->entries(), 1);
}

// Every kind of plot object on an axis whose range cannot be mapped draws
// nothing at all (it used to draw every point on one line through the
// middle of the canvas), and neither does the axis's grid; a usable range
// set afterwards draws them again.
TEST(WrongArguments, AnAxisWhoseRangeCannotBeMappedMapsNothing) {
  using Break = void (*)(Ca_Axis_* a);
  struct Case {
    const char* what;
    Break wreck;
  } cases[] = {
      {"NaN end", [](Ca_Axis_* a) { a->range_min(NaN); }},
      {"infinite end", [](Ca_Axis_* a) { a->range_max(Inf); }},
      {"both ends infinite", [](Ca_Axis_* a) { a->range_min(-Inf), a->range_max(-Inf); }},
      {"scrolled to infinity", [](Ca_Axis_* a) { a->scroll_range(CA_UPPER_END, Inf); }},
      {"width beyond the doubles", [](Ca_Axis_* a) { a->range_min(-1e308), a->range_max(1e308); }},
      {"logarithmic, end 0", [](Ca_Axis_* a) { a->scale_mode(CA_LOG); }},
      {"logarithmic, end below 0", [](Ca_Axis_* a) { a->scale_mode(CA_LOG), a->range_min(-1); }},
  };
  for (const Case& c : cases)
    for (bool horizontal : {true, false}) {
      const std::string what = std::string(c.what) + (horizontal ? ", x axis" : ", y axis");
      AppScene s;
      Ca_Axis_* a = horizontal ? static_cast<Ca_Axis_*>(s.x) : static_cast<Ca_Axis_*>(s.y);
      a->grid_mode(CA_MINOR_GRID);
      new Ca_Point(2, 2, FL_RED, CA_MARK_PIXEL);
      new Ca_Point(3, 2, FL_RED, CA_MARK_SQUARE | CA_MARK_BORDER, 3);
      new Ca_Line(3, xs, ys, FL_SOLID, 0, FL_BLUE, CA_MARK_PIXEL);
      new Ca_Line(3, xs, ys, FL_DASH, 2, FL_BLUE, CA_MARK_DISC, 2);
      new Ca_LinePoint(new Ca_LinePoint(nullptr, 1, 1, 0), 2, 3);
      new Ca_PolyLine(new Ca_PolyLine(nullptr, 1, 1, FL_SOLID, 0, FL_BLUE, CA_MARK_DISC, 2, FL_BLACK, 0), 2, 3);
      new Ca_Text(2, 2, "text", FL_ALIGN_CENTER, FL_HELVETICA, 10, FL_BLACK);
      new Ca_Bar(1, 2, 1, 3, FL_CYAN, FL_BLACK, 1, "bar", FL_ALIGN_CENTER, FL_HELVETICA, 10, FL_BLACK);
      (new Ca_Legend(2, 2))->add_marker("legend", FL_RED);
      c.wreck(a);
      a->update_mapping();
      EXPECT_TRUE(std::isnan(a->to_pixel(2))) << what;

      Recording rec;
      s.canvas->damage(CA_REPAINT_FULL);
      paint(s.canvas);
      EXPECT_EQ(rec.only({"vertex", "circle", "point", "text"}), Calls{}) << what;
      // Nothing changed since: no change reported, no repaint forced.
      EXPECT_FALSE(a->update_mapping()) << what;

      a->scale_mode(CA_LINEAR);
      a->range_min(0);
      a->range_max(5);
      rec.clear();
      s.canvas->damage(CA_REPAINT_FULL);
      paint(s.canvas);
      EXPECT_FALSE(rec.only({"vertex"}).empty()) << what << ", range set again";
      EXPECT_FALSE(rec.only({"text"}).empty()) << what << ", range set again";
    }
}
