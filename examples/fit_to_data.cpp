// Fit to data: the axes' ranges come from the data, widened to the axes'
// own ticks. A Ca_Plot does it before every paint until the program sets a
// range (Ca_Axis_::fit_range(), which a bare canvas calls with
// fit_axes()). Left, a noisy measurement on linear axes; right, a power
// law on logarithmic axes, where only positive values count (the series
// has a 0 and a negative value, which are not drawn). "New data" draws
// other numbers; the next paint fits them.
#include <caplot/Ca_Line.h>
#include <caplot/Ca_Plot.h>
#include <caplot/axes/Ca_Axis.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>
#include <cmath>
#include <cstdlib>

namespace {

const int N = 40;
double t[N], signal[N], size[N], count[N];
Ca_Plot* linear_plot;
Ca_Plot* log_plot;

double noise() { return std::rand() / double(RAND_MAX) - 0.5; }

// Fills the arrays anew: the lines read them at every paint.
void new_data() {
  const double offset = 100 * noise(), scale = std::pow(10, 3 * noise());
  for (int i = 0; i < N; ++i) {
    t[i] = i * 0.25;
    signal[i] = offset + 12 * std::sin(t[i]) * std::exp(-t[i] / 6) + noise();
    size[i] = std::pow(10, i / 8.0);
    count[i] = scale * std::pow(size[i], -1.5) * (1 + 0.3 * noise());
  }
  count[5] = 0;
  count[20] = -1;
}

void new_data_cb(Fl_Widget*, void*) {
  new_data();
  // The values on screen changed: both plots are painted anew (and fitted).
  linear_plot->redraw();
  log_plot->redraw();
}

}  // namespace

int main(int argc, char** argv) {
  new_data();
  Fl_Double_Window* window = new Fl_Double_Window(680, 400, "Fit to data");
  linear_plot = new Ca_Plot(0, 0, 340, 355, "Linear");
  new Ca_Line(N, t, signal, FL_SOLID, 2, FL_BLUE, CA_MARK_DISC, 3);
  log_plot = new Ca_Plot(340, 0, 340, 355, "Logarithmic");
  for (Ca_Axis_* a : {static_cast<Ca_Axis_*>(log_plot->x_axis()), static_cast<Ca_Axis_*>(log_plot->y_axis())}) {
    a->scale_mode(CA_LOG);
    a->label_format("%g");
  }
  new Ca_Line(N, size, count, FL_SOLID, 1, FL_RED, CA_MARK_SQUARE, 3);
  Fl_Button* again = new Fl_Button(290, 362, 100, 28, "New data");
  again->callback(new_data_cb);
  window->end();
  window->show(argc, argv);
  return Fl::run();
}
