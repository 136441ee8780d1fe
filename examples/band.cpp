// Filled bands: a measurement inside its tolerance band (between two
// series), and the area under a model curve (between a series and 0), each
// with a legend row.
#include <caplot/Ca_Band.h>
#include <caplot/Ca_Legend.h>
#include <caplot/Ca_Line.h>
#include <caplot/Ca_PlotWindow.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>  // FL_SOLID, FL_DASH
#include <cmath>

static double t[101], model[101], low[101], high[101], measured[101];  // borrowed: they outlive the objects

int main() {
  for (int i = 0; i <= 100; ++i) {
    t[i] = i * 0.1;
    model[i] = 2 + std::sin(t[i] * 0.8);
    low[i] = model[i] - 0.3 - 0.02 * t[i];
    high[i] = model[i] + 0.3 + 0.02 * t[i];
    measured[i] = model[i] + 0.25 * std::sin(t[i] * 5.3);
  }
  Ca_PlotWindow window(640, 400, "Tolerance band");
  window.plot()->x_title("time (s)");
  // Bands first: the lines made after them are drawn over them.
  Ca_Band* area = new Ca_Band(101, t, model, 0.0, fl_rgb_color(225, 235, 250));
  Ca_Band* tolerance = new Ca_Band(101, t, low, high, fl_rgb_color(255, 225, 150));
  Ca_Line* curve = new Ca_Line(101, t, model, FL_DASH, 1, FL_DARK_BLUE);
  Ca_Line* data = new Ca_Line(101, t, measured, FL_SOLID, 1, FL_RED, CA_MARK_DISC, 2);
  Ca_Legend* legend = window.plot()->legend(FL_ALIGN_BOTTOM_RIGHT);
  legend->add(data, "measured");
  legend->add(curve, "model");
  legend->add(tolerance, "tolerance");
  legend->add(area, "under the model");
  window.show();
  return Fl::run();
}
