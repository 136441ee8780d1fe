// Missing data: a NaN in the data leaves a gap. A day of readings from a
// weather station whose sensor dropped out twice: the line breaks at every
// NaN and goes on after it, without markers for the missing readings. The
// linked polyline below it lost one reading, and the bar chart one value.
// The canvas and its axes are placed by hand, as a program does where a
// Ca_Plot does not fit its window: the other examples use Ca_Plot.
#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Line.h>
#include <caplot/Ca_LinePoint.h>
#include <caplot/Ca_Text.h>
#include <caplot/axes/Ca_Axis.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>
#include <cmath>

int main(int argc, char** argv) {
  const double NaN = std::nan("");
  Fl_Double_Window* window = new Fl_Double_Window(640, 420, "Missing data: gaps for NaN");
  Ca_Canvas* canvas = new Ca_Canvas(60, 20, 560, 340);
  canvas->box(FL_BORDER_BOX);
  canvas->color(FL_WHITE);
  canvas->margin(10);
  Ca_X_Axis* x = new Ca_X_Axis(50, 360, 580, 30, "hour of the day");
  x->tick_layout(CA_TICKS_RIGHT_TOP | CA_AXIS_LINE);
  x->align(FL_ALIGN_BOTTOM);
  Ca_Y_Axis* y = new Ca_Y_Axis(10, 20, 50, 340);
  x->range_min(0);
  x->range_max(24);
  y->range_min(0);
  y->range_max(30);

  // One reading every half hour; the sensor was out from 5:00 to 7:30 and
  // at 15:00. The arrays are borrowed by the line, hence static.
  static double hour[49], temperature[49];
  for (int i = 0; i < 49; ++i) {
    hour[i] = i * 0.5;
    temperature[i] = 18 + 7 * std::sin((hour[i] - 9) * 3.14159265 / 12) + std::sin(i * 1.7);
    if ((hour[i] >= 5 && hour[i] <= 7.5) || hour[i] == 15) temperature[i] = NaN;
  }
  new Ca_Line(49, hour, temperature, FL_SOLID, 2, FL_RED, CA_MARK_DISC, 3);

  // A chain of linked points breaks the same way at a point made with NaN.
  const double humidity[] = {9, 8, 7.5, NaN, 6, 5.5, 6.5, 8, 9.5};
  Ca_PolyLine* last = 0;
  for (int i = 0; i < 9; ++i) last = new Ca_PolyLine(last, i * 3, humidity[i], FL_DASH, 1, FL_BLUE, CA_MARK_SQUARE, 3);

  // A bar at a NaN height is simply not drawn.
  const double rain[] = {2, 0.5, NaN, 3};
  for (int i = 0; i < 4; ++i) new Ca_Bar(1 + 6 * i, 4 + 6 * i, 0, rain[i], FL_CYAN, FL_DARK_CYAN, 0);
  new Ca_Text(23.5, 29, "temperature, with gaps where the sensor was out", FL_ALIGN_RIGHT, FL_HELVETICA, 11, FL_RED);

  window->end();
  window->show(argc, argv);
  return Fl::run();
}
