// A live growing line: fifty samples a second are appended to two
// std::vectors, and the line is told of each new sample with data(). Every
// paint then draws only the new segment and marker, whatever the length of
// the line. The plot fits its axes to the data before it paints: when a
// sample leaves the ranges (widened to ticks) the paint is a full one, all
// others are appends. Now and then the sensor drops out (a NaN), and the
// line shows a gap.
#include <caplot/Ca_Line.h>
#include <caplot/Ca_Plot.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const double PERIOD = 0.02;  // seconds between samples
std::vector<double> times, values;
Ca_Line* line;
Fl_Box* status;

void sample(void*) {
  const double t = times.size() * PERIOD;
  double v = std::sin(t) + 0.3 * std::sin(7.3 * t) + t / 30 + 0.05 * (std::rand() / double(RAND_MAX));
  if (std::fmod(t, 13) < 0.4) v = std::nan("");  // a dropout
  times.push_back(t);
  values.push_back(v);
  // The vectors may have moved to new storage: data() gives the line the
  // new arrays and the new count in one call.
  line->data(int(times.size()), times.data(), values.data());
  if (times.size() % 50 == 0) {
    char text[64];
    std::snprintf(text, sizeof text, "%zu samples", times.size());
    status->copy_label(text);
  }
  Fl::repeat_timeout(PERIOD, sample);
}

}  // namespace

int main(int argc, char** argv) {
  Fl_Double_Window* window = new Fl_Double_Window(720, 400, "A live growing line");
  Ca_Plot* plot = new Ca_Plot(0, 0, 720, 372);
  plot->x_title("time (s)");
  line = new Ca_Line(0, times.data(), values.data(), FL_SOLID, 1, FL_BLUE, CA_MARK_DISC, 2);
  status = new Fl_Box(500, 372, 200, 24);
  status->align(FL_ALIGN_INSIDE | FL_ALIGN_RIGHT);
  window->end();
  window->resizable(plot);
  window->show(argc, argv);
  Fl::add_timeout(PERIOD, sample);
  return Fl::run();
}
