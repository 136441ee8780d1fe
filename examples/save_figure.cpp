// Saving a figure: a histogram with a legend, saved as PNG or SVG.
//
//   save_figure                      opens the window; its buttons save
//                                    figure.png and figure.svg here
//   save_figure out.png out.svg ...  saves the plot to each file (by its
//                                    extension) without opening the window
//
// The plot: the charges of 60 oil drops, counted in bins of 0.2 x 10^-19 C,
// with dashed lines at the multiples of the elementary charge and a legend
// that names both. The figure is a Ca_Plot, which holds the canvas, its
// axes and the titles, and ca_save_png and ca_save_svg save it with all of
// that; given the canvas alone they save it with its axes, and given the
// window, everything in the window.
#include <caplot/Ca_Legend.h>
#include <caplot/Ca_Line.h>
#include <caplot/Ca_Plot.h>
#include <caplot/Ca_Text.h>
#include <caplot/axes/Ca_Axis.h>
#include <caplot/ca_save.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

Ca_Plot* figure;
Fl_Box* status;

// Builds the window: the figure (a plot: the canvas with its two axes, the
// title and the axis titles), two buttons and a status line.
Fl_Double_Window* build() {
  Fl_Double_Window* w = new Fl_Double_Window(560, 440, "Saving a figure");
  figure = new Ca_Plot(0, 0, 560, 390, "Charges of 60 oil drops");
  figure->x_title("charge (10^-19 C)");
  figure->y_title("drops");
  figure->x_axis()->range_min(0);
  figure->x_axis()->range_max(6);
  figure->y_axis()->range_min(0);
  figure->y_axis()->range_max(12);
  // The histogram: one bar per bin.
  static const int counts[] = {0, 0, 0,  0, 0, 0, 0, 2, 8, 9, 3, 0, 0, 0, 0,
                               1, 5, 10, 4, 1, 0, 0, 0, 1, 4, 6, 3, 1, 0, 0};
  Ca_Bar* bar = 0;
  for (int i = 0; i < 30; ++i)
    if (counts[i]) bar = new Ca_Bar(i * 0.2, i * 0.2 + 0.2, 0, counts[i], fl_rgb_color(31, 119, 180), FL_WHITE, 0);

  // A dashed line at each multiple of the elementary charge.
  static double lines[3][4];
  Ca_Line* multiple = 0;
  for (int n = 1; n <= 3; ++n) {
    const double q = 1.602 * n;
    double* l = lines[n - 1];
    l[0] = q, l[1] = 0, l[2] = q, l[3] = 12;
    multiple = new Ca_Line(2, l, FL_DASH, 2, fl_rgb_color(214, 39, 40));
  }

  // The legend copies the look of a bar and of a line; it is placed with
  // its top-right corner at a data point, clear of the bars.
  Ca_Legend* legend = new Ca_Legend(5.9, 11.6, FL_ALIGN_TOP_RIGHT);
  legend->add(bar, "drops per bin");
  legend->add(multiple, "n e, n = 1, 2, 3");

  Fl_Button* png = new Fl_Button(70, 400, 110, 28, "Save PNG");
  Fl_Button* svg = new Fl_Button(190, 400, 110, 28, "Save SVG");
  status = new Fl_Box(310, 400, 240, 28);
  status->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  png->callback([](Fl_Widget*, void*) {
    std::string error;
    status->copy_label(ca_save_png(figure, "figure.png", &error) ? "saved figure.png" : error.c_str());
  });
  svg->callback([](Fl_Widget*, void*) {
    std::string error;
    status->copy_label(ca_save_svg(figure, "figure.svg", &error) ? "saved figure.svg" : error.c_str());
  });
  w->end();
  return w;
}

bool ends_with(const char* s, const char* tail) {
  const size_t n = std::strlen(s), m = std::strlen(tail);
  return n >= m && std::strcmp(s + n - m, tail) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  Fl_Double_Window* w = build();
  if (argc == 1) {
    w->show();
    return Fl::run();
  }
  // Saved without showing the window: the figure is drawn off-screen.
  int failures = 0;
  for (int i = 1; i < argc; ++i) {
    std::string error;
    const bool svg = ends_with(argv[i], ".svg");
    if (!svg && !ends_with(argv[i], ".png")) {
      error = std::string("cannot save \"") + argv[i] + "\": the name ends neither in .png nor in .svg";
    } else if (svg ? ca_save_svg(figure, argv[i], &error) : ca_save_png(figure, argv[i], &error)) {
      std::printf("saved %s\n", argv[i]);
      continue;
    }
    std::fprintf(stderr, "%s\n", error.c_str());
    ++failures;
  }
  return failures ? 1 : 0;
}
