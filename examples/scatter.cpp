// A scatter of 10 000 points from two arrays, every 50th value missing (no
// marker there). With file names as arguments the figure is saved to each
// (PNG or SVG, by the name's end) instead of shown.
#include <caplot/Ca_PlotWindow.h>
#include <caplot/Ca_Scatter.h>
#include <caplot/ca_save.h>

#include <FL/Fl.H>
#include <cmath>
#include <cstring>

static double x[10000], y[10000];  // borrowed by the scatter

int main(int argc, char** argv) {
  for (int i = 0; i < 10000; ++i) {
    x[i] = std::sin(i * 0.61) * std::sqrt(i);
    y[i] = i % 50 ? std::cos(i * 0.37) * std::sqrt(i) : NAN;
  }
  Ca_PlotWindow window(500, 400, "10 000 points");
  new Ca_Scatter(10000, x, y, FL_BLUE, CA_MARK_DISC, 1);
  for (int i = 1; i < argc; ++i) {
    const bool svg = std::strstr(argv[i], ".svg") != nullptr;
    if (!(svg ? ca_save_svg(window.plot(), argv[i]) : ca_save_png(window.plot(), argv[i]))) return 1;
  }
  if (argc > 1) return 0;
  window.show();
  return Fl::run();
}
