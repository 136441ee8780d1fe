// Fit to data: one call sets the axes' ranges from the data, widened to
// the axes' own ticks. Left, a noisy measurement on linear axes; right, a
// power law on logarithmic axes, where only positive values count (the
// series has a 0 and a negative value, which are not drawn). "New data"
// draws other numbers and fits again.
#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Line.h>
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
Ca_Canvas* linear_plot;
Ca_Canvas* log_plot;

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

// A canvas with its axes; both axes logarithmic for the power law.
Ca_Canvas* plot(int x, bool log) {
  Ca_Canvas* c = new Ca_Canvas(x + 60, 20, 240, 300);
  c->box(FL_BORDER_BOX);
  c->color(FL_WHITE);
  c->margin(8);
  Ca_X_Axis* ax = new Ca_X_Axis(x + 40, 320, 280, 30);
  ax->tick_layout(CA_TICKS_RIGHT_TOP | CA_AXIS_LINE);
  Ca_Y_Axis* ay = new Ca_Y_Axis(x, 20, 60, 300);
  if (log) {
    ax->scale_mode(CA_LOG);
    ay->scale_mode(CA_LOG);
    ax->label_format("%g");
    ay->label_format("%g");
  }
  return c;
}

void new_data_cb(Fl_Widget*, void*) {
  new_data();
  // fit_axes() repaints only the axes whose range changed; the values on
  // screen changed in any case, so the canvases are repainted whole.
  linear_plot->fit_axes();
  log_plot->fit_axes();
  linear_plot->redraw();
  log_plot->redraw();
}

}  // namespace

int main(int argc, char** argv) {
  new_data();
  Fl_Double_Window* window = new Fl_Double_Window(680, 400, "Fit to data");
  linear_plot = plot(10, false);
  new Ca_Line(N, t, signal, FL_SOLID, 2, FL_BLUE, CA_MARK_DISC, 3);
  log_plot = plot(350, true);
  new Ca_Line(N, size, count, FL_SOLID, 1, FL_RED, CA_MARK_SQUARE, 3);
  linear_plot->fit_axes();
  log_plot->fit_axes();
  Fl_Button* again = new Fl_Button(290, 362, 100, 28, "New data");
  again->callback(new_data_cb);
  window->end();
  window->show(argc, argv);
  return Fl::run();
}
