// Exploring plots: a week of hourly temperatures on a time axis, the
// daily readings of a thermometer as points with error bars, and, below,
// the humidity over the same time. Both plots can be zoomed (wheel), panned
// (drag), zoomed to a band (right drag) and fitted (double click); the
// tracker of the upper plot snaps to the readings. The lower plot's time
// axis follows the upper one's through the view callback.
#include <caplot/Ca_ErrorBars.h>
#include <caplot/Ca_Line.h>
#include <caplot/Ca_Plot.h>
#include <caplot/Ca_Scatter.h>
#include <caplot/axes/Ca_Axis.h>
#include <caplot/axes/ca_time.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>
#include <cmath>

namespace {

const int HOURS = 24 * 7, DAYS = 7;
const double START = 1765929600;  // 17 Dec 2025, 00:00 UTC
double hour[HOURS], temperature[HOURS], humidity[HOURS];
double day[DAYS], reading[DAYS], error[DAYS];

void fill() {
  for (int i = 0; i < HOURS; ++i) {
    hour[i] = START + 3600.0 * i;
    temperature[i] = 18 + 6 * std::sin((i % 24 - 9) * 3.14159 / 12) + 0.05 * i;
    humidity[i] = 60 - 15 * std::sin((i % 24 - 9) * 3.14159 / 12) + 5 * std::sin(i * 0.05);
  }
  for (int d = 0; d < DAYS; ++d) {
    day[d] = START + 86400.0 * d + 14 * 3600;
    reading[d] = temperature[d * 24 + 14] + std::sin(d * 2.7);
    error[d] = 0.8 + 0.2 * d;
  }
}

// The lower plot's time axis shows what the upper one shows.
void follow(Ca_Explorer* explorer, void* data) {
  Ca_Axis_* from = explorer->canvas()->current_x_axis();
  Ca_Axis_* to = static_cast<Ca_Axis_*>(data);
  to->range_min(from->range_min());
  to->range_max(from->range_max());
}

}  // namespace

int main(int argc, char** argv) {
  fill();
  Fl_Double_Window* window = new Fl_Double_Window(700, 600, "Exploring plots");
  Ca_Plot* lower = new Ca_Plot(0, 330, 700, 270, "Humidity");
  ca_time_axis(lower->x_axis(), CA_TIME_UTC);
  lower->y_title("%");
  new Ca_Line(HOURS, hour, humidity, FL_SOLID, 1, FL_DARK_GREEN);
  lower->explore();

  Ca_Plot* upper = new Ca_Plot(0, 0, 700, 330, "Temperature");
  ca_time_axis(upper->x_axis(), CA_TIME_UTC);
  upper->y_title("°C");
  Ca_Line* hourly = new Ca_Line(HOURS, hour, temperature, FL_SOLID, 1, FL_BLUE);
  Ca_Scatter* readings = new Ca_Scatter(DAYS, day, reading, FL_RED, CA_MARK_DISC, 3);
  Ca_ErrorBars* bars = new Ca_ErrorBars(DAYS, day, reading, error, 1, FL_RED, 8);
  upper->legend()->add(hourly, "hourly");
  upper->legend()->add(readings, "thermometer");
  upper->legend()->add(bars, "its error");
  Ca_Explorer* explorer = upper->explore();
  explorer->track(readings);
  explorer->view_callback(follow, lower->x_axis());
  window->end();
  window->resizable(window);
  window->show(argc, argv);
  return Fl::run();
}
