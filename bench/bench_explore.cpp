// Zooming into a long line with the explorer, on a real X server: a canvas
// 720 x 540 showing a random walk of 10^7 points as a reduced Ca_Line is
// zoomed in, two wheel notches at a time, 15 times (some 800 times in all),
// by wheel events handed to its Ca_Explorer; each step's time covers the
// event (new ranges, view callback, tracker) and the repaint that follows,
// into an offscreen image, the X server's work included. The same views
// are then shown by setting the ranges directly and repainting the plain
// canvas. The ways are interleaved in rounds and the median round counts,
// since the machine is shared. Needs a display (bench/run starts Xvfb).
//
//   bench_explore [quick]
#include "support/long_series.h"
#include "offscreen_timing.h"
#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Explorer.h>
#include <caplot/Ca_Line.h>
#include <caplot/axes/Ca_Axis.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const int W = 720, H = 540, ZOOM_STEPS = 15;

struct View {
  double x0, x1, y0, y1;
};

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc > 1 && std::strcmp(argv[1], "quick") == 0;
  const int rounds = quick ? 3 : 7;
  fl_open_display();
  Fl_Offscreen image = fl_create_offscreen(W, H);

  const Series s = make_series(RANDOM_WALK, 10000000);
  std::unique_ptr<Fl_Window> window(new Fl_Window(W, H));
  Ca_Canvas* canvas = new Ca_Canvas(0, 0, W, H);
  canvas->box(FL_DOWN_BOX);
  canvas->color(FL_WHITE);
  canvas->margin(12);
  Ca_X_Axis* xa = new Ca_X_Axis(0, 0, W, 10);
  Ca_Y_Axis* ya = new Ca_Y_Axis(0, 0, 10, H);
  new Ca_Line(int(s.x.size()), s.x.data(), s.y.data(), FL_SOLID, 0, FL_BLUE, 6, 0);
  window->end();
  canvas->fit_axes();
  const View start{xa->range_min(), xa->range_max(), ya->range_min(), ya->range_max()};
  Ca_Explorer* explorer = new Ca_Explorer(canvas);
  int views = 0;
  explorer->view_callback([](Ca_Explorer*, void* d) { ++*static_cast<int*>(d); }, &views);

  auto show = [&](const View& v) {
    xa->range_min(v.x0), xa->range_max(v.x1), ya->range_min(v.y0), ya->range_max(v.y1);
  };
  auto repaint = [&] {
    canvas->draw();
    canvas->clear_damage();
  };

  // The views the wheel gives, found once: the pointer at 37% of the
  // width, on the middle row.
  std::vector<View> views_seen;
  show(start);
  for (int k = 0; k < ZOOM_STEPS; ++k) {
    explorer->zoom(1.25 * 1.25, W * 0.37, H / 2.0);
    views_seen.push_back({xa->range_min(), xa->range_max(), ya->range_min(), ya->range_max()});
  }

  std::vector<std::vector<double>> t_explore(ZOOM_STEPS), t_plain(ZOOM_STEPS);
  for (int r = 0; r < rounds; ++r) {
    for (int way = 0; way < 2; ++way) {
      const bool exploring = (way + r) % 2 == 0;
      show(start);
      time_repaint(image, repaint, 1);
      for (int k = 0; k < ZOOM_STEPS; ++k) {
        if (exploring) {
          t_explore[k].push_back(time_repaint(image, [&] {
            Fl::e_x = int(W * 0.37);
            Fl::e_y = H / 2;
            Fl::e_dy = -2;
            Fl::e_dx = 0;
            Fl::e_state = 0;
            canvas->handle(FL_MOUSEWHEEL);
            repaint();
          }, 1));
        } else {
          t_plain[k].push_back(time_repaint(image, [&] {
            show(views_seen[size_t(k)]);
            repaint();
          }, 1));
        }
      }
    }
  }

  std::printf("%-6s %16s %14s %10s %10s\n", "step", "x span", "explorer ms", "plain ms", "ratio");
  double sum_e = 0, sum_p = 0;
  for (int k = 0; k < ZOOM_STEPS; ++k) {
    const double e = median(t_explore[k]) * 1e3, p = median(t_plain[k]) * 1e3;
    sum_e += e;
    sum_p += p;
    std::printf("%-6d %16.6g %14.3f %10.3f %10.3f\n", k + 1, views_seen[size_t(k)].x1 - views_seen[size_t(k)].x0, e, p,
                e / p);
  }
  std::printf("\n%-58s %8s   %s\n", "ratio", "value", "target");
  std::printf("%-58s %8.3f   %s\n", "zooming a 10^7-point line / plain repaint at the same views", sum_e / sum_p,
              "<= 1.2");
  std::printf("(%d view callbacks)\n", views);
  fl_delete_offscreen(image);
  return 0;
}
