// A strip chart: the last 10 s of a signal sampled at 100 Hz. The series
// keeps its newest 1000 points and drops the oldest as new ones come, so
// its memory stays bounded however long the program runs; the x range
// scrolls with the newest sample, the y axis follows the data, and a
// reference line marks the alarm level without taking part in fitting.
#include <caplot/Ca_PlotWindow.h>
#include <caplot/Ca_RefLine.h>
#include <caplot/Ca_Series.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>  // FL_SOLID, FL_DASH
#include <cmath>

Ca_PlotWindow* window;
Ca_Series* signal;
double t = 0;

void sample(void*) {
  t += 0.01;
  signal->add(t, std::sin(2 * t) + 0.3 * std::sin(23 * t));
  window->plot()->x_axis()->range_min(t - 10);  // the last 10 s
  window->plot()->x_axis()->range_max(t);
  Fl::repeat_timeout(0.01, sample);
}

int main() {
  window = new Ca_PlotWindow(640, 360, "Last 10 s at 100 Hz");
  window->plot()->x_title("time (s)");
  new Ca_HLine(1.1, "alarm", FL_RED, FL_DASH);
  signal = new Ca_Series(FL_SOLID, 0, FL_BLUE);
  signal->max_points(1000);
  window->show();
  Fl::add_timeout(0.01, sample);
  return Fl::run();
}
