// Reference lines: a mean and two limits across a plot of readings, and
// the moment a heater was switched on, upright; the axes are fitted to the
// readings alone.
#include <caplot/Ca_PlotWindow.h>
#include <caplot/Ca_RefLine.h>
#include <caplot/Ca_Scatter.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>  // FL_DASH, FL_DOT
#include <cmath>

static double minute[60], temp[60];  // borrowed by the scatter

int main() {
  double sum = 0;
  for (int i = 0; i < 60; ++i) {
    minute[i] = i;
    temp[i] = 20 + (i > 25 ? 0.08 * (i - 25) : 0) + 0.4 * std::sin(i * 1.7);
    sum += temp[i];
  }
  Ca_PlotWindow window(640, 400, "Room temperature");
  window.plot()->x_title("time (min)");
  window.plot()->y_title("temperature (C)");
  new Ca_HLine(22.5, "upper limit", FL_RED, FL_DASH);
  Ca_HLine* lower = new Ca_HLine(19.8, "lower limit", FL_RED, FL_DASH);
  lower->label_align(FL_ALIGN_BOTTOM_RIGHT);  // below the line
  new Ca_HLine(sum / 60, "mean", FL_DARK_GREEN, FL_DOT);
  new Ca_VLine(25, "heater on", FL_DARK_MAGENTA, FL_SOLID, 1);
  new Ca_Scatter(60, minute, temp, FL_BLUE, CA_MARK_DISC, 2);
  window.show();
  return Fl::run();
}
