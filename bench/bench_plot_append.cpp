// One append paint in a laid-out plot that fits its axes to the data, on a
// real X server: a Ca_Plot 720 x 540 holding one thin line of N points
// (a time series: x the index, y a bounded random walk), one point
// appended, then what the toolkit's loop does before and during the paint:
// the plot lays itself out (fits both axes, measures its labels) and
// paints, into an offscreen image, the X server's work included. Most
// appended points keep the fitted ranges, and their paint is an append;
// one that passes the last tick of the x range repaints the plot once
// (counted apart). N = 10^3 and 10^6; every 1 000 appends the line is
// taken back to N points and painted whole, untimed. The median append
// paint of each round; the two sizes are interleaved in rounds and the
// median round counts, since the machine is shared. Needs a display
// (bench/run starts Xvfb).
//
//   bench_plot_append [quick]
#include "offscreen_timing.h"
#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Line.h>
#include <caplot/Ca_Plot.h>
#include <caplot/axes/Ca_Axis.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

const int W = 720, H = 540, APPENDS = 1000;

struct Figure {
  std::vector<double> x, y;
  std::unique_ptr<Fl_Window> window;
  Ca_Plot* plot;
  Ca_Line* line;
  int n;

  explicit Figure(int points) : n(points) {
    const int total = points + APPENDS;
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> step(-0.01, 0.01);
    double v = 0;
    for (int i = 0; i < total; ++i) {
      v += step(gen);
      if (v > 1 || v < -1) v = v > 0 ? 1 : -1;
      x.push_back(i);
      y.push_back(v);
    }
    // Both ends reached early, so that the appended points keep the y range.
    y[0] = -1;
    y[1] = 1;
    window.reset(new Fl_Window(W, H));
    plot = new Ca_Plot(0, 0, W, H, "Appends");
    window->end();
    line = new Ca_Line(points, x.data(), y.data(), FL_SOLID, 0, FL_BLUE);
  }
  int range_changes = 0;

  void paint_whole(Fl_Offscreen image) {
    plot->damage(FL_DAMAGE_ALL);
    plot->lay_out();
    time_repaint(image, [&] { plot->draw(); }, 1);
    plot->clear_damage();
    plot->canvas()->clear_damage();
  }

  // The median seconds of an append paint, over APPENDS appends.
  double append_paints(Fl_Offscreen image) {
    line->point_count(n);
    paint_whole(image);
    std::vector<double> times;
    for (int i = 1; i <= APPENDS; ++i) {
      line->point_count(n + i);
      const auto start = std::chrono::steady_clock::now();
      if (plot->lay_out()) ++range_changes;
      time_repaint(image, [&] { plot->draw(); }, 1);
      times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      for (int c = 0; c < plot->children(); ++c) plot->child(c)->clear_damage();
      plot->clear_damage();
    }
    return median(times);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc > 1 && std::strcmp(argv[1], "quick") == 0;
  const int rounds = quick ? 3 : 9;
  fl_open_display();
  Fl_Offscreen image = fl_create_offscreen(W, H);
  Figure small(1000), large(1000000);
  std::vector<double> s, l;
  for (int r = 0; r < rounds; ++r) {
    s.push_back(small.append_paints(image));
    l.push_back(large.append_paints(image));
  }
  const double ms = median(s), ml = median(l);
  std::printf("one append paint in a Ca_Plot fitting its axes (lay_out + paint, X server included)\n");
  std::printf("  N = 10^3: %.1f us   N = 10^6: %.1f us   ratio 10^6 / 10^3: %.2f (target <= 1.5)\n", ms * 1e6,
              ml * 1e6, ml / ms);
  std::printf("  appends that changed a fitted range (a whole repaint): %d of %d at 10^3, %d of %d at 10^6\n",
              small.range_changes, rounds * APPENDS, large.range_changes, rounds * APPENDS);
  // For scale: a full repaint of the 10^6-point plot.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) large.paint_whole(image);
  std::printf("  a full repaint of the 10^6-point plot: %.2f ms\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 5 * 1e3);
  fl_delete_offscreen(image);
  return 0;
}
