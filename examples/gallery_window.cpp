// The gallery's panels. Each panel function is self-contained: copy one,
// with the panel() helper, to start a plot of that kind.
//
// Contents
//   - the panel helper: a titled canvas with its axes
//   - row 1: point markers, array lines (with a legend), polylines and linked
//     points, texts
//   - row 2: bars with labels inside and outside, logarithmic (with a legend)
//     and reversed axes
//   - row 3: centred ticks, grids behind and in front, tick flags and stubs
//   - column 5: a million points scrolling
//   - build_gallery()
//
// The recipe is the same in every panel: create the canvas (it becomes the
// current canvas), then its axes (the first of each direction becomes the
// current one), set the ranges, then create plot objects, which attach to
// the current canvas and its current axes. The canvas owns and deletes the
// objects; data arrays and label texts are borrowed, hence static here.
#include "examples/gallery_window.h"

#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Legend.h>
#include <caplot/Ca_Line.h>
#include <caplot/Ca_LinePoint.h>
#include <caplot/Ca_Point.h>
#include <caplot/Ca_Text.h>
#include <caplot/axes/Ca_Axis.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>
#include <cmath>
#include <initializer_list>
#include <random>
#include <vector>

using namespace gallery;

namespace {

const Fl_Color SERIES[] = {BLUE, ORANGE, GREEN, RED, PURPLE, BROWN};
const double PI = 3.14159265358979323846;

// --- The panel helper --------------------------------------------------------

const int PANEL_W = 300, PANEL_H = 300, TOP = 48;

enum AxesAt {
  AXES_LEFT_BOTTOM,  // vertical axis left of the canvas, horizontal one below
  AXES_RIGHT_TOP,    // vertical axis right of the canvas, horizontal one above
  AXES_HIDDEN        // no scales shown; the axes still map the data
};

struct Panel {
  Ca_Canvas* canvas;
  Ca_X_Axis* x;
  Ca_Y_Axis* y;
};

// A titled white canvas in grid cell (col, row) with its two axes, ranged
// x0..x1 and y0..y1.
Panel panel(int col, int row, const char* title, AxesAt at, double x0, double x1, double y0, double y1) {
  const int X = 10 + col * PANEL_W, Y = TOP + row * PANEL_H;
  Fl_Box* heading = new Fl_Box(X, Y, PANEL_W - 10, 20, title);
  heading->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
  heading->labelfont(FL_HELVETICA_BOLD);
  heading->labelsize(13);
  heading->labelcolor(INK);

  int cx = X + 45, cy = Y + 22, cw = 235, ch = 228;
  if (at == AXES_RIGHT_TOP) cx = X + 10, cy = Y + 52;
  if (at == AXES_HIDDEN) cx = X + 5, cw = 280, ch = 258;

  Panel p;
  p.canvas = new Ca_Canvas(cx, cy, cw, ch);
  p.canvas->box(FL_BORDER_BOX);
  p.canvas->color(FL_WHITE);
  p.canvas->margin(8);
  // The scales map through the canvas's geometry, not their own boxes; the
  // horizontal one is wider than the canvas so its end labels fit whole.
  if (at == AXES_RIGHT_TOP) {
    p.y = new Ca_Y_Axis(cx + cw, cy, 45, ch);
    p.x = new Ca_X_Axis(cx - 10, Y + 22, cw + 20, 30);
    p.y->tick_layout(CA_TICKS_LEFT_BOTTOM | CA_AXIS_LINE);
    p.x->tick_layout(CA_TICKS_LEFT_BOTTOM | CA_AXIS_LINE);
  } else {
    p.y = new Ca_Y_Axis(X, cy, 45, ch);
    p.x = new Ca_X_Axis(cx - 10, cy + ch, cw + 20, 30);
    p.x->tick_layout(CA_TICKS_RIGHT_TOP | CA_AXIS_LINE);
  }
  for (Ca_Axis_* a : {static_cast<Ca_Axis_*>(p.x), static_cast<Ca_Axis_*>(p.y)}) {
    a->tick_label_size(10);
    a->tick_color(INK);
    if (at == AXES_HIDDEN) a->hide();
  }
  p.x->range_min(x0);
  p.x->range_max(x1);
  p.y->range_min(y0);
  p.y->range_max(y1);
  return p;
}

// --- Row 1 -----------------------------------------------------------------

// Every marker shape, filled (top row) and with a border (middle row).
void markers_panel(int col, int row) {
  panel(col, row, "Point markers", AXES_HIDDEN, 0, 6, 0, 3);
  static const char* names[] = {"pixel", "disc", "square", "up", "down", "diamond"};
  for (int shape = CA_MARK_PIXEL; shape <= CA_MARK_DIAMOND; ++shape) {
    new Ca_Point(shape + 0.5, 2.3, SERIES[shape], shape, 9);
    new Ca_Point(shape + 0.5, 1.3, SERIES[shape], shape | CA_MARK_BORDER, 9, INK, 2);
    new Ca_Text(shape + 0.5, 0.45, names[shape], FL_ALIGN_CENTER, FL_HELVETICA, 10, INK);
  }
}

// Lines through borrowed arrays: separate x and y arrays, or one array of
// x, y pairs; a marker at every vertex (pixel markers vanish in the line).
void lines_panel(int col, int row) {
  panel(col, row, "Array lines", AXES_LEFT_BOTTOM, 0, 10, -1.2, 1.2);
  static double t[41], wave[41], pairs[2 * 21];
  for (int i = 0; i < 41; ++i) t[i] = i * 0.25, wave[i] = std::sin(t[i]);
  for (int i = 0; i < 21; ++i) pairs[2 * i] = i * 0.5, pairs[2 * i + 1] = std::exp(-i / 8.0) * std::cos(i * 0.9);
  static double dots_x[] = {1, 3, 5, 7, 9}, dots_y[] = {-0.8, -0.4, 0, 0.4, 0.8};
  Ca_Line* sine = new Ca_Line(41, t, wave, FL_SOLID, 2, BLUE);
  Ca_Line* damped = new Ca_Line(21, pairs, FL_DASH, 1, ORANGE, CA_MARK_SQUARE, 2);
  Ca_Line* trend = new Ca_Line(5, dots_x, dots_y, FL_DOT, 2, GREEN, CA_MARK_DIAMOND | CA_MARK_BORDER, 5, INK, 0);
  // A legend names each line with a sample of its look, in front of the data.
  Ca_Legend* legend = new Ca_Legend(FL_ALIGN_BOTTOM_RIGHT);
  legend->text_size(10);
  legend->text_color(INK);
  legend->add(sine, "sin t");
  legend->add(damped, "damped");
  legend->add(trend, "trend");
}

// A polyline built point by point: each point names the one before, and
// the segment to it takes the point's colour, style and width. Linked
// points made with the short form look like the point they follow.
void polyline_panel(int col, int row) {
  panel(col, row, "Polyline and linked points", AXES_LEFT_BOTTOM, 0, 12, 0, 10);
  static const double walk[] = {5, 6.5, 5.8, 7.6, 8.4, 7, 8.8, 7.9, 6.2, 7.1, 5.6, 6.4, 7.5};
  struct Look {
    Fl_Color color;
    int style, width;
  } looks[] = {{BLUE, FL_SOLID, 3}, {RED, FL_DASH, 2}, {GREEN, FL_DOT, 2}};
  Ca_PolyLine* last = 0;
  for (int i = 0; i < 13; ++i) {
    const Look& l = looks[i / 4 % 3];
    last = new Ca_PolyLine(last, i, walk[i], l.style, l.width, l.color, CA_MARK_DISC, 3);
  }
  Ca_LinePoint* point = new Ca_LinePoint(0, 0, 2.5, 1, PURPLE, CA_MARK_TRIANGLE_UP, 5);
  for (int i = 1; i <= 12; ++i) point = new Ca_LinePoint(point, i, 2.5 + 1.2 * std::sin(i * 0.8));
}

// Texts aligned in a box given in data units, and texts anchored at a
// point, which their alignment places around it.
void texts_panel(int col, int row) {
  panel(col, row, "Texts in boxes and at points", AXES_HIDDEN, 0, 10, 0, 10);
  new Ca_Bar(0.3, 6.6, 0.8, 9.4, HIGHLIGHT, GRID, 0);
  static const Fl_Align where[] = {FL_ALIGN_TOP_LEFT,    FL_ALIGN_TOP,    FL_ALIGN_TOP_RIGHT,
                                   FL_ALIGN_LEFT,        FL_ALIGN_CENTER, FL_ALIGN_RIGHT,
                                   FL_ALIGN_BOTTOM_LEFT, FL_ALIGN_BOTTOM, FL_ALIGN_BOTTOM_RIGHT};
  static const char* names[] = {"top left", "top",    "top right",   "left",        "centre",
                                "right",    "bottom\nleft", "bottom", "bottom\nright"};
  for (int i = 0; i < 9; ++i) new Ca_Text(0.3, 6.6, 0.8, 9.4, names[i], where[i], FL_HELVETICA, 11, INK);
  new Ca_Point(8.4, 7, RED, CA_MARK_DISC, 3);
  new Ca_Text(8.4, 7.4, "above", FL_ALIGN_BOTTOM, FL_HELVETICA_BOLD, 12, RED);
  new Ca_Point(8.4, 3, BLUE, CA_MARK_DISC, 3);
  new Ca_Text(8.4, 2.6, "below", FL_ALIGN_TOP, FL_TIMES_ITALIC, 14, BLUE);
}

// --- Row 2 -----------------------------------------------------------------

// A bar chart with the values written inside the bars, at their tops.
void bars_inside_panel(int col, int row) {
  Panel p = panel(col, row, "Bars, labels inside", AXES_LEFT_BOTTOM, 0, 5, 0, 7);
  p.x->tick_layout(CA_NO_LABELS | CA_AXIS_LINE);
  static const double value[] = {3.2, 5.1, 2.4, 6.3, 4.6};
  static const char* text[] = {"3.2", "5.1", "2.4", "6.3", "4.6"};
  for (int i = 0; i < 5; ++i)
    new Ca_Bar(i + 0.15, i + 0.85, 0, value[i], SERIES[i], INK, 1, text[i], FL_ALIGN_TOP | FL_ALIGN_INSIDE,
               FL_HELVETICA_BOLD, 11, FL_WHITE);
}

// Bars with their labels outside: to the right of horizontal bars, above
// vertical ones. The text sits against the bar, 3 pixels off at the side.
void bars_outside_panel(int col, int row) {
  Panel p = panel(col, row, "Bars, labels outside", AXES_LEFT_BOTTOM, 0, 100, 0, 8);
  p.y->tick_layout(CA_NO_LABELS | CA_AXIS_LINE);
  static const double share[] = {42, 27, 18};
  static const char* region[] = {"north 42%", "east 27%", "south 18%"};
  for (int i = 0; i < 3; ++i)
    new Ca_Bar(0, share[i], 7.3 - i * 1.2, 6.5 - i * 1.2, SERIES[i], INK, -1, region[i], FL_ALIGN_RIGHT);
  static const double count[] = {2.1, 3.4, 1.6};
  static const char* label[] = {"21", "34", "16"};
  for (int i = 0; i < 3; ++i)
    new Ca_Bar(55 + i * 15, 65 + i * 15, 0, count[i], SERIES[3 + i], INK, 0, label[i], FL_ALIGN_TOP);
}

// A logarithmic vertical axis: powers of ten are evenly spaced, and
// exponential growth is a straight line.
void log_panel(int col, int row) {
  Panel p = panel(col, row, "Logarithmic axis", AXES_LEFT_BOTTOM, 0, 4, 1, 10000);
  p.y->scale_mode(CA_LOG);
  p.y->label_format("%g");
  p.y->grid_mode(CA_LABEL_GRID);
  p.y->label_grid_color(GRID);
  static double x[17], exponential[17], power[17];
  for (int i = 0; i < 17; ++i) x[i] = i * 0.25, exponential[i] = std::pow(10, x[i]), power[i] = 1 + std::pow(x[i], 5);
  Ca_Line* growth = new Ca_Line(17, x, exponential, FL_SOLID, 2, BLUE, CA_MARK_DISC, 3);
  Ca_Line* polynomial = new Ca_Line(17, x, power, FL_DASH, 2, ORANGE, CA_MARK_SQUARE, 3);
  Ca_Legend* legend = new Ca_Legend(FL_ALIGN_TOP_LEFT);
  legend->text_size(10);
  legend->text_color(INK);
  legend->add(growth, "10^x");
  legend->add(polynomial, "1 + x^5");
}

// Reversed axes, drawn above and right of the canvas (ticks on the axes'
// left and bottom edges): depth grows downwards in a sounding profile.
void reversed_panel(int col, int row) {
  Panel p = panel(col, row, "Reversed axis, scales right and top", AXES_RIGHT_TOP, 0, 25, 0, 100);
  p.y->scale_mode(CA_REVERSED);
  static const double temperature[] = {22, 21.5, 20, 16, 11, 8, 6.5, 5.5, 5, 4.8, 4.6};
  Ca_PolyLine* last = 0;
  for (int i = 0; i < 11; ++i) last = new Ca_PolyLine(last, temperature[i], i * 10, FL_SOLID, 2, RED, CA_MARK_DISC, 3);
  new Ca_Text(1, 4, "warm surface", FL_ALIGN_LEFT, FL_HELVETICA, 10, INK);
  new Ca_Text(24, 96, "cold depths", FL_ALIGN_RIGHT, FL_HELVETICA, 10, INK);
}

// --- Row 3 -----------------------------------------------------------------

// Ticks centred across the axes, labels on plates in the axis colour.
void centred_panel(int col, int row) {
  Panel p = panel(col, row, "Centred ticks on plates", AXES_LEFT_BOTTOM, -1.2, 1.2, -1.2, 1.2);
  for (Ca_Axis_* a : {static_cast<Ca_Axis_*>(p.x), static_cast<Ca_Axis_*>(p.y)}) {
    a->tick_layout(CA_TICKS_CENTERED | CA_AXIS_LINE);
    a->color(PAPER);
    a->inset(6);
  }
  static double x[121], y[121];
  for (int i = 0; i < 121; ++i) x[i] = std::sin(3 * i * PI / 60), y[i] = std::sin(2 * i * PI / 60);
  new Ca_Line(121, x, y, FL_SOLID, 2, PURPLE);
}

// A grid behind the data: light lines at every tick, darker at major ones.
void grid_behind_panel(int col, int row) {
  Panel p = panel(col, row, "Grid behind the data", AXES_LEFT_BOTTOM, -3, 3, 0, 10);
  for (Ca_Axis_* a : {static_cast<Ca_Axis_*>(p.x), static_cast<Ca_Axis_*>(p.y)}) {
    a->grid_mode(CA_MINOR_GRID | CA_MAJOR_GRID | CA_LABEL_GRID);
    a->minor_grid_color(fl_rgb_color(236, 236, 236));
    a->major_grid_color(GRID);
    a->label_grid_color(GRID);
  }
  for (int i = 0; i < 12; ++i) {
    const double x = -3 + i * 0.5, h = 9 * std::exp(-(x + 0.25) * (x + 0.25) / 2);
    new Ca_Bar(x + 0.05, x + 0.45, 0, h, GREEN, INK, -1);
  }
}

// A grid in front of the data: dashed white lines cut across the bars.
void grid_front_panel(int col, int row) {
  Panel p = panel(col, row, "Grid in front of the data", AXES_LEFT_BOTTOM, 0, 6, 0, 10);
  p.y->grid_mode(CA_MAJOR_GRID | CA_LABEL_GRID | CA_GRID_FRONT);
  p.y->major_grid_color(FL_WHITE);
  p.y->label_grid_color(FL_WHITE);
  p.y->major_grid_style(FL_DASH);
  p.y->label_grid_style(FL_DASH);
  static const double value[] = {6, 8.5, 4, 9.2, 7};
  for (int i = 0; i < 5; ++i) new Ca_Bar(i + 0.6, i + 1.4, 0, value[i], BLUE, INK, -1);
}

// Labels without ticks, ticks without labels, and grid stubs at the edges.
void flags_panel(int col, int row) {
  Panel p = panel(col, row, "Tick flags and grid stubs", AXES_LEFT_BOTTOM, 0, 20, 0, 20);
  p.y->tick_layout(CA_NO_TICKS);
  p.x->tick_layout(CA_NO_LABELS | CA_AXIS_LINE);
  p.y->grid_mode(CA_MAJOR_LEFT_TOP | CA_MAJOR_RIGHT_BOTTOM | CA_LABEL_LEFT_TOP | CA_LABEL_RIGHT_BOTTOM);
  p.x->grid_mode(CA_MINOR_LEFT_TOP | CA_MAJOR_LEFT_TOP | CA_LABEL_LEFT_TOP);
  for (int i = 0; i < 30; ++i) {
    const double x = 10 + 7 * std::sin(i * 2.4), y = 10 + 6.5 * std::cos(i * 1.7);
    new Ca_Point(x, y, SERIES[i % 3], CA_MARK_TRIANGLE_DOWN | CA_MARK_BORDER, 4, INK, 0);
  }
}

// --- Column 5 --------------------------------------------------------------

// A million points: a sensor read a thousand times a second for a quarter
// of an hour, one Ca_Line. The view shows 100 s of it and scrolls on by
// itself, repainting the whole line 25 times a second: a thin solid line
// is drawn with at most four vertices per pixel column, so the cost
// follows the pixels, not the points.
const int MILLION = 1000000;
const double SPAN = 100, STEP = 1;  // seconds shown, seconds moved per tick

void scroll(void* axis) {
  Ca_X_Axis* x = static_cast<Ca_X_Axis*>(axis);
  if (x->visible_r()) {
    double from = x->range_min() + STEP;
    if (from + SPAN > MILLION / 1000.0) from = 0;
    x->range_min(from);
    x->range_max(from + SPAN);
  }
  Fl::repeat_timeout(0.04, scroll, axis);
}

void million_panel(int col, int row) {
  Panel p = panel(col, row, "A million points, scrolling", AXES_LEFT_BOTTOM, 0, SPAN, -3, 3);
  p.x->label_format("%g s");
  static std::vector<double> t(MILLION), v(MILLION);
  std::mt19937 gen(3);
  std::normal_distribution<double> noise(0, 1);
  double drift = 0;
  for (int i = 0; i < MILLION; ++i) {
    t[i] = i / 1000.0;
    drift = 0.9999 * drift + 0.004 * noise(gen);
    v[i] = 1.2 * std::sin(0.21 * t[i]) + 0.6 * std::sin(1.3 * t[i]) + drift + 0.08 * noise(gen);
    if (i % 37000 < 20) v[i] += 1.5;  // a short burst now and then
  }
  new Ca_Line(MILLION, t.data(), v.data(), FL_SOLID, 0, BLUE, CA_MARK_PIXEL);
  Fl::add_timeout(0.04, scroll, p.x);
}

}  // namespace

void stop_gallery_scrolling() { Fl::remove_timeout(scroll); }

Fl_Double_Window* build_gallery() {
  Fl_Double_Window* w = new Fl_Double_Window(1510, TOP + 3 * PANEL_H + 4, "Plotting library gallery");
  w->color(PAPER);
  Fl_Box* title = new Fl_Box(10, 8, 1490, 30, "Plotting library gallery: every panel is a Ca_Canvas with its axes");
  title->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
  title->labelfont(FL_HELVETICA_BOLD);
  title->labelsize(16);
  title->labelcolor(INK);

  markers_panel(0, 0);
  lines_panel(1, 0);
  polyline_panel(2, 0);
  texts_panel(3, 0);
  bars_inside_panel(0, 1);
  bars_outside_panel(1, 1);
  log_panel(2, 1);
  reversed_panel(3, 1);
  centred_panel(0, 2);
  grid_behind_panel(1, 2);
  grid_front_panel(2, 2);
  flags_panel(3, 2);
  million_panel(4, 0);
  w->end();
  return w;
}
