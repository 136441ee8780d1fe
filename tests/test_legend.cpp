// Legends: the exact drawing of their rows, their placement at a corner of
// the plot area or at a data point, their place in the canvas's paint (last,
// unclipped, on append paints too), the looks they copy, and their lifetime
// as plot objects.
//
// The recorder's fonts: every byte is size/2 pixels wide, a line is `size`
// high with a descent of size/4. The scene's plot area (the experiment's
// canvas less its frame and margin) runs from x 67 to 743 and y 137 to 643.
#include <caplot/Ca_Legend.h>
#include <caplot/Ca_Line.h>
#include <caplot/Ca_LinePoint.h>
#include <caplot/Ca_Text.h>
#include "support/recorder.h"
#include "support/scene.h"

#include <FL/fl_draw.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

// What the toolkit records for a box of the given type, and for a text
// left-aligned in a row box: the legend hands both to the toolkit.
Calls toolkit_box(Fl_Boxtype b, int x, int y, int w, int h, Fl_Color c) {
  Recording rec;
  fl_draw_box(b, x, y, w, h, c);
  return rec.take();
}
Calls toolkit_text(const char* s, int x, int y, int w, int h) {
  Recording rec;
  fl_font(FL_HELVETICA, 12);
  fl_color(FL_BLACK);
  fl_draw(s, x, y, w, h, FL_ALIGN_LEFT, 0, 0);
  return rec.take();
}

// The fill of a legend's FL_BORDER_BOX at x, y, w, h. The toolkit's 1.3
// series fills inside the frame; 1.4 fills the whole box and draws the
// frame over the fill.
std::string border_box_fill(int x, int y, int w, int h) {
  if (!CA_FLTK_1_4) ++x, ++y, w -= 2, h -= 2;
  return "rectf " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h);
}

Calls paint(Ca_Legend* l) {
  Recording rec;
  l->draw_overlay();
  return rec.take();
}

// Index of the first recorded call equal to `call`, or -1.
long find(const Calls& calls, const std::string& call, size_t from = 0) {
  auto it = std::find(calls.begin() + long(from), calls.end(), call);
  return it == calls.end() ? -1 : long(it - calls.begin());
}

struct Bounds {
  int x, y, w, h;
  bool operator==(const Bounds& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};
std::ostream& operator<<(std::ostream& os, const Bounds& b) {
  return os << b.x << "," << b.y << " " << b.w << "x" << b.h;
}
Bounds bounds(const Ca_Legend* l) {
  Recording rec;  // measured with the recorder's fonts
  Bounds b{0, 0, 0, 0};
  EXPECT_TRUE(l->bounds(b.x, b.y, b.w, b.h));
  return b;
}

}  // namespace

TEST(Legend, DrawsEachRowsSampleAndTextInItsFramedBox) {
  AppScene s;
  Ca_Line* line = new Ca_Line(0, nullptr, FL_DASH, 2, FL_BLUE, CA_MARK_SQUARE, 3);
  Ca_Point* point = new Ca_Point(1, 1, FL_RED, CA_MARK_DISC, 4);
  Ca_Bar* bar = new Ca_Bar(0, 1, 0, 1, FL_GREEN, FL_BLACK, 1);
  Ca_Legend* l = new Ca_Legend(FL_ALIGN_TOP_RIGHT);
  l->add(line, "line");
  l->add(point, "points");
  l->add(bar, "bar");

  // Three rows 12 high (the text's height; every sample is lower); the
  // sample column 24 wide (twice the text size), the text column 36 (the
  // widest text, 6 bytes), padding and gap 6, a 1-pixel frame: 80 x 50,
  // with its right edge on the plot area's, its top on the plot area's.
  const Bounds box{663, 137, 80, 50};
  EXPECT_EQ(bounds(l), box);
  // Samples from x 670 to 694, centred on x 682; texts from x 700; rows
  // from y 144, 156 and 168, their middles at 150, 162 and 174.
  const Calls expected = cat({
      {"font 0 12"},  // measuring the texts
      toolkit_box(FL_BORDER_BOX, 663, 137, 80, 50, FL_WHITE),
      {"color 216", "line_style 1 2", "begin_line", "vertex 670 150", "vertex 694 150", "end_line", "line_style 0 0",
       "color 216", "begin_polygon", "vertex 679 147", "vertex 685 147", "vertex 685 153", "vertex 679 153",
       "end_polygon"},
      toolkit_text("line", 700, 144, 36, 12),
      {"color 88", "begin_polygon", "circle 682 162 4", "end_polygon"},
      toolkit_text("points", 700, 156, 36, 12),
      {"color 63", "begin_polygon", "vertex 670 170", "vertex 694 170", "vertex 694 178", "vertex 670 178",
       "end_polygon", "color 56", "line_style 768 1", "begin_loop", "vertex 670 170", "vertex 694 170",
       "vertex 694 178", "vertex 670 178", "end_loop", "line_style 0 0"},
      toolkit_text("bar", 700, 168, 36, 12),
  });
  EXPECT_EQ(paint(l), expected);
  // The toolkit's own parts: the frame, and the texts on baselines 9
  // pixels below the row tops (12 high, descent 3).
  EXPECT_NE(find(expected, "rect 663 137 80 50"), -1);
  EXPECT_NE(find(expected, "text 'points' 700 165"), -1);
}

TEST(Legend, SitsAtTheCornerOfThePlotAreaOrAtADataPoint) {
  AppScene s;
  Ca_Legend* l = new Ca_Legend();
  l->add_marker("points", FL_RED);  // 80 x 26: one row of 12
  struct Case {
    const char* what;
    bool at_point;
    double x, y;
    Fl_Align corner;
    Bounds expected;
  } cases[] = {
      {"top right", false, 0, 0, FL_ALIGN_TOP_RIGHT, {663, 137, 80, 26}},
      {"top left", false, 0, 0, FL_ALIGN_TOP_LEFT, {67, 137, 80, 26}},
      {"bottom left", false, 0, 0, FL_ALIGN_BOTTOM_LEFT, {67, 617, 80, 26}},
      {"bottom right", false, 0, 0, FL_ALIGN_BOTTOM_RIGHT, {663, 617, 80, 26}},
      {"top, centred across", false, 0, 0, FL_ALIGN_TOP, {365, 137, 80, 26}},
      {"centre", false, 0, 0, FL_ALIGN_CENTER, {365, 377, 80, 26}},
      // (1, 2) maps to (202.2, 440.6), rounded to (202, 441).
      {"its top left at a point", true, 1, 2, FL_ALIGN_TOP_LEFT, {202, 441, 80, 26}},
      {"its bottom right at a point", true, 1, 2, FL_ALIGN_BOTTOM_RIGHT, {122, 415, 80, 26}},
      {"its left side at a point", true, 1, 2, FL_ALIGN_LEFT, {202, 428, 80, 26}},
  };
  for (const Case& c : cases) {
    if (c.at_point)
      l->position(c.x, c.y, c.corner);
    else
      l->corner(c.corner);
    EXPECT_EQ(l->at_position(), c.at_point) << c.what;
    EXPECT_EQ(l->corner(), c.corner) << c.what;
    EXPECT_EQ(bounds(l), c.expected) << c.what;
    const std::string background = border_box_fill(c.expected.x, c.expected.y, 80, 26);
    EXPECT_NE(find(paint(l), background), -1) << c.what << ": the background is painted where the box is";
  }
}

TEST(Legend, PaintsNothingWithoutRowsOrWithoutAPlaceOnScreen) {
  AppScene s;
  Ca_Legend* empty = new Ca_Legend();
  EXPECT_TRUE(paint(empty).empty());
  int x, y, w, h;
  EXPECT_FALSE(empty->bounds(x, y, w, h));

  for (double bad : {NAN, INFINITY, -INFINITY}) {
    Ca_Legend* l = new Ca_Legend(bad, 1, FL_ALIGN_TOP_LEFT);
    l->add_marker("a", FL_RED);
    EXPECT_TRUE(paint(l).empty()) << bad;
    l->position(1, bad, FL_ALIGN_TOP_LEFT);
    EXPECT_TRUE(paint(l).empty()) << bad;
    l->position(1, 1, FL_ALIGN_TOP_LEFT);
    EXPECT_FALSE(paint(l).empty()) << bad;
  }

  // Made while no canvas exists: no canvas, nothing painted, deleted by its maker.
  Ca_Canvas* saved = Ca_Canvas::current_canvas;
  Ca_Canvas::current_canvas = nullptr;
  Ca_Legend* orphan = new Ca_Legend();
  Ca_Canvas::current_canvas = saved;
  orphan->add_marker("a", FL_RED);
  EXPECT_EQ(orphan->canvas(), nullptr);
  EXPECT_TRUE(paint(orphan).empty());
  delete orphan;
}

TEST(Legend, RowsAndColumnsGrowForLargeMarkersAndTextsOfSeveralLines) {
  AppScene s;
  Ca_Legend* l = new Ca_Legend(FL_ALIGN_TOP_LEFT);
  // A bordered diamond of size 10 reaches int(1.3 * 10 + 0.5) = 13 pixels,
  // and 1 more for its thin outline: a 29-pixel sample, wider than the 24
  // of the column and higher than the text.
  l->add_marker("big", FL_RED, CA_MARK_DIAMOND | CA_MARK_BORDER, 10);
  l->add_line("two\nlines", FL_SOLID, 0, FL_BLUE);  // 24 high
  l->add_bar("thick", FL_GREEN, FL_BLACK, 4);       // 8 + 4 = 12 high
  // 2 + 12 + 29 + 6 + 30 wide; 2 + 12 + 29 + 24 + 12 high.
  EXPECT_EQ(bounds(l), (Bounds{67, 137, 79, 79}));
  const Calls calls = paint(l);
  // The diamond is centred in its 29 x 29 sample: x 74 + 14, y 144 + 14.
  EXPECT_NE(find(calls, "vertex 88 145"), -1) << "the diamond's top vertex, 13 above its centre";
  // The second row starts at 144 + 29; the line sample across its middle,
  // with no marker (a pixel marker vanishes in the line).
  EXPECT_NE(find(calls, "vertex 74 185"), -1);
  EXPECT_NE(find(calls, "vertex 103 185"), -1);
  EXPECT_EQ(find(calls, "point 88 185"), -1);
  EXPECT_NE(find(calls, "text 'lines' 109 194"), -1) << "the second line of the text";
  // A sample width set by hand still widens for the diamond.
  l->sample_width(40);
  EXPECT_EQ(bounds(l).w, 79 + 11);
  l->sample_width(10);
  EXPECT_EQ(bounds(l).w, 79);
}

// Found by the fuzzer: sums of an absurd margin, marker size or outline
// overflowed. Every length is now held within 2^24 pixels and every
// position within 2^29.
TEST(Legend, AbsurdSizesStayWithinBounds) {
  AppScene s;
  const int huge = std::numeric_limits<int>::max(), tiny = std::numeric_limits<int>::min();
  s.canvas->margin(huge);
  Ca_Legend* l = new Ca_Legend(FL_ALIGN_BOTTOM_RIGHT);
  l->add_marker("a", FL_RED, CA_MARK_TRIANGLE_UP | CA_MARK_BORDER, tiny, FL_BLACK, huge);
  l->add_bar("b", FL_GREEN, FL_BLACK, huge);
  l->add_line("c", FL_SOLID, huge, FL_BLUE, CA_MARK_DIAMOND, huge);
  l->text_size(huge);
  l->sample_width(huge);
  const Bounds b = bounds(l);
  for (int v : {b.x, b.y}) EXPECT_LE(std::abs(v), 1 << 29);
  for (int v : {b.w, b.h}) EXPECT_LE(std::abs(v), 1 << 24);
  EXPECT_FALSE(paint(l).empty());
}

TEST(Legend, EntriesCopyTheLookOfTheirObjects) {
  AppScene s;
  static const double xy[] = {0, 0, 1, 1};
  Ca_Line* line = new Ca_Line(2, xy, FL_DOT, 3, FL_BLUE);  // its pixel marker is not drawn
  Ca_LinePoint* linked = new Ca_LinePoint(nullptr, 1, 1, 2, FL_RED, CA_MARK_TRIANGLE_UP, 5, FL_BLACK, 1);
  Ca_PolyLine* poly = new Ca_PolyLine(nullptr, 1, 1, FL_DASH, 4, FL_GREEN, CA_MARK_SQUARE, 2, FL_WHITE, 3);
  Ca_Point* point = new Ca_Point(1, 1, FL_CYAN, CA_MARK_DIAMOND | CA_MARK_BORDER, 6, FL_BLACK, 2);
  Ca_Bar* bar = new Ca_Bar(0, 1, 0, 1, FL_YELLOW, FL_MAGENTA, -1);
  Ca_Legend* l = new Ca_Legend();
  l->add(line, "line");
  l->add(linked, "linked");
  l->add(poly, "poly");
  l->add(point, "point");
  l->add(bar, "bar");
  l->add(Ca_LegendEntry{"given", CA_LEGEND_LINE, FL_DARK_RED, FL_DASHDOT, 1, CA_MARK_DISC, 2, FL_BLACK, 0});
  // The objects may go: the legend keeps what it copied.
  delete line;
  delete poly;
  delete linked;
  delete point;
  delete bar;
  EXPECT_EQ(s.canvas->first_object()->object, l);

  struct Expect {
    const char* text;
    int kind;
    Fl_Color color;
    int line_style, line_width, style, size;
    Fl_Color border_color;
    int border_width;
  } expected[] = {
      {"line", CA_LEGEND_LINE, FL_BLUE, FL_DOT, 3, CA_MARK_PIXEL, 0, FL_BLACK, 0},
      {"linked", CA_LEGEND_LINE, FL_RED, FL_SOLID, 2, CA_MARK_TRIANGLE_UP, 5, FL_BLACK, 1},
      {"poly", CA_LEGEND_LINE, FL_GREEN, FL_DASH, 4, CA_MARK_SQUARE, 2, FL_WHITE, 3},
      {"point", CA_LEGEND_MARKER, FL_CYAN, 0, 0, CA_MARK_DIAMOND | CA_MARK_BORDER, 6, FL_BLACK, 2},
      {"bar", CA_LEGEND_BAR, FL_YELLOW, 0, 0, 0, 0, FL_MAGENTA, -1},
      {"given", CA_LEGEND_LINE, FL_DARK_RED, FL_DASHDOT, 1, CA_MARK_DISC, 2, FL_BLACK, 0},
  };
  ASSERT_EQ(l->entries(), 6);
  for (int i = 0; i < 6; ++i) {
    const Ca_LegendEntry& e = l->entry(i);
    const Expect& x = expected[i];
    EXPECT_EQ(e.text, x.text);
    EXPECT_EQ(e.kind, x.kind) << x.text;
    EXPECT_EQ(e.color, x.color) << x.text;
    EXPECT_EQ(e.border_color, x.border_color) << x.text;
    EXPECT_EQ(e.border_width, x.border_width) << x.text;
    if (x.kind == CA_LEGEND_BAR) continue;
    EXPECT_EQ(e.style, x.style) << x.text;
    EXPECT_EQ(e.size, x.size) << x.text;
    if (x.kind != CA_LEGEND_LINE) continue;
    EXPECT_EQ(e.line_style, x.line_style) << x.text;
    EXPECT_EQ(e.line_width, x.line_width) << x.text;
  }
  EXPECT_FALSE(paint(l).empty());

  // A bar without outline is filled only.
  l->clear();
  EXPECT_EQ(l->entries(), 0);
  l->add_bar("bar", FL_YELLOW, FL_MAGENTA, -1);
  const Calls calls = paint(l);
  EXPECT_EQ(find(calls, "begin_loop"), -1);
  EXPECT_NE(find(calls, "begin_polygon"), -1);
}

TEST(Legend, IsPaintedLastOnEveryPaintOutsideTheObjectClip) {
  AppScene s;
  s.y->grid_mode(CA_LABEL_GRID | CA_GRID_FRONT);
  s.y->label_grid_color(FL_GREEN);
  new Ca_Point(1, 1, FL_RED, CA_MARK_DISC, 4);
  Ca_Legend* l = new Ca_Legend(FL_ALIGN_TOP_RIGHT);
  l->add_marker("a", FL_BLUE);
  new Ca_Point(2, 2, FL_CYAN, CA_MARK_DISC, 4);          // made after the legend
  const std::string legend_box = border_box_fill(693, 137, 50, 26);  // at the top right

  for (int pass = 0; pass < 2; ++pass) {
    Recording rec;
    paint(s.canvas);
    const Calls calls = rec.take();
    const long box = find(calls, legend_box);
    ASSERT_NE(box, -1) << "pass " << pass;
    EXPECT_EQ(find(calls, legend_box, size_t(box) + 1), -1) << "painted once";
    const long last_object = find(calls, "color 223");  // the cyan point
    const long grid = find(calls, "color 63");          // the front grid
    const long pop = find(calls, "pop_clip");
    EXPECT_GT(box, last_object) << "after the objects, also the newer ones";
    EXPECT_GT(box, grid) << "after the front grid";
    EXPECT_GT(box, pop) << "outside the object clip";
    if (pass == 0) {
      EXPECT_NE(find(calls, "rectf 52 122 706 536"), -1) << "a full paint first";
      new Ca_Point(3, 3, FL_MAGENTA, CA_MARK_DISC, 4);
      EXPECT_EQ(s.canvas->damage(), CA_REPAINT_APPEND);
    } else {
      EXPECT_EQ(find(calls, "rectf 52 122 706 536"), -1) << "then an append paint";
      EXPECT_EQ(find(calls, "color 223"), -1) << "which draws only the new point";
      const long new_point = find(calls, "color 248");
      EXPECT_NE(new_point, -1);
      EXPECT_LT(new_point, box) << "and the legend over it";
    }
  }
}

TEST(Legend, IsAPlotObjectOwnedByTheCanvas) {
  {
    AppScene s;
    Ca_Legend* a = new Ca_Legend();
    Ca_Legend* b = new Ca_Legend(FL_ALIGN_BOTTOM_LEFT);
    a->add_marker("a", FL_RED);
    b->add_marker("b", FL_BLUE);
    EXPECT_EQ(s.canvas->last_object()->object, b);
    EXPECT_EQ(a->x_axis(), s.x);
    EXPECT_EQ(a->y_axis(), s.y);

    // Every change asks for a full repaint: a frameless box would let old
    // rows show through.
    struct Change {
      const char* what;
      void (*apply)(Ca_Legend*);
    } changes[] = {
        {"add", [](Ca_Legend* l) { l->add_marker("x", FL_RED); }},
        {"clear", [](Ca_Legend* l) { l->clear(); }},
        {"corner", [](Ca_Legend* l) { l->corner(FL_ALIGN_TOP_LEFT); }},
        {"position", [](Ca_Legend* l) { l->position(1, 1, FL_ALIGN_TOP_LEFT); }},
        {"box", [](Ca_Legend* l) { l->box(FL_NO_BOX); }},
        {"color", [](Ca_Legend* l) { l->color(FL_YELLOW); }},
        {"text font", [](Ca_Legend* l) { l->text_font(FL_TIMES); }},
        {"text size", [](Ca_Legend* l) { l->text_size(20); }},
        {"text color", [](Ca_Legend* l) { l->text_color(FL_RED); }},
        {"sample width", [](Ca_Legend* l) { l->sample_width(50); }},
    };
    for (const Change& c : changes) {
      s.canvas->clear_damage();
      c.apply(a);
      EXPECT_EQ(s.canvas->damage(), CA_REPAINT_FULL) << c.what;
    }

    // Deleting one keeps the other painted; clear_objects deletes both.
    delete a;
    Recording rec;
    paint(s.canvas);
    EXPECT_NE(find(rec.calls(), "text 'b' 104 633"), -1);
    rec.clear();
    s.canvas->clear_objects();
    EXPECT_EQ(s.canvas->first_object(), nullptr);
    paint(s.canvas);
    EXPECT_EQ(find(rec.calls(), "text 'b' 104 633"), -1);
    new Ca_Legend();  // left for the canvas's destructor
  }
  {
    // An axis that goes deletes the legends bound to it, as any object.
    AppScene s;
    Ca_Legend* l = new Ca_Legend(1, 1, FL_ALIGN_TOP_LEFT);
    l->add_marker("a", FL_RED);
    Recording rec;
    paint(s.canvas);
    EXPECT_NE(find(rec.calls(), "text 'a' 239 558"), -1);
    rec.clear();
    delete s.y;
    EXPECT_EQ(s.canvas->first_object(), nullptr);
    paint(s.canvas);
    EXPECT_EQ(find(rec.calls(), "text 'a' 239 558"), -1);
  }
}
