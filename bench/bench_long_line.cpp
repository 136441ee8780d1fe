// Long lines on a real X server: one repaint of a canvas 720 x 540 showing
// N values as a line, into an offscreen image, the X server's work
// included (XSync). Three ways side by side, from the same values:
//   caplot    a Ca_Line (thin solid, markers that draw nothing) on a canvas
//   Fl_Chart  the toolkit's own chart widget, FL_LINE_CHART
//   plain     plain toolkit calls: the canvas's box and clip, one vertex per value
// Needs a display (bench/run starts Xvfb). Prints the time per repaint of
// each and the ratios; the ways and the sizes are interleaved in rounds and
// the median round counts, since the machine is shared.
//
//   bench_long_line [quick]
#include "support/long_series.h"
#include "offscreen_timing.h"
#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Line.h>
#include <caplot/axes/Ca_Axis.h>

#include <FL/Fl.H>
#include <FL/Fl_Chart.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

const int W = 720, H = 540, MARGIN = 12;

// One scene: the same values drawn the three ways.
struct Scene {
  std::vector<double> x, y;
  double lo, hi;
  std::unique_ptr<Fl_Window> window;
  Ca_Canvas* canvas = nullptr;
  Ca_X_Axis* xa = nullptr;
  Ca_Y_Axis* ya = nullptr;
  Fl_Chart* chart = nullptr;

  Scene(const Series& s, bool with_chart) : x(s.x), y(s.y) {
    lo = *std::min_element(y.begin(), y.end());
    hi = *std::max_element(y.begin(), y.end());
    if (lo == hi) lo -= 1, hi += 1;
    window.reset(new Fl_Window(W, H));
    canvas = new Ca_Canvas(0, 0, W, H);
    canvas->box(FL_DOWN_BOX);
    canvas->color(FL_WHITE);
    canvas->margin(MARGIN);
    xa = new Ca_X_Axis(0, 0, W, 10);
    ya = new Ca_Y_Axis(0, 0, 10, H);
    xa->range_min(x.front());
    xa->range_max(x.back() > x.front() ? x.back() : x.front() + 1);
    ya->range_min(lo);
    ya->range_max(hi);
    new Ca_Line(int(x.size()), x.data(), y.data(), FL_SOLID, 0, FL_BLUE, 6, 0);
    if (with_chart) {
      chart = new Fl_Chart(0, 0, W, H);
      chart->type(FL_LINE_CHART);
      chart->box(FL_DOWN_BOX);
      chart->color(FL_WHITE);
      for (double v : y) chart->add(v, 0, FL_BLUE);
    }
    window->end();
  }

  void caplot() {
    canvas->damage(FL_DAMAGE_ALL);
    canvas->draw();
    canvas->clear_damage();
  }
  void fl_chart() { static_cast<Fl_Widget*>(chart)->draw(); }
  // The canvas's box and clip, then every value, mapped as the axes do.
  void plain() {
    fl_draw_box(FL_DOWN_BOX, 0, 0, W, H, FL_WHITE);
    fl_push_clip(2, 2, W - 4, H - 4);
    fl_color(FL_BLUE);
    fl_line_style(FL_SOLID, 0, 0);
    const double sx = xa->pixel_scale(), rx = xa->range_min(), mx = xa->min_pixel();
    const double sy = ya->pixel_scale(), ry = ya->range_min(), my = ya->min_pixel();
    fl_begin_line();
    for (size_t i = 0; i < x.size(); ++i) fl_vertex(sx * (x[i] - rx) + mx, sy * (y[i] - ry) + my);
    fl_end_line();
    fl_line_style(0, 0, 0);
    fl_pop_clip();
  }
};

int reps_for(size_t n) { return int(std::max<size_t>(1, std::min<size_t>(200, 2000000 / n))); }

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc > 1 && std::strcmp(argv[1], "quick") == 0;
  const int rounds = quick ? 3 : 7;
  fl_open_display();
  Fl_Offscreen image = fl_create_offscreen(W, H);

  // --- The same N values three ways, N = 10^3 .. 10^7 -----------------------
  std::printf("%-10s %14s %14s %14s %10s %10s %10s\n", "N", "caplot ms", "Fl_Chart ms", "plain ms", "caplot/pl",
              "chart/pl", "caplot/chart");
  std::vector<size_t> sizes{1000, 10000, 100000, 1000000, 10000000};
  std::vector<std::unique_ptr<Scene>> scenes;
  for (size_t n : sizes) {
    Series s = make_series(RANDOM_WALK, int(n));
    for (size_t i = 0; i < n; ++i) s.x[i] = double(i);  // the chart spaces its values evenly
    scenes.emplace_back(new Scene(s, true));
  }
  std::vector<std::vector<double>> t_caplot(sizes.size()), t_chart(sizes.size()), t_plain(sizes.size());
  for (int r = 0; r < rounds; ++r) {
    for (size_t k = 0; k < sizes.size(); ++k) {
      Scene& sc = *scenes[k];
      const int reps = reps_for(sizes[k]);
      // A different order of the three ways in every round.
      int order[3] = {0, 1, 2};
      std::rotate(order, order + (r + int(k)) % 3, order + 3);
      for (int w : order) {
        if (w == 0) t_caplot[k].push_back(time_repaint(image, [&] { sc.caplot(); }, reps));
        if (w == 1) t_chart[k].push_back(time_repaint(image, [&] { sc.fl_chart(); }, reps));
        if (w == 2) t_plain[k].push_back(time_repaint(image, [&] { sc.plain(); }, reps));
      }
    }
  }
  std::vector<double> caplot_ms(sizes.size()), plain_ms(sizes.size());
  for (size_t k = 0; k < sizes.size(); ++k) {
    const double a = median(t_caplot[k]) * 1e3, c = median(t_chart[k]) * 1e3, p = median(t_plain[k]) * 1e3;
    caplot_ms[k] = a;
    plain_ms[k] = p;
    std::printf("%-10zu %14.3f %14.3f %14.3f %10.3f %10.3f %10.3f\n", sizes[k], a, c, p, a / p, c / p, a / c);
  }
  scenes.clear();

  // --- Four kinds of data at 10^6 ---------------------------------------------
  std::printf("\n%-14s %14s %14s %10s\n", "10^6 values", "caplot ms", "plain ms", "caplot/pl");
  std::vector<double> kind_ratios;
  for (SeriesKind kind : {RANDOM_WALK, NOISE, STEPS, SPIKES}) {
    Scene sc(make_series(kind, 1000000), false);
    std::vector<double> a, p;
    for (int r = 0; r < rounds; ++r) {
      a.push_back(time_repaint(image, [&] { sc.caplot(); }, 2));
      p.push_back(time_repaint(image, [&] { sc.plain(); }, 2));
    }
    const double am = median(a) * 1e3, pm = median(p) * 1e3;
    kind_ratios.push_back(am / pm);
    std::printf("%-14s %14.3f %14.3f %10.3f\n", series_name(kind), am, pm, am / pm);
  }

  // --- 10^7 against 10^4, same data kind and canvas ---------------------------
  std::printf("\n%-46s %8s   %s\n", "ratio", "value", "target");
  std::printf("%-46s %8.3f   %s\n", "10^6-point line / plain calls, median of 4 kinds", median(kind_ratios), "<= 0.25");
  std::printf("%-46s %8.1f   %s\n", "repaint at 10^7 / at 10^4: caplot", caplot_ms[4] / caplot_ms[1], "<= 5");
  std::printf("%-46s %8.1f   %s\n", "repaint at 10^7 / at 10^4: plain calls", plain_ms[4] / plain_ms[1],
              "(about 1000)");
  fl_delete_offscreen(image);
  return 0;
}
