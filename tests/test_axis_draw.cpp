// The scale an axis draws in its own box: background, clip, axis line,
// ticks of every placement on both classes, labels and their texts, the
// pixel filter on the canvas margin, and the end of the drawing on inputs
// that give no ticks.
#include "support/recorder.h"
#include "support/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Paints an axis as a full repaint request would.
void repaint(Ca_Axis_* a) {
  a->damage(CA_REPAINT_FULL);
  paint(a);
}

bool has(const Calls& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// The texts drawn, without their positions.
std::vector<std::string> texts(const Recording& rec) {
  std::vector<std::string> out;
  for (const std::string& c : rec.only({"text '"})) out.push_back(c.substr(6, c.find('\'', 6) - 6));
  return out;
}

// A small plot: a frameless 200 x 200 canvas at (100, 100) without margin,
// a vertical axis at (50, 100) 40 x 200 left of it and a horizontal axis at
// (100, 310) 200 x 40 below it, both ranged 0..10 with a tick at every unit
// (20 pixels): major ticks at even indices, labels at multiples of 3.
struct Plot {
  std::unique_ptr<Fl_Window> window;
  Ca_Canvas* canvas;
  Ca_X_Axis* x;
  Ca_Y_Axis* y;
  Plot() : window(new Fl_Window(0, 0, 400, 400)) {
    canvas = new Ca_Canvas(100, 100, 200, 200);
    canvas->box(FL_NO_BOX);
    x = new Ca_X_Axis(100, 310, 200, 40);
    y = new Ca_Y_Axis(50, 100, 40, 200);
    window->end();
    for (Ca_Axis_* a : {static_cast<Ca_Axis_*>(x), static_cast<Ca_Axis_*>(y)}) {
      a->tick_interval(-1);
      a->major_step(2);
      a->label_step(3);
      a->range_min(0);
      a->range_max(10);
    }
  }
};

}  // namespace

TEST(AxisDraw, TheExperimentsScaleExactly) {
  AppScene s;
  s.y->tick_layout(CA_TICKS_RIGHT_TOP);
  Recording rec;
  repaint(s.y);

  // Background in the window's colour, then the scale clipped to the box.
  Calls want = {"color " + num(s.window->color()), "rectf 10 120 40 540", "font 0 12", "push_clip 10 120 40 540",
                "color 56", "line_style 256 0"};
  // 0.1 mm a tick, 10.12 pixels apart from row 643 up: major ticks (every
  // fifth) from x 37, minor ones from x 43, all ending at x 49. The 52nd
  // tick, 10.12 pixels above the range's top row 137, lies inside the
  // 15-pixel margin and is drawn too.
  const char* labels[] = {"'0.0' 15 647", "'1.0' 15 546", "'2.0' 15 445", "'3.0' 15 343", "'4.0' 15 242",
                          "'5.0' 15 141"};
  for (int i = 0; i <= 51; ++i) {
    const std::string row = num(643 - 10.12 * i);
    want.insert(want.end(), {"begin_loop", "vertex " + std::string(i % 5 ? "43 " : "37 ") + row, "vertex 49 " + row,
                             "end_loop"});
    // Labels 18 pixels wide end a third of their height (4) left of x 37,
    // baselines 4 below their rows.
    if (i % 10 == 0) want.push_back(std::string("text ") + labels[i / 10]);
  }
  want.insert(want.end(), {"line_style 0 0", "pop_clip"});
  EXPECT_EQ(rec.calls(), want);
}

TEST(AxisDraw, PlacementsOnBothAxes) {
  // The first two ticks (value 0: major and labelled "0"; value 1: minor)
  // and what comes before them. The vertical axis's tick area runs from
  // x 50 to 90, the horizontal one's from y 310 to 350; ticks are 12 long,
  // a label "0" is 6 x 12.
  struct Case {
    const char* name;
    bool vertical;
    uchar layout;
    Calls want;  // from push_clip up to the end of the second tick
  } cases[] = {
      {"vertical, right", true, CA_TICKS_RIGHT_TOP,
       {"begin_loop", "vertex 77 300", "vertex 89 300", "end_loop", "text '0' 67 304",
        "begin_loop", "vertex 83 280", "vertex 89 280", "end_loop"}},
      {"vertical, left", true, CA_TICKS_LEFT_BOTTOM,
       {"begin_loop", "vertex 50 300", "vertex 62 300", "end_loop", "text '0' 66 304",
        "begin_loop", "vertex 50 280", "vertex 56 280", "end_loop"}},
      {"vertical, centred on a plate", true, CA_TICKS_CENTERED,
       {"begin_loop", "vertex 50 300", "vertex 90 300", "end_loop",
        "color 3", "begin_polygon", "vertex 65 294", "vertex 75 294", "vertex 75 306", "vertex 65 306", "end_polygon",
        "color 56", "text '0' 67 304",
        "begin_loop", "vertex 60 280", "vertex 80 280", "end_loop"}},
      {"vertical, right, axis line", true, CA_TICKS_RIGHT_TOP | CA_AXIS_LINE,
       {"begin_line", "vertex 89 100", "vertex 89 300", "end_line",
        "begin_loop", "vertex 77 300", "vertex 89 300", "end_loop", "text '0' 67 304",
        "begin_loop", "vertex 83 280", "vertex 89 280", "end_loop"}},
      {"vertical, left, axis line", true, CA_TICKS_LEFT_BOTTOM | CA_AXIS_LINE,
       {"begin_line", "vertex 50 100", "vertex 50 300", "end_line",
        "begin_loop", "vertex 50 300", "vertex 62 300", "end_loop", "text '0' 66 304",
        "begin_loop", "vertex 50 280", "vertex 56 280", "end_loop"}},
      {"vertical, centred axis line", true, CA_TICKS_CENTERED | CA_AXIS_LINE | CA_NO_LABELS,
       {"begin_line", "vertex 70 100", "vertex 70 300", "end_line",
        "begin_loop", "vertex 50 300", "vertex 90 300", "end_loop",
        "begin_loop", "vertex 60 280", "vertex 80 280", "end_loop"}},
      // Without ticks the label stands a third of its height from x 89.
      {"vertical, right, no ticks", true, CA_TICKS_RIGHT_TOP | CA_NO_TICKS, {"text '0' 79 304", "text '3' 79 244"}},
      {"vertical, left, no ticks", true, CA_TICKS_LEFT_BOTTOM | CA_NO_TICKS, {"text '0' 54 304", "text '3' 54 244"}},
      {"vertical, no labels", true, CA_TICKS_RIGHT_TOP | CA_NO_LABELS,
       {"begin_loop", "vertex 77 300", "vertex 89 300", "end_loop",
        "begin_loop", "vertex 83 280", "vertex 89 280", "end_loop"}},
      {"horizontal, top", false, CA_TICKS_RIGHT_TOP,
       {"begin_loop", "vertex 100 310", "vertex 100 322", "end_loop", "text '0' 97 334",
        "begin_loop", "vertex 120 310", "vertex 120 316", "end_loop"}},
      {"horizontal, bottom", false, CA_TICKS_LEFT_BOTTOM,
       {"begin_loop", "vertex 100 337", "vertex 100 349", "end_loop", "text '0' 97 333",
        "begin_loop", "vertex 120 343", "vertex 120 349", "end_loop"}},
      {"horizontal, centred on a plate", false, CA_TICKS_CENTERED,
       {"begin_loop", "vertex 100 310", "vertex 100 350", "end_loop",
        "color 3", "begin_polygon", "vertex 95 324", "vertex 105 324", "vertex 105 336", "vertex 95 336", "end_polygon",
        "color 56", "text '0' 97 334",
        "begin_loop", "vertex 120 320", "vertex 120 340", "end_loop"}},
      // The range's ends, then the canvas's inner edges.
      {"horizontal, top, axis line", false, CA_TICKS_RIGHT_TOP | CA_AXIS_LINE | CA_NO_LABELS,
       {"begin_line", "vertex 100 310", "vertex 300 310", "vertex 100 310", "vertex 300 310", "end_line",
        "begin_loop", "vertex 100 310", "vertex 100 322", "end_loop",
        "begin_loop", "vertex 120 310", "vertex 120 316", "end_loop"}},
      {"horizontal, bottom, axis line", false, CA_TICKS_LEFT_BOTTOM | CA_AXIS_LINE | CA_NO_TICKS,
       {"begin_line", "vertex 100 349", "vertex 300 349", "vertex 100 349", "vertex 300 349", "end_line",
        "text '0' 97 345", "text '3' 157 345"}},
      {"horizontal, top, no ticks", false, CA_TICKS_RIGHT_TOP | CA_NO_TICKS, {"text '0' 97 322", "text '3' 157 322"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plot p;
    Ca_Axis_* a = c.vertical ? static_cast<Ca_Axis_*>(p.y) : static_cast<Ca_Axis_*>(p.x);
    a->tick_layout(c.layout);
    a->color(3);
    Recording rec;
    repaint(a);
    const Calls& calls = rec.calls();
    const std::string clip = c.vertical ? "push_clip 50 100 40 200" : "push_clip 100 310 200 40";
    auto at = std::find(calls.begin(), calls.end(), clip);
    ASSERT_NE(at, calls.end());
    ASSERT_GE(calls.end() - at, long(3 + c.want.size()));
    EXPECT_EQ(Calls(at, at + 3), (Calls{clip, "color 56", "line_style 256 0"}));
    EXPECT_EQ(Calls(at + 3, at + 3 + c.want.size()), c.want);
    EXPECT_EQ(Calls(calls.end() - 2, calls.end()), (Calls{"line_style 0 0", "pop_clip"}));
  }
}

TEST(AxisDraw, InsetLengthWidthFontAndMinorLabels) {
  Plot p;
  p.y->inset(5);           // tick area x 55..85
  p.y->tick_length(8);
  p.y->line_width(3);
  p.y->tick_label_font(FL_COURIER);
  p.y->tick_label_size(10);  // "3" is 5 x 10
  Recording rec;
  repaint(p.y);
  Calls calls = rec.calls();
  EXPECT_TRUE(has(calls, "font 4 10"));
  EXPECT_TRUE(has(calls, "line_style 256 3"));
  EXPECT_TRUE(has(calls, "vertex 76 300"));  // major: 84 - 8 .. 84
  EXPECT_TRUE(has(calls, "vertex 80 280"));  // minor: (2 * 84 - 8) / 2 .. 84
  // Index 3 is labelled but not major: its label stands beside a minor tick,
  // at the same place as a major tick's.
  auto label = std::find(calls.begin(), calls.end(), "text '3' 68 243");
  ASSERT_NE(label, calls.end());
  EXPECT_EQ(*(label - 3), "vertex 80 240");
}

TEST(AxisDraw, BackgroundOnlyOrNothing) {
  Plot p;
  Ca_Y_Axis* fresh = new Ca_Y_Axis(0, 100, 40, 200);  // range never set
  p.window->add(fresh);
  p.window->color(5);
  fresh->tick_layout(CA_TICKS_CENTERED | CA_AXIS_LINE);
  Recording rec;
  repaint(fresh);
  EXPECT_EQ(rec.take(), (Calls{"color 5", "rectf 0 100 40 200"}));

  // A box of its own replaces the parent's colour.
  fresh->box(FL_FLAT_BOX);
  fresh->color(3);
  repaint(fresh);
  EXPECT_EQ(rec.take(), (Calls{"color 3", "rectf 0 100 40 200"}));

  // Damage other than a full repaint or an exposure draws nothing.
  p.y->clear_damage();
  p.y->damage(CA_REPAINT_APPEND);
  paint(p.y);
  EXPECT_TRUE(rec.take().empty());
  p.y->clear_damage();
  p.y->damage(FL_DAMAGE_ALL);
  paint(p.y);
  EXPECT_FALSE(rec.take().empty());

  // Placement 2 names no edge: background only, on both classes.
  for (Ca_Axis_* a : {static_cast<Ca_Axis_*>(p.x), static_cast<Ca_Axis_*>(p.y)}) {
    a->tick_layout(2 | CA_AXIS_LINE);
    repaint(a);
    EXPECT_EQ(rec.take().size(), 2u);
  }
}

TEST(AxisDraw, LabelTexts) {
  struct Case {
    const char* name;
    double lo, hi, interval;
    const char* format;
    std::vector<std::string> first;  // the first labels, in order
    int scale = CA_LINEAR;
  } cases[] = {
      {"one decimal for steps of tenths", 0, 1, -0.25, nullptr, {"0.0", "0.2", "0.5", "0.8"}},
      {"two decimals for hundredths", 0, 0.05, -0.01, nullptr, {"0.00", "0.01", "0.02"}},
      {"none from exponent 0 up", 0, 50, -10, nullptr, {"0", "10", "20"}},
      {"a g format replaces the decimals", 0, 1, -0.25, "%g", {"0", "0.25", "0.5", "0.75"}},
      {"a format with text", 0, 1, -0.5, "%.1f mm", {"0.0 mm", "0.5 mm"}},
      {"a format longer than 15 characters is used whole", 0, 1, -0.5, "%.2f millimetres",
       {"0.00 millimetres", "0.50 millimetres"}},
      {"text longer than 31 characters is cut", 0, 1, -0.5, "%.3f is a height in millimetres",
       {"0.000 is a height in millimetre", "0.500 is a height in millimetre"}},
      // A number that does not fit is never cut into another number.
      {"1e300 without decimals: the short exponent form", 1e300, 2e300, -1e300, nullptr, {"1e+300", "2e+300"}},
      {"0..1e40: 1e39 is 1e+39, not a cut digit string", 0, 1e40, -1e39, nullptr, {"0", "1e+39", "2e+39"}},
      {"30 decimals do not fit", 0, 1, -0.5, "%.30f", {"0", "0.5", "1"}},
      {"the format's text stays around a short number", 0, 2e39, -1e39, "x=%.0f mm",
       {"x=0 mm", "x=1e+39 mm", "x=2e+39 mm"}},
      // Widths and precisions far beyond a label give the same labels as
      // any that does not fit, and cost no more.
      {"a precision of 99999", 0, 1, -0.5, "%.99999f", {"0", "0.5", "1"}},
      {"a width of 99999", 0, 1, -0.5, "%99999.1f", {"0", "0.5", "1"}},
      {"a g precision of 99999 keeps what fits", 0, 1, -0.25, "%.99999g mm", {"0 mm", "0.25 mm", "0.5 mm"}},
      // Unix time in seconds: ten digits, labelled like any other value.
      {"time axis, automatic decimals", 1.7e9, 1.7e9 + 10, -1, nullptr, {"1700000000", "1700000001", "1700000002"}},
      {"time axis, tenths", 1.7e9, 1.7e9 + 1, -0.1, nullptr, {"1700000000.0", "1700000000.1", "1700000000.2"}},
      // On a logarithmic axis the step is not the distance between ticks:
      // 1 and 10 are not zero.
      {"log 1..1000, every power of ten", 1, 1000, 1e12, nullptr, {"1", "10", "100", "1000"}, CA_LOG},
      // The running sum from -1 reaches -1.4e-16 at index 0.
      {"no negative zero from -1", -1, 1, -0.1, nullptr,
       {"-1.0", "-0.9", "-0.8", "-0.7", "-0.6", "-0.5", "-0.4", "-0.3", "-0.2", "-0.1", "0.0", "0.1"}},
      {"no negative zero, signed format", -1, 1, -0.1, "%+.1f",
       {"-1.0", "-0.9", "-0.8", "-0.7", "-0.6", "-0.5", "-0.4", "-0.3", "-0.2", "-0.1", "+0.0", "+0.1"}},
      // The tick within half a step of zero is zero, whatever the format.
      {"no residue of the running sum under a g format", -1, 1, -0.1, "%.2g",
       {"-1", "-0.9", "-0.8", "-0.7", "-0.6", "-0.5", "-0.4", "-0.3", "-0.2", "-0.1", "0", "0.1"}},
      {"small values that are ticks keep their sign", -3e-12, 3e-12, -1e-12, "%.0e",
       {"-3e-12", "-2e-12", "-1e-12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plot p;
    p.y->label_step(1);
    p.y->tick_interval(c.interval);
    p.y->label_format(c.format);
    p.y->scale_mode(c.scale);
    p.y->range_min(c.lo);
    p.y->range_max(c.hi);
    Recording rec;
    repaint(p.y);
    std::vector<std::string> got = texts(rec);
    ASSERT_GE(got.size(), c.first.size());
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + c.first.size()), c.first);
  }
}

// A logarithmic axis over the whole range of doubles, a label at every
// power of ten: every label reads as its own value, however many digits the
// automatic format asks for. The labels are those of the walk, as the
// scale would write them: on 200 pixels only one a pixel is drawn.
TEST(AxisDraw, EveryLabelReadsAsItsValue) {
  Plot p;
  p.y->scale_mode(CA_LOG);
  p.y->tick_interval(1000);  // every power of ten is a tick
  p.y->label_step(1);
  p.y->range_min(1e-300);
  p.y->range_max(1e300);
  p.y->update_mapping();
  std::vector<std::string> got;
  int index = -1, exponent = 0;
  double value = 0, step = 0;
  while (p.y->next_tick(index, value, exponent, step)) {
    char label[CA_LABEL_BYTES];
    p.y->format_tick_label(label, sizeof label, index, value, exponent, step);
    got.push_back(label);
  }
  const size_t first = std::find(got.begin(), got.end(), "1e-300") - got.begin();
  ASSERT_LE(first + 601, got.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(got[i]);
    EXPECT_LE(got[i].size(), 31u);
    const double want = std::pow(10.0, int(i) - int(first) - 300);
    EXPECT_NEAR(std::strtod(got[i].c_str(), nullptr), want, want * 1e-5);
  }
  EXPECT_EQ(got[first + 270], "1e-30");
  EXPECT_EQ(got[first + 271], "0.00000000000000000000000000001");  // 31 characters: fits
  // The values are a running product: 1e31 is a hair below it, 31 digits.
  EXPECT_EQ(got[first + 331], "9999999999999995132296667594752");
  EXPECT_EQ(got[first + 332], "1e+32");
  EXPECT_EQ(got[first + 600], "1e+300");
}

TEST(AxisDraw, MarginFilter) {
  // The experiment's axis, margin 15, 101.2 pixels a millimetre; every tick
  // labelled ("0.000" is 30 pixels wide, so labels start at x 3) so that a
  // drawn tick also shows as a text.
  struct Case {
    const char* name;
    double lo, interval;
    const char* first;  // first label drawn, with its position
    const char* last;   // last label drawn
  } cases[] = {
      // 5.125 lies 12.65 pixels beyond the top row 137: drawn.
      {"12.65 pixels beyond the range", 0, -0.125, "text '0.000' 3 647", "text '5.125' 3 128"},
      // 5.25 lies 25.3 pixels beyond: the drawing ends before it.
      {"25.3 pixels beyond the range", 0, -0.25, "text '0.000' 3 647", "text '5.000' 3 141"},
      // From 0.24, the first tick (0) lies 25.5 pixels below the bottom row
      // 643: skipped, and the drawing goes on with 0.25.
      {"25.5 pixels before the range", 0.24, -0.25, "text '0.250' 3 646", "text '5.000' 3 141"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppScene s;
    s.y->tick_layout(CA_TICKS_RIGHT_TOP);
    s.y->label_step(1);
    s.y->label_format("%.3f");
    s.y->tick_interval(c.interval);
    s.y->range_min(c.lo);
    Recording rec;
    repaint(s.y);
    Calls labels = rec.only({"text"});
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), c.first);
    EXPECT_EQ(labels.back(), c.last);
  }
}

TEST(AxisDraw, StepsBelowOneMarkOnlyTheirMultiples) {
  // A step of 0 marks index 0 alone; a negative step the multiples of its
  // size. Nothing divides by zero.
  Plot p;
  p.y->major_step(0);
  p.y->label_step(-5);
  Recording rec;
  repaint(p.y);
  EXPECT_EQ(rec.only({"vertex 77"}), (Calls{"vertex 77 300"}));  // major tick at index 0 only
  EXPECT_EQ(texts(rec), (std::vector<std::string>{"0", "5", "10"}));

  p.y->major_step(-2);
  p.y->label_step(0);
  rec.clear();
  repaint(p.y);
  EXPECT_EQ(rec.only({"vertex 77"}).size(), 6u);  // 0, 2, 4, 6, 8, 10
  EXPECT_EQ(texts(rec), (std::vector<std::string>{"0"}));
}

TEST(AxisDraw, InputsWithoutTicksDrawTheRestAndReturn) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    int scale;
    double lo, hi;
    int spacing;
    int margin;
  } cases[] = {
      {"NaN end", CA_LINEAR, nan, 5, 18, 15},
      {"infinite end", CA_LINEAR, 0, inf, 18, 15},
      {"equal ends", CA_LINEAR, 2, 2, 18, 15},
      {"step lost in addition", CA_LINEAR, 1, 1 + std::ldexp(1.0, -52), 18, 15},
      {"tick_spacing 0", CA_LINEAR, 0, 5, 0, 15},
      {"zero pixel extent", CA_LINEAR, 0, 5, 18, 268},  // inner height 536 = 2 x 268
      {"log, zero end", CA_LOG, 0, 5, 18, 15},
      {"log, negative end", CA_LOG, 1, -5, 18, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppScene s;
    s.canvas->margin(c.margin);
    s.y->scale_mode(c.scale);
    s.y->tick_spacing(c.spacing);
    s.y->tick_layout(CA_TICKS_RIGHT_TOP | CA_AXIS_LINE);
    s.y->grid_mode(CA_MINOR_GRID | CA_MAJOR_GRID | CA_LABEL_GRID);
    s.y->range_min(c.lo);
    s.y->range_max(c.hi);
    Recording rec;
    repaint(s.y);
    // Background, clip, axis line; no tick and no label.
    EXPECT_TRUE(has(rec.calls(), "begin_line"));
    EXPECT_EQ(rec.only({"begin_loop", "text"}), Calls{});
    EXPECT_EQ(rec.take().back(), "pop_clip");
    s.y->paint_grid();
    EXPECT_EQ(rec.only({"begin_loop"}), Calls{});
  }
}

// Every number after a vertex or text call, for bounds checks.
std::vector<double> coordinates(const Recording& rec) {
  std::vector<double> out;
  for (const std::string& c : rec.only({"vertex ", "text '"})) {
    const size_t from = c[0] == 't' ? c.rfind('\'') + 1 : 6;
    double a = 0, b = 0;
    if (std::sscanf(c.c_str() + from, "%lf %lf", &a, &b) == 2) {
      out.push_back(a);
      out.push_back(b);
    }
  }
  return out;
}

TEST(AxisDraw, AbsurdLengthsInsetsAndMarginsStayInRange) {
  const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  struct Case {
    int tick_length, inset, margin;
  } cases[] = {{lo, 0, 0}, {hi, 0, 0}, {0, lo, 0}, {0, hi, 0}, {hi, lo, lo}, {lo, hi, hi}};
  for (const Case& c : cases) {
    Plot p;
    Recording rec;
    p.canvas->margin(c.margin);
    for (Ca_Axis_* a : {static_cast<Ca_Axis_*>(p.x), static_cast<Ca_Axis_*>(p.y)}) {
      a->tick_length(c.tick_length);
      a->inset(c.inset);
      a->tick_layout(CA_AXIS_LINE | (c.inset == lo ? CA_TICKS_CENTERED : CA_TICKS_RIGHT_TOP));
      a->grid_mode(CA_MAJOR_LEFT_TOP | CA_MAJOR_RIGHT_BOTTOM | CA_LABEL_GRID);
      repaint(a);
      a->paint_grid();
    }
    // Wrapped int arithmetic would put points near +-2^31.
    for (double v : coordinates(rec)) EXPECT_LE(std::fabs(v), double(1 << 30)) << c.tick_length << " " << c.inset;
  }
}

namespace {

// What a formatter was told, tick by tick.
struct Told {
  std::vector<Ca_TickLabel> ticks;
  std::vector<std::string> texts;
};

void remember_and_add_unit(const Ca_TickLabel& tick, char* out, int size, void* data) {
  Told* told = static_cast<Told*>(data);
  told->ticks.push_back(tick);
  told->texts.push_back(tick.text);
  std::snprintf(out, size_t(size), "%s mm", tick.text);
}

// Fills the whole buffer and leaves no zero byte.
void overflow(const Ca_TickLabel&, char* out, int size, void*) { std::memset(out, 'x', size_t(size)); }

}  // namespace

TEST(AxisDraw, ALabelFormatterWritesTheLabelsFromWhatTheTickIs) {
  Plot p;
  Told told;
  p.y->label_format("%.1f");
  p.y->label_formatter(remember_and_add_unit, &told);
  EXPECT_EQ(p.y->label_formatter(), remember_and_add_unit);
  EXPECT_EQ(p.y->label_formatter_data(), &told);
  Recording rec;
  repaint(p.y);
  // Labels at multiples of 3 of the 0..10 axis, a tick a unit.
  EXPECT_EQ(texts(rec), (std::vector<std::string>{"0.0 mm", "3.0 mm", "6.0 mm", "9.0 mm"}));
  EXPECT_EQ(told.texts, (std::vector<std::string>{"0.0", "3.0", "6.0", "9.0"}));
  ASSERT_EQ(told.ticks.size(), 4u);
  const Ca_TickLabel& t = told.ticks[1];
  EXPECT_EQ(t.value, 3);
  EXPECT_EQ(t.index, 3);
  EXPECT_EQ(t.step, 1);
  EXPECT_EQ(t.exponent, 0);
  EXPECT_FALSE(t.logarithmic);
  EXPECT_EQ(t.axis, p.y);

  // The same text for whoever asks, as the scale and its layout do.
  char label[CA_LABEL_BYTES];
  p.y->format_tick_label(label, sizeof label, 3, 3.0, 0, 1.0);
  EXPECT_STREQ(label, "3.0 mm");
  p.y->format_tick_label(label, 4, 3, 3.0, 0, 1.0);
  EXPECT_STREQ(label, "3.0");

  // A formatter that overruns is cut to its buffer, terminated.
  p.y->label_formatter(overflow);
  rec.clear();
  repaint(p.y);
  for (const std::string& s : texts(rec)) EXPECT_EQ(s, std::string(CA_LABEL_BYTES - 1, 'x'));

  // Without a formatter, the format again.
  p.y->label_formatter(nullptr);
  rec.clear();
  repaint(p.y);
  EXPECT_EQ(texts(rec), (std::vector<std::string>{"0.0", "3.0", "6.0", "9.0"}));
}

namespace {

// The rows (rounded) of the recorded calls that start with `prefix` and
// end in a row, in order.
std::vector<long> rows(const Recording& rec, const char* prefix) {
  std::vector<long> out;
  for (const std::string& c : rec.only({prefix})) out.push_back(std::lround(std::strtod(c.c_str() + c.rfind(' '), nullptr)));
  return out;
}

// True when no row repeats.
bool distinct(std::vector<long> v) {
  std::sort(v.begin(), v.end());
  return std::adjacent_find(v.begin(), v.end()) == v.end();
}

}  // namespace

// Dense ticks cost pixels: of the ticks of one kind that fall on one pixel
// only the first is drawn (tick mark, label, grid line), so every pixel
// that has a tick of a kind shows one, once. Ticks a pixel apart all draw.
TEST(AxisDraw, DenseTicksDrawEachKindOncePerPixel) {
  struct Case {
    const char* name;
    double hi;  // range 0..hi on the 200-pixel axis (rows 300 to 100), a tick at every unit
    // Drawn: major ticks (every 2nd), minor ticks, labels (every 10th);
    // grid lines at labelled, at major and at minor ticks.
    size_t major, minor, labels, label_lines, major_lines, minor_lines;
  } cases[] = {
      // Every row has ticks of every kind.
      {"50 ticks a pixel", 10000, 201, 201, 201, 201, 201, 201},
      // Call for call as without the rule: 201 ticks.
      {"a tick a pixel", 200, 101, 100, 21, 21, 80, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plot p;
    p.y->major_step(2);
    p.y->label_step(10);
    p.y->range_max(c.hi);
    p.y->grid_mode(CA_MINOR_GRID | CA_MAJOR_GRID | CA_LABEL_GRID);
    p.y->label_grid_color(FL_RED);
    p.y->major_grid_color(FL_GREEN);
    Recording rec;
    repaint(p.y);
    // Major ticks run from column 77, minor ones from 83, labels end left of them.
    const std::vector<long> major = rows(rec, "vertex 77 "), minor = rows(rec, "vertex 83 "), text = rows(rec, "text '");
    EXPECT_EQ(major.size(), c.major);
    EXPECT_EQ(minor.size(), c.minor);
    EXPECT_EQ(text.size(), c.labels);
    EXPECT_TRUE(distinct(major) && distinct(minor) && distinct(text));

    // Grid lines start at the canvas's left edge, column 100, each kind in its colour.
    rec.clear();
    p.y->paint_grid();
    std::vector<long> kinds[3];
    int kind = 0;
    for (const std::string& call : rec.calls()) {
      if (call.rfind("color ", 0) == 0) kind = call == "color 88" ? 0 : call == "color 63" ? 1 : 2;
      if (call.rfind("vertex 100 ", 0) == 0) kinds[kind].push_back(std::lround(std::strtod(call.c_str() + 11, nullptr)));
    }
    EXPECT_EQ(kinds[0].size(), c.label_lines);
    EXPECT_EQ(kinds[1].size(), c.major_lines);
    EXPECT_EQ(kinds[2].size(), c.minor_lines);
    for (const auto& k : kinds) EXPECT_TRUE(distinct(k));
  }
}

namespace {

// A label as drawn: its text and its extent along the axis, from the
// recorded text call and the recorder's metrics (size/2 a byte, a line
// `size` high, descent size/4).
struct Drawn {
  std::string text;
  double from, to;
};

std::vector<Drawn> drawn_labels(const Recording& rec, bool vertical, int size) {
  std::vector<Drawn> out;
  for (const std::string& c : rec.only({"text '"})) {
    const size_t end = c.find('\'', 6);
    const std::string text = c.substr(6, end - 6);
    double x = 0, y = 0;
    std::sscanf(c.c_str() + end + 1, "%lf %lf", &x, &y);
    if (vertical)
      out.push_back({text, y - (size - size / 4), y + size / 4});
    else
      out.push_back({text, x, x + text.size() * size / 2.0});
  }
  return out;
}

// Whether two neighbouring labels overlap, or one reaches past lo..hi.
bool overlap(const std::vector<Drawn>& labels) {
  for (size_t i = 1; i < labels.size(); ++i)
    if (labels[i].from < labels[i - 1].to && labels[i - 1].from < labels[i].to) return true;
  return false;
}
bool outside(const std::vector<Drawn>& labels, double lo, double hi) {
  for (const Drawn& l : labels)
    if (l.from < lo || l.to > hi) return true;
  return false;
}

}  // namespace

// CA_FIT_LABELS: automatic ticks spaced so that labels never overlap, and
// end labels inside the axis's box. Without it the same axes overlap.
TEST(AxisDraw, FittedLabelsNeverOverlapAndStayInsideTheBox) {
  struct Case {
    const char* name;
    int scale;
    double lo, hi;
  } cases[] = {
      {"0..1e6", CA_LINEAR, 0, 1e6},
      {"Unix seconds", CA_LINEAR, 1.7e9, 1.7e9 + 86400},
      {"0..1e-9", CA_LINEAR, 0, 1e-9},
      {"log 1e-30..1e30", CA_LOG, 1e-30, 1e30},
  };
  for (const Case& c : cases) {
    for (bool vertical : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (vertical ? ", vertical" : ", horizontal"));
      // A 400-pixel axis beside a 400-pixel canvas, margin 0.
      std::unique_ptr<Fl_Window> window(new Fl_Window(0, 0, 600, 600));
      Ca_Canvas* canvas = new Ca_Canvas(100, 100, 400, 400);
      canvas->box(FL_NO_BOX);
      Ca_Axis_* axis = vertical ? static_cast<Ca_Axis_*>(new Ca_Y_Axis(0, 100, 100, 400))
                                : static_cast<Ca_Axis_*>(new Ca_X_Axis(100, 500, 400, 40));
      window->end();
      axis->scale_mode(c.scale);
      axis->range_min(c.lo);
      axis->range_max(c.hi);
      axis->grid_mode(CA_LABEL_GRID);

      const double lo = vertical ? axis->y() : axis->x(), hi = lo + (vertical ? axis->h() : axis->w());
      Recording rec;
      repaint(axis);
      std::vector<Drawn> labels = drawn_labels(rec, vertical, 12);
      EXPECT_TRUE(overlap(labels) || outside(labels, lo, hi)) << "the case shows nothing without the flag";

      axis->tick_layout(axis->tick_layout() | CA_FIT_LABELS);
      rec.clear();
      repaint(axis);
      labels = drawn_labels(rec, vertical, 12);
      EXPECT_GE(labels.size(), 2u);
      EXPECT_FALSE(overlap(labels));
      EXPECT_FALSE(outside(labels, lo, hi));
      // The grid lies on the ticks the scale labels.
      rec.clear();
      axis->paint_grid();
      EXPECT_EQ(rec.only({"begin_loop"}).size(), labels.size());
    }
  }
}
