// A program outside the library that draws with it: a canvas with two axes,
// a line, a point, a text and a bar in a window. It then reads the window's
// pixels back and checks that each of them is on screen where its axes map
// it. Exit status 0 when every check passes.
#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Line.h>
#include <caplot/Ca_Point.h>
#include <caplot/Ca_Text.h>
#include <caplot/axes/Ca_Axis.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>
#include <cstdio>

namespace {

// Exact RGB colours, so the pixels read back can be compared for equality with rgb() of the same
// colour.
const Fl_Color LINE = fl_rgb_color(0x1F, 0x77, 0xB4);
const Fl_Color POINT = fl_rgb_color(0xD6, 0x27, 0x28);
const Fl_Color BAR = fl_rgb_color(0x2C, 0xA0, 0x2C);

struct Pixels {
  int w, h;
  const uchar* rgb;
  // Rounds to the nearest pixel, so at(2.4, 3.6) reads column 2, row 4; outside the image it
  // returns 0xFFFFFFFF, which no packed 24-bit colour equals, so such a check fails instead of
  // reading out of bounds.
  unsigned at(double x, double y) const {
    const int ix = int(x + 0.5), iy = int(y + 0.5);
    if (ix < 0 || iy < 0 || ix >= w || iy >= h) return 0xFFFFFFFFu;
    const uchar* p = rgb + (iy * w + ix) * 3;
    return unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2];
  }
  // Pixels darker than mid-grey in the rectangle.
  int dark(int x0, int y0, int cw, int ch) const {
    int n = 0;
    for (int y = y0; y < y0 + ch; ++y)
      for (int x = x0; x < x0 + cw; ++x) {
        const unsigned v = at(x, y);
        // Each channel must be below 100; an outside pixel gives channels of 0xFF or more and
        // never counts.
        if ((v >> 16) < 100 && (v >> 8 & 0xFF) < 100 && (v & 0xFF) < 100) ++n;
      }
    return n;
  }
};

// Packs as 0xRRGGBB, the same order Pixels::at uses.
unsigned rgb(Fl_Color c) {
  uchar r, g, b;
  Fl::get_color(c, r, g, b);
  return unsigned(r) << 16 | unsigned(g) << 8 | b;
}

int failures = 0;
void check(bool ok, const char* what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
  if (!ok) ++failures;
}

}  // namespace

int main() {
  Fl_Double_Window window(420, 320, "caplot consumer");
  Ca_Canvas* canvas = new Ca_Canvas(70, 20, 330, 240);
  canvas->box(FL_BORDER_BOX);
  canvas->color(FL_WHITE);
  canvas->margin(10);
  Ca_Y_Axis* y = new Ca_Y_Axis(10, 20, 60, 240, "y");
  Ca_X_Axis* x = new Ca_X_Axis(60, 260, 350, 40, "x");
  x->tick_layout(CA_TICKS_RIGHT_TOP | CA_AXIS_LINE);
  x->range_min(0);
  x->range_max(10);
  y->range_min(0);
  y->range_max(10);

  static const double line_x[] = {1, 9}, line_y[] = {2, 2};
  new Ca_Line(2, line_x, line_y, FL_SOLID, 3, LINE);
  new Ca_Point(5, 5, POINT, CA_MARK_DISC, 6);
  new Ca_Text(2, 8, "caplot", FL_ALIGN_CENTER, FL_HELVETICA_BOLD, 16, FL_BLACK);
  new Ca_Bar(7, 9, 4, 8, BAR, FL_BLACK, -1);
  window.end();

  window.show();
  window.wait_for_expose();
  // Waits up to 50 times 0.05 s until neither the window nor the toolkit reports damage, so the
  // pixels read are the finished drawing.
  for (int i = 0; i < 50 && (window.damage() || Fl::damage()); ++i) Fl::wait(0.05);
  Fl::flush();

  window.make_current();
  // Three bytes per pixel, rows from the top; freed with delete[] below.
  uchar* image = fl_read_image(0, 0, 0, window.w(), window.h());
  if (!image) {
    std::printf("FAILED: could not read the window's pixels\n");
    return 1;
  }
  const Pixels px{window.w(), window.h(), image};
  // Maps data values to window pixels through the axes, whose mapping the draw has just set.
  auto X = [&](double v) { return x->to_pixel(v); };
  auto Y = [&](double v) { return y->to_pixel(v); };

  check(px.at(X(3), Y(2)) == rgb(LINE), "the line at (3, 2)");
  check(px.at(X(5), Y(5)) == rgb(POINT), "the point at (5, 5)");
  check(px.at(X(8), Y(6)) == rgb(BAR), "the bar at (8, 6)");
  check(px.at(X(5), Y(8)) == rgb(FL_WHITE), "the canvas background at (5, 8)");
  // Screen y grows downward, so Y(7.4) - Y(8.6) is a positive height; over 20 dark pixels there
  // counts as the text being drawn.
  check(px.dark(int(X(1)), int(Y(8.6)), int(X(3) - X(1)), int(Y(7.4) - Y(8.6))) > 20, "the text around (2, 8)");
  check(px.dark(y->x(), y->y(), y->w(), y->h()) > 40, "the vertical axis's ticks and labels");
  check(px.dark(x->x(), x->y(), x->w(), x->h()) > 40, "the horizontal axis's ticks and labels");
  delete[] image;

  std::printf("consumer: %d failed\n", failures);
  return failures ? 1 : 0;
}
