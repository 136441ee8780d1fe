// Texts and bars: the text box in pixels and its rounding, the bar's fill
// and outline, and where its text goes for each alignment.
//
// FL_ALIGN_CLIP is added to the alignments: the toolkit then pushes the text
// box as a clip rectangle, so the recording shows the exact box handed over.
#include <caplot/Ca_Text.h>
#include "support/recorder.h"
#include "support/scene.h"

#include <FL/fl_draw.H>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The box x 1..2, y 1..3 maps to left 202.2, top 339.4, width 135.2 and
// height 202.4 on the experiment's geometry, whose canvas has the inside
// edges 52 (left), 122 (top), 758 (right) and 658 (bottom).
struct Box {
  int x, y, w, h;
};

Calls draw(Ca_Object_* o) {
  Recording rec;
  o->draw();
  return rec.take();
}

// What the toolkit records for the label "ab" (font 0, size 10, colour 88)
// written in the box with the alignment: the expected end of every drawing.
Calls text_in(Box b, Fl_Align align) {
  Recording rec;
  fl_color(FL_RED);
  fl_font(FL_HELVETICA, 10);
  fl_draw("ab", b.x, b.y, b.w, b.h, align | FL_ALIGN_CLIP, 0, 1);
  return rec.take();
}

Calls then(Calls a, const Calls& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Ca_Text* text(double x1, double x2, double y1, double y2, Fl_Align align, const char* label = "ab") {
  return new Ca_Text(x1, x2, y1, y2, label, align | FL_ALIGN_CLIP, FL_HELVETICA, 10, FL_RED);
}

Ca_Bar* bar(int border_width, Fl_Align align, double x1 = 1, double x2 = 2) {
  return new Ca_Bar(x1, x2, 1, 3, FL_YELLOW, FL_BLUE, border_width, "ab", align | FL_ALIGN_CLIP, FL_HELVETICA, 10,
                    FL_RED);
}

const Calls bar_vertices{"vertex 202.2 339.4", "vertex 337.4 339.4", "vertex 337.4 541.8", "vertex 202.2 541.8"};

}  // namespace

// --- Text ------------------------------------------------------------------

TEST(Text, BoxCornersMayComeInEitherOrder) {
  AppScene s;
  const Calls expected = text_in({202, 339, 135, 202}, FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
  for (Ca_Text* t : {text(1, 2, 1, 3, FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE),
                     text(2, 1, 3, 1, FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE),
                     text(2, 1, 1, 3, FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE)})
    EXPECT_EQ(draw(t), expected);
  EXPECT_EQ(expected[2], "push_clip 202 339 135 202");
}

TEST(Text, PointFormCentresTheTextOnTheMappedPoint) {
  AppScene s;
  // (2, 3) maps to (337.4, 339.4): an empty box at (337, 339).
  Ca_Text* t = new Ca_Text(2, 3, "abcd", FL_ALIGN_CENTER, FL_HELVETICA, 10, FL_RED);
  EXPECT_EQ(t->x1(), t->x2());
  EXPECT_EQ(t->y1(), t->y2());
  Calls calls = draw(t);
  // 4 bytes of 5 pixels: 20 wide, its left edge 10 pixels left of the point.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], "color 88");
  EXPECT_EQ(calls[1], "font 0 10");
  EXPECT_EQ(calls[2].rfind("text 'abcd' 327 ", 0), 0u) << calls[2];
}

TEST(Text, BoxIsRoundedByAddingAHalfAndTruncatingTowardZero) {
  AppScene s;
  struct Case {
    double x1, x2;
    Box box;
  } cases[] = {
      {-0.52, 1, {-2, 339, 206, 202}},  // left -3.304: -2.804 truncates to -2, not -3
      {-0.5, 1, {0, 339, 203, 202}},    // left -0.6: -0.1 truncates to 0
      {0.01, 1, {68, 339, 134, 202}},   // left 68.352, width 133.848
      {1, 1.5, {202, 339, 68, 202}},    // width 67.6
  };
  for (const Case& c : cases)
    EXPECT_EQ(draw(text(c.x1, c.x2, 1, 3, FL_ALIGN_CENTER)), text_in(c.box, FL_ALIGN_CENTER)) << c.x1 << ".." << c.x2;
}

TEST(Text, NullOrEmptyLabelWritesNothing) {
  AppScene s;
  for (const char* label : {static_cast<const char*>(nullptr), ""}) {
    Calls calls = draw(text(1, 2, 1, 3, FL_ALIGN_CENTER, label));
    for (const std::string& c : calls) EXPECT_EQ(c.rfind("text", 0), std::string::npos) << c;
  }
}

// --- Bar -------------------------------------------------------------------

TEST(Bar, FillOutlineAndInsideTextBoxForEachBorderWidth) {
  const Calls fill = then({"color 95", "begin_polygon"}, then(bar_vertices, {"end_polygon"}));
  const Calls outline = then({"color 216", "line_style 768 4", "begin_loop"}, then(bar_vertices, {"end_loop"}));
  struct Case {
    int border_width;
    Calls expected;
  } cases[] = {
      // No outline; bw / 2 is 0, so the text box is 1 pixel wider and taller than the bar.
      {-1, then(then(fill, {"line_style 0 0"}), text_in({202, 339, 136, 203}, FL_ALIGN_CENTER))},
      // A square-capped outline 4 wide; the text box is inset by 2 and 4 smaller.
      {4, then(then(then(fill, outline), {"line_style 0 0"}), text_in({204, 341, 131, 198}, FL_ALIGN_CENTER))},
      // An odd width: bw / 2 is a whole 1, so the inset is 1 and the box 3 smaller.
      {3, then(then(then(fill, then({"color 216", "line_style 768 3", "begin_loop"}, then(bar_vertices, {"end_loop"}))),
                     {"line_style 0 0"}),
                text_in({203, 340, 132, 199}, FL_ALIGN_CENTER))},
      // The thinnest outline; the text box is the bar's.
      {0, then(then(then(fill, then({"color 216", "line_style 768 0", "begin_loop"}, then(bar_vertices, {"end_loop"}))),
                     {"line_style 0 0"}),
                text_in({202, 339, 135, 202}, FL_ALIGN_CENTER))},
  };
  for (const Case& c : cases) {
    AppScene s;
    EXPECT_EQ(draw(bar(c.border_width, FL_ALIGN_CENTER)), c.expected) << "border " << c.border_width;
  }
}

TEST(Bar, TextGoesInsideOrIntoTheFreeSpaceOnTheFirstSideNamed) {
  // Border 4: the outer box is left 200.2, top 337.4, right 339.4, bottom
  // 543.8. The side bit is toggled so that the text sits against the bar.
  struct Case {
    const char* what;
    Fl_Align align;
    Box box;
    Fl_Align passed;
  } cases[] = {
      {"top", FL_ALIGN_TOP, {200, 122, 139, 215}, FL_ALIGN_BOTTOM},
      {"bottom", FL_ALIGN_BOTTOM, {200, 544, 139, 114}, FL_ALIGN_TOP},
      {"left, 3 pixels off", FL_ALIGN_LEFT, {52, 337, 145, 206}, FL_ALIGN_RIGHT},
      {"right, 3 pixels off", FL_ALIGN_RIGHT, {342, 337, 416, 206}, FL_ALIGN_LEFT},
      {"top first", FL_ALIGN_TOP | FL_ALIGN_LEFT, {200, 122, 139, 215}, FL_ALIGN_BOTTOM | FL_ALIGN_LEFT},
      {"bottom before right", FL_ALIGN_BOTTOM | FL_ALIGN_RIGHT, {200, 544, 139, 114}, FL_ALIGN_TOP | FL_ALIGN_RIGHT},
      {"left before right", FL_ALIGN_LEFT | FL_ALIGN_RIGHT, {52, 337, 145, 206}, FL_ALIGN_CENTER},  // both toggled
      {"other bits pass", FL_ALIGN_RIGHT | FL_ALIGN_WRAP, {342, 337, 416, 206}, FL_ALIGN_LEFT | FL_ALIGN_WRAP},
      {"inside wins", FL_ALIGN_TOP | FL_ALIGN_INSIDE, {204, 341, 131, 198}, FL_ALIGN_TOP | FL_ALIGN_INSIDE},
      {"no side", FL_ALIGN_CENTER, {204, 341, 131, 198}, FL_ALIGN_CENTER},
  };
  for (const Case& c : cases) {
    AppScene s;
    Calls calls = draw(bar(4, c.align));
    const Calls expected = text_in(c.box, c.passed);
    ASSERT_GE(calls.size(), expected.size()) << c.what;
    EXPECT_EQ(Calls(calls.end() - expected.size(), calls.end()), expected) << c.what;
  }
}

TEST(Bar, TextBoxBeyondTheCanvasEdgeIsPassedAsComputed) {
  AppScene s;
  // x 5..5.2 maps to 743..770.04; with border 0 the space to the right
  // starts at 773.04 and its width 758 - 773.04 = -15.04 rounds to -14.
  Calls calls = draw(bar(0, FL_ALIGN_RIGHT, 5, 5.2));
  const Calls expected = text_in({773, 339, -14, 202}, FL_ALIGN_LEFT);
  EXPECT_EQ(Calls(calls.end() - expected.size(), calls.end()), expected);
  EXPECT_EQ(expected[2], "push_clip 773 339 -14 202");
}

// A text or a bar changed after construction draws as one made with the
// new values, and the canvas repaints in full for it. A label set here is
// copied: the caller's buffer may change or go.
TEST(TextAndBar, SettersChangeWhatIsDrawnAndRepaint) {
  AppScene s;
  Ca_Bar* bar = new Ca_Bar(0.5, 1, 0.5, 1, FL_GREEN, FL_BLACK, 1, "old", FL_ALIGN_CENTER, FL_HELVETICA, 12, FL_BLACK);
  Ca_Text* text = new Ca_Text(3, 3, "old");
  s.canvas->clear_damage();
  {
    char buffer[8] = "ab";
    text->label(buffer);
    buffer[0] = 'X';
  }
  EXPECT_EQ(s.canvas->damage() & CA_REPAINT_FULL, CA_REPAINT_FULL);
  text->position(1, 1);
  text->x2(2);
  text->y2(3);
  text->align(FL_ALIGN_LEFT | FL_ALIGN_CLIP);
  text->font(FL_COURIER);
  text->size(10);
  text->color(FL_RED);
  EXPECT_STREQ(text->label(), "ab");
  Ca_Text* made = new Ca_Text(1, 2, 1, 3, "ab", FL_ALIGN_LEFT | FL_ALIGN_CLIP, FL_COURIER, 10, FL_RED);
  EXPECT_EQ(draw(text), draw(made));
  text->label(text->label());  // its own copy, again
  EXPECT_STREQ(text->label(), "ab");
  text->label("");
  EXPECT_EQ(text->label(), nullptr);

  bar->bar_color(FL_BLUE);
  bar->border_color(FL_RED);
  bar->border_width(3);
  bar->y1(0);
  bar->label("new");
  Ca_Bar* bar_made = new Ca_Bar(0.5, 1, 0, 1, FL_BLUE, FL_RED, 3, "new", FL_ALIGN_CENTER, FL_HELVETICA, 12, FL_BLACK);
  EXPECT_EQ(draw(bar), draw(bar_made));
  s.canvas->clear_damage();
  bar->border_width(-1);
  EXPECT_EQ(s.canvas->damage() & CA_REPAINT_FULL, CA_REPAINT_FULL);
}
