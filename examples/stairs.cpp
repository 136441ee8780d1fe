// Stairs: two digital signals, each value held until the next sample (the
// way a logic analyser shows them), and a sampled-and-held reading with
// its samples marked.
#include <caplot/Ca_Legend.h>
#include <caplot/Ca_Line.h>
#include <caplot/Ca_PlotWindow.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>  // FL_SOLID
#include <cmath>

static double t[40], clock_line[40], data_line[40], held[40];  // borrowed

int main() {
  for (int i = 0; i < 40; ++i) {
    t[i] = i * 0.5;
    clock_line[i] = 4 + (i % 2);               // a clock between 4 and 5
    data_line[i] = 2 + ((i * 7 / 5) % 3 == 0);  // a data line between 2 and 3
    held[i] = std::round(10 * (0.8 + 0.6 * std::sin(t[i] * 0.3))) / 10;
  }
  Ca_PlotWindow window(640, 400, "Stairs");
  window.plot()->x_title("time (ms)");
  Ca_Line* clk = new Ca_Line(40, t, clock_line, FL_SOLID, 2, FL_DARK_GREEN);
  clk->steps(CA_STEPS_AFTER);
  Ca_Line* dat = new Ca_Line(40, t, data_line, FL_SOLID, 2, FL_BLUE);
  dat->steps(CA_STEPS_AFTER);
  Ca_Line* adc = new Ca_Line(40, t, held, FL_SOLID, 1, FL_RED, CA_MARK_DISC, 2);
  adc->steps(CA_STEPS_AFTER);
  Ca_Legend* legend = window.plot()->legend(FL_ALIGN_RIGHT);
  legend->add(clk, "clock");
  legend->add(dat, "data");
  legend->add(adc, "held reading");
  window.show();
  return Fl::run();
}
