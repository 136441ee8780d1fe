// A live monitor: two sensors sampled 50 times a second, with a legend and
// axes that follow the data (the plot fits them before every paint). Each
// paint draws only the new samples, however long the series get.
#include <caplot/Ca_PlotWindow.h>
#include <caplot/Ca_Series.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>  // FL_SOLID
#include <cmath>

Ca_Series *a, *b;

void sample(void*) {
  const double t = a->point_count() * 0.02;
  a->add(t, std::sin(t) + 0.1 * std::sin(17 * t));
  b->add(t, 0.5 * std::cos(0.4 * t));
  Fl::repeat_timeout(0.02, sample);
}

int main() {
  Ca_PlotWindow window(640, 400, "Two sensors");
  window.plot()->x_title("time (s)");
  a = new Ca_Series(FL_SOLID, 1, FL_BLUE);
  b = new Ca_Series(FL_SOLID, 1, FL_RED);
  window.plot()->legend()->add(a, "sensor A");
  window.plot()->legend()->add(b, "sensor B");
  window.show();
  Fl::add_timeout(0.02, sample);
  return Fl::run();
}
